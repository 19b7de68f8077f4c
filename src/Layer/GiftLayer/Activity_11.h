// The hub's monthly-card promotion page (event 26).
#pragma once

#include <string>

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class ScrollView;
class Widget;
} // namespace ui

class Activity_11 : public ActivityPage {
public:
    static engine::Ptr<Activity_11> create();
    engine::Ptr<ui::Widget> layout() const { return panel_; }
    std::string describe() const override { return "Activity_11"; }

private:
    // Filled by create, not by a constructor, so layout() returns an empty pointer on a page that
    // was made any other way.
    engine::Ptr<ui::Widget> panel_;
};
