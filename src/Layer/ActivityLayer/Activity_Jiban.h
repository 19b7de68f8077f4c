// The hub's strongest-bond page (34) and its days left.
#pragma once

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class Widget;
}

namespace activity {

// The strongest bond's days left (7 without an end); below 1 hides the image.
int64_t bondDaysLeft(int64_t endts, int64_t ts);

} // namespace activity

class Activity_Jiban : public ActivityPage {
public:
    static engine::Ptr<Activity_Jiban> create();
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    void build();
    engine::Ptr<ui::Widget> layout_;
};
