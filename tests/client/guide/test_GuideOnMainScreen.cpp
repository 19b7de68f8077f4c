// The guide on the real main screen: the resume when the main layer has
// entered, the tabs' hooks, the task finger on the home tab, the top bar's
// level-ups and the reset at log-out.
#include "../shell/ShellFixture.h"

#include "Layer/MainLayer/BottomLayer.h"
#include "Layer/GuideLayer/GuideTemplateLayer.h"
#include "Layer/IndexLayer/IndexLayer.h"
#include "Layer/MainLayer/TopLayer.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOGuideControl.h"
#include "engine/base/EventDispatcher.h"
#include "net/NetLoop.h"
#include "tools/localserver/GameServer.h"
#include "ui/Button.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

// Drives the real main screen against a local game server whose rules answer the requests the
// screen makes. A test picks the number of finished guides through openWith, which lets the main
// layer start or resume the guide, then taps tabs and reads the step, the touch target or the
// requests sent. Guide state is a singleton shared by the screen and the test, so it is reset at
// both ends.
class GuideMainScreenTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        ZUVOGuideControl::resetInstance();
        net::attachToMainLoop();
        server.start();
        // The server has to be running before its gateway address is handed to the request
        // singleton.
        ZUVORequest::getInstance().setURL(server.gatewayUrl());
        server.setRule("getHomePageInfo", ScriptedReply::withJson(emptyHomePageReply()));
        server.setRule("getNews", ScriptedReply::withJson({1, {0}}));
        server.setRule("getUinfo", ScriptedReply::withJson({1, {1, "", json::object(), {json::object()}}, json::array(), 0}));
        server.setRule("setGuide", ScriptedReply::withJson({1, ""}));
        User::getInstance().ulv = 20;
    }
    void TearDown() override
    {
        ZUVOGuideControl::resetInstance();
        // The request singleton goes before the server it points at is stopped.
        ZUVORequest::resetInstance();
        server.stop();
        ShellTest::TearDown();
    }
    static ZUVOGuideControl& guide() { return ZUVOGuideControl::getInstance(); }
    // The main screen with the guide script indexed and guideStep finished
    // guides, once the role record's loading overlay has gone.
    void openWith(int finished)
    {
        // Script and progress must be in place before the main screen opens, because the guide
        // resumes when the main layer enters. The count names the last finished guide: 0 starts
        // guide 1, 5 starts guide 6.
        guide().initCfg();
        guide().guideStep = finished;
        openMainScreen();
        ASSERT_TRUE(waitFor([&] { return !scene->getChildByTag(MainLayer::kLoadingTag); }));
    }
    engine::Ptr<GuideTemplateLayer> overlay() const
    {
        return std::dynamic_pointer_cast<GuideTemplateLayer>(guide().guideLayer());
    }
    // The pair {0, 0} means that no overlay is up; guides and steps count from 1, so it matches no
    // real step.
    std::pair<int, int> step() const
    {
        auto o = overlay();
        return o ? std::pair{o->mainGuide(), o->subGuide()} : std::pair{0, 0};
    }
    BottomLayer& bar() const { return *main->bottom(); }
    engine::Ptr<IndexLayer> home() const
    {
        return std::dynamic_pointer_cast<IndexLayer>(main->getLayer(ZUVO_MAINLAYER::INDEX_LAYER));
    }
    bool waitFor(const std::function<bool()>& pred, double seconds = 3) { return pumpUntil(pred, seconds); }
    localserver::GameServer server;
};

TEST_F(GuideMainScreenTest, NewRoleStartsTheStoryOnTheBattleTabPointingAtTheTavern)
{
    openWith(0);
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::FIGHT_LAYER);
    EXPECT_EQ(step(), std::pair(1, 1));
    EXPECT_EQ(guide().touchNode(), bar().button(5));
    EXPECT_EQ(overlay()->getLocalZOrder(), GUIDE_ZORDER);
    // No notice page while a guide runs.
    EXPECT_FALSE(main->getChildByName("NoticeLayer"));
}

TEST_F(GuideMainScreenTest, ResumingGuideTwoSavesItAndGoesOnAtItsFight)
{
    openWith(1);
    ASSERT_TRUE(waitFor([&] { return step() == std::pair(2, 3); }));
    bool saved = false;
    // Searches all the saves, so the test does not depend on how many went out or in which order.
    for (const auto& r : server.requests("setGuide"))
        saved = saved || r.field("param") == "[2]";
    EXPECT_TRUE(saved);
}

TEST_F(GuideMainScreenTest, WithEveryGuideDoneTheNoticeComes)
{
    openWith(9);
    EXPECT_FALSE(guide().guideLayer());
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::INDEX_LAYER);
    ASSERT_TRUE(waitFor([&] { return server.requestCount("getNews") > 0; }));
}

