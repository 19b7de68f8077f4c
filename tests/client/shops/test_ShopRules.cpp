// The shops' arithmetic against the figures of their rules.
#include <cstdlib>
#include <ctime>

#include <gtest/gtest.h>

#include "Layer/ShopLayer/ShopRules.h"
#include "engine/base/Guard.h"

using namespace shop;
using nlohmann::json;

TEST(ShopRules, UnitPricesAndHonourGoods)
{
    // The discount is taken per piece and rounded down before multiplying: 25 × 0.9 = 22.5 becomes
    // 22, so three cost 66. Discounting the sum of 75 would give 67.
    EXPECT_EQ(unitPrice(25, 9000), 22);
    EXPECT_EQ(unitPrice(25, 9000) * 3, 66);
    EXPECT_EQ(unitPrice(256, 10000), 256);
    std::vector<std::pair<int64_t, int64_t>> seen;
    for (const auto& g : kHonourGoods)
        seen.emplace_back(g.item, g.price);
    // Comparing vectors checks the order of the goods as well as their prices.
    EXPECT_EQ(seen, (std::vector<std::pair<int64_t, int64_t>>{{4, 1500}, {12, 250}, {13, 800}, {41, 50}, {42, 150}, {43, 450}}));
}

TEST(ShopRules, RotatingHonourCodesAndRefreshCosts)
{
    // From the left, a code holds the item, one digit of count, one unread digit, the rate digit
    // and two more unread ones. 4220100 is item 42, count 2, rate 1: 150 × 2 × 9 / 10 = 270.
    struct Case {
        int64_t code, item, count;
        int rate;
        int64_t price;
    } cases[] = {
        {1250200, 12, 5, 2, 120},  // 30 × 5 × 8 / 10
        {4110000, 41, 1, 0, 50},
        {1100800, 11, 10, 8, 600}, // count digit 0 means 10
        {410399, 4, 1, 3, 140},    // units and tens are not read
        {4319700, 43, 1, 7, 120},  // thousands not read either
        {9910500, 99, 1, 5, 200},  // any other item: base 400
        {1320500, 13, 2, 5, 300},
        {4220100, 42, 2, 1, 270},
    };
    for (const auto& c : cases) {
        const auto d = decodeHonourCode(c.code);
        EXPECT_EQ(d.item, c.item) << c.code;
        EXPECT_EQ(d.count, c.count) << c.code;
        EXPECT_EQ(d.rate, c.rate) << c.code;
        EXPECT_EQ(d.price, c.price) << c.code;
    }
    // The resets sit on both sides of each step: the cost changes at 1, 3 and 6, and 40 shows that
    // it stays at 150 from there.
    const std::pair<int64_t, int64_t> costs[] = {{0, 10}, {1, 30}, {2, 30}, {3, 80}, {5, 80}, {6, 150}, {40, 150}};
    for (const auto& [reset, cost] : costs)
        EXPECT_EQ(honourRefreshCost(reset), cost) << reset;
}

TEST(ShopRules, HubTilesFollowUnlocksAndGuild)
{
    // The tiles come in a fixed order, whatever the order of the unlocks. Tile 7 needs no unlock,
    // while tile 6 needs both function 30 and a guild: {30} with a guild gives it, and {41, 38,
    // 25, 30} without one does not.
    struct Case {
        std::vector<int> open;
        bool guild;
        std::vector<int> tiles;
    } cases[] = {
        {{}, false, {7}},
        {{41, 38, 25, 30}, false, {7, 3, 2, 5}},
        {{41, 38, 25, 30}, true, {7, 3, 2, 5, 6}},
        {{30}, true, {7, 6}},
        {{38}, true, {7, 2}},
        {{4, 59}, true, {7}}, // the equipment and food shops never get a tile
    };
    for (const auto& c : cases) {
        auto open = [&](int fid) { return std::find(c.open.begin(), c.open.end(), fid) != c.open.end(); };
        EXPECT_EQ(hubTiles(open, c.guild), c.tiles);
    }
    EXPECT_EQ(tilePicture(7), "bg_putongshangdian.jpg");
    EXPECT_EQ(tileFunction(3), 41);
    EXPECT_EQ(tileFunction(5), 25);
    EXPECT_EQ(tileFunction(7), 64);
}

