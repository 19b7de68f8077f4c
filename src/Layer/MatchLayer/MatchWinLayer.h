// The popup that ends a won arena fight, on "MatchFightWinUI.json", filled by
// the battle panel from the fight's log: three face-down reward cards (the
// picked card shows the reward received, the others follow in card order).
// It leads back to the arena.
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
