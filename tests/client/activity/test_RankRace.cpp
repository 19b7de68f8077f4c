// The rank race: its tabs by race day, the UTC+8 countdowns on the global
// scheduler with their refetch, the boards and tiers, and damaged replies.
#include "ActivityFixture.h"

#include "Layer/ActivityLayer/ActivityLayer.h"
#include "Layer/ActivityLayer/Activity_Rank.h"
#include "Layer/ActivityLayer/RankRaceBoard.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/ZUVOServices.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;
using Scripted = localserver::ScriptedReply;

// 2027-01-14 00:00:00 UTC+8, a midnight of the race's clock.
constexpr int64_t kMidnight = 1800000000 - (1800000000 + 28800) % 86400;

TEST(RankRaceRules, TabsAndCountdownsByDay)
{
    struct Case {
        int64_t day;
        std::array<bool, 4> tabs;
    };
    // Tab 1 shows on every day tried, tab 2 on days 1 to 3, tab 4 on days 4 and 5, and tab 3 on
    // days 6 and 7. Days 0 and 8 lie outside the race and leave tab 1 alone.
    const Case cases[] = {{1, {true, true, false, false}}, {3, {true, true, false, false}},
                          {4, {true, false, false, true}}, {5, {true, false, false, true}},
                          {6, {true, false, true, false}}, {7, {true, false, true, false}},
                          {0, {true, false, false, false}}, {8, {true, false, false, false}}};
    for (const auto& c : cases)
        for (int tab = 1; tab <= 4; ++tab)
            EXPECT_EQ(rankrace::tabShown(tab, c.day), c.tabs[tab - 1]) << "day " << c.day << " tab " << tab;

    // Tab 2 runs to the end of day 3. One second into day 1 that is 3 * 86400 - 1 = 259199
    // seconds, and the clock lets the hours go past 24 instead of showing days.
    EXPECT_EQ(rankrace::clockText(rankrace::secondsLeft(2, 1, kMidnight + 1)), "71:59:59");
    // On day 1, tab 1 counts only to the coming midnight: 86400 - 1.
    EXPECT_EQ(rankrace::secondsLeft(1, 1, kMidnight + 1), 86399);
    EXPECT_EQ(rankrace::secondsLeft(4, 5, kMidnight - 1), 1) << "day 5 at 23:59:59";
    // Exactly at midnight the day that begins counts in full, so tab 3 has all of days 6 and 7
    // left.
    EXPECT_EQ(rankrace::secondsLeft(3, 6, kMidnight), 2 * 86400);
    // Shifting such a time to UTC+8 or subtracting it could overflow. Whatever the clock says, the
    // result has to stay between 0 and the 7 days of the race.
    for (int64_t ts : {INT64_MAX, INT64_MIN})
        for (int tab = 1; tab <= 4; ++tab) {
            const int64_t left = rankrace::secondsLeft(tab, 1, ts);
            EXPECT_TRUE(left >= 0 && left <= 7 * 86400) << ts << " tab " << tab << ": " << left;
        }
    // Large counts are given in units of 10000, so 150000 becomes 15 with a "w"; 9999 is still
    // written out.
    EXPECT_EQ(rankrace::countText(150000), "*15w");
    EXPECT_EQ(rankrace::countText(9999), "*9999");
    EXPECT_EQ(rankrace::clockText(-3), "00:00:00");
}

// Builds the race data for one day. The player's own numbers (30, 4, 3300, 600, 1520, 37) all
// differ, so a label that reads the wrong field shows a wrong number.
json race(int day, json lv = json::array(), json rank = json::array())
{
    return {{"day", day}, {"lvrank", std::move(lv)}, {"ulvRank", {{"ulv", 30}, {"rankNo", 4}}}, {"rank", std::move(rank)},
            {"urank", {{"zhanli", 3300}, {"cupnums", 600}, {"index", 1520}, {"rankNo", "37"}}}};
}

// A null guild leaves the key out altogether, while an empty text keeps it; both forms must read
// as no guild.
json row(const char* name, json guild = nullptr)
{
    json r = {{"uname", name}, {"ulv", 50}, {"zhanli", 9000}, {"cupnums", 1700}, {"ujob", "2"}, {"vip", 3}};
    if (!guild.is_null())
        r["cname"] = guild;
    return r;
}

