// The world boss on the main screen with the headless clock: the opening
// hours and the waiting count, the polls and their schedulers, the boss
// cells, the ranking texts, the revive wait and the tap rules.
#include "../PveFixture.h"

#include "Layer/WorldBossLayer/WorldBossCountLayer.h"
#include "Layer/WorldBossLayer/WorldBossExLayer.h"
#include "Layer/WorldBossLayer/WorldBossResetLayer.h"
#include "Layer/WorldBossLayer/WorldBossRules.h"
#include "Layer/WorldBossLayer/WorldBossWaitParts.h"
#include "Singleton/Services/WorldBossService.h"
#include "Singleton/ZUVOServices.h"
#include "ui/Armature.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;
using localserver::ScriptedReply;

// Server time of a UTC+8 clock time on one day.
int64_t at(int h, int m, int s) { return 1735689600 - 28800 + h * 3600 + m * 60 + s; }

// The id is a text while both health figures are numbers. left is the remaining health, and 0
// marks a killed boss.
json boss(int id, int64_t left, int64_t full) { return {{"bossid", std::to_string(id)}, {"temphp", left}, {"sumhp", full}, {"ts", 0}}; }

// Builds the four-part record: a status, the bosses, the ranking and the player's own entry. Tests
// therefore find the bosses at index 1 and the own entry at index 3. nts is the server time; ownTs
// starts the revive wait, which ends 60 seconds later.
json info(json bosses, int64_t ownTs, int64_t nts, int64_t atk = 0, int64_t rank = 0, json ranking = json::array())
{
    return {1, std::move(bosses), std::move(ranking), {{"ts", ownTs}, {"nts", nts}, {"atk", atk}, {"myrank", rank}}};
}

// The first boss is killed and the second is the current one. Only the health of the second can be
// varied, so two records can differ by one blow.
json fiveBosses(int64_t second = 435000)
{
    return json::array({boss(1011, 0, 105000), boss(1021, second, 435000), boss(1031, 900000, 900000),
                        boss(1041, 1500000, 1500000), boss(1051, 2400000, 2400000)});
}

TEST(WorldBossRules, OpeningHoursAndTheCountToTheNext)
{
    struct Case {
        int h, m, s;
        bool open;
        const char* left; // the waiting count when closed
    };
    // The boss is open from 12:00 to 13:00 and from 19:00 to 20:00, with the first second included
    // and the last full hour excluded. At 13:00:00 the next opening is 19:00, six hours away; at
    // 20:00:00 it is noon of the next day, sixteen hours away.
    const Case cases[] = {{11, 59, 59, false, "00:00:01"}, {12, 0, 0, true, ""},          {12, 59, 59, true, ""},
                          {13, 0, 0, false, "06:00:00"},   {19, 30, 0, true, ""},         {20, 0, 0, false, "16:00:00"},
                          {0, 0, 0, false, "12:00:00"},    {18, 59, 59, false, "00:00:01"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.h << ":" << c.m << ":" << c.s);
        const int64_t ts = at(c.h, c.m, c.s);
        EXPECT_EQ(worldboss::isOpen(ts), c.open);
        // The count has a meaning only while closed, which is why the open rows carry an empty
        // text.
        if (!c.open) {
            EXPECT_EQ(worldboss::clockText(worldboss::secondsToOpen(ts)), c.left);
        }
    }
    // The earlier popup counts the same time with blanks round the colons.
    EXPECT_EQ(worldboss::spacedClockText(worldboss::secondsToOpen(at(13, 0, 0))), "06 : 00 : 00");
}

