// The monthly card page (hub tab of event 3): whether the card is active,
// judged on the device's clock, and the claim of its daily reward.
#pragma once

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class Widget;
}

class Activity_2 : public ActivityPage {
public:
    static engine::Ptr<Activity_2> create(const nlohmann::json& definition);

    void initContent();
    void claim();
    engine::Ptr<ui::Widget> claimButton() const { return button_; }
    engine::Ptr<ui::Widget> noGiftImage() const { return noGift_; }
    std::string describe() const override { return "Activity_2"; }

private:
    void showClaimed();

    nlohmann::json definition_;
    engine::Ptr<ui::Widget> panel_, button_, noGift_;
};
