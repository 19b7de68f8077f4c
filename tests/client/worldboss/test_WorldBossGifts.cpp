// The world-boss rewards popup: exclusive rank tiers by tier id, the fresh
// and the kept row order, the badges, and a claim booking its rewards.
#include "../PveFixture.h"

#include "../FakeServices.h"
#include "Layer/WorldBossLayer/WorldBossGiftLayer.h"
#include "Layer/WorldBossLayer/WorldBossRules.h"
#include "Singleton/Services/HomeService.h"
#include "Singleton/ZUVOItems.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace {

using nlohmann::json;
using localserver::ScriptedReply;

// Each inner pair starts with a string, so nlohmann::json builds an object here and not an array
// of arrays. Both values are strings, as the rules compare them.
json tier(const char* gid, const char* getts) { return {{"gid", gid}, {"getts", getts}}; }

// Flattens entries to "gid:getts" in list order, so one vector comparison checks order and state
// together. A value that is not a string makes get throw.
std::vector<std::string> states(const json& entries)
{
    std::vector<std::string> out;
    for (const auto& e : entries)
        out.push_back(e["gid"].get<std::string>() + ":" + e["getts"].get<std::string>());
    return out;
}

// Among 1061 to 1065 the first entry whose getts is not "0" counts as reached, and the rank tiers
// after it show as "2", whatever the server sent for them. Entries before it keep their "0", and
// tiers outside that range keep their own state.
TEST(WorldBossGiftRules, ReachedRankTiersShowTheLowerOnesClaimed)
{
    struct Case {
        const char* name;
        json entries;
        std::vector<std::string> shown;
    };
    // In the top ten row, 1061 and 1062 are "0" and stay so, 1063 is the first reached and stays
    // "1", and 1064 and 1065 turn from "1" to "2". In the last row an already claimed 1061 counts
    // as reached just the same.
    const Case cases[] = {
        {"first place claimable",
         {tier("1061", "1"), tier("1062", "1"), tier("1063", "0"), tier("1064", "1"), tier("1065", "0"), tier("1071", "1")},
         {"1061:1", "1062:2", "1063:2", "1064:2", "1065:2", "1071:1"}},
        {"top ten claimable", {tier("1061", "0"), tier("1062", "0"), tier("1063", "1"), tier("1064", "1"), tier("1065", "1")},
         {"1061:0", "1062:0", "1063:1", "1064:2", "1065:2"}},
        {"a rank tier not earned changes nothing", {tier("1064", "0"), tier("1065", "1")}, {"1064:0", "1065:1"}},
        // With 1063 missing the rule still reaches only rank tiers, never 1071.
        {"one tier missing", {tier("1061", "2"), tier("1062", "1"), tier("1064", "1"), tier("1065", "0"), tier("1071", "1")},
         {"1061:2", "1062:2", "1064:2", "1065:2", "1071:1"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The copy shows that exclusiveTiers works on its own list and leaves the caller's
        // untouched, which matters because the stored list must stay as the server sent it.
        const json before = c.entries;
        EXPECT_EQ(states(worldboss::exclusiveTiers(c.entries)), c.shown);
        EXPECT_EQ(c.entries, before);
    }
    // Claimable first, then not earned, then the rest, each in list order.
    const json mixed = {tier("1011", "2"), tier("1021", "0"), tier("1031", "1"), tier("1041", "x"), tier("1051", "1")};
    // The result holds indexes into the list, not tier ids: 2 and 4 are "1", 1 is "0", and 0 and 3
    // are the rest, where the unknown state "x" sorts with the claimed "2".
    EXPECT_EQ(worldboss::freshOrder(mixed), (std::vector<size_t>{2, 4, 1, 0, 3}));
    // 1062 is "1" in the raw list, but the claimed 1061 turns it to "2" first, so nothing is left
    // to claim.
    EXPECT_FALSE(worldboss::anyClaimable(worldboss::exclusiveTiers({tier("1061", "2"), tier("1062", "1")})));
}

// Stands in for the home service and counts how often the popup asks it to refresh the world-boss
// badge.
struct CountingHome : Fake<HomeService> {
    int badges = 0;
    void worldBossNewIcon() override { ++badges; }
};

// The helpers read the member popup, so a test must assign it before calling them. They find a row
// by the tag of its ButtonTake, which carries the tier id.
class WorldBossGiftTest : public PveTest {
protected:
    std::vector<int64_t> rows() const { return popup->rowTiers(); }
    // Gives null when no row has the tier, so the tests ask only for tiers they have listed.
    engine::Ptr<ui::Button> button(int64_t gid) const
    {
        for (const auto& item : popup->list()->getItems())
            if (auto b = ui::findByName<ui::Button>(item, "ButtonTake"); b && b->getTag() == gid)
                return b;
        return nullptr;
    }
    // The stamp is reached through the button of the same row, since the button is what carries
    // the tier id.
    engine::Ptr<ui::Widget> stamp(int64_t gid) const
    {
        for (const auto& item : popup->list()->getItems())
            if (auto b = ui::findByName<ui::Button>(item, "ButtonTake"); b && b->getTag() == gid)
                return ui::findByName<ui::Widget>(item, "ImageTaked");
        return nullptr;
    }
    engine::Ptr<WorldBossGiftLayer> popup;
};

TEST_F(WorldBossGiftTest, FreshOrderThenKeptOrderAfterAClaim)
{
    auto& home = installFake<CountingHome>();
    open();
    // 1064 is the first rank tier reached, so 1065 shows as claimed despite its "1". That leaves
    // 1011, 1064 and 1080 claimable, 1021 and 1061 not earned, and 1065 and 1071 last.
    const json list = {tier("1011", "1"), tier("1021", "0"), tier("1061", "0"), tier("1064", "1"), tier("1065", "1"),
                       tier("1071", "2"), tier("1080", "1")};
    User::getInstance().worldBossGiftData = list;
    User::getInstance().worldBossGiftHave = true;
    // The reply repeats the stored list, so loading it gives no reason for a different order.
    server.script("getWorldBossGiftInfo", ScriptedReply::withJson({1, {1, list}}));
    popup = WorldBossGiftLayer::create();
    main->addChild(popup, 30);
    // From the stored list at once, claimable first.
    EXPECT_EQ(rows(), (std::vector<int64_t>{1011, 1064, 1080, 1021, 1061, 1065, 1071}));
    ASSERT_TRUE(settle());
    EXPECT_EQ(home.badges, 1);
    EXPECT_TRUE(stamp(1065)->isVisible());
    EXPECT_FALSE(button(1065)->isVisible());
    // A tier not earned keeps a visible button with its own title, but it cannot be pressed.
    EXPECT_FALSE(button(1021)->isEnabled());
    EXPECT_EQ(button(1021)->getTitleText(), lang("ID8109"));
    EXPECT_EQ(button(1011)->getTitleText(), lang("ID2077"));

    // Claiming 1064: coins and an item, presented in the order received.
    const int64_t coins = User::getInstance().ucoin;
    // The pairs are id and amount: id 1 is booked to ucoin, 513 to the item count.
    server.script("getWorldBossGift", ScriptedReply::withJson({1, {1, {{1, 5000}, {0, 9}, {513, 2}}}}));
    json after = list;
    // Index 3 is 1064, the tier about to be claimed, so the second list differs from the first in
    // that state alone.
    after[3]["getts"] = "2";
    server.script("getWorldBossGiftInfo", ScriptedReply::withJson({1, {1, after}}));
    harness.tap(button(1064));
    // The second info call is the popup loading its list again after the claim. The checks below
    // need that reply, not just the claim's.
    ASSERT_TRUE(pumpUntil([&] { return calls("getWorldBossGiftInfo").size() == 2; }));
    ASSERT_TRUE(settle());
    EXPECT_EQ(calls("getWorldBossGift")[0].field("param"), "[1064]");
    EXPECT_EQ(User::getInstance().ucoin, coins + 5000);
    EXPECT_EQ(ZUVOItemCount(513), 2);
    // The claimed row stays where it was and turns to the stamp.
    EXPECT_EQ(rows(), (std::vector<int64_t>{1011, 1064, 1080, 1021, 1061, 1065, 1071}));
    EXPECT_TRUE(stamp(1064)->isVisible());
    // 1011 and 1080 are still claimable, so the flag must survive the claim.
    EXPECT_TRUE(User::getInstance().worldBossGiftHave);
    EXPECT_EQ(home.badges, 2);
}

TEST_F(WorldBossGiftTest, TheBadgeFollowsWhatTheRowsShow)
{
    open();
    // Starts as true so that the false below can only come from the reply being worked through.
    User::getInstance().worldBossGiftHave = true;
    // Only 1062 is claimable by the server, and the reached first place shows it claimed.
    server.script("getWorldBossGiftInfo", ScriptedReply::withJson({1, {1, {tier("1061", "2"), tier("1062", "1")}}}));
    popup = WorldBossGiftLayer::create();
    main->addChild(popup, 30);
    ASSERT_TRUE(settle());
    EXPECT_FALSE(User::getInstance().worldBossGiftHave);
    EXPECT_TRUE(stamp(1062)->isVisible());
    // The stored list is the server's, as it came.
    EXPECT_EQ(User::getInstance().worldBossGiftData[1]["getts"], "1");
}

TEST_F(WorldBossGiftTest, ATierWithoutRewardsShowsNoSlotAndAMissingTierItsId)
{
    open();
    server.script("getWorldBossGiftInfo", ScriptedReply::withJson({1, {1, {tier("9999", "0"), tier("1011", "1")}}}));
    popup = WorldBossGiftLayer::create();
    main->addChild(popup, 30);
    ASSERT_TRUE(settle());
    // Must hold before the rows are fetched by index: 1011 is claimable and goes first, though the
    // server listed it second.
    ASSERT_EQ(rows(), (std::vector<int64_t>{1011, 9999}));
    auto unknown = popup->list()->getItem(1);
    // The reward slots of a row carry the tags 1 to 3.
    for (int k = 1; k <= 3; ++k)
        EXPECT_FALSE(ui::findByTag(unknown, k)->isVisible());
    auto known = popup->list()->getItem(0);
    EXPECT_TRUE(ui::findByTag(known, 1)->isVisible());
    EXPECT_FALSE(ui::findByTag(known, 2)->isVisible());
}

// The count reads below its icon, inside its row, not across the icon's edge.
TEST_F(WorldBossGiftTest, ACountStandsClearOfItsIconInsideItsRow)
{
    open();
    server.script("getWorldBossGiftInfo", ScriptedReply::withJson({1, {1, {tier("1041", "1")}}}));
    popup = WorldBossGiftLayer::create();
    main->addChild(popup, 30);
    ASSERT_TRUE(settle());
    auto row = popup->list()->getItem(0);
    auto slot = ui::findByTag(row, 1);
    ASSERT_TRUE(slot && slot->isVisible());
    auto icon = ui::findByName<ui::Widget>(slot, "ImageReward");
    auto count = ui::findByName<ui::Text>(slot, "LabelNum");
    ASSERT_TRUE(icon && count);
    EXPECT_EQ(count->getString(), "100000");
    // Takes the node's content rectangle through its world transform, so scale and parent
    // positions count and the three boxes can be compared directly.
    auto box = [](const engine::Ptr<engine::Node>& node) {
        return node->nodeToWorldTransform().apply(engine::Rect({0, 0}, node->getContentSize()));
    };
    const engine::Rect iconBox = box(icon), countBox = box(count), rowBox = box(row);
    EXPECT_NEAR(iconBox.size.height, 60, 0.5);
    // World y grows upwards, so the count lies below the icon when its top edge is no higher than
    // the icon's bottom edge.
    EXPECT_LE(countBox.maxY(), iconBox.minY());
    EXPECT_GE(countBox.minY(), rowBox.minY());
}

} // namespace
