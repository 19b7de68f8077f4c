// The home page's refresh and red dots: the getHomePageInfo bundle against
// the sample world and damaged, the wheel and invite requests, and the dot
// rules one by one.
#include "HomeTestEnv.h"

#include <climits>

#include "Singleton/ZUVOData.h"
#include "tools/localserver/GuideHomeHandlers.h"
#include "tools/localserver/World.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

class HomeDotsTest : public HomeTestEnv {
protected:
    void SetUp() override
    {
        // The base set-up comes first, since it prepares the environment that the handlers and the
        // sample player are then added to.
        HomeTestEnv::SetUp();
        // Read from disk again for each test, so nothing a test changes in the world reaches the
        // next one.
        world = localserver::World::load(std::string(engine::sourceRoot()) + "/res/server/world.json");
        localserver::installGuideHomeHandlers(server, world);
        User::getInstance().uid = 10001; // the sample player
    }
    // A definition and a progress list for the activity checks.
    static json activities(json definitions, json records) { return json::array({1, definitions, records}); }
    // Shared by the request handlers and the tests, which read expected values from the same world
    // that the server answers with.
    std::shared_ptr<localserver::World> world;
};

TEST_F(HomeDotsTest, TheBundleFillsThePlayerRecordAndTheDots)
{
    User& user = User::getInstance();
    // Stages below 3 can be claimed, which makes stages 1 and 2 the candidates for the chapter
    // dot.
    user.umid = 3;
    // The activity list as the login chain left it names the wheel.
    ZUVO_Activity = world->get("home")["getNewActivityInfo"];
    showHome();
    // The invite request and flag 43 come after the bundle itself, so waiting for the bundle alone
    // would check too early.
    ASSERT_TRUE(waitFor([&] { return !calls("getInviteInfo").empty() && user.ActivityHongdian.count("43"); }));
    EXPECT_EQ(user.maintask, json::array({"6", "0", "4"}));
    EXPECT_EQ(home->taskState->getString(), "(已完成)");
    // The carnival: open, one reward waiting, day 3.
    EXPECT_TRUE(user.isOpening);
    EXPECT_EQ(user.OpenServerRewardNum, 1);
    EXPECT_TRUE(shown(home->btnOpenCrazy));
    EXPECT_TRUE(shown(home->btnOpenCrazy->getChildByTag(1)));
    // Gifts: one claimable beside the first recharge; stage 1 of 2 claimed.
    EXPECT_EQ(user.gift, 1);
    EXPECT_TRUE(shown(home->btnGift->getChildByTag(IndexLayer::IndexImgGiftTag)));
    // Stage 1 is claimed and stage 2 is not, and both lie below the player's 3, so the dot checked
    // next is lit.
    EXPECT_EQ(home->receivedBossReward, (std::vector<int>{1}));
    EXPECT_TRUE(shown(home->btnChapterReward->getChildByTag(IndexLayer::IndexImgChapterRewardTag)));
    // The wheel's draws: 120 / 10 less the one the record used, asked with the
    // window's two times as texts; the invite counts asked without a param.
    const auto recharge = calls("getRecharge");
    ASSERT_EQ(recharge.size(), 1u);
    EXPECT_EQ(recharge[0].field("param"), "[\"1700000000\",\"2000000000\"]");
    // 120 / 10 gives 12 draws, and the one already used leaves 11.
    EXPECT_EQ(ZUVOLotteryTime, 11);
    EXPECT_FALSE(calls("getInviteInfo")[0].has("param"));
    EXPECT_TRUE(user.ActivityHongdian.at("43"));
    EXPECT_TRUE(user.ActivityHongdian.at("33")); // level 20, the level-10 step not taken
    EXPECT_TRUE(user.ActivityHongdian.at("40")); // its own record says arg2 1
    EXPECT_FALSE(user.ActivityHongdian.at("29")); // no wheel ticket held
    EXPECT_EQ(ZUVO_Activity[1].size(), 7u) << "the bundle's own list, the recruit points (36) among them";
    EXPECT_FALSE(homeRoot->loading);
}

