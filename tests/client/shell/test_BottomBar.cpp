// The bottom bar's effects: the battle-tab glow, the guide finger, the
// item-enters-bag flash and the touch ripple, each a frame animation.
#include "ShellFixture.h"

#include "Layer/MainLayer/BottomLayer.h"
#include "Singleton/ZUVOEventNames.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/resource/Animation.h"
#include "engine/resource/AnimationCache.h"

namespace {

// Samples the bottom bar's sprites frame by frame and compares the picture names with numbered
// file lists, then checks how the bar and the touch layer behave in the scene. The expected names
// come from a printf pattern with both ends of the range included; the sampled ones have equal
// neighbours merged, so a loop shows only as a name coming back. Timing matters: each sampling
// window is chosen against the length of the animation. Tests that tap a tab first bring the
// loading count to zero and run a frame.
std::vector<std::string> numbered(const char* format, int from, int to)
{
    std::vector<std::string> names;
    for (int i = from; i <= to; ++i) {
        char name[64];
        std::snprintf(name, sizeof name, format, i);
        names.emplace_back(name);
    }
    return names;
}

TEST_F(ShellTest, BattleGlowAndGuideFingerLoopTheirFrames)
{
    openMainScreen();
    auto bottom = main->bottom();
    auto glow = std::dynamic_pointer_cast<engine::Sprite>(bottom->fightGlow());
    ASSERT_TRUE(glow);
    // One round: 0.1 s fade in, nine frames of 0.05 s, 0.1 s fade out, 1 s rest.
    auto shown = picturesShown(harness, *glow, 2.0);
    auto frames = numbered("effect_zhandou_anniu_%02d.png", 1, 9);
    EXPECT_EQ(runFrom(shown, frames.front(), 9), frames);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), frames.front()), 2) << "the round starts again";

    auto finger = std::dynamic_pointer_cast<engine::Sprite>(bottom->guideFinger());
    ASSERT_TRUE(finger);
    EXPECT_FALSE(finger->isVisible());
    struct Case {
        const char* event;
        int tab;
    };
    const Case cases[] = {{ZUVOEvent::zhandou, ZUVO_MAINLAYER::FIGHT_LAYER},
                          {ZUVOEvent::Ronglu, ZUVO_MAINLAYER::INDEX_LAYER},
                          {ZUVOEvent::GuidSkill, ZUVO_MAINLAYER::ZHENG_ZHAN},
                          {ZUVOEvent::GuidGenerals, ZUVO_MAINLAYER::DRAWCARD_LAYER}};
    for (const auto& c : cases) {
        // Listeners run inside the dispatch, so the finger's place is checked without running a
        // frame in between.
        engine::Director::instance().eventDispatcher().dispatchCustomEvent(c.event);
        EXPECT_TRUE(finger->isVisible()) << c.event;
        EXPECT_FLOAT_EQ(finger->getPositionX(), bottom->button(c.tab)->getPositionX()) << c.event;
        EXPECT_FLOAT_EQ(finger->getPositionY(), bottom->button(c.tab)->getPositionY()) << c.event;
    }
    shown = picturesShown(harness, *finger, 1.7);
    auto loop = numbered("effect_finger_0%d.png", 1, 4);
    // Ending the list with the first picture again makes the expected run 1, 2, 3, 4, 1, which
    // proves the wrap and not just one pass.
    loop.push_back(loop.front());
    EXPECT_EQ(runFrom(shown, loop.front(), loop.size()), loop);
}

