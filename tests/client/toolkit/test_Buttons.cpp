#include "Singleton/ZUVOButtons.h"

#include "Configures/DesignTables.h"
#include "Layer/AlterView/ExplainBox.h"
#include "Singleton/ZUVOData.h"
#include "ToolkitTestEnv.h"
#include "engine/action/Action.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"

namespace {

class ButtonHelperTest : public ToolkitTestEnv {
protected:
    engine::Ptr<ui::Button> button(engine::Vec2 anchor = {0.5f, 0.5f})
    {
        auto b = ui::Button::create("btn_blue_01.png");
        b->setContentSize({200, 80});
        b->setAnchorPoint(anchor);
        b->setPosition(100, 100);
        toolRoot->addChild(b);
        return b;
    }
};

TEST_F(ButtonHelperTest, PressShrinksAroundTheMiddleAndSpringsBack)
{
    struct Case {
        engine::Vec2 anchor;
        engine::Vec2 pressedAt;
    } cases[] = {{{0.5f, 0.5f}, {100, 100}}, {{0, 0}, {106, 102.4f}}, {{1, 1}, {94, 97.6f}}};
    for (const auto& c : cases) {
        auto b = button(c.anchor);
        b->setHighlighted(true);
        ZUVOButtonTouchCheckAction(b.get());
        ASSERT_NE(b->getActionByTag(kPressScaleActionTag), nullptr);
        ASSERT_NE(b->getActionByTag(kPressMoveActionTag), nullptr);
        engine::Director::instance().advance(1.0 / 6);
        EXPECT_NEAR(b->getScaleX(), 0.94f, 1e-4);
        EXPECT_NEAR(b->getPositionX(), c.pressedAt.x, 1e-3);
        EXPECT_NEAR(b->getPositionY(), c.pressedAt.y, 1e-3);

        b->setHighlighted(false);
        ZUVOButtonTouchCheckAction(b.get());
        engine::Director::instance().advance(1.0 / 6);
        EXPECT_NEAR(b->getScaleX(), 1, 1e-4);
        EXPECT_NEAR(b->getPositionX(), 100, 1e-3);
        EXPECT_NEAR(b->getPositionY(), 100, 1e-3);
    }
}

TEST_F(ButtonHelperTest, RepeatedPressesRunTheFeedbackOnce)
{
    auto b = button();
    b->setScale(2);
    b->setHighlighted(true);
    ZUVOButtonTouchCheckAction(b.get());
    engine::Director::instance().advance(0.1);
    ZUVOButtonTouchCheckAction(b.get()); // a moved event: same state
    engine::Director::instance().advance(0.1);
    EXPECT_NEAR(b->getScaleX(), 1.88f, 1e-4); // 0.94 of the base scale 2
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);

    // Another target moves while the button reports its state.
    auto icon = engine::Sprite::create();
    toolRoot->addChild(icon);
    b->setHighlighted(false);
    ZUVOButtonTouchCheckAction(b.get(), icon.get());
    engine::Director::instance().advance(0.2);
    EXPECT_NEAR(icon->getScaleX(), 1, 1e-4);
    EXPECT_NEAR(b->getScaleX(), 1.88f, 1e-4);
}

TEST_F(ButtonHelperTest, ItemTooltipShowsWhileHeld)
{
    auto b = button();
    b->setHighlighted(true);
    ExplainBoxButton(b.get(), "513");
    auto made = scene->getChildByTag(kExplainBoxTag);
    ExplainBoxButton(b.get(), "513"); // moved, still on the icon
    auto box = std::dynamic_pointer_cast<ExplainBox>(scene->getChildByTag(kExplainBoxTag));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box, made); // made once
    EXPECT_EQ(box->itemName(), configures::designRow("cfg_item", 513)->text("name"));
    EXPECT_EQ(box->getLocalZOrder(), kExplainBoxZOrder);
    EXPECT_FLOAT_EQ(box->getPositionX(), 320);
    EXPECT_FLOAT_EQ(box->getPositionY(), 100 + 40 + 50);

    b->setHighlighted(false); // slid off
    ExplainBoxButton(b.get(), "513");
    EXPECT_EQ(scene->getChildByTag(kExplainBoxTag), nullptr);
    ExplainBoxButton(b.get(), "513"); // released
    EXPECT_EQ(scene->getChildByTag(kExplainBoxTag), nullptr);

    // A vanished button's tooltip can still be cleared.
    b->setHighlighted(true);
    ExplainBoxButton(b.get(), "513");
    ExplainBoxButton(nullptr, "513");
    EXPECT_EQ(scene->getChildByTag(kExplainBoxTag), nullptr);
}

