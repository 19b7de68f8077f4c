// Every content screen and popup of the screen registry, on the main screen
// at the design size and in a wide and a tall window: each builds, shows
// and closes with the error trap silent and leaves no node behind, and keeps
// the layout rules of the screen check (ScreenCheck.h) as the player sees
// it, its labels readable in the window renderer at the design size. A
// family is covered as soon as it registers its entries.
#include "ui/check/ScreenCheck.h"
#include "ui/check/ScreenContrast.h"
#include "ShellFixture.h"

#include <chrono>
#include <set>
#include <thread>

#include "Layer/AlterView/LevelUpLayer.h"
#include "Layer/MainLayer/ContentLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/GuildPersonInfor.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOGenerals.h"

namespace {

using namespace ZUVO_MAINLAYER;

// Popups opened once more with records the registry's examples leave out.
struct ExtraPopup {
    const char* name;
    PopupArgs args;
    const char* why;
    std::function<void()> records = [] {};
};
const ExtraPopup kExtraPopups[] = {
    {"showLevelUp", {.data = {9, 30}}, "a rise that opens four functions lists four rows"},
    {"ShowMyTroops", {}, "two teams of four generals, one on a road and one idle, fill two rows",
     [] {
         ZUVO_Generals = nlohmann::json::array();
         for (int i = 0; i < 8; ++i)
             ZUVO_Generals.push_back({{"partnerid", std::to_string(101 + i)}, {"picindex", std::to_string(1001 + i)},
                                      {"name", "武将"}, {"rare", 2}, {"quality", 1}, {"starlv", "3"},
                                      {"pzhanli", "1000"}});
         ZUVOClassifyGenerals();
         GuildPersonInfor::getInstance().storeTeams(
             nlohmann::json::array({{{"tid", "12"}, {"place", "1"}, {"pids", "101,102,103,104"}},
                                    {{"tid", "15"}, {"place", "0"}, {"pids", "105,106,107,108"}}}));
     }},
};

// What a jump's popup shows after taps (a tab, a choice), tapped by path
// from the scene after the jump, with the records the choice needs.
struct JumpTaps {
    int fid;
    std::vector<const char*> paths;
    const char* why;
    std::function<void()> records = [] {};
};
const JumpTaps kJumpTaps[] = {
    {ZUVO_OpenIndex::Skillzhuan,
     {"9999/SpecialitySkillLayer/SpecialitySkillUI_1/root/15008",
      "9999/SpecialitySkillLayer/SpecialitySkillUI_1/root/fusion/lv2"},
     "the rune fusion tab with five runes of level 2 picked",
     [] {
         ZUVO_Item = nlohmann::json::array({{{"itemid", "21012"}, {"count", "3"}}, {{"itemid", "22022"}, {"count", "2"}}});
     }},
};

struct Window {
    const char* name;
    float width, height;
};

size_t countNodes(const engine::Node& node)
{
    size_t n = 1;
    for (const auto& child : node.children())
        n += countNodes(*child);
    return n;
}

class EveryScreenTest : public ShellTest, public ::testing::WithParamInterface<Window> {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        // The idle fight runs, as for most players: the idle switch burns.
        User::getInstance().tuntianData["isguaji"] = "1";
        harness.director().setDesignResolutionSize(640, 1136, engine::ResolutionPolicy::FixedHeight);
        harness.director().setFrameSize(GetParam().width, GetParam().height);
        openMainScreen();
        // What the start opens (the notice page and its request) goes, and the
        // bars' entry animations end.
        harness.frames(2);
        main->closeAllPopWindow();
        harness.advance(1);
        ASSERT_TRUE(harness.errors().empty()) << harness.errors().front();
    }

    // The scene's nodes but the battle panel's, whose fight loop runs on.
    size_t sceneNodes() const
    {
        const auto fight = main->contentLayer(FIGHT_LAYER);
        return countNodes(*scene) - (fight ? countNodes(*fight) : 0);
    }

    void expectSilent(const std::string& what)
    {
        for (const auto& e : harness.errors())
            ADD_FAILURE() << what << ": " << e;
        harness.clearErrors();
    }
};

