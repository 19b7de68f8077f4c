// Touch phases, highlight and click of widgets; clones of widget trees; lookups.
#include "tests/support/Harness.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/Find.h"
#include "ui/Layout.h"
#include "ui/ListView.h"
#include "ui/Text.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace {

using engine::Vec2;
using test_support::Harness;
using ui::TouchEventType;

// Follows touches on widgets from press to release, then checks copies of widget trees and lookups
// by name or tag. The touch tests place a widget in a Harness scene, press at world points and
// compare what the listeners heard, with Recorder collecting phases, highlight and clicks. A touch
// that finishes on the widget gives Ended and a click; one released elsewhere gives Canceled and
// no click. The clone and lookup tests build their trees by hand and run no scene. The lookup hook
// is global, so the test that sets it also clears it.
struct Recorder {
    std::vector<TouchEventType> events;
    std::vector<bool> highlightAtEvent;
    int clicks = 0;

    // Both listeners capture this, so the Recorder must stay alive and at the same address for as
    // long as the widget can receive touches.
    void attach(ui::Widget& w)
    {
        w.addTouchEventListener([this](ui::Widget* sender, TouchEventType type) {
            events.push_back(type);
            // Sampled inside the callback, since the highlight may have changed again by the time
            // the touch call returns.
            highlightAtEvent.push_back(sender->isHighlighted());
        });
        w.addClickEventListener([this](ui::Widget*) { ++clicks; });
    }
};

// The scene keeps the button alive too, so a test may drop the returned pointer and still tap the
// button.
engine::Ptr<ui::Button> addButton(Harness& h)
{
    auto b = ui::Button::create();
    b->setContentSize({100, 50});
    b->setPosition(200, 200); // centred: covers x 150-250, y 175-225
    h.scene()->addChild(b);
    return b;
}

TEST(WidgetTouch, PhasesAndHighlightOfAButton)
{
    using T = TouchEventType;
    struct Case {
        const char* what;
        std::vector<Vec2> path; // began, moves..., ended
        std::vector<T> events;
        int clicks;
    };
    // The button ends at x 250, so 400 is off it. Sliding off still reports Moved, because the
    // button keeps the touch it began; the place of the release decides between Ended and
    // Canceled. A press that starts outside never reaches the button.
    const Case cases[] = {
        {"tap inside", {{200, 200}, {200, 200}}, {T::Began, T::Ended}, 1},
        {"move inside", {{200, 200}, {210, 205}, {220, 210}}, {T::Began, T::Moved, T::Ended}, 1},
        {"slide off", {{200, 200}, {400, 200}, {400, 200}}, {T::Began, T::Moved, T::Canceled}, 0},
        {"slide off and back", {{200, 200}, {400, 200}, {210, 200}, {210, 200}},
         {T::Began, T::Moved, T::Moved, T::Ended}, 1},
        {"press outside", {{400, 400}, {400, 400}}, {}, 0},
    };
    for (const auto& c : cases) {
        // A fresh scene and button for each case keep a highlight or an unfinished touch from
        // leaking into the next one.
        Harness h;
        h.runScene();
        auto b = addButton(h);
        Recorder r;
        r.attach(*b);
        h.touchBegan(c.path.front());
        // Visits only the points between the first and the last. A path of two points, such as
        // "tap inside", sends no move at all. Writing i + 1 < size avoids subtracting from an
        // unsigned size.
        for (size_t i = 1; i + 1 < c.path.size(); ++i)
            h.touchMoved(c.path[i]);
        h.touchEnded(c.path.back());
        EXPECT_EQ(r.events, c.events) << c.what;
        EXPECT_EQ(r.clicks, c.clicks) << c.what;
        EXPECT_FALSE(b->isHighlighted()) << c.what;
    }
}

TEST(WidgetTouch, HighlightFollowsTheFingerDuringTheTouch)
{
    Harness h;
    h.runScene();
    auto b = addButton(h);
    b->loadTextures("a.png", "b.png", "c.png");
    // Set again after the pictures are loaded, so that the touch area is 100 x 50 whatever size
    // the pictures bring.
    b->setContentSize({100, 50});
    Recorder r;
    r.attach(*b);
    h.touchBegan({200, 200});
    EXPECT_TRUE(b->isHighlighted());
    // The numbers follow the order of loadTextures: 0 is a.png, 1 is b.png for the pressed state,
    // and 2 is c.png for a button that is not bright.
    EXPECT_EQ(b->shownPicture(), 1);
    h.touchMoved({400, 200});
    EXPECT_FALSE(b->isHighlighted());
    EXPECT_EQ(b->shownPicture(), 0);
    h.touchCancelled({400, 200});
    // The values belong to Began, Moved and Canceled in turn. The highlight is already updated
    // when a listener runs, so Began sees true and the move off the button sees false.
    EXPECT_EQ(r.highlightAtEvent, (std::vector<bool>{true, false, false}));
    b->setBright(false);
    EXPECT_EQ(b->shownPicture(), 2);
}

