// The victory popup of a chosen fight (stage boss, arena, tower, elite
// copy, trial): stars won, rounds, coins and experience, the level bar
// counting up, up to four reward cells, and the buttons to fight the same
// target again, go on to the next one, or close. The rewards were booked
// by the battle panel; the popup changes no stored state. An arena win is
// handed on to the arena's own popup. Built from "FightWinUI.json".
#pragma once

#include <string>

#include "Layer/FightLayer/FightTopLayer.h"
#include "ui/Widget.h"

class FightWinLayer : public engine::Node {
public:
    static constexpr int kZOrder = 40;
    static engine::Ptr<FightWinLayer> create();

    void setWinData(const FightWinData& data);
    void ShowStarAnimate();
    bool CheckPvb(int fightType, int64_t stage);
    bool CheckJinying(int fightType, int64_t copy);
    // Offers to use one challenge token (item 11) and, once the server has
    // taken it, queues the fight.
    void setFightUseItem(int fightType, int64_t id);

    // The buttons' one handler (touch events of "ButtonLeft", "ButtonCenter",
    // "ButtonRight").
    void buttonEvent(const std::string& button);

    engine::Ptr<ui::Widget> layout() const { return layout_; }
    engine::Ptr<ui::Widget> btnRight;
    // The level bar's target in whole percents (the last step it reaches).
    int barTarget() const { return barTarget_; }
    // Cells 1-4 taken by equipment and rewards.
    int cellsTaken() const { return taken_; }
    int64_t shownCoins() const { return coins_; }

private:
    void init();
    void takeEquipment(const nlohmann::json& equips);
    void takeRewards(const nlohmann::json& boxs);
    void adaptButtons();
    void close();

    engine::Ptr<ui::Widget> layout_, info_, animate_;
    int star_ = 0;
    int64_t fightId_ = 0;
    int fightType_ = 0;
    int barTarget_ = 0;
    int taken_ = 0;
    int64_t coins_ = 0;
    int levelBefore_ = 0;
};
