// The battle panel on its layout: the boss-progress ball, the boss button
// and its pulse, the world-boss hours, the task-guide hands, going back a
// stage and the per-show steps.
#include "BattleTestEnv.h"

#include <cstdlib>
#include <ctime>

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/FightBottomLayer.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/Text.h"

namespace {

// Seconds into the UTC+8 day: a server time of that clock reading.
int64_t serverTimeAt(int hour, int minute, int second)
{
    // Day 20000 begins at midnight UTC; taking off 28800 s, eight hours, moves that to midnight at
    // UTC+8. So 12:00:00 here is 04:00:00 UTC, and hours before 8 fall on the previous UTC day.
    return int64_t{86400} * 20000 - 28800 + hour * 3600 + minute * 60 + second;
}

} // namespace

class PanelTest : public BattleTestEnv {
protected:
    // Goes through the event dispatcher at the node's centre instead of calling a handler, so a
    // hidden button can be shown to miss the touch.
    void tap(const engine::Ptr<engine::Node>& node)
    {
        auto& events = engine::Director::instance().eventDispatcher();
        const auto at = test_support::Harness::worldCentre(*node);
        events.dispatchTouch(engine::TouchPhase::Began, at);
        events.dispatchTouch(engine::TouchPhase::Ended, at);
    }
    engine::Ptr<engine::Node> ballPart(const char* name) const { return ui::findByName(panel->changeButton(), name); }
    std::string counter() const { return ui::findByName<ui::Text>(panel->changeButton(), "Label_text")->getString(); }
};

TEST_F(PanelTest, BallFillsWithTheScoreAgainstTheFurthestStage)
{
    // With full set, counter is null and its text is not checked; the boss button and the full
    // picture are expected instead.
    struct Case {
        const char* name;
        int64_t umid, score;
        bool full;
        const char* counter; // shown while not full
        int percent;
    };
    const Case cases[] = {
        {"no threshold: full for any score", 1, 0, true, nullptr, 100},
        {"score equal to the threshold", 10, 30, true, nullptr, 100},
        {"above the threshold", 10, 45, true, nullptr, 100},
        {"one less", 10, 29, false, "29/30", 96}, // floor of 96.67
        {"none yet", 10, 0, false, "0/30", 0},
    };
    build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the score, since the threshold belongs to this stage: stage 1 has none, stage
        // 10 asks for 30.
        User::getInstance().umid = c.umid;
        panel->setBtnVisible(true);
        panel->setfightScore(c.score);
        EXPECT_FALSE(panel->changeTextVisible());
        EXPECT_EQ(panel->bossButtonVisible(), c.full);
        EXPECT_EQ(ballPart("Image_man")->isVisible(), c.full);
        EXPECT_EQ(ballPart("Image_jisha")->isVisible(), !c.full);
        EXPECT_EQ(panel->waveSprite()->isVisible(), !c.full);
        EXPECT_EQ(panel->ballPercent(), c.percent);
        // The wave climbs in proportion to the floored percentage: at 29 of 30 it stands at ballY
        // plus 0.96 of the rise, not 0.967.
        EXPECT_NEAR(panel->waveSprite()->getPositionY(), panel->ballY() + panel->waveRise() * c.percent / 100.f, 1e-3);
        if (c.counter) {
            EXPECT_EQ(counter(), c.counter);
        }
    }
    // Empty at ball_y, full at the ring's centre.
    EXPECT_NEAR(panel->ballY(), -(panel->waveSprite()->getContentSize().height / 3 + 8), 1e-3);

    // Created but never given setLayer(), so it has no widgets. The calls must return without
    // touching any.
    auto unbuilt = FightLayer::create();
    unbuilt->setfightScore(5);
    unbuilt->setbtnFightAction(true);
    unbuilt->showFireEyes();
    EXPECT_FALSE(unbuilt->bossButtonVisible());
}

