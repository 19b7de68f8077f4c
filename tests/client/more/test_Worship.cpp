// The worship screen and its rewards popup: the daily limits, paging, the
// guild-leader tab's gate, a worship's rewards and counts, the reward
// tiers at a count of 1400, and damaged replies.
#include "MoreFixture.h"

#include "Layer/MoreLayer/RewardWorship.h"
#include "Layer/MoreLayer/Worship.h"
#include "Singleton/ZUVOItems.h"
#include "ui/ImageView.h"

namespace {

using nlohmann::json;

// Runs the worship screen against replies built by small json helpers. Worship keeps the
// getLangyaInfo reply as info(): index 0 holds the kings, 1 the guild leaders and 2 the player's
// counters. A worship sends the target's uid and the tab, and a granted reply updates the coins,
// the target's count and the counters in that same json, which the rewards popup also changes when
// a tier is claimed. The tests therefore read info() and User to see what a reply did, and settle
// after each request.
json entry(int64_t uid, const std::string& name, int count, int type = 0)
{
    return {{"0", {{"uid", uid}, {"ujob", 2}, {"ulv", 40}, {"uname", name}, {"zhanli", 12345}, {"cname", "公会" + name}}},
            {"type", type},
            {"count", count}};
}

// Builds a granted reply in the order the screen reads it: status, then the inner grant, kings,
// leaders and counters.
json info(json kings, json leaders, json counters)
{
    return {1, {1, std::move(kings), std::move(leaders), std::move(counters)}};
}

// count1 equals the count of the player's own entry among the kings. type1 and type2 count the
// day's worships on each tab, and the bag values hold the state of the three reward tiers.
const json kCounters = {{"type1", 0}, {"type2", 0}, {"count1", 1400}, {"count2", 0}, {"bag1", 0}, {"bag2", 0}, {"bag3", 0}};

} // namespace

class WorshipTest : public MoreTest {
protected:
    // The uid matches the first king, so by default the player worships himself and both his entry
    // and count1 must move. The second king has type 1, which the paging test uses, and the
    // worship reply's count of 1401 is the old 1400 plus one.
    void SetUp() override
    {
        MoreTest::SetUp();
        User::getInstance().uid = 501;
        server.setRule("getLangyaInfo", Reply_::withJson(info({entry(501, "我", 1400), entry(9, "乙", 10, 1)},
                                                              {entry(21, "会长", 3)}, kCounters)));
        server.setRule("getUworshipReward",
                       Reply_::withJson({1, {1, {{"itemid", 513}, {"itemnum", 2}, {"coin", 500}, {"ug", 0}, {"count", 1401}}}}));
        server.setRule("getLangyaReward", Reply_::withJson({1, {1, {{{"itemid", 18004}, {"itemnum", 1}}}}}));
    }
    engine::Ptr<Worship> openWorship()
    {
        auto w = std::dynamic_pointer_cast<Worship>(ZUVOOpenPopup("ShowWorship"));
        // EXPECT is used because ASSERT returns without a value and does not compile in a function
        // that returns one. After settling, the info reply has been handled.
        EXPECT_TRUE(settle());
        return w;
    }
};

TEST_F(WorshipTest, WorshipsAKingWithinTheDailyLimit)
{
    open();
    const int64_t coins = User::getInstance().ucoin;
    auto w = openWorship();
    ASSERT_TRUE(w);
    EXPECT_EQ(w->getLocalZOrder(), 10);
    EXPECT_EQ(w->text("Label_name"), "Lv.40    我");
    EXPECT_EQ(w->text("Label_power"), lang("ID1003") + ":12345");
    EXPECT_NE(ui::requireByName<ui::ImageView>(w->layout(), "Image_rank")->getFile().find("text_mobai_diwang"), std::string::npos);
    tapNamed(w->layout(), "Button_worship");
    ASSERT_TRUE(settle());
    // The params are the uid worshipped and the tab, with 1 for kings.
    EXPECT_EQ(params("getUworshipReward"), (std::vector<std::string>{"[501,1]"}));
    EXPECT_EQ(User::getInstance().ucoin, coins + 500);
    EXPECT_EQ(w->info()[0][0]["count"], 1401);
    // The player's own entry: his own count follows.
    EXPECT_EQ(w->info()[2]["count1"], 1401);
    EXPECT_EQ(w->info()[2]["type1"], 1);
    // The expected text comes from the same language string used as a printf format. One of the
    // four daily worships is spent, so the number is 3.
    EXPECT_EQ(w->text("Label_remain"), [] {
        char t[128];
        std::snprintf(t, sizeof t, ZUVOGetLanguage("ID15054").c_str(), 3);
        return std::string(t);
    }());
    // Three more (the reward show swallows taps meanwhile), then the limit of
    // four refuses without a request.
    for (int i = 0; i < 3; ++i) {
        w->worship();
        ASSERT_TRUE(settle());
    }
    w->worship();
    EXPECT_TRUE(prompted(lang("ID15051")));
    // Time for a request sent by mistake to arrive. The four counted are the first tap and the
    // three calls in the loop.
    pumpFor(0.05);
    EXPECT_EQ(calls("getUworshipReward").size(), 4u);
}