TEST_F(ButtonHelperTest, PropertyTipListsItsLines)
{
    auto b = button();
    b->setHighlighted(true);
    ZUVOShowPropertyTip(b.get(), {});
    EXPECT_EQ(scene->getChildByName("PropertyTip"), nullptr);
    ZUVOShowPropertyTip(b.get(), {"力量+5", "敏捷+3"});
    auto box = scene->getChildByName("PropertyTip");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), kPropertyTipZOrder);
    EXPECT_EQ(box->getContentSize(), (engine::Size{200, 80}));
    ASSERT_EQ(box->childrenCount(), 2u);
    auto first = std::dynamic_pointer_cast<engine::Label>(box->children()[0]);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getString(), "力量+5");
    EXPECT_FLOAT_EQ(first->getPositionY(), 10 + 1.5f * 30);
    b->setHighlighted(false);
    ZUVOShowPropertyTip(b.get(), {"力量+5"});
    EXPECT_EQ(scene->getChildByName("PropertyTip"), nullptr);
}

TEST_F(ButtonHelperTest, TwoPartLabelsSplitBetweenCharacters)
{
    struct Case {
        std::string text, left, right, font;
    } cases[] = {
        {"确定", "确", "定", "language4.fnt"},
        {"一键强化", "一键", "强化", "language3.fnt"},
        {"领取奖励了", "领取", "奖励了", "language3.fnt"},
        {"OK", "O", "K", "language4.fnt"},
    };
    auto b = button();
    b->setTitleText("old");
    for (const auto& c : cases) {
        ZUVOButtonAddText(c.text, b.get(), std::nullopt, std::nullopt, engine::Color3B{1, 2, 3});
        auto left = b->getChildByName<engine::Label>("font1");
        auto right = b->getChildByName<engine::Label>("font2");
        ASSERT_TRUE(left && right);
        EXPECT_EQ(left->getString(), c.left);
        EXPECT_EQ(right->getString(), c.right);
        EXPECT_EQ(left->fontFile(), c.font);
        EXPECT_EQ(left->getPosition(), (engine::Vec2{0, 89}));
        EXPECT_EQ(right->getPosition(), (engine::Vec2{100, 46}));
        EXPECT_EQ(right->getAnchorPoint(), (engine::Vec2{1, 0.5f}));
        EXPECT_EQ(left->getColor(), (engine::Color3B{1, 2, 3}));
        size_t halves = 0;
        for (const auto& child : b->children())
            halves += child->getName() == "font1" || child->getName() == "font2";
        EXPECT_EQ(halves, 2u);
    }
    EXPECT_EQ(b->getTitleText(), "");
}

TEST_F(ButtonHelperTest, PadlockAndNewBadge)
{
    auto entry = engine::Node::create();
    entry->setContentSize({200, 150});
    ZUVOisBtnSuo(false, entry.get());
    ZUVOisBtnSuo(false, entry.get());
    ASSERT_EQ(entry->childrenCount(), 1u);
    auto lock = entry->getChildByName("open");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->getLocalZOrder(), 99);
    EXPECT_FLOAT_EQ(lock->getScale(), 0.8f);
    ZUVOisBtnSuo(true, entry.get());
    EXPECT_EQ(entry->childrenCount(), 0u);

    // The home page is not built yet: no badge.
    auto& home = installFake<FakeHome>();
    ZUVOisBtnNew(ZUVO_MainFunction::Manor);
    home.entries[ZUVO_MainFunction::Manor] = entry;
    ZUVOisBtnNew(ZUVO_MainFunction::Manor);
    ZUVOisBtnNew(ZUVO_MainFunction::Manor);
    auto badge = entry->getChildByName<engine::Sprite>("new");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(entry->childrenCount(), 1u);
    EXPECT_EQ(badge->fileName(), "icon_gongneng_new.png");
    ZUVOisBtnNew(ZUVO_MainFunction::Manor, true);
    EXPECT_EQ(entry->getChildByName("new"), nullptr);
    // The campaign entries are the hub's own (there is none here), not the home page's.
    home.entries[ZUVO_MainFunction::MapCopy] = entry;
    ZUVOisBtnNew(ZUVO_MainFunction::MapCopy);
    EXPECT_EQ(entry->getChildByName("new"), nullptr);

    // A jump opens the function and never adds a badge.
    ZUVOisBtnNew(ZUVO_MainFunction::RongLu, false, true, 14);
    ZUVOisBtnNew(ZUVO_MainFunction::MapCopy, false, true);
    EXPECT_EQ(toolRoot->gotos, (std::vector<int>{14, ZUVO_OpenIndex::MapCopy}));
    EXPECT_EQ(entry->getChildByName("new"), nullptr);
}

} // namespace
