// The hub's first-recharge banner (said 2): it claims the gift row of
// pindex 1.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"
#include "Layer/MainLayer/ContentLayer.h"

namespace ui {
class Button;
class Widget;
}

class Activity_1 : public ActivityPage {
public:
    // Layout tags: the banner frame, the unused list, the claim button.
    static constexpr int64_t kFrame = 10, kList = 11, kButton = 12;

    static engine::Ptr<Activity_1> create();
    void claim();
    engine::Ptr<ui::Button> button() const { return button_; }
    const std::string& gid() const { return gid_; }
    std::string describe() const override { return "Activity_1"; }

private:
    void build();
    void setButton(const nlohmann::json& row);

    engine::Ptr<ui::Button> button_;
    std::string gid_; // set while the gift can be claimed
};
