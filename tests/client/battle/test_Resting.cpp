/*
 * Runs the resting screen and its banners through simulated time and checks positions, visibility
 * and texts at chosen moments. SetUp leaves a hidden screen under a bare node; slideIn and
 * slideOut get that node as an argument and put their banners on it, which is where banners()
 * finds them. Speech requests go through static calls that the screen hears only between roleSay
 * and unRoleSay, so the speech state is cleared before and after a test.
 */
#include "Battle2TestEnv.h"
#include "Layer/FightLayer/StartFightUI.h"
#include "Layer/FightLayer/WaitForFightLayer.h"
#include "Singleton/ZUVORoleSayControl.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

namespace {

class RestingTest : public Battle2TestEnv {
protected:
    void SetUp() override
    {
        Battle2TestEnv::SetUp();
        ZUVORoleSayControl::resetInfo();
        tab = engine::Node::create();
        layer->addChild(tab);
        screen = WaitForFightLayer::create();
        tab->addChild(screen, WaitForFightLayer::kZOrder);
    }
    void TearDown() override
    {
        // These calls act on static state that outlives the fixture. TearDown also runs after a
        // fatal assertion, so a test that stops half-way does not hand its speech state to the
        // next one.
        ZUVORoleSayControl::setTopOpen(false);
        ZUVORoleSayControl::resetInfo();
        Battle2TestEnv::TearDown();
    }
    // Collects the direct children of tab that are banners, in child order. The screen is a child
    // of tab too, but the cast yields null for it. A banner that has detached itself no longer
    // turns up, so an empty result means none is attached.
    std::vector<engine::Ptr<StartFightUI>> banners() const
    {
        std::vector<engine::Ptr<StartFightUI>> out;
        for (const auto& child : tab->children())
            if (auto b = std::dynamic_pointer_cast<StartFightUI>(child))
                out.push_back(b);
        return out;
    }
    engine::Ptr<engine::Node> bubble(int tag) const { return screen->stage()->getChildByTag(tag); }