TEST_F(WorshipTest, ArrowsWrapAndTheGuildTabNeedsAGuild)
{
    open();
    auto w = openWorship();
    // With two kings, going left from the first wraps to 2, and going right from there wraps to 1.
    tapNamed(w->layout(), "Button_left");
    EXPECT_EQ(w->index(), 2);
    // The second king's entry has type 1, and the red packet picture shows for it.
    EXPECT_TRUE(ui::requireByName<ui::Widget>(w->layout(), "Image_redPacket")->isVisible());
    tapNamed(w->layout(), "Button_right");
    EXPECT_EQ(w->index(), 1);
    // The player is in no guild yet, so the tab is refused with a prompt and the type stays at
    // kings.
    tapNamed(w->layout(), "Button_tab2");
    EXPECT_TRUE(prompted(lang("ID15050")));
    EXPECT_EQ(w->type(), 1);
    clearPrompt();
    // The worship button still worships kings.
    tapNamed(w->layout(), "Button_worship");
    ASSERT_TRUE(settle());
    EXPECT_EQ(params("getUworshipReward").back(), "[501,1]");
    User::getInstance().joinClub = true;
    w->chooseTab(2);
    EXPECT_EQ(w->type(), 2);
    EXPECT_FALSE(ui::requireByName<ui::Widget>(w->layout(), "Button_detail")->isVisible());
    EXPECT_FALSE(ui::requireByName<ui::Widget>(w->layout(), "Button_left")->isVisible());
    EXPECT_EQ(w->text("Label_title"), "公会会长");
    // Leaders have a limit of their own, three a day. The king worshipped above does not count
    // towards it, so all three go through and the fourth is refused.
    for (int i = 0; i < 3; ++i) {
        w->worship();
        ASSERT_TRUE(settle());
    }
    w->worship();
    EXPECT_TRUE(prompted(lang("ID15052")));
    EXPECT_EQ(params("getUworshipReward").back(), "[21,2]");
}

TEST_F(WorshipTest, AnEmptyKingsListPromptsAtEveryVisit)
{
    server.setRule("getLangyaInfo", Reply_::withJson(info(json::array(), {entry(21, "会长", 3)}, kCounters)));
    open();
    auto w = openWorship();
    EXPECT_TRUE(prompted(lang("ID15057")));
    EXPECT_FALSE(ui::requireByName<ui::Widget>(w->layout(), "Button_worship")->isVisible());
    clearPrompt();
    tapNamed(w->layout(), "Button_tab1");
    EXPECT_TRUE(prompted(lang("ID15057")));
    User::getInstance().joinClub = true;
    tapNamed(w->layout(), "Button_tab2");
    // Only the kings list is empty. The leaders tab has an entry, so the worship button comes
    // back.
    EXPECT_TRUE(ui::requireByName<ui::Widget>(w->layout(), "Button_worship")->isVisible());
}

