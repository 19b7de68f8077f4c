// The older event card: its strip's text on the device clock, its banner by
// event, the page its button opens on the parent, and the discount bags
// handing their renewed definition back to the card.
#include "../firstpay/FirstPayFixture.h"

#include "../FakeServices.h"
#include "Layer/ActivityLayer/ActivityCell.h"
#include "Layer/ActivityLayer/Activity_1.h"
#include "Layer/ActivityLayer/Activity_10.h"
#include "Layer/ActivityLayer/Activity_3.h"
#include "Layer/ActivityLayer/Activity_4.h"
#include "Layer/ActivityLayer/Activity_8.h"
#include "Layer/GiftLayer/Activity_2.h"
#include "Layer/GiftLayer/Activity_5.h"
#include "Layer/GiftLayer/Activity_7.h"
#include "Layer/GiftLayer/Activity_9.h"
#include "Scene/LayerAccess.h"
#include "platform/NativeBridge.h"
#include "ui/ImageView.h"

namespace {

using nlohmann::json;

// Builds an event definition the way the server sends it, with times as decimal texts. The type is
// taken as json rather than as a number so that a test can also pass an array, an object or plain
// nonsense for it.
json card(const json& said, const json& start = "0", const json& end = "0")
{
    return {{"said", said}, {"startts", start}, {"endts", end}};
}

// A definition for timeText alone; the type is fixed because only the two times vary. An end left
// at "0" means the event has no end.
json times(const json& start, const json& end = "0") { return {{"said", "7"}, {"startts", start}, {"endts", end}}; }

TEST(ActivityCellTime, StripTextByDeviceClock)
{
    const int64_t t = 1800000000;
    const auto units = [](int d, int h, int m) {
        return std::to_string(d) + ZUVOGetLanguage("ID2253") + std::to_string(h) + ZUVOGetLanguage("ID2254") +
               std::to_string(m) + ZUVOGetLanguage("ID2255");
    };
    // One day, two hours, three minutes and 59 seconds, 93839 seconds in all. The odd 59 seconds
    // must be dropped and not rounded up, so the strip reads 1, 2 and 3.
    const int64_t span = 86400 + 2 * 3600 + 3 * 60 + 59;
    struct Case {
        const char* what;
        json definition;
        std::string text;
    } cases[] = {
        {"not started, ends later", times(std::to_string(t + span), std::to_string(t + 9 * span)),
         ZUVOGetLanguage("ID2279") + units(1, 2, 3)},
        {"not started, no end", times(std::to_string(t + 60)), ZUVOGetLanguage("ID2279") + units(0, 0, 1)},
        {"running without end", times(std::to_string(t - 5)), ZUVOGetLanguage("ID2252")},
        {"starts this second", times(std::to_string(t), "0"), ZUVOGetLanguage("ID2252")},
        {"running", times(std::to_string(t - 5), std::to_string(t + span)), ZUVOGetLanguage("ID2256") + units(1, 2, 3)},
        {"last seconds", times("0", std::to_string(t + 59)), ZUVOGetLanguage("ID2256") + units(0, 0, 0)},
        {"ended this second", times("0", std::to_string(t)), ""},
        {"long over", times("0", std::to_string(t - 86400)), ""},
        {"no times at all", json::object(), ZUVOGetLanguage("ID2252")},
        {"times of the wrong kind", times("0", json::array()), ZUVOGetLanguage("ID2252")},
    };
    // The start counts as already running and the end as already over: a start equal to t gives
    // the running text, an end equal to t gives an empty one. With 59 seconds left the text is
    // still there, with zero in all three units. A missing time or one of the wrong kind reads
    // like "0".
    for (const auto& c : cases)
        EXPECT_EQ(ActivityCell::timeText(c.definition, t), c.text) << c.what;

    // Times at the range's ends and beyond: the span is held at its end.
    const std::string longest = "106751991167300" + ZUVOGetLanguage("ID2253") + "15" + ZUVOGetLanguage("ID2254") + "30" +
                                ZUVOGetLanguage("ID2255");
    // The distance from the lowest to the highest int64_t does not fit an int64_t, so it is held
    // at 9223372036854775807 seconds. That is 106751991167300 days with 55807 seconds over, which
    // make 15 hours, 30 minutes and 7 dropped seconds.
    EXPECT_EQ(ActivityCell::timeText(times("9223372036854775807"), INT64_MIN), ZUVOGetLanguage("ID2279") + longest);
    // A double beyond the range is held at the upper end, so it must give the same text as the
    // largest whole number.
    EXPECT_EQ(ActivityCell::timeText(times(1e300), INT64_MIN), ZUVOGetLanguage("ID2279") + longest);
    // Here the start is held at the lower end, which equals the clock, so the event has just
    // begun. The end is one above the largest value and is held there, which gives the longest
    // remaining time.
    EXPECT_EQ(ActivityCell::timeText(times(-1e300, "9223372036854775808"), INT64_MIN), ZUVOGetLanguage("ID2256") + longest);
    // An end below the range is held at the lowest value. It must not turn into zero, which would
    // read as an event without an end.
    EXPECT_EQ(ActivityCell::timeText(times("-9223372036854775809", -1e300), INT64_MAX), "");
}

// Each instance is a plain function, so the table below can hold the check for a page type as a
// pointer. A null node gives false.
template <class Page>
bool isA(const engine::Ptr<engine::Node>& node)
{
    return dynamic_cast<Page*>(node.get()) != nullptr;
}

class ActivityCellTest : public FirstPayTest {
protected:
    // The fake clock goes in before the main screen opens, so nothing built afterwards sees the
    // device's own time. The parent is added last because it hangs on the root layer of the opened
    // screen.
    void SetUp() override
    {
        FirstPayTest::SetUp();
        clock = &installFake<FakeClock>();
        open();
        parent = engine::Node::create();
        ZUVORootLayer()->addChild(parent, 20);
    }
    void TearDown() override
    {
        parent->removeFromParent();
        FirstPayTest::TearDown();
    }
    engine::Ptr<ActivityCell> make(const json& definition)
    {
        // The card gets the parent twice over: as the node its pages open on, and below as the
        // node it is shown in itself.
        auto cell = ActivityCell::create(definition, {520, 150}, parent);
        parent->addChild(cell);
        harness.frames(1);
        return cell;
    }
    // What the card's button added to the parent.
    std::vector<engine::Ptr<engine::Node>> pressed(const engine::Ptr<ActivityCell>& cell)
    {
        // This is a copy of the child list, so pages added by the tap do not show up in it. The
        // card is already a child and is therefore not counted as added.
        const auto before = parent->children();
        harness.tap(ui::findByName<ui::Widget>(cell, "look"));
        settle();
        harness.frames(2);
        std::vector<engine::Ptr<engine::Node>> added;
        for (const auto& child : parent->children())
            if (std::find(before.begin(), before.end(), child) == before.end())
                added.push_back(child);
        return added;
    }
    FakeClock* clock = nullptr;
    engine::Ptr<engine::Node> parent;
};

TEST_F(ActivityCellTest, BannerAndPageByEvent)
{
    server.setRule("getActLog", Scripted::withJson(granted({1, json::array()})));
    using Check = bool (*)(const engine::Ptr<engine::Node>&);
    // A null banner or page means that none may appear. Type 10 and type 1 cover that side.
    struct Case {
        int said;
        const char* banner;
        Check page;
    } cases[] = {
        {2, "table_tu_02.jpg", isA<Activity_1>},  {3, "table_tu_03.jpg", isA<Activity_2>},
        {4, "table_tu_04.jpg", isA<Activity_9>},  {5, "table_tu_05.jpg", isA<Activity_3>},
        {6, "table_tu_07.jpg", isA<Activity_10>}, {7, "table_tu_08.jpg", isA<Activity_4>},
        {8, "table_tu_09.jpg", isA<Activity_5>},  {11, "table_tu_11.jpg", isA<Activity_7>},
        {12, "table_tu_12.jpg", isA<Activity_8>}, {10, nullptr, nullptr},
        {1, nullptr, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("said " + std::to_string(c.said));
        auto cell = make(card(std::to_string(c.said)));
        auto banner = ui::findByName<ui::ImageView>(cell, "banner");
        if (c.banner) {
            ASSERT_TRUE(banner);
            EXPECT_EQ(banner->getFile(), c.banner);
        } else {
            EXPECT_FALSE(banner);
        }
        // The pages are found by comparing the parent's children before and after the tap, so an
        // event that opens two pages would fail the size check.
        const auto added = pressed(cell);
        if (c.page) {
            ASSERT_EQ(added.size(), 1u);
            EXPECT_TRUE(c.page(added[0]));
            EXPECT_EQ(added[0]->getLocalZOrder(), 10);
        } else {
            EXPECT_TRUE(added.empty()) << "no page for this event";
        }
        // Pages and card leave the parent before the next case, so no earlier page covers the next
        // card's button.
        for (const auto& node : added)
            node->removeFromParent();
        cell->removeFromParent();
    }
}

TEST_F(ActivityCellTest, FanPageOpensInTheBrowser)
{
    // The list of native calls outlives a single press, and the checks below need this one to be
    // its first and only entry.
    platform::clearNativeBridgeCalls();
    auto cell = make(card("15"));
    EXPECT_EQ(ui::findByName<ui::ImageView>(cell, "banner")->getFile(), "table_tu_15.jpg");
    EXPECT_TRUE(pressed(cell).empty());
    ASSERT_EQ(platform::nativeBridgeCalls().size(), 1u);
    EXPECT_EQ(platform::nativeBridgeCalls()[0], "openBrowser http://127.0.0.1:8081/fans");
}

TEST_F(ActivityCellTest, StripShowsTheTimeAndDamagedDefinitionsOpenNothing)
{
    // Exactly three days remain by the fake clock. Had the card taken a time one second later, the
    // strip would read 2 days, 23 hours and 59 minutes.
    auto cell = make(card("7", std::to_string(clock->seconds - 10), std::to_string(clock->seconds + 3 * 86400)));
    auto time = ui::findByName<ui::Text>(cell, "time");
    ASSERT_TRUE(time);
    EXPECT_EQ(time->getString(), ZUVOGetLanguage("ID2256") + "3" + ZUVOGetLanguage("ID2253") + "0" +
                                     ZUVOGetLanguage("ID2254") + "0" + ZUVOGetLanguage("ID2255"));
    cell->removeFromParent();

    // No type at all, and types of three wrong kinds. Such a card is still built and its button
    // can be tapped, but it has neither banner nor page.
    for (const json& damaged : {json::object(), card(json::array()), card("nonsense"), card(json::object())}) {
        SCOPED_TRACE(damaged.dump());
        auto broken = make(damaged);
        EXPECT_FALSE(ui::findByName<ui::ImageView>(broken, "banner"));
        EXPECT_TRUE(pressed(broken).empty());
        broken->removeFromParent();
    }
    // The damaged types are handled quietly and none of them reaches the error trap.
    EXPECT_EQ(trapped, 0);
}

TEST_F(ActivityCellTest, BagsHandTheirRenewedDefinitionToTheCard)
{
    User::getInstance().ug = 10000;
    server.setRule("getActLog", Scripted::withJson(granted({1, json::array()})));
    // All five values start out equal, so a change written to the wrong one would show.
    json bags = card("5");
    for (int k = 1; k <= 5; ++k)
        bags["actvalue" + std::to_string(k)] = "3";
    auto cell = make(bags);
    const auto added = pressed(cell);
    ASSERT_EQ(added.size(), 1u);
    auto page = std::dynamic_pointer_cast<Activity_3>(added[0]);
    ASSERT_TRUE(page);
    page->select(3);
    json renewed = bags;
    renewed["actvalue3"] = "2";
    // The reply carries the whole definition with only the third value lowered, matching the bag
    // selected above.
    server.script("getServerOpenGiftReward", Scripted::withJson(granted({1, renewed})));
    ASSERT_TRUE(send("getServerOpenGiftReward", [&] { page->buy(); }));
    // Both holders must have the new definition. If only the page took it, opening the page again
    // from the card would bring back the old "3".
    EXPECT_EQ(cell->data["actvalue3"], "2");
    EXPECT_EQ(page->definition()["actvalue3"], "2");
}

} // namespace