TEST(WidgetTouch, NoTouchWhenDisabledHiddenOrClippedAway)
{
    struct Case {
        const char* what;
        std::function<void(ui::Button&, ui::Layout&)> setup;
    };
    const Case cases[] = {
        {"disabled", [](ui::Button& b, ui::Layout&) { b.setEnabled(false); }},
        {"touch off", [](ui::Button& b, ui::Layout&) { b.setTouchEnabled(false); }},
        {"parent hidden", [](ui::Button&, ui::Layout& p) { p.setVisible(false); }},
        {"outside a clipping parent", [](ui::Button&, ui::Layout& p) {
             p.setClippingEnabled(true);
             // The button spans x 150-250 and the panel now ends at 190. The tap at x 200 is
             // therefore inside the button but outside the clip.
             p.setContentSize({190, 400}); // ends left of the button's centre
         }},
    };
    for (const auto& c : cases) {
        Harness h;
        h.runScene();
        auto panel = ui::Layout::create();
        panel->setContentSize({640, 400});
        h.scene()->addChild(panel);
        auto b = ui::Button::create();
        b->setContentSize({100, 50});
        b->setPosition(200, 200);
        panel->addChild(b);
        Recorder r;
        r.attach(*b);
        // Runs after the listeners are attached and before the tap, so only the changed state can
        // keep the events away.
        c.setup(*b, *panel);
        h.tapAt({200, 200});
        EXPECT_TRUE(r.events.empty()) << c.what;
    }
}

TEST(WidgetTouch, ACallbackThatRemovesItsWidgetIsSafeAndAFailingOneIsReported)
{
    Harness h;
    h.runScene();
    auto b = addButton(h);
    b->addClickEventListener([](ui::Widget* w) { w->removeFromParent(); });
    std::weak_ptr<ui::Button> weak = b;
    // Leaves the scene as the button's lasting owner. The callback then removes the button in the
    // middle of its own touch, so the dispatch has to hold it until the callback returns and let
    // go before tapAt does; otherwise the weak pointer would not have expired.
    b.reset();
    h.tapAt({200, 200});
    EXPECT_TRUE(weak.expired());

    // Can stand at the same place as the first button, which has left the scene.
    auto c = addButton(h);
    c->addClickEventListener([](ui::Widget*) { throw engine::GameError("boom"); });
    h.tapAt({200, 200});
    // The exception does not escape from tapAt but ends up in the harness's error list. ASSERT
    // stops the test here if the list is empty, before errors()[0] is read.
    ASSERT_EQ(h.errors().size(), 1u);
    EXPECT_NE(h.errors()[0].find("boom"), std::string::npos);
}

TEST(WidgetTouch, CheckBoxTogglesOnTapButNotWhenSetByCode)
{
    Harness h;
    h.runScene();
    auto box = ui::CheckBox::create("bg.png", "cross.png");
    box->setPosition(200, 200);
    h.scene()->addChild(box);
    std::vector<ui::CheckBoxEventType> seen;
    box->addEventListener([&](ui::CheckBox*, ui::CheckBoxEventType t) { seen.push_back(t); });
    h.tap(box);
    EXPECT_TRUE(box->isSelected());
    EXPECT_TRUE(box->isCrossShown());
    h.tap(box);
    EXPECT_FALSE(box->isSelected());
    box->setSelected(true);
    EXPECT_TRUE(box->isCrossShown());
    // Two entries for the two taps. The setSelected call changed the cross but told no listener,
    // so code can set the state from within a listener without calling itself again.
    EXPECT_EQ(seen, (std::vector{ui::CheckBoxEventType::Selected, ui::CheckBoxEventType::Unselected}));
}

