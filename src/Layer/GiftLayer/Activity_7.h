// The hub's daily red packets page (event 12): the packets today's recharge
// opens.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class ScrollView;
class Widget;
} // namespace ui

class Activity_7 : public ActivityPage {
public:
    static engine::Ptr<Activity_7> create(const nlohmann::json& definition);
    void updateBottom();
    engine::Ptr<ui::Widget> openButton() const { return button_; }
    engine::Ptr<ui::Widget> packet() const { return packet_; }
    engine::Ptr<ui::Widget> shortfallLine() const { return line_; }
    std::string describe() const override { return "Activity_7"; }

private:
    void open();
    engine::Ptr<ui::Widget> panel_, button_, packet_, notice_, line_;
};
