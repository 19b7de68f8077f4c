// Every content screen and popup of the screen registry, on the main screen
// at the design size and in a wide and a tall window: each builds, shows
// and closes with the error trap silent and leaves no node behind. A family
// is covered as soon as it registers its entries.
#include "ShellFixture.h"

#include "Layer/ScreenRegistry.h"
#include "Singleton/ZUVOData.h"

namespace {

using namespace ZUVO_MAINLAYER;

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

INSTANTIATE_TEST_SUITE_P(Windows, EveryScreenTest,
                         ::testing::Values(Window{"Design", 640, 1136}, Window{"Wide", 1920, 1080},
                                           Window{"Tall", 720, 1600}),
                         [](const ::testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

} // namespace
