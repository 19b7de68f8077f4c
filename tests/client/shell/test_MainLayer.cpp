// The main screen headless: its tree, content-layer switching with the bars
// and the back stack, the clocks, unlocks and jumps, prompts and overlays.
#include "ShellFixture.h"

#include "Layer/Shared/AlterView.h"
#include "Layer/Shared/HelpLayer.h"
#include "Layer/MainLayer/BottomLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/FightLayer/FightLayer.h"
#include "Layer/FightLayer/FightSetLayer.h"
#include "Layer/FightLayer/FightTopLayer.h"
#include "Layer/Shared/LoadingLayer.h"
#include "Layer/NoticeLayer/NoticeLayer.h"
#include "Layer/MainLayer/TopLayer.h"
#include "Layer/UtilLayer/PromptBoxLayer.h"
#include "Singleton/ZUVOEventNames.h"
#include "engine/base/EventDispatcher.h"
#include "ui/Button.h"
#include "ui/Find.h"

namespace {

using namespace ZUVO_MAINLAYER;

// A content layer that only counts its builds, shows and boundary calls.
class CountingLayer : public ContentLayer {
public:
    static engine::Ptr<CountingLayer> create() { return std::make_shared<CountingLayer>(); }
    void setLayer() override
    {
        ContentLayer::setLayer();
        ++builds_;
    }
    void onShow() override { ++shows_; }
    void hechengNetRequest() override { ++boundaryCalls_; }

    int builds() const { return builds_; }
    int shows() const { return shows_; }
    int boundaryCalls() const { return boundaryCalls_; }

private:
    int builds_ = 0;
    int shows_ = 0;
    int boundaryCalls_ = 0;
};

engine::Ptr<CountingLayer> counting(MainLayer& main, int id)
{
    return std::dynamic_pointer_cast<CountingLayer>(main.contentLayer(id));
}

// A kept content layer that counts its builds and shows, on the common
// shop's id (registered before the main screen makes its layers).
void keptStandIn()
{
    ZUVOScreens().screen({.id = CommonShop, .className = "CommonShop", .screen = "kept stand-in",
                          .create = [] { return CountingLayer::create(); },
                          .back = true});
}

int64_t utc(int year, int month, int day, int hour, int minute, int second)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return static_cast<int64_t>(timegm(&t));
}

TEST_F(ShellTest, MainScreenOpensWithBarsAllContentLayersAndTheHomePage)
{
    openMainScreen();
    ASSERT_EQ(ZUVORootLayer(), main);
    EXPECT_TRUE(test_support::findByPath(scene, "9999/1001"));
    EXPECT_TRUE(test_support::findByPath(scene, "9999/1002"));
    EXPECT_TRUE(test_support::findByPath(scene, "9999/MainBg"));
    EXPECT_EQ(ZUVOTopLayer(), main->topLayer());
    EXPECT_EQ(ZUVOBottomLayer(), main->bottomLayer());

    int contentLayers = 0;
    for (const auto& child : main->children())
        if (std::dynamic_pointer_cast<ContentLayer>(child))
            ++contentLayers;
    EXPECT_EQ(contentLayers, 28);
    for (int missing : {BATTLEFIELD_LAYER, Shop_Food, XianshiJiban_LAYER})
        EXPECT_FALSE(main->getLayer(missing));

    EXPECT_TRUE(User::getInstance().isEnterGame);
    EXPECT_EQ(main->getLayerIndex(), INDEX_LAYER);
    auto home = main->contentLayer(INDEX_LAYER);
    EXPECT_TRUE(home->isVisible());
    EXPECT_TRUE(home->isInit());
    // The battle panel is built, hidden.
    auto fight = main->contentLayer(FIGHT_LAYER);
    EXPECT_TRUE(fight->isInit());
    EXPECT_FALSE(fight->isVisible());
    for (const auto& layer : main->layers()) {
        if (layer != home) {
            EXPECT_FALSE(layer->isVisible()) << layer->getTag();
        }
    }
    // Without a guide to resume, the notice page is fetched.
    bool notice = false;
    for (const auto& child : main->children())
        notice = notice || std::dynamic_pointer_cast<NoticeLayer>(child);
    EXPECT_TRUE(notice);
    EXPECT_TRUE(main->top()->homePanel()->isVisible());
    EXPECT_FALSE(main->top()->titlePanel()->isVisible());
}