TEST_F(PanelTest, BossButtonKeepsOnePulseAndTapQueuesTheFurthestBoss)
{
    auto& user = User::getInstance();
    user.umid = 1; // no threshold: the button shows
    build();
    auto button = panel->getBossBtn();
    ASSERT_TRUE(panel->bossButtonVisible());
    // The pulse is the one action on the button, so the number of running actions tells whether it
    // runs and whether it was started twice.
    EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
    // Turning it on again while it runs must not stack a second pulse.
    for (int i = 0; i < 3; ++i)
        panel->setbtnFightAction(true);
    EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
    panel->setbtnFightAction(false);
    EXPECT_EQ(button->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(panel->bossButtonPulses());
    panel->setbtnFightAction(true);
    EXPECT_TRUE(panel->bossButtonPulses());

    top->m_Score = 0;
    top->m_MapId = 1;
    tap(button);
    // A tap is judged by what it queues for the loop, the fight type and the stage.
    EXPECT_EQ(top->nextFightType, FightType::FightTopPvb);
    EXPECT_EQ(top->nextFightId, 1);

    // Hidden, it takes no touch.
    top->nextFightType = FightType::FightTopPve;
    // The queued type was put back just above, so a touch that still got through would change it.
    panel->setBossButtonVisible(false);
    tap(button);
    EXPECT_EQ(top->nextFightType, FightType::FightTopPve);
}

TEST_F(PanelTest, WorldBossButtonShowsDuringTheHoursTwelveAndNineteenAtUtcPlusEight)
{
    struct Case {
        int h, m, s;
        bool shown;
    };
    // Each hour is tested at both edges: its first second counts, and the first second of the next
    // hour no longer does.
    const Case cases[] = {
        {11, 59, 59, false}, {12, 0, 0, true},  {12, 59, 59, true}, {13, 0, 0, false},
        {19, 0, 0, true},    {19, 59, 59, true}, {20, 0, 0, false}, {0, 0, 0, false},
    };
    build();
    auto button = panel->worldBossButton();
    const char* savedTz = std::getenv("TZ");
    // Copied at once, because the setenv calls below can invalidate the string that getenv
    // returned. Afterwards savedTz only tells whether the variable was set.
    const std::string saved = savedTz ? savedTz : "";
    // The hours are meant at UTC+8 whatever the device's own zone, so the same table must hold in
    // both.
    for (const char* zone : {"UTC", "America/Los_Angeles"}) {
        setenv("TZ", zone, 1);
        // Makes the C library take up the changed variable; without it the old zone could stay in
        // force.
        tzset();
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(zone) + " " + std::to_string(c.h) + ":" + std::to_string(c.m));
            User::getInstance().ts = serverTimeAt(c.h, c.m, c.s);
            panel->showFireEyes();
            EXPECT_EQ(button->isVisible(), c.shown);
            EXPECT_EQ(panel->eye(0)->isVisible(), c.shown);
            EXPECT_EQ(panel->eye(2)->isVisible(), c.shown);
            // The fire starts hidden even during the hours, although its action is already running
            // and counted below.
            EXPECT_FALSE(panel->eye(1)->isVisible());
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(panel->eye(i)->getNumberOfRunningActions(), c.shown ? 1u : 0u) << i;
        }
    }
    // The environment belongs to the whole process, so tests that run later must find it as it
    // was, including not set at all.
    if (savedTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();

    // The fire flares after three seconds, and the button keeps its own pulse.
    User::getInstance().ts = serverTimeAt(12, 30, 0);
    panel->showFireEyes();
    // Just past the three seconds after which the fire appears.
    advance(3.1);
    EXPECT_TRUE(panel->eye(1)->isVisible());
    EXPECT_EQ(button->getNumberOfRunningActions(), 1u);
}

