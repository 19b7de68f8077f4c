/*
 * Checks the helpers that dress up a button: press feedback, tooltips shown while held, captions
 * split in two, and the padlock and new badges. The helpers are called again on each touch event
 * and read the button's highlight to tell press from release, so the tests set the highlight by
 * hand before a call. They recognise their earlier work by the tag or name of a node, which is why
 * calling twice must not add a second one. Scale and movement are actions, so the director's clock
 * has to advance before their results are read.
 */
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
    // The fixed size of 200 by 80 and position of 100, 100 are what the expected offsets in the
    // tests below are worked out from.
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
    // At scale 0.94 the button loses 12 of its width and 4.8 of its height. To keep the middle
    // still, a button anchored at its lower left corner must move by half of that, to 106, 102.4,
    // and one anchored at its upper right corner by the same amount the other way, to 94, 97.6. A
    // centred anchor needs no move.
    struct Case {
        engine::Vec2 anchor;
        engine::Vec2 pressedAt;
    } cases[] = {{{0.5f, 0.5f}, {100, 100}}, {{0, 0}, {106, 102.4f}}, {{1, 1}, {94, 97.6f}}};
    for (const auto& c : cases) {
        auto b = button(c.anchor);
        b->setHighlighted(true);
        ZUVOButtonTouchCheckAction(b.get());
        // Scale and move run as two actions under separate tags, so each can be looked up on its
        // own.
        ASSERT_NE(b->getActionByTag(kPressScaleActionTag), nullptr);
        ASSERT_NE(b->getActionByTag(kPressMoveActionTag), nullptr);
        engine::Director::instance().advance(1.0 / 6);
        EXPECT_NEAR(b->getScaleX(), 0.94f, 1e-4);
        EXPECT_NEAR(b->getPositionX(), c.pressedAt.x, 1e-3);
        EXPECT_NEAR(b->getPositionY(), c.pressedAt.y, 1e-3);

        b->setHighlighted(false);
        // Release has to land on the original scale and position for every anchor; a rest position
        // taken from the shrunken button would drift with each press.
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
    // Stops partway, so that the next call arrives while the feedback may still be running.
    engine::Director::instance().advance(0.1);
    ZUVOButtonTouchCheckAction(b.get()); // a moved event: same state
    engine::Director::instance().advance(0.1);
    EXPECT_NEAR(b->getScaleX(), 1.88f, 1e-4); // 0.94 of the base scale 2
    // A restart at 0.1 s could leave an action unfinished here or shrink the button a second time,
    // to below 1.88.
    EXPECT_EQ(b->getNumberOfRunningActions(), 0u);

    // Another target moves while the button reports its state.
    auto icon = engine::Sprite::create();
    toolRoot->addChild(icon);
    b->setHighlighted(false);
    // With a second argument the scaling goes to that node. The icon was never pressed, so a
    // release leaves it at 1, while the button keeps its pressed scale of 1.88 although its
    // highlight is now off.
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
    // The box hangs on the scene, not on the button, and is found there by its tag.
    auto made = scene->getChildByTag(kExplainBoxTag);
    ExplainBoxButton(b.get(), "513"); // moved, still on the icon
    auto box = std::dynamic_pointer_cast<ExplainBox>(scene->getChildByTag(kExplainBoxTag));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box, made); // made once
    EXPECT_EQ(box->itemName(), configures::designRow("cfg_item", 513)->text("name"));
    EXPECT_EQ(box->getLocalZOrder(), kExplainBoxZOrder);
    EXPECT_FLOAT_EQ(box->getPositionX(), 320);
    // The box stands above the button: its y of 100, plus half its height, 40, plus a gap of 50,
    // gives 190. Its x is the middle of the 640 wide area, whatever the button's own x.
    EXPECT_FLOAT_EQ(box->getPositionY(), 100 + 40 + 50);

    b->setHighlighted(false); // slid off
    ExplainBoxButton(b.get(), "513");
    EXPECT_EQ(scene->getChildByTag(kExplainBoxTag), nullptr);
    // The release after sliding off finds no box left to remove, and must neither fail nor make a
    // new one.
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
    // An empty list makes no box, even while the button is held.
    ZUVOShowPropertyTip(b.get(), {});
    EXPECT_EQ(scene->getChildByName("PropertyTip"), nullptr);
    ZUVOShowPropertyTip(b.get(), {"力量+5", "敏捷+3"});
    auto box = scene->getChildByName("PropertyTip");
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getLocalZOrder(), kPropertyTipZOrder);
    // Two rows of 30 plus a margin of 10 above and below give the height of 80. The first line
    // takes the upper row, whose middle is at 10 + 45 = 55.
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
    // The left half gets half the characters, rounded down, so five characters split into two and
    // three. The count must be in characters: a Chinese one takes three bytes in UTF-8, and a
    // split by bytes could cut through it. Captions of two characters use language4.fnt, the
    // longer ones here language3.fnt.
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
        // The left half hangs by its left edge and the right half by its right edge, so each grows
        // inward from its position.
        EXPECT_EQ(left->getAnchorPoint(), (engine::Vec2{0, 0.5f}));
        EXPECT_EQ(right->getAnchorPoint(), (engine::Vec2{1, 0.5f}));
        EXPECT_EQ(left->getColor(), (engine::Color3B{1, 2, 3}));
        size_t halves = 0;
        for (const auto& child : b->children())
            halves += child->getName() == "font1" || child->getName() == "font2";
        // The same button serves all the cases, so each call has to replace the halves of the one
        // before.
        EXPECT_EQ(halves, 2u);
    }
    // The plain title must be emptied, or it would be drawn together with the two halves.
    EXPECT_EQ(b->getTitleText(), "");
}

