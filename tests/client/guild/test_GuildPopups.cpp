// The altar, the daily donation and the college and shop popup: what each
// purchase spends and mirrors, the altar's running times across openings,
// the building header and the skill rows.
#include "GuildFixture.h"

#include "Layer/ScreenRegistry.h"
#include "Layer/Sociaty/AltarGuild.h"
#include "Layer/Sociaty/SociatyContributeLayer.h"
#include "Layer/Sociaty/SociatyDonate.h"
#include "Singleton/ZUVOGuildData.h"
#include "Singleton/ZUVOItems.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;

std::string textOf(const engine::Ptr<engine::Node>& root, const std::string& name)
{
    auto t = ui::findByName<ui::Text>(root, name);
    return t ? t->getString() : "";
}

class GuildPopupsTest : public GuildTest {
protected:
    void SetUp() override
    {
        GuildTest::SetUp();
        server.setRule("getDonateLeft", Reply_::withJson({1, {1, {1, 1, 1}, {{"rank", 4}}}}));
    }
    engine::Ptr<AltarGuild> openAltar()
    {
        auto altar = AltarGuild::create();
        main->addChild(altar, 10);
        settle();
        return altar;
    }
};

TEST_F(GuildPopupsTest, AltarBuysAndProlongsBuffs)
{
    open();
    const int64_t now = User::getInstance().ts;
    // Buff 2 runs by the server's record, buff 3 ended long ago.
    ZUVO_Club_Person["guildt2"] = std::to_string(now + 600);
    ZUVO_Club_Person["guildt3"] = std::to_string(now - 10);
    auto altar = openAltar();
    EXPECT_FALSE(altar->active(1));
    EXPECT_EQ(altar->secondsLeft(2), 600);
    EXPECT_FALSE(altar->active(3));
    EXPECT_EQ(textOf(altar->row(1), "Label_75"), "伤害提升:5%");
    EXPECT_EQ(textOf(altar->row(1), "Label_75_1"), "持续时间:30min");
    EXPECT_EQ(textOf(altar->layout(), "Label_81_0"), lang("ID15044") + "4");

    server.setRule("getGuildBuff", Reply_::withJson({1, {1}}));
    altar->buy(2);
    ASSERT_TRUE(sent("getGuildBuff"));
    EXPECT_EQ(lastParam("getGuildBuff"), "[2]");
    // 600 s left and 1800 more.
    EXPECT_EQ(altar->secondsLeft(2), 2400);
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Club_Person, "score", Whole::Floor), 400);
    harness.advance(2.05);
    EXPECT_EQ(textOf(altar->row(2), "Label_75_2"), lang("ID15045") + "0:39:58");

    // Reopened before the guild reloads: the bought time still shows.
    altar->removeFromParent();
    altar = openAltar();
    EXPECT_GT(altar->secondsLeft(2), 2390);

    // Short of contribution: nothing is sent.
    ZUVO_Club_Person["score"] = "99";
    altar->buy(1);
    EXPECT_TRUE(prompted(lang("ID15043")));
    EXPECT_EQ(calls("getGuildBuff").size(), 1u);

    // Log-out forgets what this client saw.
    ZUVOResetSharedData();
    EXPECT_EQ(AltarGuildTime[1], 0);
}

TEST_F(GuildPopupsTest, AltarEndsAtTheRangesEndStayThere)
{
    open();
    for (const json& end : kBeyondRange) {
        SCOPED_TRACE(end.dump());
        AltarGuildTime = {};
        ZUVO_Club_Person["guildt1"] = end;
        ZUVO_Club_Person["score"] = "1000";
        auto altar = openAltar();
        // The popup counts down on its own one-second tick and the role's
        // clock on another: the two may stand a second apart.
        auto withinATick = [](int64_t left, int64_t want) { return left == want || left == want + 1; };
        int64_t now = User::getInstance().ts;
        const bool ahead = ZUVORecordWhole(ZUVO_Club_Person, "guildt1", Whole::Floor) > now;
        EXPECT_EQ(altar->active(1), ahead);
        if (ahead)
            EXPECT_PRED2(withinATick, altar->secondsLeft(1), INT64_MAX - now);
        else
            EXPECT_EQ(altar->secondsLeft(1), 0);
        server.setRule("getGuildBuff", Reply_::withJson({1, {1}}));
        altar->buy(1);
        ASSERT_TRUE(settle());
        now = User::getInstance().ts;
        if (ahead)
            EXPECT_PRED2(withinATick, altar->secondsLeft(1), INT64_MAX - now) << "a buy past the range's end holds at it";
        else
            EXPECT_PRED2(withinATick, altar->secondsLeft(1), 1799);
        harness.advance(1.05);
        altar->removeFromParent();
    }
}

