// The defeat popup after a lost fight (not the idle fight, not the world
// boss): shortcuts to the screens where the role grows stronger, each shown
// once the role's level opens it, and a confirm button. After an arena loss
// it only holds the arena's own defeat popup. Built from "FightLostUI.json".
#pragma once

#include <optional>

#include "engine/scene/Layer.h"

struct FightLostData;

class FightLostLayer : public engine::Layer {
public:
    static engine::Ptr<FightLostLayer> create();
    static engine::Ptr<FightLostLayer> create(const FightLostData& data);

    void setLostDate(const FightLostData& data);

    int CountNum = 0;
    std::optional<int> _fightType;
    // The content layer each slot leads to.
    static int targetOf(int slot);

    engine::Ptr<engine::Node> layout() const { return layout_; }
    void onEnter() override;

private:
    void InitUI();
    engine::Ptr<engine::Node> layout_;
};
