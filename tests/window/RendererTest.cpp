// The scene renderer's output, read back pixel by pixel.
#include "Canvas.h"

#include "engine/resource/SpriteFrame.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "tests/support/Harness.h"

#include <gtest/gtest.h>

#include <fstream>

using namespace engine;
using window_test::Canvas;
using window_test::Pixel;

namespace {

// None of these is black, because the tests read black as "nothing drawn here".
constexpr Color4B kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255}, kWhite{255, 255, 255, 255},
    kYellow{255, 255, 0, 255};

// x and y give the lower-left corner in the parent's space, so a box at (20, 20) of 40 x 40 covers
// 20 to 60 both ways.
Ptr<LayerColor> box(Color4B c, float x, float y, float w, float h)
{
    auto l = LayerColor::create(c, w, h);
    l->setPosition(x, y);
    return l;
}

// 16 x 16: top-left red, top-right green, bottom-left blue, bottom-right white.
std::string quadrants(const std::string& name = "quadrants.png")
{
    // Picture rows count down from the top while scene points count up from the bottom, so y < 8
    // here is the half that appears uppermost on the canvas.
    return window_test::writePicture(name, 16, 16, [](int x, int y) {
        return y < 8 ? (x < 8 ? kRed : kGreen) : (x < 8 ? kBlue : kWhite);
    });
}

// Compares red, green and blue through near() and leaves alpha out. An exact match would be too
// strict for the JPEG case, whose compression shifts channel values.
bool is(const Pixel& p, Color4B c)
{
    return p.near(c.r, c.g, c.b);
}

// Each test gets a fresh harness, canvas and root. Tests that loop over cases share these within
// the loop and therefore empty root at the start of a round. The harness is declared first, so it
// is built before the canvas and root and destroyed after them.
class RendererTest : public ::testing::Test {
protected:
    test_support::Harness harness;
    Canvas canvas{80, 80};
    Ptr<Node> root = Node::create();
};

// Canvas points are given in design units whatever the scale. At 0.5 the 40 x 20 box covers 20 x
// 10 pixels, yet (35, 15) still lies inside it and (45, 5) outside.
TEST_F(RendererTest, DesignPointsMapToPixelsWithYUp)
{
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(scale);
        root->removeAllChildren();
        root->addChild(box(kRed, 0, 0, 40, 20));
        canvas.draw(*root, scale);
        EXPECT_TRUE(is(canvas.at(5, 5), kRed));
        EXPECT_TRUE(is(canvas.at(35, 15), kRed));
        EXPECT_TRUE(canvas.at(5, 30).black()) << "drawn from the top instead of the bottom";
        EXPECT_TRUE(canvas.at(45, 5).black());
    }
}

// The parent covers 20 to 60. Blue spans the whole canvas but has a negative order, so it shows at
// (5, 5) and not at (40, 40), where the parent is drawn over it.
TEST_F(RendererTest, ChildrenDrawInZOrderAroundTheParentAndHiddenOnesNot)
{
    auto parent = box(kRed, 20, 20, 40, 40);
    parent->addChild(box(kBlue, -20, -20, 80, 80), -1); // behind the parent
    parent->addChild(box(kGreen, 0, 0, 10, 10), 1);
    // Child positions are relative to the parent: 30 + 20 puts this box at 50 to 60, around the
    // probe at (55, 55).
    parent->addChild(box(kWhite, 30, 30, 10, 10), 2);
    // Highest in order and large enough to cover three of the four probes, so drawing it by
    // mistake would turn them yellow.
    auto hidden = box(kYellow, 0, 0, 80, 80);
    hidden->setVisible(false);
    parent->addChild(hidden, 3);
    root->addChild(parent);
    canvas.draw(*root);
    EXPECT_TRUE(is(canvas.at(40, 40), kRed));
    EXPECT_TRUE(is(canvas.at(5, 5), kBlue));
    EXPECT_TRUE(is(canvas.at(25, 25), kGreen));
    EXPECT_TRUE(is(canvas.at(55, 55), kWhite));
}