TEST(WorldBossRules, HealthPlacesAndDamage)
{
    struct Health {
        double left, full, shown;
    };
    // A share that is exactly whole shows one less, so 50 of 100 gives 49, while 57.3 is cut to
    // 57. Full health still shows 100, and a living boss at 0.4 percent shows 1, so that 0 is kept
    // for a killed one. A full health of 0 gives 0 instead of a division by zero.
    for (const auto& c : {Health{50, 100, 49}, {573, 1000, 57}, {4, 1000, 1}, {100, 100, 100}, {0, 100, 0}, {5, 0, 0}})
        EXPECT_EQ(worldboss::healthPercent(c.left, c.full), c.shown) << c.left << "/" << c.full;

    // Exactly 10000 is still written out. Above it the figure is divided by ten thousand and gets
    // the unit, so 15000 becomes 1.5. The damage may come as a number or as a text.
    EXPECT_EQ(worldboss::damageText(10000, "万"), "10000");
    EXPECT_EQ(worldboss::damageText(15000, "万"), "1.5万");
    EXPECT_EQ(worldboss::damageText("182000", "万"), "18.2万");

    struct Place {
        int64_t atk, rank;
        const char* shown;
    };
    // Ranks up to 100 are shown as they are. Beyond that the text names the bound that was passed:
    // 101 to 1000 gives 100, 1001 to 10000 gives 1000, and 10001 gives 10000, each put into the
    // format handed in.
    for (const auto& c : {Place{0, 5, "100000"}, {9, 100, "100"}, {9, 101, "b100"}, {9, 1000, "b100"}, {9, 1001, "b1000"},
                          {9, 10000, "b1000"}, {9, 10001, "b10000"}, {9, 3, "3"}}) {
        std::string want = c.shown;
        // Without any damage the rank does not count: rank 5 is expected as beyond 100000.
        if (c.atk == 0)
            want = "b100000";
        EXPECT_EQ(worldboss::placeText(c.atk, c.rank, "b%d"), want) << c.atk << " " << c.rank;
    }

    // Boss 2 still has health, yet the current boss is 4: the one after the last killed counts,
    // not the first one alive.
    const json killed13 = json::array({boss(1, 0, 9), boss(2, 5, 9), boss(3, 0, 9), boss(4, 9, 9), boss(5, 9, 9)});
    EXPECT_EQ(worldboss::currentBoss(killed13), 4);
    EXPECT_EQ(worldboss::currentBoss(fiveBosses()), 2);
    // With the fifth killed the result is 6, one past the last boss, so it must not be used as a
    // cell number unchecked.
    const json allKilled = json::array({boss(1, 0, 9), boss(2, 0, 9), boss(3, 0, 9), boss(4, 0, 9), boss(5, 0, 9)});
    EXPECT_EQ(worldboss::currentBoss(allKilled), 6);
    EXPECT_EQ(worldboss::minuteText(60), "01 : 00");
    EXPECT_EQ(worldboss::minuteText(45), "00 : 45");
}

class WorldBossTest : public PveTest {
protected:
    engine::Ptr<WorldBossExLayer> screen() const
    {
        return std::dynamic_pointer_cast<WorldBossExLayer>(main->getLayer(ZUVO_MAINLAYER::WorldBoss_LAYER));
    }
    // Returns without waiting for the reply. A test that depends on the record has to pump until
    // it has arrived.
    void enter()
    {
        if (!main)
            open();
        main->setLayer(ZUVO_MAINLAYER::WorldBoss_LAYER);
    }
    // The cells carry their place from 1 to 5 as tag, the same numbering that currentBoss uses.
    engine::Ptr<ui::Widget> cell(int i) const { return ui::findByTag<ui::Widget>(screen()->childPanel(), i); }
    // A missing label gives a text of its own, so it cannot be mistaken for a label that is
    // present but empty.
    std::string text(const engine::Ptr<engine::Node>& root, const char* name) const
    {
        auto label = ui::findByName<ui::Text>(root, name);
        return label ? label->getString() : "<none>";
    }
    engine::Ptr<WorldBossResetLayer> revivePopup() const
    {
        for (const auto& child : screen()->children())
            if (auto popup = std::dynamic_pointer_cast<WorldBossResetLayer>(child))
                return popup;
        return nullptr;
    }
};

TEST_F(WorldBossTest, TheWaitingCountEndsInTheOpenHour)
{
    server.setRule("getWorldBossInfo", ScriptedReply::withJson({1, info(fiveBosses(), 0, at(12, 0, 1))}));
    // Two seconds before noon, so the count starts at 00:00:02 and the opening falls within the
    // test.
    User::getInstance().ts = at(11, 59, 58);
    enter();
    ASSERT_TRUE(screen()->waiting());
    EXPECT_TRUE(screen()->counting());
    EXPECT_FALSE(screen()->polling());
    EXPECT_TRUE(screen()->waitPanel()->isVisible());
    EXPECT_EQ(text(screen()->waitPanel(), "LabelTimeOpen"), "00:00:02");
    // Slightly more than a second, so that a tick due after one second surely falls inside the
    // step.
    harness.advance(1.01);
    EXPECT_EQ(text(screen()->waitPanel(), "LabelTimeOpen"), "00:00:01");
    harness.advance(3);
    // At the opening one clock replaces the other: the count stops and the polls start. Both
    // running together would mean that a scheduler was left behind.
    EXPECT_FALSE(screen()->waiting());
    EXPECT_TRUE(screen()->polling());
    EXPECT_FALSE(screen()->counting());
    ASSERT_TRUE(pumpUntil([&] { return !calls("getWorldBossInfo").empty(); }));
}

