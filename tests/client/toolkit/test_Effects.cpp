/*
 * Starts each visual effect on a node and steps the director's clock to the moments where
 * something should have changed. Most checks come in pairs, just before and just after an effect
 * should end, because the effects take themselves off their parent when done. Children are often
 * fetched by index, so the order in which an effect adds its parts is fixed by these tests too.
 */
#include "Singleton/ZUVOEffects.h"

#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "ToolkitTestEnv.h"
#include "engine/action/Action.h"
#include "engine/base/Random.h"
#include "engine/resource/Animation.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/resource/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"

namespace {

// Lists the picture behind each frame in playing order, so a sequence can be compared by file
// name.
std::vector<std::string> frameFiles(const engine::Animation& a)
{
    std::vector<std::string> out;
    for (const auto& f : a.frames())
        out.push_back(f.frame->texture()->path());
    return out;
}

class ToolkitEffectsTest : public ToolkitTestEnv {
protected:
    void advance(double s) { engine::Director::instance().advance(s); }
    // A fresh parent for each effect, so that child counts start from zero.
    engine::Ptr<engine::Node> holder()
    {
        auto n = engine::Node::create();
        toolRoot->addChild(n);
        return n;
    }
};

TEST_F(ToolkitEffectsTest, FrameAnimationsFromNumberedPictures)
{
    auto a = ZUVOCreateAnimationByNumAndStr(8, "effect_qianghua_%02d.png", 1.f / 12);
    ASSERT_EQ(a->frames().size(), 8u);
    EXPECT_EQ(frameFiles(*a).front(), "effect_qianghua_01.png");
    EXPECT_EQ(frameFiles(*a).back(), "effect_qianghua_08.png");
    EXPECT_FLOAT_EQ(a->delayPerUnit(), 1.f / 12);
    // The number is the last index, not a count: starting from 0 and ending at 7 gives eight
    // frames, while the default start of 1 gives exactly as many as asked for.
    auto b = ZUVOCreateAnimationByNumAndStr(7, "hongwalk_%03d.png", 0.1f, 0);
    EXPECT_EQ(frameFiles(*b), (std::vector<std::string>{"hongwalk_000.png", "hongwalk_001.png", "hongwalk_002.png",
                                                        "hongwalk_003.png", "hongwalk_004.png", "hongwalk_005.png",
                                                        "hongwalk_006.png", "hongwalk_007.png"}));
    auto orange = ZUVOGetOrangeAnimation();
    EXPECT_EQ(orange->frames().size(), 9u);
    EXPECT_FLOAT_EQ(orange->delayPerUnit(), 0.1f);
    // Each call builds a new animation, so callers do not share one object.
    EXPECT_NE(ZUVOGetOrangeAnimation(), orange);
    // The cache variant takes frames that are already loaded; it throws when they are missing.
    EXPECT_THROW(ZUVOCreateAnimationByNumAndStrCache(2, "not_loaded_%02d.png"), engine::GameError);
}

TEST_F(ToolkitEffectsTest, SignedNumbersFloatUpAndGo)
{
    // The sign is a picture of its own, so -500 shows the digits 500 beside the minus sprite and a
    // red word. Zero counts as a gain, and a number given as text works too.
    struct Case {
        nlohmann::json value;
        std::string digits, sign;
        engine::Color3B wordColour;
    } cases[] = {
        {0, "0", "num_plus_HP_1.png", {80, 250, 0}},
        {-500, "500", "num_cout_HP_1.png", {255, 0, 0}},
        {"1200", "1200", "num_plus_HP_1.png", {80, 250, 0}},
    };
    for (const auto& c : cases) {
        auto parent = holder();
        ZUVOAddTestFly(parent.get(), c.value, 10, 20, 3);
        ASSERT_EQ(parent->childrenCount(), 1u);
        auto effect = parent->children()[0];
        EXPECT_EQ(effect->getLocalZOrder(), 99);
        EXPECT_FLOAT_EQ(effect->getScale(), 0.7f);
        auto digits = std::dynamic_pointer_cast<engine::Label>(effect->children()[0]);
        ASSERT_NE(digits, nullptr);
        EXPECT_EQ(digits->getString(), c.digits);
        auto sign = std::dynamic_pointer_cast<engine::Sprite>(effect->children()[1]);
        ASSERT_NE(sign, nullptr);
        EXPECT_EQ(sign->fileName(), c.sign);
        auto word = std::dynamic_pointer_cast<engine::Label>(effect->children()[2]);
        ASSERT_NE(word, nullptr);
        EXPECT_EQ(word->getString(), ZUVOGetLanguage("ID100220"));
        EXPECT_EQ(word->getColor(), c.wordColour);
        advance(0.5);
        // From y 20 the number climbs 25 in half a second and is still almost opaque; by 1.05 s it
        // has removed itself.
        EXPECT_NEAR(effect->getPositionY(), 45, 1.5);
        EXPECT_GT(effect->getOpacity(), 200);
        advance(0.55);
        EXPECT_EQ(parent->childrenCount(), 0u);
    }
    auto parent = holder();
    // A null value adds nothing at all, not even an empty node.
    ZUVOAddTestFly(parent.get(), nullptr, 0, 0, 3);
    EXPECT_EQ(parent->childrenCount(), 0u);
}

TEST_F(ToolkitEffectsTest, LootPanelShowsCoinsOnlyWhenThereAreSome)
{
    // Without coins the panel's first child stays in place but hidden, and the coin amount is left
    // out, giving two children instead of three. The text label comes last either way, hence
    // back() below.
    for (int64_t coins : {0, 350}) {
        auto parent = holder();
        ZUVOAddTestFly(parent.get(), "强化符*2\n新兵之剑*1", 320, 500, 4, 2, {}, coins);
        ASSERT_EQ(parent->childrenCount(), 1u);
        auto panel = parent->children()[0];
        EXPECT_EQ(panel->getLocalZOrder(), 100);
        EXPECT_EQ(panel->getContentSize(), (engine::Size{300, 200}));
        EXPECT_EQ(panel->children()[0]->isVisible(), coins != 0);
        EXPECT_EQ(panel->childrenCount(), coins != 0 ? 3u : 2u);
        auto lines = std::dynamic_pointer_cast<engine::Label>(panel->children().back());
        ASSERT_NE(lines, nullptr);
        EXPECT_EQ(lines->outlineWidth(), 2);
        EXPECT_EQ(lines->getPosition(), (engine::Vec2{0, 65}));
        advance(1);
        // The panel starts at y 500 and has risen 65 after one second.
        EXPECT_NEAR(panel->getPositionY(), 565, 2);
        advance(1.05);
        EXPECT_EQ(parent->childrenCount(), 0u);
    }
}

TEST_F(ToolkitEffectsTest, SuccessStampGrowsWithItsEcho)
{
    auto parent = holder();
    auto stamp = ZUVOCommonSuccessAction(parent.get(), "text_qianghua_chenggong.png", {320, 780});
    EXPECT_EQ(parent->getChildByName(kSuccessStampName), stamp);
    EXPECT_EQ(stamp->getLocalZOrder(), 9999);
    EXPECT_EQ(stamp->childrenCount(), 2u);
    // The echo is a sibling of the stamp, not a child, which makes two nodes under the parent
    // until it removes itself.
    EXPECT_EQ(parent->childrenCount(), 2u);
    EXPECT_FLOAT_EQ(stamp->getScale(), 0);
    advance(0.3);
    EXPECT_FLOAT_EQ(stamp->getScale(), 1);
    EXPECT_EQ(stamp->getOpacity(), 255);
    EXPECT_EQ(parent->childrenCount(), 1u); // the echo is gone
    EXPECT_EQ(stamp->getPosition(), (engine::Vec2{320, 780}));
}

TEST_F(ToolkitEffectsTest, ArtifactRevealEndsThroughItsButton)
{
    for (int kind : {1, 2}) {
        // The reveal plays 18 frames a second, so the button is due after 20 / 18, about 1.11 s,
        // or 16 / 18, about 0.89 s. The checks fall 0.05 s to either side of that.
        float frames = kind == 1 ? 20 : 16;
        nlohmann::json piece = {{"eid", "55"}, {"etype", "1"}};
        auto cell = engine::Node::create();
        // The map is keyed by number while the piece carries its eid as text, so the lookup has to
        // convert it to find this cell.
        ZUVO_Bag_Sprite[55] = cell;
        ZUVOGodAnimation(kind, piece);
        auto overlay = std::dynamic_pointer_cast<engine::LayerColor>(toolRoot->children().back());
        ASSERT_NE(overlay, nullptr);
        EXPECT_EQ(overlay->getLocalZOrder(), 99);
        EXPECT_EQ(overlay->getOpacity(), 178);
        advance(frames / 18 - 0.05);
        EXPECT_EQ(overlay->getChildByName("GodButton"), nullptr);
        advance(0.1);
        auto button = overlay->getChildByName<ui::Button>("GodButton");
        ASSERT_NE(button, nullptr) << kind;
        EXPECT_EQ(button->getTitleText(), ZUVOGetLanguage("ID3384"));
        EXPECT_EQ(overlay->childrenCount(), 1u + 1 + 1 + 1 + 6 + 1);

        engine::Size size = button->getContentSize();
        engine::Vec2 centre = button->convertToWorldSpace({size.width / 2, size.height / 2});
        auto& touches = engine::Director::instance().eventDispatcher();
        touches.dispatchTouch(engine::TouchPhase::Began, centre);
        touches.dispatchTouch(engine::TouchPhase::Ended, centre);
        // The overlay goes within the touch itself; no time is stepped before this check.
        EXPECT_EQ(overlay->parent(), nullptr);
        // The root is kept across both passes, so the details opened add up to 1 and then 2.
        ASSERT_EQ(toolRoot->details.size(), static_cast<size_t>(kind));
        EXPECT_EQ(toolRoot->details.back(), std::make_pair(1, cell));
    }
}

TEST_F(ToolkitEffectsTest, GuideHandIsAddedOnce)
{
    auto button = holder();
    button->setContentSize({100, 60});
    ZUVOTastGuideControlFinger(button.get());
    // The second call finds the hand by its tag and leaves it alone; a second hand would run a
    // second animation on top of the first.
    ZUVOTastGuideControlFinger(button.get());
    ASSERT_EQ(button->childrenCount(), 1u);
    auto hand = button->getChildByTag(kTaskFingerTag);
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getLocalZOrder(), 666);
    EXPECT_EQ(hand->getPosition(), (engine::Vec2{80, 0}));
    EXPECT_EQ(hand->getNumberOfRunningActions(), 1u);
}

