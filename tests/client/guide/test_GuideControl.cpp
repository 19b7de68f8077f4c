// The guide controller on the sample script: which guide may run, the
// resume table, advancing and saving (with failing saves), the skip, the
// home-page swaps, special guides and what a reset leaves behind.
#include "GuideTestEnv.h"

#include "Layer/GuideLayer/GuideTemplateLayer.h"
#include "Layer/IndexLayer/IndexLayer.h"
#include "Layer/ScreenRegistry.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"

#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Layer.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

// Runs the guide controller through its rules against the scripted server. A test sets the last
// finished guide and the role's level with openGuide, shows a step with showGuideLayer and goes on
// with moveNextStep; at a main guide's save step that sends setGuide, and the next step shows
// after the server has accepted it. Results are read on both sides: the controller's own counters,
// and through lastStep the step the overlay shows. The controller is one shared instance that the
// base class resets around a test, and loops that need a clean one reset it themselves.
class GuideControlTest : public GuideTestEnv {
protected:
    void SetUp() override
    {
        // The base goes first: it builds the scene, starts the server and indexes the script. The
        // handler added after it records the two levels it is given and returns no node, so no
        // real popup is built.
        GuideTestEnv::SetUp();
        // The level-up popups the guide holds back and then shows.
        ZUVOScreens().popup("showLevelUp", PopupEntry::kAnyKind, [this](RootLayer&, const PopupArgs& args) {
            levelUps.push_back({args.data[0].get<int>(), args.data[1].get<int>()});
            return engine::Ptr<engine::Node>();
        });
    }
    engine::Ptr<GuideTemplateLayer> overlay() const
    {
        return std::dynamic_pointer_cast<GuideTemplateLayer>(guide().overlay());
    }
    // Gives {0, 0} while there is no overlay, a pair that belongs to no step, so a wait on a step
    // simply goes on until one shows.
    std::pair<int, int> lastStep() const
    {
        auto o = overlay();
        return o ? std::pair{o->mainGuide(), o->subGuide()} : std::pair{0, 0};
    }
    // Guide n open for a level-20 role.
    static void openGuide(int n)
    {
        // Level 20 is enough for the main guides used here; a test about the level has to set it
        // after openGuide. guideStep is the last finished guide, so openGuide(3) stores 2.
        User::getInstance().ulv = 20;
        guide().guideStep = n - 1;
    }

    std::vector<std::pair<int, int>> levelUps;
};

TEST_F(GuideControlTest, OpenRule)
{
    struct Case {
        // A main guide may run when it directly follows guideStep, has a script and the level is
        // reached: after guide 5, guide 6 is refused at level 1 and open at level 2. A special
        // guide needs its flag and a script and ignores guideStep, so 1005 is open even at 100.
        int guideStep, level, id;
        std::map<int, int> flags;
        bool open;
    } cases[] = {
        {0, 1, 1, {}, true},          // the new role: guide 1 from level 1
        {100, 1, 1, {}, false},       // before login nothing is open
        {0, 1, 2, {}, false},         // only the guide after the last finished one
        {3, 1, 4, {}, true},          // guides 1 to 5 open at level 1
        {5, 1, 6, {}, false},         // guide 6 needs the level the first boss brings
        {5, 2, 6, {}, true},
        {9, 50, 10, {}, false},       // no script for a tenth main guide
        {8, 50, 9, {}, true},
        {0, 1, 1005, {}, false},      // a special guide needs its flag, whatever guideStep is
        {100, 1, 1005, {{1005, 1}}, true},
        {5, 2, 6, {{1006, 1}}, true}, // a special flag leaves the main guides alone
        {0, 1, 1008, {{1008, 1}}, false}, // no script for it
    };
    for (const auto& c : cases) {
        // A new controller for each row, because a flag such as 1005 would otherwise still be set
        // in the rows after it. The new instance needs its script indexed again.
        ZUVOGuideControl::resetInstance();
        guide().initCfg();
        guide().guideStep = c.guideStep;
        User::getInstance().ulv = c.level;
        for (const auto& [id, flag] : c.flags)
            guide().specialOpen[id] = flag;
        EXPECT_EQ(guide().checkIsOpenMainGuide(c.id), c.open)
            << "guideStep " << c.guideStep << " level " << c.level << " guide " << c.id;
    }
}

