/*
 * Covers the decisions around the loop: whether there is food for the queued fight, when the
 * countdown must stand still, which popup follows a fight and when a challenge token is spent. The
 * food rule is asked directly with the loop's fields set by hand, without letting time pass. The
 * other tests drive the panel, its resting screen or the win popup and watch the fields, prompts
 * and requests that result. Fakes for the guide and the root record what they were asked to show.
 */
#include "BattleTestEnv.h"
#include "Layer/FightLayer/FightWinLayer.h"
#include "Layer/FightLayer/WaitForFightLayer.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"

namespace {

using nlohmann::json;
using State = FightTopLayer::LoopState;

// A root that hands out the battle tab as content layer 1.
class TabRoot : public TestRootLayer {
public:
    // The tab is held weakly, so this root does not keep a removed panel alive; lock() then gives
    // null, as does any other id.
    engine::Ptr<engine::Node> getLayer(int id) override { return id == FightLayer::kContentId ? tab.lock() : nullptr; }
    engine::WeakPtr<engine::Node> tab;
};

class FightLoopControlTest : public BattleTestEnv {};

TEST_F(FightLoopControlTest, FoodRuleByQueuedFight)
{
    build();
    using namespace FightType;
    struct Case {
        const char* name;
        int next;
        int64_t id;
        const char* food;
        const char* idle;
        int guide;       // mainGuide
        bool skip;
        int shown;       // fightType
        bool enough;
    };
    // Needs: stage 1 one food, boss 2 fifty, elite 1 and trial 1 a hundred; the furthest stage is 1.
    const Case cases[] = {
        {"skip", FightTopPve, 0, "0", "0", 11, true, FightTopPve, true},
        {"guide before step 9", FightTopPve, 0, "0", "0", 8, false, FightTopPve, true},
        {"stage, idle switch off", FightTopPve, 0, "500", "0", 11, false, FightTopPve, false},
        {"stage, food equal to the need", FightTopPve, 0, "1", "1", 11, false, FightTopPve, true},
        {"stage, no food", FightTopPve, 0, "0", "1", 11, false, FightTopPve, false},
        {"boss of the furthest stage without food", FightTopPvb, 1, "0", "1", 11, false, FightTopPve, true},
        {"earlier boss one short", FightTopPvb, 2, "49", "1", 11, false, FightTopPve, false},
        {"earlier boss at its need", FightTopPvb, 2, "50", "1", 11, false, FightTopPve, true},
        // A fight the tables lack asks for no food: the server decides it.
        {"boss without a row", FightTopPvb, 999999, "0", "1", 11, false, FightTopPve, true},
        {"arena", FightTopPvp, 7, "0", "0", 11, false, FightTopPve, true},
        {"world boss", FightWorldBoss, 1011, "0", "0", 11, false, FightTopPve, true},
        {"tower floor without a row", FightTopPvt, 999999, "0", "1", 11, false, FightTopPve, true},
        {"elite one short", FightJingYing, 1, "99", "1", 11, false, FightTopPve, false},
        {"trial at its need", FightTrial, 1, "100", "1", 11, false, FightTopPve, true},
        {"trial one short", FightTrial, 1, "99", "1", 11, false, FightTopPve, false},
        {"trial right after the tutorial", FightTrial, 1, "0", "1", 11, false, FightGuide, true},
        {"offline summary queued", FightTopRework, 0, "500", "1", 11, false, FightTopPve, false},
        {"offline summary after the tutorial", FightTopRework, 0, "0", "1", 11, false, FightGuide, true},
    };
    auto& user = User::getInstance();
    auto& guide = installFake<FakeGuide>();
    for (const auto& c : cases) {
        // The whole camp record is replaced, so no food or switch value carries over from the row
        // before.
        user.tuntianData = {{"foodcnt", c.food}, {"isguaji", c.idle}};
        guide.main = c.guide;
        top->nextFightType = c.next;
        top->nextFightId = c.id;
        top->fightType = c.shown;
        EXPECT_EQ(top->checkIsFoodEnough(c.skip), c.enough) << c.name;
    }
    // No camp record: no answer, which counts as not enough.
    user.tuntianData = nullptr;
    // The arena needs no food, and the last row left the guide at step 11, so only the missing
    // record can make this fail.
    top->nextFightType = FightTopPvp;
    EXPECT_FALSE(top->checkIsFoodEnough());
}

TEST_F(FightLoopControlTest, StatisticsPanelOpensOnTheLoopLayerOnce)
{
    build();
    top->fightCount();
    auto shown = top->getChildByName("fightCount");
    ASSERT_TRUE(shown);
    // Above the countdown holder, which has order 10 on the same layer.
    EXPECT_EQ(shown->getLocalZOrder(), 20);
    EXPECT_TRUE(top->fightCountPanel.isShowFightCount);
    // The second call finds the panel open and answers with a prompt.
    top->fightCount();
    ASSERT_FALSE(root->prompts.empty());
    EXPECT_EQ(root->prompts.back().lines[0], ZUVOGetLanguage("ID3121"));
}

TEST_F(FightLoopControlTest, CountdownStandsStillUntilTheRestingScreenHasSlidAway)
{
    auto& user = User::getInstance();
    // Food has to be gone before build(), so that the loop starts behind the resting screen.
    user.tuntianData["foodcnt"] = "0";
    build();
    // Kept here because the screen is still examined after it has left.
    auto screen = top->waitForFightLayer;
    const int start = top->battletime;
    advance(3);
    EXPECT_EQ(top->battletime, start);

    user.tuntianData["foodcnt"] = "500";
    // One short step lets the resting check notice the food and start the slide; it must not be
    // long enough to finish it.
    advance(0.1);
    ASSERT_TRUE(screen->isLeaving());
    // Every frame of the 1.5 s slide: the screen still counts as shown and the tick does nothing.
    for (int i = 0; i < 56 && screen->_isShow; ++i) {
        frame();
        EXPECT_EQ(top->battletime, start) << i;
    }
    ASSERT_TRUE(until([&] { return !screen->_isShow; }, 0.2));
    EXPECT_FLOAT_EQ(screen->getPositionY(), WaitForFightLayer::kHiddenY);
    // Just over one second gives exactly one tick, which takes the count from start to start - 1.
    advance(1.05);
    EXPECT_EQ(top->battletime, start - 1);
    EXPECT_EQ(requestCount(), 0u);
}

TEST_F(FightLoopControlTest, NoWinPopupWhileTheSpecialStep1006IsOpen)
{
    struct Case {
        const char* name;
        size_t fight;        // recorded stage-boss fight: 0 won, 1 lost
        int openSpecial;     // the special step that is due, or 0
        const char* popup;   // the popup the panel holds afterwards, or none
        bool overlayShown;   // a guide overlay is up already
        bool guided;         // the 1006 overlay is asked for
    };
    // A popup of nullptr means that neither popup may appear. Only a win is held back by step
    // 1006: a loss shows its popup as usual. With an overlay already up, a win brings neither a
    // popup nor a second overlay.
    const Case cases[] = {
        {"won, no special step", 0, 0, "FightWinLayer", false, false},
        {"won, another special step", 0, 1002, "FightWinLayer", false, false},
        {"won while 1006 is open", 0, 1006, nullptr, false, true},
        {"won while 1006 is open under its overlay", 0, 1006, nullptr, true, false},
        {"lost while 1006 is open", 1, 1006, "FightLostLayer", false, false},
    };
    auto& guide = installFake<FakeGuide>();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (panel)
            panel->removeFromParent();
        // Enough food keeps the resting screen out of the way, whatever the case before has used
        // up.
        User::getInstance().tuntianData["foodcnt"] = "500";
        guide.openSpecials = {c.openSpecial};
        guide.layerShown = c.overlayShown;
        // One fake guide serves all the cases, so the overlays it recorded must be emptied.
        guide.overlays.clear();
        // The first request of a new loop is the offline summary. Giving the recorded boss fight
        // as its answer plays that fight without queuing a boss.
        script("pveRework", recorded("pvb", c.fight));
        build();
        // Popups belong to the settlement, so looking for them during the replay would prove
        // nothing.
        ASSERT_TRUE(until([&] { return top->settlements() == 1; }, 40));
        for (const char* name : {"FightWinLayer", "FightLostLayer"})
            EXPECT_EQ(panel->getChildByName(name) != nullptr, c.popup && std::string(c.popup) == name) << name;
        EXPECT_EQ(guide.overlays, c.guided ? std::vector<int>{1006} : std::vector<int>{});
    }
}