TEST_F(RendererTest, GlobalZOrderLiftsOrSinksANodeOverTheWholeTreeKeepingItsClip)
{
    auto a = box(kRed, 0, 0, 40, 40);
    // The clip ends at 15 while the lifted box runs from 10 to 20. So (12, 12) must be green, and
    // (17, 17), inside the box but outside the clip, must show the blue above a.
    auto clipper = ClippingRectangleNode::create(Rect{0, 0, 15, 15});
    auto lifted = box(kGreen, 10, 10, 10, 10);
    lifted->setGlobalZOrder(1);
    clipper->addChild(lifted);
    a->addChild(clipper);
    root->addChild(a);
    root->addChild(box(kBlue, 0, 0, 40, 40)); // covers a, but not the lifted node
    // A negative global order puts the yellow box under the white one that surrounds it, so (55,
    // 55) is white although yellow comes last in the tree.
    auto sunk = box(kYellow, 50, 50, 10, 10);
    sunk->setGlobalZOrder(-1);
    root->addChild(box(kWhite, 45, 45, 20, 20));
    root->addChild(sunk); // later in the tree, yet below
    canvas.draw(*root);
    EXPECT_TRUE(is(canvas.at(12, 12), kGreen));
    EXPECT_TRUE(is(canvas.at(17, 17), kBlue)) << "the lifted node lost its clip";
    EXPECT_TRUE(is(canvas.at(5, 5), kBlue));
    EXPECT_TRUE(is(canvas.at(55, 55), kWhite));
}

// With the cascade on, the white box is tinted to (255, 0, 0) and then drawn at 128 / 255 over
// black, giving (128, 0, 0). With it off, the box stays full white.
TEST_F(RendererTest, OpacityReachesChildrenOnlyWhereTheParentCascadesIt)
{
    for (bool cascade : {true, false}) {
        SCOPED_TRACE(cascade);
        root->removeAllChildren();
        auto parent = Node::create();
        parent->setOpacity(128);
        parent->setCascadeOpacityEnabled(cascade);
        auto tinted = Node::create();
        tinted->setColor({255, 0, 0});
        tinted->setCascadeColorEnabled(cascade);
        // The box is a grandchild of the node that holds the opacity, so the node in between has
        // to pass it on too.
        tinted->setCascadeOpacityEnabled(cascade);
        tinted->addChild(box(kWhite, 0, 0, 20, 20));
        parent->addChild(tinted);
        root->addChild(parent);
        canvas.draw(*root);
        const Pixel p = canvas.at(10, 10);
        if (cascade)
            EXPECT_TRUE(p.near(128, 0, 0)) << p.r << "," << p.g << "," << p.b;
        else
            EXPECT_TRUE(p.near(255, 255, 255)) << p.r << "," << p.g << "," << p.b;
    }
}

// Two opposite corners identify each orientation. A quarter turn clockwise, for example, brings
// the bottom-left blue to the top left and the top-right green to the bottom right.
TEST_F(RendererTest, SpritesShowTheirPictureRectFlipsAndTransform)
{
    const std::string file = quadrants();
    struct Case {
        const char* what;
        // A function and not a finished sprite, so each picture is loaded and altered only when
        // its round begins.
        std::function<Ptr<Sprite>()> make;
        Color4B topLeft, bottomRight;
    };
    const Case cases[] = {
        {"plain", [&] { return Sprite::create(file); }, kRed, kWhite},
        {"JPEG picture", [&] { return Sprite::create(quadrants("quadrants.jpg")); }, kRed, kWhite},
        {"flipped x", [&] { auto s = Sprite::create(file); s->setFlippedX(true); return s; }, kGreen, kBlue},
        {"flipped y", [&] { auto s = Sprite::create(file); s->setFlippedY(true); return s; }, kBlue, kGreen},
        {"rotated a quarter clockwise", [&] { auto s = Sprite::create(file); s->setRotation(90); return s; }, kBlue, kGreen},
        {"mirrored by a negative scale", [&] { auto s = Sprite::create(file); s->setScaleX(-1); return s; }, kGreen, kBlue},
        {"texture rect of the top-right quarter", [&] { return Sprite::create(file, Rect{8, 0, 8, 8}); }, kGreen, kGreen},
        // A sheet frame stored turned clockwise draws upright.
        {"rotated sheet frame",
         [&] {
             // The last argument marks the frame as stored turned clockwise. Drawing turns it back
             // the other way, so the top-right green lands at the top left and the bottom-left
             // blue at the bottom right.
             auto tex = TextureCache::instance().addImage(file);
             return Sprite::createWithSpriteFrame(SpriteFrame::create(tex, Rect{0, 0, 16, 16}, true));
         },
         kGreen, kBlue},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root->removeAllChildren();
        auto s = c.make();
        // Multiplies the existing x scale so the mirrored case keeps its sign: -1 becomes -4,
        // where a plain 4 would undo the mirroring.
        s->setScale(s->getScaleX() * 4, 4);
        s->setPosition(40, 40);
        root->addChild(s);
        canvas.draw(*root);
        // Half the drawn width: 16 x 4 / 2 = 32 for the whole picture, 16 for the quarter. The
        // probes sit 3 units inside the corners, at 11 and 69 for the whole picture, and the last
        // one 3 units beyond the right edge.
        const float half = s->getContentSize().width * 4 / 2;
        EXPECT_TRUE(is(canvas.at(40 - half + 3, 40 + half - 3), c.topLeft));
        EXPECT_TRUE(is(canvas.at(40 + half - 3, 40 - half + 3), c.bottomRight));
        EXPECT_TRUE(canvas.at(40 + half + 3, 40).black()) << "drawn beyond its box";
    }
}

