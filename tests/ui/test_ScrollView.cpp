// Inner-container positions of scroll views (jumps, drags, bounce) and the
// item layout and selection of list views.
#include "tests/support/Harness.h"
#include "ui/Button.h"
#include "ui/ListView.h"
#include "ui/ScrollView.h"

#include <gtest/gtest.h>

namespace {

using engine::Size;
using engine::Vec2;
using test_support::Harness;
using ui::ScrollEventType;

// Checks where scroll views and list views put their inner container, and how touches, jumps and
// elapsed time move it. Positions count from the view's bottom-left corner, so content taller than
// the view has a negative y while its top is showing and reaches 0 at its bottom. Tests that need
// touches or time run a Harness scene; the pure layout tests build a list without a scene and read
// positions straight back. verticalView gives 1000 of content in a 300 high view, a range of -700
// to 0, while row and corners build and measure list items.
engine::Ptr<ui::ScrollView> verticalView(Harness& h)
{
    auto v = ui::ScrollView::create();
    v->setContentSize({200, 300});
    v->setInnerContainerSize({200, 1000});
    h.scene()->addChild(v);
    return v;
}

// Vertical percentages run from the top: y = -700 * (1 - percent / 100), so 20 % gives -560.
// Requests outside the range are clamped to -700..0, whether they come as a percentage or as a
// position.
TEST(ScrollView, InnerContainerPositionsAtEdgesAndPercentages)
{
    Harness h;
    h.runScene();
    auto v = verticalView(h);
    EXPECT_EQ(v->getInnerContainerPosition(), (Vec2{0, -700})); // top: view height - inner height
    EXPECT_EQ(ui::widgetClipRect(*v), (engine::Rect{0, 0, 200, 300}));
    // nullopt means that the inner container does not clip at all, which differs from clipping to
    // an empty rectangle.
    EXPECT_EQ(ui::widgetClipRect(*v->getInnerContainer()), std::nullopt);
    struct Case {
        const char* what;
        std::function<void(ui::ScrollView&)> move;
        float y;
    };
    // The cases share one view and run in order. The view starts at the top, so "bottom" comes
    // first to give "top" a distance to travel.
    const Case cases[] = {
        {"bottom", [](ui::ScrollView& s) { s.jumpToBottom(); }, 0},
        {"top", [](ui::ScrollView& s) { s.jumpToTop(); }, -700},
        {"50 %", [](ui::ScrollView& s) { s.jumpToPercentVertical(50); }, -350},
        {"20 %", [](ui::ScrollView& s) { s.jumpToPercentVertical(20); }, -560},
        {"past the end", [](ui::ScrollView& s) { s.jumpToPercentVertical(130); }, 0},
        {"set above the range", [](ui::ScrollView& s) { s.setInnerContainerPosition({0, 50}); }, 0},
    };
    for (const auto& c : cases) {
        c.move(*v);
        EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, c.y) << c.what;
    }

    // Horizontal content starts at its left edge with x 0 and moves to negative x, so nothing is
    // flipped here: x = -700 * percent / 100, and 25 % gives -175.
    auto across = ui::ScrollView::create();
    across->setDirection(ui::ScrollDirection::Horizontal);
    across->setContentSize({300, 200});
    across->setInnerContainerSize({1000, 200});
    EXPECT_EQ(across->getInnerContainerPosition(), (Vec2{0, 0}));
    across->jumpToRight();
    EXPECT_FLOAT_EQ(across->getInnerContainerPosition().x, -700);
    across->jumpToPercentHorizontal(25);
    EXPECT_FLOAT_EQ(across->getInnerContainerPosition().x, -175);
}

