// The bundled world's new role (account 2) through its first stages: idle
// kills open each stage's boss, the main tasks move on, and what the replies
// grant is kept for the next login.
#include "tools/localserver/BundledHandlers.h"
#include "tools/localserver/GameServer.h"
#include "tools/localserver/Values.h"
#include "tools/localserver/World.h"
#include "engine/base/SourceRoot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

using localserver::GameServer;
using localserver::number;
using localserver::RecordedRequest;
using localserver::World;
using nlohmann::json;

namespace {

constexpr int64_t kNewRole = 10002;

// The payload of the new role's call (null when the reply has none).
json payloadOf(GameServer& server, const std::string& func, const json& param)
{
    const std::string uid = std::to_string(kNewRole);
    RecordedRequest r;
    r.func = func;
    r.fields = {{"cmd", "c"}, {"func", func}, {"param", param.dump()}, {"uid", uid}, {"uidkey", "local-key-" + uid}};
    const json reply = server.replyFor(r).json;
    return reply.is_array() && reply.size() > 1 ? reply[1] : json();
}

class NewRoleServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const std::string root = engine::sourceRoot();
        world = World::load(root + "/res/server/world.json");
        localserver::installBundledHandlers(server, world, {"http://127.0.0.1:1/", "127.0.0.1:2"}, root);
        maps = json::parse(std::ifstream(root + "/res/config/cfg_map.json"));
        ASSERT_EQ(payload("setUinfo", json::array({2, "新人", 1}))[0], 1);
    }

    json call(const std::string& func, const std::string& param, int64_t uid = kNewRole)
    {
        RecordedRequest r;
        r.func = func;
        r.fields = {{"cmd", "c"}, {"func", func}, {"param", param}, {"uid", std::to_string(uid)},
                    {"uidkey", "local-key-" + std::to_string(uid)}};
        return server.replyFor(r).json;
    }
    json payload(const std::string& func, const json& param, int64_t uid = kNewRole)
    {
        const json reply = call(func, param.dump(), uid);
        EXPECT_TRUE(reply.is_array() && reply.size() == 4 && reply[0] == 1) << func << ": " << reply.dump();
        return reply.is_array() && reply.size() > 1 ? reply[1] : json();
    }
    json player() { return call("login", "[]")[1][2]; }
    int64_t coins() { return number(player()["ucoin"]); }
    int64_t diamonds() { return number(player()["ug"]); }
    // The idle fight at the stage, checked as the battle panel reads it.
    json idle(int64_t stage)
    {
        const json fight = payload("pve", json::array({stage}))[1];
        EXPECT_EQ(fight["type"], "pve");
        EXPECT_EQ(number(fight["nowmid"]), stage);
        return fight;
    }
    // Enemies whose hp the log's blows take to 0.
    static int64_t deaths(const json& log)
    {
        std::map<std::string, int64_t> hp;
        for (size_t i = 0; i < log[1][1].size(); ++i)
            hp["2" + std::to_string(i)] = number(log[1][1][i]["hp"]);
        for (const auto& round : log[2])
            for (const auto& step : round)
                for (const auto& action : step["log"]) {
                    const auto parts = localserver::pieces(action.get<std::string>(), ',');
                    if (parts.size() >= 6 && hp.count(parts[3]) && (parts[4] == "1" || parts[4] == "2"))
                        hp[parts[3]] -= std::stoll(parts[5]);
                }
        int64_t dead = 0;
        for (const auto& [code, left] : hp)
            dead += left <= 0;
        return dead;
    }
    std::string mainTask() { return payload("getMainTaskGiftInfo", json::array())[1].get<std::string>(); }

    GameServer server;
    std::shared_ptr<World> world;
    json maps;
};