TEST_F(GuideControlTest, OpenSpecialIdNeverNamesTheGuildWarGuide)
{
    EXPECT_EQ(guide().openSpecialId(), 0);
    // Flagged alone, 1007 still gives 0. With 1005 and 1003 flagged as well the answer is 1003,
    // although 1005 was set first.
    guide().specialOpen[1007] = 1;
    EXPECT_EQ(guide().openSpecialId(), 0);
    guide().specialOpen[1005] = 1;
    guide().specialOpen[1003] = 1;
    EXPECT_EQ(guide().openSpecialId(), 1003);
}

TEST_F(GuideControlTest, ResumeTable)
{
    using T = GuideResumeTarget;
    // The facts decide where an interrupted guide goes on. In guide 9 a worn piece leads to step
    // 7, a worn piece and the main task's reward to step 10, and the reward without a piece back
    // to step 2. Facts a row does not name keep their defaults.
    struct Case {
        int guide;
        GuideResumeFacts facts;
        GuideResumePlan plan;
    } cases[] = {
        {1, {}, {1, T::TavernTab, false, 1, true, false}},
        {2, {}, {2, T::TavernTab, true, 2, false, false}},
        {3, {.ownsGeneral = true}, {3, T::HeroTab, true, 7, false, false}},
        {3, {}, {3, T::TavernTab, false, 1, false, false}},
        {4, {.generalOnStage = true}, {4, T::MapTab, true, 5, false, false}},
        {4, {}, {4, T::HeroTab, false, 1, false, false}},
        {5, {.furthestStage = 1}, {5, T::MapTab, false, 1, false, false}},
        {5, {.furthestStage = 2}, {5, T::MapTab, true, 7, false, false}},
        {6, {.chapterRewardClaimed = true}, {6, T::MapTab, true, 4, false, false}},
        {6, {}, {6, T::MapTab, false, 1, false, false}},
        {7, {.furthestStage = 2}, {7, T::MapTab, false, 1, false, false}},
        {7, {.furthestStage = 3}, {7, T::IdleButton, true, 7, true, true}},
        {8, {.idleOn = true}, {8, T::TaskGlow, true, 3, false, false}},
        {8, {}, {8, T::IdleButton, false, 1, true, true}},
        {9, {.pieceWorn = true}, {9, T::TaskGlow, false, 7, false, false}},
        {9, {.pieceWorn = true, .mainTaskRewarded = true}, {9, T::TaskGlow, false, 10, false, false}},
        {9, {.mainTaskRewarded = true}, {9, T::TaskGlow, false, 2, false, false}},
        {10, {}, {0, T::None, false, 1, false, false}}, // every main guide done: the notice page
    };
    for (const auto& c : cases) {
        // For guide 10 this sets guideStep to 9, past the last main guide, and the plan then names
        // guide 0 and no target.
        openGuide(c.guide);
        EXPECT_EQ(guide().planResume(c.facts), c.plan) << "guide " << c.guide;
    }
}

