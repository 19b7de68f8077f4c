// The hub's notice pages: the day notice's text by whole days, the strongest
// bond's days left and buttons, and the character collection's rows.
#include "ActivityFixture.h"

#include "../FakeServices.h"
#include "Layer/ActivityLayer/ActivityLayer.h"
#include "Layer/ActivityLayer/Activity_4.h"
#include "Layer/ActivityLayer/Activity_Jiban.h"
#include "Layer/ActivityLayer/ExchangeRealLayer.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/ZUVOServices.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;
using Scripted = localserver::ScriptedReply;

TEST(NoticeRules, DayTextsAndDaysLeft)
{
    // From day 9 on, one closing text stands alone. Days 8 and 1 join a prefix to a text of their
    // own, IDs 2266 and 2259, which both fit 2258 plus the day.
    EXPECT_EQ(activity::dayNoticeText(9), ZUVOGetLanguage("ID2251"));
    EXPECT_EQ(activity::dayNoticeText(8), ZUVOGetLanguage("ID2267") + "：" + ZUVOGetLanguage("ID2266"));
    EXPECT_EQ(activity::dayNoticeText(1), ZUVOGetLanguage("ID2267") + "：" + ZUVOGetLanguage("ID2259"));
    EXPECT_EQ(activity::dayNoticeText(0), activity::dayNoticeText(1)) << "the first day reads as day 1";
    const int64_t t = 1800000000;
    // An end of 0 means no end is set, and the full 7 days are reported.
    EXPECT_EQ(activity::bondDaysLeft(0, t), 7);
    EXPECT_EQ(activity::bondDaysLeft(t + 30 * 3600, t), 2) << "30 hours round up";
    // Rounding up adds nothing to an exact day: 86400 seconds are 1 day, while the 30 hours above
    // are 1.25 days and become 2.
    EXPECT_EQ(activity::bondDaysLeft(t + 86400, t), 1);
    EXPECT_EQ(activity::bondDaysLeft(t, t), 0);
    // The function does not cap its result at 7; the limit applies only where the page picks its
    // picture.
    EXPECT_EQ(activity::bondDaysLeft(t + 20 * 86400, t), 20);
    // The held span of INT64_MAX seconds is 106751991167300 days and 55807 seconds, and the rest
    // rounds up to one more day.
    EXPECT_EQ(activity::bondDaysLeft(INT64_MAX, INT64_MIN), 106751991167301) << "a span held at the range's end";
    EXPECT_EQ(activity::bondDaysLeft(INT64_MIN, INT64_MAX), 0);
}

// Builds one activity definition with its numbers written as texts. The default end of 0 leaves
// the activity without an end.
json def(int said, int64_t start = 0, int64_t end = 0)
{
    return {{"said", std::to_string(said)}, {"startts", std::to_string(start)}, {"endts", std::to_string(end)}};
}

class NoticeTest : public ActivityTest {
protected:
    // Opens the hub on the tab with the given activity id and returns the hub, not the page, so
    // that tests can also check the tab strip. No progress is scripted.
    engine::Ptr<ActivityLayer> openHub(const json& definitions, int tab)
    {
        server.setRule("getNewActivityInfo", Scripted::withJson({1, {1, definitions, json::array()}}));
        if (!main)
            open();
        const size_t before = calls("getNewActivityInfo").size();
        ZUVOService<ActivityService>().showActivityLayer(tab);
        EXPECT_TRUE(answered("getNewActivityInfo", before));
        return std::dynamic_pointer_cast<ActivityLayer>(main->getLayer(ZUVO_MAINLAYER::Gift_Activity));
    }
};

TEST_F(NoticeTest, DayNoticeCountsWholeDaysSinceTheStart)
{
    // The start lies 8 days and 5 seconds back. Only whole days count, so this reads as day 8; the
    // 5 seconds keep it clear of the boundary.
    auto hub = openHub(json::array({def(7, kNow - 8 * 86400 - 5)}), 7);
    auto page = std::dynamic_pointer_cast<Activity_4>(hub->page());
    ASSERT_TRUE(page);
    EXPECT_EQ(ui::findByTag<ui::Text>(page->layout(), 1107)->getString(), activity::dayNoticeText(8));
}