TEST_F(WorldBossTest, TimeAwayShortensTheWaitingCount)
{
    server.setRule("getWorldBossInfo", ScriptedReply::withJson({0, "no"}));
    User::getInstance().ts = at(10, 0, 0);
    enter();
    ASSERT_EQ(text(screen()->waitPanel(), "LabelTimeOpen"), "02:00:00");
    // An hour in the background: the shell moves the server time and says so.
    User::getInstance().ts += 3600;
    // The payload is the time away in seconds, typed as int64_t on purpose, since a bare 3600
    // would be an int.
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(APP_DIFFTIME, int64_t{3600});
    harness.advance(1.01);
    // From 02:00:00 the hour away and one tick are taken off. The hour must count once, although
    // both the server time and the event report it.
    EXPECT_EQ(text(screen()->waitPanel(), "LabelTimeOpen"), "00:59:59");
}

TEST_F(WorldBossTest, CellsRankingAndTheNewServerTime)
{
    // The second player's damage is a text and the first one's a number; the ranking has to show
    // both.
    const json ranking = json::array({{{"uname", "甲"}, {"atk", 182000}}, {{"uname", "乙"}, {"atk", "10000"}}});
    server.setRule("getWorldBossInfo",
                   ScriptedReply::withJson({1, info(fiveBosses(217500), at(11, 0, 0), at(12, 30, 0), 900, 120, ranking)}));
    // The clock starts at 12:10 and the reply says 12:30, so the check further down proves that
    // the reply's time was taken over. The own entry is from 11:00, so no revive wait gets in the
    // way.
    User::getInstance().ts = at(12, 10, 0);
    enter();
    ASSERT_TRUE(pumpUntil([&] { return !User::getInstance().worldBossData.is_null(); }));
    // The record is stored when the reply arrives; one frame more lets the screen show it.
    harness.frames(1);
    EXPECT_EQ(User::getInstance().ts, at(12, 30, 0));
    EXPECT_EQ(screen()->currentBoss(), 2);
    EXPECT_TRUE(ui::findByName(cell(1), "ImageKill")->isVisible());
    EXPECT_FALSE(ui::findByName(cell(1), "ButtonTZ")->isVisible());
    auto current = ui::findByName<ui::Button>(cell(2), "ButtonTZ");
    EXPECT_TRUE(current->isVisible() && current->isEnabled());
    auto locked = ui::findByName<ui::Button>(cell(3), "ButtonTZ");
    EXPECT_TRUE(locked->isVisible());
    // The third boss cannot be fought before the second is killed: its button is visible but
    // disabled, whereas the killed first boss has no visible button.
    EXPECT_FALSE(locked->isEnabled());
    // 217500 of 435000 is exactly half, which the health rule shows as 49.
    EXPECT_EQ(text(cell(2), "LabelPH"), "49%");
    EXPECT_FLOAT_EQ(ui::findByName<ui::LoadingBar>(cell(2), "ProgressBar")->getPercent(), 49);
    EXPECT_EQ(text(cell(2), "LabelBlood"), "217500/435000");
    EXPECT_EQ(text(cell(1), "LabelPH"), "0%");
    EXPECT_EQ(text(cell(3), "LabelPH"), "100%");
    auto rank = ui::findByName(screen()->childPanel(), "ImagePaihang");
    EXPECT_EQ(text(rank, "LabelHeroName1"), "甲");
    EXPECT_EQ(text(rank, "LabelHitNum1"), "18.2" + lang("ID2249"));
    EXPECT_EQ(text(rank, "LabelHitNum2"), "10000");
    // The ranking has two players, so the third row is blank.
    EXPECT_EQ(text(rank, "LabelHeroName3"), "");
    EXPECT_EQ(text(rank, "LabelMyHit"), "900");
    // Rank 120 lies between 101 and 1000 and is therefore given as beyond 100.
    EXPECT_EQ(text(rank, "LabelMyTask"), ZUVOFormatText(lang("ID12007"), {100}));

    // The next poll shows the blow the second boss took since.
    server.setRule("getWorldBossInfo",
                   ScriptedReply::withJson({1, info(fiveBosses(200000), at(11, 0, 0), at(12, 30, 5), 900, 120, ranking)}));
    // The polls are five seconds apart, and the extra hundredth makes sure that the next one is
    // due.
    harness.advance(5.01);
    // Index 1 holds the bosses, and index 1 within them is the second boss.
    ASSERT_TRUE(pumpUntil([&] { return User::getInstance().worldBossData[1][1]["temphp"] == 200000; }));
    harness.frames(1);
    auto floatLabel = ui::findByName<ui::Text>(cell(2), "LabelFloatNum");
    EXPECT_TRUE(floatLabel->isVisible());
    // The blow is the difference between two polls: 217500 less 200000. The third boss lost
    // nothing, so its label stays hidden.
    EXPECT_EQ(floatLabel->getString(), "-17500");
    EXPECT_FALSE(ui::findByName(cell(3), "LabelFloatNum")->isVisible());
}