TEST_F(FightLoopControlTest, ChallengeTokenIsSpentBeforeTheFightIsQueued)
{
    auto tabRoot = useRoot<TabRoot>();
    auto& user = User::getInstance();
    // Stage 5 is the furthest, which makes boss 3 below a boss of an earlier stage.
    user.umid = 5;
    build();
    tabRoot->tab = panel;
    auto popup = FightWinLayer::create();
    // Only useItem requests are counted, so fights sent by the running loop do not matter.
    auto useItems = [&] { return server.requestCount("useItem"); };

    // No token: a prompt, no offer, nothing sent.
    ZUVO_Item = json::array();
    popup->setFightUseItem(FightType::FightTopPvb, 3);
    ASSERT_EQ(root->prompts.size(), 1u);
    EXPECT_EQ(root->prompts[0].lines[0], ZUVOGetLanguage("ID3063"));
    EXPECT_FLOAT_EQ(root->prompts[0].seconds, 2);
    EXPECT_TRUE(root->dialogs.empty());

    struct Case {
        const char* name;
        json payload;
        double tokensLeft;
        int queuedType;
        const char* prompt;  // the refusal shown, or none
    };
    // The refusal has to come first: it expects the idle fight still queued, and the accepted case
    // replaces that with the boss.
    const Case cases[] = {
        {"refused", json::array({0, "挑战令无法使用"}), 2, FightType::FightTopPve, "挑战令无法使用"},
        {"used", json::array({1}), 1, FightType::FightTopPvb, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Id and count are texts, as the item code has to read them. Each case starts again with
        // two tokens.
        ZUVO_Item = json::array({{{"itemid", "11"}, {"count", "2"}}});
        root->prompts.clear();
        root->dialogs.clear();
        // The outer 1 says the request was delivered; the payload's first number says whether the
        // token was accepted.
        server.script("useItem", localserver::ScriptedReply::withJson(json::array({1, c.payload, json::object(), 1})));
        size_t sent = useItems();
        popup->setFightUseItem(FightType::FightTopPvb, 3);
        ASSERT_EQ(root->dialogs.size(), 1u);
        EXPECT_EQ(root->dialogs[0].params.titleImage.value_or(""), "提示");
        EXPECT_EQ(root->dialogs[0].params.describe, ZUVOGetLanguage("ID3062"));
        // Nothing is sent before the confirmation. The loading screen then stays up until the
        // reply has been handled, so its end is the signal to check the results.
        root->confirm(0);
        EXPECT_TRUE(root->loading);
        ASSERT_TRUE(serverSees([&] { return useItems() == sent + 1; }));
        EXPECT_EQ(server.requests().back().field("param"), "[11]");
        ASSERT_TRUE(until([&] { return !root->loading; }, 3));
        // The token is taken off only after an accepted reply, 2 to 1; a refusal leaves both.
        EXPECT_EQ(ZUVOItemCount(11), c.tokensLeft);
        EXPECT_EQ(top->nextFightType, c.queuedType);
        // A refusal shows the server's own text for two seconds, whereas success must leave stage
        // 3 as the queued fight's id.
        if (c.prompt) {
            ASSERT_FALSE(root->prompts.empty());
            EXPECT_EQ(root->prompts[0].lines[0], c.prompt);
            EXPECT_FLOAT_EQ(root->prompts[0].seconds, 2);
        } else {
            EXPECT_EQ(top->nextFightId, 3);
        }
    }
}

} // namespace