TEST_F(GuideControlTest, ResumeFactsFromThePlayerRecord)
{
    User& user = User::getInstance();
    EXPECT_EQ(guide().currentResumeFacts().chapterRewardClaimed, false);
    // The reward is looked up in entry 7 of the inner array; the five zeros hold the places before
    // it.
    json gifts = json::array({1, json::array({1, json::array(), 0, 0, 0, 0, 0, json::array({1, ""})})});
    user.giftData = gifts;
    EXPECT_FALSE(guide().currentResumeFacts().chapterRewardClaimed);
    gifts[1][7][1] = "1,2";
    user.giftData = gifts;
    user.tuntianData = {{"isguaji", "1"}};
    user.maintask = json::array({"3", "0", "2"});
    // Piece 5 is in the bag and piece 6 is worn by the role; one worn piece is enough for the
    // fact. The numbers are texts in these records and have to be read as numbers.
    ZUVO_Equipment = json::array({{{"eid", "5"}, {"euser", "0"}}, {{"eid", "6"}, {"euser", "1"}}});
    ZUVO_Generals = json::array({{{"partnerid", "7"}}});
    const GuideResumeFacts facts = guide().currentResumeFacts();
    EXPECT_TRUE(facts.chapterRewardClaimed);
    EXPECT_TRUE(facts.idleOn);
    EXPECT_TRUE(facts.mainTaskRewarded);
    EXPECT_TRUE(facts.pieceWorn);
    EXPECT_TRUE(facts.ownsGeneral);
    // Owning general 7 does not put him on stage; the two facts are separate, and guides 3 and 4
    // resume by one each.
    EXPECT_FALSE(facts.generalOnStage);
    // Damaged records read as nothing yet.
    user.giftData = json::array({1, "x"});
    user.tuntianData = {{"isguaji", json::array()}};
    user.maintask = "6,0,4";
    EXPECT_FALSE(guide().currentResumeFacts().chapterRewardClaimed);
    EXPECT_FALSE(guide().currentResumeFacts().idleOn);
    EXPECT_FALSE(guide().currentResumeFacts().mainTaskRewarded);
}

TEST_F(GuideControlTest, TheOpeningStoryOnTheOverlay)
{
    openGuide(1);
    guide().showGuideLayer(1);
    auto shown = overlay();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getName(), "GuideLayer");
    EXPECT_EQ(shown->getLocalZOrder(), 99999);
    // The overlay is a child of the scene, next to the root layer, which sits at order 0; at 99999
    // it lies over whatever the root shows.
    EXPECT_EQ(shown->parent(), scene.get());
    EXPECT_EQ(lastStep(), std::pair(1, 1));
    guide().moveNextStep();
    EXPECT_EQ(lastStep(), std::pair(1, 2));
    // A second show reuses the overlay.
    EXPECT_EQ(overlay(), shown);
}

TEST_F(GuideControlTest, SaveAtTheFinishStepFailsThenSucceeds)
{
    openGuide(1);
    guide().showGuideLayer(1, 7); // the step guide 1 is saved at
    server.script("setGuide", ScriptedReply::withJson({0, "稍后再试"}));
    // The delay opens a gap between the arrival of the second request and its answer. The checks
    // after the wait fall into it and find the save still under way.
    server.script("setGuide", ScriptedReply::withJson({1, json::array({1})}).after(0.3));
    guide().moveNextStep();
    EXPECT_TRUE(guide().isNetWork);
    ASSERT_TRUE(waitFor([&] { return calls("setGuide").size() == 2; }, 5));
    // Nothing new showed and touches stayed refused until the save is through.
    EXPECT_TRUE(guide().isNetWork);
    EXPECT_EQ(lastStep(), std::pair(1, 7));
    ASSERT_TRUE(waitFor([&] { return lastStep() == std::pair(2, 1); }, 5));
    ASSERT_EQ(calls("setGuide").size(), 2u);
    EXPECT_EQ(calls("setGuide")[1].field("param"), "[1]");
    EXPECT_FALSE(guide().isNetWork);
    // The accepted save counts guide 1 as finished, and guide 2 follows at once because the role's
    // level allows it.
    EXPECT_EQ(guide().guideStep, 1);
    EXPECT_EQ(guide().mainGuide, 2);
}