// The fire points land anywhere along the panel's bottom edge, where the
// ranking lies: they burn behind it, so no figure of the ranking is covered.
TEST_F(WorldBossTest, FirePointsBurnBehindTheRanking)
{
    server.setRule("getWorldBossInfo", ScriptedReply::withJson({1, info(fiveBosses(), at(11, 0, 0), at(12, 30, 0))}));
    User::getInstance().ts = at(12, 10, 0);
    enter();
    // Each round waits until the server has seen that many polls before it moves the clock on.
    // Without the wait a poll could fall due while the last one is still unanswered and be left
    // out.
    for (size_t polls = 1; polls <= 4; ++polls) {
        ASSERT_TRUE(pumpUntil([&] { return calls("getWorldBossInfo").size() >= polls; }));
        harness.advance(5.01);
    }
    auto rank = ui::findByName(screen()->childPanel(), "ImagePaihang");
    ASSERT_TRUE(rank);
    int fires = 0;
    for (const auto& child : screen()->childPanel()->children())
        if (std::dynamic_pointer_cast<ui::Armature>(child)) {
            ++fires;
            // Strictly lower, because at an equal order the one added later would be drawn on top.
            EXPECT_LT(child->getLocalZOrder(), rank->getLocalZOrder());
        }
    // Without a single fire the order check in the loop would pass without having compared
    // anything.
    EXPECT_GE(fires, 1);
}

TEST_F(WorldBossTest, DuringTheReviveWaitEveryTapOpensTheRevivePopup)
{
    // The last fight lies 15 seconds before the server time, so 45 of the 60 seconds remain.
    server.setRule("getWorldBossInfo", ScriptedReply::withJson({1, info(fiveBosses(), at(12, 20, 0) - 15, at(12, 20, 0))}));
    User::getInstance().ts = at(12, 19, 0);
    enter();
    ASSERT_TRUE(pumpUntil([&] { return screen()->reviveShown(); }));
    auto revive = ui::findByName(screen()->childPanel(), "ImageDaojishi");
    EXPECT_TRUE(revive->isVisible());
    EXPECT_EQ(text(revive, "LabelTime"), "00 : 45");
    // A killed, a current and a locked boss are tapped, and the fight button as well: the wait
    // comes before the answer each of them would otherwise give.
    for (auto target : {ui::findByName<ui::Widget>(cell(1), "ImageBg"), ui::findByName<ui::Widget>(cell(2), "ImageBg"),
                        ui::findByName<ui::Widget>(cell(3), "ImageBg"), ui::findByName<ui::Widget>(cell(2), "ButtonTZ")}) {
        harness.tap(target);
        ASSERT_TRUE(revivePopup()) << target->getName();
        // Removed so that the next target has to open a popup of its own.
        revivePopup()->removeFromParent();
    }
    // Gives a fight that was queued by mistake the time to show up before the two checks.
    harness.advance(0.1);
    EXPECT_EQ(loop()->nextFightType, FightType::FightTopPve);
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::WorldBoss_LAYER);
}

