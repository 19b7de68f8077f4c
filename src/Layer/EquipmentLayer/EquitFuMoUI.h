// The older enchanting screen ("EquitFuMoUI.json") and its confirmation
// dialog ("EquitFuMoTipsUI.json"): one enchant of a fixed menu for the
// piece's slot (three groups of four tiers, each adding a percentage to one
// attribute), paid with coins by the piece's quality and with enchant dust
// (item 601); fumoEquip applies it. Nothing in the client opens it, and the
// menu's rows (cfg_fumo with buwei, type1, jiacheng, cost1, cost2) are not
// in the shipped data: without them the screen shows an empty menu.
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

struct FumoOption {
    int64_t id = 0, buwei = 0, type1 = 0, jiacheng = 0, cost1 = 0, cost2 = 0;
    int group() const; // the 4th digit of the id
    int tier() const;  // the 5th digit
};

class EquitFuMoUI : public engine::Layer {
public:
    static constexpr int64_t kTag = 1059, kTipsTag = 1069, kDust = 601;

    static engine::Ptr<EquitFuMoUI> create(const nlohmann::json& record);
    // The screen open on the root layer, if any.
    static engine::Ptr<EquitFuMoUI> open();

    // The slot's options, by id.
    static std::vector<FumoOption> optionsFor(int64_t slot);
    // 5 x star, 1 for a white piece.
    static int64_t enchantLevel(const nlohmann::json& record);
    // "name+5%", the bonus without trailing zeros.
    static std::string optionText(const FumoOption& option);

    void showGroup(int group);
    void tapRow(int row); // 1 to 4
    void enchant();       // "Button_FuMo"
    // The option of the first selected row; none with no selection.
    const FumoOption* selected() const;
    bool rowSelected(int row) const;
    bool rowTappable(int row) const;

    nlohmann::json equitInfo;
    int64_t equitID = 0, UserID = 0;
    std::vector<FumoOption> FuMoInfo, fuMoIdTable;
    int fuMoIdType = 1;
    int64_t curfuMoId = 0;
    int64_t EquitLv = 1;

    engine::Ptr<ui::Widget> root() const { return layout_; }
    std::string describe() const override { return "EquitFuMoUI"; }

private:
    friend void fuMoSendNet();
    bool init(const nlohmann::json& record);
    void drawCurrent();
    void drawPiece();
    void drawTotals();
    void send(const FumoOption& option);
    void enchanted(const nlohmann::json& record, const FumoOption& option, const nlohmann::json& coins);
    engine::Ptr<ui::Widget> row(int k) const;

    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<EquipmentSprite> icon_;
    bool tappable_[4] = {true, true, true, true};
};

void funcShowEquitFuMoUI(const nlohmann::json& eid, const nlohmann::json& uid);
void fuMoSendNet();
void funcShowEquitFuMoTipsUI(int kind, const std::string& text1, const std::string& text2);
void funcHiddleFuMoTipsUI();