TEST_F(HomeDotsTest, DamagedBundlesShowAMessageOrAReportAndNeverKeepTheOverlay)
{
    // A message from the reply, the channel's own, or the error trap's report.
    struct Case {
        const char* what;
        // A reply has two statuses, the outer one at index 0 and the payload's own at index 0 of
        // the payload. Either can refuse, and the text beside it is then what the player sees.
        ScriptedReply reply;
        const char* message;
    } cases[] = {
        {"failed status", ScriptedReply::withJson({0, "服务器维护中"}), "服务器维护中"},
        {"failed inner status", ScriptedReply::withJson({1, {0, "稍后再试"}, {0, 0, 0, 0, "", 0}, 0}), "稍后再试"},
        {"no payload", ScriptedReply::withJson({1}), "服务器返回异常，请稍后重试"},
        {"payload of the wrong type", ScriptedReply::withJson({1, "x", {0, 0, 0, 0, "", 0}, 0}), "服务器返回异常，请稍后重试"},
        {"bundle without parts", ScriptedReply::withJson({1, {1, json::object()}, {0, 0, 0, 0, "", 0}, 0}), "操作异常"},
        {"parts of the wrong types",
         ScriptedReply::withJson({1, {1, {{"getMainTaskGiftInfo", {1, {1}}}, {"getOpenServerInfo", {1, "", "x"}},
                                         {"getGiftInfoNew", "x"}, {"getNewActivityInfo", 7}}},
                                  {0, 0, 0, 0, "", 0}, 0}),
         "操作异常"},
        {"not JSON", ScriptedReply::withText("<html>"), "服务器返回异常，请稍后重试"},
    };
    // The first refresh is a good one, so each damaged reply meets a page that is already filled
    // and has something to lose.
    showHome();
    ASSERT_TRUE(waitFor([&] { return !homeRoot->loading && calls("getHomePageInfo").size() == 1; }));
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        homeRoot->prompts.clear();
        // Marker values, so that a reply which is only partly readable cannot change the record
        // unnoticed.
        User::getInstance().maintask = json::array({"2", "0", "1"});
        const json before = User::getInstance().giftData;
        // Scripted before onShow, because onShow is what sends the request.
        server.script("getHomePageInfo", c.reply);
        const size_t sent = calls("getHomePageInfo").size();
        home->onShow();
        ASSERT_TRUE(waitFor([&] { return calls("getHomePageInfo").size() == sent + 1; }));
        // The overlay has to go on every path, including those where handling the reply fails
        // midway; otherwise the page would stay blocked.
        ASSERT_TRUE(waitFor([&] { return !homeRoot->loading; }));
        frames(2);
        ASSERT_FALSE(homeRoot->prompts.empty());
        EXPECT_EQ(homeRoot->prompts.back().lines, (std::vector<std::string>{c.message}));
        // Nothing from a damaged reply may be kept: the task and the gifts are still those from
        // before it.
        EXPECT_EQ(User::getInstance().maintask, json::array({"2", "0", "1"}));
        EXPECT_EQ(User::getInstance().giftData, before);
    }
}

