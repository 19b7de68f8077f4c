// Where to obtain a fragment ("DrawCard_change.json"): the generals shop,
// the elite copies that drop it, or the design text when it has no source.
#pragma once

#include "ui/Widget.h"

class DrawCardChange : public ui::Widget {
public:
    static engine::Ptr<DrawCardChange> create(int64_t gid);

    int64_t gid = 0;
    int number = 0;
    std::string describe() const override { return "DrawCardChange"; }

private:
    void init();
};
