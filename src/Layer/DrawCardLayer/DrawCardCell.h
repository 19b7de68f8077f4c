// One row of the tavern's fragment list, on "DrawCard_Cell.json": the general
// the fragment makes, its quality, the count against the amount one general
// takes, and a button that composes the general (useItem) or opens where more
// fragments come from. The head opens the general's info card.
#pragma once

#include "ui/Widget.h"

class DrawCardCell : public ui::Widget {
public:
    static engine::Ptr<DrawCardCell> create(int64_t gid, int index);
    void updateCell(int64_t gid, int index);
    void press();

    int64_t gid = 0;
    std::string describe() const override { return "DrawCardCell"; }

private:
    void fill(int index);
    engine::Ptr<ui::Widget> cellpanel_;
};