TEST_F(NoticeTest, StrongestBondImageAndButtons)
{
    struct Case {
        const char* name;
        int64_t end;
        std::string image; // "" hidden
    };
    // The picture follows the days left: 30 hours round up to 2, and ten days are shown with the
    // picture for 7, the highest used here.
    const Case cases[] = {{"no end", 0, "text_huodong_7tian.png"},
                          {"30 hours left", kNow + 30 * 3600, "text_huodong_2tian.png"},
                          {"ten days left", kNow + 10 * 86400, "text_huodong_7tian.png"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto hub = openHub(json::array({def(34, 0, c.end), def(16)}), 34);
        auto page = std::dynamic_pointer_cast<Activity_Jiban>(hub->page());
        ASSERT_TRUE(page);
        auto image = ui::findByName<ui::ImageView>(page->layout(), "ImageDay");
        EXPECT_TRUE(shown(image));
        EXPECT_NE(image->getFile().find(c.image), std::string::npos) << image->getFile();
        // Leaving the hub makes the next case build its page from the new definitions.
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    }
    // An event just ended is no longer listed; the page alone hides the image.
    ZUVO_Activity = json::array({1, json::array({def(34, 0, kNow)}), json::array()});
    // Created directly, the page takes its end time from the global activity data set above. An
    // end equal to the current time leaves 0 days.
    auto ended = Activity_Jiban::create();
    EXPECT_FALSE(shown(ui::findByName<ui::ImageView>(ended->layout(), "ImageDay")));

    // Button 2 selects the hub's first tab.
    auto hub = openHub(json::array({def(34), def(16)}), 34);
    auto page = hub->page();
    harness.tap(ui::findByTag<ui::Widget>(page, 2));
    // The frame node marks the selected tab, so its visibility on the first strip entry shows that
    // the button switched tabs.
    EXPECT_TRUE(shown(ui::findByTag(hub->scrollImageData()[0].node, ActivityLayer::kFrameTag)));
}

TEST_F(NoticeTest, CharacterCollectionRowsLeadToTheirTabs)
{
    // Sorted strip: 30, 39, 41, 42, gift 102, 99, gift 101, gift 103.
    auto hub = openHub(json::array({def(30), def(41), def(39), def(42)}), 42);
    auto page = std::dynamic_pointer_cast<ExchangeRealLayer>(hub->page());
    ASSERT_TRUE(page);
    auto panel = ui::findByName<ui::Widget>(page->layout(), "Panel_2");
    std::vector<engine::Ptr<ui::Widget>> rows;
    // Hidden cells under the same name are skipped, so only the rows a player can see are counted.
    for (const auto& child : panel->children())
        if (child->getName() == "TableCell" && child->isVisible())
            rows.push_back(std::static_pointer_cast<ui::Widget>(child));
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(ui::findByName<ui::Text>(rows[0], "Name")->getString(), "\"恭\"字");
    // The y axis points up, so the first row has the larger value; rows are 112 apart.
    EXPECT_FLOAT_EQ(rows[0]->getPositionY() - rows[1]->getPositionY(), 112);
    auto frameOn = [&](int id) { return shown(ui::findByTag(hub->tabOf(id)->node, ActivityLayer::kFrameTag)); };

    // A tab with a page of its own replaces this one: each row is tapped on a fresh page.
    auto tapRow = [&](size_t k) {
        // Lets a request started by the page of the previous row finish before that page is
        // replaced.
        settle(); // the other page's request
        const auto* own = hub->tabOf(42);
        // Selects tab 42 again, which builds its page anew. The rows have to be collected again as
        // well, since the old ones belong to the replaced page.
        hub->initlay(own->tag, false);
        auto fresh = std::dynamic_pointer_cast<ExchangeRealLayer>(hub->page());
        ASSERT_TRUE(fresh);
        std::vector<engine::Ptr<ui::Widget>> cells;
        for (const auto& child : ui::findByName<ui::Widget>(fresh->layout(), "Panel_2")->children())
            if (child->getName() == "TableCell" && child->isVisible())
                cells.push_back(std::static_pointer_cast<ui::Widget>(child));
        // A failed assertion in here leaves only the lambda, not the test.
        ASSERT_GT(cells.size(), k);
        harness.tap(ui::findByName<ui::Widget>(cells[k], "Button_Go"));
    };
    tapRow(0); // strip position 2
    EXPECT_TRUE(frameOn(39));
    // Tab 42 must keep the frame, because a row that points at a gift tab changes nothing.
    tapRow(1); // position 5 holds a gift tab: nothing
    EXPECT_TRUE(frameOn(42));
    EXPECT_FALSE(frameOn(102));
    tapRow(3); // position 3
    EXPECT_TRUE(frameOn(41));
    EXPECT_EQ(trapped, 0);
}

} // namespace