TEST_F(PanelTest, TaskGuidePutsOneHandOnTheGuidedTargetOnly)
{
    // Stands in for the camp panel: a child named _centerBg holding three targets that are found
    // by tag.
    auto camp = engine::Node::create();
    auto centre = engine::Node::create();
    centre->setName("_centerBg");
    camp->addChild(centre);
    std::map<int, engine::Ptr<engine::Node>> byTag;
    for (int tag : {20, 16, 4}) {
        byTag[tag] = engine::Node::create();
        centre->addChild(byTag[tag], 0, int64_t{tag});
    }
    // Installed before build(), which takes the camp panel from it; the check after the build
    // confirms that.
    installFake<FakeCamp>().panel = camp;
    build();
    ASSERT_EQ(panel->fightBottomLayer()->blunderMainLayer(), camp);
    auto quick = panel->quickFightButton();
    // Reports the targets in a fixed order, tags 20, 16 and 4, then the quick-fight button. The
    // expected lists below follow the same order.
    auto hands = [&] {
        std::vector<bool> on;
        for (int tag : {20, 16, 4})
            on.push_back(byTag[tag]->getChildByTag(kTaskFingerTag) != nullptr);
        on.push_back(quick->getChildByTag(kTaskFingerTag) != nullptr);
        return on;
    };
    const std::pair<int, std::vector<bool>> cases[] = {
        {1045, {true, false, false, false}},
        {1004, {false, true, false, false}},
        {1047, {false, false, true, false}},
        {1001, {false, false, false, true}},
    };
    auto& guide = ZUVOTastGuideData;
    for (const auto& [type, expected] : cases) {
        SCOPED_TRACE(type);
        guide.isTastGuide = true;
        guide.tastType = type;
        // The second call checks that a repeat does not add another hand. The hand of the previous
        // case must also be gone, since the expected list has a single true.
        panel->setTaskGuide();
        panel->setTaskGuide();
        EXPECT_EQ(hands(), expected);
    }
    // getChildByTag stops at the first match, so a doubled hand shows up only when the children
    // are counted.
    size_t onQuick = 0;
    for (const auto& c : quick->children())
        onQuick += c->getTag() == kTaskFingerTag ? 1 : 0;
    EXPECT_EQ(onQuick, 1u); // placed twice, one hand
    // Touching the guided quick-fight button takes the hand and ends the
    // guide before the quick fight's own checks.
    quick->setVisible(true);
    tap(quick);
    EXPECT_FALSE(guide.isTastGuide);
    EXPECT_FALSE(quick->getChildByTag(kTaskFingerTag));
    // A dialog or a prompt proves that the tap went on to the quick fight's checks and was not
    // used up by the guide.
    EXPECT_FALSE(root->dialogs.empty() && root->prompts.empty());

    guide.isTastGuide = true;
    guide.tastType = 1045;
    panel->setTaskGuide();
    // With the guide switched off, the same call clears the hand it placed before.
    guide.isTastGuide = false;
    panel->setTaskGuide();
    EXPECT_EQ(hands(), (std::vector<bool>{false, false, false, false}));
}

TEST_F(PanelTest, GoingBackAStageLowersTheIdleStageAndSendsNothing)
{
    auto& user = User::getInstance();
    user.nowmid = 10;
    build();
    panel->NoticeGotoPreMap();
    ASSERT_EQ(root->dialogs.size(), 1u);
    EXPECT_EQ(root->dialogs[0].params.titleImage, "提示");
    EXPECT_EQ(root->dialogs[0].params.describe, ZUVOGetLanguage("ID8176"));
    EXPECT_EQ(user.nowmid, 10); // nothing before the confirm
    // The index picks the dialog in the order of opening.
    root->confirm(0);
    EXPECT_EQ(user.nowmid, 9);
    EXPECT_EQ(panel->title(), configures::needDesignRow("cfg_map", 9).needText("mname"));
    // Together with the next check this shows that the stage changes locally, with no request
    // waiting or sent.
    EXPECT_EQ(net::HttpClient::instance().pending(), 0u);
    EXPECT_EQ(requestCount(), 0u);

    // The first stage has none before it.
    user.nowmid = 1;
    panel->NoticeGotoPreMap();
    // The dialog opens on the first stage too; it is the confirm that leaves the stage at 1
    // instead of going to 0.
    root->confirm(1);
    EXPECT_EQ(user.nowmid, 1);
}

