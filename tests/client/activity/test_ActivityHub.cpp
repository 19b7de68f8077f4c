// The activity hub: which events get a tab and in which order, the marks of
// the tabs, the pages a tab opens, the ways in at a tab, and damaged lists.
#include "ActivityFixture.h"

#include "../FakeServices.h"
#include "Layer/ActivityLayer/ActivityLayer.h"
#include "Layer/Shared/ActivityPage.h"
#include "Layer/ActivityLayer/ActivityRules.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/ZUVOServices.h"
#include "ui/Find.h"
#include "ui/ScrollView.h"

namespace {

using nlohmann::json;
using Scripted = localserver::ScriptedReply;

// Numbers go out as decimal texts, as in the server's list. With both times left at zero the event
// has started and never ends.
json def(int said, int64_t start = 0, int64_t end = 0)
{
    return {{"said", std::to_string(said)}, {"startts", std::to_string(start)}, {"endts", std::to_string(end)}, {"nts", "0"}};
}

// Keeps the order of the strip, so comparing the result checks both which tabs are there and how
// they are sorted.
std::vector<int> ids(const std::vector<ActivityLayer::Tab>& tabs)
{
    std::vector<int> out;
    for (const auto& t : tabs)
        out.push_back(t.actid);
    return out;
}

// A page that counts its unInit calls.
struct CountingPage : ActivityPage {
    // Points at a counter of the test and must be set before the page is unloaded, as unInit
    // writes through it unchecked.
    int* unInits = nullptr;
    void unInit() override
    {
        ++*unInits;
        ActivityPage::unInit();
    }
};

class HubTest : public ActivityTest {
protected:
    // Null when the layer in that place is not the hub.
    engine::Ptr<ActivityLayer> hub() const
    {
        return std::dynamic_pointer_cast<ActivityLayer>(main->getLayer(ZUVO_MAINLAYER::Gift_Activity));
    }
    // Opens the hub through the service, as the game does, and waits for its list. The reply's
    // payload holds the definitions second and the progress third. The main screen is opened only
    // on the first call, so a test can call this in a loop or set up the user on an open screen
    // beforehand.
    engine::Ptr<ActivityLayer> openHub(const json& definitions, int tab = 1, json progress = json::array())
    {
        server.setRule("getNewActivityInfo",
                       Scripted::withJson({1, {1, definitions, std::move(progress), {{"todayPay", 0}}}}));
        if (!main)
            open();
        // Counted after the screen is open, so that a call sent while opening is not taken for the
        // hub's own.
        const size_t before = calls("getNewActivityInfo").size();
        ZUVOService<ActivityService>().showActivityLayer(tab);
        // An EXPECT, since an ASSERT cannot be used in a function that returns a value. On a
        // failure the caller still gets whatever hub there is.
        EXPECT_TRUE(answered("getNewActivityInfo", before));
        return hub();
    }
};

TEST_F(HubTest, ListingFollowsTheServerTime)
{
    // The same value open() puts into the user as server time, so the cases can place their times
    // exactly before, at or after it.
    const int64_t t = kNow;
    struct Case {
        const char* name;
        json definitions;
        std::vector<int> strip;
    };
    // The tabs 102, 99, 101 and 103 are there whatever the server lists. An end equal to the
    // server time is already over. Type 38 is the exception at the start: it is listed 1000
    // seconds ahead, while type 16 is not listed even 10 seconds ahead.
    const Case cases[] = {
        {"empty list: free food and the gift tabs", json::array(), {102, 99, 101, 103}},
        {"no end is listed from its start", json::array({def(16, t - 10, 0)}), {102, 99, 16, 101, 103}},
        {"a start ahead is not listed", json::array({def(16, t + 10, 0)}), {102, 99, 101, 103}},
        {"an end reached is not listed", json::array({def(16, 0, t)}), {102, 99, 101, 103}},
        {"never listed whatever their times", json::array({def(15), def(32), def(36), def(37)}), {102, 99, 101, 103}},
        {"the rank race before its start", json::array({def(38, t + 1000, t + 5000)}), {102, 99, 101, 38, 103}},
        {"the rank race at its end", json::array({def(38, 0, t)}), {102, 99, 101, 103}},
        {"order by cfg_actorder", json::array({def(43), def(33), def(40), def(41)}), {40, 41, 102, 99, 33, 101, 103, 43}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = openHub(c.definitions);
        EXPECT_EQ(ids(layer->scrollImageData()), c.strip);
        // Leaving for the home page makes the next case build its strip on a newly opened hub.
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    }
}

TEST_F(HubTest, ATypeWithoutOrderTakesTheTabCount)
{
    // Seven listed types and the four extra tabs make eleven: the monthly
    // card (3, no order) sorts after order 10 and before order 12.
    auto layer = openHub(json::array({def(3), def(40), def(30), def(39), def(29), def(41), def(42)}));
    const auto strip = ids(layer->scrollImageData());
    ASSERT_EQ(strip.size(), 11u);
    // An id that is not on the strip gives the strip's length. The two comparisons below therefore
    // also fail when type 3 is missing, as 11 is not less than the place of 101.
    const auto at = [&](int id) { return std::find(strip.begin(), strip.end(), id) - strip.begin(); };
    EXPECT_LT(at(99), at(3));  // order 8
    EXPECT_LT(at(3), at(101)); // order 15
    // The fallback is the count passed in, so the place of such a type moves with the length of
    // the strip. With eleven tabs it sorts as 11, between 8 and 15; alone with the four extra tabs
    // it would sort as 5 and come before free food.
    EXPECT_EQ(activity::tabOrder(3, 4), 4);
    EXPECT_EQ(activity::tabOrder(16, 4), 11) << "the shipped table orders 16";
}

TEST_F(HubTest, FreeFoodIsAppendedToTheSharedRecordItself)
{
    openHub(json::array({def(16)}));
    ASSERT_TRUE(ZUVO_Activity.is_array());
    const json& list = ZUVO_Activity[1];
    // The event and free food. The three gift tabs are on the strip only and are not written into
    // the record.
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1]["said"], "99");
}