TEST(ScrollView, ResizingKeepsTheTopOfTheContentInPlace)
{
    Harness h;
    h.runScene();
    auto v = verticalView(h);
    v->jumpToPercentVertical(50); // y -350: the inner top is 350 above the view's top
    v->setInnerContainerSize({200, 1200});
    // The inner top stood at 1000 - 350 = 650, which is 350 above the view's top at 300. Keeping
    // that gap with a height of 1200 gives 300 + 350 - 1200 = -550; keeping y instead would shift
    // the visible content by 200.
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, -550);
    v->setContentSize({200, 500}); // a taller view: the content's top stays 350 above the view's top
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, 500 + 350 - 1200);
    // The view shrinks back first, so the request for 100 is raised to 300 and not to 500. With
    // both heights equal the range is empty and y can only be 0.
    v->setContentSize({200, 300});
    v->setInnerContainerSize({200, 100}); // never smaller than the view
    EXPECT_EQ(v->getInnerContainerSize(), (Size{200, 300}));
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, 0);
}

TEST(ScrollView, DragMovesTowardLaterContentAndReportsEveryMove)
{
    Harness h;
    h.runScene();
    auto v = verticalView(h);
    std::vector<ScrollEventType> events;
    v->addEventListener([&](ui::ScrollView*, ScrollEventType t) { events.push_back(t); });
    h.drag(v, {100, 50}, {100, 150}, 4); // finger up 100: content follows
    // The first step (25) passes the drag threshold and already moves the content.
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, -600);
    // A lower bound, one less than the four steps, so the check does not depend on the exact
    // number of reports.
    EXPECT_GE(std::count(events.begin(), events.end(), ScrollEventType::Scrolling), 3);

    v->setTouchEnabled(false);
    float before = v->getInnerContainerPosition().y;
    // From -600 this drag of 200 would end at -400, well inside the range, so an unchanged y comes
    // from the disabled touch and not from clamping.
    h.drag(v, {100, 50}, {100, 250}, 4);
    EXPECT_EQ(v->getInnerContainerPosition().y, before);
}

TEST(ScrollView, BounceLetsADragPassTheEdgeAndSpringsBack)
{
    for (bool bounce : {false, true}) {
        Harness h;
        h.runScene();
        auto v = verticalView(h);
        v->setBounceEnabled(bounce);
        // The view rests at its top edge, so a downward drag has no range left and all of its
        // movement is overshoot.
        h.touchBegan(v->convertToWorldSpace({100, 200}));
        for (float y : {190.f, 150.f, 100.f})
            h.touchMoved(v->convertToWorldSpace({100, y})); // finger down: past the top
        // Read while the finger is still down, because the release starts the spring back.
        float pulled = v->getInnerContainerPosition().y;
        h.touchEnded(v->convertToWorldSpace({100, 100}));
        if (bounce) {
            EXPECT_LT(pulled, -700);
            // Only the bounce needs time to play. Without it the checks below must hold directly
            // after the release.
            h.advance(ui::ScrollView::kBounceSeconds + 0.05);
        } else {
            EXPECT_EQ(pulled, -700);
        }
        EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, -700) << bounce;
        EXPECT_FALSE(v->isAutoScrolling());
    }
}

TEST(ScrollView, AutoScrollArrivesOnTime)
{
    Harness h;
    h.runScene();
    auto v = verticalView(h);
    bool ended = false;
    // The flag latches: once the end event is seen, later events of other types cannot clear it.
    v->addEventListener([&](ui::ScrollView*, ScrollEventType t) { ended = ended || t == ScrollEventType::AutoscrollEnded; });
    v->scrollToBottom(0.5f);
    // Halfway through, the test asks only for a position strictly between the edges, so it holds
    // for linear and eased movement alike.
    h.advance(0.25);
    EXPECT_GT(v->getInnerContainerPosition().y, -700);
    EXPECT_LT(v->getInnerContainerPosition().y, 0);
    // The total is now 0.55 s, slightly past the 0.5 s duration, so the final step has surely run.
    h.advance(0.3);
    EXPECT_FLOAT_EQ(v->getInnerContainerPosition().y, 0);
    EXPECT_TRUE(ended);
}