// The stage score counts the enemies the log shows dying; the boss of the
// furthest stage is refused until the score reaches the stage's appear, then
// beaten, which opens the next stage with a score from 0.
TEST_F(NewRoleServerTest, IdleKillsOpenTheStageBoss)
{
    ASSERT_EQ(payload("pvb", json::array({1}))[1]["nowmid"], "2");
    ASSERT_EQ(payload("pvb", json::array({2}))[1]["nowmid"], "3");
    const int64_t need = number(maps["3"]["appear"]);
    ASSERT_EQ(need, 16);
    const json refused = payload("pvb", json::array({3}));
    EXPECT_EQ(refused[0], 0);
    EXPECT_EQ(refused[1], "关卡进度不足，暂时无法挑战首领");
    int64_t score = 0, fights = 0;
    while (score < need && fights < 40) {
        const json fight = idle(3);
        ++fights;
        const int64_t kills = deaths(fight["log"]);
        EXPECT_EQ(number(fight["log"][0]), 1);
        EXPECT_GT(kills, 0);
        EXPECT_EQ(number(fight["stat"][1]), kills);
        EXPECT_EQ(number(fight["stat"][0]), std::min(need, score + kills));
        score = number(fight["stat"][0]);
    }
    // Two monsters a fight: eight fights, some 100 s of idling.
    EXPECT_EQ(fights, 8);
    EXPECT_EQ(number(idle(3)["stat"][0]), need) << "the score stays at what the boss asks";
    const json boss = payload("pvb", json::array({3}));
    ASSERT_EQ(boss[0], 1) << boss.dump();
    EXPECT_EQ(boss[1]["nowmid"], "4");
    // Bosses 1 and 3 drop an iron each (boss 2's list has none), which the
    // log names and the bag holds.
    EXPECT_EQ(boss[1]["log"][8], json::array({{{"itemid", "80006"}, {"count", "1"}}}));
    EXPECT_EQ(localserver::itemCount(payload("getBag", json::array())[2], 80006), 2);
    EXPECT_EQ(number(idle(4)["stat"][0]), 2);
    // An idle fight asked at a stage not yet open is fought at the idle stage.
    EXPECT_EQ(payload("pve", json::array({9}))[1]["nowmid"], "4");
    EXPECT_EQ(payload("pve", json::array({2}))[1]["nowmid"], "2");
}

// Coins, diamonds, items and levels granted by fights, the boss reward and
// the main-task rewards are what the next login and bag show.
TEST_F(NewRoleServerTest, WhatTheRepliesGrantIsKeptForTheNextLogin)
{
    const json start = player();
    int64_t coin = number(start["ucoin"]), diamond = number(start["ug"]);
    ASSERT_EQ(coin, 1000);
    ASSERT_EQ(diamond, 100);
    for (int stage : {1, 2}) {
        const json log = payload("pvb", json::array({stage}))[1]["log"];
        coin += number(log[4]);
    }
    for (int i = 0; i < 3; ++i)
        coin += number(idle(3)["log"][4]);
    EXPECT_EQ(coins(), coin);
    const json gift = payload("getGiftNew", json::array({20001}));
    ASSERT_EQ(gift[0], 1) << gift.dump();
    for (const auto& r : gift[1])
        if (number(r["itemid"]) == 2)
            diamond += number(r["count"]);
    EXPECT_EQ(diamonds(), diamond);
    EXPECT_EQ(diamond, 110);
    EXPECT_EQ(payload("getGiftNew", json::array({20001}))[0], 0) << "claimed once";
    EXPECT_EQ(localserver::itemCount(payload("getBag", json::array())[2], 80005), 100);
    // The fights' food comes off the camp's count.
    const auto food = [&] { return number(payload("getshoucai", json::array())[0]["foodcnt"]); };
    const int64_t stocked = food();
    for (int i = 0; i < 3; ++i)
        coin += number(idle(3)["log"][4]);
    EXPECT_EQ(food(), stocked - 3 * number(maps["3"]["needfood"]));
    EXPECT_EQ(coins(), coin);
    // Levels come from the bosses' and stages' experience.
    EXPECT_GE(number(player()["ulv"]), 3);

    // Main task 1 (wear a piece) pays 200 coins once claimed.
    const json pieces = payload("getBag", json::array())[1];
    ASSERT_FALSE(pieces.empty());
    const std::string wear = pieces[0]["eid"].get<std::string>() + "-" + pieces[0]["etype"].get<std::string>();
    ASSERT_EQ(payload("setEquip", json::array({wear}))[0], 1);
    EXPECT_EQ(mainTask(), "2,2,0");
    ASSERT_EQ(payload("getMainTaskGift", json::array())[0], 1);
    EXPECT_EQ(coins(), coin + 200);
    EXPECT_EQ(payload("getMainTaskGift", json::array())[0], 0) << "task 2 is not done";
}

