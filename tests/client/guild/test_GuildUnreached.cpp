// The older guild popups nothing opens: the guild boss with its opening
// price, encouragement and clock, the buildings popup and the skill school
// with their next levels and limits, the older donation panel and the
// donation ranking.
#include "GuildFixture.h"

#include "Layer/Sociaty/SkillSchool.h"
#include "Layer/GuildWarLayer/SociatyBoss1.h"
#include "Layer/Sociaty/SociatyBuildLayer.h"
#include "Layer/Sociaty/SociatyCollegeLayer.h"
#include "Layer/Sociaty/SociatyDonationLayer.h"
#include "Layer/Sociaty/SociatyDonationRank.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ListView.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;

// A missing text reads as an empty string, so a comparison with a real caption fails with a
// message instead of crashing on null.
std::string label(const engine::Ptr<engine::Node>& root, int64_t tag)
{
    auto t = ui::findByTag<ui::Text>(root, tag);
    return t ? t->getString() : "";
}
std::string label(const engine::Ptr<engine::Node>& root, const std::string& name)
{
    auto t = ui::findByName<ui::Text>(root, name);
    return t ? t->getString() : "";
}

// These popups have no button that leads to them, so each test creates one directly and drives its
// public methods.
class GuildUnreachedTest : public GuildTest {
protected:
    // Needs open() first, because the popup is hung on the main screen. The type is passed through
    // so that callers keep the popup's own methods.
    template <class T>
    engine::Ptr<T> place(engine::Ptr<T> popup)
    {
        main->addChild(popup, 10);
        settle();
        return popup;
    }
};

TEST_F(GuildUnreachedTest, BossOpening)
{
    open();
    struct Case {
        const char* free;
        const char* bought;
        std::vector<std::string> question;
        int64_t diamonds;
    };
    // With free openings left, the question names their number and nothing is charged. With none
    // left, three earlier purchases put the price at 700.
    const Case cases[] = {
        {"2", "0", {lang("ID2135"), "2", lang("ID2011")}, 0},
        {"0", "3", {lang("ID2136"), "700", lang("ID2016")}, 700},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.free);
        ZUVO_Club_Total = club({{"freeboss", c.free}, {"buyboss", c.bought}, {"bossleft", "0"}, {"bosshp", "0"}});
        // The club query answers with the same club, so a reload during the case cannot change its
        // state.
        server.setRule("getMyClub", Reply_::withJson({1, {1, person(), ZUVO_Club_Total}}));
        auto boss = place(SociatyBoss1::create());
        EXPECT_FALSE(boss->up());
        // No full HP: an empty bar.
        EXPECT_FLOAT_EQ(ui::findByName<ui::LoadingBar>(boss->panel(), "ProgressBar_15")->getPercent(), 0);
        // This step merely raises the question. The request and the charge wait for confirmAlert,
        // which is why the openBoss rule can still be set after it.
        boss->requestOpen();
        ASSERT_TRUE(alert());
        // Wrapped lines are joined again.
        std::string shown = test_support::dumpTree(*alert()->body());
        std::erase(shown, '|');
        for (const auto& part : c.question)
            EXPECT_NE(shown.find(part), std::string::npos) << part << " in " << shown;
        // The reply feeds both later checks: 3725 seconds are 1 hour, 2 minutes and 5 seconds, and
        // 250 of 1000 HP fill the bar to 25 percent.
        server.setRule("openBoss", Reply_::withJson({1, {1, club({{"bossleft", "3725"}, {"bosshp", "1000"}, {"bosstemphp", "250"}})}}));
        // Read anew in each case, since the paid case must be measured from its own starting
        // balance.
        const int64_t diamonds = User::getInstance().ug;
        confirmAlert();
        // Calls add up over the cases, so the first expects one in total and the second two. The
        // address comparison works because the loop variable is a reference into the array.
        ASSERT_TRUE(sent("openBoss", &c == cases ? 1 : 2));
        EXPECT_EQ(lastParam("openBoss"), "[301]");
        EXPECT_EQ(User::getInstance().ug, diamonds - c.diamonds);
        EXPECT_TRUE(boss->up());
        EXPECT_EQ(label(boss->panel(), "Label_27"), "01 : 02 : 05");
        EXPECT_FLOAT_EQ(ui::findByName<ui::LoadingBar>(boss->panel(), "ProgressBar_15")->getPercent(), 25);
        boss->removeFromParent();
    }
}