TEST_F(ShellTest, SwitchingBuildsShowsAndUnloadsLayers)
{
    keptStandIn();
    // The forge as a layer that only counts its builds and shows.
    ZUVOScreens().screen({.id = SMELT_LAYER, .className = "SmeltLayer", .screen = "forge",
                          .create = [] { return CountingLayer::create(); },
                          .unload = true, .back = true, .title = {"text_top_teijiangpu.png"}});
    openMainScreen();
    int changeLayerEvents = 0;
    harness.director().eventDispatcher().addCustomListener(
        "PlunderChooseLayerChangeLayer", [&](engine::EventCustom&) { ++changeLayerEvents; }, 1);

    // On the unload list: built again at every show.
    main->setLayer(SMELT_LAYER);
    main->setLayer(INDEX_LAYER);
    EXPECT_FALSE(main->contentLayer(SMELT_LAYER)->isInit());
    main->setLayer(SMELT_LAYER);
    EXPECT_EQ(counting(*main, SMELT_LAYER)->builds(), 2);
    EXPECT_TRUE(test_support::findByPath(scene, "9999/BackButton"));

    // The battle panel: no back button, its fight loop kept across shows,
    // the event on leaving it.
    auto fight = std::dynamic_pointer_cast<FightLayer>(main->contentLayer(FIGHT_LAYER));
    ASSERT_TRUE(fight);
    const auto loop = fight->fightTopLayer();
    ASSERT_TRUE(loop);
    main->setLayer(FIGHT_LAYER);
    EXPECT_FALSE(test_support::findByPath(scene, "9999/BackButton"));
    main->setLayer(INDEX_LAYER);
    main->setLayer(FIGHT_LAYER);
    EXPECT_TRUE(fight->isInit());
    EXPECT_EQ(fight->fightTopLayer(), loop);
    EXPECT_EQ(loop->parent(), ui::findByTag(fight, FightLayer::FightChild1Tag).get());
    EXPECT_EQ(changeLayerEvents, 1);

    // Kept: built once, the show hook at every show.
    main->setLayer(CommonShop);
    main->setLayer(INDEX_LAYER);
    main->setLayer(CommonShop);
    ASSERT_TRUE(counting(*main, CommonShop));
    EXPECT_EQ(counting(*main, CommonShop)->builds(), 1);
    EXPECT_EQ(counting(*main, CommonShop)->shows(), 2);
    EXPECT_EQ(changeLayerEvents, 2);

    // An id without a layer: nothing shows, the tavern stays built, the back stack gains it.
    main->setLayer(DRAWCARD_LAYER);
    main->setLayer(XianshiJiban_LAYER);
    for (const auto& layer : main->layers())
        EXPECT_FALSE(layer->isVisible()) << layer->getTag();
    EXPECT_TRUE(main->contentLayer(DRAWCARD_LAYER)->isInit());
    EXPECT_EQ(ZUVOBackLayerControl::getInstance().indexStack(), std::vector<int>{DRAWCARD_LAYER});
    EXPECT_EQ(main->getLayerIndex(), XianshiJiban_LAYER);

    // The same id again only clears a task guide pointing elsewhere.
    main->setLayer(SMELT_LAYER);
    const int shows = counting(*main, SMELT_LAYER)->shows();
    ZUVOTastGuideData.isTastGuide = true;
    ZUVOTastGuideData.tastGuideType = Every_Tast;
    main->setLayer(SMELT_LAYER);
    EXPECT_FALSE(ZUVOTastGuideData.isTastGuide);
    EXPECT_EQ(ZUVOTastGuideData.tastGuideType, 0);
    EXPECT_EQ(counting(*main, SMELT_LAYER)->shows(), shows);
}