// Builds a bare item for the list tests. The position is left unset because the list lays its
// items out; the name identifies an item after the order has changed.
engine::Ptr<ui::Layout> row(float w, float h, const std::string& name)
{
    auto r = ui::Layout::create();
    r->setContentSize({w, h});
    r->setName(name);
    return r;
}

// Bottom-left corners of the items in inner-container space.
std::vector<Vec2> corners(const ui::ListView& list)
{
    // getPosition() tells where the anchor point sits, so anchor times size is subtracted: a 200 x
    // 100 item anchored at its centre and placed at (100, 270) yields (0, 220). The expectations
    // then hold for whatever anchor an item has. The result follows list order.
    std::vector<Vec2> out;
    for (const auto& item : list.getItems())
        out.push_back(item->getPosition() - Vec2{item->getAnchorPoint().x * item->getContentSize().width,
                                                 item->getAnchorPoint().y * item->getContentSize().height});
    return out;
}

TEST(ListView, ItemPositionsAfterInsertAndRemove)
{
    // There is no scene and no frame is run, so the layout must be up to date as soon as a getter
    // is called.
    auto list = ui::ListView::create();
    list->setContentSize({200, 300});
    list->setItemsMargin(10);
    for (int i = 0; i < 3; ++i)
        list->pushBackCustomItem(row(200, 100, "r" + std::to_string(i)));
    // 3 x 100 + 2 x 10 = 320: the first item's top meets the inner top.
    EXPECT_EQ(list->getInnerContainerSize(), (Size{200, 320}));
    EXPECT_EQ(corners(*list), (std::vector<Vec2>{{0, 220}, {0, 110}, {0, 0}}));
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -20); // at the top

    list->insertCustomItem(row(200, 50, "new"), 1);
    EXPECT_EQ(list->getItem(1)->getName(), "new");
    // The inner height grows to 320 + 50 + 10 = 380. From the top down: 380 - 100 = 280, then 280
    // - 10 - 50 = 220. The rows below the new one keep their y because it counts from the bottom.
    EXPECT_EQ(corners(*list), (std::vector<Vec2>{{0, 280}, {0, 220}, {0, 110}, {0, 0}}));

    list->removeItem(0);
    EXPECT_EQ(list->getItemCount(), 3u);
    EXPECT_EQ(list->getItem(0)->getName(), "new");
    // 50 + 100 + 100 + 20 = 270 is shorter than the view: the inner container is the view's height.
    EXPECT_EQ(list->getInnerContainerSize(), (Size{200, 300}));
    // Items hang from the inner top, so the spare 30 stays below the last one: 300 - 50 = 250, 250
    // - 10 - 100 = 140, 140 - 10 - 100 = 30.
    EXPECT_EQ(corners(*list), (std::vector<Vec2>{{0, 250}, {0, 140}, {0, 30}}));

    list->removeAllItems();
    EXPECT_EQ(list->getItemCount(), 0u);
    // The items must leave the node tree as well as the item list.
    EXPECT_EQ(list->getInnerContainer()->childrenCount(), 0u);
}

TEST(ListView, GravityAndHorizontalLayout)
{
    struct Case {
        ui::ListGravity gravity;
        float x;
    };
    // An 80 wide item leaves 120 free in a 200 wide list: 0 to its left, all of it, or half. The y
    // is 300 - 100 = 200 in each case.
    for (auto [gravity, x] : {Case{ui::ListGravity::Left, 0}, Case{ui::ListGravity::Right, 120},
                              Case{ui::ListGravity::CenterHorizontal, 60}}) {
        auto list = ui::ListView::create();
        list->setContentSize({200, 300});
        list->setGravity(gravity);
        list->pushBackCustomItem(row(80, 100, "a"));
        EXPECT_EQ(corners(*list)[0], (Vec2{x, 200}));
    }
    auto across = ui::ListView::create();
    across->setDirection(ui::ScrollDirection::Horizontal);
    across->setContentSize({300, 100});
    across->setGravity(ui::ListGravity::Bottom);
    across->setItemsMargin(5);
    for (int i = 0; i < 4; ++i)
        across->pushBackCustomItem(row(100, 60, "c"));
    // Margins lie only between items: 4 x 100 + 3 x 5 = 415, with a step of 105. The rows are 60
    // high in a 100 high list, so y 0 shows the bottom gravity at work.
    EXPECT_EQ(across->getInnerContainerSize(), (Size{415, 100}));
    EXPECT_EQ(corners(*across), (std::vector<Vec2>{{0, 0}, {105, 0}, {210, 0}, {315, 0}}));
}