// The halves' boxes in the button's coordinates.
std::pair<engine::Rect, engine::Rect> captionBoxes(const engine::Node& button)
{
    // A half that is not there gives an empty rectangle rather than a null access.
    auto box = [&](const char* name) {
        auto half = button.getChildByName(name);
        return half ? half->boundingBox() : engine::Rect{};
    };
    return {box("font1"), box("font2")};
}

// Every caption lies wholly on its button, whatever the button's size: the
// positions asked for where the halves fit there (the bottom bar's tab form
// and its diagonal at the defaults), the diagonal scaled on other upright
// art, else side by side in the middle, shrunk on a button too small.
TEST_F(ButtonHelperTest, TwoPartLabelsLieWhollyOnTheirButton)
{
    // The default places, y 89 and 46, belong to a button 135 high. On art 110 high they scale by
    // 110 / 135 to about 72.5 and 37.5, with x at the two edges. In the last case y 89 lies above
    // a button only 64 high, so the positions asked for are dropped and the halves go side by
    // side.
    struct Case {
        const char* what;
        engine::Size size;
        std::string text;
        std::optional<engine::Vec2> left, right;
        // Set both or neither: the check reads rightAt whenever leftAt is present. Leaving them
        // empty selects the side-by-side checks.
        std::optional<engine::Vec2> leftAt, rightAt; // expected, when fixed
        bool shrunk = false;
    } cases[] = {
        {"tab form", {100, 135}, "神兽", {}, {}, engine::Vec2{0, 89}, engine::Vec2{100, 46}},
        {"dialog button", {160, 64}, "确定", {}, {}, {}, {}},
        {"row button", {120, 50}, "领取", {}, {}, {}, {}},
        {"four characters on a row button", {120, 50}, "一键强化", {}, {}, {}, {}},
        {"upright art", {80, 110}, "技能", {}, {}, engine::Vec2{0, 110.f * 89 / 135}, engine::Vec2{80, 110.f * 46 / 135}},
        {"too small", {40, 20}, "一键强化", {}, {}, {}, {}, true},
        {"positions that fit", {160, 64}, "查看", engine::Vec2{56, 32}, engine::Vec2{104, 32}, engine::Vec2{56, 32},
         engine::Vec2{104, 32}},
        {"positions off the button", {160, 64}, "查看", engine::Vec2{5, 89}, engine::Vec2{100, 46}, {}, {}},
    };
    searchSourceResources(); // the bitmap fonts' real sizes
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        auto b = button();
        // Lets the picture stretch to the content size, so that box and art agree; the plain
        // button at the end leaves this out.
        b->setScale9Enabled(true);
        b->setContentSize(c.size);
        ZUVOButtonAddText(c.text, b.get(), c.left, c.right);
        auto [first, second] = captionBoxes(*b);
        ASSERT_GT(first.size.width, 0);
        for (const auto& half : {first, second}) {
            EXPECT_GE(half.minX(), -1);
            EXPECT_GE(half.minY(), -1);
            EXPECT_LE(half.maxX(), c.size.width + 1);
            EXPECT_LE(half.maxY(), c.size.height + 1);
        }
        // Two layouts count as apart: the first half ending left of the second, or lying wholly
        // above it as on the diagonal. One unit of overlap is allowed for rounding.
        const bool apart = first.maxX() <= second.minX() + 1 || first.minY() >= second.maxY() - 1;
        EXPECT_TRUE(apart) << "the halves overlap";
        if (c.leftAt) {
            EXPECT_EQ(b->getChildByName("font1")->getPosition(), *c.leftAt);
            EXPECT_EQ(b->getChildByName("font2")->getPosition(), *c.rightAt);
        } else {
            // Side by side, read from left to right in the middle.
            EXPECT_NEAR(first.midY(), c.size.height / 2, 1);
            // The pair is centred as a whole: on a button 160 wide, the first half's left edge and
            // the second's right edge must average 80.
            EXPECT_NEAR((first.minX() + second.maxX()) / 2, c.size.width / 2, 1);
        }
        EXPECT_EQ(b->getChildByName("font1")->getScale() < 1, c.shrunk);
    }
    // A layout's tab-form box around a plain dialog-button picture: the
    // caption goes on the picture, side by side, not up the box's diagonal.
    auto plain = ui::Button::create("btn_blue_01.png");
    plain->setContentSize({100, 130});
    toolRoot->addChild(plain);
    ZUVOButtonAddText("神兽", plain.get());
    auto [first, second] = captionBoxes(*plain);
    // The captions are children of the button too, so the picture is picked out as a visible child
    // that the widget itself uses for drawing.
    engine::Rect art;
    for (const auto& child : plain->children())
        if (ui::Widget::isOwnRenderer(*child) && child->isVisible())
            art = child->boundingBox();
    // Without a picture shorter than the box, the bounds below would prove nothing.
    ASSERT_LT(art.size.height, 130);
    for (const auto& half : {first, second}) {
        EXPECT_GE(half.minY(), art.minY() - 1);
        EXPECT_LE(half.maxY(), art.maxY() + 1);
        EXPECT_GE(half.minX(), art.minX() - 1);
        EXPECT_LE(half.maxX(), art.maxX() + 1);
    }
    EXPECT_NEAR(first.midY(), second.midY(), 1);
}