TEST_F(ShellTest, BarsFollowTheShownPage)
{
    openMainScreen();
    auto top = main->top();
    auto bottom = main->bottom();
    struct Case {
        int id;
        bool home, title, strip;
        const char* image; // "" = left as it was
        float scale;
    };
    const Case cases[] = {
        {FIGHT_LAYER, false, false, false, "text_top_zhandou.png", 1},
        {SHOP_LAYER, false, true, false, "text_top_shancheng.png", 0.9f},
        {Shop_Choose, false, true, true, "text_top_shancheng.png", 1},
        {WorldBoss_LAYER, false, true, true, "text_top_mowang.png", 0.9f},
        {EQUIPMENT_LAYER, false, true, true, "text_top_wujiang.png", 1},
        {TOWER_LAYER, false, true, true, "text_top_doushenta.png", 1},
        {INDEX_LAYER, true, false, true, "", 1},
    };
    std::string lastImage = top->titleImage();
    for (const auto& c : cases) {
        main->setLayer(c.id);
        EXPECT_EQ(top->homePanel()->isVisible(), c.home) << c.id;
        EXPECT_EQ(top->titlePanel()->isVisible(), c.title) << c.id;
        EXPECT_EQ(top->smallHornLayer()->isVisible(), c.strip) << c.id;
        if (*c.image)
            lastImage = c.image;
        EXPECT_EQ(top->titleImage(), lastImage) << c.id;
        EXPECT_FLOAT_EQ(top->titleScale(), c.scale) << c.id;
        for (int tab = 0; tab < 6; ++tab)
            EXPECT_EQ(bottom->button(tab)->isBright(), tab != c.id) << c.id << " tab " << tab;
    }
    main->setLayer(SMELT_LAYER);
    EXPECT_FLOAT_EQ(top->smallHornLayer()->getPositionY(), harness.director().winSize().height - 105);
    main->setLayer(BACKPACK_LAYER);
    EXPECT_FLOAT_EQ(bottom->button(BACKPACK_LAYER)->getPositionY(), 10);
    main->setShouYeButtonNomble();
    for (int tab = 0; tab < 6; ++tab)
        EXPECT_TRUE(bottom->button(tab)->isBright());
    EXPECT_TRUE(bottom->plate()); // the plate stays where it was

    // A tab tap switches through the main layer, once no request holds the overlay.
    while (main->loadingCount() > 0)
        main->removeLoading();
    harness.frames(1);
    harness.tap(bottom->button(DRAWCARD_LAYER));
    EXPECT_EQ(main->getLayerIndex(), DRAWCARD_LAYER);
}

