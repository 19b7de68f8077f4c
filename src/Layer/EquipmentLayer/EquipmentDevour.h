// The devour screen of one artifact ("EquipmentUI_5.json"): up to six bag
// artifacts, chosen on the pick list or by the auto-choose button, are fed
// to it for their experience; the screen previews the experience and the
// coin cost, sends upAdvp and puts the reply's record in place, the fed
// pieces gone. It stays open on the target's new level.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class EquipmentSprite;
class ExpNum;
namespace ui {
class Widget;
}

class EquipmentDevour : public engine::Layer {
public:
    // Tags inside the panel 1001 of the layout.
    enum Tag : int64_t {
        PanelTag = 1001,
        ExitTag = 1002,
        HelpTag = 1003,
        IconTag = 1004,
        AutoTag = 1005,
        DevourTag = 1006,
        FirstSlotTag = 1007, // to 1012
        ExpLabelTag = 1014,
        NameTag = 1015,
        SlotNameTag = 1016,
        CaptionTag = 1017,
        CostTag = 1018,
        CostBgTag = 1019,
        CostIconTag = 1020,
        LevelTag = 1021,
        NextLevelTag = 1022,
        PropertyBoxTag = 1023, // rows 1 and 2: name, now, arrow, next at 1 to 4 and 5 to 8
        BarTag = 5002,
    };
    static constexpr int kSlots = 6;

    static engine::Ptr<EquipmentDevour> create(const engine::Ptr<EquipmentSprite>& icon);

    // The chosen list is replaced and the preview redrawn.
    void refresh(const nlohmann::json& chosen);
    void autoChoose();
    void devour();

    const nlohmann::json& target() const { return target_; }
    const nlohmann::json& chosen() const { return chosen_; }
    int64_t cost() const { return cost_; }
    // What the number node shows ("exp/span").
    std::string expText() const { return expText_; }
    float barPercent() const;
    engine::Ptr<ui::Widget> panel() const { return panel_; }
    std::string describe() const override { return "EquipmentDevour"; }

    engine::Ptr<EquipmentSprite> sprite;

private:
    bool init(const engine::Ptr<EquipmentSprite>& icon);
    void addLabel();
    void drawSlots();
    void drawProgress(double shown, int64_t span);
    void showCost(bool shown);
    void devoured(const nlohmann::json& record, const nlohmann::json& balance);

    engine::Ptr<ui::Widget> layout_, panel_;
    engine::Ptr<ExpNum> expNum_;
    nlohmann::json target_;
    nlohmann::json chosen_ = nlohmann::json::array();
    int64_t cost_ = 0;
    std::string expText_;
};
