// The rank-rise popup after an arena win that brings diamonds, on
// "MatchFightPaimingUI.json".
#pragma once

#include "Singleton/Services/FightResults.h"
#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class MatchOverRankLayer : public engine::Layer {
public:
    static engine::Ptr<MatchOverRankLayer> create();
    void setRewardData(const FightWinData& data);
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    void init();
    engine::Ptr<ui::Widget> layout_;
};
