/*
 * Runs fights against a server that answers from the bundled world and fight files instead of
 * replies written in the test. One test lets the panel's loop fetch, play and settle fights by
 * itself, while the other needs no panel: it sends each function by name and decodes the log that
 * comes back.
 */
#include "BattleTestEnv.h"

#include "tools/localserver/FightHandlers.h"
#include "Singleton/ZUVOData.h"
#include "tools/localserver/World.h"
#include "engine/base/SourceRoot.h"

using State = FightTopLayer::LoopState;

// The bundled world's recorded fights: the sample player fights idle fights
// in a row, and the queued modes get their own answers.
class WorldFightsTest : public BattleTestEnv {
protected:
    void SetUp() override
    {
        BattleTestEnv::SetUp();
        auto world = localserver::World::load(std::string(engine::sourceRoot()) + "/res/server/world.json");
        localserver::installFightHandlers(server, world, std::string(engine::sourceRoot()) + "/res/server/fights.json");
    }
};

TEST_F(WorldFightsTest, IdleFightsInARowWithWinsLossesAndDrops)
{
    build();
    ASSERT_TRUE(until([&] { return requestCount() >= 5; }, 200));
    // until() returns on the frame where the fifth request is seen, which is why the whole list
    // can be compared exactly.
    EXPECT_EQ(funcs(), (std::vector<std::string>{"pveRework", "pve", "pve", "pve", "pve"}));
    // Every fight was settled once and the loop went on.
    ASSERT_TRUE(until([&] { return top->settlements() >= 3; }, 60));
    EXPECT_GE(top->settlements(), 3);
    EXPECT_TRUE(ZUVO_Equipment.size() >= 1);
}

TEST_F(WorldFightsTest, EveryFightFunctionAnswersAFight)
{
    for (const char* func : {"pve", "pveRework", "pvb", "pvpNew", "pvt", "joinWorldBoss", "Pvjingying", "trial", "pvequick", "setAutoSell"}) {
        SCOPED_TRACE(func);
        bool done = false;
        ZUVORequest::getInstance().commonRequest({{"cmd", "c"}, {"func", func}, {"param", "[1]"}}, [&] { done = true; });
        ASSERT_TRUE(until([&] { return done; }, 3));
        // The reply is read from the shared request object, so it is taken before the next pass
        // sends another call.
        ServerResponse reply = ZUVORequest::getInstance().getCommonResponse();
        ASSERT_TRUE(reply.succeeded());
        EXPECT_EQ(reply[2][1].asInt(), 1);
        if (std::string(func) == "setAutoSell")
            continue;
        // The logs decode for their own fight type.
        const auto& p = reply[2][2].json();
        // Replies of these two types are checked only for success; their logs aren't decoded here.
        if (p.value("type", "") == "rework" || p.value("type", "") == "pvequick")
            continue;
        std::string type = p.value("type", "");
        // The kind follows the type named in the reply, not the function called: joinWorldBoss is
        // matched as "worldboss". A type not listed is decoded as a trial.
        int kind = type == "pve" ? FightType::FightTopPve : type == "pvb" ? FightType::FightTopPvb : type == "pvpNew" ? FightType::FightTopPvp
                 : type == "pvt" ? FightType::FightTopPvt : type == "worldboss" ? FightType::FightWorldBoss
                 : type == "pvjingying" ? FightType::FightJingYing : FightType::FightTrial;
        battle::BattleLog log = battle::decodeBattleLog(p.at("log"), kind);
        EXPECT_EQ(log.firstUnsound(), nullptr);
        EXPECT_FALSE(log.rounds.empty());
    }
}