TEST_F(ButtonHelperTest, PadlockAndNewBadge)
{
    auto entry = engine::Node::create();
    entry->setContentSize({200, 150});
    // False means locked and adds the padlock, once however often it is called; true takes it
    // away. The padlock's node is named "open".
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
    // The padlock is gone by now, so the single child counted below can only be the badge.
    home.entries[ZUVO_MainFunction::Manor] = entry;
    ZUVOisBtnNew(ZUVO_MainFunction::Manor);
    ZUVOisBtnNew(ZUVO_MainFunction::Manor);
    auto badge = entry->getChildByName<engine::Sprite>("new");
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(entry->childrenCount(), 1u);
    EXPECT_EQ(badge->fileName(), "icon_gongneng_new.png");
    // True as the second argument removes the badge instead of adding it.
    ZUVOisBtnNew(ZUVO_MainFunction::Manor, true);
    EXPECT_EQ(entry->getChildByName("new"), nullptr);
    // The campaign entries are the hub's own (there is none here), not the home page's.
    home.entries[ZUVO_MainFunction::MapCopy] = entry;
    ZUVOisBtnNew(ZUVO_MainFunction::MapCopy);
    EXPECT_EQ(entry->getChildByName("new"), nullptr);

    // A jump opens the function and never adds a badge.
    ZUVOisBtnNew(ZUVO_MainFunction::RongLu, false, true, 14);
    ZUVOisBtnNew(ZUVO_MainFunction::MapCopy, false, true);
    // The first jump passes its own index, 14; the second passes none and falls back to the index
    // that belongs to MapCopy.
    EXPECT_EQ(toolRoot->gotos, (std::vector<int>{14, ZUVO_OpenIndex::MapCopy}));
    EXPECT_EQ(entry->getChildByName("new"), nullptr);
}

} // namespace