// The tasks after the guide: the stage-3 boss, a strengthening, a draw with
// wine; each is done by its own deed and its reward kept.
TEST_F(NewRoleServerTest, TheMainTasksAfterTheGuideCanEachBeDone)
{
    payload("pvb", json::array({1}));
    const json pieces = payload("getBag", json::array())[1];
    ASSERT_FALSE(pieces.empty());
    const json piece = pieces[0];
    const std::string eid = piece["eid"].get<std::string>();
    payload("setEquip", json::array({eid + "-" + piece["etype"].get<std::string>()}));
    payload("getMainTaskGift", json::array());
    payload("pvb", json::array({2}));
    EXPECT_EQ(mainTask(), "2,2,1");
    for (int i = 0; i < 8; ++i)
        idle(3);
    ASSERT_EQ(payload("pvb", json::array({3}))[0], 1);
    EXPECT_EQ(mainTask(), "3,0,1");
    ASSERT_EQ(payload("getMainTaskGift", json::array())[0], 1);

    // Strengthening: 550 coins for level 1, never above the role's level.
    const int64_t before = coins();
    const json up = payload("upEquip", json::array({number(json(eid))}));
    ASSERT_EQ(up[0], 1) << up.dump();
    EXPECT_EQ(number(up[1]["uplv"]), 1);
    EXPECT_EQ(coins(), before - 550);
    EXPECT_EQ(mainTask(), "4,0,2");
    const int64_t level = number(player()["ulv"]);
    const json tooHigh = payload("upAllEquip", json::array({eid + "-" + std::to_string(level + 1)}));
    EXPECT_EQ(tooHigh[0], 0);
    EXPECT_EQ(coins(), before - 550) << "a refused strengthening costs nothing";

    // The free wine draw does task 4; its reward is a wine for the next.
    const json draw = payload("drawPartnerNew", json::array({1, 1}));
    ASSERT_EQ(draw[0], 1) << draw.dump();
    EXPECT_EQ(mainTask(), "5,3,2");
    ASSERT_EQ(payload("getMainTaskGift", json::array())[0], 1);
    ASSERT_EQ(payload("getMainTaskGift", json::array())[0], 1);
    EXPECT_EQ(localserver::itemCount(payload("getBag", json::array())[2], 605), 1);

    // A paid wine draw takes that wine once and its general joins the roster.
    const int64_t diamond = diamonds(), roster = static_cast<int64_t>(payload("getPartner", json::array())[1].size());
    const json paid = payload("drawPartnerNew", json::array({1, 0}));
    ASSERT_EQ(paid[0], 1) << paid.dump();
    EXPECT_EQ(localserver::itemCount(payload("getBag", json::array())[2], 605), 0);
    EXPECT_EQ(diamonds(), diamond);
    const json generals = payload("getPartner", json::array())[1];
    EXPECT_EQ(static_cast<int64_t>(generals.size()), roster + (paid[2][0]["type"] == "9" ? 1 : 0));
    EXPECT_EQ(payload("drawPartnerNew", json::array({1, 0})), json::array({0, "美酒不足"}));
}

// After the draw and the stage-5 boss, a general on stage (task 6), then a
// smelting (task 7) and a forging (task 8) at the forge, of the role's own
// pieces; the forge's points come from smelting them.
TEST_F(NewRoleServerTest, TheForgeTasksAreDoneWithTheRolesOwnPieces)
{
    const auto beat = [&](int64_t stage) {
        for (int i = 0; i < 40 && payload("pvb", json::array({stage}))[0] != 1; ++i)
            idle(stage);
    };
    beat(1);
    const json first = payload("getBag", json::array())[1][0];
    payload("setEquip", json::array({first["eid"].get<std::string>() + "-" + first["etype"].get<std::string>()}));
    for (int stage = 2; stage <= 3; ++stage)
        beat(stage);
    payload("upEquip", json::array({number(first["eid"])}));
    payload("drawPartnerNew", json::array({1, 1}));
    for (int stage = 4; stage <= 5; ++stage)
        beat(stage);
    EXPECT_EQ(mainTask().substr(0, 2), "6,");
    ASSERT_EQ(payload("drawPartnerNew", json::array({2, 1}))[0], 1);
    const json roster = payload("getPartner", json::array())[1];
    ASSERT_FALSE(roster.empty());
    ASSERT_EQ(payload("setPartner", json::array({number(roster[0]["partnerid"])}))[0], 1);
    EXPECT_EQ(mainTask().substr(0, 2), "7,");
    // The rewards of tasks 1 to 6 (task 5's a piece).
    for (int i = 0; i < 6; ++i)
        ASSERT_EQ(payload("getMainTaskGift", json::array())[0], 1) << i;

    const auto unworn = [&] {
        const json bag = payload("getBag", json::array());
        for (const auto& piece : bag[1])
            if (number(piece["euser"]) == 0)
                return localserver::textOf(piece["eid"]);
        return std::string();
    };
    const auto points = [&] { return number(payload("getForgeInfonew", json::array())[1]["forgepoint"]); };
    const std::string eid = unworn();
    ASSERT_FALSE(eid.empty());
    const json smelt = payload("delEquipnew", json::array({eid}));
    ASSERT_EQ(smelt[0], 1) << smelt.dump();
    EXPECT_EQ(mainTask().substr(0, 2), "8,");
    const json bag = payload("getBag", json::array());
    for (const auto& piece : bag[1])
        EXPECT_NE(localserver::textOf(piece["eid"]), eid) << "the piece smelted is gone";
    for (int i = 0; i < 20 && points() < 300 && !unworn().empty(); ++i)
        ASSERT_EQ(payload("delEquipnew", json::array({unworn()}))[0], 1);
    ASSERT_GE(points(), 300);
    const json forged = payload("dazaoForgeEquip", json::array());
    ASSERT_EQ(forged[0], 1) << forged.dump();
    EXPECT_EQ(mainTask().substr(0, 2), "9,");
}