TEST_F(ToolkitEffectsTest, WalkersCrossAndLeave)
{
    auto w = ZUVOGetRoleAnimation("2_1", 1, 3);
    float width = w->getContentSize().width;
    auto parent = holder();
    parent->addChild(w);
    w->setPosition(640 + width * 3, 100);
    // The walker covers 700 plus three of its widths at one width a second. One that is 100 wide
    // would need 1000 / 100 = 10 s to cross and remove itself.
    advance((700 + width * 3) / width + 0.05);
    EXPECT_EQ(w->parent(), nullptr);

    // About one call in four sends a group.
    engine::seedRandom(7);
    int groups = 0;
    for (int i = 0; i < 200; ++i) {
        auto p = holder();
        ZUVOsetRoleAnimation(p.get(), 100, 3, 2, 3);
        if (p->childrenCount() > 0) {
            ++groups;
            // A call sends either nobody or a group of at most three.
            EXPECT_LE(p->childrenCount(), 3u);
            auto first = std::dynamic_pointer_cast<engine::Sprite>(p->children()[0]);
            EXPECT_TRUE(first->isFlippedX());
            // The first walker starts one full width outside the left edge and is mirrored to face
            // the way it walks.
            EXPECT_FLOAT_EQ(first->getPositionX(), -first->getContentSize().width);
            EXPECT_EQ(first->getLocalZOrder(), 3);
        }
        p->removeFromParent();
    }
    // One in four of 200 calls is about 50 groups. The bounds are wide, and the fixed seed makes
    // the count the same on each run.
    EXPECT_GT(groups, 30);
    EXPECT_LT(groups, 75);
}

