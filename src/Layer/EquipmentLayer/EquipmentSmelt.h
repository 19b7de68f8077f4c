// The secondary-attribute reroll of one piece: a normal reroll for coins
// priced by the piece's elv band, an advanced one for 50 diamonds. The
// server rolls the values; the screen shows them, books the price and
// toasts each line's old and new value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class EquipmentSprite;
namespace ui {
class Widget;
}

class EquipmentSmelt : public engine::Layer {
public:
    // Tags of "EquipmentUI_8.json".
    enum Tag : int64_t {
        PannelTag = 1001,
        ButtonExitTag = 1002,
        ButtonHelp = 1003,
        ButtonXilian = 1005,
        ButtonGaojixilian = 1006,
        LabelTitle = 1007,
        EquipmentPanel = 5001,
        EquipmentScore = 2,
        EquipmentMainAttr = 3,
        EquipmentAttr1 = 4, // to EquipmentAttr4 = 7
        NormalSmletPanel = 5002,
        UseCoin = 2,
        HaveCoin = 4,
        HighSmletPanel = 5003,
        UseUg = 2,
        HaveUg = 4,
        EquipmentImage = 5004,
        EquipmentNameBg = 5005,
        EquipmentName = 1,
        EquipmentPartName = 5006,
    };

    static engine::Ptr<EquipmentSmelt> create(const engine::Ptr<EquipmentSprite>& icon);

    // resetEquip [eid] (coins) or resetEquip2 [eid] (diamonds).
    void reroll(bool advanced);
    // The markup lines of a success toast: the title, the price, then each
    // old line paired by position with the new one.
    static std::vector<std::string> resultLines(const nlohmann::json& before, const nlohmann::json& after,
                                                const std::string& currency, int64_t price);

    engine::Ptr<ui::Widget> panel() const { return panel_; }
    std::string describe() const override { return "EquipmentSmelt"; }

    engine::Ptr<EquipmentSprite> sprite;
    nlohmann::json Equipment;
    int64_t coin = 0;
    int64_t diamond = 0;
    std::string effectName;

private:
    bool init(const engine::Ptr<EquipmentSprite>& icon);
    void drawPiece();
    void rerolled(const nlohmann::json& record, bool advanced);

    engine::Ptr<ui::Widget> layout_, panel_;
    engine::Ptr<EquipmentSprite> picture_;
};