// From the role's making to task 17 by play alone: the star books of task
// 12's star-up, the stones, coins and general level of task 14's quality
// step and the red stones and coins of task 16's skill come from the boss
// tasks' rewards, the boss gifts and the chapter's star chests.
TEST_F(NewRoleServerTest, TheTasksUpToTheSkillTakeOnlyWhatPlayEarned)
{
    const auto bag = [&](int64_t item) { return localserver::itemCount(payload("getBag", json::array())[2], item); };
    const auto beat = [&](int64_t stage) {
        for (int i = 0; i < 60 && payload("pvb", json::array({stage}))[0] != 1; ++i)
            idle(stage);
        ASSERT_GE(number(player()["umid"]), stage + 1) << "stage " << stage;
    };
    const auto claim = [&](int64_t task) {
        ASSERT_EQ(mainTask().substr(0, std::to_string(task + 1).size() + 1), std::to_string(task + 1) + ",") << task;
        const json reward = payload("getMainTaskGift", json::array());
        ASSERT_EQ(reward[0], 1) << task << ": " << reward.dump();
    };
    const auto unworn = [&] {
        const json pieces = payload("getBag", json::array())[1];
        for (const auto& piece : pieces)
            if (number(piece["euser"]) == 0)
                return localserver::textOf(piece["eid"]);
        return std::string();
    };

    beat(1);
    const json first = payload("getBag", json::array())[1][0];
    const std::string worn = localserver::textOf(first["eid"]);
    ASSERT_EQ(payload("setEquip", json::array({worn + "-" + localserver::textOf(first["etype"])}))[0], 1);
    claim(1);
    beat(2), beat(3), claim(2);
    ASSERT_EQ(payload("upEquip", json::array({number(json(worn))}))[0], 1);
    claim(3);
    const json draw = payload("drawPartnerNew", json::array({1, 1}));
    ASSERT_EQ(draw[0], 1) << draw.dump();
    const json general = draw[2][0]["value"][0];
    const int64_t id = number(general["partnerid"]);
    ASSERT_EQ(number(general["rare"]), 3) << "the first draw's general, whose stones the tasks pay";
    claim(4);
    beat(4), beat(5), claim(5);
    ASSERT_EQ(payload("setPartner", json::array({id}))[0], 1);
    claim(6);
    const json smelt = payload("delEquipnew", json::array({unworn()}));
    ASSERT_EQ(smelt[0], 1) << smelt.dump() << payload("getBag", json::array())[1].dump();
    claim(7);
    for (int i = 0; i < 20 && number(payload("getForgeInfonew", json::array())[1]["forgepoint"]) < 300 && !unworn().empty(); ++i)
        ASSERT_EQ(payload("delEquipnew", json::array({unworn()}))[0], 1);
    ASSERT_EQ(payload("dazaoForgeEquip", json::array())[0], 1);
    claim(8);
    beat(6), beat(7), beat(8), claim(9);
    ASSERT_EQ(payload("setGuaJi", json::array({1}))[0], 1);
    claim(10);
    beat(9), claim(11);

    // Task 12: a star-up with task 11's books.
    ASSERT_EQ(bag(501), 5);
    const json star = payload("useadvanceBookAuto", json::array({id}));
    ASSERT_EQ(star[0], 1) << star.dump();
    claim(12);

    // Task 14: task 13's stones, the general raised to level 10 by the
    // experience books of task 6, the stage-9 boss gift and the chapter's
    // last star chest, and 20,000 coins.
    beat(10), claim(13);
    ASSERT_EQ(bag(18003), 20);
    for (int64_t boss = 1; boss <= 10; ++boss)
        ASSERT_EQ(payload("getGiftNew", json::array({20000 + boss}))[0], 1) << boss;
    for (int chest = 1; chest <= 3; ++chest)
        ASSERT_EQ(payload("getPveMapReward", json::array({1, chest}))[0], 1) << chest;
    EXPECT_EQ(payload("getPveMapReward", json::array({1, 3}))[0], 0) << "a chest opens once";
    EXPECT_EQ(payload("getPveMapReward", json::array({2, 1}))[0], 0) << "chapter 2 has too few stars";
    EXPECT_EQ(payload("getPveInfo", json::array())[1][0]["reward3"], "1");
    ASSERT_EQ(bag(513), 4);
    ASSERT_EQ(bag(514), 1);
    ASSERT_EQ(payload("upPartnerlvNew", json::array({id, 4, 1, 0}))[0], 1);
    ASSERT_GE(number(payload("getPartnerdetailbyid", json::array({id}))[1]["plv"]), 10);
    const int64_t before = coins();
    ASSERT_GE(before, 20000);
    const json quality = payload("upqualitypartner", json::array({id}));
    ASSERT_EQ(quality[0], 1) << quality.dump();
    EXPECT_EQ(coins(), before - 20000);
    EXPECT_EQ(bag(18003), 0);
    claim(14);

    // Task 16: task 15's red stones and 10,000 coins raise the first skill.
    beat(11), beat(12), claim(15);
    ASSERT_EQ(bag(18006), 10);
    const int64_t held = coins();
    ASSERT_GE(held, 10000);
    const json skill = payload("upskill", json::array({1}));
    ASSERT_EQ(skill[0], 1) << skill.dump();
    EXPECT_EQ(skill[1][0], 22011);
    EXPECT_EQ(coins(), held - 10000);
    EXPECT_EQ(bag(18006), 0);
    claim(16);
    EXPECT_EQ(mainTask().substr(0, 3), "17,");
}

