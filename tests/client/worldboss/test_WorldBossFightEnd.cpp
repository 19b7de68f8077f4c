// A recorded world-boss defeat played to its end in the battle panel: the
// panel's result is the count popup with the fight's figures and the
// revive wait counting to 60 s after the fight's reply.
#include "../battle/BattleTestEnv.h"

#include "Layer/WorldBossLayer/WorldBossCountLayer.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/Text.h"

using State = FightTopLayer::LoopState;

class WorldBossFightEndTest : public BattleTestEnv {};

TEST_F(WorldBossFightEndTest, TheBattlePanelShowsTheCountPopupAfterALostFight)
{
    User::getInstance().ts = 1500000000;
    script("pveRework", recorded("joinWorldBoss", 0));
    build();
    ASSERT_TRUE(until([&] { return top->state() == State::Replaying; }, 8));
    ASSERT_TRUE(until([&] { return top->settlements() == 1; }, 40));
    auto count = std::dynamic_pointer_cast<WorldBossCountLayer>(panel->getChildByName("FightLostLayer"));
    ASSERT_TRUE(count);
    EXPECT_EQ(count->getLocalZOrder(), 40);
    auto box = ui::findByName(count->layout(), "Panel_Count");
    EXPECT_EQ(ui::findByName<ui::Text>(box, "LabelHit_0")->getString(), "3000");
    EXPECT_EQ(ui::findByName<ui::Text>(box, "LabelCoin_0")->getString(), "300");
    // The wait is on: its button pays to end it, the count shows the time left.
    EXPECT_TRUE(count->paysToRevive());
    EXPECT_TRUE(ui::findByName(box, "ButtonLife")->isVisible());
    EXPECT_FALSE(ui::findByName(box, "ButtonOK1")->isVisible());
    User::getInstance().ts = 1500000030;
    advance(1.1);
    EXPECT_EQ(ui::findByName<ui::Text>(box, "LabelTime")->getString(), "00 : 30");
    User::getInstance().ts = 1500000060;
    advance(1.1);
    EXPECT_EQ(ui::findByName<ui::Text>(box, "LabelTime")->getString(), "00:00");
    EXPECT_FALSE(count->paysToRevive());
}