TEST_F(PanelTest, EveryShowRemovesTheResultLayersAndRechecksTheWorldBoss)
{
    build();
    // Three names that must go and one that must stay, so a removal that cleared all children
    // would be caught.
    for (const char* name : {"FightWinLayer", "FightLostLayer", "TeamFight", "Other"}) {
        auto node = engine::Node::create();
        node->setName(name);
        panel->addChild(node, 40);
    }
    // 19:10 lies within the open hours. The time is set before onShow(), which is expected to show
    // the button without a separate showFireEyes() call.
    User::getInstance().ts = serverTimeAt(19, 10, 0);
    panel->onShow();
    EXPECT_FALSE(panel->getChildByName("FightWinLayer"));
    EXPECT_FALSE(panel->getChildByName("FightLostLayer"));
    EXPECT_FALSE(panel->getChildByName("TeamFight"));
    EXPECT_TRUE(panel->getChildByName("Other"));
    EXPECT_TRUE(panel->worldBossButton()->isVisible());
    const size_t left = panel->childrenCount();
    panel->removeEndLayer(); // none left: nothing happens
    EXPECT_EQ(panel->childrenCount(), left);
}

TEST_F(PanelTest, EveryAskAfterTheBuildRefreshesTheGeneralsListsAndTheQuickFight)
{
    int refreshes = 0;
    engine::Director::instance().eventDispatcher().addCustomListener(
        "refreshWujiangListView", [&](engine::EventCustom&) { ++refreshes; }, 0);
    // Built by hand instead of through build(), so the state before setLayer() can be seen.
    panel = FightLayer::create();
    root->addChild(panel, 1);
    // Before the layout exists the question is answered with false and sends no refresh event.
    EXPECT_FALSE(panel->isInit());
    EXPECT_EQ(refreshes, 0);
    panel->setLayer();
    top = panel->fightTopLayer();
    // The question has a side effect: once built, each call sends the refresh event. Two calls
    // give exactly 2, so setLayer() itself sends none.
    EXPECT_TRUE(panel->isInit());
    EXPECT_TRUE(panel->isInit());
    EXPECT_EQ(refreshes, 2);
    // The test root opens no function: the quick fight stays hidden.
    panel->quickFightButton()->setVisible(true);
    // Called for its effect, not its answer: it works out the button's visibility anew and undoes
    // the setVisible(true) above.
    panel->isInit();
    EXPECT_FALSE(panel->quickFightButton()->isVisible());

    // The layout: title of the idle stage, the scene panel, the two child layers.
    auto child = ui::findByTag(panel, FightLayer::FightChild1Tag);
    ASSERT_TRUE(child);
    EXPECT_EQ(child->getLocalZOrder(), 20);
    EXPECT_EQ(panel->title(), configures::needDesignRow("cfg_map", 1).needText("mname"));
    EXPECT_EQ(panel->fightToplay()->getName(), "top_lay");
    // Both battle layers hang under the same child; the z-orders 8 and 21 put the bottom layer in
    // front of the top layer.
    EXPECT_EQ(panel->fightTopLayer()->parent(), child.get());
    EXPECT_EQ(panel->fightTopLayer()->getLocalZOrder(), 8);
    EXPECT_EQ(panel->fightBottomLayer()->parent(), child.get());
    EXPECT_EQ(panel->fightBottomLayer()->getLocalZOrder(), 21);
    EXPECT_EQ(panel->fightBottomLayer()->fightDescribeLayer()->getPosition(), FightBottomLayer::kLogLayerAt);
}