TEST_F(HubTest, RedDotsAndGiftMarks)
{
    open();
    User& user = User::getInstance();
    // Keyed by the type as text and set before the hub opens, since the marks checked first are
    // the ones drawn while the strip is built.
    user.ActivityHongdian["16"] = true;
    // Only the first record of each gift type counts.
    user.giftData = json::array({1, json::array({1, json::array({{{"pindex", "4"}, {"stat", "1"}},
                                                                  {{"pindex", "3"}, {"stat", "0"}},
                                                                  {{"pindex", "3"}, {"stat", "1"}}})})});
    auto layer = openHub(json::array({def(16), def(34)}));
    // Looks the tab up on each use, so the check after the redraw cannot hold a node from before
    // it. Only for listed ids, as the result of tabOf is not checked.
    auto tab = [&](int id) { return layer->tabOf(id)->node; };
    EXPECT_TRUE(tab(16)->getChildByName("new"));
    EXPECT_FALSE(tab(34)->getChildByName("new"));
    // The user keeps only a weak reference to the dot, under the type followed by "new", and it
    // must lead to the very node on the tab.
    EXPECT_EQ(user.ActivityHongdianPictures["16new"].lock(), tab(16)->getChildByName("new"));
    EXPECT_FALSE(shown(tab(16)->getChildByTag(ActivityLayer::kSecondMarkTag)));
    // Record 4 is claimable and lights tab 102. For tab 101 the first record with index 3 has
    // state "0", so the later one with "1" must not light it.
    EXPECT_TRUE(shown(tab(102)->getChildByTag(ActivityLayer::kSecondMarkTag)));
    EXPECT_FALSE(shown(tab(101)->getChildByTag(ActivityLayer::kSecondMarkTag)));
    EXPECT_FALSE(shown(tab(103)->getChildByTag(ActivityLayer::kSecondMarkTag)));

    // A claim elsewhere lights gift 103 and the hub redraws on request.
    user.giftData[1][1].push_back({{"pindex", "20"}, {"stat", "1"}});
    // Changing the gift data alone redraws nothing; the mark appears through this call, without a
    // new list from the server.
    ZUVOService<ActivityService>().refreshTopNew();
    EXPECT_TRUE(shown(tab(103)->getChildByTag(ActivityLayer::kSecondMarkTag)));
}

