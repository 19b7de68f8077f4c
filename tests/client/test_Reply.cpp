/*
 * Checks the readers that turn loosely typed server JSON into numbers, texts and list elements.
 * Two families are compared: strict readers, which throw GameError or return an empty optional,
 * and lenient ones, which return a fallback and clamp to the range of the target type. Reply and
 * ServerResponse wrap a whole answer, count its elements from 1 and name the path of a failed read
 * in the error. The tests work on JSON values built in place, so no server is involved.
 */
#include "Singleton/Reply.h"

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "engine/base/Guard.h"
#include "engine/text/Utf8.h"

namespace {

using nlohmann::json;

TEST(ServerNumber, ReadsNumbersAndDecimalTexts)
{
    struct Case {
        json value;
        double expected;
    };
    // Decimal texts may have spaces around them, a leading plus or an exponent, so "1e3" reads as
    // 1000.
    const Case cases[] = {
        {3, 3}, {"3", 3}, {" 42 ", 42}, {"-7", -7}, {"+5", 5}, {"2.5", 2.5}, {1.25, 1.25}, {"1e3", 1000},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(serverNumber(c.value), c.expected) << c.value.dump();
}

TEST(ServerNumber, RefusesWhatIsNoNumber)
{
    // strtod would accept "0x10", "nan" and "inf" and would read 12 from "12abc". The readers must
    // refuse all four, and an empty text is no zero either.
    const json cases[] = {"", "abc", "12abc", "0x10", json(), json::array(), json::object(), "nan", "inf"};
    for (const auto& c : cases) {
        EXPECT_FALSE(tryServerNumber(c)) << c.dump();
        EXPECT_THROW(serverNumber(c, "count"), engine::GameError) << c.dump();
    }
}

TEST(ServerNumber, WholeNumbersRoundDown)
{
    EXPECT_EQ(serverInt("2.9"), 2);
    // Rounding goes towards minus infinity, so -2.5 becomes -3 and not -2.
    EXPECT_EQ(serverInt(-2.5), -3);
    // This is 2^53 + 1, which a double cannot hold. A detour through double would give
    // 9007199254740992, so whole numbers have to be read as integers, from text as well as from
    // JSON.
    EXPECT_EQ(serverInt("9007199254740993"), 9007199254740993LL);
    EXPECT_EQ(serverInt(json(9007199254740993LL)), 9007199254740993LL);
}

TEST(ServerNumber, WholeNumbersCutTheFractionAndRefuseWhatTheTypeCannotHold)
{
    struct Case {
        json value;
        int64_t expected;
    };
    // Truncation goes towards zero, so -2.5 gives -2. The last value is a double equal to -2^63,
    // the lowest number an int64_t holds, and must still be accepted.
    const Case fits[] = {{"2.9", 2}, {-2.5, -2}, {"9007199254740993", 9007199254740993LL},
                         {json(INT64_MIN), INT64_MIN}, {"-9223372036854775808", INT64_MIN}, {-9.2233720368547758e18, INT64_MIN}};
    for (const auto& c : fits) {
        EXPECT_EQ(tryServerWhole(c.value, Whole::Truncate), c.expected) << c.value.dump();
        EXPECT_EQ(serverWhole(c.value, Whole::Truncate), c.expected) << c.value.dump();
    }
    // "9223372036854775808" is one more than INT64_MAX. Such values are refused, not clamped as
    // the lenient readers do.
    const json beyond[] = {"1e300", 1e300, -1e300, 9.3e18, "9223372036854775808", json(uint64_t{18446744073709551615u})};
    for (const auto& c : beyond) {
        EXPECT_FALSE(tryServerWhole(c, Whole::Truncate)) << c.dump();
        EXPECT_THROW(serverWhole(c, Whole::Truncate, "item id"), engine::GameError) << c.dump();
    }
    EXPECT_FALSE(tryServerWhole("abc", Whole::Truncate));
    EXPECT_THROW(serverWhole(json::object(), Whole::Truncate, "item id"), engine::GameError);
}

TEST(ServerNumber, StrictWholeNumbersRejectWhatLeavesTheirType)
{
    // Each value goes through three strict readers, which must agree. The last two texts lie just
    // one step outside the range of int64_t.
    const json outside[] = {"1e300", "-1e300", 1e300, -1e300, 9.3e18, json(UINT64_MAX), "9223372036854775808",
                            "-9223372036854775809"};
    for (const auto& v : outside) {
        EXPECT_THROW(serverInt(v), engine::GameError) << v.dump();
        EXPECT_THROW(serverWhole(v, Whole::Truncate), engine::GameError) << v.dump();
        EXPECT_THROW(Reply(json::array({v}))[1].asInt(), engine::GameError) << v.dump();
    }
    EXPECT_EQ(serverWhole("-2.5", Whole::Floor), -3);
    EXPECT_EQ(serverWhole("-2.5", Whole::Truncate), -2);
    EXPECT_EQ(serverWhole(9.9, Whole::Truncate), 9);
    EXPECT_THROW(serverWhole("x", Whole::Truncate), engine::GameError);
    EXPECT_EQ(serverInt("-9223372036854775808"), INT64_MIN);
    // The value is stored as unsigned but equals INT64_MAX, so it is the range that decides and
    // not the JSON number's kind.
    EXPECT_EQ(serverInt(json(9223372036854775807ULL)), INT64_MAX);
    // 3000000000 fits an int64_t but exceeds 2147483647, the largest int32_t.
    EXPECT_THROW(Reply(json::array({3000000000LL}))[1].asInt32(), engine::GameError);
    EXPECT_EQ(Reply(json::array({"-2147483648"}))[1].asInt32(), INT32_MIN);
}

// The lenient readers, one row per value: as a number, as a whole number
// rounded down and truncated (int64_t and int), each with the fallback -1.
TEST(RecordReaders, NumbersAsTheyComeAndTheirWholeForms)
{
    constexpr int64_t kMax = INT64_MAX, kMin = INT64_MIN;
    struct Case {
        json value;
        double number;
        int64_t floor, trunc;
        int floor32, trunc32;
    };
    // Numbers out of range are clamped and do not give the fallback: 3000000000 stays whole as
    // int64_t and becomes INT32_MAX as int. "1e300" is still a number and clamps, whereas "1e400"
    // overflows a double and counts as no number. Booleans are no numbers here either.
    const Case cases[] = {
        {3, 3, 3, 3, 3, 3},
        {"42", 42, 42, 42, 42, 42},
        {" 7 ", 7, 7, 7, 7, 7},
        {"+5", 5, 5, 5, 5, 5},
        {2.5, 2.5, 2, 2, 2, 2},
        {"2.5", 2.5, 2, 2, 2, 2},
        {-2.5, -2.5, -3, -2, -3, -2},
        {"-0.5", -0.5, -1, 0, -1, 0},
        {-2.0, -2, -2, -2, -2, -2},
        {3000000000LL, 3e9, 3000000000LL, 3000000000LL, INT32_MAX, INT32_MAX},
        {"-3000000000", -3e9, -3000000000LL, -3000000000LL, INT32_MIN, INT32_MIN},
        {"1e300", 1e300, kMax, kMax, INT32_MAX, INT32_MAX},
        {"-1e300", -1e300, kMin, kMin, INT32_MIN, INT32_MIN},
        {1e300, 1e300, kMax, kMax, INT32_MAX, INT32_MAX},
        {-1e300, -1e300, kMin, kMin, INT32_MIN, INT32_MIN},
        {json(UINT64_MAX), 18446744073709551615.0, kMax, kMax, INT32_MAX, INT32_MAX},
        {"99999999999999999999", 1e20, kMax, kMax, INT32_MAX, INT32_MAX},
        // Whole numbers beyond a double's precision stay exact.
        {"9007199254740993", 9007199254740992.0, 9007199254740993LL, 9007199254740993LL, INT32_MAX, INT32_MAX},
        {json(9007199254740993LL), 9007199254740992.0, 9007199254740993LL, 9007199254740993LL, INT32_MAX, INT32_MAX},
        // No numbers: the fallback.
        {"1e400", -1, -1, -1, -1, -1},
        {"nan", -1, -1, -1, -1, -1},
        {"NaN", -1, -1, -1, -1, -1},
        {"inf", -1, -1, -1, -1, -1},
        {"", -1, -1, -1, -1, -1},
        {"12abc", -1, -1, -1, -1, -1},
        {true, -1, -1, -1, -1, -1},
        {false, -1, -1, -1, -1, -1},
        {nullptr, -1, -1, -1, -1, -1},
        {json::array({1}), -1, -1, -1, -1, -1},
        {json::object(), -1, -1, -1, -1, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value.dump());
        EXPECT_DOUBLE_EQ(ZUVONumberOr(c.value, -1), c.number);
        EXPECT_EQ(ZUVOWholeOr(c.value, Whole::Floor, -1), c.floor);
        EXPECT_EQ(ZUVOWholeOr(c.value, Whole::Truncate, -1), c.trunc);
        EXPECT_EQ(ZUVOWholeOr<int>(c.value, Whole::Floor, -1), c.floor32);
        EXPECT_EQ(ZUVOWholeOr<int>(c.value, Whole::Truncate, -1), c.trunc32);
        // Wraps the same value in a record, so that reading it by name must give the same results
        // as reading it directly.
        const json record = {{"n", c.value}};
        EXPECT_EQ(ZUVORecordWhole(record, "n", Whole::Floor, -1), c.floor);
        EXPECT_EQ(ZUVORecordWhole<int>(record, "n", Whole::Truncate, -1), c.trunc32);
    }
    // NaN has no whole form and gives the fallback 9. The next two lines clamp to narrower types:
    // 40000.5 exceeds 32767, and -3.5 rounds down to -4, below the 0 of an unsigned type.
    EXPECT_EQ(wholeNumber(std::nan(""), Whole::Floor, 9), 9);
    EXPECT_EQ(wholeNumber<int16_t>(40000.5, Whole::Truncate), INT16_MAX);
    EXPECT_EQ(wholeNumber<uint8_t>(-3.5, Whole::Floor), 0);
}

TEST(RecordReaders, MissingMembersAndOtherRecordsGiveTheFallback)
{
    const json record = {{"n", "2.5"}, {"name", "关羽"}, {"lv", 12}, {"list", {1, 2}}, {"none", nullptr}};
    EXPECT_DOUBLE_EQ(ZUVORecordNumber(record, "n"), 2.5);
    EXPECT_DOUBLE_EQ(ZUVORecordNumber(record, "missing"), 0);
    EXPECT_DOUBLE_EQ(ZUVORecordNumber(record, "missing", 10), 10);
    // A member that is null counts like a missing one and gives the fallback.
    EXPECT_DOUBLE_EQ(ZUVORecordNumber(record, "none", 10), 10);
    EXPECT_EQ(ZUVORecordWhole(record, "missing", Whole::Floor), 0);
    // A record that is no object gives the fallback instead of throwing.
    EXPECT_EQ(ZUVORecordWhole(json::array({1}), "n", Whole::Floor, 4), 4);
    EXPECT_EQ(ZUVORecordWhole(json("text"), "n", Whole::Floor, 4), 4);
    EXPECT_TRUE(ZUVORecordField(record, "missing").is_null());
    EXPECT_TRUE(ZUVORecordField(json::array({1}), "n").is_null());
    EXPECT_EQ(ZUVORecordField(record, "list").size(), 2u);
    EXPECT_EQ(ZUVORecordText(record, "name"), "关羽");
    // A number is turned into text, but a list has no text form and gives the fallback "-".
    EXPECT_EQ(ZUVORecordText(record, "lv"), "12");
    EXPECT_EQ(ZUVORecordText(record, "list", "-"), "-");
    EXPECT_EQ(ZUVORecordText(record, "missing"), "");
}

TEST(RecordReaders, StrictFormsRefuseWhatLeavesTheirType)
{
    EXPECT_EQ(tryWholeNumber(-2.5, Whole::Floor), -3);
    EXPECT_EQ(tryWholeNumber(-2.5, Whole::Truncate), -2);
    // -2^63 is exactly INT64_MIN and passes, while +2^63 in the loop below is one above INT64_MAX
    // and fails.
    EXPECT_EQ(tryWholeNumber(-9223372036854775808.0, Whole::Floor), INT64_MIN);
    for (double n : {1e300, -1e300, 9223372036854775808.0, std::nan(""), HUGE_VAL})
        EXPECT_FALSE(tryWholeNumber(n, Whole::Truncate)) << n;
    EXPECT_FALSE(tryWholeNumber<int>(3e9, Whole::Truncate));
    // The range is checked after rounding: -0.5 truncates to 0, which fits a uint8_t, but rounds
    // down to -1, which does not.
    EXPECT_EQ(tryWholeNumber<uint8_t>(-0.5, Whole::Truncate), 0);
    EXPECT_FALSE(tryWholeNumber<uint8_t>(-0.5, Whole::Floor));

    const json record = {{"n", "1e300"}, {"m", "7.9"}, {"big", 3000000000LL}, {"text", "x"}};
    EXPECT_FALSE(tryRecordWhole(record, "n", Whole::Truncate));
    EXPECT_EQ(tryRecordWhole(record, "m", Whole::Truncate), 7);
    EXPECT_EQ(tryRecordWhole(record, "big", Whole::Truncate), 3000000000LL);
    // The same member passes as int64_t in the line above; only the narrower type refuses it.
    EXPECT_FALSE(tryRecordWhole<int>(record, "big", Whole::Truncate));
    EXPECT_FALSE(tryRecordWhole(record, "text", Whole::Truncate));
    EXPECT_FALSE(tryRecordWhole(record, "missing", Whole::Truncate));
    EXPECT_FALSE(tryRecordWhole(json::array({1}), "n", Whole::Truncate));
}

TEST(ReplyGrant, StatusAndInnerStatusAreOne)
{
    struct Case {
        const char* reply;
        bool granted;
    };
    // Both the outer status and the first element of the payload must equal 1 as numbers, so "1"
    // and 1.0 count while 1.5 and true do not. A missing or malformed payload means not granted
    // and must not throw.
    const Case cases[] = {
        {R"([1, [1, "ok"]])", true},   {R"(["1", ["1"]])", true},  {R"([1, [1.0]])", true},
        {R"([1, [0, "no"]])", false},  {R"([0, [1]])", false},     {R"([1])", false},
        {R"([1, "ok"])", false},       {R"([1, []])", false},      {R"([1, [{}]])", false},
        {R"([1, [1.5]])", false},      {R"([1, [true]])", false},  {R"({"a": 1})", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ZUVOReplyGranted(ServerResponse(json::parse(c.reply))), c.granted) << c.reply;
}

TEST(ReplyGrant, PayloadMessageIsItsSecondElement)
{
    // A number as message is shown as text, and a payload with no second element gives an empty
    // message.
    EXPECT_EQ(ZUVOPayloadMessage(Reply(json::parse(R"([0, "已领取"])"))), "已领取");
    EXPECT_EQ(ZUVOPayloadMessage(Reply(json::parse(R"([0, 25])"))), "25");
    EXPECT_EQ(ZUVOPayloadMessage(Reply(json::parse(R"([0])"))), "");
    // Damaged payloads are reported, not shown as an empty prompt.
    for (const char* damaged : {R"([0, null])", R"([0, [1]])", R"("no list")", R"({"a": 1})"})
        EXPECT_THROW(ZUVOPayloadMessage(Reply(json::parse(damaged))), engine::GameError) << damaged;
}

TEST(ServerText, ShortestFormOfNumbers)
{
    EXPECT_EQ(serverText(21.0), "21");
    EXPECT_EQ(serverText(0.6), "0.6");
    EXPECT_EQ(serverText(2.5), "2.5");
    // Fourteen significant digits are kept. The same rule makes 0.6 come out as "0.6", without the
    // tail of its binary form.
    EXPECT_EQ(serverText(1.0 / 3), "0.33333333333333");
    EXPECT_EQ(serverText("21.0"), "21.0"); // texts stay as they came
    EXPECT_THROW(serverText(json::array()), engine::GameError);
}

TEST(Reply, CountsFromOneAsTheProtocolDoes)
{
    // The wire format counts from 1, so r[2][3]["list"][2] is 20, the second number of the inner
    // list. Position 0 does not exist, even though the JSON array below has an index 0.
    Reply r(json::parse(R"([1, [1, "ok", {"eid": "12", "list": [10, 20]}], [0, 3]])"));
    EXPECT_EQ(r[1].asInt(), 1);
    EXPECT_EQ(r[2][2].asText(), "ok");
    EXPECT_EQ(r[2][3]["eid"].asInt(), 12);
    EXPECT_EQ(r[2][3]["list"][2].asInt(), 20);
    EXPECT_EQ(r[2].size(), 3u);
    EXPECT_TRUE(r.has(3));
    EXPECT_FALSE(r.has(4));
    EXPECT_FALSE(r.has(0));
    EXPECT_TRUE(r[2][3].has("eid"));
}

TEST(Reply, MissingOrMistypedElementsFailWithTheirPath)
{
    Reply r(json::parse(R"([1, [1, "ok", {"eid": "x"}]])"));
    struct Case {
        std::function<void()> read;
        std::string pathInMessage;
    };
    // The text need only occur somewhere in the message. A wrong key, a wrong position and a wrong
    // type each have to report the full path from the root, so r[2][3]["eid"].asInt() names the
    // member although it exists and only its text "x" is at fault.
    const Case cases[] = {
        {[&] { r[3]; }, "reply[3]"},
        {[&] { r[0]; }, "reply[0]"},
        {[&] { r[2][2][1]; }, "reply[2][2][1]"},
        {[&] { r[2][3]["cid"]; }, "reply[2][3].cid"},
        {[&] { r[2]["eid"]; }, "reply[2].eid"},
        {[&] { r[2][3]["eid"].asInt(); }, "reply[2][3].eid"},
        {[&] { r[2].asText(); }, "reply[2]"},
        {[&] { r[2][2].list(); }, "reply[2][2] is string, not a list"},
        {[&] { r[2][3].list(); }, "reply[2][3] is object, not a list"},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            // Reached only if the read did not throw. ADD_FAILURE does not throw, so the remaining
            // cases still run.
            ADD_FAILURE() << "no failure for " << c.pathInMessage;
        } catch (const engine::GameError& e) {
            EXPECT_NE(std::string(e.what()).find(c.pathInMessage), std::string::npos) << e.what();
        }
    }
}

TEST(Reply, FailuresQuoteOnlyTheStartOfAHugeValue)
{
    // A megabyte of digits and letters: no number, and no int64_t either.
    const std::string huge = "7" + std::string(1 << 20, 'x');
    const std::string digits(1 << 20, '9');
    // The inner braces hold pairs that start with a string, so nlohmann::json builds an object
    // from them and not a list.
    Reply r(json::array({1, {{"ceid", huge}, {"eid", digits}}}));
    const std::function<void()> reads[] = {
        [&] { r[2]["ceid"].asInt(); },
        [&] { r[2]["ceid"].asNumber(); },
        [&] { r[2]["eid"].asInt(); },
        [&] { serverWhole(json(digits), Whole::Truncate, "mail.eid"); },
    };
    for (const auto& read : reads) {
        try {
            read();
            ADD_FAILURE() << "no failure";
        } catch (const engine::GameError& e) {
            const std::string message = e.what();
            // The value is over a million bytes long, so a message under 200 characters can quote
            // only its start. The " bytes)" looked for below stands for the size of the rest or
            // the whole; the shortened output keeps a failing test readable.
            EXPECT_LT(message.size(), 200u) << message.substr(0, 300);
            EXPECT_NE(message.find(" bytes)"), std::string::npos) << message.substr(0, 300);
        }
    }
}

// Every text of a reply, at any depth, keeps at most kReplyTextLength code
// points and is cut between characters; other values and short texts stay.
TEST(Reply, RepliesAreReadWithEveryTextCut)
{
    std::string longText;
    // One-byte and three-byte characters alternate, so a limit counted in bytes would cut far too
    // early and could split a character.
    for (size_t i = 0; i < kReplyTextLength + 5; ++i)
        longText += i % 2 ? "满" : "a";
    // A text of exactly the permitted length must come back whole, which catches a limit that is
    // off by one.
    const std::string exact(kReplyTextLength, 'z');
    const json sent = json::array({1, json::array({0, longText}), {{"name", longText}, {"list", {longText, 7, exact}}},
                                   {{"n", 12345678901234}, {"f", 2.5}, {"b", true}, {"s", "短"}}});
    const json read = parseReply(sent.dump());
    const std::string cut = engine::utf8::cut(longText, kReplyTextLength);
    EXPECT_EQ(read[1][1], cut);
    EXPECT_EQ(read[2]["name"], cut);
    EXPECT_EQ(read[2]["list"][0], cut);
    EXPECT_EQ(read[2]["list"][1], 7);
    EXPECT_EQ(read[2]["list"][2], exact);
    // Numbers, booleans and short texts come through unchanged, including a whole number of 14
    // digits.
    EXPECT_EQ(read[3], sent[3]);
    // Broken JSON gives a discarded value instead of an exception, so a caller has to ask
    // is_discarded().
    EXPECT_TRUE(parseReply("[1, \"unclosed").is_discarded());
}

TEST(Reply, AListIsReadOnAsItStands)
{
    Reply r(json::parse(R"([1, [[], [7, 8]]])"));
    EXPECT_EQ(r[2][1].list().size(), 0u);
    // list() gives back a Reply that still counts from 1, so [2] is the 8, and its path is that of
    // the element it was called on.
    EXPECT_EQ(r[2][2].list()[2].asInt(), 8);
    EXPECT_EQ(r[2][2].list().path(), "reply[2][2]");
}

TEST(RecordReaders, ListElementsCountFromOneAndGiveNullBeyond)
{
    // This becomes a list of three elements, because nlohmann::json makes an object only when
    // every element is a pair starting with a string.
    const json list = {"a", {{"b", 2}}, nullptr};
    EXPECT_EQ(ZUVOListElement(list, 1), "a");
    EXPECT_EQ(ZUVOListElement(list, 2)["b"], 2);
    // Position 3 exists but holds null; the others lie outside the list. INT64_MIN matters because
    // subtracting 1 from it to get a zero-based index would overflow.
    for (int64_t n : std::initializer_list<int64_t>{0, 3, 4, -1, INT64_MAX, INT64_MIN})
        EXPECT_TRUE(ZUVOListElement(list, n).is_null()) << n;
    // An object with the key "1" is still no list, and a text is not read character by character.
    for (const json& notList : {json(), json("ab"), json::object({{"1", "a"}}), json(5)})
        EXPECT_TRUE(ZUVOListElement(notList, 1).is_null()) << notList.dump();
}

TEST(Reply, OutlivesTheReplyItCameFrom)
{
    Reply inner;
    {
        Reply r(json::parse(R"([1, [1, {"name": "abc"}]])"));
        // r is destroyed at the closing brace, so inner has to keep the data it points into alive
        // by itself.
        inner = r[2][2];
    }
    EXPECT_EQ(inner["name"].asText(), "abc");
}

TEST(ServerResponse, StatusComparedAsNumber)
{
    // The status may arrive as the number 1 or the text "1". An answer that is an object has no
    // first element and counts as failed, without throwing.
    EXPECT_TRUE(ServerResponse(json::parse(R"([1, []])")).succeeded());
    EXPECT_TRUE(ServerResponse(json::parse(R"(["1", []])")).succeeded());
    EXPECT_FALSE(ServerResponse(json::parse(R"([0, "no"])")).succeeded());
    EXPECT_FALSE(ServerResponse(json::parse(R"({"a": 1})")).succeeded());
    // A failure made on the client reads like a server answer: the code is element 1 and the text
    // comes from message(), so callers need no separate path for it.
    auto lost = ServerResponse::failure("500", "gone");
    EXPECT_FALSE(lost.succeeded());
    EXPECT_EQ(lost[1].asText(), "500");
    EXPECT_EQ(lost.message(), "gone");
}

} // namespace
