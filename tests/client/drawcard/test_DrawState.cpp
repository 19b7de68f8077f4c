// The recruit tab's rules as tables: countdowns from the draw-state record,
// what the wine button, the divine button and the guarantee counter show,
// the checks before a draw, and the draw result read whole.
#include <gtest/gtest.h>

#include "../generals/GeneralsTestEnv.h"
#include "Layer/DrawCardLayer/DrawState.h"
#include "engine/base/Guard.h"

namespace {

using nlohmann::json;
using namespace tavern;

json record(json wineCd, json wineTs, json left, json divineCd, json divineTs, json all)
{
    // Fields are passed through as given, so a test can mix numbers and strings. The wine entry
    // comes first, the divine one second.
    return json::array({{{"freedrawcd", wineCd}, {"ts", wineTs}, {"lasttimes", left}},
                        {{"freedrawcd", divineCd}, {"ts", divineTs}, {"alltimes", all}}});
}

class DrawStateTest : public GeneralsTestEnv {};

TEST_F(DrawStateTest, CountdownsAndCounterFromTheRecord)
{
    // wine: freedrawcd + 600 - ts; divine: freedrawcd + 172800 - ts; counter 10 - alltimes mod 10.
    const DrawState s = readDrawState(record(1000, 1599, 2, "5000", "177799", "23"));
    EXPECT_TRUE(s.known);
    // 1000 + 600 - 1599 leaves 1, and 5000 + 172800 - 177799 also leaves 1, though the divine
    // fields are strings. For the counter, 23 mod 10 is 3, and 10 - 3 is 7.
    EXPECT_EQ(s.UGNormalTime, 1);
    EXPECT_EQ(s.UGOneTime, 1);
    EXPECT_EQ(s.normalFreeTime, 2);
    EXPECT_EQ(s.timesForChengjiang, 7);

    // The counter runs from 10 down to 1 and never shows 0: alltimes 0, 10 and 20 all start a new
    // round at 10.
    struct Case {
        int64_t alltimes, counter;
    } counters[] = {{0, 10}, {9, 1}, {20, 10}, {23, 7}, {10, 10}, {1, 9}};
    for (const auto& c : counters)
        EXPECT_EQ(readDrawState(record(0, 0, 0, 0, 0, c.alltimes)).timesForChengjiang, c.counter) << c.alltimes;

    // The keyed form of the record reads the same.
    const json keyed = {{"1", record(1000, 1600, 1, 0, 0, 0)[0]}, {"2", record(1000, 1600, 1, 0, 0, 9)[1]}};
    EXPECT_EQ(readDrawState(keyed).UGNormalTime, 0);
    EXPECT_EQ(readDrawState(keyed).timesForChengjiang, 1);

    // What a fresh account sends ({}), or any damage, counts from the cooldowns.
    for (const json& odd : {json::object(), json::array(), json("x"), json::array({1, 2}), json(nullptr)}) {
        // A record that can't be read must not look like a free draw, so it yields full cooldowns,
        // no free draws and a full counter, with known false. The array of two numbers has the
        // right length but the wrong elements.
        const DrawState d = readDrawState(odd);
        EXPECT_FALSE(d.known) << odd.dump();
        EXPECT_EQ(d.UGNormalTime, 600) << odd.dump();
        EXPECT_EQ(d.UGOneTime, 172800) << odd.dump();
        EXPECT_EQ(d.normalFreeTime, 0) << odd.dump();
        EXPECT_EQ(d.timesForChengjiang, 10) << odd.dump();
    }
}

TEST_F(DrawStateTest, WineButtonTable)
{
    // A free draw needs both a countdown that has run out and a draw left. The countdown is shown
    // only while draws are left to wait for, and the cost mark stands in every row that is not
    // free. A fraction such as 0.4 already counts as run out. 3725 seconds is 3600 + 120 + 5, so
    // it shows as 01:02:05.
    struct Case {
        double countdown;
        int64_t left;
        bool free, freeMarks, costMark, countdownShown;
        const char *freeText, *timeText;
    } cases[] = {
        {0, 2, true, true, false, false, "2/3", ""},      // 0 counts as run out
        {0.4, 3, true, true, false, false, "3/3", ""},
        {-50, 1, true, true, false, false, "1/3", ""},
        {0, 0, false, false, true, false, "", ""},        // used up: cost mark, no countdown
        {1, 2, false, false, true, true, "", "00:00:01"}, // 1 is not free
        {3725, 1, false, false, true, true, "", "01:02:05"},
        {3725, 0, false, false, true, false, "", ""},     // used up while counting: no countdown
    };
    for (const auto& c : cases) {
        const WineButton b = wineButton(c.countdown, c.left);
        const std::string what = std::to_string(c.countdown) + "/" + std::to_string(c.left);
        EXPECT_EQ(b.isNormalFree, c.free) << what;
        EXPECT_EQ(b.freeMarks, c.freeMarks) << what;
        EXPECT_EQ(b.costMark, c.costMark) << what;
        EXPECT_EQ(b.countdown, c.countdownShown) << what;
        EXPECT_EQ(b.freeText, c.freeText) << what;
        EXPECT_EQ(b.timeText, c.timeText) << what;
    }
}

TEST_F(DrawStateTest, DivineButtonAndGuaranteeTables)
{
    EXPECT_TRUE(divineButton(0).isOneFree);
    EXPECT_EQ(divineButton(0).timeText, "00:00:00");
    EXPECT_FALSE(divineButton(1).isOneFree);
    // Hours are not folded into days: 172800 seconds is 48 hours. The suffix belongs to a running
    // countdown, and the text at 0 goes without it.
    EXPECT_EQ(divineButton(172800).timeText, "48:00:00后免费");

    // At 1 only ben shows, free or not. At 10 num10 shows, joined by zhaimai only when the draw is
    // free. The values between, here 2, 7 and 9, show zhaimai and a digit image named after the
    // counter.
    struct Case {
        int64_t counter;
        bool free, ben, num10, zhaimai, num;
        const char* image;
    } cases[] = {
        {1, false, true, false, false, false, ""},  {1, true, true, false, false, false, ""},
        {10, true, false, true, true, false, ""},   {10, false, false, true, false, false, ""},
        {7, false, false, false, true, true, "7.png"}, {2, true, false, false, true, true, "2.png"},
        {9, false, false, false, true, true, "9.png"},
    };
    for (const auto& c : cases) {
        const Guarantee g = guarantee(c.counter, c.free);
        const std::string what = std::to_string(c.counter) + (c.free ? " free" : "");
        EXPECT_EQ(g.ben, c.ben) << what;
        EXPECT_EQ(g.num10, c.num10) << what;
        EXPECT_EQ(g.zhaimai, c.zhaimai) << what;
        EXPECT_EQ(g.num, c.num) << what;
        EXPECT_EQ(g.numImage, c.image) << what;
    }
}

TEST_F(DrawStateTest, ChecksAtTheirLimits)
{
    // The arguments are free draws left, whether the countdown has run out, and wine held. A free
    // draw is taken even with no wine, but a run-out countdown without a draw left still costs
    // one.
    EXPECT_EQ(wineCheck(1, true, 0), DrawCheck::FreeDraw);
    EXPECT_EQ(wineCheck(0, true, 1), DrawCheck::PaidDraw); // no free draw left: one wine
    EXPECT_EQ(wineCheck(2, false, 1), DrawCheck::PaidDraw);
    // Half a wine does not pay for a draw; the price is one whole unit.
    EXPECT_EQ(wineCheck(2, false, 0.5), DrawCheck::NoWine);
    EXPECT_EQ(wineCheck(0, false, 0), DrawCheck::NoWine);
    EXPECT_EQ(divineCheck(false, 299), DrawCheck::NoDiamonds);
    // The single divine draw costs 300, so 299 is the last refused amount. A free one ignores the
    // purse.
    EXPECT_EQ(divineCheck(false, 300), DrawCheck::PaidDraw);
    EXPECT_EQ(divineCheck(true, 0), DrawCheck::FreeDraw);
    EXPECT_EQ(tenCheck(2887), DrawCheck::NoDiamonds);
    // An affordable ten-draw answers Confirm, where an affordable single draw answers PaidDraw.
    EXPECT_EQ(tenCheck(2888), DrawCheck::Confirm);
}

TEST_F(DrawStateTest, DrawResultIsReadWholeOrRefused)
{
    const json general = sampleGeneral(501, 4);
    // Mixes the accepted forms: coins and counts as strings or numbers, and a type given as the
    // number 513. The type decides the shape of the value: a list for "9", an object for "6" and a
    // count for the item ids.
    const json good = json::array({1, "2000",
                                   json::array({{{"type", "9"}, {"value", json::array({general})}},
                                                {{"type", "6"}, {"value", {{"eid", 9}, {"etype", 1}}}},
                                                {{"type", "90005"}, {"value", "3"}},
                                                {{"type", 513}, {"value", 2}}})});
    const DrawResult r = decodeDrawResult(good);
    EXPECT_EQ(r.coins, 2000);
    // Fatal, since the lines below index the entries.
    ASSERT_EQ(r.entries.size(), 4u);
    EXPECT_EQ(r.entries[0].value["partnerid"], "501");
    EXPECT_EQ(r.entries[2].count, 3);
    // The type comes out as a string even when it was sent as a number.
    EXPECT_EQ(r.entries[3].type, "513");

    // One bad part refuses the whole reply: the row with a valid first entry and "x" as its second
    // must throw, not return one entry. An empty list under "9", a type that is no number and a
    // missing type are refused in the same way.
    const json damaged[] = {
        json::array({1}),                                                       // no coins, no entries
        json::array({1, "很多", json::array({good[2][0]})}),                     // coins no number
        json::array({1, 0, json::array()}),                                     // no entry
        json::array({1, 0, "x"}),                                               // entries no list
        json::array({1, 0, json::array({good[2][0], "x"})}),                    // a damaged second entry
        json::array({1, 0, json::array({{{"type", "9"}, {"value", json::array()}}})}),
        json::array({1, 0, json::array({{{"type", "9"}, {"value", general}}})}), // the record not in its list
        json::array({1, 0, json::array({{{"type", "6"}, {"value", "7"}}})}),
        json::array({1, 0, json::array({{{"type", "513"}, {"value", "两"}}})}),
        json::array({1, 0, json::array({{{"type", "宝"}, {"value", 1}}})}),
        json::array({1, 0, json::array({{{"value", 1}}})}),
    };
    for (const auto& d : damaged)
        EXPECT_THROW(decodeDrawResult(d), engine::GameError) << d.dump();
    // Coins, item ids and counts no count holds.
    for (const json& beyond : kBeyondRange) {
        // Puts the same value in each of the three numeric places in turn. The rest of each reply
        // is valid, good[2][3] being the 513 entry read above, so only the range can cause the
        // throw.
        for (const json& d : {json::array({1, beyond, json::array({good[2][3]})}),
                              json::array({1, 0, json::array({{{"type", "513"}, {"value", beyond}}})}),
                              json::array({1, 0, json::array({{{"type", beyond}, {"value", 1}}})})})
            EXPECT_THROW(decodeDrawResult(d), engine::GameError) << d.dump();
    }
}

} // namespace