TEST_F(RendererTest, NineSliceKeepsItsCornersAndStretchesTheMiddle)
{
    // 12 x 12 with 4-pixel corners: top-left red, bottom-left yellow, other corners white,
    // edges green, centre blue.
    const std::string file = window_test::writePicture("nine.png", 12, 12, [](int x, int y) {
        const bool left = x < 4, right = x >= 8, top = y < 4, bottom = y >= 8;
        // Corners are sorted out before edges, since a corner pixel also meets the edge condition
        // further down.
        if (top && left) return kRed;
        if (bottom && left) return kYellow;
        if ((top || bottom) && (left || right)) return kWhite;
        if (top || bottom || left || right) return kGreen;
        return kBlue;
    });
    // The rectangle is the stretchable centre, 4 to 8 both ways, which leaves 4 pixels for the
    // border on each side.
    auto nine = Scale9Sprite::create(file, {}, Rect{4, 4, 4, 4});
    // Placed at (10, 10) by its lower-left corner, the sprite covers 10 to 70 across and 10 to 50
    // up. The corner probes lie 2 units inside these edges.
    nine->setPreferredSize({60, 40});
    nine->setAnchorPoint({0, 0});
    nine->setPosition(10, 10);
    root->addChild(nine);
    // At a fractional scale the parts land between pixels: they must still meet.
    for (float scale : {1.0f, 0.7f}) {
        SCOPED_TRACE(scale);
        // At 0.7 the inner joint at 10 + 4 = 14 falls on pixel 9.8, the kind of position where
        // neighbouring parts could leave a gap.
        canvas.draw(*root, scale);
        EXPECT_TRUE(is(canvas.at(12, 48), kRed));
        EXPECT_TRUE(is(canvas.at(12, 12), kYellow));
        EXPECT_TRUE(is(canvas.at(68, 12), kWhite));
        EXPECT_TRUE(is(canvas.at(40, 12), kGreen));
        EXPECT_TRUE(is(canvas.at(12, 30), kGreen));
        EXPECT_TRUE(is(canvas.at(40, 30), kBlue));
        EXPECT_TRUE(canvas.at(75, 30).black());
        // The strips run through the middle, one across and one down, and cross the joints between
        // the parts. No part of the picture is black, so a black pixel in them is background
        // showing through.
        EXPECT_FALSE(canvas.anyPixel({11, 30, 58, 1}, [](const Pixel& p) { return p.black(); })) << "a seam across";
        EXPECT_FALSE(canvas.anyPixel({40, 11, 1, 38}, [](const Pixel& p) { return p.black(); })) << "a seam down";
    }
}

