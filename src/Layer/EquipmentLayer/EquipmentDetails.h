// The detail popup of one equipment piece ("EquipmentUI_15.json"), opened
// from an icon: stage, name, score, main and secondary attributes, the
// artifact block and set line, and the sockets; for the player's own piece
// the buttons to strengthen, devour, inherit, change, take off or sell,
// advance and enchant, each by its unlock rule. Built whole at opening and
// never refreshed: every change it makes closes it.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class EquipmentSprite;
namespace ui {
class Widget;
}

class EquipmentDetails : public engine::Layer {
public:
    static engine::Ptr<EquipmentDetails> create(const engine::Ptr<EquipmentSprite>& icon);

    void wearOff();
    void generalWearOff();
    void sell();

    // The set line's text, "" when it is hidden.
    std::string setLine() const;
    engine::Ptr<ui::Widget> panel1() const { return panel1_; }
    engine::Ptr<ui::Widget> panel2() const { return panel2_; }
    std::string describe() const override { return "EquipmentDetails"; }

    engine::Ptr<EquipmentSprite> sprite;
    bool devourEnabled = true;
    bool inheritEnabled = true;

private:
    void init();
    void completeRecord();
    void addEquipment();
    void addEquipmentEvent();
    void taskFingers();
    void close();
    nlohmann::json& record() const;

    engine::Ptr<ui::Widget> layout_, panel1_, panel2_;
    std::vector<std::string> tips_;
};
