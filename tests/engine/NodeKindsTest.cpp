/*
 * Checks the node types that show pictures or restrict what is shown: sprites, nine-slice sprites,
 * progress bars, clipping nodes and colour layers. Most tests compare the computed geometry with
 * figures worked out by hand, so nothing has to be drawn. The others add nodes to the running
 * scene and advance the clock to see when actions and enter or exit steps take effect. The sheet
 * texture is built from a name and a size, and the frames and sprites cut from it share it.
 */
#include "engine/action/ActionInterval.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

namespace {

using namespace engine;

class NodeKindsTest : public ::testing::Test {
protected:
    test_support::Harness h;
    Ptr<Scene> scene = h.runScene();
    Ptr<Texture> sheet = std::make_shared<Texture>("sheet.png", 256, 128, false);
};

TEST_F(NodeKindsTest, MissingPictureGivesAPlaceholderSprite)
{
    auto sprite = Sprite::create("no_such_picture.png");
    ASSERT_NE(sprite->getTexture(), nullptr);
    EXPECT_TRUE(sprite->getTexture()->isPlaceholder());
    // The placeholder has a fixed size, so a missing picture still gives a sprite with a usable
    // box.
    EXPECT_EQ(sprite->getContentSize(), Size(Texture::kPlaceholderSize, Texture::kPlaceholderSize));
    EXPECT_EQ(sprite->getAnchorPoint(), Vec2(0.5f, 0.5f));
    auto byFrame = Sprite::createWithSpriteFrameName("icon_new_2.png");
    EXPECT_TRUE(byFrame->getTexture()->isPlaceholder()) << "a frame the cache lacks falls back to a picture";
}

TEST_F(NodeKindsTest, SpriteFramesSetRectAndUntrimmedSizeAtRunTime)
{
    // The picture was trimmed from 60 x 50 to 40 x 30, and its centre lies (2, -1) away from the
    // centre of the untrimmed area.
    auto trimmed = SpriteFrame::create(sheet, Rect(10, 20, 40, 30), false, {2, -1}, {60, 50});
    SpriteFrameCache::instance().addSpriteFrame(trimmed, "hero_01.png");
    auto sprite = Sprite::createWithSpriteFrameName("hero_01.png");
    EXPECT_EQ(sprite->getContentSize(), Size(60, 50));
    EXPECT_EQ(sprite->getTextureRect(), Rect(10, 20, 40, 30));
    // The trimmed part is centred in the full size and then shifted by the frame's offset: (60 -
    // 40) / 2 + 2 = 12 and (50 - 30) / 2 - 1 = 9.
    EXPECT_EQ(sprite->getOffsetPosition(), Vec2(12, 9));
    EXPECT_TRUE(sprite->isFrameDisplayed(trimmed));

    // A plain rectangle carries no trimming, so the content size follows it and the frame's 60 x
    // 50 is dropped.
    sprite->setTextureRect(Rect(0, 0, 16, 8));
    EXPECT_EQ(sprite->getContentSize(), Size(16, 8));
    auto other = std::make_shared<Texture>("portrait.png", 90, 120, false);
    // The 16 x 8 rectangle belonged to the old texture. Keeping it would show only a corner of the
    // new one, so it is reset to the full picture.
    sprite->setTexture(other);
    EXPECT_EQ(sprite->getContentSize(), Size(90, 120)) << "a new picture shows whole";
    EXPECT_FALSE(sprite->isFrameDisplayed(trimmed));
}

TEST_F(NodeKindsTest, FlippedSpriteKeepsItsGeometry)
{
    auto sprite = Sprite::createWithTexture(sheet);
    sprite->setPosition(100, 100);
    const Rect before = sprite->boundingBox();
    // Flipping mirrors only the picture inside the box. A negative scale would instead move points
    // and children of the node.
    sprite->setFlippedX(true);
    EXPECT_TRUE(sprite->isFlippedX());
    EXPECT_EQ(sprite->boundingBox(), before);
}

TEST_F(NodeKindsTest, NineSliceCornersKeepTheirSize)
{
    // A 47 x 47 picture with centre (23,23,1,1), like a bubble background.
    auto frame = SpriteFrame::create(sheet, Rect(0, 0, 47, 47));
    struct Case {
        const char* what;
        Rect insets;
        Size preferred;
        Rect bottomLeft, centre, topRight;
    };
    // For the 47 x 47 picture the first case has caps of 23 on all sides, so the centre is 540 -
    // 46 = 494 by 130 - 46 = 84 and the right cap starts at 517. Insets count y from the top of
    // the picture, while slices count it from the bottom. In the second case the top cap is
    // therefore 10 and the bottom cap 47 - 10 - 1 = 36.
    const Case cases[] = {
        {"stretched", {23, 23, 1, 1}, {540, 130}, {0, 0, 23, 23}, {23, 23, 494, 84}, {517, 107, 23, 23}},
        {"uneven caps", {20, 10, 1, 1}, {100, 100}, {0, 0, 20, 36}, {20, 36, 54, 54}, {74, 90, 26, 10}},
        {"smaller than the caps", {23, 23, 1, 1}, {23, 46}, {0, 0, 11.5f, 23}, {11.5f, 23, 0, 0}, {11.5f, 23, 11.5f, 23}},
        {"no insets: middle third", {}, {47, 47}, {0, 0, 47 / 3.0f, 47 / 3.0f}, {47 / 3.0f, 47 / 3.0f, 47 / 3.0f, 47 / 3.0f},
         {94 / 3.0f, 94 / 3.0f, 47 / 3.0f, 47 / 3.0f}},
    };
    for (const auto& c : cases) {
        auto s9 = Scale9Sprite::createWithSpriteFrame(frame, c.insets);
        // When the preferred size is smaller than two opposite caps, they shrink in proportion and
        // the centre vanishes. A width of 23 against caps of 23 + 23 gives 11.5 each, while a
        // height of 46 fits them exactly.
        s9->setPreferredSize(c.preferred);
        const auto slices = s9->sliceRects();
        auto near = [&](const Rect& got, const Rect& want, const char* part) {
            EXPECT_NEAR(got.minX(), want.minX(), 1e-3) << c.what << ' ' << part;
            EXPECT_NEAR(got.minY(), want.minY(), 1e-3) << c.what << ' ' << part;
            EXPECT_NEAR(got.size.width, want.size.width, 1e-3) << c.what << ' ' << part;
            EXPECT_NEAR(got.size.height, want.size.height, 1e-3) << c.what << ' ' << part;
        };
        // The slices are stored row by row from the bottom left, so 0, 4 and 8 run along the
        // diagonal.
        near(slices[0], c.bottomLeft, "bottom-left");
        near(slices[4], c.centre, "centre");
        near(slices[8], c.topRight, "top-right");
        EXPECT_EQ(s9->getContentSize(), c.preferred) << c.what;
    }
    auto bad = Scale9Sprite::createWithSpriteFrame(frame, Rect(40, 40, 30, 30));
    // The rectangle starts at 40 in a picture 47 wide, which leaves room for 7.
    EXPECT_EQ(bad->getCapInsets(), Rect(40, 40, 7, 7)) << "insets past the picture are clamped";
}

TEST_F(NodeKindsTest, ProgressBarRevealsFromItsMidpoint)
{
    auto timer = ProgressTimer::create(Sprite::createWithTexture(sheet, Rect(0, 0, 200, 20)));
    timer->setType(ProgressTimer::Type::Bar);
    EXPECT_EQ(timer->getContentSize(), Size(200, 20));
    struct Case {
        const char* what;
        Vec2 midpoint, rate;
        float percent;
        Rect shown;
    };
    // The rate selects the axis that shrinks; an axis with rate 0 stays full. The hidden part is
    // split by the midpoint: at 25 percent the bar is 50 wide, so a midpoint of 1 puts it at 1 *
    // (200 - 50) = 150. At 50 percent from the centre it starts at 0.5 * 100 = 50.
    const Case cases[] = {
        {"from the left", {0, 0}, {1, 0}, 25, {0, 0, 50, 20}},
        {"from the right", {1, 0}, {1, 0}, 25, {150, 0, 50, 20}},
        {"from the centre", {0.5f, 0.5f}, {1, 0}, 50, {50, 0, 100, 20}},
        {"vertical from the bottom", {0, 0}, {0, 1}, 40, {0, 0, 200, 8}},
        {"clamped above 100", {0, 0}, {1, 0}, 150, {0, 0, 200, 20}},
        {"clamped below 0", {0, 0}, {1, 0}, -5, {0, 0, 0, 20}},
    };
    for (const auto& c : cases) {
        // One timer serves all the cases, so each of them must set the midpoint, the rate and the
        // percentage.
        timer->setMidpoint(c.midpoint);
        timer->setBarChangeRate(c.rate);
        timer->setPercentage(c.percent);
        const Rect got = timer->barRect();
        EXPECT_NEAR(got.minX(), c.shown.minX(), 1e-3) << c.what;
        EXPECT_NEAR(got.minY(), c.shown.minY(), 1e-3) << c.what;
        EXPECT_NEAR(got.size.width, c.shown.size.width, 1e-3) << c.what;
        EXPECT_NEAR(got.size.height, c.shown.size.height, 1e-3) << c.what;
    }
}

TEST_F(NodeKindsTest, StencilRunsWithItsClippingNode)
{
    auto stencil = Sprite::createWithTexture(sheet);
    auto clip = ClippingNode::create(stencil);
    clip->setAlphaThreshold(0.05f);
    EXPECT_FALSE(clip->isInverted());
    // An action started on a node that is not running waits, so the first 0.1 seconds do not use
    // it up and it plays in full once the node enters.
    stencil->runAction(MoveBy::create(0.1f, {10, 0}));
    h.advance(0.1);
    EXPECT_EQ(stencil->getPositionX(), 0) << "not in the scene";
    // The stencil is handed over in create and not through addChild, so the clipping node has to
    // pass its own enter and exit on to it.
    scene->addChild(clip);
    EXPECT_TRUE(stencil->isRunning());
    h.advance(0.1);
    EXPECT_NEAR(stencil->getPositionX(), 10, 1e-3);
    auto replacement = Sprite::createWithTexture(sheet);
    // Swapping the stencil while running must exit the old one and enter the new one. Otherwise
    // the old stencil's actions would go on and the new one's would stay paused.
    clip->setStencil(replacement);
    EXPECT_FALSE(stencil->isRunning()) << "the old stencil leaves";
    EXPECT_TRUE(replacement->isRunning()) << "a stencil set while running enters";
    clip->removeFromParent();
    EXPECT_FALSE(replacement->isRunning());
}

TEST_F(NodeKindsTest, RectangleClipperTestsPointsInItsOwnSpace)
{
    auto clip = ClippingRectangleNode::create(Rect(0, 0, 516, 372));
    clip->setPosition(62, 300);
    scene->addChild(clip);
    EXPECT_TRUE(clip->showsWorldPoint({100, 400}));
    // The point is first moved into the clipper's space: x 600 - 62 = 538 lies past the width of
    // 516, while the point above becomes (38, 100) and is inside.
    EXPECT_FALSE(clip->showsWorldPoint({600, 400}));
    clip->setClippingEnabled(false);
    EXPECT_TRUE(clip->showsWorldPoint({600, 400}));
}

TEST_F(NodeKindsTest, LayerColorHoldsColourOpacityAndSize)
{
    auto shade = LayerColor::create(Color4B(0, 0, 0, 76));
    // The fourth colour component becomes the node's opacity, and getColor returns the other
    // three.
    EXPECT_EQ(shade->getOpacity(), 76);
    EXPECT_EQ(shade->getColor(), Color3B::black());
    // Without a given size the layer covers the design area the director reports.
    EXPECT_EQ(shade->getContentSize(), h.director().winSize());
    auto line = LayerColor::create(Color4B(150, 0, 0, 255), 484, 1);
    EXPECT_EQ(line->getContentSize(), Size(484, 1));
    line->runAction(TintTo::create(0.1f, 0, 0, 0));
    scene->addChild(line);
    h.advance(0.1);
    EXPECT_EQ(line->getColor(), Color3B::black());
}

} // namespace