TEST_F(GuildUnreachedTest, BossEncouragementAndClock)
{
    open();
    ZUVO_Club_Total = club({{"bossleft", "5"}, {"bosshp", "100"}, {"bosstemphp", "80"}, {"bossts", "1003"}});
    ZUVO_Club_Person["buff"] = "0";
    auto boss = place(SociatyBoss1::create());
    ASSERT_TRUE(boss->up());
    server.setRule("encourageAtk", Reply_::withJson({1, {1}}));
    const int64_t diamonds = User::getInstance().ug;
    // Each round adds 20 percent and costs 20 diamonds, so two rounds give +40% and take 40. The
    // second round also shows that the count continues from the stored buff instead of restarting.
    for (int i = 1; i <= 2; ++i) {
        boss->requestEncourage();
        ASSERT_TRUE(sent("encourageAtk", static_cast<size_t>(i)));
    }
    EXPECT_EQ(label(boss->panel(), "Label_20"), "+40%");
    EXPECT_EQ(User::getInstance().ug, diamonds - 40);

    // The player's time passes over the boss's by two: one reload, without overlay.
    server.setRule("getMyClub", Reply_::withJson({1, {1, person(), ZUVO_Club_Total}}));
    // Opening the guild has already sent this query, so the reload is counted from here.
    const size_t before = calls("getMyClub").size();
    // bossts is 1003. The clock goes from 1002 to 1004 and is at no tick equal to it, so the popup
    // has to compare by order; a test for equality would miss the moment.
    ZUVO_Club_Person["nowts"] = 1002;
    ZUVO_Club_Total["bossleft"] = 0;
    boss->tick();
    ZUVO_Club_Person["nowts"] = 1004;
    boss->tick();
    boss->tick();
    pumpUntil([&] { return calls("getMyClub").size() > before; });
    // The half second gives a second, unwanted request from the last tick time to show up before
    // the calls are counted.
    harness.advance(0.5);
    EXPECT_EQ(calls("getMyClub").size(), before + 1);
    EXPECT_EQ(label(boss->panel(), "Label_27"), "00 : 00 : 00");
}

TEST_F(GuildUnreachedTest, EncouragementAtTheRangesEndsIsHeldThere)
{
    open();
    ZUVO_Club_Total = club({{"bossleft", "5"}, {"bosshp", "100"}, {"bosstemphp", "80"}, {"bossts", "1003"}});
    server.setRule("encourageAtk", Reply_::withJson({1, {1}}));
    for (const json& buff : kRangeNumbers) {
        SCOPED_TRACE(buff.dump());
        ZUVO_Club_Person["buff"] = buff;
        auto boss = place(SociatyBoss1::create());
        // The expected values start from the same floor reading of the buff that the record
        // helpers give, so numbers beyond int64 are already held at an end here.
        const int64_t held = ZUVORecordWhole(ZUVO_Club_Person, "buff", Whole::Floor);
        // Twenty percent per encouragement would overflow for such counts, so the label is held at
        // the end of the range on the side of the buff's sign.
        EXPECT_EQ(label(boss->panel(), "Label_20"), "+" + std::to_string(held > 0 ? INT64_MAX : INT64_MIN) + "%");
        const size_t before = calls("encourageAtk").size();
        boss->requestEncourage();
        ASSERT_TRUE(sent("encourageAtk", before + 1));
        // The count goes up by one and is stored as a string, except at INT64_MAX, where it stays;
        // adding one there would be signed overflow, in the test as well.
        EXPECT_EQ(ZUVO_Club_Person["buff"], std::to_string(held == INT64_MAX ? held : held + 1));
        boss->removeFromParent();
    }
}