TEST_F(GuideControlTest, DamagedSaveRepliesAreResentThenOfferedAgain)
{
    // Missing fields, wrong types, a failed status and a lost connection.
    const ScriptedReply replies[] = {ScriptedReply::withJson(json::array()), ScriptedReply::withJson({"是"}),
                                     ScriptedReply::withJson({0, "参数错误"}), ScriptedReply::dropped(),
                                     ScriptedReply::withText("<html>", 500)};
    for (const auto& reply : replies) {
        ZUVOGuideControl::resetInstance();
        guide().initCfg();
        server.clearRequests();
        guideRoot->dialogs.clear();
        server.setRule("setGuide", reply);
        openGuide(2);
        // Guide 2 is saved at step 2 and not at its end, so a successful save leads to step 3 of
        // the same guide.
        guide().showGuideLayer(2, 2);
        guide().moveNextStep();
        // Three sends in all (at once, after 1 s, after 3 s more), then the
        // player is asked; the step takes touches again meanwhile.
        ASSERT_TRUE(waitFor([&] { return !guideRoot->dialogs.empty(); }, 10));
        EXPECT_EQ(calls("setGuide").size(), 3u);
        EXPECT_FALSE(guide().isNetWork);
        EXPECT_EQ(guide().subGuide, 2);
        EXPECT_EQ(guideRoot->dialogs[0].params.describe, "网络连接失败，是否重新发送？");
        // The rule has to change before the confirmation, which starts a new save straight away;
        // with the old rule that one would fail too.
        server.setRule("setGuide", ScriptedReply::withJson({1, json::array({1})}));
        guideRoot->confirm(0);
        EXPECT_TRUE(guide().isNetWork);
        ASSERT_TRUE(waitFor([&] { return lastStep() == std::pair(2, 3); }));
        EXPECT_EQ(calls("setGuide").back().field("param"), "[2]");
        EXPECT_FALSE(guide().isNetWork);
    }
}

TEST_F(GuideControlTest, OneSaveAtATime)
{
    openGuide(2);
    guide().showGuideLayer(2, 2);
    server.setRule("setGuide", ScriptedReply::withJson({1, json::array({1})}).after(0.2));
    guide().moveNextStep();
    guide().moveNextStep();
    // This call and the second moveNextStep come while the first save is on its way. They are
    // dropped, not queued: the count is still 1 after the step has moved on and ten more frames
    // have run.
    guide().sendGuideRequest(5);
    ASSERT_TRUE(waitFor([&] { return lastStep() == std::pair(2, 3); }));
    frames(10);
    EXPECT_EQ(calls("setGuide").size(), 1u);
}

TEST_F(GuideControlTest, SkipSavesTwoGuidesAndGoesOnAtGuideThreeStepThree)
{
    openGuide(1);
    guide().showGuideLayer(1, 4);
    auto tavernTab = engine::Node::create();
    guide().setTouchTarget(tavernTab);
    server.script("setGuide", ScriptedReply::dropped());
    server.script("setGuide", ScriptedReply::withJson({1, json::array({1})}));
    // guideStep goes to 2 at once, without waiting for the server. The dropped save is sent again
    // with the same [2], and when it succeeds the overlay shows the step after the one named here,
    // (3, 3).
    guide().jumpGuideStep(3, 2);
    EXPECT_EQ(guide().guideStep, 2);
    ASSERT_TRUE(waitFor([&] { return lastStep() == std::pair(3, 3); }, 5));
    const auto saves = calls("setGuide");
    ASSERT_EQ(saves.size(), 2u);
    EXPECT_EQ(saves[0].field("param"), "[2]");
    EXPECT_EQ(saves[1].field("param"), "[2]");
    // The target was set before the skip and has to outlast it, since step (3, 3) points at it.
    EXPECT_EQ(guide().touchNode(), tavernTab);
}

TEST_F(GuideControlTest, GuideEndsAfterItsLastStepAndTheNextOneWaitsForItsLevel)
{
    openGuide(5);
    User::getInstance().ulv = 1; // guide 6 needs level 2
    guide().showGuideLayer(5, 7);
    server.setRule("setGuide", ScriptedReply::withJson({1, json::array({1})}));
    guide().moveNextStep();
    // Fetched before the wait, because the controller no longer hands out the overlay once the
    // guide has ended, and the parent check below needs it.
    auto shown = overlay();
    ASSERT_TRUE(waitFor([&] { return !guide().guideLayer(); }));
    EXPECT_EQ(guide().guideStep, 5);
    // The counter already names guide 6 although no overlay is up, so moveNextStep has to look for
    // a current step and not just count on from here.
    EXPECT_EQ(guide().mainGuide, 6);
    EXPECT_FALSE(shown->parent());
    // Nothing is current to advance.
    guide().moveNextStep();
    EXPECT_EQ(guide().mainGuide, 6);
    EXPECT_EQ(guide().subGuide, 1);
}

