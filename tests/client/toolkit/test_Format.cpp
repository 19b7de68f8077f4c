/*
 * Checks the text helpers: splitting strings and numbers, shortening large amounts, printing
 * durations, vetting role names, masking blocked words and filling frame names. Nearly all cases
 * are tables of input and expected output, with the limits of each rule placed side by side. Only
 * the coin test touches shared state, the User instance, and resets it before and after.
 */
#include "Singleton/ZUVOFormat.h"

#include <cmath>

#include <gtest/gtest.h>

#include "Singleton/User.h"
#include "Singleton/ZUVOLanguage.h"

namespace {

using Pieces = std::vector<std::string>;

// Empty pieces at the start, middle and end are kept, so positions in a record stay stable. Empty
// text or a zero separator gives no result at all, which differs from a list holding one empty
// piece.
TEST(ZUVOSplitTest, KeepsEveryPieceInOrder)
{
    struct Case {
        std::string text;
        char sep;
        Pieces pieces;
    } cases[] = {
        {"a,,b", ',', {"a", "", "b"}},
        {"10|5|", '|', {"10", "5", ""}},
        {"|x", '|', {"", "x"}},
        {"plain", ',', {"plain"}},
        {"1-2-3", '-', {"1", "2", "3"}},
        {"铜钱:金币", ':', {"铜钱", "金币"}},
    };
    for (const auto& c : cases) {
        auto got = ZUVOSplit(c.text, c.sep);
        // The result is optional, so it must be tested before it is dereferenced; a failed ASSERT
        // leaves the test here.
        ASSERT_TRUE(got) << c.text;
        EXPECT_EQ(*got, c.pieces) << c.text;
    }
    EXPECT_FALSE(ZUVOSplit("", ','));
    EXPECT_FALSE(ZUVOSplit("a,b", '\0'));
}

// The fraction is dropped (12.9 gives 1, 2) and the sign yields no digit, so -1e300 has exactly
// its 301 digits.
TEST(ZUVOSplitNumberTest, DigitsMostSignificantFirst)
{
    EXPECT_EQ(ZUVOSplitNumber(305), (std::vector<int>{3, 0, 5}));
    EXPECT_EQ(ZUVOSplitNumber(0), (std::vector<int>{0}));
    EXPECT_EQ(ZUVOSplitNumber(12.9), (std::vector<int>{1, 2}));
    EXPECT_EQ(ZUVOSplitNumber(9876543210.0), (std::vector<int>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    // Beyond every integer type: the double's own digits; no number gives 0.
    EXPECT_EQ(ZUVOSplitNumber(1e20), (std::vector<int>{1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(ZUVOSplitNumber(-1e300).size(), 301u);
    EXPECT_EQ(ZUVOSplitNumber(std::nan("")), (std::vector<int>{0}));
    EXPECT_EQ(ZUVOSplitNumber(HUGE_VAL), (std::vector<int>{0}));
}

TEST(LargeNumberTest, CoinAndCampUnitsSwitchAtTheirOwnSizes)
{
    // Both forms cut off and never round up: 999999 is 99万 in the camp form. That form changes to
    // 万 at 10000, the coin form only at 1000000. 250000000 is already 2亿 for the camp but still
    // 25000万 for coins.
    struct Case {
        double value;
        std::string coin, camp;
    } cases[] = {
        {0, "0", "0"},
        {9999, "9999", "9999"},
        {10000, "10000", "1万"},
        {999999, "999999", "99万"},
        {1000000, "100万", "100万"},
        {99999999, "9999万", "9999万"},
        {250000000, "25000万", "2亿"},
        {999999999, "99999万", "9亿"},
        {1234567890, "12亿", "12亿"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZUVOGetUserCoin(c.value), c.coin) << c.value;
        EXPECT_EQ(ZUVOGetStringByNumber(c.value), c.camp) << c.value;
    }
    EXPECT_EQ(ZUVOGetStringByNumber(10000.7), "1万");
    EXPECT_EQ(ZUVOGetStringByNumber(9999.9), "9999");

    // Without an argument the amount comes from User::ucoin. The reset after the check keeps these
    // coins from leaking into other tests.
    User::resetInstance();
    User::getInstance().ucoin = 2500000;
    EXPECT_EQ(ZUVOGetUserCoin(), "250万");
    User::resetInstance();
}

TEST(DurationTest, ClockFormKeepsWholeDaysAndLongFormNamesThem)
{
    // 90061 seconds are one day, one hour, one minute and one second. The clock form folds the day
    // into the hours and gives 25:01:01; the long form names the day and drops the seconds. A
    // negative time counts as 0.
    struct Case {
        int64_t seconds;
        std::string clock;
        int d, h, m;
    } cases[] = {
        {0, "00:00:00", 0, 0, 0},
        {3725, "01:02:05", 0, 1, 2},
        {86399, "23:59:59", 0, 23, 59},
        {90061, "25:01:01", 1, 1, 1},
        {3 * 86400 + 59, "72:00:59", 3, 0, 0},
        {-5, "00:00:00", 0, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ZUVOReturnTimeStr(c.seconds, true), c.clock) << c.seconds;
        // Built from the same language entries the function should use, so the order of the parts
        // is checked here; the literal after the loop pins the actual wording.
        std::string longForm = ZUVOGetLanguage("ID3391") + std::to_string(c.d) + ZUVOGetLanguage("ID3387") +
                               std::to_string(c.h) + ZUVOGetLanguage("ID3390") + std::to_string(c.m) +
                               ZUVOGetLanguage("ID3388");
        EXPECT_EQ(ZUVOReturnTimeStr(c.seconds), longForm) << c.seconds;
    }
    EXPECT_EQ(ZUVOReturnTimeStr(90061), "剩余1天1小时1分钟");
}

TEST(RoleNameTest, OnlyDigitsLettersAndCommonIdeographsPass)
{
    // The pairs sit on the edges of the accepted block, U+9FBB in and U+9FBC out. Besides digits
    // and letters the characters { | } ~ pass too, and so does an empty name. The row with a zero
    // byte gives its length, 5, because a plain literal would end at that byte and hide the two
    // bytes behind it.
    struct Case {
        std::string text;
        bool ok;
    } cases[] = {
        {"", true},
        {"\xE4\xB8\x80", true},             // U+4E00
        {"\xE9\xBE\xBB", true},             // U+9FBB
        {"\xE9\xBE\xBC", false},            // U+9FBC
        {"Abc019{|}~", true},
        {"张三Li", true},
        {"a_b", false},
        {"a b", false},
        {"a@", false},
        {"a[", false},
        {"caf\xC3\xA9", false},             // two-byte letter at the end
        {"\xC3\xA9x", false},               // ... and at the start
        {"\xF0\x9F\x98\x80", false},        // four bytes
        {"\xE3\x80\x80", false},            // ideographic space, outside the block
        {"\xE4\xB8", false},                // cut character
        {"\xE4\x41\x80", false},            // not a continuation byte
        {"ok\x7F", false},                  // DEL is a control character
        {std::string("ok\0\xC3\xA9", 5), false}, // bytes after a zero byte are checked
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZUVOCheckStringIsNormal(c.text), c.ok) << c.text;
}

TEST(ShieldWordTest, BlockedWordsAreMasked)
{
    // cfg_pingbi holds 傻瓜 and 笨蛋 among its words.
    EXPECT_EQ(ZUVOCheckShieldWord("你好，朋友"), "你好，朋友");
    // A two-character word becomes three stars, so the mask does not follow the length in
    // characters. Neighbouring words are masked one by one, giving six.
    EXPECT_EQ(ZUVOCheckShieldWord("你是傻瓜"), "你是***");
    EXPECT_EQ(ZUVOCheckShieldWord("傻瓜傻瓜和笨蛋"), "******和***");
    EXPECT_EQ(ZUVOCheckShieldWord(""), "");
}

TEST(FrameNameTest, FillsTheOneIntegerConversion)
{
    // A pattern is filled only if it holds exactly one integer conversion; with none, two, another
    // kind or a cut one it comes back unchanged. The width counts the sign, so -7 in %03d gives
    // -07, and the 64-bit limits print in full.
    struct Case {
        std::string pattern;
        int64_t n;
        std::string out;
    } cases[] = {
        {"effect_hand_%02d.png", 1, "effect_hand_01.png"},
        {"effect_hand_%02d.png", 12, "effect_hand_12.png"},
        {"hongwalk_%03d.png", 7, "hongwalk_007.png"},
        {"%d.png", 1205, "1205.png"},
        {"plain.png", 3, "plain.png"},
        {"bad_%s.png", 3, "bad_%s.png"},
        {"two_%d_%d.png", 3, "two_%d_%d.png"},
        {"end_%", 3, "end_%"},
        {"bg_p_%d.jpg", INT64_MAX, "bg_p_9223372036854775807.jpg"},
        {"bg_p_%d.jpg", INT64_MIN, "bg_p_-9223372036854775808.jpg"},
        {"n_%03d.png", -7, "n_-07.png"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZUVOFormatFrameName(c.pattern, c.n), c.out) << c.pattern;
}

} // namespace