TEST_F(ShellTest, PeriodBoundaries)
{
    struct Case {
        int64_t before, after;
        bool crosses;
    };
    const Case cases[] = {
        {utc(2026, 3, 1, 23, 59, 59), utc(2026, 3, 2, 0, 0, 0), false}, // midnight is none
        {utc(2026, 3, 2, 5, 59, 59), utc(2026, 3, 2, 6, 0, 0), true},
        {utc(2026, 3, 2, 6, 0, 0), utc(2026, 3, 2, 6, 0, 1), false},
        {utc(2026, 3, 2, 11, 0, 0), utc(2026, 3, 2, 13, 0, 0), true},
        {utc(2026, 3, 2, 17, 0, 0), utc(2026, 3, 3, 1, 0, 0), true}, // asleep over 18:00
        {utc(2026, 3, 2, 18, 30, 0), utc(2026, 3, 3, 5, 0, 0), false},
        {utc(2026, 3, 2, 17, 59, 59), utc(2026, 3, 2, 18, 0, 0), true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(MainLayer::crossesPeriodBoundary(c.before, c.after), c.crosses) << c.before << " " << c.after;
}

TEST_F(ShellTest, ClockAdvancesServerTimeAndRunsTheBoundaryHook)
{
    keptStandIn();
    openMainScreen();
    User& user = User::getInstance();
    user.ts = utc(2026, 3, 2, 5, 59, 57);
    // The battle panel's hook does nothing yet; a counting layer takes content
    // layer 1's tag to count the calls the clock makes.
    main->contentLayer(FIGHT_LAYER)->setTag(BATTLEFIELD_LAYER);
    auto standIn = counting(*main, CommonShop);
    ASSERT_TRUE(standIn);
    standIn->setTag(FIGHT_LAYER);
    ASSERT_EQ(main->contentLayer(FIGHT_LAYER), standIn);
    harness.advance(2.0);
    EXPECT_EQ(user.ts, utc(2026, 3, 2, 5, 59, 59));
    EXPECT_EQ(standIn->boundaryCalls(), 0);
    harness.advance(1.0);
    EXPECT_EQ(standIn->boundaryCalls(), 1);
    harness.advance(3.0);
    EXPECT_EQ(standIn->boundaryCalls(), 1);
    EXPECT_EQ(user.ts, utc(2026, 3, 2, 6, 0, 3));

    // Coming back from the background: the away time goes out first, then to User.ts.
    std::vector<int64_t> diffs;
    int64_t tsSeen = 0;
    harness.director().eventDispatcher().addCustomListener(
        APP_DIFFTIME,
        [&](engine::EventCustom& e) {
            if (auto d = e.data<int64_t>())
                diffs.push_back(*d);
            tsSeen = user.ts;
        },
        1);
    const int64_t before = user.ts;
    harness.director().eventDispatcher().dispatchCustomEvent(APP_BACKGROUND);
    harness.director().eventDispatcher().dispatchCustomEvent(APP_FRONTGROUND);
    ASSERT_EQ(diffs.size(), 1u);
    EXPECT_GE(diffs[0], 0);
    EXPECT_LE(diffs[0], 2);
    EXPECT_EQ(tsSeen, before);
    EXPECT_EQ(user.ts, before + diffs[0]);
}

TEST_F(ShellTest, UnlocksAndJumps)
{
    openMainScreen();
    auto prompt = [&]() -> engine::Ptr<engine::Node> { return scene->getChildByTag(MainLayer::kPromptTag); };
    User& user = User::getInstance();
    user.ulv = 44;
    EXPECT_FALSE(main->isOpenfunction(38, true));
    EXPECT_FALSE(prompt()); // quiet
    EXPECT_FALSE(main->isOpenfunction(38));
    ASSERT_TRUE(prompt());
    scene->removeChildByTag(MainLayer::kPromptTag);
    main->gotoIndex(38);
    EXPECT_NE(main->getLayerIndex(), BLACK_LAYER);
    user.ulv = 45;
    EXPECT_TRUE(main->isOpenfunction(38, true));
    main->gotoIndex(38);
    EXPECT_EQ(main->getLayerIndex(), BLACK_LAYER);

    // Text ids jump like numbers; ids without a row are open.
    main->gotoIndex(std::string("16"));
    EXPECT_EQ(main->getLayerIndex(), DRAWCARD_LAYER);
    EXPECT_TRUE(main->isOpenfunction(9999));

    // Guild through 2: its own row is open, 29 (level 35) is not.
    user.ulv = 30;
    main->gotoIndex(2);
    EXPECT_EQ(main->getLayerIndex(), DRAWCARD_LAYER);
    EXPECT_TRUE(prompt());

    // Item or battle start: before the guide state counts (isStart unset) open at once.
    user.isStart = 1;
    EXPECT_TRUE(main->isOpenfunction(61, true));
    user.isStart = 0;
    EXPECT_FALSE(main->isOpenfunction(61, true)); // too little food
}

TEST_F(ShellTest, WorldBossScreenRefreshesTheEyeFireFirst)
{
    User& user = User::getInstance();
    user.ts = 13 * 3600 - 28800; // 13:00 at UTC+8: no world boss
    openMainScreen();
    auto fight = std::dynamic_pointer_cast<FightLayer>(main->contentLayer(FIGHT_LAYER));
    ASSERT_TRUE(fight);
    EXPECT_FALSE(fight->worldBossButton()->isVisible());
    user.ts = 12 * 3600 - 28800; // noon, with the battle tab never shown since
    main->showWorldBossLayer();
    EXPECT_TRUE(fight->worldBossButton()->isVisible());
    EXPECT_EQ(main->getLayerIndex(), WorldBoss_LAYER);
    // The jump to the world boss goes the same way.
    user.ulv = 100;
    user.ts = 13 * 3600 - 28800;
    main->gotoIndex(70);
    EXPECT_FALSE(fight->worldBossButton()->isVisible());
    EXPECT_EQ(main->getLayerIndex(), WorldBoss_LAYER);
}

TEST_F(ShellTest, PromptsAndOverlaysAtTheirPlaces)
{
    openMainScreen();
    // The start sequence's notice request holds the overlay.
    while (main->loadingCount() > 0)
        main->removeLoading();
    auto loading = [&] { return scene->getChildByTag(MainLayer::kLoadingTag); };
    auto prompt = [&] { return scene->getChildByTag(MainLayer::kPromptTag); };

    main->addLoading();
    ASSERT_TRUE(loading());
    EXPECT_EQ(loading()->getLocalZOrder(), 5000);
    // Two requests out: the overlay stays until both are answered.
    main->addLoading();
    EXPECT_TRUE(loading());
    main->removeLoading();
    EXPECT_TRUE(loading());
    main->removeLoading();
    EXPECT_FALSE(loading());
    main->removeLoading(); // nothing to remove
    EXPECT_EQ(main->loadingCount(), 0);

    main->addLoading();
    main->addPromptBox("第一条");
    EXPECT_FALSE(loading());
    ASSERT_TRUE(prompt());
    EXPECT_EQ(prompt()->getLocalZOrder(), 10000);
    auto first = prompt();
    main->addPromptBox("第二条");
    EXPECT_NE(prompt(), first);
    EXPECT_FALSE(first->parent());

    main->addLoading();
    main->addOthePromptBox({"<font color=0,255,0>行</font>"});
    EXPECT_TRUE(loading());
    EXPECT_EQ(prompt()->getLocalZOrder(), 99);
    main->addPromptAtk({}, 1000, 5);
    EXPECT_EQ(prompt()->getLocalZOrder(), 99);
    harness.advance(3.1);
    EXPECT_FALSE(prompt());

    // Delayed prompt.
    main->addPromptBox(std::vector<std::string>{"稍后"}, 1.5f, 0.5f);
    EXPECT_FALSE(prompt());
    harness.advance(0.6);
    EXPECT_TRUE(prompt());

    // Help pages at 9990 plus the offset; dialogs on the main layer at 40.
    main->showHelpLayer("帮助", nlohmann::json::array({"一行"}));
    main->showHelpLayer("帮助", nlohmann::json::array({"一行"}), 1);
    std::vector<int> helpZ;
    for (const auto& child : scene->children())
        if (std::dynamic_pointer_cast<HelpLayer>(child))
            helpZ.push_back(child->getLocalZOrder());
    EXPECT_EQ(helpZ, (std::vector<int>{9990, 9990 + 1}));

    AlertParams params;
    params.titleString = "提示";
    params.describe = "正文";
    main->addAlterView(params, false);
    engine::Ptr<AlterView> dialog;
    for (const auto& child : main->children())
        if (auto d = std::dynamic_pointer_cast<AlterView>(child))
            dialog = d;
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getLocalZOrder(), 40);

    // The settings popup on the main layer at 51; a kind no screen answers
    // opens nothing.
    auto settingsPopups = [&] {
        std::vector<int> z;
        for (const auto& child : main->children())
            if (std::dynamic_pointer_cast<FightSetLayer>(child))
                z.push_back(child->getLocalZOrder());
        return z;
    };
    size_t before = main->children().size();
    main->showMoreLayerWithTag(0);
    EXPECT_EQ(main->children().size(), before);
    main->showMoreLayerWithTag(3);
    EXPECT_EQ(settingsPopups(), std::vector<int>{51});

    // A popup whose tag is a content layer's id (the equipment choose list
    // carries 13) is a popup all the same.
    auto tagged = engine::Node::create();
    main->addChild(tagged, 10, int64_t{13});

    main->createSwallowLayer();
    main->closeAllPopWindow();
    EXPECT_FALSE(tagged->parent());
    EXPECT_FALSE(dialog->parent());
    EXPECT_FALSE(prompt());
    for (const auto& child : scene->children())
        EXPECT_FALSE(std::dynamic_pointer_cast<HelpLayer>(child));
    EXPECT_TRUE(test_support::findByPath(scene, "9999/1001"));
    EXPECT_EQ(main->layers().size(), 28u);
}

TEST_F(ShellTest, LogOutReturnsToTheLoginScene)
{
    openMainScreen();
    main->addAlterView(AlertParams{.describe = "弹窗"}, false);
    harness.director().eventDispatcher().dispatchCustomEvent("NobodyListens"); // does nothing
    // One dispatch reaches every listener: the main layer and a screen's own.
    int tavernHeard = 0;
    harness.director().eventDispatcher().addCustomListener(ZUVOEvent::LoginOutSuccessed,
                                                           [&](engine::EventCustom&) { ++tavernHeard; }, 1);
    harness.director().eventDispatcher().dispatchCustomEvent(ZUVOEvent::LoginOutSuccessed);
    EXPECT_EQ(tavernHeard, 1);
    harness.frames(2);
    EXPECT_NE(harness.director().runningScene(), scene);
    const int64_t ts = User::getInstance().ts;
    harness.advance(2);
    EXPECT_EQ(User::getInstance().ts, ts); // the clock stopped with the main layer
    EXPECT_FALSE(ChatControlUtil::instance().isConnect);
}

} // namespace
