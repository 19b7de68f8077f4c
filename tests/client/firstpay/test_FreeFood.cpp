// Free food: the countdown to the next window, the windows in the device's
// time zone, the claim and what it books, a refusal, and damaged replies.
#include "FirstPayFixture.h"

#include "Layer/ActivityLayer/FreeFood.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"

namespace {

using nlohmann::json;

// 2027-01-15 00:00:00 UTC (the fixture's zone).
constexpr int64_t kMidnight = 1799971200;
// Seconds since the epoch for a time on the test day. Noon is 1799971200 + 43200 = 1800014400.
// Adding or taking 86400 gives the same time on a neighbouring day.
constexpr int64_t at(int h, int m, int s) { return kMidnight + h * 3600 + m * 60 + s; }

// The windows open at 12:00 and 18:00, and the countdown is the distance to the next opening less
// one second. At 11:59:59 that is 1 - 1 = 0, at 12:00:00 it is 21600 - 1 = 21599. From 18:00:00 on
// it runs to the next day's noon: 64800 - 1 = 64799.
TEST(FreeFoodCountdown, SecondsToTheNextWindowLessOne)
{
    struct Case {
        int h, m, s;
        int64_t left;
    };
    const Case cases[] = {
        {11, 59, 59, 0}, {0, 0, 0, 43199}, {12, 0, 0, 21599}, {13, 30, 0, 4 * 3600 + 29 * 60 + 59},
        {17, 59, 59, 0}, {18, 0, 0, 64799}, {19, 59, 59, 57600}, {23, 59, 59, 43200},
    };
    for (const auto& c : cases)
        EXPECT_EQ(freefood::countdown(c.h, c.m, c.s), c.left) << c.h << ":" << c.m << ":" << c.s;
}

// Opens the page at a chosen moment and reads which of its two faces is up, the claim button or
// the countdown.
class FreeFoodTest : public FirstPayTest {
protected:
    // Sets the clock and the food record before the page is built. Both values of the record are
    // texts, and a lastClaim of "0" stands for no claim yet. The page gets an empty activity list,
    // as it needs no definition of its own.
    engine::Ptr<Activity_zaixian> openPage(int64_t ts, const std::string& lastClaim = "0")
    {
        if (!main)
            open();
        User& user = User::getInstance();
        user.ts = ts;
        user.tuntianData = {{"foodcnt", "500"}, {"freegetts", lastClaim}};
        auto page = openTab<Activity_zaixian>(99, json::array());
        // Opening the tab may have moved the clock, so it is set once more and tick() redraws the
        // page for exactly ts.
        user.ts = ts;
        if (page)
            page->tick();
        return page;
    }
    static bool claimShown(const engine::Ptr<Activity_zaixian>& page)
    {
        return shown(ui::findByTag(page->layout(), Activity_zaixian::kClaim));
    }
    static bool countdownShown(const engine::Ptr<Activity_zaixian>& page)
    {
        return shown(ui::findByTag(page->layout(), Activity_zaixian::kCountdown));
    }
    // Builds the expected text from the same language entry as the page, so a changed wording does
    // not break the tests.
    std::string countdown(int64_t h, int64_t m, int64_t s) const
    {
        return ZUVOFormatText(lang("ID14007"), {h, m, s});
    }
};

// One page is kept across the opening of the noon window. tick() alone has to swap the countdown,
// which stands at zero in the last second, for the button.
TEST_F(FreeFoodTest, TheWindowOpensWhileThePageIsUp)
{
    auto page = openPage(at(11, 59, 59));
    ASSERT_TRUE(page);
    EXPECT_FALSE(claimShown(page));
    EXPECT_TRUE(countdownShown(page));
    EXPECT_EQ(textOf(page->layout(), Activity_zaixian::kCountdown), countdown(0, 0, 0));
    User::getInstance().ts = at(12, 0, 0);
    page->tick();
    EXPECT_FALSE(countdownShown(page));
    EXPECT_TRUE(claimShown(page)) << "the noon window offers its claim without a rebuild";
}

// The last claim at 08:00 lies on the same day but outside any window, so it must not block the
// one at 13:30. The claim adds the 100 from the reply to the stored 500 and writes the current
// time as the last claim, both as text.
TEST_F(FreeFoodTest, AClaimBooksTheFoodAndHidesTheButton)
{
    auto page = openPage(at(13, 30, 0), std::to_string(at(8, 0, 0)));
    ASSERT_TRUE(page);
    ASSERT_TRUE(claimShown(page));
    int refreshed = 0;
    auto& events = engine::Director::instance().eventDispatcher();
    const int listener = events.addCustomListener("refreshTuntianData", [&](engine::EventCustom&) { ++refreshed; }, 1);
    server.script("getFreeFood", Scripted::withJson(granted({1, 100})));
    ASSERT_TRUE(send("getFreeFood", [&] { page->claim(); }));
    EXPECT_FALSE(calls("getFreeFood").back().has("param"));
    const User& user = User::getInstance();
    EXPECT_EQ(user.tuntianData["foodcnt"], "600");
    EXPECT_EQ(user.tuntianData["freegetts"], std::to_string(user.ts));
    EXPECT_GE(refreshed, 1);
    // The listener holds a reference to the local counter, so it has to be removed before the test
    // ends.
    events.removeListener(listener);
    EXPECT_FALSE(claimShown(page));
    // Puts the clock back to 13:30:00, since waiting for the reply may have moved it. The distance
    // to 18:00 less one second is then exactly 4:29:59.
    User::getInstance().ts = at(13, 30, 0);
    page->tick();
    EXPECT_TRUE(countdownShown(page));
    EXPECT_EQ(textOf(page->layout(), Activity_zaixian::kCountdown), countdown(4, 29, 59));
    // Taken in this window: a second tap sends nothing.
    const size_t sent = calls("getFreeFood").size();
    page->claim();
    // Gives a wrongly sent request two frames to reach the server before the calls are counted.
    harness.frames(2);
    EXPECT_EQ(calls("getFreeFood").size(), sent);
    EXPECT_TRUE(prompted(lang("ID14012")));
}

// A claim blocks the page when both its date and its window match the current ones. Lunch at 12:30
// leaves supper open, and noon yesterday leaves today's noon open, but 18:00:01 blocks 19:00.
// Supper still counts as open at 19:59:59.
TEST_F(FreeFoodTest, WindowsFollowTheDateAndTheWindowOfTheLastClaim)
{
    struct Case {
        const char* name;
        int64_t now, last;
        bool open;
    };
    const Case cases[] = {
        {"outside the windows", at(11, 59, 59), 0, false},
        {"supper after a lunch claim the same day", at(18, 0, 0), at(12, 30, 0), true},
        {"the supper window's last second, claimed at lunch", at(19, 59, 59), at(12, 30, 0), true},
        {"taken in this window", at(19, 0, 0), at(18, 0, 1), false},
        {"a claim on another date", at(12, 0, 0), at(12, 0, 0) - 86400, true},
        {"next noon after a claim at 19:59:59", at(12, 0, 0) + 86400, at(19, 59, 59), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto page = openPage(c.now, std::to_string(c.last));
        ASSERT_TRUE(page);
        EXPECT_EQ(claimShown(page), c.open);
        // Leaves the hub so that the next case builds its page from its own times.
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    }
}

// Whatever is wrong with the reply, the food and the time of the last claim must stay as they
// were, because a written time would close the window without any food given.
TEST_F(FreeFoodTest, ARefusalBooksNothingAndOffersTheClaimAgain)
{
    auto page = openPage(at(12, 10, 0));
    ASSERT_TRUE(page);
    const json good = granted({1, 100});
    auto cases = damaged(good, 2);
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        // The count of trapped errors grows over the loop, so each case is measured against its
        // own start.
        const int before = trapped;
        server.script("getFreeFood", Scripted::withJson(reply));
        ASSERT_TRUE(send("getFreeFood", [&] { page->claim(); }));
        EXPECT_EQ(User::getInstance().tuntianData["foodcnt"], "500");
        EXPECT_EQ(User::getInstance().tuntianData["freegetts"], "0");
        // These two replies are well formed and simply say no. They must show their message
        // without being trapped as errors.
        if (name == "failed status" || name == "refused payload") {
            EXPECT_EQ(trapped, before);
            EXPECT_TRUE(prompted(name == "failed status" ? "服务器繁忙" : "不可以"));
        }
        page->tick();
        // A refusal must bring the button back; for an unreadable reply a trapped error is
        // accepted instead.
        EXPECT_TRUE(claimShown(page) || trapped > before);
        clearPrompt();
    }
}

} // namespace
