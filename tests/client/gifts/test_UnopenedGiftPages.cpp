// The container's types no tab opens, drawn on fixtures: the sign-in
// calendar and its claim, the boss-kill gift's three states, the wheel.
#include "GiftFixture.h"

#include "Layer/GiftLayer/GiftBossPage.h"
#include "Layer/GiftLayer/GiftSignInPage.h"
#include "Layer/GiftLayer/GiftWheelPage.h"
#include "Singleton/ZUVOFormat.h"
#include "engine/resource/Texture.h"
#include "engine/scene/Sprite.h"
#include "ui/Find.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;

TEST(SignInDays, TodayMissedAndSigned)
{
    // 2027-01-15 in the fixture's zone (UTC).
    const int64_t ts = 1800000000;
    // Index 0 is day 1, so the "0" at index 2 makes day 3 the first missed one. The list ends at
    // day 4 although today is the 15th, and the days it does not cover are not counted as missed.
    const auto none = gifts::signInDay(ts, {"1", "1", "0", "1"});
    EXPECT_EQ(none.today, 15);
    EXPECT_EQ(none.month, 1);
    EXPECT_EQ(none.firstMissed, 3);
    EXPECT_EQ(none.missed, 1);
    std::vector<std::string> all(15, "1");
    const auto signedToday = gifts::signInDay(ts, all);
    EXPECT_TRUE(signedToday.todaySigned);
    EXPECT_EQ(signedToday.firstMissed, -1) << "the make-up button keeps -1";
    EXPECT_EQ(signedToday.missed, 0);
    // The sum is 4546 degrees, twelve full turns and 226, so the wheel comes to rest at 226, the
    // lower bound the wheel test below accepts.
    EXPECT_FLOAT_EQ(GiftWheelPage::turnTo(0, 1), 3960 + 360 + 226);
}

class UnopenedTest : public GiftTest {
protected:
    // Returns a plain pointer to the container's own page, or null if the page has another type.
    // Switching the type again can replace that page, so fetch it anew after each switch.
    template <class P>
    P* show(int type)
    {
        gifts()->setActivityType(type);
        settle();
        return dynamic_cast<P*>(gifts()->shownPage());
    }
};

TEST_F(UnopenedTest, SignInClaimsTodayAndMarksIt)
{
    // Builds 31 marks joined by commas: days 1 to 14 are signed except day 3, and the days from 15
    // on are open. That makes day 3 the make-up day and leaves today to be claimed.
    std::string des;
    for (int d = 1; d <= 31; ++d)
        des += std::string(d > 1 ? "," : "") + (d < 15 && d != 3 ? "1" : "0");
    record[1][4] = {{"ts", kNow}, {"des", des}};
    // The row with id 0 has no day and gets no cell: 32 rows go in and 31 cells come out, so the
    // cell of day d has index d - 1.
    json rewards = json::array({{{"id", 0}, {"itemid", 1}}});
    for (int d = 1; d <= 31; ++d)
        rewards.push_back({{"id", d}, {"day", d}, {"itemid", 2}, {"quantity", 20}, {"needVip", d == 15 ? 3 : 0}});
    record[1][5] = rewards;
    openHub(101);
    auto* page = show<GiftSignInPage>(100);
    ASSERT_TRUE(page);
    ASSERT_EQ(page->cells().size(), 31u);
    EXPECT_EQ(page->makeUpButton()->getTag(), 3);
    auto today = page->cells()[14];
    EXPECT_TRUE(shown(ui::findByName(today, "Panel_key")));
    EXPECT_TRUE(shown(ui::findByName(today, "Image_vip1")));
    EXPECT_TRUE(shown(ui::findByName(page->cells()[0], "Panel_zhezhao")));
    // Today's cell runs the 15 frames at 1/12 s each, then again; no other cell has them.
    auto frames = std::dynamic_pointer_cast<engine::Sprite>(today->getChildByName(GiftSignInPage::kTodayFrames));
    ASSERT_TRUE(frames);
    EXPECT_FALSE(page->cells()[13]->getChildByName(GiftSignInPage::kTodayFrames));
    std::vector<std::string> seen;
    // One round takes 15 / 12 = 1.25 s, so 1.4 s reaches the sixteenth picture, which must be the
    // first again. Only changes of the name are recorded, since one picture stays for several
    // frames.
    for (int frame = 0; frame < 56; ++frame) { // 1.4 s
        const auto& texture = frames->getTexture();
        std::string name = texture ? texture->path() : "";
        name = name.substr(name.find_last_of('/') + 1);
        if (!name.empty() && (seen.empty() || seen.back() != name))
            seen.push_back(name);
        harness.frames(1);
    }
    ASSERT_GE(seen.size(), 16u);
    for (int k = 1; k <= 15; ++k)
        EXPECT_EQ(seen[static_cast<size_t>(k - 1)], (k < 10 ? "effect_qiandao_kuang_0" : "effect_qiandao_kuang_") + std::to_string(k) + ".png");
    EXPECT_EQ(seen[15], "effect_qiandao_kuang_01.png");

    User& user = User::getInstance();
    server.setRule("setCheckIn", Scripted::withJson({1, {1, {{"itemid", 2}, {"quantity", 20}, {"day", 15}}}}));
    const int64_t diamonds = user.ug;
    harness.tap(ui::findByName<ui::Widget>(today, "Panel_key"));
    ASSERT_TRUE(answered("setCheckIn", 0));
    EXPECT_EQ(calls("setCheckIn")[0].field("param"), "[15]");
    EXPECT_EQ(user.ug, diamonds + 20);
    // The claim must also update the user's own mark list, not just the cell: index 14 is day 15.
    EXPECT_EQ(ZUVOSplit(user.giftData[1][4]["des"].get<std::string>(), ',')->at(14), "1");
    EXPECT_EQ((*ZUVOGiftRowOf(5))["stat"], 0);
    EXPECT_FALSE(shown(ui::findByName(today, "Panel_key"))) << "signed: no touch area";
    EXPECT_FALSE(today->getChildByName(GiftSignInPage::kTodayFrames)) << "signed: no frames";
    EXPECT_TRUE(shown(ui::findByName(today, "Panel_zhezhao")));
}