TEST_F(GuildPopupsTest, Donation)
{
    open();
    User::getInstance().ucoin = 30000;
    main->gotoIndex(32);
    settle();
    auto donate = popup<SociatyDonate>();
    ASSERT_TRUE(donate);
    EXPECT_EQ(donate->rank(), 4);
    server.setRule("donateclub", Reply_::withJson({1, {1, "", "", "", 2}}));
    donate->donate(1);
    ASSERT_TRUE(sent("donateclub"));
    EXPECT_EQ(lastParam("donateclub"), "[1]");
    EXPECT_EQ(User::getInstance().ucoin, 10000);
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Club_Total, "cmoney", Whole::Floor), 2610);
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Club_Person, "score", Whole::Floor), 530);
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Club_Person, "totalscore", Whole::Floor), 930);
    EXPECT_EQ(ZUVOItemCount(20005), 1);
    EXPECT_EQ(donate->rank(), 2);
    EXPECT_FALSE(ui::findByName(donate->cell(1), "btn")->isVisible());
    EXPECT_TRUE(ui::findByName(donate->cell(1), "Image_jyq")->isVisible());
    EXPECT_TRUE(ui::findByName(donate->cell(2), "btn")->isVisible());

    // A list of fewer than three entries closes no kind.
    server.setRule("getDonateLeft", Reply_::withJson({1, {1, {0, 0}, {{"rank", 4}}}}));
    main->gotoIndex(32);
    settle();
    auto second = main->children().back();
    ASSERT_TRUE(std::dynamic_pointer_cast<SociatyDonate>(second));
    EXPECT_TRUE(ui::findByName(std::static_pointer_cast<SociatyDonate>(second)->cell(1), "btn")->isVisible());
}

TEST_F(GuildPopupsTest, CollegeAndShop)
{
    open();
    ZUVO_Club_Total["schoollv"] = "3";
    ZUVO_Club_Total["clv"] = "2";
    ZUVO_Club_Person["score"] = "5000";
    ZUVO_Club_Total["cmoney"] = "1000";
    User::getInstance().ucoin = 300000;
    ZUVOOpenPopup("showSociatyAlertView", {.kind = 2});
    auto college = popup<SociatyContributeLayer>();
    ASSERT_TRUE(college);
    auto head = ui::findByName(college->panel(), "Image_lay");
    // College level 3 in a guild of level 2: level 2 and 2000 funds asked, only the funds red.
    EXPECT_EQ(textOf(head, "num_1"), "2");
    EXPECT_EQ(textOf(head, "num_2"), "2000");
    EXPECT_EQ(ui::findByName<ui::Text>(head, "num_1")->getTextColor().r, 79);
    EXPECT_EQ(ui::findByName<ui::Text>(head, "num_2")->getTextColor().r, 255);
    EXPECT_EQ(college->list()->getItems().size(), 8u);

    // Skill 1 never learned shows "101"; learning stores the reply's id.
    EXPECT_EQ(textOf(college->list()->getItem(0), "name"), "初级铜钱购买");
    server.setRule("clubskill", Reply_::withJson({1, {1, "", "101"}}));
    const int64_t coins = User::getInstance().ucoin;
    college->learn(1);
    ASSERT_TRUE(sent("clubskill"));
    EXPECT_EQ(lastParam("clubskill"), "[1]");
    EXPECT_EQ(ZUVO_Club_Person["cskill1"], "101");
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Club_Person, "score", Whole::Floor), 3000);
    EXPECT_EQ(User::getInstance().ucoin, coins - 200000);
    EXPECT_EQ(textOf(college->list()->getItem(0), "name"), "中级铜钱购买");

    // College 19: the last level costs 25200; after it the top-level line.
    ZUVO_Club_Total["schoollv"] = "19";
    ZUVO_Club_Total["cmoney"] = "30000";
    college->refill();
    EXPECT_EQ(textOf(head, "num_2"), "25200");
    EXPECT_EQ(textOf(head, "num_1"), "10");
    server.setRule("schoolclub", Reply_::withJson({1, {1}}));
    college->levelUp();
    ASSERT_TRUE(sent("schoolclub"));
    EXPECT_EQ(ZUVO_Club_Total["schoollv"], "20");
    EXPECT_EQ(ZUVO_Club_Total["cmoney"], "4800");
    EXPECT_EQ(textOf(head, "Label_next"), lang("ID2133"));
    college->levelUp();
    EXPECT_TRUE(prompted(lang("ID2133")));
    EXPECT_EQ(calls("schoolclub").size(), 1u);

    // The shop face: level 0 has no discount; the goods exchange by index.
    college->settype(2);
    EXPECT_EQ(ui::findByTag<ui::Text>(college->panel(), SociatyContributeLayer::kDiscountTag)->getString(), lang("ID3284"));
    EXPECT_EQ(textOf(head, "num_2"), "900");
    server.setRule("clubexchange", Reply_::withJson({1, {1, "", "", 345, "", {{"itemid", 43}, {"count", 1}}}}));
    college->exchange(5);
    ASSERT_TRUE(sent("clubexchange"));
    EXPECT_EQ(lastParam("clubexchange"), "[5]");
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Club_Person, "score", Whole::Floor), 345);
    EXPECT_EQ(ZUVOItemCount(43), 1);
}

} // namespace