class RankTest : public ActivityTest {
protected:
    // Two requests are involved: the activity list that gives the hub its tab, and the race data
    // that the page fetches. The wait is for the second, since the boards are filled from it.
    engine::Ptr<Activity_Rank> openRace(const json& info, int64_t ts)
    {
        server.setRule("getNewActivityInfo",
                       Scripted::withJson({1, {1, json::array({{{"said", "38"}, {"startts", "0"}, {"endts", "0"}}}), json::array()}}));
        server.setRule("getRankRaceInfo", Scripted::withJson({1, {1, info}}));
        if (!main)
            open();
        // Set just before the hub is shown, because the page starts its countdowns from this time.
        User::getInstance().ts = ts;
        const size_t before = calls("getRankRaceInfo").size();
        ZUVOService<ActivityService>().showActivityLayer(38);
        EXPECT_TRUE(answered("getRankRaceInfo", before));
        auto hub = std::dynamic_pointer_cast<ActivityLayer>(main->getLayer(ZUVO_MAINLAYER::Gift_Activity));
        return std::dynamic_pointer_cast<Activity_Rank>(hub->page());
    }
    static std::string timeOf(const engine::Ptr<Activity_Rank>& page, int tab)
    {
        return ui::findByName<ui::Text>(page->tabPanel(tab), "LabelTime")->getString();
    }
};

TEST_F(RankTest, BoardsTiersAndOwnStanding)
{
    // The four places cover a guild, an empty guild name and two rows without the key. The fourth
    // is also the first place with a numbered badge.
    auto page = openRace(race(1, json::array({row("甲", "龙骑"), row("乙", ""), row("丙"), row("丁")})), kMidnight + 1);
    ASSERT_TRUE(page);
    EXPECT_TRUE(page->isRank);
    EXPECT_TRUE(shown(page->tabButton(1)));
    EXPECT_TRUE(shown(page->tabButton(2)));
    EXPECT_FALSE(shown(page->tabButton(3)));
    EXPECT_FALSE(shown(page->tabButton(4)));
    EXPECT_EQ(page->selectedTab(), 1);
    EXPECT_EQ(timeOf(page, 2), "71:59:59");

    auto panel = page->tabPanel(1);
    auto list = ui::findByName<ui::ListView>(panel, "List_View");
    ASSERT_EQ(list->getItems().size(), 4u);
    auto place = [&](size_t i) { return list->getItems()[i]; };
    EXPECT_EQ(ui::findByName<ui::Text>(place(0), "LabelSName")->getString(), "龙骑");
    EXPECT_EQ(ui::findByName<ui::Text>(place(1), "LabelSName")->getString(), lang("ID8222"));
    EXPECT_EQ(ui::findByName<ui::Text>(place(2), "LabelSName")->getString(), lang("ID8222"));
    // The picture alone tells the first three places apart, so the number is hidden up to the
    // third and appears from the fourth on.
    EXPECT_EQ(ui::findByName<ui::ImageView>(place(0), "ImageRankBg")->getFile(), "Thebadge_01.png");
    EXPECT_FALSE(shown(ui::findByName(place(2), "AtlasLabelNum")));
    EXPECT_EQ(ui::findByName<ui::ImageView>(place(3), "ImageRankBg")->getFile(), "Thebadge_04.png");
    EXPECT_TRUE(shown(ui::findByName(place(3), "AtlasLabelNum")));
    EXPECT_EQ(ui::findByName<ui::Text>(place(0), "LabelDengji")->getString(), "50");

    // Four level tiers: place 1 alone, then ranges.
    auto des = ui::findByName<ui::Widget>(panel, "PanelDes3");
    std::vector<std::string> tiers;
    // Only visible cells count as tiers; a hidden one with the same name is not part of the table.
    for (const auto& child : des->children())
        if (child->getName() == "PanelGiftCell" && child->isVisible())
            tiers.push_back(ui::findByName<ui::Text>(child, "LabelDesRank")->getString());
    ASSERT_EQ(tiers.size(), 4u);
    // A tier of a single place uses a text with one number, and a range such as 51 to 200 uses one
    // with two.
    EXPECT_EQ(tiers[0], ZUVOFormatText(lang("ID2311"), {1}));
    EXPECT_EQ(tiers[3], ZUVOFormatText(lang("ID2312"), {51, 200}));

    auto mine = ui::findByName<ui::Widget>(panel, "ImageMyRank");
    EXPECT_EQ(ui::findByName<ui::Text>(mine, "LabelLevel")->getString(), "Lv.30");
    EXPECT_EQ(ui::findByName<ui::Text>(page->tabPanel(2), "LabelRank")->getString(), "37");
}