TEST_P(EveryScreenTest, EveryContentScreenBuildsShowsAndCloses)
{
    const auto& screens = ZUVOScreens().screens();
    ASSERT_EQ(screens.size(), static_cast<size_t>(Last - First + 1)) << "every id has its entry";
    for (const auto& [id, entry] : screens) {
        const std::string what = std::to_string(id) + " " + entry.className + " (" + entry.screen + ")";
        SCOPED_TRACE(what);
        const int away = id == INDEX_LAYER ? FIGHT_LAYER : INDEX_LAYER;
        main->setLayer(away);
        harness.frames(1);
        auto layer = main->contentLayer(id);
        EXPECT_EQ(layer != nullptr, static_cast<bool>(entry.create));
        const size_t before = layer ? countNodes(*layer) : 0;

        main->setLayer(id);
        harness.frames(4);
        EXPECT_EQ(main->getLayerIndex(), id);
        EXPECT_EQ(test_support::findByPath(scene, "9999/BackButton") != nullptr, entry.back && layer);
        if (layer) {
            EXPECT_TRUE(layer->isVisible());
            EXPECT_TRUE(layer->isInit());
        }
        const size_t shown = layer ? countNodes(*layer) : 0;

        main->setLayer(away);
        harness.frames(1);
        if (layer) {
            EXPECT_FALSE(layer->isVisible());
            if (entry.unload) {
                EXPECT_FALSE(layer->isInit());
                EXPECT_EQ(countNodes(*layer), before);
            } else if (id != FIGHT_LAYER) {
                // Kept built: showing it again adds nothing.
                main->setLayer(id);
                harness.frames(1);
                EXPECT_EQ(countNodes(*layer), shown);
                main->setLayer(away);
            }
        }
        expectSilent(what);
    }
}

TEST_P(EveryScreenTest, EveryPopupOpensAndCloses)
{
    for (const auto& entry : ZUVOScreens().popups()) {
        const std::string what = entry.name + " kind " + std::to_string(entry.kind);
        SCOPED_TRACE(what);
        const size_t before = sceneNodes();
        const std::string treeBefore = harness.dump();
        auto popup = ZUVOOpenPopup(entry.name, entry.example);
        ASSERT_NE(popup, nullptr) << "a registered popup opens something";
        harness.frames(4);
        EXPECT_TRUE(popup->parent());
        EXPECT_TRUE(popup->isVisible());

        popup->removeFromParent();
        main->closeAllPopWindow();
        harness.frames(1);
        EXPECT_EQ(sceneNodes(), before) << "before:\n" << treeBefore << "after:\n" << harness.dump();
        expectSilent(what);
    }
    // An opener nobody registered yet opens nothing.
    if (!ZUVOScreens().findPopup("Cardface", 0)) {
        const size_t before = sceneNodes();
        main->Cardface(15);
        EXPECT_EQ(sceneNodes(), before);
    }
}

class ScreenRulesTest : public EveryScreenTest {
protected:
    void TearDown() override
    {
        GuildPersonInfor::getInstance().reset();
        EveryScreenTest::TearDown();
    }

    // The design frame in the world: where the root layer lies.
    engine::Rect frame() const
    {
        const auto origin = main->convertToWorldSpace({0, 0});
        return {origin, {640, 1136}};
    }

    void expectRules(const std::string& what, const engine::Ptr<engine::Node>& scope, bool popup = false)
    {
        // Entry animations, fades and the replies that never come settle.
        harness.advance(1.5);
        // No server answers here: the loading overlay of a request would
        // cover the screen for good, where a reply takes it away.
        auto loading = scene->getChildByTag(MainLayer::kLoadingTag);
        if (loading)
            loading->setVisible(false);
        const bool design = GetParam().width == 640 && GetParam().height == 1136;
        for (const auto& f : screen_check::checkScreen(scope, frame(), what, screen_check::meantExceptions(), design, popup))
            ADD_FAILURE() << what << " at " << GetParam().name << ": " << screen_check::describe(f);
        if (loading)
            loading->setVisible(true);
        harness.clearErrors();
    }
};

TEST_P(ScreenRulesTest, EveryContentScreenKeepsTheLayoutRules)
{
    for (const auto& [id, entry] : ZUVOScreens().screens()) {
        if (!entry.create)
            continue;
        const std::string what = std::to_string(id) + " " + entry.className;
        SCOPED_TRACE(what);
        main->setLayer(id);
        harness.frames(1);
        expectRules(what, main);
        main->setLayer(id == INDEX_LAYER ? FIGHT_LAYER : INDEX_LAYER);
        harness.frames(1);
    }
}

TEST_P(ScreenRulesTest, EveryPopupKeepsTheLayoutRules)
{
    main->setLayer(INDEX_LAYER);
    harness.frames(1);
    struct Opening {
        std::string name;
        const PopupArgs* args;
        const std::function<void()>* records;
    };
    static const std::function<void()> none = [] {};
    std::vector<Opening> openings;
    for (const auto& entry : ZUVOScreens().popups())
        openings.push_back({entry.name, &entry.example, &none});
    for (const auto& extra : kExtraPopups)
        openings.push_back({extra.name, &extra.args, &extra.records});
    for (const auto& [name, args, records] : openings) {
        const std::string what = name + " kind " + std::to_string(args->kind);
        SCOPED_TRACE(what);
        (*records)();
        auto popup = ZUVOOpenPopup(name, *args);
        ASSERT_NE(popup, nullptr);
        expectRules(what, popup, true);
        popup->removeFromParent();
        main->closeAllPopWindow();
        harness.frames(1);
    }
}