TEST(ShopRules, CellLooksFlagsAndVipRows)
{
    EXPECT_EQ(vipTier(2), 0);
    EXPECT_EQ(vipTier(3), 1);
    EXPECT_EQ(vipTier(8), 2);
    EXPECT_EQ(vipTier(9), 3);
    // Only a cell without an item can look like the VIP row, and only below VIP 9 and with 1 as
    // the second argument. Of the items tried, 4 alone gets the food look.
    EXPECT_EQ(cellLook(std::nullopt, 1, 8), CellLook::Vip);
    EXPECT_EQ(cellLook(std::nullopt, 1, 9), CellLook::Goods);
    EXPECT_EQ(cellLook(std::nullopt, 2, 0), CellLook::Goods);
    EXPECT_EQ(cellLook(5, 1, 0), CellLook::Goods);
    EXPECT_EQ(cellLook(3, 1, 0), CellLook::Goods);
    EXPECT_EQ(cellLook(4, 1, 15), CellLook::Food);
    // Rates 0 and 10 carry no flag. 4.9 stays in the lowest band, so the rate is not rounded
    // before the bands at 5 and 8 are chosen.
    for (const auto& [rate, flag] : std::vector<std::pair<double, std::string>>{
             {0, ""}, {10, ""}, {1, "icon_flag_04.png"}, {4.9, "icon_flag_04.png"}, {5, "icon_flag_06.png"},
             {7, "icon_flag_06.png"}, {8, "icon_flag_05.png"}, {9, "icon_flag_05.png"}})
        EXPECT_EQ(rateFlag(rate), flag) << rate;
    // The second text names the next step above the level given, so 5 leads to VIP6 but 6 already
    // leads to VIP9.
    EXPECT_EQ(vipRowTexts(2), (std::pair<std::string, std::string>{"2", "VIP3"}));
    EXPECT_EQ(vipRowTexts(5), (std::pair<std::string, std::string>{"1", "VIP6"}));
    EXPECT_EQ(vipRowTexts(6), (std::pair<std::string, std::string>{"0", "VIP9"}));
}

TEST(ShopRules, EquipmentCodes)
{
    // Piece 1101, star 3, diamonds, discount digit 2: 400 × 8/10.
    auto a = decodeEquipCode(1101 * 10000 + 223);
    EXPECT_TRUE(a.isEquipment());
    EXPECT_EQ(a.star, 3);
    EXPECT_EQ(a.pay, 2);
    EXPECT_EQ(10 - a.discount, 8);
    EXPECT_EQ(equipPiecePrice(a, 1), 320);
    // Same piece, star 4, coins, digit 1: level 1 × 4000 × 9/10.
    auto b = decodeEquipCode(1101 * 10000 + 114);
    EXPECT_EQ(b.pay, 1);
    EXPECT_EQ(equipPiecePrice(b, 1), 3600);
    // Three of item 23 at full price.
    auto c = decodeEquipCode(233 * 10000 + 4);
    // The part above the last four digits, 233, splits into item 23 and count 3. As in the honour
    // codes, a count digit of 0 stands for 10, which 230 shows below.
    EXPECT_FALSE(c.isEquipment());
    EXPECT_EQ(c.item(), 23);
    EXPECT_EQ(c.count(), 3);
    EXPECT_EQ(equipPackPrice(c), 330);
    // Five of item 22 at digit 3: no rule for five, the full 600.
    EXPECT_EQ(equipPackPrice(decodeEquipCode(225 * 10000 + 300)), 600);
    EXPECT_EQ(decodeEquipCode(230 * 10000).count(), 10);
    // An item without a pack price gives nullopt, not 0, so it cannot pass for a free one.
    EXPECT_EQ(equipPackPrice(decodeEquipCode(991 * 10000)), std::nullopt);
    // A star-2 piece with pay digit 0 costs 200 × f coins.
    EXPECT_EQ(equipPiecePrice(decodeEquipCode(1101 * 10000 + 2), 1), 200);
    EXPECT_EQ(equipRefreshCost(0), 0);
    EXPECT_EQ(equipRefreshCost(3), 100);
    EXPECT_EQ(equipRefreshCost(12), 500);
    // A count of 20 adds 200 to the base of 100, and the result stops at 500. The INT64_MAX case
    // demands that the count be limited before any multiplication, since signed overflow is
    // undefined.
    EXPECT_EQ(equipLuck(0), 100);
    EXPECT_EQ(equipLuck(20), 300);
    EXPECT_EQ(equipLuck(INT64_MAX), 500);
    EXPECT_EQ(equipLuck(-20), 100) << "a count below 0 is none";
    EXPECT_EQ(equipLuck(INT64_MIN), 100);
    // Code 10 counts as sold even with an empty list. Other codes must match in full: 2330005 on
    // the list does not mark 2330004.
    EXPECT_TRUE(equipCodeSold(10, {}));
    EXPECT_TRUE(equipCodeSold(2330004, {2330004}));
    EXPECT_FALSE(equipCodeSold(2330004, {2330005}));
}

TEST(ShopRules, SlotShopPricesAndCosts)
{
    // The second figure is tenths of the price, rounded down: 33 × 7 / 10 = 23.1 gives 23. Both 0
    // and 10 mean the full price.
    EXPECT_EQ(generalsPrice(25, 8), 20);
    EXPECT_EQ(generalsPrice(33, 7), 23);
    EXPECT_EQ(generalsPrice(25, 0), 25);
    EXPECT_EQ(generalsPrice(25, 10), 25);
    for (auto [n, cost] : std::vector<std::pair<int, int>>{{0, 0}, {1, 20}, {2, 25}, {3, 30}, {40, 30}})
        EXPECT_EQ(generalsRenewCost(n), cost) << n;
    for (auto [n, cost] : std::vector<std::pair<int, int>>{{0, 20}, {1, 30}, {3, 30}, {4, 40}, {7, 50}, {9, 60}, {11, 80}, {14, 120}})
        EXPECT_EQ(secretRollCost(n), cost) << n;
    // 501 and 505 take their star from the last digit; 90001 does not follow that and has 4.
    EXPECT_EQ(generalsStar(501), 1);
    EXPECT_EQ(generalsStar(505), 5);
    EXPECT_EQ(generalsStar(90001), 4);
}