TEST_F(WorshipTest, RewardTiersAtFourteenHundred)
{
    // The arguments are the stored tier state, the count and the count needed. A stored 0 is
    // compared, and reaching the number is enough: 1400 of 1400 gives 1, while 1400 of 3000 gives
    // 0. A stored 1 or 2 is returned whatever the count, as 1 can be claimed and 2 has been
    // claimed.
    EXPECT_EQ(more::tierState(0, 1400, 500), 1);
    EXPECT_EQ(more::tierState(0, 1400, 1400), 1);
    EXPECT_EQ(more::tierState(0, 1400, 3000), 0);
    EXPECT_EQ(more::tierState(1, 0, 3000), 1);
    EXPECT_EQ(more::tierState(2, 5000, 500), 2);
    // Each tab has three rows in a run: kings take 2 to 4 and leaders 5 to 7.
    EXPECT_EQ((std::vector<int>{more::tierRow(1, 1), more::tierRow(1, 3), more::tierRow(2, 1), more::tierRow(2, 3)}),
              (std::vector<int>{2, 4, 5, 7}));
    open();
    auto w = openWorship();
    tapNamed(w->layout(), "Button_detail");
    auto popup = std::dynamic_pointer_cast<RewardWorship>(w->getChildByName("RewardWorship"));
    engine::Ptr<RewardWorship> rewards;
    for (const auto& child : w->children())
        if (auto r = std::dynamic_pointer_cast<RewardWorship>(child))
            rewards = r;
    ASSERT_TRUE(rewards);
    // Button_claim is searched for inside the tier's own panel, because each tier has a button of
    // that name.
    auto button = [&](int tier) {
        return ui::requireByName<ui::Button>(ui::requireByName<ui::Widget>(rewards->layout(), ("Panel_tier" + std::to_string(tier)).c_str()),
                                             "Button_claim");
    };
    EXPECT_TRUE(button(1)->isEnabled());
    EXPECT_TRUE(button(2)->isEnabled());
    EXPECT_FALSE(button(3)->isEnabled());
    // The tier not yet due looks it: its button shows a picture of its own.
    EXPECT_EQ(button(3)->shownPicture(), 2);
    EXPECT_NE(button(3)->getDisabledFile(), button(3)->getNormalFile());
    EXPECT_EQ(button(1)->shownPicture(), 0);
    harness.tap(button(2));
    ASSERT_TRUE(settle());
    // The tier comes first and the tab second. Once granted, bag2 turns to 2, the claimed state,
    // and the button disappears.
    EXPECT_EQ(params("getLangyaReward"), (std::vector<std::string>{"[2,1]"}));
    EXPECT_FALSE(button(2)->isVisible());
    EXPECT_EQ(w->info()[2]["bag2"], 2);
    EXPECT_EQ(ZUVOItemCount(18004), 1);
}

TEST_F(WorshipTest, DamagedRepliesChangeNothing)
{
    open();
    // Two refusals and a missing body are followed by bodies with one wrong part each: kings as a
    // string, a number among the kings, and counters as a string.
    const json infos[] = {json{0, "服务器繁忙"}, json{1, {0, "不行"}}, json{1},
                          info("x", json::array(), kCounters), info({3}, json::array(), kCounters),
                          info(json::array(), json::array(), "x")};
    for (const auto& reply : infos) {
        SCOPED_TRACE(reply.dump());
        server.script("getLangyaInfo", Reply_::withJson(reply));
        auto w = openWorship();
        pumpFor(0.05);
        // The reply is taken whole or not at all, so no part of a damaged one is kept. Without
        // info, a tap on worship must send nothing.
        EXPECT_TRUE(w->info().is_null());
        tapNamed(w->layout(), "Button_worship");
        pumpFor(0.05);
        EXPECT_TRUE(calls("getUworshipReward").empty());
        w->removeFromParent();
        clearPrompt();
    }
    auto w = openWorship();
    const int64_t coins = User::getInstance().ucoin;
    // After the two refusals come a grant with no reward, a coin value that is text, and a reward
    // without itemnum.
    std::vector<json> results = {json{0, "服务器繁忙"}, json{1, {0, "不行"}}, json{1, {1}},
                                 json{1, {1, {{"itemid", 513}, {"itemnum", 2}, {"coin", "x"}, {"ug", 0}, {"count", 1}}}},
                                 json{1, {1, {{"itemid", 513}, {"coin", 5}, {"ug", 0}, {"count", 1}}}}};
    // Rewards no count holds.
    for (const json& beyond : kBeyondRange)
        for (const char* key : {"itemid", "itemnum", "coin", "ug", "count"}) {
            // Each reward is sound but for one key, so every field is tried alone with every value
            // out of range.
            json reward = {{"itemid", 513}, {"itemnum", 2}, {"coin", 5}, {"ug", 0}, {"count", 1}};
            reward[key] = beyond;
            results.push_back(json{1, {1, reward}});
        }
    for (const auto& reply : results) {
        SCOPED_TRACE(reply.dump());
        server.script("getUworshipReward", Reply_::withJson(reply));
        tapNamed(w->layout(), "Button_worship");
        ASSERT_TRUE(settle());
        pumpFor(0.05);
        // Coins must stay the same even when only another field is wrong, so the whole reward has
        // to be checked before any of it is applied.
        EXPECT_EQ(User::getInstance().ucoin, coins);
        // A damaged reply must not use up the daily limit either. There are more than four replies
        // here, and the later ones could not be requested if it did.
        EXPECT_EQ(w->info()[2]["type1"], 0);
        EXPECT_EQ(w->info()[0][0]["count"], 1400);
        EXPECT_EQ(ZUVOItemCount(513), 0);
        clearPrompt();
    }
}