TEST_F(GuideControlTest, HomePageSwaps)
{
    auto home = IndexLayer::create();
    // The page is built first, since step (6, 3) points at one of its buttons.
    home->setLayer();
    guideRoot->layers[ZUVO_MAINLAYER::INDEX_LAYER] = home;
    openGuide(6);
    guideRoot->shownLayer = ZUVO_MAINLAYER::FIGHT_LAYER;
    guide().showGuideLayer(6, 2);
    EXPECT_EQ(lastStep(), std::pair(6, 2));
    guideRoot->shownLayer = ZUVO_MAINLAYER::INDEX_LAYER;
    // Step (6, 2) waits for a tap on the home tab. With the home page already shown there is
    // nothing left to tap, so step 3 takes its place; on the fight page step 2 stays. Guide 9
    // swaps step 1 for step 2 by the same rule.
    guide().showGuideLayer(6, 2);
    EXPECT_EQ(lastStep(), std::pair(6, 3));
    EXPECT_EQ(guide().touchNode(), home->getBossBtn());
    openGuide(9);
    guide().showGuideLayer(9, 1);
    EXPECT_EQ(lastStep(), std::pair(9, 2));
    guideRoot->shownLayer = ZUVO_MAINLAYER::FIGHT_LAYER;
    guide().showGuideLayer(9, 1);
    EXPECT_EQ(lastStep(), std::pair(9, 1));
}

TEST_F(GuideControlTest, TargetsByStepKind)
{
    openGuide(3);
    auto tab = engine::Node::create();
    tab->setContentSize({106, 110});
    tab->setAnchorPoint({0.5f, 0});
    tab->setPosition(588, 0);
    root->addChild(tab);
    guide().setTouchTarget(tab);
    guide().showGuideLayer(3, 3); // a highlight: the node's rectangle
    // The anchor is in the middle of the bottom edge, so the left side is 588 - 106 x 0.5 = 535
    // and the bottom stays at 0.
    EXPECT_EQ(overlay()->passRect(), (engine::Rect{535, 0, 106, 110}));
    // Node and rectangle replace each other: after this call touchNode is null and the hole
    // follows the rectangle.
    guide().setTouchTarget(engine::Rect{490, 718, 105, 110});
    guide().showGuideLayer(3, 3); // the rectangle instead
    EXPECT_EQ(guide().touchNode(), nullptr);
    EXPECT_EQ(overlay()->passRect(), (engine::Rect{490, 718, 105, 110}));
    guide().showGuideLayer(3, 2); // a dialog: nothing passes
    EXPECT_EQ(overlay()->passRect(), (engine::Rect{0, 0, 0, 0}));
}

TEST_F(GuideControlTest, SpecialGuideEndKeepsTheMainCountAndShowsTheHeldLevelUp)
{
    User::getInstance().ulv = 12;
    guide().guideStep = 9;
    guide().specialOpen[1004] = 1;
    guide().specialShowLevelUp = true;
    guide().showGuideLayer(1004, 3);
    // Step 3 is the last of guide 1004, so this ends it. A special guide clears its own flag and
    // leaves guideStep at 9. The level-up popup held back until now gets the levels 11 and 12, the
    // one before and the present one.
    guide().moveNextStep();
    EXPECT_EQ(guide().guideStep, 9);
    EXPECT_FALSE(guide().isSpecialOpen(1004));
    EXPECT_EQ(levelUps, (std::vector<std::pair<int, int>>{{11, 12}}));
    EXPECT_FALSE(guide().specialShowLevelUp);
    EXPECT_FALSE(guide().guideLayer());
    // During the main guides a special guide's end does not skip one.
    openGuide(4);
    guide().specialOpen[1004] = 1;
    guide().showGuideLayer(1004, 3);
    guide().moveNextStep();
    EXPECT_EQ(guide().guideStep, 3);
    // With main guide 4 still open, the controller goes straight to its first step instead of
    // taking the overlay away.
    EXPECT_EQ(lastStep(), std::pair(4, 1));
}