TEST_F(UnopenedTest, BossGiftByState)
{
    // Entry "0" is a real reward and entry "1" is empty with item and count 0. They belong to the
    // tags 1004 and 1005, of which only the first may be visible.
    const json boss = {{"pindex", "2"}, {"gid", "200"}, {"stat", "1"},
                       {"gift", {{"bname", "董卓"}, {"blv", "30"}, {"bid", "1"},
                                 {"0", {{"itemid", 2}, {"count", 50}}}, {"1", {{"itemid", 0}, {"count", 0}}}}}};
    record[1][1].push_back(boss);
    openHub(101);
    ASSERT_TRUE(show<GiftBossPage>(104));
    auto panel = ui::findByTag<ui::Widget>(gifts()->shownLayout(), 1000);
    EXPECT_EQ(ui::findByTag<ui::Text>(panel, 1002)->getString(), "LV.30");
    EXPECT_TRUE(shown(ui::findByTag(panel, 1004)));
    EXPECT_FALSE(shown(ui::findByTag(panel, 1005))) << "an empty entry is skipped";
    auto button = ui::findByName<ui::Widget>(panel, "btn2");
    ASSERT_TRUE(button);
    server.setRule("getGiftNew", Scripted::withJson({1, {1, json::array(), record[1]}}));
    harness.tap(button);
    ASSERT_TRUE(answered("getGiftNew", 0));
    EXPECT_EQ(calls("getGiftNew")[0].field("param"), R"(["200","1.0.3"])");

    // Changes the stat of the boss row alone, which is the last one pushed, and loads it through
    // getGiftFunc. With stat "0" a tap leads to the campaign map instead of sending a claim.
    json beaten = record;
    beaten[1][1].back()["stat"] = "0";
    server.setRule("getGiftInfoNew", Scripted::withJson(beaten));
    gifts()->getGiftFunc();
    ASSERT_TRUE(settle());
    harness.tap(button);
    harness.frames(2);
    EXPECT_EQ(main->getLayerIndex(), ZUVO_MAINLAYER::CHANGEMAP_LAYER) << "not beaten yet: to the campaign map";
}

TEST_F(UnopenedTest, EmptyPageAndWheelDrawWithoutRequests)
{
    openHub(101);
    // Counted after the hub has opened, so that its own requests do not matter and just those of
    // the two pages would show.
    const size_t sent = server.requests().size();
    gifts()->setActivityType(201);
    EXPECT_TRUE(shown(gifts()->shownLayout()));
    ASSERT_TRUE(show<GiftWheelPage>(202));
    auto wheel = ui::findByTag<ui::Widget>(gifts()->shownLayout(), 1002);
    harness.tap(ui::findByTag<ui::Widget>(gifts()->shownLayout(), 1004));
    // Runs past the end of the spin, since the angle is meaningful only at rest. The remainder by
    // 360 then drops the full turns.
    harness.advance(5.1);
    const float rest = std::fmod(wheel->getRotation(), 360.f);
    EXPECT_GE(rest, 226);
    EXPECT_LE(rest, 269) << "ends in sector 6";
    EXPECT_EQ(server.requests().size(), sent);
}

} // namespace
