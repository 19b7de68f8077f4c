// Prompt boxes and the power toast, the busy overlay, digit numbers, the
// alter-view dialogs and the help page.
#include "ShellFixture.h"

#include <cmath>

#include "Layer/Shared/AlterView.h"
#include "Layer/Shared/HelpLayer.h"
#include "Layer/MainLayer/BottomLayer.h"
#include "Layer/Shared/LoadingLayer.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/UtilLayer/ExpNum.h"
#include "Layer/UtilLayer/PromptBoxLayer.h"
#include "engine/base/EventDispatcher.h"
#include "ui/Find.h"

namespace {

// Checks the sizes, texts, timing and touch handling of the popups and overlays laid over the
// screens. Simple widgets are created directly and put into an empty scene where time or touches
// matter, while dialogs and the help page go through the main screen and are then found by type
// among its children or the scene's. Scene time moves only when the harness runs frames, so
// lifetimes are checked just before and just after their end. The helper here repeats one Chinese
// character n times, to reach exact line lengths.
std::string chinese(int n)
{
    std::string s;
    for (int i = 0; i < n; ++i)
        s += "字";
    return s;
}

TEST_F(ShellTest, PlainPromptHeights)
{
    struct Case {
        bool asList;
        int characters;
        float height;
    };
    // The heights follow 40 plus 30 per row, with 15 characters to a row for a single string and
    // 20 for a list. So 16 characters need two rows, 40 + 60 = 100, while 20 in a list still fit
    // one, 70.
    const Case cases[] = {
        {false, 0, 40}, {false, 15, 70}, {false, 16, 100}, {true, 20, 70}, {true, 21, 100},
    };
    for (const auto& c : cases) {
        auto p = c.asList ? PromptBoxLayer::create(std::vector<std::string>{chinese(c.characters)})
                          : PromptBoxLayer::create(chinese(c.characters));
        EXPECT_FLOAT_EQ(p->contentHeight(), c.height) << c.characters;
        EXPECT_FLOAT_EQ(p->bandSize().height, c.height + 140) << c.characters;
        EXPECT_FLOAT_EQ(p->bandSize().width, 640);
    }
    // Each Latin letter counts 1 and the Chinese character 2, so the result is a display width;
    // the UTF-8 byte count would be 5.
    EXPECT_EQ(PromptBoxLayer::getLength("ab中"), 4);

    auto scene = harness.runScene();
    auto p = PromptBoxLayer::create("再见", 1.5f);
    scene->addChild(p);
    // 1.4 s is inside the lifetime of 1.5 s given above, and the further 0.2 s brings it to 1.6 s.
    harness.advance(1.4);
    EXPECT_TRUE(p->parent());
    harness.advance(0.2);
    EXPECT_FALSE(p->parent());
}

TEST_F(ShellTest, PowerToastCountsInSixteenSteps)
{
    auto scene = harness.runScene();
    struct Case {
        double from, change;
        const char* changeText;
        uint8_t red;
    };
    // One gain and one loss: the sign is set apart by spaces in the text, and the red part of the
    // colour tells the two apart. The gain is smaller than the number of steps, which brings in
    // the rounding case below.
    const Case cases[] = {{1000, 5, " + 5", 11}, {5000, -160, " - 160", 234}};
    for (const auto& c : cases) {
        auto p = PromptBoxLayer::createOther({}, 3, c.from, c.change);
        scene->addChild(p);
        ASSERT_TRUE(p->counter());
        auto change = p->changeLabel();
        EXPECT_EQ(change->getString(), c.changeText);
        EXPECT_EQ(change->getColor().r, c.red);
        // Each frame's value, equal neighbours merged, and how long each shows.
        std::vector<std::string> values{p->counter()->getString()};
        std::vector<int> frames{0};
        // Eighty frames of 0.025 s are 2 s, longer than sixteen steps of 1/12 s, about 1.33 s.
        for (int i = 0; i < 80; ++i) {
            harness.frames(1);
            const std::string now = p->counter()->getString();
            if (now != values.back()) {
                values.push_back(now);
                frames.push_back(0);
            }
            ++frames.back();
        }
        EXPECT_FALSE(change->parent()); // gone after 0.5 s
        std::vector<std::string> expected;
        for (int k = 0; k <= 16; ++k) {
            // Works the expected values out separately from the widget. For a change of -160 the
            // first step is -10, so 5000 is followed by 4990, and the last is 4840.
            double share = k == 0 ? 0 : std::floor(c.change * k / 16);
            // A step that rounds to nothing still counts as 1. With a change of 5, steps 1 to 3
            // give 0 and are lifted to 1, and steps 4 to 6 give 1 by themselves, so 1001 stays for
            // six steps.
            if (k > 0 && share == 0)
                share = 1;
            const std::string v = std::to_string(static_cast<int>(c.from + share));
            if (expected.empty() || expected.back() != v)
                expected.push_back(v);
        }
        EXPECT_EQ(values, expected);
        if (c.change == 5) {
            // 1001 stands for the six steps of 1/12 s.
            EXPECT_NEAR(frames[1] * 0.025, 6.0 / 12, 0.06);
        }
        // With the 2 s sampled above this makes 4.1 s, past the toast's end.
        harness.advance(2.1);
        EXPECT_FALSE(p->parent());
    }
}

TEST_F(ShellTest, BusyOverlayTakesTouchesAtOnceAndShowsAfterAFifthOfASecond)
{
    auto scene = harness.runScene();
    int below = 0;
    auto under = engine::Node::create();
    scene->addChild(under);
    auto listener = engine::EventListenerTouchOneByOne::create();
    // Counts the touch and returns true to claim it.
    listener->onTouchBegan = [&](engine::Touch&, engine::Event&) { return ++below, true; };
    harness.director().eventDispatcher().addTouchListener(listener, under.get());

    auto overlay = LoadingLayer::create();
    scene->addChild(overlay, 5000);
    harness.frames(1);
    // The overlay already swallows this tap although it shows nothing yet.
    harness.tapAt({320, 568});
    EXPECT_EQ(below, 0);
    EXPECT_FALSE(overlay->visualsShown());
    harness.advance(0.2);
    EXPECT_TRUE(overlay->visualsShown());
    overlay->removeFromParent();
    harness.tapAt({320, 568});
    // The same tap gets through once the overlay is gone, which also proves that the listener
    // worked and that the earlier 0 was due to the overlay.
    EXPECT_EQ(below, 1);
}

TEST_F(ShellTest, DigitNumbers)
{
    auto n = ExpNum::create(std::string("12/300"));
    ASSERT_EQ(n->images().size(), 6u);
    // Start values beyond any real position, so the first image replaces both. The edges are taken
    // as position plus or minus half a width, which assumes images anchored at their middle.
    float left = 1e9f, right = -1e9f;
    for (const auto& s : n->images()) {
        left = std::min(left, s->getPositionX() - s->getContentSize().width / 2);
        right = std::max(right, s->getPositionX() + s->getContentSize().width / 2);
    }
    EXPECT_NEAR(left, -right, 0.01); // centred on the origin
    // Only the two digits get an image; the letters are dropped.
    n->setString(std::string("Lv12"));
    EXPECT_EQ(n->images().size(), 2u);
    // No value at all leaves the number as it was instead of emptying it.
    n->setString(std::nullopt);
    EXPECT_EQ(n->images().size(), 2u);
}

// The optionals keep "not given" apart from a given value, because the choice of dialog depends on
// that difference.
struct DialogChoice {
    std::optional<int> buttonCount;
    std::optional<std::string> rightButton;
    std::optional<bool> withImage;
    AlterView::Kind kind;
};

TEST_F(ShellTest, DialogClassByParameters)
{
    // With withImage false the result is Plain whatever the buttons. Otherwise a single button
    // that has no caption or says 关闭 gives the close-only Image kind, and the remaining rows give
    // ButtonImage. Leaving withImage unset still counts as an image here, since every case sets
    // p.image.
    const DialogChoice cases[] = {
        {1, std::nullopt, std::nullopt, AlterView::Kind::Image},
        {1, std::string("关闭"), true, AlterView::Kind::Image},
        {1, std::string("确定"), std::nullopt, AlterView::Kind::ButtonImage},
        {std::nullopt, std::nullopt, true, AlterView::Kind::ButtonImage},
        {1, std::nullopt, false, AlterView::Kind::Plain},
        {2, std::string("确定"), false, AlterView::Kind::Plain},
    };
    for (const auto& c : cases) {
        AlertParams p;
        p.describe = "正文";
        p.titleImage = "提示";
        p.buttonCount = c.buttonCount;
        p.rightButton = c.rightButton;
        p.image = "icon_1.png";
        p.m_id = 3;
        auto d = AlterView::choose(p, c.withImage);
        EXPECT_EQ(d->kind(), c.kind);
        // The close-only item dialog shows no action plate; the others show a captioned one.
        EXPECT_EQ(d->confirmButton()->isVisible(), c.kind != AlterView::Kind::Image);
        if (c.kind != AlterView::Kind::Image) {
            EXPECT_FALSE(d->confirmLabel().empty());
        }
    }
}

TEST_F(ShellTest, DialogButtonsCallThenClose)
{
    openMainScreen();
    while (main->loadingCount() > 0)
        main->removeLoading();
    int confirmed = 0, left = 0;
    // Takes the parameters by value, so `two` can be opened repeatedly. The last dialog among the
    // children is returned, or null if none was added, and a frame is run before anyone taps it.
    auto open = [&](AlertParams p) {
        main->addAlterView(p, false);
        engine::Ptr<AlterView> d;
        for (const auto& child : main->children())
            if (auto v = std::dynamic_pointer_cast<AlterView>(child))
                d = v;
        harness.frames(1);
        return d;
    };
    AlertParams two;
    two.titleString = "提示";
    two.describe = "<font color=255,0,0>花费</font>50元宝?";
    two.rightButtonCallBack = [&] { ++confirmed; };
    auto d = open(two);
    ASSERT_TRUE(d);
    EXPECT_EQ(d->confirmLabel(), "确定");
    ASSERT_TRUE(std::dynamic_pointer_cast<KQRichText>(d->body()));
    harness.tap(d->confirmButton());
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(d->parent());

    d = open(two);
    // Closing is not confirming: the counter stays at 1 from the tap before.
    harness.tap(d->closeButton());
    EXPECT_EQ(confirmed, 1);
    EXPECT_FALSE(d->parent());

    // One button with only the left callback: the confirm button runs it.
    AlertParams one;
    one.describe = "x";
    one.buttonCount = 1;
    one.leftButton = "用";
    one.leftButtonCallBack = [&] { ++left; };
    d = open(one);
    // The one-character caption 用 given above is shown as 使用.
    EXPECT_EQ(d->confirmLabel(), "使用");
    harness.tap(d->confirmButton());
    EXPECT_EQ(left, 1);

    // One button, no label: inert confirm, the close button still closes.
    AlertParams notice;
    notice.describe = "plain <b>tags</b>\n shown";
    // Makes the body a plain label, where the tags in the text are not interpreted as markup.
    notice.useRichText = false;
    notice.buttonCount = 1;
    d = open(notice);
    EXPECT_TRUE(std::dynamic_pointer_cast<engine::Label>(d->body()));
    // Inert, but captioned: a blank plate reads as a broken button.
    EXPECT_EQ(d->confirmLabel(), "确定");
    EXPECT_TRUE(d->confirmButton()->getChildByName("font1"));
    harness.tap(d->confirmButton());
    EXPECT_TRUE(d->parent());
    harness.tap(d->closeButton());
    EXPECT_FALSE(d->parent());

    // While a dialog shows, the screens beneath get no touch.
    d = open(two);
    // The same tap does switch the layer when no dialog is up, so an unchanged index means the
    // dialog took the touch.
    const int index = main->getLayerIndex();
    harness.tap(main->bottom()->button(ZUVO_MAINLAYER::BACKPACK_LAYER));
    EXPECT_EQ(main->getLayerIndex(), index);
}

TEST_F(ShellTest, HelpPageListsLinesWithGapsAndCloses)
{
    openMainScreen();
    nlohmann::json lines = nlohmann::json::array();
    for (int i = 1; i <= 10; ++i)
        lines.push_back("第" + std::to_string(i) + "行");
    main->showHelpLayer("帮助", lines);
    engine::Ptr<HelpLayer> page;
    // The page hangs on the scene, not on the main layer where the dialogs are.
    for (const auto& child : scene->children())
        if (auto h = std::dynamic_pointer_cast<HelpLayer>(child))
            page = h;
    ASSERT_TRUE(page);
    auto view = page->textView();
    EXPECT_FLOAT_EQ(view->getContentSize().width, 494);
    EXPECT_FLOAT_EQ(view->getContentSize().height, 584);
    // Entries without a block are passed over, so the count is that of the ten lines pushed in.
    std::vector<const TextScrollView::Entry*> blocks;
    for (const auto& e : view->entries())
        if (e.block)
            blocks.push_back(&e);
    ASSERT_EQ(blocks.size(), 10u);
    const float inner = view->getInnerContainerSize().height;
    EXPECT_FLOAT_EQ(inner, 584); // short: no scrolling
    // Position plus height is the top edge of the first line: 584 - 25 = 559, a margin of 25 below
    // the top of the view.
    EXPECT_FLOAT_EQ(blocks[0]->block->getPositionY() + blocks[0]->block->getMyContentSize().height, inner - 25);

    while (main->loadingCount() > 0)
        main->removeLoading();
    harness.frames(1);
    auto close = ui::findByTag(page, HelpLayer::kCloseTag);
    ASSERT_TRUE(close);
    harness.tap(close);
    EXPECT_FALSE(page->parent());

    // The rank header for a player without trophies: rank row 1, the next row's threshold.
    auto ranked = HelpLayer::create("军衔", nullptr, true);
    // No lines are passed in, so the five entries come from the rank header alone; the last is a
    // blank line of size 30.
    ASSERT_EQ(ranked->textTable().size(), 5u);
    EXPECT_EQ(ranked->textTable()[4], "<font fontsize=30 color=255,255,255> </font>");
}

} // namespace