TEST_F(RankTest, TheArenaTabRunsOutAndTheNextDayFollows)
{
    // One second before the midnight that ends day 5, tab 4 has exactly 1 second left.
    auto page = openRace(race(5, json::array(), json::array({row("甲")})), kMidnight - 1);
    ASSERT_TRUE(page);
    EXPECT_TRUE(shown(page->tabButton(4)));
    EXPECT_EQ(timeOf(page, 4), "00:00:01");
    // The label takes the index field, 1520; the power in the same record is 3300.
    EXPECT_EQ(ui::findByName<ui::Text>(ui::findByName(page->tabPanel(4), "ImageMyRank"), "LabelLevel")->getString(),
              "1520") << "the own arena rank, not the power";
    // The day 6 reply has to be scripted before time moves, because the countdown sends its own
    // request on reaching zero.
    server.setRule("getRankRaceInfo", Scripted::withJson({1, {1, race(6)}}));
    const size_t before = calls("getRankRaceInfo").size();
    harness.advance(1.0);
    EXPECT_EQ(timeOf(page, 4), "00:00:00");
    ASSERT_TRUE(answered("getRankRaceInfo", before));
    // The tabs change only after the reply has been handled, so the test keeps pumping until tab 3
    // appears.
    ASSERT_TRUE(pumpUntil([&] { return shown(page->tabButton(3)); }));
    EXPECT_FALSE(shown(page->tabButton(4)));
}

TEST_F(RankTest, LeavingCancelsEveryCountdown)
{
    // The level board closes a second after the page opens.
    auto page = openRace(race(2), kMidnight - 1);
    // Day 2 shows tabs 1 and 2, and each has a countdown of its own.
    EXPECT_TRUE(page->countdownRunning(1));
    EXPECT_TRUE(page->countdownRunning(2));
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    // The test's own pointer keeps the page object alive after it has left the scene, so its
    // countdowns can still be asked about.
    EXPECT_FALSE(page->countdownRunning(1));
    EXPECT_FALSE(page->countdownRunning(2));
    const size_t sent = calls("getRankRaceInfo").size();
    // Two seconds take the clock past the 1 second that was left; a countdown still on the global
    // scheduler would reach zero and send a refetch.
    harness.advance(2.0);
    // The condition never holds, so this simply pumps for 0.3 seconds and gives a late request
    // time to show up.
    pumpUntil([] { return false; }, 0.3);
    EXPECT_EQ(calls("getRankRaceInfo").size(), sent) << "no countdown outlives the page";
}

TEST_F(RankTest, DamagedRepliesChangeNothing)
{
    auto page = openRace(race(1, json::array({row("甲")})), kMidnight + 1);
    // A copy of the day 1 data. The replies below are built around day 4, so taking over any part
    // of one would show as a difference.
    const json kept = User::getInstance().RankActivityInfo;
    const json good = {1, {1, race(4)}};
    auto cases = damaged(good, 2);
    cases.push_back({"day no number", {1, {1, {{"day", "x"}, {"lvrank", json::array()}}}}});
    // The board is an object with one key where a list is expected, although the day beside it is
    // valid.
    cases.push_back({"board no list", {1, {1, {{"day", 4}, {"rank", {{"a", 1}}}}}}});
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        server.setRule("getRankRaceInfo", Scripted::withJson(reply));
        // The page is left first so that showing the hub again creates a new one, which sends a
        // new request.
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
        const int before = trapped;
        const size_t sent = calls("getRankRaceInfo").size();
        ZUVOService<ActivityService>().showActivityLayer(38);
        ASSERT_TRUE(answered("getRankRaceInfo", sent));
        // The stored race data is compared as a whole, so a reply must not be taken over in part
        // before it is refused.
        EXPECT_EQ(User::getInstance().RankActivityInfo, kept);
        EXPECT_TRUE(!prompt().empty() || trapped > before);
        clearPrompt();
    }
}

} // namespace
