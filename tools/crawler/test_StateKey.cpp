// What makes two states of the client one state for the crawler: what the
// player sees, not the clock it runs on.
#include "tools/crawler/StateKey.h"

#include <gtest/gtest.h>

#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/Layout.h"

namespace {

using engine::Label;
using engine::Sprite;

TEST(StateKeyTest, DigitRunsAreMasked)
{
    const std::pair<const char*, const char*> cases[] = {
        {"剩余时间 00:12:33", "剩余时间 #:#:#"},
        {"今日剩余3次", "今日剩余#次"},
        {"effect_finger_04.png", "effect_finger_#.png"},
        {"铜钱", "铜钱"},
        {"", ""},
    };
    for (const auto& [text, masked] : cases)
        EXPECT_EQ(crawler::maskDigits(text), masked) << text;
}

class StateKeyTreeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = engine::Node::create();
        panel = ui::Layout::create();
        panel->setName("Panel");
        root->addChild(panel);
        timer = Label::createWithSystemFont("剩余 00:12", "Arial", 20);
        panel->addChild(timer);
        before = crawler::stateKey(*root);
    }

    engine::Ptr<engine::Node> root;
    engine::Ptr<ui::Layout> panel;
    engine::Ptr<Label> timer;
    std::string before;
};

TEST_F(StateKeyTreeTest, ATimerTickingIsTheSameStateAndOtherWordsAreNot)
{
    timer->setString("剩余 00:11");
    EXPECT_EQ(crawler::stateKey(*root), before);
    timer->setString("已领取");
    EXPECT_NE(crawler::stateKey(*root), before);
}

TEST_F(StateKeyTreeTest, APopupCountsOnceItShows)
{
    auto popup = ui::Layout::create();
    popup->setName("Popup");
    popup->setVisible(false);
    popup->addChild(Label::createWithSystemFont("确定", "Arial", 20));
    root->addChild(popup);
    EXPECT_EQ(crawler::stateKey(*root), before);
    popup->setVisible(true);
    EXPECT_NE(crawler::stateKey(*root), before);
}

TEST_F(StateKeyTreeTest, AWidgetsPictureCountsAndFlourishesAndFreeSpritesDoNot)
{
    // A finger or glow playing its frames, a chat line another player
    // wrote, a battle field's sprites: the same state.
    panel->addChild(Sprite::create("effect_finger_01.png"));
    auto line = ui::Layout::create();
    line->setName("ChatLine");
    line->addChild(Label::createWithSystemFont("有人一起打世界BOSS吗？", "Arial", 20));
    panel->addChild(line);
    auto field = engine::Node::create();
    field->addChild(Sprite::create("lvwalk_01.png"));
    root->addChild(field);
    EXPECT_EQ(crawler::stateKey(*root), before);
    // An icon the panel shows is part of what the player sees.
    panel->addChild(Sprite::create("icon_click.png"));
    EXPECT_NE(crawler::stateKey(*root), before);
}

} // namespace