TEST(ShopRules, RenewalNoticesByLocalHour)
{
    // An hour that has just struck counts as past: at 12 both shops name 18. At 18 the secret shop
    // has no renewal left that day and names 12 under ID8014, while the generals shop still has
    // 21.
    struct Case {
        int hour;
        const char* secretText;
        int secretHour;
        const char* generalsText;
        int generalsHour;
    } cases[] = {{9, "IDL5006", 12, "IDL5006", 12},  {15, "IDL5006", 18, "IDL5006", 18}, {20, "ID8014", 12, "IDL5006", 21},
                 {3, "IDL5006", 12, "IDL5006", 9},   {12, "IDL5006", 18, "IDL5006", 18}, {18, "ID8014", 12, "IDL5006", 21},
                 {22, "ID8014", 12, "ID8014", 9}};
    for (const auto& c : cases) {
        // EXPECT_STREQ compares the characters; EXPECT_EQ on two const char* would compare
        // addresses.
        EXPECT_STREQ(secretNotice(c.hour).textId, c.secretText) << c.hour;
        EXPECT_EQ(secretNotice(c.hour).hour, c.secretHour) << c.hour;
        EXPECT_STREQ(generalsNotice(c.hour).textId, c.generalsText) << c.hour;
        EXPECT_EQ(generalsNotice(c.hour).hour, c.generalsHour) << c.hour;
    }
}

TEST(ShopRules, TheHourIsTheDevicesZone)
{
    // 2026-03-02 10:30 UTC: 10 in UTC, 18 in UTC+8.
    const int64_t t = 1772447400;
    const char* saved = std::getenv("TZ");
    // Copied at once, because the pointer from getenv() may no longer hold after setenv().
    const std::string keep = saved ? saved : "";
    setenv("TZ", "UTC", 1);
    tzset();
    EXPECT_EQ(localHour(t), 10);
    EXPECT_STREQ(generalsNotice(localHour(t)).textId, "IDL5006");
    EXPECT_EQ(generalsNotice(localHour(t)).hour, 12);
    // POSIX counts the offset westward, so CST-8 lies eight hours east of UTC: 10:30 becomes
    // 18:30. tzset() makes the C library take up the new value.
    setenv("TZ", "CST-8", 1);
    tzset();
    EXPECT_EQ(localHour(t), 18);
    EXPECT_EQ(generalsNotice(localHour(t)).hour, 21);
    // The zone belongs to the whole process, so it goes back to what it was, unset included. The
    // checks above are EXPECTs, which do not return early and skip this.
    if (saved)
        setenv("TZ", keep.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
}

TEST(ShopRules, SlotsAndTheirDamage)
{
    // "0", the number 0 and a missing key all mean an empty slot. Each filled slot gets its own
    // number appended, so item9 ends in 9 although it is second in the result; a purchase can then
    // name the right slot.
    const json record = {{"item0", "21|30|1|0|0"}, {"item1", "0"}, {"item3", 0}, {"item9", "22|0|1|20000|1"}};
    EXPECT_EQ(collectSlots(record), (std::vector<std::string>{"21|30|1|0|0|0", "22|0|1|20000|1|9"}));
    EXPECT_EQ(slotNumbers("22|0|1|20000|1|9", 6), (std::vector<double>{22, 0, 1, 20000, 1, 9}));
    // Too few fields or a field that is no number throws, so a damaged slot never reads as zeros.
    EXPECT_THROW(slotNumbers("22|0|1", 6), engine::GameError);
    EXPECT_THROW(slotNumbers("22|x|1|0|0|1", 6), engine::GameError);
}

TEST(ShopRules, CoinTiersAndCaptions)
{
    // The counts straddle the steps at 5, 70 and 75; from 75 on there is no tier, and price and
    // coin are both 0.
    for (auto [n, price] : std::vector<std::pair<int, int>>{{0, 20}, {4, 20}, {5, 22}, {69, 46}, {70, 50}, {74, 50}, {75, 0}})
        EXPECT_EQ(coinTier(n).price, price) << n;
    EXPECT_EQ(coinTier(0).coin, 20000);
    EXPECT_EQ(coinTier(75).coin, 0);
    // A list whose entries agree gives that entry's caption, and a mixed one gives 4. An empty
    // list, an unknown entry and null all fall back to 1.
    struct Case {
        json list;
        int caption;
    } cases[] = {{json::array({"1"}), 1},           {json::array({"2"}), 2},           {json::array({"3"}), 3},
                 {json::array({"1", "1", "1"}), 1}, {json::array({"1", "2", "1"}), 4}, {json::array(), 1},
                 {json::array({"7"}), 1},           {nullptr, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(checkCritical(c.list), c.caption) << c.list.dump();
}
