// The three popups that end an arena fight, filled by the battle panel
// from the fight's log: the win popup with its three face-down reward
// cards (the picked card shows the reward received, the others follow in
// card order), the loss popup with its shortcuts to growth screens, and
// the rank-rise popup after a win that brings diamonds. The win and loss
// popups lead back to the arena.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "Singleton/Services/FightResults.h"
#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class MatchWinLayer : public engine::Layer {
public:
    static engine::Ptr<MatchWinLayer> create();
    void setWinData(const FightWinData& data);
    // The card tagged 1 to 3 of "PanelInfo".
    engine::Ptr<ui::Widget> card(int tag) const;
    bool turned() const { return isTurned_; }
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    void onExit() override;

private:
    void init();
    void turnCard(int tag);
    void showFace(int tag, int entry);

    engine::Ptr<ui::Widget> layout_, info_;
    nlohmann::json randomReward_ = nlohmann::json::array();
    int64_t fightId_ = 0, star_ = 0;
    int fightType_ = 0;
    bool isTurned_ = false;
};

class MatchLostLayer : public engine::Layer {
public:
    static constexpr int64_t kOkTag = 2000011918, kTipsTag = 2000062538, kShortcutsTag = 2000011865;
    static engine::Ptr<MatchLostLayer> create();
    void setLostDate(const FightLostData& data);
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    // Slot i (1 to 5) of the shortcuts.
    engine::Ptr<ui::Widget> shortcut(int i) const;

private:
    void init();
    engine::Ptr<ui::Widget> layout_;
};

class MatchOverRankLayer : public engine::Layer {
public:
    static engine::Ptr<MatchOverRankLayer> create();
    void setRewardData(const FightWinData& data);
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    void init();
    engine::Ptr<ui::Widget> layout_;
};

// Both popups' numbers and experience bar, in the panel that holds them.
void ZUVOShowMatchNumbers(const engine::Ptr<ui::Widget>& panel, int64_t rank, int64_t honour, int64_t coin, int64_t exp);