TEST_F(GuildUnreachedTest, BuildingsPopup)
{
    open();
    // Labels speak of the next level: college 14 costs 13500 and asks for guild level ceil(14/2) =
    // 7, shop 4 costs 5400. Guild level 7 and 20000 funds are enough for the college step.
    ZUVO_Club_Total = club({{"schoollv", "13"}, {"shoplv", "3"}, {"cmoney", "20000"}, {"clv", "7"}});
    auto build = place(SociatyBuildLayer::create());
    const auto& p = build->panel();
    EXPECT_EQ(label(p, SociatyBuildLayer::kCollegeCostTag), lang("ID2115") + "：13500");
    EXPECT_EQ(label(p, SociatyBuildLayer::kCollegeNeedTag), lang("ID2110") + lang("ID2116") + "：7");
    EXPECT_EQ(label(p, SociatyBuildLayer::kNextSkillTag), "精通铜钱购买");
    EXPECT_EQ(label(p, SociatyBuildLayer::kShopCostTag), lang("ID2115") + "：5400");
    // The next shop level asks for guild level 4.
    EXPECT_EQ(label(p, SociatyBuildLayer::kShopNeedTag), lang("ID2110") + lang("ID2116") + "：4");
    // The college rises above 10: its labels go to 20.
    server.setRule("schoolclub", Reply_::withJson({1, {1}}));
    // The false argument picks the college, as the schoolclub request shows. The price comes off
    // the shared club record: 20000 - 13500 = 6500.
    build->upgrade(false);
    ASSERT_TRUE(sent("schoolclub"));
    EXPECT_EQ(ZUVO_Club_Total["schoollv"], "14");
    EXPECT_EQ(ZUVO_Club_Total["cmoney"], "6500");
    ZUVO_Club_Total["schoollv"] = "20";
    // Changing the record does not redraw the popup, so the labels are filled again by hand.
    build->initLabel();
    EXPECT_EQ(label(p, SociatyBuildLayer::kCollegeNeedTag), lang("ID2133"));
    EXPECT_FALSE(ui::findByTag(p, SociatyBuildLayer::kCollegeCostTag)->isVisible());
    build->upgrade(false);
    EXPECT_TRUE(prompted(lang("IDL7020")));
    // At level 20 the client refuses by itself: the prompt appears and the count stays at the one
    // earlier request.
    EXPECT_EQ(calls("schoolclub").size(), 1u);
}

TEST_F(GuildUnreachedTest, SkillSchool)
{
    open();
    ZUVO_Club_Total = club({{"shoplv", "0"}, {"schoollv", "4"}, {"cmoney", "30000"}});
    // Kind 2 is the shop and kind 1 the college. Both popups stay open and work on the same club
    // record, so funds spent in one are gone for the other.
    auto shop = place(SkillSchool::create(2));
    EXPECT_EQ(label(shop->panel(), "text_nextskill"), "商品折扣0");
    EXPECT_EQ(label(shop->panel(), "text_xugold"), lang("ID2115") + "：900");
    auto college = place(SkillSchool::create(1));
    server.setRule("schoolclub", Reply_::withJson({1, {1}}));
    college->upgrade();
    ASSERT_TRUE(sent("schoolclub"));
    // College level 5 costs 2700, leaving 27300 of 30000. The labels then move on to level 6,
    // which costs 3500 and asks for guild level 3.
    EXPECT_EQ(ZUVO_Club_Total["cmoney"], "27300");
    EXPECT_EQ(label(college->panel(), "text_school"), "Lv.5" + lang("ID2111"));
    EXPECT_EQ(label(college->panel(), "text_xugold"), lang("ID2115") + "：3500");
    EXPECT_EQ(label(college->panel(), "text_xulv"), lang("ID2110") + lang("ID2116") + "：3");

    ZUVO_Club_Total["shoplv"] = "9";
    // The shop popup still shows level 1 as its next, so it is filled again after the record is
    // set to 9.
    shop->fill();
    server.setRule("shopclub", Reply_::withJson({1, {1}}));
    shop->upgrade();
    ASSERT_TRUE(sent("shopclub"));
    // The last shop level costs 25200, and 27300 - 25200 = 2100. Level 10 has no next one, so the
    // price label disappears and another upgrade only prompts.
    EXPECT_EQ(ZUVO_Club_Total["cmoney"], "2100");
    EXPECT_EQ(label(shop->panel(), "text_next"), lang("ID2134"));
    EXPECT_FALSE(ui::findByName(shop->panel(), "text_xugold")->isVisible());
    shop->upgrade();
    EXPECT_TRUE(prompted(lang("ID2134")));
}

