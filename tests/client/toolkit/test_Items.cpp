#include "Singleton/ZUVOItems.h"

#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "ToolkitTestEnv.h"

namespace {

using nlohmann::json;

const std::vector<std::string> kItemEvents = {"refreshItem", "refreshWujiangShopHunJin", "PlunderuserHunJin"};

class ItemAccountingTest : public ToolkitTestEnv {
protected:
    void SetUp() override
    {
        ToolkitTestEnv::SetUp();
        User::getInstance().uid = 4321;
        listen({"refreshItem", "refreshWujiangShopHunJin", "PlunderuserHunJin", "refreshTuntianData"});
    }
    static json row(const std::string& id, const std::string& count)
    {
        return {{"uid", "4321"}, {"itemid", id}, {"count", count}};
    }
};

TEST_F(ItemAccountingTest, SingleChangesOfBagItems)
{
    struct Case {
        const char* what;
        json bag;
        int64_t id, change;
        json after;
    } cases[] = {
        {"cost empties a row", json::array({row("513", "3")}), 513, -3, json::array()},
        {"cost leaves the rest", json::array({row("513", "5")}), 513, -3, json::array({row("513", "2")})},
        {"cost without a row", json::array({row("21", "1")}), 513, -1, json::array({row("21", "1")})},
        {"gain appends as texts", json::array({row("21", "1")}), 513, 2, json::array({row("21", "1"), row("513", "2")})},
        {"gain adds to a row", json::array({row("513", "5")}), 513, 2, json::array({row("513", "7")})},
        // Two rows of one id: the cost comes from the first as far as it
        // holds, the rest from the next; a gain goes to the first.
        {"duplicate rows", json::array({row("513", "5"), row("513", "4")}), 513, -2,
         json::array({row("513", "3"), row("513", "4")})},
        {"cost carried to the next row", json::array({row("513", "3"), row("21", "1"), row("513", "5")}), 513, -6,
         json::array({row("21", "1"), row("513", "2")})},
        {"cost beyond every row", json::array({row("513", "3"), row("513", "5")}), 513, -10, json::array()},
        {"gain with duplicate rows", json::array({row("513", "3"), row("513", "5")}), 513, 2,
         json::array({row("513", "5"), row("513", "5")})},
    };
    for (const auto& c : cases) {
        ZUVO_Item = c.bag;
        events.clear();
        ZUVOItemDeduct(c.id, c.change);
        ASSERT_EQ(ZUVO_Item.size(), c.after.size()) << c.what;
        for (size_t i = 0; i < c.after.size(); ++i) {
            EXPECT_EQ(ZUVO_Item[i]["itemid"], c.after[i]["itemid"]) << c.what;
            EXPECT_EQ(serverNumber(ZUVO_Item[i]["count"]), serverNumber(c.after[i]["count"])) << c.what;
            if (i == c.after.size() - 1 && std::string(c.what) == "gain appends as texts") {
                EXPECT_EQ(ZUVO_Item[i], c.after[i]);
            }
        }
        EXPECT_EQ(events, kItemEvents) << c.what;
    }
}

TEST_F(ItemAccountingTest, ZeroChangeDoesNothing)
{
    ZUVO_Item = json::array({row("513", "3")});
    User::getInstance().ucoin = 10;
    for (int64_t id : {1, 98, 513, 80005})
        ZUVOItemDeduct(id, 0);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(ZUVO_Item, json::array({row("513", "3")}));
    EXPECT_TRUE(toolRoot->topBar.coinChanges.empty());
}

// Every fixed id reaches its own counter in both forms, gains and costs.
TEST_F(ItemAccountingTest, FixedIdsGoToTheirCountersInBothForms)
{
    for (bool listForm : {false, true}) {
        SCOPED_TRACE(listForm ? "list form" : "single form");
        User::resetInstance();
        User& user = User::getInstance();
        user.ucoin = 100;
        user.ug = 10;
        user.forgepoint = 5;
        user.usoul = {{"soul1pcnt", "2"}};
        user.tuntianData = {{"foodcnt", "250"}};
        ZUVO_Item = json::array();
        toolRoot->topBar = RecordingTopBar{};
        events.clear();

        json changes = json::array({{{"itemid", 1}, {"count", -30}},     {{"itemid", "2"}, {"count", "5"}},
                                    {{"itemid", 5}, {"count", 40}},      {{"itemid", 98}, {"count", 5}},
                                    {{"itemid", 99}, {"count", 1}},      {{"itemid", 97}, {"count", -1}},
                                    {{"itemid", 96}, {"count", 3}},      {{"itemid", 100}, {"count", -2}},
                                    {{"itemid", 80005}, {"count", 100}}});
        if (listForm)
            ZUVOItemDeductTable(changes);
        else
            for (const auto& c : changes)
                ZUVOItemDeduct(c["itemid"], c["count"]);

        EXPECT_EQ(user.ucoin, 70);
        EXPECT_EQ(user.ug, 15);
        EXPECT_EQ(toolRoot->topBar.expChanges, std::vector<int64_t>{40});
        EXPECT_EQ(user.usoul["soul1pcnt"], 7);
        EXPECT_EQ(user.usoul["soul2pcnt"], 1);
        EXPECT_EQ(user.usoul["soul3pcnt"], -1);
        EXPECT_EQ(user.usoul["soul4pcnt"], 3);
        EXPECT_EQ(user.forgepoint, 3);
        EXPECT_EQ(user.tuntianData["foodcnt"], "350");
        EXPECT_TRUE(ZUVO_Item.empty()) << ZUVO_Item.dump();
        EXPECT_EQ(std::count(events.begin(), events.end(), "refreshTuntianData"), 1);
        EXPECT_EQ(std::count(events.begin(), events.end(), "refreshItem"), listForm ? 1 : 0);
    }
}

TEST_F(ItemAccountingTest, ListFormClampsRowsAndRefreshesOnce)
{
    ZUVO_Item = json::array({row("21", "1"), row("513", "4")});
    ZUVOItemDeductTable(json::array({{{"itemid", 21}, {"count", -1}},
                                     {{"itemid", "513"}, {"count", "-9"}},
                                     {{"itemid", 600}, {"count", -1}},
                                     {{"itemid", 601}, {"count", 2}},
                                     {{"itemid", 14}, {"count", 0}}}));
    ASSERT_EQ(ZUVO_Item.size(), 3u);
    EXPECT_EQ(ZUVO_Item[0]["count"], 0);
    EXPECT_EQ(ZUVO_Item[1]["count"], 0);
    EXPECT_EQ(ZUVO_Item[2], row("601", "2"));
    EXPECT_EQ(ZUVOItemCount(21), 0);
    EXPECT_EQ(events, kItemEvents);

    // A cost larger than the first row goes on to the next row of the item.
    ZUVO_Item = json::array({row("513", "3"), row("21", "1"), row("513", "5")});
    ZUVOItemDeductTable(json::array({{{"itemid", 513}, {"count", -6}}}));
    ASSERT_EQ(ZUVO_Item.size(), 3u);
    EXPECT_EQ(ZUVO_Item[0]["count"], 0);
    EXPECT_EQ(ZUVO_Item[1], row("21", "1"));
    EXPECT_EQ(ZUVO_Item[2]["count"], 2);

    events.clear();
    ZUVOItemDeductTable(json::array({{{"itemid", 1}, {"count", 50}}}));
    EXPECT_EQ(events, kItemEvents);
    events.clear();
    ZUVOItemDeductTable(json::array());
    EXPECT_EQ(events, kItemEvents);
}

TEST_F(ItemAccountingTest, ListFormLeavesOutEntriesNoWholeNumberHolds)
{
    ZUVO_Item = json::array({row("21", "4")});
    ZUVOItemDeductTable(json::array({{{"itemid", 21}, {"count", "1e300"}},
                                     {{"itemid", "1e300"}, {"count", 1}},
                                     {{"itemid", 21}, {"count", {{"n", 1}}}},
                                     "no record",
                                     {{"itemid", 513}, {"count", 2}}}));
    ASSERT_EQ(ZUVO_Item.size(), 2u);
    EXPECT_EQ(ZUVO_Item[0], row("21", "4"));
    EXPECT_EQ(ZUVO_Item[1], row("513", "2"));
    EXPECT_EQ(events, kItemEvents);
}

TEST_F(ItemAccountingTest, FoodWithoutACampRecordWritesNothing)
{
    User::getInstance().tuntianData = nullptr;
    ZUVOItemDeduct(80005, 100);
    EXPECT_TRUE(User::getInstance().tuntianData.is_null());
    EXPECT_TRUE(events.empty());
}

TEST_F(ItemAccountingTest, CoinsAndDiamondsWithoutATopBarStillCountAndClamp)
{
    showRoot(false); // the login layer: no top bar
    User& user = User::getInstance();
    user.ucoin = 20;
    user.ug = 3;
    ZUVOItemDeduct(1, -50);
    ZUVOItemDeduct(2, 4);
    EXPECT_EQ(user.ucoin, 0);
    EXPECT_EQ(user.ug, 7);
}

TEST_F(ItemAccountingTest, SumsStopAtTheEndsOfTheType)
{
    EXPECT_EQ(ZUVOAddCounts(INT64_MAX - 3, 75), INT64_MAX);
    EXPECT_EQ(ZUVOAddCounts(INT64_MIN + 1, -9), INT64_MIN);
    EXPECT_EQ(ZUVOAddCounts(-5, 7), 2);
    ZUVO_Item = json::array({row("513", "9223372036854775800")});
    ZUVOItemDeductTable(json::array({{{"itemid", 513}, {"count", 100}}}));
    EXPECT_EQ(ZUVO_Item[0]["count"], INT64_MAX);
}

TEST_F(ItemAccountingTest, SettingTheCoinTotalShowsTheDifference)
{
    User::getInstance().ucoin = 1500;
    ZUVOsetUserCoin(1000);
    EXPECT_EQ(toolRoot->topBar.coinChanges, std::vector<int64_t>{-500});
    EXPECT_EQ(User::getInstance().ucoin, 1000);
    ZUVOsetUserCoin("2500");
    EXPECT_EQ(toolRoot->topBar.coinChanges.back(), 1500);
    EXPECT_EQ(User::getInstance().ucoin, 2500);
}

TEST_F(ItemAccountingTest, CountsReadTextsAndNumbers)
{
    ZUVO_Item = json::array({row("513", "12"), {{"itemid", 514}, {"count", 3}}});
    EXPECT_EQ(ZUVOItemCount("513"), 12);
    EXPECT_EQ(ZUVOItemCount(514), 3);
    EXPECT_EQ(ZUVOItemCount(515), 0);
    EXPECT_EQ(ZUVOItemCount(1), 0);
}

} // namespace
