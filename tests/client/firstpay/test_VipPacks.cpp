// The VIP packs and the VIP welfare list: the bought flags of arg10, what a
// purchase or a claim books, goods keys the tables lack, and damaged replies.
#include "FirstPayFixture.h"

#include "Layer/ActivityLayer/Activity_6.h"
#include "Layer/ActivityLayer/GiftVip.h"
#include "Singleton/ZUVOItems.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"

namespace {

using nlohmann::json;

json vipDefinition() { return {{"said", "10"}, {"startts", "0"}, {"endts", "0"}}; }

// The flags are a comma list in which pack 0 has the first place. "0,1" therefore marks pack 1,
// and a place past the end means not bought. An entry that is no number counts as not bought too.
// In "1,,1" the gap keeps its place: skipping it would move the last 1 to pack 1.
TEST(VipFlags, PositionLevelPlusOneMarksThePack)
{
    struct Case {
        const char* flags;
        int level;
        bool bought;
    };
    const Case cases[] = {
        {"0,1", 1, true}, {"0,1", 0, false}, {"0,1", 2, false}, {"", 0, false},
        {"1", 0, true},   {"1", 15, false},  {"0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,1", 15, true},
        {"x,1", 0, false}, {"1,,1", 1, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GiftVip::bought(c.flags, c.level), c.bought) << '"' << c.flags << "\" level " << c.level;
}

// Opens the packs as tab 10 with a chosen progress list, whose arg10 carries the bought flags.
// Rows are addressed by VIP level, 0 to 15.
class VipPackTest : public FirstPayTest {
protected:
    engine::Ptr<GiftVip> openPacks(const json& progress)
    {
        return openTab<GiftVip>(10, json::array({vipDefinition()}), progress);
    }
    static bool buyShown(const engine::Ptr<GiftVip>& page, int level)
    {
        return shown(ui::findByTag(page->row(level), GiftVip::kBuy));
    }
};

// With no progress record all sixteen packs can be bought. With "0,1" pack 0 stays for sale, while
// pack 1 swaps its buy button for the bought mark.
TEST_F(VipPackTest, RowsShowTheirFlags)
{
    auto page = openPacks(json::array());
    ASSERT_TRUE(page);
    for (int level = 0; level < 16; ++level)
        EXPECT_TRUE(buyShown(page, level)) << "without a record every pack is for sale: " << level;
    EXPECT_EQ(textOf(page->row(15), GiftVip::kPrice), "3000");
    EXPECT_EQ(textOf(page->row(15), GiftVip::kListPrice), "6000");
    main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    page = openPacks(json::array({{{"actid", "10"}, {"arg10", "0,1"}}}));
    ASSERT_TRUE(page);
    EXPECT_TRUE(buyShown(page, 0));
    EXPECT_FALSE(buyShown(page, 1));
    EXPECT_TRUE(shown(ui::findByTag(page->row(1), GiftVip::kBought)));
}

// Two purchases on one page. The goods map item ids to counts, and the ids decide where each goes:
// 1 to the coins, 80005 to the food (100 + 10000 = 10100), 515 to the items. Pack 2 costs 420. An
// id without a table row, 77777, is still counted as an item.
TEST_F(VipPackTest, APurchaseBooksTheGoodsAndKeepsTheFlag)
{
    User& user = User::getInstance();
    user.ug = 5000;
    auto page = openPacks(json::array());
    ASSERT_TRUE(page);
    user.tuntianData = {{"foodcnt", "100"}};
    const json piece = {{"eid", "900"}, {"ceid", "1133"}, {"ename", "七杀之剑"}, {"star", "4"}};
    // Key 0 is nothing, 6 without a piece in element 3 is nothing, 77777 is
    // no cfg_item row.
    const json goods = {{"0", 1}, {"1", 200000}, {"6", 1}, {"515", 10}, {"80005", 10000}, {"77777", 3}};
    // The payload holds the goods in element 1, the pieces in element 2 and the progress record in
    // element 3. In "0,0,1" the third place marks pack 2.
    server.script("getAct10Vip", Scripted::withJson(granted({1, goods, json::array(), {{"actid", "10"}, {"arg10", "0,0,1"}}})));
    const size_t pieces = ZUVO_Equipment.size();
    const int64_t coins = user.ucoin;
    ASSERT_TRUE(send("getAct10Vip", [&] { page->buy(2); }));
    EXPECT_EQ(calls("getAct10Vip").back().field("param"), "[2]");
    EXPECT_EQ(user.ug, 5000 - 420);
    EXPECT_EQ(user.ucoin, coins + 200000);
    EXPECT_EQ(ZUVOItemCount(515), 10);
    EXPECT_EQ(ZUVOItemCount(77777), 3);
    EXPECT_EQ(user.tuntianData["foodcnt"], "10100");
    EXPECT_EQ(ZUVO_Equipment.size(), pieces) << "no piece in the reply";
    EXPECT_FALSE(buyShown(page, 2));
    EXPECT_TRUE(prompted(lang("ID2054") + "高级经验书*10"));
    // Keys 0 and 6 both have a count of 1, so a line ending in *1 would mean that one of these
    // empty goods had been announced.
    EXPECT_FALSE(prompted("*1\n")) << prompt();

    // With the piece: it joins the equipment; the flag outlives a rebuild.
    clearPrompt();
    // A piece comes as the second entry of a pair inside element 2. The goods key 6 and this
    // record belong together: the piece is booked and named when both are there.
    server.script("getAct10Vip", Scripted::withJson(granted({1, {{"6", 1}}, json::array({json::array({0, piece})}),
                                                             {{"actid", "10"}, {"arg10", "0,0,1,1"}}})));
    ASSERT_TRUE(send("getAct10Vip", [&] { page->buy(3); }));
    EXPECT_EQ(ZUVO_Equipment.size(), pieces + 1);
    EXPECT_TRUE(prompted(lang("ID2054") + "七杀之剑*1"));
    auto hub = std::dynamic_pointer_cast<ActivityLayer>(main->getLayer(ZUVO_MAINLAYER::Gift_Activity));
    // The tab was opened with an empty progress list, so the rebuilt page can know of packs 2 and
    // 3 from the records kept at the purchases.
    hub->initlay(hub->tabOf(10)->tag, false);
    auto again = std::dynamic_pointer_cast<GiftVip>(hub->page());
    ASSERT_TRUE(again);
    EXPECT_FALSE(buyShown(again, 2));
    EXPECT_FALSE(buyShown(again, 3));
}

// The undamaged reply would mark pack 0 as bought with "1". Buying pack 0 and finding its button
// still there thus shows that the flag was not taken over, along with the unchanged balance and
// items.
TEST_F(VipPackTest, DamagedRepliesBookNothing)
{
    User& user = User::getInstance();
    user.ug = 5000;
    auto page = openPacks(json::array());
    ASSERT_TRUE(page);
    const json good = granted({1, {{"515", 10}}, json::array(), {{"actid", "10"}, {"arg10", "1"}}});
    auto cases = damaged(good, 2);
    json noRecord = good, badCount = good;
    // The goods are still readable in this case, so item 515 would appear if they were booked
    // before the record was checked.
    noRecord[1][3] = "nonsense";
    badCount[1][1] = {{"515", "many"}};
    cases.push_back({"record no record", noRecord});
    cases.push_back({"count no number", badCount});
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        server.script("getAct10Vip", Scripted::withJson(reply));
        ASSERT_TRUE(send("getAct10Vip", [&] { page->buy(0); }));
        EXPECT_EQ(user.ug, 5000);
        EXPECT_EQ(ZUVOItemCount(515), 0);
        EXPECT_TRUE(buyShown(page, 0));
        clearPrompt();
    }
}

// The welfare list is created directly and put on the root layer, without a hub tab around it, so
// a test that opens several has to remove them itself.
class WelfareTest : public FirstPayTest {
protected:
    // The VIP level must be set before create(), because the page picks its own row and rewards
    // from it.
    engine::Ptr<Activity_6> openList(int vip)
    {
        User::getInstance().vip = vip;
        if (!main)
            open();
        auto page = Activity_6::create();
        ZUVORootLayer()->addChild(page, 20);
        return page;
    }
};

// The list has fifteen rows starting at VIP 1, so level 6 is at index 5, and its neighbour keeps
// the plain picture. The reply names no amounts: what is credited comes from the page's own
// rewards, for example 100 + 120 = 220 diamonds.
TEST_F(WelfareTest, TheOwnRowIsHighlightedAndItsRewardsClaimed)
{
    User& user = User::getInstance();
    user.ug = 100;
    user.usoul = {{"soul2pcnt", 5}};
    auto page = openList(6);
    ASSERT_EQ(page->list()->getItems().size(), 15u);
    EXPECT_EQ(std::dynamic_pointer_cast<ui::ImageView>(page->list()->getItems().at(5))->getFile(), "table_vipfuli_02.jpg");
    EXPECT_EQ(std::dynamic_pointer_cast<ui::ImageView>(page->list()->getItems().at(4))->getFile(), "table_vipfuli.jpg");
    // cfg_vipfuli row 6: 120 diamonds, 60000 coins, 6 wine.
    EXPECT_EQ(page->rewards(), (std::map<int64_t, int64_t>{{1, 60000}, {2, 120}, {605, 6}}));
    const int64_t coins = user.ucoin;
    server.script("getAct10Vip", Scripted::withJson(granted({1, "", 0, "soul2pcnt"})));
    ASSERT_TRUE(send("getAct10Vip", [&] { page->claim(); }));
    EXPECT_EQ(calls("getAct10Vip").back().field("param"), "[]");
    EXPECT_EQ(user.ug, 220);
    EXPECT_EQ(user.ucoin, coins + 60000);
    EXPECT_EQ(ZUVOItemCount(605), 6);
    EXPECT_TRUE(prompted(lang("ID3046") + "120" + lang("ID2038") + lang("ID2016")));
    EXPECT_TRUE(prompted(lang("ID3046") + "60000" + lang("ID2038") + lang("ID2030")));
}

// The server names the field that gets the soul reward. It must be a text naming a divine beast's
// field: "ug" and "vip" are other player values and 42 is no text. In those cases the claim still
// completes, but the soul reward is dropped.
TEST_F(WelfareTest, TheSoulRewardGoesOnlyToADivineBeastField)
{
    // cfg_vipfuli row 12 holds a soul reward.
    User& user = User::getInstance();
    for (const auto& [field, written] : std::vector<std::pair<json, bool>>{
             {"soul3pcnt", true}, {"", false}, {"ug", false}, {"vip", false}, {42, false}}) {
        SCOPED_TRACE(field.dump());
        // Starts with a single field, so that the size check below notices a new one made from the
        // server's name.
        user.usoul = {{"soul3pcnt", 5}};
        auto page = openList(12);
        ASSERT_TRUE(page->soulReward());
        const int vip = user.vip;
        server.script("getAct10Vip", Scripted::withJson(granted({1, "", 0, field})));
        ASSERT_TRUE(send("getAct10Vip", [&] { page->claim(); }));
        EXPECT_EQ(user.usoul["soul3pcnt"], written ? 5 + *page->soulReward() : 5);
        EXPECT_EQ(user.vip, vip);
        EXPECT_EQ(user.usoul.size(), 1u) << "no field of the server's naming is made";
        page->removeFromParent();
        clearPrompt();
    }
}

// Level 0 has no row, so even a granted claim leaves the balance at 100. The loop then repeats the
// check at level 6, where 120 diamonds would be due, with the replies that are refusals.
TEST_F(WelfareTest, VipZeroHasNoRowAndAClaimCreditsNothing)
{
    User& user = User::getInstance();
    user.ug = 100;
    auto page = openList(0);
    EXPECT_TRUE(page->rewards().empty());
    server.script("getAct10Vip", Scripted::withJson(granted({1})));
    ASSERT_TRUE(send("getAct10Vip", [&] { page->claim(); }));
    EXPECT_EQ(user.ug, 100);
    for (const auto& [name, reply] : damaged(granted({1, "", 0, "soul1pcnt"}), 2)) {
        if (name == "missing element" || name == "wrong type" || name.starts_with("beyond the range"))
            continue; // element 2 is only the refusal text
        SCOPED_TRACE(name);
        auto six = openList(6);
        server.script("getAct10Vip", Scripted::withJson(reply));
        ASSERT_TRUE(send("getAct10Vip", [&] { six->claim(); }));
        EXPECT_EQ(user.ug, 100);
        six->removeFromParent();
    }
}

} // namespace
