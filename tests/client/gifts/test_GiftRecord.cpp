// The gift record and the gift pages container: the writers and the
// recount, the claim by gift id and what it books, the reload on
// "refreshGift", the listeners' lifetime, and damaged replies.
#include "GiftFixture.h"

#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"

namespace {

using nlohmann::json;

// Follows the gift record from the writers that store it to the container that draws it. User's
// giftData holds the whole reply, with the rows at [1][1], and user.gift is the count worked out
// from those rows. Claims go through btnFunc and bring a fresh record along; the "refreshGift"
// event asks the server for one, and "giftDataRefresh" hands one over directly. The damaged cases
// check that a bad reply leaves the record, the balances and the count as they were.
TEST(GiftRecordWriters, EveryWriterRecounts)
{
    User& user = User::getInstance();
    // Wraps a list of rows in the shape of a whole reply. The "x" stands where the extra part
    // goes, to show that it is stored too.
    auto rows = [](json list) { return json::array({1, json::array({1, list}), "x"}); };
    // Only rows 3 and 20 count: row 4 has stat "2", and rows 1 and 5 are left out whatever their
    // stat. Row 3 has its stat as a number and the others as text, and both forms must be read.
    const json claimable = json::array({{{"pindex", "1"}, {"stat", "1"}},
                                        {{"pindex", "3"}, {"stat", 1}},
                                        {{"pindex", "4"}, {"stat", "2"}},
                                        {{"pindex", "5"}, {"stat", "1"}},
                                        {{"pindex", "20"}, {"stat", "1"}}});

    user.giftData = nullptr;
    // A stale count, so that the 0 below can only come from the recount.
    user.gift = 7;
    ZUVOUpdateGiftReceiveNum();
    EXPECT_EQ(user.gift, 0) << "no record: no gifts";
    EXPECT_EQ(ZUVOGiftRows(), nullptr);
    EXPECT_EQ(ZUVOGiftFirstRow(), nullptr);
    EXPECT_FALSE(ZUVOReplaceGiftRow(3, {{"pindex", "3"}}));
    EXPECT_TRUE(user.giftData.is_null()) << "a row is never written into an absent record";

    ZUVOStoreGiftReply(rows(claimable));
    EXPECT_EQ(user.gift, 2) << "the first-recharge gift and the sign-in never count";
    EXPECT_EQ(user.giftData[2], "x") << "kept whole";
    EXPECT_EQ((*ZUVOGiftFirstRow())["pindex"], "1");

    // Row 3 goes from stat 1 to "2", which leaves row 20 as the only one counted.
    ASSERT_TRUE(ZUVOReplaceGiftRow(3, {{"pindex", "3"}, {"stat", "2"}}));
    EXPECT_EQ(user.gift, 1);
    EXPECT_EQ((*ZUVOGiftRowOf(3))["stat"], "2");

    // This writer takes only the inner payload and replaces the whole list, so row 20 is gone and
    // the single row 4 gives a count of 1. The second argument becomes giftData[2].
    ZUVOStoreGiftPayload(json::array({1, json::array({{{"pindex", "4"}, {"stat", "1"}}})}), nullptr);
    EXPECT_EQ(user.gift, 1);
    EXPECT_TRUE(user.giftData[2].is_null()) << "[3] follows the claim's reply";
    EXPECT_EQ(ZUVOGiftRowOf(20), nullptr);
}

TEST(GiftRecordWriters, DamagedPayloadsAreRejected)
{
    struct Case {
        const char* name;
        json payload;
    };
    // A payload needs a leading 1 and a list holding nothing but records. One bad row, like the 3
    // after a good one, rejects the payload as a whole.
    const Case cases[] = {
        {"refused", json::array({0, "no"})},
        {"rows missing", json::array({1})},
        {"rows no list", json::array({1, "rows"})},
        {"a row no record", json::array({1, json::array({{{"pindex", 1}}, 3})})},
        {"no list at all", json::object()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_THROW(ZUVOCheckGiftPayload(Reply(c.payload)), engine::GameError);
    }
    // An empty list is a valid record, not a damaged one.
    EXPECT_NO_THROW(ZUVOCheckGiftPayload(Reply(json::array({1, json::array()}))));
}

class GiftContainerTest : public GiftTest {
protected:
    // The sample's inner payload after a claim: the level and day rows get stat "2". They were the
    // only two that counted, since the recharge row has stat "0", so a recount gives 0.
    static json freshPayload()
    {
        json p = sampleReply()[1];
        p[1][1]["stat"] = "2";
        p[1][2]["stat"] = "2";
        return p;
    }
};

TEST_F(GiftContainerTest, ClaimByGiftIdBooksEveryKindAndReplacesTheRecord)
{
    User& user = User::getInstance();
    openHub(102);
    auto container = gifts();
    ASSERT_TRUE(container);
    const int64_t coins = user.ucoin, diamonds = user.ug;
    const double wine = ZUVOItemCount(605);
    const size_t pieces = ZUVO_Equipment.size();
    const json piece = {{"eid", "91001"}, {"ceid", "3033"}, {"ename", "piece"}, {"lv", 1}, {"star", 1}, {"etype", 1}};
    // The rewards sit at [1][1], the fresh payload at [1][2] and the extra part at [2]. Ids and
    // counts come both as text and as numbers, and item 6 has a record as its count.
    server.setRule("getGiftNew", Scripted::withJson({1,
                                                     {1,
                                                      json::array({{{"itemid", "1"}, {"count", "300"}},
                                                                   {{"itemid", 2}, {"count", 40}},
                                                                   {{"itemid", "0"}, {"count", "99"}},
                                                                   {{"itemid", "80005"}, {"count", "25"}},
                                                                   {{"itemid", "605"}, {"count", "3"}},
                                                                   {{"itemid", "6"}, {"count", piece}}}),
                                                      freshPayload()},
                                                     "fresh extra"}));
    container->btnFunc("400");
    ASSERT_TRUE(answered("getGiftNew", 0));
    // The claim sends the gift id together with the client version, which SetUp fixes at 1.0.3.
    EXPECT_EQ(calls("getGiftNew")[0].field("param"), R"(["400","1.0.3"])");
    // Item 1 is booked as coins and item 2 as diamonds. Both sums are exact, so the 99 of item "0"
    // may not slip into either.
    EXPECT_EQ(user.ucoin, coins + 300);
    EXPECT_EQ(user.ug, diamonds + 40);
    EXPECT_EQ(user.tuntianData["foodcnt"], "525") << "food is kept as text";
    EXPECT_EQ(ZUVOItemCount(605), wine + 3);
    EXPECT_EQ(ZUVO_Equipment.size(), pieces + 1);
    EXPECT_EQ(user.giftData[1], freshPayload());
    EXPECT_EQ(user.giftData[2], "fresh extra");
    EXPECT_EQ(user.gift, 0) << "recounted from the fresh rows";
    EXPECT_EQ(container->record()[1][1], freshPayload()[1]);
    EXPECT_EQ(trapped, 0);
}

// A claim without rewards must still store the fresh payload; otherwise the old rows would go on
// offering the gift. The reply also comes without an extra part here.
TEST_F(GiftContainerTest, AnEmptyRewardListStillReplacesTheRecord)
{
    User& user = User::getInstance();
    openHub(101);
    const int64_t diamonds = user.ug;
    server.setRule("getGiftNew", Scripted::withJson({1, {1, json::array(), freshPayload()}}));
    gifts()->btnFunc("300");
    ASSERT_TRUE(answered("getGiftNew", 0));
    EXPECT_EQ(user.giftData[1], freshPayload());
    EXPECT_EQ(user.gift, 0);
    EXPECT_EQ(user.ug, diamonds);
    EXPECT_EQ(trapped, 0);
}

TEST_F(GiftContainerTest, RefreshGiftReloadsTheHiddenContainer)
{
    User& user = User::getInstance();
    auto& events = engine::Director::instance().eventDispatcher();
    // Others may listen to "refreshGift" as well, so the test compares with the count before the
    // hub opened. For "giftDataRefresh" it expects exactly one listener, the container's.
    const size_t refreshBefore = events.customListenerCount("refreshGift");
    auto layer = openHub(101, json::array({def(16)}));
    auto container = gifts();
    ASSERT_TRUE(container);
    EXPECT_EQ(container->shownType(), 101);
    EXPECT_EQ(container->shownPindex(), 3);
    EXPECT_EQ(events.customListenerCount("giftDataRefresh"), 1u);

    // Selecting an event tab hides the container but must not end its listening, or it would come
    // back with old rows.
    selectTab(16);
    EXPECT_FALSE(shown(container));
    json reloaded = sampleReply();
    // The first [1] is the payload and the second its rows; index 1 is then the level row and
    // index 2 the day row.
    reloaded[1][1][1]["stat"] = "2";
    reloaded[1][1][2]["stat"] = "2";
    server.setRule("getGiftInfoNew", Scripted::withJson(reloaded));
    ZUVORefreshGift();
    ASSERT_TRUE(answered("getGiftInfoNew", 0));
    EXPECT_EQ(user.giftData, reloaded);
    EXPECT_EQ(container->record(), reloaded);
    EXPECT_EQ(user.gift, 0);
    EXPECT_FALSE(shown(container)) << "the event page stays in front";
    EXPECT_TRUE(shown(layer->page()));

    // A record pushed by event is drawn without a request.
    const size_t reloads = calls("getGiftInfoNew").size();
    events.dispatchCustomEvent("giftDataRefresh", json(sampleReply()));
    EXPECT_EQ(container->record(), sampleReply());
    EXPECT_EQ(calls("getGiftInfoNew").size(), reloads);

    // The test still holds pointers to the hub and the container, so the listeners have to go when
    // the layer is left, not when the objects are destroyed.
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    harness.frames(2);
    EXPECT_EQ(events.customListenerCount("giftDataRefresh"), 0u) << "no listener outlives the hub";
    EXPECT_EQ(events.customListenerCount("refreshGift"), refreshBefore);
}

TEST_F(GiftContainerTest, AContainerWithoutRecordReloadsFirst)
{
    // openHub writes this null into User before the hub is shown, so the container starts without
    // a record and has to ask once by itself.
    record = nullptr;
    server.setRule("getGiftInfoNew", Scripted::withJson(sampleReply()));
    openHub(101);
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls("getGiftInfoNew").size(), 1u);
    EXPECT_EQ(User::getInstance().giftData, sampleReply());
}

TEST_F(GiftContainerTest, DamagedRepliesChangeNothing)
{
    User& user = User::getInstance();
    openHub(101);
    // A recount of the sample would give 2. The 3 therefore shows that no recount ran after a
    // damaged reply.
    user.gift = 3;
    auto container = gifts();
    const json rewards = json::array({{{"itemid", 2}, {"count", 40}}});
    const json goodClaim = {1, {1, rewards, freshPayload()}};
    json claimRowsWrong = goodClaim;
    claimRowsWrong[1][2][1] = "rows";
    json claimRewardWrong = goodClaim;
    claimRewardWrong[1][1][0]["count"] = "lots";
    // The good 40 diamonds stand before the broken piece. They may not be booked either, so the
    // list has to be checked in full before anything is paid.
    json claimPieceWrong = goodClaim;
    claimPieceWrong[1][1].push_back({{"itemid", 6}, {"count", 5}});
    struct Case {
        std::string name;
        const char* func;
        json reply;
    };
    std::vector<Case> cases;
    for (auto& [name, reply] : damaged(goodClaim, 3))
        cases.push_back({"claim: " + name, "getGiftNew", reply});
    for (auto& [name, reply] : damaged(sampleReply(), 2))
        cases.push_back({"reload: " + name, "getGiftInfoNew", reply});
    cases.push_back({"claim: rows no list", "getGiftNew", claimRowsWrong});
    cases.push_back({"claim: a count no number", "getGiftNew", claimRewardWrong});
    cases.push_back({"claim: a piece no record", "getGiftNew", claimPieceWrong});
    // All cases run against the same container, so each failure must also leave it able to send
    // the next request.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        server.setRule(c.func, Scripted::withJson(c.reply));
        const int64_t diamonds = user.ug;
        const int before = trapped;
        const size_t sent = calls(c.func).size();
        if (std::string(c.func) == "getGiftNew")
            container->btnFunc("300");
        else
            ZUVORefreshGift();
        ASSERT_TRUE(answered(c.func, sent));
        EXPECT_EQ(user.giftData, sampleReply());
        EXPECT_EQ(container->record(), sampleReply());
        EXPECT_EQ(user.ug, diamonds);
        EXPECT_EQ(user.gift, 3) << "marks unchanged";
        // A failure has to show up as a prompt or a trapped error. Clearing the prompt afterwards
        // keeps one case from passing on the message of the case before.
        EXPECT_TRUE(!prompt().empty() || trapped > before);
        clearPrompt();
    }
}

} // namespace
