#include "Singleton/Reply.h"

#include <gtest/gtest.h>

#include "engine/base/Guard.h"

namespace {

using nlohmann::json;

TEST(ServerNumber, ReadsNumbersAndDecimalTexts)
{
    struct Case {
        json value;
        double expected;
    };
    const Case cases[] = {
        {3, 3}, {"3", 3}, {" 42 ", 42}, {"-7", -7}, {"+5", 5}, {"2.5", 2.5}, {1.25, 1.25}, {"1e3", 1000},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(serverNumber(c.value), c.expected) << c.value.dump();
}

TEST(ServerNumber, RefusesWhatIsNoNumber)
{
    const json cases[] = {"", "abc", "12abc", "0x10", json(), json::array(), json::object(), "nan", "inf"};
    for (const auto& c : cases) {
        EXPECT_FALSE(tryServerNumber(c)) << c.dump();
        EXPECT_THROW(serverNumber(c, "count"), engine::GameError) << c.dump();
    }
}

TEST(ServerNumber, WholeNumbersRoundDown)
{
    EXPECT_EQ(serverInt("2.9"), 2);
    EXPECT_EQ(serverInt(-2.5), -3);
    EXPECT_EQ(serverInt("9007199254740993"), 9007199254740993LL);
    EXPECT_EQ(serverInt(json(9007199254740993LL)), 9007199254740993LL);
}

TEST(ServerNumber, WholeNumbersCutTheFractionAndRefuseWhatTheTypeCannotHold)
{
    struct Case {
        json value;
        int64_t expected;
    };
    const Case fits[] = {{"2.9", 2}, {-2.5, -2}, {"9007199254740993", 9007199254740993LL},
                         {json(INT64_MIN), INT64_MIN}, {"-9223372036854775808", INT64_MIN}, {-9.2233720368547758e18, INT64_MIN}};
    for (const auto& c : fits) {
        EXPECT_EQ(tryServerWhole(c.value), c.expected) << c.value.dump();
        EXPECT_EQ(serverWhole(c.value), c.expected) << c.value.dump();
    }
    const json beyond[] = {"1e300", 1e300, -1e300, 9.3e18, "9223372036854775808", json(uint64_t{18446744073709551615u})};
    for (const auto& c : beyond) {
        EXPECT_FALSE(tryServerWhole(c)) << c.dump();
        EXPECT_THROW(serverWhole(c, "item id"), engine::GameError) << c.dump();
    }
    EXPECT_FALSE(tryServerWhole("abc"));
    EXPECT_THROW(serverWhole(json::object(), "item id"), engine::GameError);
}

TEST(ServerText, ShortestFormOfNumbers)
{
    EXPECT_EQ(serverText(21.0), "21");
    EXPECT_EQ(serverText(0.6), "0.6");
    EXPECT_EQ(serverText(2.5), "2.5");
    EXPECT_EQ(serverText(1.0 / 3), "0.33333333333333");
    EXPECT_EQ(serverText("21.0"), "21.0"); // texts stay as they came
    EXPECT_THROW(serverText(json::array()), engine::GameError);
}

TEST(Reply, CountsFromOneAsTheProtocolDoes)
{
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
    const Case cases[] = {
        {[&] { r[3]; }, "reply[3]"},
        {[&] { r[0]; }, "reply[0]"},
        {[&] { r[2][2][1]; }, "reply[2][2][1]"},
        {[&] { r[2][3]["cid"]; }, "reply[2][3].cid"},
        {[&] { r[2]["eid"]; }, "reply[2].eid"},
        {[&] { r[2][3]["eid"].asInt(); }, "reply[2][3].eid"},
        {[&] { r[2].asText(); }, "reply[2]"},
    };
    for (const auto& c : cases) {
        try {
            c.read();
            ADD_FAILURE() << "no failure for " << c.pathInMessage;
        } catch (const engine::GameError& e) {
            EXPECT_NE(std::string(e.what()).find(c.pathInMessage), std::string::npos) << e.what();
        }
    }
}

TEST(Reply, OutlivesTheReplyItCameFrom)
{
    Reply inner;
    {
        Reply r(json::parse(R"([1, [1, {"name": "abc"}]])"));
        inner = r[2][2];
    }
    EXPECT_EQ(inner["name"].asText(), "abc");
}

TEST(ServerResponse, StatusComparedAsNumber)
{
    EXPECT_TRUE(ServerResponse(json::parse(R"([1, []])")).succeeded());
    EXPECT_TRUE(ServerResponse(json::parse(R"(["1", []])")).succeeded());
    EXPECT_FALSE(ServerResponse(json::parse(R"([0, "no"])")).succeeded());
    EXPECT_FALSE(ServerResponse(json::parse(R"({"a": 1})")).succeeded());
    auto lost = ServerResponse::failure("500", "gone");
    EXPECT_FALSE(lost.succeeded());
    EXPECT_EQ(lost[1].asText(), "500");
    EXPECT_EQ(lost.message(), "gone");
}

} // namespace