TEST_F(GuildUnreachedTest, OlderDonationAndRanking)
{
    open();
    auto panel = place(SociatyDonationLayer::create());
    EXPECT_EQ(panel->chosen(), 1);
    // Choice 0 stands for nothing chosen: donating then prompts and sends no request.
    panel->choose(0);
    panel->donate();
    EXPECT_TRUE(prompted(lang("ID9016")));
    EXPECT_TRUE(calls("donateclub").empty());
    panel->choose(3);
    server.setRule("donateclub", Reply_::withJson({1, {1, "", {{"itemid", 20007}, {"count", 1}}}}));
    const int64_t diamonds = User::getInstance().ug;
    panel->donate();
    ASSERT_TRUE(sent("donateclub"));
    EXPECT_EQ(lastParam("donateclub"), "[3]");
    // The third choice costs 200 diamonds, taken once the server grants it.
    EXPECT_EQ(User::getInstance().ug, diamonds - 200);
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Club_Total, "cmoney", Whole::Floor), 2800);
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Club_Person, "score", Whole::Floor), 1000);
    // This mark closes donating; the panel's buttons stop taking touches at once, and a newly
    // created panel starts out closed too.
    EXPECT_EQ(ZUVO_Club_Person["donate"], "1");
    EXPECT_FALSE(ui::findByTag<ui::Widget>(panel->panel(), SociatyDonationLayer::kCellButtons[0])->isTouchEnabled());
    // Opened again after a donation: nothing sends.
    auto again = place(SociatyDonationLayer::create());
    EXPECT_TRUE(ui::findByTag(again->panel(), SociatyDonationLayer::kMarkTag)->isVisible());
    EXPECT_FALSE(ui::findByTag<ui::Widget>(again->panel(), SociatyDonationLayer::kDonateTag)->isTouchEnabled());

    // Builds five rows with donations 99 down to 95. The row at ownAt carries the player's uid
    // 10007; with 0 no row matches and the player is missing from the list.
    auto rows = [](int64_t ownAt) {
        json list = json::array();
        for (int64_t i = 1; i <= 5; ++i)
            list.push_back({{"uid", i == ownAt ? "10007" : std::to_string(30 + i)}, {"uname", "成员"}, {"state", i == 1 ? "1000" : "1"},
                            {"clbmoney", std::to_string(100 - i)}});
        return list;
    };
    server.setRule("donateRank", Reply_::withJson({1, rows(4)}));
    auto rank = place(SociatyDonationRank::create());
    ASSERT_TRUE(rank->panel());
    // The rank is the position in the list counted from 1, and row 4 donated 100 - 4 = 96.
    EXPECT_EQ(label(rank->panel(), SociatyDonationRank::kOwnRankTag), lang("ID2130") + "：4");
    EXPECT_EQ(label(rank->panel(), SociatyDonationRank::kOwnMoneyTag), lang("ID2131") + "：96");
    server.setRule("donateRank", Reply_::withJson({1, rows(0)}));
    rank = place(SociatyDonationRank::create());
    // A player who is not in the list gets rank -1.
    EXPECT_EQ(label(rank->panel(), SociatyDonationRank::kOwnRankTag), lang("ID2130") + "：-1");
    // A failed ranking closes the popup before it showed anything.
    server.setRule("donateRank", Reply_::withJson({0, "服务器繁忙"}));
    rank = place(SociatyDonationRank::create());
    // The test's own pointer keeps the popup alive, so it can still be asked whether it left the
    // main screen and built no panel.
    EXPECT_FALSE(rank->parent());
    EXPECT_FALSE(rank->panel());
}

} // namespace

namespace {

TEST_F(GuildUnreachedTest, OlderCollegeList)
{
    open();
    ZUVO_Club_Person["cskill1"] = "103";
    ZUVO_Club_Person["score"] = "9000";
    // A skill at level 10 reads on to 11, which the table lacks: no learn button.
    ZUVO_Club_Person["cskill2"] = "2010";
    auto college = place(SociatyCollegeLayer::create());
    auto first = college->list()->getItem(0);
    EXPECT_EQ(label(first, "name"), "精通铜钱购买");
    EXPECT_FALSE(college->list()->getItem(1)->getChildByName("learn"));
    // The granted reply carries the new skill key, which the client stores as it comes: 104 is
    // skill 1 at level 4.
    server.setRule("clubskill", Reply_::withJson({1, {1, "", "104"}}));
    harness.tap(first->getChildByName("learn"));
    confirmAlert();
    ASSERT_TRUE(sent("clubskill"));
    EXPECT_EQ(lastParam("clubskill"), "[1]");
    EXPECT_EQ(ZUVO_Club_Person["cskill1"], "104");
    EXPECT_EQ(ZUVORecordWhole(ZUVO_Club_Person, "score", Whole::Floor), 9000 - 11000);
    // The row is fetched from the list again, as the one held from before the lesson need not be
    // the one on show.
    EXPECT_EQ(label(college->list()->getItem(0), "name"), "大师铜钱购买");
    // Refused: neither contribution nor the skill changes.
    server.setRule("clubskill", Reply_::withJson({1, {0, "贡献不足"}}));
    // The outer 1 means the call succeeded and the inner 0 that the server refused it, so this
    // path differs from a failed call. The button must still be there for a second try.
    harness.tap(college->list()->getItem(0)->getChildByName("learn"));
    confirmAlert();
    ASSERT_TRUE(sent("clubskill", 2));
    EXPECT_EQ(ZUVO_Club_Person["cskill1"], "104");
}

} // namespace