TEST(WidgetClone, KeepsNamesTagsChildrenAndProperties)
{
    Harness h;
    auto row = ui::Layout::create();
    row->setName("Panel_69");
    row->setTag(2000109987);
    row->setContentSize({330, 64});
    row->setBackGroundColor({10, 20, 30}, 100);
    // Wrapped in std::string because any_cast further down needs the exact stored type and throws
    // on a plain character pointer.
    row->setUserData(std::string("tid,road"));
    auto button = ui::Button::create("btn.png");
    button->setName("btn");
    button->setTag(7);
    button->setTitleText("领取");
    button->setPosition(40, 30);
    button->setBright(false);
    // The 3 is the local z order, which belongs to the parent-child link; the copy has to carry it
    // over when it adds its own children.
    row->addChild(button, 3);
    auto label = ui::Text::create("名字", "STXINWEI.TTF", 24);
    label->setName("Label_name");
    label->setTag(11);
    button->addChild(label);
    row->addChild(engine::Node::create()); // not a widget: not copied

    auto copy = std::dynamic_pointer_cast<ui::Layout>(row->clone());
    // The cast gives null if clone() returned some other type, and the lines below dereference the
    // result.
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->getName(), "Panel_69");
    EXPECT_EQ(copy->getTag(), 2000109987);
    EXPECT_EQ(copy->getContentSize(), (engine::Size{330, 64}));
    EXPECT_TRUE(copy->hasBackGroundColor());
    EXPECT_EQ(std::any_cast<std::string>(copy->userData()), "tid,road");
    auto b2 = ui::requireByName<ui::Button>(copy, "btn");
    EXPECT_NE(b2, button);
    EXPECT_EQ(b2->getTag(), 7);
    EXPECT_EQ(b2->getLocalZOrder(), 3);
    EXPECT_EQ(b2->getTitleText(), "领取");
    EXPECT_EQ(b2->getPosition(), (Vec2{40, 30}));
    EXPECT_FALSE(b2->isBright());
    // The label sits inside the button, two levels down, so finding it shows that the copy goes
    // deeper than the direct children.
    EXPECT_EQ(ui::requireByTag<ui::Text>(copy, 11)->getString(), "名字");
    // The copy is independent of its template.
    b2->setTitleText("");
    EXPECT_EQ(button->getTitleText(), "领取");

    auto list = ui::ListView::create();
    list->setContentSize({200, 300});
    list->pushBackCustomItem(row);
    list->pushBackCustomItem(copy);
    auto list2 = std::dynamic_pointer_cast<ui::ListView>(list->clone());
    // Exactly two: the rows must be registered as items of the new list, and not a second time as
    // plain children.
    ASSERT_EQ(list2->getItemCount(), 2u);
    // Equal positions show that the cloned list is laid out like its source.
    EXPECT_EQ(list2->getItem(1)->getPosition(), list->getItem(1)->getPosition());
}

TEST(Find, DepthFirstByTagAndNameForWidgetsAndNodes)
{
    auto root = engine::Node::create();
    auto a = engine::Node::create();
    a->setName("a");
    auto deep = ui::Text::create();
    deep->setName("x");
    // This tag is larger than a signed 32-bit integer can hold (2147483647), so tags must be
    // stored and compared in a wider type.
    deep->setTag(3215855408LL);
    a->addChild(deep);
    auto b = engine::Node::create();
    b->setName("x");
    root->addChild(a);
    root->addChild(b);
    EXPECT_EQ(ui::findByName(root, "x"), deep); // depth first: a's subtree before b
    EXPECT_EQ(ui::findByTag(root, 3215855408LL), deep);
    // A node named "a" exists but is not a Text, so the typed lookup gives null instead of a
    // wrongly cast pointer.
    EXPECT_EQ(ui::findByName<ui::Text>(root, "a"), nullptr);
    // root, a and b were never given a tag, and looking for -1 must not match them.
    EXPECT_EQ(ui::findByTag(root, -1), nullptr);
    // Two nodes are named "x", but neither is a Button. The require functions throw where the find
    // functions return null.
    EXPECT_THROW(ui::requireByName<ui::Button>(root, "x"), engine::GameError);
    EXPECT_THROW(ui::requireByTag<ui::Text>(root, 5), engine::GameError);
}

// The hook hears of a lookup that matches more than one node under the node
// searched, with the first two matches; a lookup with one match, or one
// searched under a node that holds only one, is not reported.
TEST(Find, AnAmbiguousLookupIsReported)
{
    auto root = engine::Node::create();
    auto a = engine::Node::create();
    auto first = engine::Node::create();
    first->setName("plate");
    first->setTag(6);
    a->addChild(first);
    auto second = engine::Node::create();
    second->setName("plate");
    second->setTag(6);
    root->addChild(a);
    root->addChild(second);
    std::vector<std::tuple<std::string, const engine::Node*, const engine::Node*>> heard;
    // The hook keeps a reference to the local vector, so it must be cleared before the vector goes
    // out of scope.
    ui::setAmbiguousLookupHook([&](const engine::Node&, const std::string& what, const engine::Node& one,
                                   const engine::Node& two) { heard.emplace_back(what, &one, &two); });
    // The ambiguity is only reported; the result is still the first match in depth-first order.
    EXPECT_EQ(ui::findByName(root, "plate"), first);
    EXPECT_EQ(ui::findByTag(root, 6), first);
    EXPECT_EQ(ui::findByName(a, "plate"), first);
    EXPECT_EQ(ui::findByName(root, "a"), nullptr);
    // Cleared ahead of the ASSERT below, which would leave the function on failure. The next
    // lookup is ambiguous again but adds no entry, so the count stays at 2.
    ui::setAmbiguousLookupHook(nullptr);
    EXPECT_EQ(ui::findByTag(root, 6), first);
    ASSERT_EQ(heard.size(), 2u);
    EXPECT_EQ(std::get<0>(heard[0]), "name \"plate\"");
    EXPECT_EQ(std::get<0>(heard[1]), "tag 6");
    EXPECT_EQ(std::get<1>(heard[0]), first.get());
    EXPECT_EQ(std::get<2>(heard[0]), second.get());
}

} // namespace
