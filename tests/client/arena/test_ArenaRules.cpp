// The arena's sums against the numbers of its design: pack prices and the
// VIP limit, the list's jump, rank rewards by bracket, the result bar and
// the places of the loss popup's shortcuts, the older arena's wait prices.
#include "../shell/ShellFixture.h"
#include "Layer/MatchLayer/MatchRules.h"
#include "Singleton/User.h"

namespace {

class ArenaRules : public ShellTest {};

TEST_F(ArenaRules, PackPricesAndTheDailyLimit)
{
    const std::pair<int64_t, int64_t> prices[] = {{1, 50}, {2, 100}, {3, 100}, {4, 200}, {9, 200}};
    for (auto [n, price] : prices)
        EXPECT_EQ(arena::packPrice(n), price) << n;
    EXPECT_EQ(arena::packLimit(0), 1);
    EXPECT_EQ(arena::packLimit(15), 16);
    EXPECT_EQ(arena::packLimit(99), 0); // no row: no pack

    User& user = User::getInstance();
    user.vip = 0;
    user.pvpBuyTimes = 0;
    const auto first = arena::BuyName();
    ASSERT_TRUE(first);
    EXPECT_NE(first->find("50"), std::string::npos);
    EXPECT_NE(first->find("0/1"), std::string::npos);
    user.pvpBuyTimes = 1;
    EXPECT_FALSE(arena::BuyName());
    user.vip = 3;
    const auto second = arena::BuyName();
    ASSERT_TRUE(second);
    EXPECT_NE(second->find("100"), std::string::npos);
    EXPECT_NE(second->find("1/4"), std::string::npos);
}

TEST_F(ArenaRules, OwnRowIsTheLastWithThePlayersUid)
{
    const nlohmann::json rows = {{{"uid", 5}}, {{"uid", "7"}}, {{"uid", 7.0}}, {{"uid", "x"}}};
    EXPECT_EQ(arena::ownRow(rows, 7), 2u);
    EXPECT_FALSE(arena::ownRow(rows, 8));
    EXPECT_FALSE(arena::ownRow(nlohmann::json::object(), 5));

    EXPECT_FALSE(arena::listJumpPercent(2));
    EXPECT_FALSE(arena::listJumpPercent(3));
    EXPECT_FLOAT_EQ(*arena::listJumpPercent(6), 50);
    EXPECT_FLOAT_EQ(*arena::listJumpPercent(30), 100);
}

TEST_F(ArenaRules, RankRewardsByBracket)
{
    struct Case {
        int64_t rank, diamonds, honour, coins;
    };
    for (const Case c : {Case{1, 300, 3000, 30000}, Case{4, 100, 1000, 10000}, Case{10, 100, 1000, 10000},
                         Case{11, 90, 900, 9000}, Case{1000, 50, 500, 5000}, Case{1001, 0, 0, 0}, Case{0, 0, 0, 0}}) {
        const auto line = arena::rankReward(c.rank);
        EXPECT_EQ(line.amounts[0], c.diamonds) << c.rank;
        EXPECT_EQ(line.amounts[1], c.honour) << c.rank;
        EXPECT_EQ(line.amounts[2], c.coins) << c.rank;
        EXPECT_EQ(line.pictures[0], "icon_yuanbao_BIG.png") << c.rank;
        EXPECT_EQ(line.pictures[1], "icon_rongyuzhi.png") << c.rank;
        EXPECT_EQ(line.pictures[2], "icon_tongqian_BIG.png") << c.rank;
    }
    const auto table = arena::rewardTable();
    ASSERT_EQ(table.size(), 8u);
    EXPECT_EQ(table[0].first, "1");
    EXPECT_EQ(table[3].first, "4-10");
    EXPECT_EQ(table[7].first, "501-1000");
}

TEST_F(ArenaRules, ExperienceBarShortcutsAndWaitPrices)
{
    // Level 2 starts at 44 and the next level needs 91 in all.
    auto empty = arena::expBar(2, 44);
    EXPECT_EQ(empty.cur, 0);
    EXPECT_EQ(empty.need, 47);
    EXPECT_FLOAT_EQ(empty.percent, 0);
    EXPECT_FLOAT_EQ(arena::expBar(2, 67).percent, 100.f * 23 / 47);
    // A level with no row needs nothing: an empty bar, no division by zero.
    auto none = arena::expBar(999, 10);
    EXPECT_EQ(none.need, 0);
    EXPECT_FLOAT_EQ(none.percent, 0);

    EXPECT_FLOAT_EQ(arena::shortcutX(0, 3), 121);
    EXPECT_FLOAT_EQ(arena::shortcutX(1, 3), 239);
    EXPECT_FLOAT_EQ(arena::shortcutX(0, 5), 3);
    EXPECT_FLOAT_EQ(arena::shortcutX(0, 1), 239);

    const std::pair<int64_t, int64_t> waits[] = {{5, 0}, {4, 50}, {3, 40}, {2, 30}, {1, 20}, {0, 10}};
    for (auto [minutes, price] : waits)
        EXPECT_EQ(arena::clearPrice(minutes), price) << minutes;
}

} // namespace
