// The hub's daily recharge tiers page (event 4): the tiers reached today,
// claimed together.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class ScrollView;
class Widget;
} // namespace ui

class Activity_9 : public ActivityPage {
public:
    static engine::Ptr<Activity_9> create();
    const std::vector<int64_t>& claims() const { return claims_; }
    engine::Ptr<ui::Widget> claimButton() const { return button_; }
    std::string describe() const override { return "Activity_9"; }

private:
    void claim();
    engine::Ptr<ui::Widget> panel_, button_;
    std::vector<int64_t> claims_;
};