TEST_F(HomeDotsTest, BundlePartsFailApart)
{
    // The gift part refused, the carnival closed, the rest well.
    server.script("getHomePageInfo",
                  ScriptedReply::withJson({1,
                                           {1,
                                            {{"getMainTaskGiftInfo", {1, "3,0,2"}},
                                             {"getOpenServerInfo", {0, "已结束"}},
                                             {"getGiftInfoNew", {0, "礼包数据异常"}},
                                             {"getNewActivityInfo", {1, json::array(), json::array()}}}},
                                           {0, 0, 0, 0, "", 0},
                                           0}));
    // Set beforehand, so that a closed carnival which wrote the flag would show up.
    User::getInstance().isOpening = true;
    showHome();
    ASSERT_TRUE(waitFor([&] { return !homeRoot->prompts.empty(); }));
    // The refused gift part is the one that speaks; the carnival's own text is not the last
    // prompt.
    EXPECT_EQ(homeRoot->prompts.back().lines, (std::vector<std::string>{"礼包数据异常"}));
    // The task comes as one text, "3,0,2", and is kept as a list of three texts.
    EXPECT_EQ(User::getInstance().maintask, json::array({"3", "0", "2"}));
    EXPECT_TRUE(User::getInstance().isOpening); // a closed carnival changes nothing
    // Empty lists under a good status are a valid answer and replace whatever was held.
    EXPECT_EQ(ZUVO_Activity, json::array({1, json::array(), json::array()}));
}

TEST_F(HomeDotsTest, FailedWheelRequestKeepsTheActivityList)
{
    // The held list names the wheel (29), so the refresh goes on to ask getRecharge.
    ZUVO_Activity = activities(json::array({{{"said", "29"}, {"startts", "1"}, {"endts", "2"}, {"nts", "1"}}}), json::array());
    const json held = ZUVO_Activity;
    server.script("getRecharge", ScriptedReply::withJson({1, {0, "充值记录查询失败"}, {0, 0, 0, 0, "", 0}, 0}));
    showHome();
    ASSERT_TRUE(waitFor([&] { return !calls("getRecharge").empty() && !homeRoot->prompts.empty(); }));
    frames(2);
    EXPECT_EQ(homeRoot->prompts.back().lines, (std::vector<std::string>{"充值记录查询失败"}));
    // The bundle brought a list of its own, yet the held one stays: the new list is not stored
    // when the recharge request is refused.
    EXPECT_EQ(ZUVO_Activity, held);
}