TEST_F(ToolkitEffectsTest, TaskFlourishAndBeams)
{
    ZUVOSettastSuccessAnimation();
    auto panel = std::dynamic_pointer_cast<engine::LayerColor>(toolRoot->children().back());
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getLocalZOrder(), 1000);
    EXPECT_EQ(panel->getOpacity(), 110);
    advance(0.3);
    EXPECT_NEAR(panel->children()[0]->getPositionX(), 320, 0.5);
    // At 1.25 s in all the panel must still be there, and at 1.35 s it must be gone.
    advance(0.95);
    EXPECT_NE(panel->parent(), nullptr);
    advance(0.1);
    EXPECT_EQ(panel->parent(), nullptr);

    auto node = holder();
    ZUVOAddAddGuangAction(node.get());
    ASSERT_EQ(node->childrenCount(), 5u);
    auto beam = node->children()[0];
    // The beams hang from their top middle, so turning them swings the lower end.
    EXPECT_EQ(beam->getAnchorPoint(), (engine::Vec2{0.5f, 1}));
    EXPECT_FLOAT_EQ(beam->getRotation(), -40);
    advance(4);
    // The first beam goes from -40 to -52 in four seconds while widening to 1, then takes another
    // four to return to its angle and to a width of 0.6.
    EXPECT_NEAR(beam->getRotation(), -40 - 3 - 9, 0.5); // d = -3, then s + 3 = -9
    EXPECT_NEAR(beam->getScaleX(), 1, 0.01);
    advance(4);
    EXPECT_NEAR(beam->getRotation(), -40, 0.5);
    EXPECT_NEAR(beam->getScaleX(), 0.6f, 0.01);
}

} // namespace