TEST_F(GuideMainScreenTest, TabsMoveTheirGuidesOn)
{
    openWith(5); // guide 6 from its first step
    ASSERT_EQ(step(), std::pair(6, 1));
    // Leaves the home page first, so that the tap on the home tab below is a real change of layer.
    main->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
    // The target is set before the dialog is tapped, since the step that follows highlights it and
    // lets only touches inside it through.
    guide().setTouchTarget(bar().button(0));
    harness.tapAt({320, 600}); // the dialog
    ASSERT_EQ(step(), std::pair(6, 2));
    harness.tap(bar().button(0)); // home tab: the chapter-reward button next
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::INDEX_LAYER);
    EXPECT_EQ(step(), std::pair(6, 3));
    EXPECT_EQ(guide().touchNode(), home()->btnChapterReward);

    // Guide 5: the map tab points at the campaign hub's chapter-map entry.
    ASSERT_TRUE(waitFor([&] { return !scene->getChildByTag(MainLayer::kLoadingTag); }));
    // Drops what guide 6 left behind; the script has to be indexed again before guide 5 can be
    // shown.
    ZUVOGuideControl::resetInstance();
    guide().initCfg();
    guide().guideStep = 4;
    guide().setTouchTarget(bar().button(4));
    guide().showGuideLayer(5, 2);
    harness.tap(bar().button(4));
    EXPECT_EQ(step(), std::pair(5, 3));
    // This step's target is a rectangle, not a node, so touchRect is read in place of touchNode.
    EXPECT_EQ(guide().touchRect(), (engine::Rect{22, 819, 597, 255}));

    // Guide 8's home tab points at the task banner's glow.
    main->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
    guide().guideStep = 7;
    guide().setTouchTarget(bar().button(0));
    guide().showGuideLayer(8, 3);
    ASSERT_TRUE(waitFor([&] { return !scene->getChildByTag(MainLayer::kLoadingTag); }));
    harness.tap(bar().button(0));
    // Read right after the tap, before the reply to the save moves the guide on to (9, 2).
    EXPECT_EQ(guide().touchNode(), home()->sprite1);
    ASSERT_TRUE(waitFor([&] { return step() == std::pair(9, 2); })); // saved; guide 9 on the home page
}

TEST_F(GuideMainScreenTest, TaskFingerOnTheHomeTabOnlyOnceTheMainGuidesAreOver)
{
    openWith(9);
    // There are nine main guides, so 10 stands for all of them being over and 5 for one still
    // running. The finger needs both a value past the last guide and a tab other than home: battle
    // tab with 10 shows it, home tab with 10 and battle tab with 5 do not.
    guide().mainGuide = 10;
    main->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
    bar().refreshBtnindex();
    EXPECT_TRUE(bar().button(0)->getChildByTag(BottomLayer::kFingerTag));
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    bar().refreshBtnindex();
    EXPECT_FALSE(bar().button(0)->getChildByTag(BottomLayer::kFingerTag));
    main->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
    guide().mainGuide = 5;
    bar().refreshBtnindex();
    EXPECT_FALSE(bar().button(0)->getChildByTag(BottomLayer::kFingerTag));
}

TEST_F(GuideMainScreenTest, TopBarShowsLevelUpsOnlyAfterTheMainGuides)
{
    openWith(9);
    // Counts the pop-ups by name, so a second one for the same level-up would fail the test too.
    auto popups = [&] {
        int n = 0;
        for (const auto& child : scene->children())
            n += child->getName() == "LevelUpLayer";
        return n;
    };
    auto& top = *main->top();
    guide().mainGuide = 5;
    top.setUserLv(21);
    EXPECT_EQ(popups(), 0);
    guide().mainGuide = 10;
    top.setUserLv(22);
    EXPECT_EQ(popups(), 1);
    // A special guide on screen holds the next one back until it ends.
    scene->removeChildByName("LevelUpLayer");
    // The special guide is marked open before its last step is shown. Level 23 then only sets
    // specialShowLevelUp; the tap that ends the guide brings the pop-up and clears the flag.
    guide().specialOpen[1004] = 1;
    guide().showGuideLayer(1004, 3);
    top.setUserLv(23);
    EXPECT_EQ(popups(), 0);
    EXPECT_TRUE(guide().specialShowLevelUp);
    harness.tapAt({320, 600}); // the guide's last dialog
    EXPECT_EQ(popups(), 1);
    EXPECT_FALSE(guide().specialShowLevelUp);
}

TEST_F(GuideMainScreenTest, HomeTitlesCarryTheNewBadges)
{
    openWith(9);
    // The titles belong to the home page, so the table can be filled only after openWith has built
    // it.
    struct Case {
        int function;
        engine::Ptr<ui::Widget> title;
    } cases[] = {{ZUVO_MainFunction::Manor, home()->titleBattlefield},
                 {ZUVO_MainFunction::Sociaty, home()->titleSocialty},
                 {ZUVO_MainFunction::Shop, home()->titleShop},
                 {ZUVO_MainFunction::PKArena, home()->titlePK}};
    for (const auto& c : cases) {
        // The call with the function alone adds the child named "new" to the title; passing true
        // as well takes it off again.
        ZUVOisBtnNew(c.function);
        EXPECT_TRUE(c.title->getChildByName("new")) << c.function;
        ZUVOisBtnNew(c.function, true);
        EXPECT_FALSE(c.title->getChildByName("new")) << c.function;
    }
}

TEST_F(GuideMainScreenTest, LogOutForgetsTheGuide)
{
    openWith(0);
    ASSERT_TRUE(overlay());
    // Holds its own reference, so the layer can still be asked for its parent after the guide has
    // let go of it.
    auto shown = guide().guideLayer();
    // Opened by hand, so that the closed state checked below can only come from the log-out.
    guide().specialOpen[1006] = 1;
    engine::Director::instance().eventDispatcher().dispatchCustomEvent(ZUVOEvent::LoginOutSuccessed);
    EXPECT_FALSE(shown->parent());
    EXPECT_FALSE(guide().isSpecialOpen(1006));
    // The reset value is 100, not the 0 of a new role, so no guide is due until the next login
    // loads a record.
    EXPECT_EQ(guide().guideStep, 100);
    EXPECT_TRUE(guide().cfg.empty());
}

} // namespace
