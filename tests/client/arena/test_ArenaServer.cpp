// The local server's arena: the own row placed where the ladder says, packs
// refused past the VIP level's number, fights refused without attempts, and
// details by uid.
#include <gtest/gtest.h>

#include "engine/base/SourceRoot.h"
#include "tools/localserver/ArenaHandlers.h"
#include "tools/localserver/FightHandlers.h"

namespace {

using nlohmann::json;
using localserver::RecordedRequest;

RecordedRequest request(const std::string& func, const std::string& uid, const std::string& param = "[]")
{
    RecordedRequest r;
    r.func = func;
    r.fields = {{"func", func}, {"uid", uid}, {"param", param}};
    return r;
}

class ArenaServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const json data = {
            {"accounts", json::array({{{"uid", 7}, {"uidkey", "k"}, {"player", {{"vip", "1"}, {"pvp", "1"}}}}})},
            {"player", {{"uname", "本地玩家"}, {"ujob", "2"}, {"ulv", "40"}, {"zhanli", "900"}, {"vip", "0"}}},
            {"arena",
             {{"ladder", json::array({{{"uid", 5}, {"index", 1}, {"uname", "陆逊"}, {"ulv", 45}, {"ujob", "3"}}, {{"uid", "self"}, {"index", 2}}})},
              {"details", {{"5", json::array({1, {{"uname", "甲"}}})},
                           {"default", json::array({1, {{"uname", "乙"}, {"ulv", 30}, {"ppppp", {{{"zhanli", 1500}}}}}})}}},
              {"boards", json::array({json::array({{{"uid", 5}}, {{"uid", "6"}, {"uname", "丙"}, {"ujob", 3}, {"ulv", 45}, {"zhanli", 76500}}}),
                                      json::array()})}}}};
        world = std::make_shared<localserver::World>(data);
        localserver::installFightHandlers(server, world, std::string(engine::sourceRoot()) + "/res/server/fights.json");
        localserver::installArenaHandlers(server, world, std::string(engine::sourceRoot()) + "/res/config");
    }
    json call(const std::string& func, const std::string& param = "[]")
    {
        return server.handler(func)(request(func, "7", param))[1];
    }
    localserver::GameServer server;
    std::shared_ptr<localserver::World> world;
};

TEST_F(ArenaServerTest, LadderPacksFightsAndDetails)
{
    const json ladder = call("getPvpNew")[2];
    ASSERT_EQ(ladder.size(), 2u);
    EXPECT_EQ(ladder[1]["uid"], 7);
    EXPECT_EQ(ladder[1]["uname"], "本地玩家");

    // One attempt, then none.
    EXPECT_EQ(call("pvpNew", "[5]")[0], 1);
    EXPECT_EQ(call("pvpNew", "[5]")[0], 0);
    // VIP 1: two packs a day.
    EXPECT_EQ(call("buyPvpNew")[1]["buypvp"], 1);
    EXPECT_EQ(call("buyPvpNew")[1]["buypvp"], 2);
    EXPECT_EQ(call("buyPvpNew")[0], 0);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(call("pvpNew", "[5]")[0], 1) << i;
    EXPECT_EQ(call("pvpNew", "[5]")[0], 0);

    EXPECT_EQ(call("getPvpDetail", "[5]")[1]["uname"], "甲");
    EXPECT_EQ(call("getPvpDetail", "[99]")[1]["uname"], "乙");
    // A listed player without a record of his own shows his own name, level and power.
    const json listed = call("getPvpDetail", "[6]")[1];
    EXPECT_EQ(listed["uname"], "丙");
    EXPECT_EQ(listed["ulv"], 45);
    EXPECT_EQ(listed["ujob"], 3);
    EXPECT_EQ(listed["ppppp"][0]["zhanli"], 76500);
    const json leaders = call("TopTop")[1];
    ASSERT_EQ(leaders.size(), 2u);
    EXPECT_EQ(leaders[0].size(), 1u);
    EXPECT_TRUE(leaders[1].empty());
    EXPECT_TRUE(call("TopCup")[1].empty());
}

// The recorded fights alternate a win and a loss. The log's ranks and the
// ladder agree: a win over the player above swaps the two places, and only a
// new best rank pays diamonds; the foe is the challenged row's player.
TEST_F(ArenaServerTest, ChallengesMoveTheLadderTheLogReports)
{
    EXPECT_EQ(call("buyPvpNew")[0], 1);
    struct Case {
        std::string rival;
        int64_t won, before, after, diamonds;
    };
    const Case cases[] = {
        {"5", 1, 2, 1, 20}, // the recorded win's 20 diamonds for the new best
        {"5", 0, 1, 1, 0},  // a loss keeps the place
        {"5", 1, 1, 1, 0},  // a win over the player below moves nobody
        {"999", 0, 1, 1, 0}, // a uid the ladder lacks
    };
    for (const Case& c : cases) {
        const json log = call("pvpNew", "[" + c.rival + "]")[1]["log"];
        ASSERT_TRUE(log.is_array() && log.size() >= 13) << c.rival;
        EXPECT_EQ(log[0], c.won);
        EXPECT_EQ(log[7], c.diamonds) << c.before;
        EXPECT_EQ(log[9], c.before);
        EXPECT_EQ(log[10], c.after);
        EXPECT_EQ(log[12], c.after);
        if (c.rival == "5") {
            EXPECT_EQ(log[1][1][0]["name"], "陆逊");
            EXPECT_EQ(log[1][1][0]["lv"], "45");
            EXPECT_EQ(log[1][1][0]["job"], 3);
        }
        const json ladder = call("getPvpNew")[2];
        ASSERT_EQ(ladder.size(), 2u);
        EXPECT_EQ(ladder[0]["uid"], 7);
        EXPECT_EQ(ladder[0]["index"], 1);
        EXPECT_EQ(ladder[1]["uid"], 5);
        EXPECT_EQ(ladder[1]["index"], 2);
    }
}

} // namespace