    engine::Ptr<engine::Node> tab;
    engine::Ptr<WaitForFightLayer> screen;
};

TEST_F(RestingTest, SlidesInWithRestingBannerAndOutWithStartBanner)
{
    EXPECT_FLOAT_EQ(screen->getPositionY(), WaitForFightLayer::kHiddenY);
    EXPECT_FALSE(screen->_isShow);
    // _isShow turns true in the call itself, before any frame is drawn, so the repeated call is
    // refused although the screen has not moved yet.
    ASSERT_TRUE(screen->slideIn(tab.get()));
    EXPECT_TRUE(screen->_isShow);
    EXPECT_FALSE(screen->slideIn(tab.get()));  // already shown
    // Still one banner, so the refused call added none. The check is fatal because the next line
    // indexes the vector.
    ASSERT_EQ(banners().size(), 1u);
    auto rest = banners()[0];
    EXPECT_EQ(rest->getLocalZOrder(), 39);
    EXPECT_FLOAT_EQ(rest->getPositionY(), 676);
    EXPECT_FALSE(rest->isVisible());
    EXPECT_EQ(std::static_pointer_cast<ui::ImageView>(rest->horn())->getFile(), "role_xiuxi_laba.png");
    advance(0.525);
    EXPECT_TRUE(rest->isVisible());
    EXPECT_FLOAT_EQ(screen->getPositionY(), 666);
    // About 1.67 s more, so roughly 2.19 s after slideIn; the banner has removed itself from its
    // parent by then.
    advance(40.0 / 24);
    EXPECT_FALSE(attached(rest));

    int hidden = 0;
    // The counter belongs to this accepted request. The refused slideOut below passes no callback,
    // and the final count of 1 shows that the callback ran once.
    ASSERT_TRUE(screen->slideOut(tab.get(), [&] { ++hidden; }));
    EXPECT_TRUE(screen->isLeaving());
    EXPECT_FALSE(screen->slideIn(tab.get()));   // requests while leaving are dropped
    EXPECT_FALSE(screen->slideOut(tab.get()));
    ASSERT_EQ(banners().size(), 1u);
    auto start = banners()[0];
    EXPECT_EQ(std::static_pointer_cast<ui::ImageView>(start->horn())->getFile(), "role_zhandou_laba.png");
    advance(1.0);
    EXPECT_FLOAT_EQ(screen->getPositionY(), 666);  // waits a second
    // 1.45 s after the request the screen is nearly out, and at 1.55 s it rests at its hidden
    // height. The start banner rises along with it.
    advance(0.45);
    EXPECT_GT(screen->getPositionY(), 1100);
    EXPECT_GT(start->getPositionY(), 676 + 400);
    advance(0.1);
    EXPECT_FLOAT_EQ(screen->getPositionY(), WaitForFightLayer::kHiddenY);
    EXPECT_FALSE(screen->_isShow);
    EXPECT_FALSE(screen->isLeaving());
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(banners().empty());
    EXPECT_FALSE(screen->slideOut(tab.get()));  // hidden: nothing to leave
}

TEST_F(RestingTest, RestingBannerPiecesLeaveTogetherStartBannerStays)
{
    for (int kind : {StartFightUI::kResting, StartFightUI::kFightAgain}) {
        auto banner = StartFightUI::create(kind);
        layer->addChild(banner);
        banner->startAction();
        EXPECT_FLOAT_EQ(banner->figure()->getPositionY(), -150);
        EXPECT_EQ(banner->text()->getOpacity(), 50);
        advance(0.5);
        EXPECT_FLOAT_EQ(banner->figure()->getPositionX(), 155);
        EXPECT_FLOAT_EQ(banner->figure()->getPositionY(), 103);
        EXPECT_TRUE(banner->horn()->isVisible());
        EXPECT_NEAR(banner->text()->getScale(), 1, 1e-4);
        // Heights are taken at 0.5 s, once the pieces have settled, so that the later comparison
        // measures the drop alone.
        float hornY = banner->horn()->getPositionY(), textY = banner->text()->getPositionY();
        advance(1.2);  // 1.7 s: a resting banner has left by 1.5 + 1/6 s
        // A resting figure ends at 103 - 230 = -127, while that of the other kind stays at 103.
        // Horn and text must shift by the same amount.
        float drop = kind == StartFightUI::kResting ? -230 : 0;
        EXPECT_NEAR(banner->figure()->getPositionY(), 103 + drop, 1e-3) << kind;
        EXPECT_NEAR(banner->horn()->getPositionY(), hornY + drop, 1e-3) << kind;
        EXPECT_NEAR(banner->text()->getPositionY(), textY + drop, 1e-3) << kind;
    }
}

TEST_F(RestingTest, BubbleByBytesAndSpeakerAndTalkEnds)
{
    screen->roleSay();
    // These characters take three bytes each in UTF-8, so the texts are 9, 12, 6 and 12 bytes
    // long. The two 12-byte texts get size 22 and bubbles 9 and 11; the shorter ones get size 30
    // and bubbles 10 and 12.
    struct Case {
        bool first;
        std::string text;
        int bubble;
        float size;
    } cases[] = {{true, "休息吧", 10, 30}, {true, "休息一下", 9, 22}, {false, "好的", 12, 30}, {false, "好的好的", 11, 22}};
    for (const auto& c : cases) {
        // The label is filled at the request, while the bubble stays hidden for the 3 s passed as
        // delay. It is seen at 3.025 s and gone at 5.025 s, so the next case starts with this
        // bubble hidden.
        ZUVORoleSayControl::topRoleSay(c.first, c.text, 3);
        auto label = ui::findByTag<ui::Text>(bubble(c.bubble), 2);
        EXPECT_EQ(label->getString(), c.text);
        EXPECT_FLOAT_EQ(label->getFontSize(), c.size);
        EXPECT_FALSE(bubble(c.bubble)->isVisible());
        advance(3.025);
        EXPECT_TRUE(bubble(c.bubble)->isVisible()) << c.text;
        advance(2);
        EXPECT_FALSE(bubble(c.bubble)->isVisible());
    }
    ZUVORoleSayControl::topRoleSay(true, "休息吧", 0);
    advance(0.05);
    EXPECT_TRUE(bubble(10)->isVisible());
    // Hides a bubble that is still showing at once, without a frame being drawn.
    screen->unRoleSay();
    EXPECT_FALSE(bubble(10)->isVisible());
    ZUVORoleSayControl::topRoleSay(true, "休息吧", 0);  // the screen no longer listens
    advance(0.05);
    EXPECT_FALSE(bubble(10)->isVisible());
}

TEST_F(RestingTest, LeftFigureByRoleSex)
{
    auto left = std::static_pointer_cast<ui::ImageView>(screen->stage()->getChildByTag(6));
    EXPECT_EQ(left->getFile(), "icon_daiji_ren_04.png");
    User::getInstance().sex = 2;
    // The picture is picked while a screen is being created, so the changed sex is checked on a
    // new screen.
    auto other = WaitForFightLayer::create();
    EXPECT_EQ(std::static_pointer_cast<ui::ImageView>(other->stage()->getChildByTag(6))->getFile(), "icon_daiji_ren_06.png");
}

TEST_F(RestingTest, LongRestKeepsFirefliesBoundedAndCrowFlying)
{
    size_t most = 0;
    int drops = 0;
    for (int second = 0; second < 300; ++second) {
        advance(1);
        most = std::max(most, screen->fireflies()->children().size());
        // Sampled once a second, so one long drop may count several times; only a total above zero
        // matters.
        if (screen->dropping()->isVisible())
            ++drops;
    }
    EXPECT_GT(most, 0u);
    // A batch lives at most 12 s and the next starts at least 1 s later.
    EXPECT_LE(most, 60u);
    EXPECT_GT(drops, 0);
    EXPECT_LE(screen->crow()->getPositionX(), 700);
    EXPECT_GE(screen->crow()->getPositionX(), -60);
}

} // namespace