TEST(ListView, JumpToAnItemBringsItToTheTop)
{
    auto list = ui::ListView::create();
    list->setContentSize({200, 300});
    for (int i = 0; i < 12; ++i)
        list->pushBackCustomItem(row(200, 100, "r"));
    // Range 1200 - 300 = 900; item 3 starts 300 below the inner top.
    EXPECT_NEAR(list->percentForItem(3), 300.f / 900 * 100, 1e-4);
    list->jumpToItem(3);
    // The top is at -900, and moving 300 down the content gives -600.
    EXPECT_FLOAT_EQ(list->getInnerContainerPosition().y, -600);
    // Item 11 starts 1100 below the inner top, beyond the range of 900, so its percentage is
    // capped at 100.
    EXPECT_FLOAT_EQ(list->percentForItem(11), 100);
}

TEST(ListView, TappingAnItemReportsItsIndexButADragDoesNot)
{
    Harness h;
    h.runScene();
    auto list = ui::ListView::create();
    list->setContentSize({200, 300});
    h.scene()->addChild(list);
    // Six rows of 100 in a 300 high view leave a scroll range of 300 for the drag below. Only item
    // 1 holds a button, a child that handles touches itself.
    for (int i = 0; i < 6; ++i) {
        auto r = row(200, 100, "r");
        if (i == 1) {
            auto b = ui::Button::create();
            b->setContentSize({100, 60});
            b->setPosition(100, 50);
            b->setName("inner");
            r->addChild(b);
        }
        list->pushBackCustomItem(r);
    }
    std::vector<std::pair<ui::ListViewEventType, long>> seen;
    // The index is read inside the callback, so each pair holds the selection as it was when the
    // event fired.
    list->addEventListener([&](ui::ListView* l, ui::ListViewEventType t) { seen.emplace_back(t, l->getCurSelectedIndex()); });
    h.tapAt(list->convertToWorldSpace({100, 250})); // item 0, not touch enabled itself
    auto inner = list->getItem(1)->getChildByName<ui::Button>("inner");
    int clicks = 0;
    inner->addClickEventListener([&](ui::Widget*) { ++clicks; });
    h.tap(inner);
    using E = ui::ListViewEventType;
    // A tap on the button selects the row around it and still clicks the button; neither swallows
    // the other.
    EXPECT_EQ(seen, (std::vector<std::pair<E, long>>{
                        {E::OnSelectedItemStart, 0}, {E::OnSelectedItemEnd, 0},
                        {E::OnSelectedItemStart, 1}, {E::OnSelectedItemEnd, 1}}));
    EXPECT_EQ(clicks, 1);

    // A drag that starts on the button scrolls the list and cancels the button.
    seen.clear();
    std::vector<ui::TouchEventType> phases;
    inner->addTouchEventListener([&](ui::Widget*, ui::TouchEventType t) { phases.push_back(t); });
    float y0 = list->getInnerContainerPosition().y;
    // The finger moves up 100 in 5 steps from the button's centre.
    h.drag(inner, {50, 30}, {50, 130}, 5);
    EXPECT_GT(list->getInnerContainerPosition().y, y0);
    EXPECT_EQ(phases.back(), ui::TouchEventType::Canceled);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen.size(), 1u); // started, never ended
}

} // namespace