TEST_F(ShellTest, BagFlashPlaysOnceAndGoes)
{
    openMainScreen();
    auto bag = main->bottom()->button(ZUVO_MAINLAYER::BACKPACK_LAYER);
    const size_t before = bag->children().size();
    main->bottom()->enterBagAction();
    ASSERT_EQ(bag->children().size(), before + 1);
    // Taken straight after the child count grew by one. The pointer also keeps the sprite alive
    // while it is sampled, even once the button has let go of it.
    auto flash = std::dynamic_pointer_cast<engine::Sprite>(bag->children().back());
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->getLocalZOrder(), 100);
    // Thirteen pictures at 24 a second last about 0.54 s. Stopping at 12.5/24, about 0.52 s, falls
    // within the last picture, before the sprite goes; the 0.1 s below then carries it past the
    // end.
    const auto shown = picturesShown(harness, *flash, 12.5 / 24);
    EXPECT_EQ(shown, numbered("effect_goumaidaoju_%02d.png", 1, 13));
    harness.advance(0.1);
    EXPECT_EQ(bag->children().size(), before);
}

TEST_F(ShellTest, TouchRippleMarksEveryTouchAndLetsItThrough)
{
    openMainScreen();
    auto circle = engine::AnimationCache::instance().getAnimation(BottomLayer::kTouchCircle);
    ASSERT_TRUE(circle);
    EXPECT_EQ(circle->frames().size(), 10u);
    EXPECT_FLOAT_EQ(circle->delayPerUnit(), 1.f / 24);

    auto ripple = scene->getChildByName("TouchLayer");
    ASSERT_TRUE(ripple);
    EXPECT_EQ(ripple->getLocalZOrder(), 9999999);
    harness.touchBegan({100, 200});
    harness.touchEnded({100, 200});
    // The second touch comes with no frame run since the first, and the first has already ended.
    // Two children therefore mean that lifting the finger does not remove a ring.
    harness.touchBegan({300, 400});
    ASSERT_EQ(ripple->children().size(), 2u);
    auto ring = ripple->children().back();
    // The node's origin is its lower-left corner, so size times anchor is added to get the point
    // that must lie on the touch at (300, 400).
    const engine::Vec2 at = ring->convertToWorldSpace({0, 0});
    EXPECT_NEAR(at.x + ring->getContentSize().width * ring->getAnchorPoint().x, 300, 0.5);
    EXPECT_NEAR(at.y + ring->getContentSize().height * ring->getAnchorPoint().y, 400, 0.5);
    harness.touchEnded({300, 400});
    harness.advance(10.0 / 24 + 0.1);
    EXPECT_TRUE(ripple->children().empty());

    // The ripple declines the touch: a tab below still switches.
    while (main->loadingCount() > 0)
        main->removeLoading();
    harness.frames(1);
    harness.tap(main->bottom()->button(ZUVO_MAINLAYER::BACKPACK_LAYER));
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::BACKPACK_LAYER);
}

TEST_F(ShellTest, TavernTabClosesTheViewLeftOpenOnIt)
{
    openMainScreen();
    while (main->loadingCount() > 0)
        main->removeLoading();
    harness.frames(1);
    auto tavern = main->getLayer(ZUVO_MAINLAYER::DRAWCARD_LAYER);
    ASSERT_TRUE(tavern);
    // A bare node is enough, since the check goes by tag alone.
    tavern->addChild(engine::Node::create(), 0, BottomLayer::kTavernViewTag);
    harness.tap(main->bottom()->button(ZUVO_MAINLAYER::DRAWCARD_LAYER));
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::DRAWCARD_LAYER);
    EXPECT_FALSE(tavern->getChildByTag(BottomLayer::kTavernViewTag));
}

TEST_F(ShellTest, BarLeavingTheSceneDropsItsRefreshListener)
{
    openMainScreen();
    auto& events = engine::Director::instance().eventDispatcher();
    const size_t with = events.customListenerCount(ZUVOEvent::reFreshIndexLayerTimeData);
    ASSERT_GE(with, 1u);
    // Holding the bar here keeps it from being destroyed on removal, so the count can only drop
    // because leaving the scene itself removes the listener.
    auto bottom = main->bottom();
    bottom->removeFromParent();
    EXPECT_EQ(events.customListenerCount(ZUVOEvent::reFreshIndexLayerTimeData), with - 1);
}

} // namespace
