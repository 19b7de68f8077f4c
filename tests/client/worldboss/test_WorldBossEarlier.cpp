// The earlier world-boss screens, which nothing opens: the screen polls at
// any hour with a 300 s revive wait, and the waiting popup counts the live
// screen's time with blanks round the colons.
#include "../PveFixture.h"

#include "Layer/ScreenRegistry.h"
#include "Layer/WorldBossLayer/WorldBossLayer.h"
#include "Layer/WorldBossLayer/WorldBossRules.h"
#include "Layer/WorldBossLayer/WorldBossWaitLayer.h"
#include "ui/Find.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;
using localserver::ScriptedReply;

// The base is a whole number of UTC days less 28800 s, so h, m and s read as a clock eight hours
// ahead of UTC: at(13, 0, 0) is 05:00 UTC.
int64_t at(int h, int m, int s) { return 1735689600 - 28800 + h * 3600 + m * 60 + s; }

class WorldBossEarlierTest : public PveTest {};

TEST_F(WorldBossEarlierTest, NothingReachesThemAndTheScreenMakesNoLayer)
{
    EXPECT_EQ(WorldBossLayer::create(), nullptr);
    for (const auto& [id, entry] : ZUVOScreens().screens())
        EXPECT_NE(std::string(entry.className), "WorldBossLayer") << id;
    // find matches anywhere in the name, so a longer popup name that contains the text fails too.
    for (const auto& popup : ZUVOScreens().popups())
        EXPECT_EQ(popup.name.find("WorldBossWait"), std::string::npos);
}

TEST_F(WorldBossEarlierTest, TheEarlierScreenPollsAtAnyHourWithAFiveMinuteWait)
{
    open();
    // The record holds a leading 1, the boss list, an empty list and the player's own entry. The
    // first boss has no hit points left and still gets its row, hence two items below.
    const json record = {1,
                         {{{"bossid", "1011"}, {"temphp", 0}, {"sumhp", 9}}, {{"bossid", "1021"}, {"temphp", 5}, {"sumhp", 9}}},
                         json::array(),
                         {{"ts", at(9, 0, 0) - 100}, {"nts", at(9, 0, 0)}, {"atk", 7}, {"myrank", 4}}};
    server.setRule("getWorldBossInfo", ScriptedReply::withJson({1, record}));
    User::getInstance().ts = at(9, 0, 0);
    // create() gives null for this class, so the object is built directly and setLayer is called
    // by hand.
    auto screen = std::make_shared<WorldBossLayer>();
    main->addChild(screen, 20);
    screen->setLayer();
    ASSERT_TRUE(pumpUntil([&] { return !User::getInstance().worldBossData.is_null(); }));
    harness.frames(1);
    auto list = ui::findByName<ui::ListView>(screen->layout(), "ListView");
    EXPECT_EQ(list->getItemCount(), 2u);
    EXPECT_TRUE(screen->reviveShown()); // 100 s into its 300 s
    // Just over five seconds brings the second poll, at an hour when the boss is not open.
    harness.advance(5.01);
    ASSERT_TRUE(pumpUntil([&] { return calls("getWorldBossInfo").size() == 2; }));
    // About 195 s of the wait are still left, so it is unInit that hides the revive part, not the
    // wait running out.
    screen->unInit();
    EXPECT_FALSE(screen->reviveShown());
}

TEST_F(WorldBossEarlierTest, TheWaitingPopupCountsTheLiveScreensTime)
{
    open();
    // From 13:00 to the opening at 19:00 is six hours, which the popup and clockText write
    // differently.
    User::getInstance().ts = at(13, 0, 0);
    auto popup = WorldBossWaitLayer::create();
    main->addChild(popup, 10);
    EXPECT_EQ(ui::findByName<ui::Text>(popup->layout(), "LabelTime_5")->getString(), "06 : 00 : 00");
    EXPECT_EQ(worldboss::clockText(worldboss::secondsToOpen(User::getInstance().ts)), "06:00:00");
    // At 19:00 nothing is left to count, and the popup takes itself off its parent after the next
    // one-second step.
    User::getInstance().ts = at(19, 0, 0);
    harness.advance(1.01);
    harness.frames(2);
    EXPECT_FALSE(popup->parent());
}

} // namespace
