// The earlier detail popup of one equipment piece ("EquipmentUI_3.json"):
// name, job row of a weapon, score, main and extra attributes, artifact
// attributes and the full-set strengthening bonus of a worn artifact, gems
// and sockets, the column closed up around the rows it leaves out; for the
// player's own piece the growth jumps, replace, take off and sell. It
// stands in the shell's detail-popup slot (kind 1 of removeLayerWithTag)
// and is never refreshed: every change it makes closes it.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class EquipmentSprite;
namespace ui {
class Widget;
}

class EquipmentDetails_1 : public engine::Layer {
public:
    static constexpr int kFirstRow = 1, kLastRow = 33;

    static engine::Ptr<EquipmentDetails_1> create(const engine::Ptr<EquipmentSprite>& slotSprite);
    void wearOff();
    void generalWearOff();
    void sell();
    // The toast after a take-off: the attribute changes, then the
    // artifact's own attributes (green "+" with flag 1, red "-" otherwise).
    void showTips(const nlohmann::json& reply, int flag);
    void setXine(int flag);
    void setEquipmentFUID();
    std::string describe() const override { return "EquipmentDetails_1"; }

    bool rowShown(int row) const;
    std::string rowText(int row) const;
    // The height closed up, before the frame's cap.
    float removedHeight() const { return removed_; }
    engine::Ptr<ui::Widget> panel() const { return panel_; }
    engine::Ptr<ui::Widget> column() const { return column_; }
    engine::Ptr<EquipmentSprite> sprite;

private:
    void init();
    void fillColumn();
    void fullSetBonus();
    void fitFrame();
    void setUpButtons();
    void close();
    nlohmann::json& record() const;

    engine::Ptr<ui::Widget> row(int k) const;
    void write(int k, const std::string& text);
    void hide(int k);
    // Hides rows a..b, counts them and moves rows 1..k and 33 down.
    void closeRows(int a, int b, int k);
    void moveDown(int to, float by);

    engine::Ptr<ui::Widget> layout_, panel_, column_;
    float removed_ = 0;
    bool gemRowWritten_ = false;
};
