// The strengthening popup of one piece: the current and next level, score
// and main attribute, the coin cost with the guild discount, one level per
// request or as many as the coins and the role's level allow. It stays open
// after each success with the returned record, which also replaces the
// piece in the shared lists and redraws the icon it was opened with.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "Singleton/ZUVOEquipmentGrowth.h"
#include "engine/scene/Layer.h"

class EquipmentSprite;
namespace ui {
class Widget;
}

class EquipmentStreng : public engine::Layer {
public:
    // Tags of "EquipmentUI_7.json", all inside PannelTag.
    enum Tag : int64_t {
        PannelTag = 1001,
        ButtonExitTag = 1002,
        ButtonHelpTag = 1003,
        ButtonStrengTag = 1005,
        NoticePanelTag = 4004,
        NoticeLabel = 3,
        EquipmentImage = 4005,
        EquipmentNameBg = 4006,
        EquipmentName = 1,
        EquipmentPartName = 4007,
        EquipmentStrengPanel = 4008,
        NowStreng = 2,
        NextStreng = 4,
        EquipmentScore = 5,
        NowScore = 6,
        NextScore = 8,
        MainAttr = 9,
        NowAttr = 10,
        NextAttr = 12,
        StrengUsePanel = 4009,
        StrengUseCoin = 2,
        StrengUseUg = 4,
        HaveCoin = 6,
        HaveUg = 8,
        ButtonOnkeyStrengTag = 4010,
    };
    static constexpr int kHelpIndex = 6;
    static constexpr int64_t kRuneItem = 3;

    static engine::Ptr<EquipmentStreng> create(const engine::Ptr<EquipmentSprite>& icon);

    // One level: upEquip [eid].
    void streng();
    // The one-key plan for this piece; asks before sending upAllEquip.
    void oneKey();
    void updateEquipmentStrInfo();
    // Puts a returned record in place; takeCoins books the one-level cost.
    void refresh(const nlohmann::json& record, bool takeCoins);

    engine::Ptr<ui::Widget> panel() const { return panel_; }
    std::string describe() const override { return "EquipmentStreng"; }

    engine::Ptr<EquipmentSprite> sprite;
    nlohmann::json Equipment;
    int64_t coin = 0;
    int64_t s1count = 0;
    int64_t max_Gold = 0;
    StrengthenPlan Qh_lv;
    engine::Ptr<EquipmentSprite> equipmentSprite;

private:
    bool init(const engine::Ptr<EquipmentSprite>& icon);
    void addEquipmentInformation();
    void strengEquipment();
    void wireHelp();
    void endTaskGuide();
    void succeeded(const nlohmann::json& record, bool oneLevel, const nlohmann::json& others);
    void playEffect();
    void refreshWearer() const;
    int64_t nextLevelCost() const;

    engine::Ptr<ui::Widget> layout_, panel_;
};

// The coins of one level from L to L + 1 before the discount.
int64_t ZUVOStrengthenCost(int64_t level);