// What a jump of gotoIndex shows beyond a content screen's first sight: a
// popup only a jump opens (the skill popup, the rune popup on either tab),
// a tab of a content screen. Jumps that only show a screen were seen above.
TEST_P(ScreenRulesTest, EveryJumpKeepsTheLayoutRules)
{
    std::set<int> screenJumps;
    for (const auto& [id, entry] : ZUVOScreens().screens())
        screenJumps.insert(entry.jumps.begin(), entry.jumps.end());
    // So are the registered popups a jump opens.
    std::set<std::string> popupNames;
    for (const auto& entry : ZUVOScreens().popups())
        if (auto popup = ZUVOOpenPopup(entry.name, entry.example)) {
            popupNames.insert(popup->getName());
            popup->removeFromParent();
            main->closeAllPopWindow();
        }
    harness.frames(1);
    harness.clearErrors();
    for (const auto& [fid, action] : ZUVOScreens().jumps()) {
        if (screenJumps.count(fid))
            continue;
        const std::string what = "jump " + std::to_string(fid);
        SCOPED_TRACE(what);
        main->setLayer(INDEX_LAYER);
        harness.frames(1);
        std::set<const engine::Node*> before;
        for (const auto& child : main->children())
            before.insert(child.get());
        action(*main, nullptr);
        harness.frames(1);
        std::vector<engine::Ptr<engine::Node>> opened;
        for (const auto& child : main->children())
            if (!before.count(child.get()) && !std::dynamic_pointer_cast<ContentLayer>(child) &&
                (child->getName().empty() || !popupNames.count(child->getName())))
                opened.push_back(child);
        // Named after the screen it shows, whose exceptions and faults hold.
        const int shown = main->getLayerIndex();
        if (opened.empty() && shown != INDEX_LAYER)
            if (const auto* entry = ZUVOScreens().find(shown))
                expectRules(what + " " + std::to_string(shown) + " " + entry->className, main);
        for (const auto& popup : opened) {
            expectRules(what + " " + screen_check::pathOf(*popup), popup, true);
            for (const auto& taps : kJumpTaps) {
                if (taps.fid != fid)
                    continue;
                taps.records();
                for (const char* path : taps.paths) {
                    auto button = test_support::findByPath(scene, path);
                    if (!button) {
                        ADD_FAILURE() << what << ": no " << path << " for " << taps.why;
                        break;
                    }
                    harness.tap(button);
                    harness.frames(1);
                }
                expectRules(what + " " + screen_check::pathOf(*popup) + ", " + taps.why, popup, true);
            }
            popup->removeFromParent();
        }
        main->closeAllPopWindow();
        harness.frames(1);
    }
}

// The level-up popup's opening starts when its texture arrives, so the run
// above sees it at any moment: its levels read at every frame of it.
TEST_P(ScreenRulesTest, TheLevelUpReadsThroughItsWholeOpening)
{
    if (GetParam().width != 640 || GetParam().height != 1136)
        GTEST_SKIP() << "drawn at the design size";
    main->setLayer(INDEX_LAYER);
    harness.frames(1);
    auto popup = std::dynamic_pointer_cast<LevelUpLayer>(ZUVOOpenPopup("showLevelUp", {.data = {12, 14}}));
    ASSERT_NE(popup, nullptr);
    for (int i = 0; i < 400 && !popup->built(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
        harness.frames(1);
    }
    ASSERT_TRUE(popup->built());
    // The beam ends the opening at 13/12 s, frame 43 of 0.025 s; what shows
    // after it the run above sees.
    for (int step = 0; step <= 42; ++step) {
        for (const auto& f : screen_check::checkScreen(popup, frame(), "showLevelUp", screen_check::meantExceptions()))
            ADD_FAILURE() << "frame " << step << ": " << screen_check::describe(f);
        harness.frames(1);
    }
    popup->removeFromParent();
    harness.frames(1);
    harness.clearErrors();
}

INSTANTIATE_TEST_SUITE_P(Windows, ScreenRulesTest,
                         ::testing::Values(Window{"Design", 640, 1136}, Window{"Wide", 1920, 1080},
                                           Window{"Tall", 720, 1600}),
                         [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Windows, EveryScreenTest,
                         ::testing::Values(Window{"Design", 640, 1136}, Window{"Wide", 1920, 1080},
                                           Window{"Tall", 720, 1600}),
                         [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

} // namespace