// Side by side on the strip, one tab's marks stay clear of its neighbours'.
TEST_F(HubTest, NeighbouringTabsMarksStayApart)
{
    open();
    User& user = User::getInstance();
    for (const char* said : {"16", "34", "29"})
        user.ActivityHongdian[said] = true;
    auto layer = openHub(json::array({def(16), def(34), def(29)}));
    std::vector<std::pair<int, engine::Rect>> marks;
    for (const auto& tab : layer->scrollImageData())
        for (const auto& child : tab.node->children())
            if (child->getName() == "new" || child->getTag() == ActivityLayer::kSecondMarkTag) {
                child->setVisible(true);
                const auto size = child->getContentSize();
                // Both corners are converted to world space, so the position and scale of the tab
                // and of the strip enter the rectangle. Marks of different tabs could not be
                // compared in their own coordinates.
                const engine::Vec2 a = child->convertToWorldSpace({0, 0}), b = child->convertToWorldSpace({size.width, size.height});
                marks.emplace_back(tab.actid, engine::Rect(a.x, a.y, b.x - a.x, b.y - a.y));
            }
    // A red dot and a second mark on the three events, a second mark on free
    // food and on each gift tab.
    ASSERT_EQ(marks.size(), 10u);
    for (size_t i = 0; i < marks.size(); ++i)
        for (size_t j = i + 1; j < marks.size(); ++j) {
            // The two marks of one tab are not compared with each other; only a mark reaching over
            // to another tab counts.
            if (marks[i].first != marks[j].first) {
                EXPECT_FALSE(marks[i].second.intersects(marks[j].second)) << marks[i].first << " and " << marks[j].first;
            }
        }
}