TEST_F(HomeDotsTest, ActivityFlags)
{
    showHome();
    User& user = User::getInstance();
    // A fixed time for the cases below. A start of 2000 has not come yet, 900 has passed and 5000
    // has not; an end of 0 means no end.
    user.ts = 1000;
    const json fund = {{"said", "33"}, {"actvalue1", "3"}};
    const json spring = {{"said", "40"}, {"startts", "0"}, {"endts", "0"}};
    struct Case {
        const char* what;
        // The welfare record (35) is measured against the buyers in definition 33, not against a
        // definition of its own. With 50 buyers, "2,2" still leaves something to take and "2,2,2"
        // does not.
        json definitions, records;
        // The fund opens at level 10, so 9 and 10 are the two sides of its limit. At level 50 it
        // is dark because all six steps are taken.
        int level;
        bool android;
        const char* key;
        // No value means that the key must be missing from the flags, which differs from a flag
        // that is off; the sharing activity on Android is that case.
        std::optional<bool> lit;
    } cases[] = {
        {"fund at level 9", json::array({fund}), json::array({{{"actid", "33"}, {"arg1", "0"}}}), 9, false, "33", false},
        {"fund at level 10", json::array({fund}), json::array({{{"actid", "33"}, {"arg1", "0"}}}), 10, false, "33", true},
        {"fund step taken", json::array({fund}), json::array({{{"actid", "33"}, {"arg1", "1"}, {"arg2", "1"}, {"arg3", "1"},
                                                               {"arg4", "1"}, {"arg5", "1"}, {"arg6", "1"}}}),
         50, false, "33", false},
        {"wheel open-ended", json::array({{{"said", "29"}, {"endts", "0"}, {"nts", "10"}}}), json::array(), 20, false, "29", false},
        {"welfare within the buyers", json::array({{{"said", "33"}, {"actvalue1", "50"}}}),
         json::array({{{"actid", "35"}, {"arg10", "2,2"}}}), 20, false, "35", true},
        {"welfare taken up to the buyers", json::array({{{"said", "33"}, {"actvalue1", "50"}}}),
         json::array({{{"actid", "35"}, {"arg10", "2,2,2"}}}), 20, false, "35", false},
        // Another activity's record before the spring login's own says nothing about it.
        {"spring lit by another record", json::array({spring}),
         json::array({{{"actid", "33"}, {"arg1", "1"}}, {{"actid", "40"}, {"arg2", "0"}, {"arg3", "5000"}, {"arg4", "0"}}}), 20,
         false, "40", false},
        {"spring without its record", json::array({spring}), json::array({{{"actid", "41"}, {"arg1", "0"}}}), 20, false, "40",
         false},
        {"spring claimable", json::array({spring}), json::array({{{"actid", "40"}, {"arg3", "900"}, {"arg4", "1"}}}), 20, false,
         "40", true},
        {"spring not running", json::array({{{"said", "40"}, {"startts", "2000"}, {"endts", "0"}}}),
         json::array({{{"actid", "40"}, {"arg2", "1"}}}), 20, false, "40", false},
        {"sharing", json::array(), json::array({{{"actid", "41"}, {"arg3", "2"}}}), 20, false, "41", true},
        {"sharing on Android", json::array(), json::array({{{"actid", "41"}, {"arg3", "2"}}}), 20, true, "41", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Cleared for each case, since a flag left by the one before would make a missing key look
        // present.
        user.ActivityHongdian.clear();
        user.ulv = c.level;
        user.isAndroid = c.android;
        ZUVO_Activity = activities(c.definitions, c.records);
        home->ActivityCheck();
        // The index operator would insert a missing key as false, so the missing case has to use
        // count.
        if (c.lit)
            EXPECT_EQ(user.ActivityHongdian[c.key], *c.lit);
        else
            EXPECT_FALSE(user.ActivityHongdian.count(c.key));
    }
    // The user record outlives the test, so the platform is put back.
    user.isAndroid = false;
}

TEST_F(HomeDotsTest, GiftButtonFollowsTheFlagsAndTheGiftCount)
{
    showHome();
    // The page's own requests have to be answered first, or a late reply would overwrite the lists
    // and flags set by hand below.
    ASSERT_TRUE(waitFor([&] { return !homeRoot->loading && !calls("getInviteInfo").empty(); }));
    frames(5);
    User& user = User::getInstance();
    auto dot = home->btnGift->getChildByTag(IndexLayer::IndexImgGiftTag);
    // The dot can be lit by the gift count or by an activity flag, so both are emptied to begin
    // from dark.
    user.gift = 0;
    user.ActivityHongdian.clear();
    ZUVO_Activity = activities(json::array(), json::array());
    home->ActivityCheck();
    EXPECT_FALSE(shown(dot));
    EXPECT_FALSE(shown(home->effectGift));
    // A flag set by hand does not last: ActivityCheck works it out again from the lists, and these
    // name no wheel.
    user.ActivityHongdian["29"] = true;
    home->ActivityCheck(); // 29 recomputed: no wheel, false again
    EXPECT_FALSE(shown(dot));
    // The gift count lights the dot on its own, with no activity flag on.
    user.gift = 2;
    home->giftNewIcon();
    EXPECT_TRUE(shown(dot));
    EXPECT_TRUE(shown(home->effectGift));
}

TEST_F(HomeDotsTest, DotRules)
{
    showHome();
    ASSERT_TRUE(waitFor([&] { return !homeRoot->loading && !calls("getInviteInfo").empty(); }));
    frames(5);
    User& user = User::getInstance();
    auto chapterDot = home->btnChapterReward->getChildByTag(IndexLayer::IndexImgChapterRewardTag);
    // Builds gift data that holds only what the chapter rule reads: the claimed stages as one
    // text, in the second field of the eighth entry.
    auto gifts = [](const char* claimed) {
        return json::array({1, json::array({1, json::array(), 0, 0, 0, 0, 0, json::array({1, claimed}), 0, "0"})});
    };
    // Chapter reward: no stage below the furthest; an empty text keeps the list.
    user.umid = 1;
    user.giftData = gifts("");
    home->receivedBossReward.clear();
    home->chapterRewardNewIcon();
    EXPECT_FALSE(shown(chapterDot));
    // Stages 1 and 2 lie below 3 and both are claimed, so nothing waits.
    user.umid = 3;
    user.giftData = gifts("1,2");
    home->chapterRewardNewIcon();
    EXPECT_FALSE(shown(chapterDot));
    user.giftData = gifts("");
    home->chapterRewardNewIcon();
    EXPECT_EQ(home->receivedBossReward, (std::vector<int>{1, 2}));
    EXPECT_FALSE(shown(chapterDot));
    // Moving on to 4 makes stage 3 claimable while the kept list still ends at 2, so the dot
    // lights without new gift data.
    user.umid = 4;
    home->chapterRewardNewIcon();
    EXPECT_TRUE(shown(chapterDot));
    // The forge mark: six plain pieces, or ten artifact fragments.
    auto pieces = [](int n, int star) {
        json list = json::array();
        for (int i = 0; i < n; ++i)
            list.push_back({{"eid", std::to_string(i + 1)}, {"star", std::to_string(star)}});
        return list;
    };
    ZUVO_Bag_Equipment = pieces(6, 3);
    home->AddRongLuRed();
    EXPECT_TRUE(home->titleSmelter->getChildByName("new"));
    // Each count is one short of its limit, five pieces and nine fragments; the two are not added
    // up.
    ZUVO_Bag_Equipment = pieces(5, 3);
    ZUVO_Item = json::array({{{"itemid", "4"}, {"count", "9"}}});
    home->AddRongLuRed();
    // The mark is a child that is added and taken away again, not one that is hidden, so it is
    // looked up by name.
    EXPECT_FALSE(home->titleSmelter->getChildByName("new"));
    ZUVO_Bag_Equipment = pieces(8, 4);
    // One fragment more than the nine that left the mark off.
    ZUVO_Item = json::array({{{"itemid", "4"}, {"count", "10"}}});
    home->AddRongLuRed();
    EXPECT_TRUE(home->titleSmelter->getChildByName("new"));
    // Mail on two buttons; world boss; carnival past its seventh day.
    user.mail = 1;
    home->mailNewIcon();
    EXPECT_TRUE(shown(home->btnMail->getChildByTag(IndexLayer::IndexImgMailTag)));
    EXPECT_TRUE(shown(home->btnMore->getChildByTag(1)));
    user.worldBossGiftHave = true;
    home->worldBossNewIcon();
    EXPECT_TRUE(shown(home->btnWorldBoss->getChildByTag(IndexLayer::IndexImgWorldBossTag)));
    server.script("getHomePageInfo",
                  ScriptedReply::withJson({1,
                                           {1,
                                            {{"getMainTaskGiftInfo", {1, "3,0,2"}},
                                             {"getOpenServerInfo", {1, "", {{"arg1", "1"}, {"arg7", "8"}}}},
                                             {"getGiftInfoNew", {1, json::array()}},
                                             {"getNewActivityInfo", {0}}}},
                                           {0, 0, 0, 0, "", 0},
                                           0}));
    home->getMainInfo();
    // The flag was on from the sample world, so its turning off shows that the scripted reply has
    // been handled.
    ASSERT_TRUE(waitFor([&] { return !user.isOpening; }));
    // A waiting reward does not keep the button: day 8 is past the seventh, and that alone hides
    // it.
    EXPECT_EQ(user.OpenServerRewardNum, 1);
    EXPECT_FALSE(shown(home->btnOpenCrazy));
    // Daily tasks: the day counter, or a main-task reward waiting.
    user.day = 0;
    // The day counter is 0, so only the main task can light the dot. Between the two checks just
    // the first field changes, from 3 to 4.
    user.maintask = json::array({"3", "0", "2"});
    home->dayNewIcon();
    EXPECT_FALSE(shown(home->btnDay->getChildByTag(IndexLayer::IndexImgDayTag)));
    user.maintask = json::array({"4", "0", "2"});
    home->dayNewIcon();
    EXPECT_TRUE(shown(home->btnDay->getChildByTag(IndexLayer::IndexImgDayTag)));
    // First recharge taken: the button and its effects go.
    user.giftData = json::array({1, json::array({1, json::array({{{"stat", "2"}, {"pindex", "1"}}})})});
    // dayNewIcon also settles the first-recharge button, so it has to run again after the gift
    // data changes.
    home->dayNewIcon();
    EXPECT_FALSE(shown(home->firstRecharge));
    // The rank event while its definition runs.
    ZUVO_Activity = activities(json::array({{{"said", "38"}, {"endts", "0"}}}), json::array());
    // An end of 0 keeps the event running whatever the time; below, an end of 4000 is past at 5000
    // and the button goes.
    home->showActivityJiban();
    EXPECT_TRUE(shown(home->btnRankActivity));
    user.ts = 5000;
    ZUVO_Activity = activities(json::array({{{"said", "38"}, {"endts", "4000"}}}), json::array());
    home->showActivityJiban();
    EXPECT_FALSE(shown(home->btnRankActivity));
}

TEST_F(HomeDotsTest, NumbersNoWholeNumberHoldsLightNothingAndStopNothing)
{
    showHome();
    ASSERT_TRUE(waitFor([&] { return !homeRoot->loading && !calls("getInviteInfo").empty(); }));
    frames(5);
    User& user = User::getInstance();
    // Chapter stages: "1e300" is no stage; a role past every stage a whole
    // number holds still finds its first unclaimed one at once.
    user.giftData = json::array({1, json::array({1, json::array(), 0, 0, 0, 0, 0, json::array({1, "1e300,1,2"}), 0, "0"})});
    // The search must stop at the first unclaimed stage, here 3. Walking all stages up to this
    // value would never finish in practice.
    user.umid = INT64_MAX;
    home->chapterRewardNewIcon();
    // The unreadable entry is dropped alone, and the two stages after it still count.
    EXPECT_EQ(home->receivedBossReward, (std::vector<int>{1, 2}));
    EXPECT_TRUE(home->btnChapterReward->getChildByTag(IndexLayer::IndexImgChapterRewardTag)->isVisible());
    // An activity record whose id is out of range is no activity.
    user.ActivityHongdian.clear();
    // The same record under id 41 would light the sharing flag through its arg3 of 2, so only the
    // id keeps it dark.
    ZUVO_Activity = activities(json::array(), json::array({{{"actid", "1e300"}, {"arg3", "2"}}}));
    home->ActivityCheck();
    EXPECT_FALSE(user.ActivityHongdian.count("41"));
    // The wheel's recharge total past any count gives no draws.
    ZUVO_Activity = activities(json::array({{{"said", "29"}, {"startts", "1"}, {"endts", "2"}, {"nts", "1"}}}), json::array());
    server.script("getRecharge", ScriptedReply::withJson({1, {1, 1e300}, {0, 0, 0, 0, "", 0}, 0}));
    // A marker that differs from the expected 0, so the wait below can tell that the draws were
    // worked out again.
    ZUVOLotteryTime = 7;
    // The first refresh may have asked already, so the wait needs a request beyond this count.
    const size_t asked = calls("getRecharge").size();
    home->getMainInfo();
    ASSERT_TRUE(waitFor([&] { return calls("getRecharge").size() > asked && ZUVOLotteryTime != 7; }));
    // A total of 1e300 cannot be held as a whole number and counts as no draws, instead of being
    // converted to some arbitrary value.
    EXPECT_EQ(ZUVOLotteryTime, 0);
}

} // namespace
