// Every content screen and popup of the screen registry, on the main screen
// at the design size and in a wide and a tall window: each builds, shows
// and closes with the error trap silent and leaves no node behind, and keeps
// the layout rules of the screen check (ScreenCheck.h) as the player sees
// it, its labels readable in the window renderer at the design size. A
// family is covered as soon as it registers its entries.
#include "tests/support/ScreenCheck.h"
#include "tests/support/ScreenContrast.h"
#include "ShellFixture.h"

#include "Layer/ScreenRegistry.h"
#include "Singleton/ZUVOData.h"

namespace {

using namespace ZUVO_MAINLAYER;
using screen_check::Exception;
using screen_check::Rule;

// What a screen shows off the frame or over another on purpose, by rule.
const std::vector<Exception> kExceptions = {
    // The chat panel waits beside the frame, its window slid out, until the
    // chat button slides it in; its body picture lies under the message list.
    {Rule::ButtonInFrame, "", "9999/1003/ChatUI/", "the chat panel waits beside the frame until it slides in"},
    {Rule::LabelInFrame, "", "9999/1003/ChatUI/", "the chat panel waits beside the frame until it slides in"},
    {Rule::ButtonReached, "", "9999/1003/ChatUI/Panel_window/Image_body", "the message list lies on the body picture"},
    // The battle panel's strip (and the log it brings down) starts above the frame.
    {Rule::ButtonInFrame, "FightLayer", "FightUI_1/child/bg_strip", "the battle panel's strip starts above the frame"},
    {Rule::LabelInFrame, "FightLayer", "FightBottomLayer/FightDescribeLayer/", "the battle log waits above the frame with the strip"},
    // The bag's tab areas lie over the tab pictures and take their taps.
    {Rule::ButtonReached, "BackpackLayer", "BackpackUI_1/Button_", "the tab's touch area over its picture takes the tap"},
};


// Popups opened once more with records the registry's examples leave out.
struct ExtraPopup {
    const char* name;
    PopupArgs args;
    const char* why;
};
const ExtraPopup kExtraPopups[] = {
    {"showLevelUp", {.data = {9, 30}}, "a rise that opens four functions lists four rows"},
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
    // The design frame in the world: where the root layer lies.
    engine::Rect frame() const
    {
        const auto origin = main->convertToWorldSpace({0, 0});
        return {origin, {640, 1136}};
    }

    void expectRules(const std::string& what, const engine::Ptr<engine::Node>& scope)
    {
        // Entry animations, fades and the replies that never come settle.
        harness.advance(1.5);
        // No server answers here: the loading overlay of a request would
        // cover the screen for good, where a reply takes it away.
        auto loading = scene->getChildByTag(MainLayer::kLoadingTag);
        if (loading)
            loading->setVisible(false);
        const bool design = GetParam().width == 640 && GetParam().height == 1136;
        for (const auto& f : screen_check::checkScreen(scope, frame(), what, kExceptions, design))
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
    std::vector<std::pair<std::string, const PopupArgs*>> openings;
    for (const auto& entry : ZUVOScreens().popups())
        openings.emplace_back(entry.name, &entry.example);
    for (const auto& extra : kExtraPopups)
        openings.emplace_back(extra.name, &extra.args);
    for (const auto& [name, args] : openings) {
        const std::string what = name + " kind " + std::to_string(args->kind);
        SCOPED_TRACE(what);
        auto popup = ZUVOOpenPopup(name, *args);
        ASSERT_NE(popup, nullptr);
        expectRules(what, popup);
        popup->removeFromParent();
        main->closeAllPopWindow();
        harness.frames(1);
    }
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