// A name that cannot be found still gives a sprite with a size of its own, while the nine-slice
// takes its preferred 70 x 12.
TEST_F(RendererTest, MissingPictureDrawsAnOutlinedBoxWithItsNameAtTheGivenSize)
{
    auto sprite = Sprite::create("no_such_picture.png");
    sprite->setAnchorPoint({0, 0});
    auto nine = Scale9Sprite::create("no_such_frame.png");
    nine->setPreferredSize({70, 12});
    nine->setAnchorPoint({0, 0});
    nine->setPosition(4, 4);
    root->addChild(sprite);
    root->addChild(nine);
    // Larger than the fixture's canvas because the drawing is at scale 2: 160 pixels again show 80
    // design units.
    Canvas big(160, 160);
    big.draw(*root, 2);
    const Size size = sprite->getContentSize();
    ASSERT_GT(size.width, 20);
    // At scale 2 a pixel is half a unit, so a quarter unit below the top edge is the middle of the
    // outermost pixel row. The nine-slice box is probed likewise at 4.25, just above its lower
    // edge at 4.
    EXPECT_FALSE(big.at(size.width / 2, size.height - 0.25f).black()) << "no outline";
    // Starts at 20, above the nine-slice box that ends at 4 + 12 = 16, so the colours counted come
    // from the sprite's own name.
    EXPECT_GT(big.distinctColours({4, 20, size.width - 8, size.height - 30}), 3) << "no file name inside";
    EXPECT_FALSE(big.at(40, 4.25f).black()) << "the nine-slice box is missing";
    // The box ends at 4 + 70 = 74, so 76 is just past it.
    EXPECT_TRUE(big.at(76, 10).black()) << "the nine-slice box is not at its preferred size";
}

// Three ways of clipping must give the same picture. The red child reaches from 10 to 70 but the
// region ends at 40, so (50, 50) and (20, 50) lie inside the child and must still be black.
TEST_F(RendererTest, ClippersKeepChildrenInsideTheirRegion)
{
    struct Case {
        const char* what;
        std::function<Ptr<Node>()> make;
    };
    const Case cases[] = {
        {"rectangle clipper", [] { return ClippingRectangleNode::create(Rect{0, 0, 30, 30}); }},
        {"stencil clipper", [] { return ClippingNode::create(box(kWhite, 0, 0, 30, 30)); }},
        {"node the clip query names",
         [] {
             auto n = Node::create();
             n->setName("clips");
             n->setContentSize({30, 30});
             return n;
         }},
    };
    // The renderer asks this about nodes it draws; nullopt means no clipping. The rectangle is in
    // the node's own space, which is why it starts at (0, 0) although the node stands at (10, 10).
    canvas.renderer().setClipQuery([](const Node& n) -> std::optional<Rect> {
        if (n.getName() != "clips")
            return std::nullopt;
        return Rect{{0, 0}, n.getContentSize()};
    });
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root->removeAllChildren();
        auto clipper = c.make();
        clipper->setPosition(10, 10);
        clipper->addChild(box(kRed, 0, 0, 60, 60));
        root->addChild(clipper);
        root->addChild(box(kBlue, 70, 70, 10, 10)); // after the clipper: not clipped
        canvas.draw(*root);
        EXPECT_TRUE(is(canvas.at(20, 20), kRed));
        EXPECT_TRUE(canvas.at(50, 50).black());
        EXPECT_TRUE(canvas.at(20, 50).black());
        EXPECT_TRUE(is(canvas.at(75, 75), kBlue));
    }
}

// The right half's alpha is 60 / 255, about 0.24. A threshold of 0.5 therefore cuts it away and
// 0.1 keeps it; inversion at 0.5 shows just what was cut, together with everything outside the
// stencil.
TEST_F(RendererTest, PictureStencilsClipByAlphaThresholdAndInversion)
{
    // 16 x 16: the left half opaque, the right half nearly transparent (alpha 60).
    const std::string file = window_test::writePicture("stencil.png", 16, 16, [](int x, int) {
        return Color4B{255, 255, 255, static_cast<uint8_t>(x < 8 ? 255 : 60)};
    });
    struct Case {
        float threshold;
        bool inverted;
        bool left, right, outside;
    };
    const Case cases[] = {
        {1, false, true, true, false}, // threshold 1: the stencil's whole box
        {0.5f, false, true, false, false},
        {0.1f, false, true, true, false},
        {0.5f, true, false, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.threshold << (c.inverted ? " inverted" : ""));
        root->removeAllChildren();
        auto stencil = Sprite::create(file);
        stencil->setScale(2);
        stencil->setPosition(40, 40); // covers 24..56
        auto clip = ClippingNode::create(stencil);
        clip->setAlphaThreshold(c.threshold);
        clip->setInverted(c.inverted);
        clip->addChild(box({255, 0, 0, 128}, 0, 0, 80, 80)); // half transparent: must not darken twice
        root->addChild(clip);
        canvas.draw(*root);
        // Also checks the strength of what shows: half-transparent red over black gives 128, while
        // drawing it twice would give about 192 and fail.
        const auto shows = [&](float x, float y) {
            const Pixel p = canvas.at(x, y);
            EXPECT_TRUE(p.black() || p.near(128, 0, 0)) << x << "," << y << ": " << p.r << "," << p.g << "," << p.b;
            return !p.black();
        };
        // The stencil's halves meet at 40, so x = 30 lies in the opaque left half and x = 50 in
        // the faint right one; (10, 10) is outside the stencil.
        EXPECT_EQ(shows(30, 40), c.left);
        EXPECT_EQ(shows(50, 40), c.right);
        EXPECT_EQ(shows(10, 10), c.outside);
    }
}