// The tasks after the idle switch: the role starts at each, with what its
// deed takes, and the world's own function for it does the task; another
// task's deed leaves it.
TEST(NewRoleLaterTasks, EachIsDoneByItsDeed)
{
    const std::string root = engine::sourceRoot();
    json data = json::parse(std::ifstream(root + "/res/server/world.json"));
    json* account = nullptr;
    for (auto& a : data["accounts"])
        if (number(a["uid"]) == kNewRole)
            account = &a;
    ASSERT_NE(account, nullptr);
    struct Case {
        int64_t task;
        const char* func;
        std::function<json(World&, const std::string& general, const std::string& eid)> ready;
    };
    const std::string uid = std::to_string(kNewRole);
    const Case cases[] = {
        {12, "useadvanceBook", [&](World& w, const std::string& g, const std::string&) {
             w.grant(uid, 501, 1);
             return json::array({501, 1, number(json(g))});
         }},
        {14, "upqualitypartner", [&](World& w, const std::string& g, const std::string&) {
             w.grant(uid, 18003, 20); // the drawn general's rarity 3
             w.grant(uid, World::kCoins, 20000);
             return json::array({number(json(g))});
         }},
        {16, "upskill", [&](World& w, const std::string&, const std::string&) {
             w.grant(uid, 18006, 10);
             w.grant(uid, World::kCoins, 10000);
             return json::array({1});
         }},
        {18, "uplingdi", [](World&, const std::string&, const std::string&) { return json::array({4}); }}, // the forge, unbuilt
        {20, "joinClub", [](World&, const std::string&, const std::string&) { return json::array({302}); }},
        {22, "pvpNew", [](World&, const std::string&, const std::string&) { return json::array({20105}); }},
        {26, "upEquip", [](World&, const std::string&, const std::string& e) { return json::array({number(json(e))}); }},
        {30, "partnergrain", [](World&, const std::string& g, const std::string&) { return json::array({1, g}); }},
        {42, "useItem", [&](World& w, const std::string&, const std::string&) {
             w.grant(uid, 33, 1), w.grant(uid, 23, 1);
             return json::array({33, 1});
         }},
        {44, "useItem", [&](World& w, const std::string&, const std::string&) {
             w.grant(uid, 31, 1), w.grant(uid, 21, 1);
             return json::array({31, 1});
         }},
        {46, "useItem", [&](World& w, const std::string&, const std::string&) {
             w.grant(uid, 32, 1), w.grant(uid, 22, 1);
             return json::array({32, 1});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.task);
        const std::string at = std::to_string(c.task);
        (*account)["player"].update({{"ulv", "30"}, {"umid", "1"}, {"nowmid", "1"}, {"maintask", at + ",0," + std::to_string(c.task - 1)}});
        auto world = std::make_shared<World>(data);
        GameServer server;
        localserver::installBundledHandlers(server, world, {"http://127.0.0.1:1/", "127.0.0.1:2"}, root);
        const auto call = [&](const std::string& func, const json& param) { return payloadOf(server, func, param); };
        const auto task = [&] { return call("getMainTaskGiftInfo", json::array())[1].get<std::string>(); };
        ASSERT_EQ(call("setUinfo", json::array({2, "新人", 1}))[0], 1);
        const json draw = call("drawPartnerNew", json::array({2, 1}));
        ASSERT_EQ(draw[0], 1) << draw.dump();
        json general = draw[2][0]["value"][0];
        world->withPurse(uid, [](World::Purse& purse) { purse.generals[0]["plv"] = "10"; });
        const std::string eid = std::to_string(world->freshEid(uid));
        world->withPurse(uid, [&](World::Purse& purse) {
            purse.equipment.push_back({{"eid", eid}, {"ceid", "1103"}, {"etype", "1"}, {"euser", "0"}, {"uplv", "0"}, {"lv", "1"}});
        });
        ASSERT_EQ(task(), at + ",0," + std::to_string(c.task - 1));
        if (c.func != std::string("upskill")) {
            world->grant(uid, 18006, 10);
            world->grant(uid, World::kCoins, 10000);
            const json other = call("upskill", json::array({1}));
            ASSERT_EQ(other[0], 1) << other.dump();
            EXPECT_EQ(task(), at + ",0," + std::to_string(c.task - 1)) << "upskill is not this task's deed";
        }
        const json done = call(c.func, c.ready(*world, localserver::textOf(general["partnerid"]), eid));
        ASSERT_EQ(done[0], 1) << c.func << ": " << done.dump();
        EXPECT_EQ(task().substr(0, at.size() + 1), std::to_string(c.task + 1) + ",") << c.func;
    }
}

// The login record's power is the role's and its stage generals' (the main
// scene takes the generals' part off); the camp's city is the new role's own.
TEST_F(NewRoleServerTest, TheLoginPowerCountsTheStageGeneralsAndTheCityIsLevelOne)
{
    EXPECT_EQ(number(player()["zhanli"]), 300);
    const json draw = payload("drawPartnerNew", json::array({2, 1}));
    ASSERT_EQ(draw[0], 1) << draw.dump();
    const json general = draw[2][0]["value"][0];
    ASSERT_EQ(payload("setPartner", json::array({number(general["partnerid"])}))[0], 1);
    EXPECT_EQ(number(player()["zhanli"]), 300 + number(general["ppppp"][0]["zhanli"]));
    EXPECT_EQ(payload("getlingdi", json::array())[1]["citylv"], "1");
    EXPECT_EQ(payload("getlingdi", json::array(), 10001)[1]["citylv"], "2") << "the sample keeps its city";
}

// The older screens' deploy and rest, [partnerid, 1 or 0], name the new
// role's deployed general in its skills record; a line-up of two stays one.
TEST_F(NewRoleServerTest, TheOlderDeployAndRestAreTheRolesOwn)
{
    const json draw = payload("drawPartnerNew", json::array({2, 1}));
    ASSERT_EQ(draw[0], 1) << draw.dump();
    const int64_t id = number(draw[2][0]["value"][0]["partnerid"]);
    const auto deployed = [&] { return payload("getEquip", json::array())[1]["partnerid"]; };
    EXPECT_EQ(deployed(), "0");
    EXPECT_EQ(payload("setPartner", json::array({id, 1})), json::array({1, ""}));
    EXPECT_EQ(deployed(), std::to_string(id));
    EXPECT_EQ(payload("setPartner", json::array({id, 0})), json::array({1, ""}));
    EXPECT_EQ(deployed(), "0");
    EXPECT_EQ(payload("setPartner", json::array({999999, 1})), json::array({0, "武将不存在"}));
    EXPECT_EQ(payload("getEquip", json::array(), 10001)[1]["partnerid"], payload("getEquip", json::array(), 10004)[1]["partnerid"])
        << "the sample accounts keep the world's record";
}

// The offline summary counts the role's own time away: right after a fight
// it has no fights to report.
TEST_F(NewRoleServerTest, TheOfflineSummaryCountsTheRolesOwnTimeAway)
{
    const int64_t before = coins();
    idle(1);
    const json summary = payload("pveRework", json::array({1}))[1];
    EXPECT_EQ(summary["type"], "rework");
    const json log = summary["log"];
    EXPECT_LE(number(log["offlinetime"]), 1);
    EXPECT_EQ(number(log["battletime"]), number(log["offlinetime"]) / 12);
    EXPECT_EQ(number(log["win"]), number(log["battletime"]));
    EXPECT_EQ(number(log["addcoin"]), number(log["battletime"]) * number(maps["1"]["coin"]));
    EXPECT_EQ(coins(), before + number(maps["1"]["coin"]) + number(log["addcoin"]));
}

// Damaged and unknown requests are refused without touching the holdings.
TEST_F(NewRoleServerTest, DamagedRequestsAreRefused)
{
    const int64_t coin = coins(), diamond = diamonds();
    for (const auto& [func, param] : std::vector<std::pair<std::string, std::string>>{
             {"pvb", "[999]"}, {"pvb", "[5]"}, {"pvb", "nonsense"}, {"upEquip", "[123]"}, {"upEquip", "{}"},
             {"upAllEquip", "[\"abc\"]"}, {"upAllEquip", "[\"123-2\"]"}, {"drawPartnerNew", "[1,0]"},
             {"getGiftNew", "[20005]"}, {"getMainTaskGift", "[]"}, {"getPveMapReward", "[1,1]"},
             {"getPveMapReward", "[1,4]"}, {"getPveMapReward", "[99,1]"}, {"getPveMapReward", "{}"}}) {
        const json reply = call(func, param);
        ASSERT_TRUE(reply.is_array() && reply.size() == 4) << func << " " << reply.dump();
        EXPECT_EQ(reply[1][0], 0) << func << " " << param << ": " << reply.dump();
    }
    EXPECT_EQ(coins(), coin);
    EXPECT_EQ(diamonds(), diamond);
    // A request with no param fights at the idle stage.
    const json fight = call("pve", "");
    EXPECT_EQ(fight[1][1]["nowmid"], "1");
}


// The forge works for the role's own job, also when its record was made
// before the role was: the runes drawn and the skills raised are the job's.
TEST(NewRoleForge, GivesTheRolesOwnJob)
{
    const std::string root = engine::sourceRoot();
    auto world = World::load(root + "/res/server/world.json");
    ASSERT_EQ(number(world->get("player")["ujob"]), 1) << "the sample player is of another job";
    GameServer server;
    localserver::installBundledHandlers(server, world, {"http://127.0.0.1:1/", "127.0.0.1:2"}, root);
    const std::string uid = std::to_string(kNewRole);
    const auto call = [&](const std::string& func, const json& param) { return payloadOf(server, func, param); };
    ASSERT_EQ(call("getForgeInfonew", json::array())[0], 1);
    ASSERT_EQ(call("setUinfo", json::array({3, "法师", 2}))[0], 1);
    EXPECT_EQ(call("login", json::array())[2]["ujob"], "3");

    const json runes = call("takeRune", json::array({10}));
    ASSERT_EQ(runes[0], 1) << runes.dump();
    ASSERT_EQ(runes[1].size(), 10u);
    for (const auto& rune : runes[1])
        EXPECT_EQ(number(rune["itemid"]) / 1000, 23) << rune.dump();
    world->grant(uid, 18006, 10);
    world->grant(uid, World::kCoins, 10000);
    const json skill = call("upskill", json::array({2}));
    ASSERT_EQ(skill[0], 1) << skill.dump();
    EXPECT_EQ(skill[1], json::array({23010, 23021, 23030, 23040}));
}

} // namespace
