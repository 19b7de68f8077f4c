// The hub's recharge rebate page (event 8).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class ScrollView;
class Widget;
} // namespace ui

class Activity_5 : public ActivityPage {
public:
    static engine::Ptr<Activity_5> create(const nlohmann::json& definition);
    engine::Ptr<ui::Widget> layout() const { return panel_; }
    std::string describe() const override { return "Activity_5"; }

private:
    // The panel that loadPage returned, kept so layout() can hand it out; it is empty until create
    // has set it.
    engine::Ptr<ui::Widget> panel_;
};