TEST_F(HubTest, OpeningAtATab)
{
    struct Case {
        const char* name;
        int tab;
        int selected;
    };
    // The strip holds 102 first, then 99, the two events, 101 and 103. An id without a tab falls
    // back to the first, whether it is 1 or an event the server did not send.
    const Case cases[] = {
        {"tab id 1 selects the first of the strip", 1, 102},
        {"an event not listed selects the first", 43, 102},
        {"a listed event", 34, 34},
        {"a gift tab", 101, 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto layer = openHub(json::array({def(16), def(34)}), c.tab);
        const auto* tab = layer->tabOf(c.selected);
        ASSERT_TRUE(tab);
        EXPECT_TRUE(shown(ui::findByTag(tab->node, ActivityLayer::kFrameTag)));
        // The frame must be hidden on all the others, which a check of the selected tab alone
        // would not show.
        for (const auto& other : layer->scrollImageData()) {
            if (other.actid != c.selected) {
                EXPECT_FALSE(shown(ui::findByTag(other.node, ActivityLayer::kFrameTag))) << other.actid;
            }
        }
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    }
}

TEST_F(HubTest, PagesComeAndGoWithTheirTabs)
{
    // The counters belong to the test and are written through pointers, so they can still be read
    // after a page is gone.
    int unInits = 0, giftTypes = 0, lastGift = 0;
    struct Gifts : ActivityPage {
        int* count;
        int* last;
        void setActivityType(int tab) override
        {
            ++*count;
            *last = tab;
        }
    };
    auto& r = ZUVOScreens();
    r.activityPage(38, [&](const json&, const engine::Ptr<engine::Node>&) {
        auto page = std::make_shared<CountingPage>();
        page->isRank = true;
        page->unInits = &unInits;
        return page;
    });
    // A single container serves all the gift tabs and is told which one to show through
    // setActivityType. Event pages are made per type.
    r.activityPage(ScreenRegistry::kGiftPages, [&](const json&, const engine::Ptr<engine::Node>&) {
        auto page = std::make_shared<Gifts>();
        page->count = &giftTypes;
        page->last = &lastGift;
        return page;
    });
    auto layer = openHub(json::array({def(16), def(38), def(19)}), 38);
    auto area = ui::findByTag(layer->layout(), ActivityLayer::kPageAreaTag);
    ASSERT_TRUE(layer->page());
    EXPECT_EQ(area->getChildByName("huodong"), layer->page());
    EXPECT_EQ(layer->page()->rootLayer.lock(), layer);

    // The same tab again makes the page anew, after its unInit.
    auto first = layer->page();
    // The second argument tells an event tab (false) from a gift tab (true).
    layer->initlay(layer->tabOf(38)->tag, false);
    EXPECT_EQ(unInits, 1);
    // The pointer kept in first holds the old page alive, so the new one cannot get the same
    // address and pass for it.
    EXPECT_NE(layer->page(), first);

    // A gift tab hides the page and shows its type; the same gift tab again
    // leaves the container as it is.
    layer->initlay(layer->tabOf(101)->tag, true);
    // The event page is only hidden here, not unloaded.
    EXPECT_FALSE(shown(layer->page()));
    ASSERT_TRUE(layer->giftPages());
    EXPECT_EQ(area->getChildByName("libao"), layer->giftPages());
    EXPECT_EQ(lastGift, 101);
    layer->initlay(layer->tabOf(101)->tag, true);
    // Still one call after two selections of tab 101; the change to 103 below does make a second.
    EXPECT_EQ(giftTypes, 1);
    layer->initlay(layer->tabOf(103)->tag, true);
    EXPECT_EQ(lastGift, 103);

    // A type without a page opens nothing: after a gift tab the area keeps no page shown.
    layer->initlay(layer->tabOf(19)->tag, false);
    EXPECT_FALSE(shown(layer->giftPages()));
    EXPECT_FALSE(shown(layer->page()));
    // Zero means that no gift tab is shown, so choosing 101 or 103 again is not mistaken for a
    // repeat.
    EXPECT_EQ(layer->shownGiftTab(), 0);

    // Leaving the hub unloads the page through its unInit.
    layer->initlay(layer->tabOf(38)->tag, false);
    // Read after tab 38 is selected again, since that step may unload an older page and count on
    // its own.
    const int before = unInits;
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    EXPECT_EQ(unInits, before + 1) << "the page left";
    // The test still holds the hub itself, so it can be asked after it has left the screen.
    EXPECT_FALSE(layer->page());
    EXPECT_EQ(trapped, 0);
}

TEST_F(HubTest, DamagedListsBuildNoStrip)
{
    // The record before each damaged reply. It has no free food entry, so the comparison below
    // also fails if 99 is appended although the reply was turned down.
    const json kept = json::array({1, json::array({def(16)}), json::array()});
    // The home page's summary, on each return to it, brings the same record.
    json home = emptyHomePageReply();
    home[1][1]["getNewActivityInfo"] = kept;
    server.setRule("getHomePageInfo", Scripted::withJson(home));
    open();
    const json good = {1, {1, json::array({def(34)}), json::array(), {{"todayPay", 0}}}};
    // Element 2, counted from 1, is the list of definitions. The helper gives eleven forms, six of
    // them fixed and five with numbers beyond the range; the two added below damage the containers
    // while the rest of the payload is whole.
    auto cases = damaged(good, 2);
    cases.push_back({"definitions not a list", {1, {1, {{"said", "34"}}, json::array()}}});
    cases.push_back({"progress not a list", {1, {1, json::array({def(34)}), "x"}}});
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        // Set anew for each case, so a case that overwrites the record does not spoil the ones
        // after it.
        ZUVO_Activity = kept;
        server.setRule("getNewActivityInfo", Scripted::withJson(reply));
        const int before = trapped;
        const size_t sent = calls("getNewActivityInfo").size();
        ZUVOService<ActivityService>().showActivityLayer(1);
        ASSERT_TRUE(answered("getNewActivityInfo", sent));
        EXPECT_EQ(ZUVO_Activity, kept);
        // The hub is open all the same, only without tabs.
        EXPECT_TRUE(hub()->scrollImageData().empty());
        // Either way of telling the player will do: a prompt, or an error that reached the trap.
        EXPECT_TRUE(!prompt().empty() || trapped > before) << "the player is told";
        clearPrompt();
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
        // The hub stays answerable: the next good list builds it.
    }
    auto layer = openHub(json::array({def(34)}));
    // The event and the four tabs that are always there.
    EXPECT_EQ(ids(layer->scrollImageData()).size(), 5u);
}

TEST_F(HubTest, JumpOneAndBackButtonSelectTheFirstTab)
{
    // Opened at 34 first, so that finding tab 102 selected afterwards cannot be left over from
    // this visit.
    auto layer = openHub(json::array({def(16), def(34)}), 34);
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    const size_t sent = calls("getNewActivityInfo").size();
    // The jump asks the server for the list again, which is why the count is taken just before it.
    main->gotoIndex(1);
    ASSERT_TRUE(answered("getNewActivityInfo", sent));
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::Gift_Activity);
    EXPECT_TRUE(shown(ui::findByTag(hub()->tabOf(102)->node, ActivityLayer::kFrameTag)));
}

} // namespace