TEST_F(WorldBossTest, TapsOutsideTheReviveWait)
{
    // own ts + 60 equal to the server time: no wait.
    server.setRule("getWorldBossInfo", ScriptedReply::withJson({1, info(fiveBosses(), at(12, 20, 0) - 60, at(12, 20, 0))}));
    User::getInstance().ts = at(12, 19, 0);
    enter();
    // The clock starts a minute earlier, so reaching 12:20 shows that the reply has been applied.
    ASSERT_TRUE(pumpUntil([&] { return User::getInstance().ts >= at(12, 20, 0); }));
    harness.frames(1);
    EXPECT_FALSE(screen()->reviveShown());
    EXPECT_FALSE(ui::findByName(screen()->childPanel(), "ImageDaojishi")->isVisible());
    harness.tap(ui::findByName<ui::Widget>(cell(1), "ImageBg"));
    EXPECT_TRUE(prompted(ZUVOFormatText(lang("ID11041"), {"魔王张角"}))) << prompt();
    harness.tap(ui::findByName<ui::Widget>(cell(4), "ImageBg"));
    // substr counts bytes, not characters, so only the first nine bytes of the text are compared.
    EXPECT_TRUE(prompted(ZUVOFormatText(lang("ID11042"), {"魔王张飞"}).substr(0, 9))) << prompt();
    EXPECT_EQ(loop()->nextFightType, FightType::FightTopPve);
    // After the hour: the screen waits and queues nothing.
    User::getInstance().ts = at(13, 0, 5);
    // The screen was built during the open hour, so the tap itself has to look at the clock again
    // and switch to waiting.
    harness.tap(ui::findByName<ui::Widget>(cell(2), "ButtonTZ"));
    EXPECT_TRUE(screen()->waiting());
    EXPECT_FALSE(screen()->polling());
    harness.advance(0.1);
    EXPECT_EQ(loop()->nextFightType, FightType::FightTopPve);
    // In the hour the current boss is queued.
    User::getInstance().ts = at(19, 0, 5);
    // The screen is waiting after the late tap. Leaving and entering again lets it start afresh in
    // the open evening hour.
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    ASSERT_TRUE(settle()); // the home page's refresh
    main->setLayer(ZUVO_MAINLAYER::WorldBoss_LAYER);
    harness.tap(ui::findByName<ui::Widget>(cell(2), "ButtonTZ"));
    harness.advance(0.05);
    EXPECT_EQ(loop()->nextFightType, FightType::FightWorldBoss);
    // The queued id is the bossid of the second boss, not its cell number 2.
    EXPECT_EQ(loop()->nextFightId, 1021);
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::FIGHT_LAYER);
}

TEST_F(WorldBossTest, LeavingStopsBothClocksAndComingBackResumes)
{
    server.setRule("getWorldBossInfo", ScriptedReply::withJson({1, info(fiveBosses(), 0, at(12, 20, 0))}));
    User::getInstance().ts = at(12, 20, 0);
    enter();
    ASSERT_TRUE(screen()->polling());
    ASSERT_TRUE(pumpUntil([&] { return calls("getWorldBossInfo").size() == 1; }));
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    EXPECT_FALSE(screen()->polling());
    EXPECT_FALSE(screen()->counting());
    // Eleven seconds cover two poll intervals, so a scheduler still running would have sent again.
    harness.advance(11);
    // The condition is never met, so this only pumps for its 0.2 seconds to let a stray request
    // reach the server.
    pumpUntil([] { return false; }, 0.2);
    EXPECT_EQ(calls("getWorldBossInfo").size(), 1u);
    // Outside the hours the return starts the count instead of the polls, so the other clock is
    // tested for stopping too.
    User::getInstance().ts = at(10, 0, 0);
    main->setLayer(ZUVO_MAINLAYER::WorldBoss_LAYER);
    EXPECT_TRUE(screen()->counting());
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    EXPECT_FALSE(screen()->counting());
    User::getInstance().ts = at(12, 20, 0);
    main->setLayer(ZUVO_MAINLAYER::WorldBoss_LAYER);
    EXPECT_TRUE(screen()->polling());
    // Two calls in total: the first visit and this return. The visit at 10:00 sent none.
    ASSERT_TRUE(pumpUntil([&] { return calls("getWorldBossInfo").size() == 2; }));
}