// Half a bar lights 8 to 40, so x = 36 is green and 44 black. The radial kind runs clockwise from
// the top: 25 percent is the upper right quarter, and 75 leaves only the upper left one dark.
TEST_F(RendererTest, ProgressTimersShowTheirShare)
{
    const std::string file = window_test::writePicture("bar.png", 16, 16, [](int, int) { return kGreen; });
    struct Case {
        ProgressTimer::Type type;
        float percent;
        Vec2 lit[2], dark[2];
    };
    // The timer covers (8, 8)-(72, 72), centre (40, 40).
    const Case cases[] = {
        {ProgressTimer::Type::Bar, 50, {{12, 40}, {36, 60}}, {{44, 40}, {68, 20}}},
        {ProgressTimer::Type::Radial, 25, {{60, 60}, {44, 68}}, {{20, 60}, {60, 20}}},
        {ProgressTimer::Type::Radial, 75, {{60, 20}, {20, 20}}, {{20, 60}, {36, 68}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.percent);
        root->removeAllChildren();
        auto timer = ProgressTimer::create(Sprite::create(file));
        timer->setType(c.type);
        // Midpoint 0 across makes the bar grow from its left edge, and the change rate limits the
        // growth to the width, so the lit part keeps its full height. The radial cases stay with
        // the timer's defaults.
        if (c.type == ProgressTimer::Type::Bar) {
            timer->setMidpoint({0, 0.5f});
            timer->setBarChangeRate({1, 0});
        }
        timer->setPercentage(c.percent);
        timer->setScale(4);
        timer->setPosition(40, 40);
        root->addChild(timer);
        canvas.draw(*root);
        for (Vec2 p : c.lit)
            EXPECT_TRUE(is(canvas.at(p.x, p.y), kGreen)) << p.x << "," << p.y;
        for (Vec2 p : c.dark)
            EXPECT_TRUE(canvas.at(p.x, p.y).black()) << p.x << "," << p.y;
    }
}

// The font file does not exist, so this also shows that a label still draws its glyphs when the
// named font is missing.
TEST_F(RendererTest, TrueTypeLabelsDrawGlyphsWithOutlineAndShadow)
{
    struct Case {
        const char* what;
        std::function<void(Label&)> effect;
        Color4B expect;
    };
    const Case cases[] = {
        {"plain", [](Label&) {}, kWhite},
        {"outline", [](Label& l) { l.enableOutline(kRed, 2); }, kRed},
        {"shadow", [](Label& l) { l.enableShadow(kGreen, {3, -3}); }, kGreen},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root->removeAllChildren();
        auto label = Label::createWithTTF("中文字", "no_such_font.ttf", 20);
        c.effect(*label);
        label->setPosition(40, 40);
        root->addChild(label);
        canvas.draw(*root);
        const Rect r = label->boundingBox();
        // The effects reach past the text: the outline by 2, the shadow by 3 to the right and
        // down. A margin of 4 on each side takes them in.
        const Rect around{r.minX() - 4, r.minY() - 4, r.size.width + 8, r.size.height + 8};
        // More than four colours means smoothed glyph edges; an empty box or a flat block would
        // have fewer.
        EXPECT_GT(canvas.distinctColours(r), 4) << "no glyphs drawn";
        EXPECT_TRUE(canvas.anyPixel(around, [&](const Pixel& p) { return is(p, c.expect); }));
    }
}

// A text is drawn at a whole pixel size, yet within its own box at any
// window scale: runs of rich text laid side by side then never overlap.
TEST_F(RendererTest, TrueTypeTextStaysInsideItsBoxAtFractionalScales)
{
    // Ten full-width glyphs at size 24 take about 240 units, so at scale 1.27 the text ends near
    // pixel 318, far beyond the fixture's 80.
    Canvas wide{420, 80};
    for (float scale : {0.7f, 0.73f, 1.0f, 1.27f}) {
        SCOPED_TRACE(scale);
        root->removeAllChildren();
        auto label = Label::createWithTTF("中文字中文字中文字中", "no_such_font.ttf", 24);
        label->setAnchorPoint({0, 0});
        label->setPosition(10, 10);
        root->addChild(label);
        wide.draw(*root, scale);
        const Rect r = label->boundingBox();
        // The size of one pixel in design units, about 1.43 at scale 0.7. The limits below are
        // meant in pixels and so have to grow as the scale shrinks.
        const float pixel = 1 / scale;
        // Something must be drawn in the last six pixels of the box; otherwise text made far too
        // small would also count as staying inside.
        EXPECT_TRUE(wide.anyPixel({r.maxX() - 6 * pixel, r.minY(), 6 * pixel, r.size.height}, [](const Pixel& p) { return !p.black(); }))
            << "the last glyph is not drawn near the box's end";
        // The search begins one and a half pixels past the box, so a glyph edge falling on the
        // pixel at the border is tolerated.
        EXPECT_FALSE(wide.anyPixel({r.maxX() + 1.5f * pixel, r.minY() - 2, 12 * pixel, r.size.height + 4},
                                   [](const Pixel& p) { return !p.black(); }))
            << "the text runs past its box";
    }
}

// Both labels cut the same strip into digits. "21" must give cells 2 and 1, blue and green; "30"
// gives cells 3 and 0, white and red.
TEST_F(RendererTest, BitmapFontAndCharacterMapLabelsDrawTheRightCells)
{
    // Four 8 x 8 cells: '0' red, '1' green, '2' blue, '3' white.
    const Color4B cells[] = {kRed, kGreen, kBlue, kWhite};
    const std::string atlas =
        window_test::writePicture("digits.png", 32, 8, [&](int x, int) { return cells[x / 8]; });
    const std::string fnt = window_test::tempFolder() + "digits.fnt";
    {
        std::ofstream out(fnt);
        out << "info face=\"d\" size=8\ncommon lineHeight=8 base=7 scaleW=32 scaleH=8 pages=1\n"
               "page id=0 file=\"digits.png\"\nchars count=4\n";
        // 48 is the character code of '0', so the four entries describe '0' to '3', with their
        // cells at x = 0, 8, 16 and 24.
        for (int i = 0; i < 4; ++i)
            out << "char id=" << 48 + i << " x=" << i * 8 << " y=0 width=8 height=8 xoffset=0 yoffset=0 xadvance=8 page=0\n";
    }
    struct Case {
        const char* what;
        Ptr<Label> label;
        Color4B left, right;
    };
    const Case cases[] = {
        {"character map", Label::createWithCharMap(atlas, 8, 8, '0'), kBlue, kGreen},
        {"bitmap font", Label::createWithBMFont(fnt, ""), kWhite, kRed},
    };
    cases[0].label->setString("21");
    cases[1].label->setString("30");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        root->removeAllChildren();
        c.label->setAnchorPoint({0, 0});
        c.label->setScale(4);
        c.label->setPosition(8, 8);
        root->addChild(c.label);
        canvas.draw(*root);
        // The content size ignores the scale: two cells of 8 make 16. Drawn at 4 from x = 8 the
        // text covers 8 to 72, so the cells are centred at 24 and 56, and 76 is past the end.
        ASSERT_EQ(c.label->getContentSize().width, 16);
        EXPECT_TRUE(is(canvas.at(24, 24), c.left));
        EXPECT_TRUE(is(canvas.at(56, 24), c.right));
        EXPECT_TRUE(canvas.at(76, 24).black());
    }
}

} // namespace