TEST_F(GuideControlTest, WaitLayerSwallowsTouchesWithItsMessage)
{
    openGuide(5);
    guide().showGuideLayer(5, 5);
    guide().waitForOver("请等待战斗结束");
    // A second call while the wait layer is up changes nothing; the single prompt below still
    // carries the first message.
    guide().waitForOver("twice");
    auto wait = guide().waitLayer();
    ASSERT_TRUE(wait);
    // One above the overlay's 99999, so the wait layer also covers the guide.
    EXPECT_EQ(wait->getLocalZOrder(), 100000);
    EXPECT_FALSE(overlay()->hand()->isVisible()); // the overlay hid its pictures
    auto& events = engine::Director::instance().eventDispatcher();
    events.dispatchTouch(engine::TouchPhase::Began, {320, 568});
    events.dispatchTouch(engine::TouchPhase::Ended, {320, 568});
    ASSERT_EQ(guideRoot->prompts.size(), 1u);
    EXPECT_EQ(guideRoot->prompts[0].lines, (std::vector<std::string>{"请等待战斗结束"}));
    guide().unWaitForOver();
    EXPECT_FALSE(wait->parent());
    EXPECT_FALSE(guide().waitLayer());
}

TEST_F(GuideControlTest, ResetForgetsTheOverlayTheFlagsAndLateReplies)
{
    openGuide(2);
    guide().specialOpen[1006] = 1;
    guide().showGuideLayer(2, 2);
    guide().waitForOver();
    auto shown = overlay();
    auto wait = guide().waitLayer();
    // Held back so that the reset below comes while the save is still on its way.
    server.setRule("setGuide", ScriptedReply::withJson({1, json::array({1})}).after(0.2));
    guide().moveNextStep();
    ZUVOGuideControl::resetInstance();
    EXPECT_FALSE(shown->parent());
    EXPECT_FALSE(wait->parent());
    EXPECT_FALSE(guide().isSpecialOpen(1006));
    // The value from before login, at which OpenRule finds no main guide open.
    EXPECT_EQ(guide().guideStep, 100);
    EXPECT_FALSE(guide().isNetWork);
    // The earlier account's save reply changes nothing.
    guide().initCfg();
    ASSERT_TRUE(waitFor([&] { return calls("setGuide").size() == 1; }));
    frames(20);
    EXPECT_EQ(guide().mainGuide, 11);
    // The late success would have moved guide 2 on to step 3. The detached overlay still says 2,
    // and the new controller keeps its own count.
    EXPECT_EQ(shown->subGuide(), 2);
}

TEST_F(GuideControlTest, EachGuideChannelReplyReachesItsOwnRequest)
{
    openGuide(2);
    guide().showGuideLayer(2, 2);
    // The save answers late and well; a screen's viewGuide in between answers
    // at once with a failure the save must not take for its own.
    server.setRule("setGuide", ScriptedReply::withJson({1, json::array({1})}).after(0.3));
    server.setRule("viewGuide", ScriptedReply::withJson({0, "x"}));
    guide().moveNextStep();
    ZUVORequest::getInstance().guidRequest({{"cmd", "c"}, {"func", "viewGuide"}, {"param", "[\"boss\"]"}}, [] {});
    ASSERT_TRUE(waitFor([&] { return lastStep() == std::pair(2, 3); }));
    // A second save here would mean that the failure of viewGuide had been taken for the save's
    // own and had caused a resend.
    EXPECT_EQ(calls("setGuide").size(), 1u);
}

TEST_F(GuideControlTest, SendGuideZero)
{
    // Needs no guide on show and no openGuide before it; the plain 0 is sent as it is.
    guide().sendGuideZero();
    ASSERT_TRUE(waitFor([&] { return calls("setGuide").size() == 1; }));
    EXPECT_EQ(calls("setGuide")[0].field("param"), "[0]");
    EXPECT_EQ(calls("setGuide")[0].field("cmd"), "c");
}

} // namespace