TEST_F(WorldBossTest, ASlowReplyIsNotJoinedByMorePolls)
{
    // The reply takes half a second of real time, while the test clock is moved over three poll
    // intervals at once. The polls due meanwhile must be skipped.
    server.setRule("getWorldBossInfo", ScriptedReply::withJson({1, info(fiveBosses(), 0, at(12, 20, 0))}).after(0.5));
    User::getInstance().ts = at(12, 20, 0);
    enter();
    harness.advance(5.01);
    harness.advance(5.01);
    harness.advance(5.01);
    ASSERT_TRUE(repliesUntil([&] { return !User::getInstance().worldBossData.is_null(); }));
    EXPECT_EQ(calls("getWorldBossInfo").size(), 1u);
    // Once the reply is in, the next interval polls again, so the pause lasts no longer than the
    // open request.
    harness.advance(5.01);
    ASSERT_TRUE(pumpUntil([&] { return calls("getWorldBossInfo").size() == 2; }));
}

TEST_F(WorldBossTest, BuildingFromTheStoredRecordLeavesTheServerTime)
{
    // The stored record says 8:00 and the clock 15:00. Its bosses are used for the cells, but its
    // old server time must not turn the clock back.
    User::getInstance().worldBossData = info(fiveBosses(), at(8, 0, 0), at(8, 0, 0));
    User::getInstance().ts = at(15, 0, 0);
    // A refused call leaves the stored record as the only source.
    server.setRule("getWorldBossInfo", ScriptedReply::withJson({0, "no"}));
    enter();
    EXPECT_EQ(User::getInstance().ts, at(15, 0, 0));
    EXPECT_EQ(screen()->currentBoss(), 2);
    EXPECT_TRUE(screen()->waiting());
}

// ---- result and revive popups ----

class WorldBossPopupTest : public PveTest {};

TEST_F(WorldBossPopupTest, AWonFightShowsItsFiguresAndOneButton)
{
    open();
    // Given only damage and coins, without an end of the wait or a boss id, the popup counts as a
    // won fight and hides everything about the wait and its price.
    auto popup = WorldBossCountLayer::create();
    popup->setData(3000, 250);
    main->addChild(popup, 40);
    auto panel = ui::findByName(popup->layout(), "Panel_Count");
    EXPECT_EQ(ui::findByName<ui::Text>(panel, "LabelHit_0")->getString(), "3000");
    EXPECT_EQ(ui::findByName<ui::Text>(panel, "LabelCoin_0")->getString(), "250");
    EXPECT_TRUE(ui::findByName(panel, "ButtonOK1")->isVisible());
    // ButtonOk and the visible ButtonOK1 are different nodes, and the names have to match the
    // layout to the letter, ImageYunabao included.
    for (const char* hidden : {"ButtonOk", "ButtonLife", "LabelTime", "LabelYuanbao", "ImageYunabao", "LabelTime_0_0"})
        EXPECT_FALSE(ui::findByName(panel, hidden)->isVisible()) << hidden;
}

TEST_F(WorldBossPopupTest, AWaitAlreadyOverLeadsToTheWorldBossScreen)
{
    open();
    User::getInstance().ts = at(15, 0, 0);
    auto popup = WorldBossCountLayer::create();
    // The wait ended five seconds ago, so the rest is shown as zero rather than as a negative
    // time.
    popup->setData(3000, 250, at(15, 0, 0) - 5, 1021);
    main->addChild(popup, 40);
    auto panel = ui::findByName(popup->layout(), "Panel_Count");
    EXPECT_EQ(ui::findByName<ui::Text>(panel, "LabelTime")->getString(), "00:00");
    EXPECT_FALSE(ui::findByName(panel, "LabelYuanbao")->isVisible());
    EXPECT_FALSE(popup->paysToRevive());
    auto life = ui::findByName<ui::Button>(panel, "ButtonLife");
    EXPECT_EQ(life->getTitleText(), lang("ID14008"));
    harness.tap(life);
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::WorldBoss_LAYER);
    EXPECT_FALSE(popup->parent());
    // With nothing left to wait for, the button only leads on and sends no paid call.
    EXPECT_TRUE(calls("clearWorldBossTime").empty());
}

