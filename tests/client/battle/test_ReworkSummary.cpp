/*
 * Checks the summary of what happened while the player was away. ReworkSummary::applyAndDescribe
 * does two things in one call: it books the gains of a JSON record into the global user, item and
 * equipment data, and it returns the lines to show. The tests therefore set the globals first,
 * make the call and then compare both. Numbers may arrive as JSON integers or as strings, and a
 * missing one reads as 0. Even an empty record gives seven lines; further ones are added only when
 * there is something to tell.
 */
#include "Battle2TestEnv.h"
#include "Layer/FightLayer/ReworkSummary.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/EventDispatcher.h"

namespace {

using nlohmann::json;

std::string L(const char* id) { return ZUVOGetLanguage(id); }
std::string green(const std::string& s) { return "<font color=11,214,21>" + s + "</font>"; }

class ReworkSummaryTest : public Battle2TestEnv {};

// 90061 s is 86400 + 3600 + 60 + 1, one of each unit. 3600 s shows the hour alone, without zero
// minutes or seconds, and 0 s leaves the coloured part empty while the words around it stay.
TEST_F(ReworkSummaryTest, TimeAwayNamesOnlyUnitsAboveZero)
{
    struct Case {
        int64_t seconds;
        std::string shown;
    } cases[] = {{90061, "1" + L("ID3117") + "1" + L("ID3108") + "1" + L("ID3118") + "1" + L("ID3119")},
                 {3600, "1" + L("ID3108")},
                 {59, "59" + L("ID3119")},
                 {0, ""}};
    for (const auto& c : cases)
        EXPECT_EQ(ReworkSummary::timeAwayLine(c.seconds), L("ID3116") + green(c.shown) + L("ID3120")) << c.seconds;
}

TEST_F(ReworkSummaryTest, SummaryLinesInOrderAndGainsBooked)
{
    auto& user = User::getInstance();
    user.ucoin = 10;
    user.ug = 1;
    // Only item 22 is held, so of the chests below just the one of kind 32 can be opened.
    ZUVO_Item = json::array({{{"itemid", "22"}, {"count", "4"}}});
    size_t equipmentBefore = ZUVO_Equipment.size();
    // Strings and integers are mixed on purpose of coverage: the last dropped piece has star "4"
    // and must be counted together with the one that has star 4. The leading 1 in dropequip and
    // sellequip is not a piece. oldlv equals newlv, so no level line is expected.
    json rework = {
        {"type", "rework"},
        {"costfood", "30"},
        {"stat", {90, 10, 100, 50, 3}},
        {"log",
         {{"offlinetime", 59},
          {"win", "9"},
          {"battletime", 12},
          {"mapid", "1"},
          {"addexp", 40},
          {"addcoin", "700"},
          {"oldlv", 5},
          {"newlv", 5},
          {"sellequip", json::array({1})},
          {"dropequip", json::array({1, {{"eid", 1}, {"star", 0}}, {{"eid", 2}, {"star", 0}}, {{"eid", 3}, {"star", 2}},
                                     {{"eid", 4}, {"star", 4}}, {{"eid", 5}, {"star", "4"}}})},
          {"additem", json::array({{{"itemid", 21}, {"count", 2}}})}}},
        {"boxs", json::array({{{"box", 31}, {"boxitem", 0}, {"boxcount", 0}},
                              {{"box", 32}, {"boxitem", 2}, {"boxcount", 20}},
                              {{"box", 33}, {"boxitem", 0}, {"boxcount", 0}},
                              {{"box", 31}, {"boxitem", 0}, {"boxcount", 0}}})}};
    auto lines = ReworkSummary::applyAndDescribe(rework);

    // Seven fixed lines come first, then a heading and the finds. The five pieces are grouped by
    // star into counts of 2, 1 and 2, followed by the added item, the opened chest and the chests
    // that stayed shut.
    std::vector<std::string> expected = {
        L("ID3116") + green("59" + L("ID3119")) + L("ID3120"),
        ZUVOFormatText(L("ID3078"), {"魔将宋宪", 12}),
        L("ID3079") + "：" + green("9") + L("ID3081"),
        L("ID3080") + "：" + green("3") + L("ID3081"),
        L("ID8159") + "：" + green("30"),
        L("ID3046") + L("ID100307") + "：" + green("40"),
        L("ID3046") + L("ID3047") + "：" + green("700"),
        "<font color=255,255,255>" + L("ID3376") + "</font>",
        L("ID3052") + "：<font color=255,255,255>" + L("ID3038") + "*2</font>",
        L("ID3052") + "：<font color=16,134,181>" + L("ID3040") + "*1</font>",
        L("ID3052") + "：<font color=239,179,50>" + L("ID3042") + "*2</font>",
        L("ID3052") + "：<font color=11,214,21>铜钥匙*2</font>",
        "<font color=255,255,255>" + L("ID3052") + "：</font><font color=255,255,90>" + L("ID3054") + "1" + L("ID2038") +
            " </font><font color=255,255,255>" + L("ID3056") + " </font><font color=255,255,90>元宝*20</font>",
    };
    // Builds the line for n unopened chests of one kind; name and text are the language ids of the
    // chest and of the reason it stayed shut.
    auto closed = [](const char* name, int n, const char* text) {
        return "<font color=255,255,255>" + L("ID3052") + "：</font><font color=234,18,18>" + L(name) + std::to_string(n) +
               L("ID2038") + " </font><font color=255,255,255>" + L("ID3057") + " </font><font color=234,18,18>" + L(text) +
               " </font><font color=255,255,255>" + L("ID3061") + "</font>";
    };
    // Unopened chests are merged by kind: the two of kind 31 share one line. Kind 33 is listed
    // before them although a 31 stands first in the record.
    expected.push_back(closed("ID3055", 1, "ID3060"));
    expected.push_back(closed("ID3053", 2, "ID3058"));
    // Fatal, because the loop below indexes both vectors with the same i.
    ASSERT_EQ(lines.size(), expected.size());
    for (size_t i = 0; i < lines.size(); ++i)
        EXPECT_EQ(lines[i], expected[i]) << i;

    // Bookings match the lines: 10 + 700 coins, 1 + 20 ug from the opened chest, and one of item
    // 22 used for it, from 4 to 3. The unopened chests take nothing, so item 21 keeps the 2 just
    // added.
    EXPECT_EQ(user.ucoin, 710);
    EXPECT_EQ(user.ug, 21);
    EXPECT_EQ(ZUVOItemCount(22), 3);
    EXPECT_EQ(ZUVOItemCount(21), 2);
    EXPECT_EQ(ZUVO_Equipment.size(), equipmentBefore + 5);
}

// Numbers at the range's ends are shown and booked there; numbers beyond it
// read as none.
TEST_F(ReworkSummaryTest, NumbersAtAndBeyondTheRangesEnds)
{
    auto& user = User::getInstance();
    for (const json& v : kRangeNumbers) {
        SCOPED_TRACE(v.dump());
        user.ucoin = 10;
        // Emptied in each round, so that items booked for one number do not add to those of the
        // next.
        ZUVO_Item = json::array();
        // The same number goes into nearly every field at once. For INT64_MIN the battletime is
        // INT64_MAX instead, which puts it further from win than a 64-bit integer can express.
        const json rework = {{"costfood", v},
                             {"log",
                              {{"offlinetime", v}, {"win", v}, {"battletime", v == json(INT64_MIN) ? json(INT64_MAX) : v},
                               {"addexp", v}, {"addcoin", v}, {"oldlv", v}, {"newlv", v},
                               {"additem", json::array({{{"itemid", 21}, {"count", v}}})}}},
                             {"boxs", json::array({{{"box", 32}, {"boxitem", 2}, {"boxcount", v}}, {{"box", v}, {"boxitem", 0}}})}};
        const auto lines = ReworkSummary::applyAndDescribe(rework);
        ASSERT_GE(lines.size(), 7u);
        const auto whole = tryServerWhole(v, Whole::Floor);
        // An unreadable number books nothing and leaves the 10 coins. For the highest number 10 +
        // INT64_MAX stops at INT64_MAX instead of wrapping round, and a negative one of that size
        // stops at 0.
        if (!whole)
            EXPECT_EQ(user.ucoin, 10);
        else if (*whole > 0)
            EXPECT_EQ(user.ucoin, INT64_MAX);
        else
            EXPECT_EQ(user.ucoin, 0);
        // The line shows the number as received, even where the booked total was held at a limit.
        EXPECT_EQ(lines[6], L("ID3046") + L("ID3047") + "：" + green(whole ? std::to_string(*whole) : "0"));
    }
}

TEST_F(ReworkSummaryTest, LevelLineOnlyWhenLevelRoseAndSparseRecordIsSafe)
{
    // The new level is a string and still compares as 7 against 5. dropequip holds only its
    // leading number, so it adds no line: seven fixed ones plus the level line make eight.
    auto lines = ReworkSummary::applyAndDescribe({{"log", {{"oldlv", 5}, {"newlv", "7"}, {"dropequip", json::array({1})}}}});
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[7], ZUVOFormatText(L("ID3082"), {5, 7}));
    EXPECT_EQ(lines[3], L("ID3080") + "：" + green("0") + L("ID3081"));

    // Nothing at all: every number reads 0, no optional line, no equipment refresh.
    int refreshes = 0;
    // Registered after the first call, so only the empty record is observed.
    engine::Director::instance().eventDispatcher().addCustomListener(
        "refreshEquipment_1", [&](engine::EventCustom&) { ++refreshes; }, layer.get());
    EXPECT_EQ(ReworkSummary::applyAndDescribe(json::object()).size(), 7u);
    EXPECT_EQ(refreshes, 0);
}

} // namespace
