// The advance screen of one piece ("EquipmentAdvanced.json"): the piece
// beside the preview of its next stage, the stones of its quality and the
// coins the stage costs; advanceEquip returns the advanced piece, which the
// screen shows beside its own next stage.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class EquipmentSprite;
namespace ui {
class Widget;
}

class EquipmentAdvanced : public engine::Layer {
public:
    // Tags inside the root panel 1001.
    enum Tag : int64_t {
        PanelTag = 1001,
        TitleTag = 1002,
        CloseTag = 1003,
        CenterTag = 1004, // its caption 1, left side 2, right side 3
        NeedCoinTag = 1005,
        HaveCoinTag = 1006,
        NeedStoneTag = 1007, // its stone picture 1
        StonePictureTag = 1008,
        StoneNameTag = 1009,
        StoneCountTag = 1010,
        AdvanceTag = 1011,
    };
    // Inside a side: the icon holder, the stage line and the attribute line.
    enum SideTag : int64_t { SideIcon = 1, SideStage = 2, SideAttr = 3 };

    static engine::Ptr<EquipmentAdvanced> create(const engine::Ptr<EquipmentSprite>& icon);

    void advance();

    const nlohmann::json& piece() const { return piece_; }
    const nlohmann::json& next() const { return next_; }
    engine::Ptr<ui::Widget> panel() const { return panel_; }
    std::string describe() const override { return "EquipmentAdvanced"; }

    engine::Ptr<EquipmentSprite> sprite;

private:
    bool init(const engine::Ptr<EquipmentSprite>& icon);
    void updateCenter();
    void drawSide(int64_t side, const nlohmann::json& record);
    void advanced(const nlohmann::json& record);

    engine::Ptr<ui::Widget> layout_, panel_;
    engine::Ptr<engine::Node> costStone_; // the stone beside the count, apart from its tinted label
    nlohmann::json piece_, next_;
};