TEST_F(WorldBossPopupTest, PayingEndsTheWaitAndQueuesTheSameBoss)
{
    open();
    User::getInstance().ug = 300;
    User::getInstance().ts = at(12, 30, 0);
    // The last fight at 12:29:30 plus 60 seconds gives the 12:30:30 handed to the popup, so 30
    // seconds are left.
    User::getInstance().worldBossData = info(fiveBosses(), at(12, 29, 30), at(12, 29, 30));
    main->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
    auto tab = std::dynamic_pointer_cast<FightLayer>(main->getLayer(ZUVO_MAINLAYER::FIGHT_LAYER));
    auto popup = WorldBossCountLayer::create();
    popup->setName("FightLostLayer");
    popup->setData(3000, 250, at(12, 30, 30), 1021);
    tab->addChild(popup, 40);
    auto panel = ui::findByName(popup->layout(), "Panel_Count");
    EXPECT_EQ(ui::findByName<ui::Text>(panel, "LabelTime")->getString(), "00 : 30");

    // Refused: the diamonds and the record stay, the popup stays.
    server.script("clearWorldBossTime", ScriptedReply::withJson({1, {0, "元宝不足"}}));
    harness.tap(ui::findByName<ui::Widget>(panel, "ButtonLife"));
    ASSERT_TRUE(pumpUntil([&] { return prompted("元宝不足"); }));
    EXPECT_EQ(User::getInstance().ug, 300);
    EXPECT_TRUE(popup->parent());
    EXPECT_EQ(User::getInstance().worldBossData[3]["ts"], at(12, 29, 30));

    // The new own entry starts at 12:29:00, so its 60 seconds end exactly at the 12:30:00 it gives
    // as server time, and the wait is over.
    server.script("clearWorldBossTime",
                  ScriptedReply::withJson({1, {1, {{"ts", at(12, 29, 0)}, {"nts", at(12, 30, 0)}, {"atk", 0}, {"myrank", 0}}}}));
    harness.tap(ui::findByName<ui::Widget>(panel, "ButtonLife"));
    ASSERT_TRUE(settle());
    // Ten diamonds are taken from the 300, and only after the accepted reply; the refused attempt
    // before cost nothing.
    ASSERT_TRUE(pumpUntil([&] { return User::getInstance().ug == 290; }));
    EXPECT_EQ(User::getInstance().worldBossData[3]["ts"], at(12, 29, 0));
    EXPECT_FALSE(popup->parent());
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::FIGHT_LAYER);
    EXPECT_EQ(loop()->nextFightType, FightType::FightWorldBoss);
    // The boss id given to setData is queued again, without a choice on the world boss screen.
    EXPECT_EQ(loop()->nextFightId, 1021);
}

TEST_F(WorldBossPopupTest, TheRevivePopupCountsAndClosesItselfAlsoAfterAJump)
{
    open();
    User::getInstance().ts = at(12, 30, 0);
    auto popup = WorldBossResetLayer::create(at(12, 31, 0));
    main->addChild(popup, 50);
    EXPECT_EQ(ui::findByName<ui::Text>(popup->layout(), "LabelTime_5")->getString(), "01 : 00");
    harness.advance(1.01);
    EXPECT_TRUE(popup->parent());
    // The clock jumps nine minutes past the end. The popup must compare with the server time at
    // its next tick; a counter lowered by one per tick would still have about a minute to go.
    User::getInstance().ts = at(12, 40, 0);
    harness.advance(1.01);
    // Frames after the tick give the removal time to take effect.
    harness.frames(2);
    EXPECT_FALSE(popup->parent());
}

TEST_F(WorldBossPopupTest, TheResultServiceMakesTheCountPopupWithItsRecord)
{
    open();
    auto popup = ZUVOService<WorldBossService>().resultPopup(json{{"damage", 3000}, {"coin", 20}, {"endTime", 5}, {"boss", 1011}});
    ASSERT_TRUE(std::dynamic_pointer_cast<WorldBossCountLayer>(popup));
    // The cast throws unless the popup holds exactly a json, so the service has to attach the
    // record in that type.
    EXPECT_EQ(std::any_cast<json>(popup->userData())["boss"], 1011);
}

} // namespace
