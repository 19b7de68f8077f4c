// The bundled game server's answers in the forms the client reads, for the
// functions of screens no walk of the sample players reaches, the two forms
// of the star-book compose and the sample players' own idle fights.
#include "tools/localserver/BundledHandlers.h"
#include "tools/localserver/FightHandlers.h"
#include "tools/localserver/GuildHandlers.h"
#include "tools/localserver/GameServer.h"
#include "tools/localserver/Values.h"
#include "tools/localserver/World.h"
#include "engine/base/SourceRoot.h"

#include <cmath>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <set>
#include <tuple>

using localserver::GameServer;
using localserver::RecordedRequest;
using localserver::World;
using nlohmann::json;

namespace {

class BundledServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        world = World::load(std::string(engine::sourceRoot()) + "/res/server/world.json");
        localserver::installBundledHandlers(server, world, {"http://127.0.0.1:1/", "127.0.0.1:2"}, engine::sourceRoot());
    }

    // The whole reply of one call as the account, its extra fields added.
    json call(const std::string& func, const json& param, int64_t uid = 10001, const net::FormFields& extra = {})
    {
        RecordedRequest r;
        r.func = func;
        r.fields = {{"cmd", "c"}, {"func", func}, {"param", param.dump()}, {"uid", std::to_string(uid)},
                    {"uidkey", "local-key-" + std::to_string(uid)}};
        for (const auto& f : extra)
            r.fields.push_back(f);
        return server.replyFor(r).json;
    }
    // The payload of a call that must be answered on the queued channels' form.
    json payload(const std::string& func, const json& param, int64_t uid = 10001, const net::FormFields& extra = {})
    {
        const json reply = call(func, param, uid, extra);
        EXPECT_TRUE(reply.is_array() && reply.size() == 4 && reply[0] == 1) << func << ": " << reply.dump();
        return reply.is_array() && reply.size() > 1 ? reply[1] : json();
    }
    static int64_t count(const json& items, int64_t id) { return localserver::itemCount(items, id); }

    GameServer server;
    std::shared_ptr<World> world;
};

TEST_F(BundledServerTest, TheLevelUpRosterIsTheWholeRoster)
{
    const json roster = payload("getPartner", json::array());
    const json levelUp = payload("getPartnerZhanlibyPids", json::array());
    ASSERT_EQ(levelUp[0], 1);
    ASSERT_TRUE(levelUp[1].is_array());
    EXPECT_EQ(levelUp[1], roster[1]);
    EXPECT_FALSE(levelUp[1].empty());
}

// The bag names the recipe's source ([source, n], 5 books, 1 charm, 1000
// coins for recipe 501); the generals' popup names the book made ([target,
// times], 2 books and 1 charm for book 502). The bag's reply carries the
// coins, and the bag reloaded holds what either reply said.
TEST_F(BundledServerTest, TheStarBookComposeAnswersEachCallersForm)
{
    const json start = payload("getBag", json::array())[2];
    ASSERT_EQ(count(start, 501), 10);
    ASSERT_EQ(count(start, 606), 9);

    const json bag = payload("compositionadvanceBook", json::array({501, 1}), 10001, {{"recipe", "compose"}});
    ASSERT_EQ(bag[0], 1) << bag.dump();
    EXPECT_EQ(count(bag[1], 501), 5);
    EXPECT_EQ(count(bag[1], 502), count(start, 502) + 1);
    EXPECT_EQ(count(bag[1], 606), 8);
    ASSERT_EQ(bag.size(), 3u);
    EXPECT_EQ(localserver::number(bag[2]), 125000 - 1000);

    const json generals = payload("compositionadvanceBook", json::array({502, 1}));
    ASSERT_EQ(generals[0], 1) << generals.dump();
    EXPECT_EQ(count(generals[1], 501), 3);
    EXPECT_EQ(count(generals[1], 502), count(start, 502) + 2);
    EXPECT_EQ(count(generals[1], 606), 7);
    EXPECT_EQ(payload("getBag", json::array())[2], generals[1]);

    // The bag's form knows only sources 501-504 and counts 1 and 10.
    for (const json& p : {json::array({505, 1}), json::array({501, 2}), json::array({501, 10})})
        EXPECT_EQ(payload("compositionadvanceBook", p, 10001, {{"recipe", "compose"}})[0], 0) << p.dump();
}

TEST_F(BundledServerTest, EarlierGeneralsScreensTrainRerollAndSave)
{
    // Attribute training: four values of attributes 1-4, saved as oldep.
    const json trained = payload("upPartner", json::array({101, 1}));
    ASSERT_EQ(trained[0], 1) << trained.dump();
    const std::string set = trained[1].get<std::string>();
    EXPECT_EQ(std::count(set.begin(), set.end(), '|'), 4) << set;
    EXPECT_EQ(set.rfind("1|", 0), 0u) << set;
    EXPECT_EQ(payload("comfirmPartner", json::array({101}))[0], 1);
    EXPECT_EQ(payload("getPartnerdetailbyid", json::array({101}))[1]["oldep"], set);
    EXPECT_EQ(payload("comfirmPartner", json::array({101}))[0], 0); // nothing left to save
    EXPECT_EQ(payload("upPartner", json::array({101, 5}))[0], 0);

    // Specialisation: five values under the cap of level 40 (0.9); locked
    // rows keep theirs.
    const json values = payload("getoldzhuanjing", json::array({101}));
    ASSERT_EQ(values[0], 1);
    ASSERT_EQ(values[1].size(), 5u);
    const json rerolled = payload("skillzhuanjing", json::array({101, 0, 1, 1, 0, 1}));
    ASSERT_EQ(rerolled[0], 1) << rerolled.dump();
    ASSERT_EQ(rerolled[1].size(), 5u);
    EXPECT_EQ(rerolled[1][0], values[1][0]);
    EXPECT_EQ(rerolled[1][3], values[1][3]);
    for (const auto& v : rerolled[1])
        EXPECT_TRUE(v.get<double>() > 0 && v.get<double>() <= 0.9 + 1e-9) << v;
    EXPECT_EQ(payload("comfirmzhuanjing", json::array({101}))[0], 1);
    EXPECT_EQ(payload("getoldzhuanjing", json::array({101}))[1], rerolled[1]);

    // Partner skills: a locked slot keeps its skill, free ones get others.
    const json skills = payload("getPartnerskill", json::array({101, json::array({2001, "", "", ""})}));
    ASSERT_EQ(skills[0], 1) << skills.dump();
    const std::string text = skills[1].get<std::string>();
    EXPECT_EQ(text.rfind("2001,", 0), 0u) << text;
    std::set<std::string> distinct;
    for (size_t start = 0; start <= text.size();) {
        const size_t comma = std::min(text.find(',', start), text.size());
        distinct.insert(text.substr(start, comma - start));
        start = comma + 1;
    }
    EXPECT_EQ(distinct.size(), 4u) << text;

    // Halos: general 101 (picture 10001) at star 1 is short of halo 1's 3 stars.
    EXPECT_EQ(payload("activateguanghuan", json::array({101})), json::array({0, "星级不足"}));
    EXPECT_EQ(payload("activateguanghuan", json::array({105}))[0], 0); // picture 10007 has no halos
    for (const char* func : {"upPartner", "getoldzhuanjing", "activateguanghuan", "comfirmzhuanjing"})
        EXPECT_EQ(payload(func, json::array({999, 1})), json::array({0, "武将不存在"})) << func;
}

// The older screens' request forms: deploy or rest by [partnerid, 1 or 0],
// star books by ["book,book,...", partnerid] answered with the stars before
// and after and the star experience; the role record is the account's own.
TEST_F(BundledServerTest, TheOlderFormsAndTheAccountsOwnRoleRecord)
{
    // Deploy and rest name the one deployed general of the skills record.
    const auto deployed = [&] { return payload("getEquip", json::array())[1]["partnerid"]; };
    EXPECT_EQ(payload("setPartner", json::array({101, 1}))[0], 1);
    EXPECT_EQ(deployed(), "101");
    EXPECT_EQ(payload("setPartner", json::array({101, 0}))[0], 1);
    EXPECT_EQ(deployed(), "0");
    EXPECT_EQ(payload("setPartner", json::array({999, 1})), json::array({0, "武将不存在"}));
    const json lineUp = payload("setPartner", json::array({101, 102}));
    ASSERT_EQ(lineUp[0], 1) << lineUp.dump();
    EXPECT_EQ(lineUp[1].size(), 2u) << "two ids are still a line-up";

    const json before = payload("getBag", json::array())[2];
    const json star = payload("useadvanceBook", json::array({"501,501,502", 101}));
    ASSERT_EQ(star[0], 1) << star.dump();
    EXPECT_EQ(localserver::number(star[1]), 1);
    EXPECT_GE(localserver::number(star[2]), localserver::number(star[1]));
    EXPECT_EQ(localserver::number(star[3]), 1450 + 2 * 20 + 50);
    EXPECT_EQ(count(star[4], 501), count(before, 501) - 2);
    EXPECT_EQ(count(star[4], 502), count(before, 502) - 1);
    EXPECT_EQ(payload("getPartnerdetailbyid", json::array({101}))[1]["starexp"], 1450 + 2 * 20 + 50);
    EXPECT_EQ(payload("useadvanceBook", json::array({"0,0", 101}))[0], 0);
    EXPECT_EQ(payload("useadvanceBook", json::array({"501", 999})), json::array({0, "武将不存在"}));
    EXPECT_EQ(payload("useadvanceBook", json::array({502, 1, 101}))[0], 1) << "the newer form still holds";

    for (const auto& [uid, level, name] : {std::tuple{10001, "40", "本地玩家"}, std::tuple{10006, "62", "附魔样本"}}) {
        const json role = payload("getUinfo", json::array(), uid)[2];
        EXPECT_EQ(role["ulv"], level) << uid;
        EXPECT_EQ(role["uname"], name) << uid;
    }
}

// The role's power the world reports is the one the client computes: the
// login total less the stage generals' power (the client's own sum at login);
// a piece taken off lowers it, and put back restores it.
TEST_F(BundledServerTest, TheRolesPowerIsTheLoginTotalLessItsStageGenerals)
{
    for (const int64_t uid : {10001, 10011}) {
        const json player = world->playerOf(std::to_string(uid));
        const std::string stage = "," + localserver::textOf(player.value("stagepartner", json(""))) + ",";
        double generals = 0;
        const json roster = payload("getPartner", json::array(), uid);
        for (const auto& g : roster[1])
            if (stage.find("," + std::to_string(localserver::field(g, "partnerid")) + ",") != std::string::npos)
                generals += localserver::number(g["ppppp"][0]["zhanli"]);
        const double own = static_cast<double>(localserver::number(player["zhanli"])) - std::floor(generals);
        auto power = [&](const json& reply) { return reply[3][0]["zhanli"].get<double>(); };
        EXPECT_EQ(power(payload("getUinfo", json::array(), uid)), own) << uid;
        EXPECT_EQ(power(payload("setEquip", json::array({"0"}), uid)), own) << uid;
    }
    const double before = payload("setEquip", json::array({"0"}))[3][0]["zhanli"].get<double>();
    const double off = payload("setEquip", json::array({"0-2"}))[3][0]["zhanli"].get<double>();
    EXPECT_LT(off, before);
    EXPECT_EQ(payload("setEquip", json::array({"7011-2"}))[3][0]["zhanli"].get<double>(), before);
}

// Every general the world lists holds the experience of his level, so the
// level tab's "经验 into/window" reads within the window.
TEST_F(BundledServerTest, EveryGeneralsExperienceLiesWithinItsLevel)
{
    std::ifstream in(std::string(engine::sourceRoot()) + "/res/config/cfg_userlv.json");
    const json levels = json::parse(in);
    int seen = 0;
    for (const int64_t uid : {10001, 10011}) {
        const json roster = payload("getPartner", json::array(), uid);
        for (const auto& g : roster[1]) {
            const json& row = levels[std::to_string(localserver::field(g, "plv"))];
            const int64_t exp = localserver::field(g, "pexp");
            EXPECT_GE(exp, localserver::field(row, "pexp")) << g["partnerid"];
            EXPECT_LT(exp, localserver::field(row, "maxpexp")) << g["partnerid"];
            ++seen;
        }
    }
    EXPECT_GT(seen, 20);
}

// Every artifact of the bag holds the experience of its level, so the devour
// screen reads a level's progress from 0 up: level L starts at (L-1)^2, or at
// floor(1.4 (L-1)^2) with two properties.
TEST_F(BundledServerTest, TheBagsArtifactsHoldTheirLevelsExperience)
{
    auto start = [](int64_t advp, int64_t level) {
        const double steps = static_cast<double>((level - 1) * (level - 1));
        return static_cast<int64_t>(advp < 1000 ? steps : std::floor(1.4 * steps));
    };
    int artifacts = 0;
    const json bag = payload("getBag", json::array());
    ASSERT_TRUE(bag[1].is_array()) << bag.dump().substr(0, 300);
    for (const auto& piece : bag[1]) {
        const int64_t advp = localserver::number(piece.value("advp", json(0)));
        if (advp <= 0)
            continue;
        ++artifacts;
        const int64_t level = localserver::number(piece.value("advlv", json(1)));
        const int64_t exp = localserver::number(piece.value("advexp", json(0)));
        EXPECT_GE(exp, start(advp, level)) << piece.dump();
        EXPECT_LT(exp, start(advp, level + 1)) << piece.dump();
    }
    EXPECT_GT(artifacts, 2);
}

// Account 1's gift record, from the login chain and from the home page's
// summary alike, lists the recharge-total tiers against its total of 0.
TEST_F(BundledServerTest, TheFirstAccountsGiftRecordListsTheRechargeTotalTiers)
{
    const json login = payload("getGiftInfoNew", json::array());
    const json home = payload("getHomePageInfo", json::array());
    ASSERT_TRUE(home[1].is_object() && home[1].contains("getGiftInfoNew")) << home.dump().substr(0, 300);
    for (const json& record : {login, home[1]["getGiftInfoNew"]}) {
        const json* row = nullptr;
        for (const auto& r : record[1])
            if (localserver::number(r.value("pindex", json(0))) == 20)
                row = &r;
        ASSERT_TRUE(row) << record.dump().substr(0, 300);
        EXPECT_EQ(localserver::number((*row)["vippay"]), 0);
        EXPECT_EQ((*row)["giftArray"].size(), 3u);
    }
}

// The tower's sweep is open by the asking account's own VIP and level: the
// level-40 account is refused, the level-62 one sweeps floors 1011 to 1030.
TEST_F(BundledServerTest, TheTowerSweepIsOpenByTheAskersOwnLevel)
{
    EXPECT_EQ(payload("pvtQuick", json::array({1}), 10001), json::array({0, "VIP6或50级开启扫荡"}));
    const json sweep = payload("pvtQuick", json::array({1}), 10006);
    ASSERT_EQ(sweep[0], 1) << sweep.dump();
    ASSERT_EQ(sweep[5].size(), 20u);
    EXPECT_EQ(sweep[5][0][0], 1011);
    EXPECT_EQ(sweep[3]["tids"], "1030,2000,3000");
    EXPECT_EQ(payload("pvtQuick", json::array({1}), 10006), json::array({0, "没有可以扫荡的层数"}));
}

// The recruit ranking runs by points, the asking player in it as himself.
TEST_F(BundledServerTest, TheRecruitRankingRunsByPointsAndNamesTheAsker)
{
    const json ranking = payload("getDrawPartnerInfo", json::array(), 10006)[2];
    ASSERT_EQ(ranking.size(), 4u) << ranking.dump();
    for (size_t i = 1; i < ranking.size(); ++i)
        EXPECT_GE(localserver::number(ranking[i - 1]["arg1"]), localserver::number(ranking[i]["arg1"])) << ranking.dump();
    const auto own = std::find_if(ranking.begin(), ranking.end(), [](const json& r) { return r["uname"] == "附魔样本"; });
    ASSERT_NE(own, ranking.end()) << ranking.dump();
    EXPECT_EQ(localserver::number((*own)["uid"]), 10006);
    EXPECT_EQ((*own)["ulv"], "62");
}

// A won robbery's coins are in the next login's record, as its cups are in the camp's.
TEST_F(BundledServerTest, ARobberysCoinsAreKeptForTheNextLogin)
{
    const auto coins = [&] { return localserver::number(payload("login", json::array({0}), 10003)[2]["ucoin"]); };
    const int64_t before = coins();
    const json fight = payload("robuser", json::array({20001, 1, 40000}), 10003);
    ASSERT_EQ(fight[0], 1) << fight.dump();
    ASSERT_EQ(fight[4][0]["itemnum"], 40000);
    EXPECT_EQ(coins(), before + 40000);
    // The lost one that follows pays nothing.
    payload("robuser", json::array({20005, 1, 25000}), 10003);
    EXPECT_EQ(coins(), before + 40000);

    // Each robbery heads the attack log as one entry naming its target.
    const json log = payload("getshoucai", json::array(), 10003)[0]["myroblog"];
    ASSERT_EQ(log.size(), 4u) << log.dump();
    for (const auto& [i, name, level, result] : {std::tuple{0, "黄月英", 11, 0}, std::tuple{1, "赵云飞", 14, 1}, std::tuple{2, "马超然", 13, 1}}) {
        ASSERT_TRUE(log[i].is_object()) << log.dump();
        EXPECT_EQ(log[i]["rname"], name);
        EXPECT_EQ(localserver::number(log[i]["rlv"]), level);
        EXPECT_EQ(localserver::number(log[i]["result"]), result);
    }
}

TEST_F(BundledServerTest, EarlierEquipmentScreensRerollAndEnchant)
{
    // Piece 7010 ("7|12,12|8", elv 0) rerolls for 4000 coins or 50 diamonds.
    for (const char* func : {"resetEquip", "resetEquip2"}) {
        const json p = payload(func, json::array({7010}));
        ASSERT_EQ(p[0], 1) << func << p.dump();
        EXPECT_EQ(localserver::field(p[1], "eid"), 7010);
        const std::string lines = p[1]["pstr"].get<std::string>();
        EXPECT_EQ(lines.rfind("7|", 0), 0u) << lines;
        EXPECT_NE(lines.find(",12|"), std::string::npos) << lines;
    }
    EXPECT_EQ(payload("resetEquip", json::array({1})), json::array({0, "装备不存在"}));
    // The shipped enchant table has no option rows of the older menu.
    EXPECT_EQ(payload("fumoEquip", json::array({10011, 7010})), json::array({0, "附魔选项不存在"}));
}

TEST_F(BundledServerTest, TheEquipmentShopSellsRollsAndSellsOut)
{
    const json record = payload("getShopnew", json::array());
    ASSERT_EQ(record[0], 1);
    for (const char* key : {"goods", "buys", "reset", "n"})
        EXPECT_TRUE(record[1][key].is_string()) << key;
    EXPECT_EQ(record[1]["goods"].get<std::string>().rfind("0,", 0), 0u);

    // 1101 x 10000 + 223: piece 1101 of star 3 for 320 diamonds; 2 means bought.
    const json bought = payload("buyEquip", json::array({11010223}));
    ASSERT_EQ(bought[0], 2) << bought.dump();
    EXPECT_EQ(bought[1]["itemid"], 6);
    EXPECT_EQ(localserver::field(bought[1]["count"], "ceid"), 1101);
    EXPECT_EQ(localserver::field(bought[1]["count"], "star"), 3);
    EXPECT_EQ(localserver::number(bought[2]), 125000);
    EXPECT_EQ(payload("getShopnew", json::array())[1]["buys"], "11010223");
    EXPECT_EQ(payload("buyEquip", json::array({11010223}))[0], 0);
    // 233 x 10000 + 4: three of item 23 for 330 diamonds.
    const json pack = payload("buyEquip", json::array({2330004}));
    ASSERT_EQ(pack[0], 2) << pack.dump();
    EXPECT_EQ(pack[1], json({{"itemid", 23}, {"count", 3}}));

    const json all = payload("buyEquipNewAll", json::array());
    ASSERT_EQ(all[0], 1) << all.dump();
    EXPECT_EQ(localserver::number(all[1]), 6000 - 320 - 330 - 30);
    EXPECT_EQ(payload("buyEquipNewAll", json::array())[0], 0); // sold out

    const json rolled = payload("resetShop", json::array()); // the first roll is free
    ASSERT_EQ(rolled[0], 1);
    EXPECT_EQ(rolled[1]["reset"], "1");
    EXPECT_EQ(rolled[1]["buys"], "");
    EXPECT_NE(rolled[1]["goods"], record[1]["goods"]);
}

TEST_F(BundledServerTest, TheEarlierArenaWaitsAfterAFightAndSellsAttempts)
{
    const json list = payload("getPvp", json::array());
    ASSERT_EQ(list[0], 1);
    ASSERT_TRUE(list[1].is_array());
    EXPECT_FALSE(list[1].empty());
    for (const auto& row : list[1])
        EXPECT_NE(row["uid"], "self");
    EXPECT_EQ(list[2]["index"], 6);
    EXPECT_EQ(list[2]["pkleft"], 0);
    EXPECT_TRUE(list[2]["awards"][0].contains("count"));
    EXPECT_TRUE(list[2]["awards"][2].contains("count"));
    EXPECT_EQ(payload("clearPktime", json::array())[0], 0); // no wait to clear

    EXPECT_EQ(payload("buyPvp", json::array()), json::array({1, ""}));
    ASSERT_EQ(payload("pvpNew", json::array({20105}))[0], 1);
    const int64_t left = localserver::number(payload("getPvp", json::array())[2]["pkleft"]);
    EXPECT_TRUE(left > 290 && left <= 300) << left;
    EXPECT_EQ(payload("clearPktime", json::array()), json::array({1, ""}));
    EXPECT_EQ(payload("getPvp", json::array())[2]["pkleft"], 0);
}

TEST_F(BundledServerTest, TheGuildBossAndTheDonationRanking)
{
    const int64_t leader = 10007; // leads guild 301
    const json ranking = payload("donateRank", json::array(), leader);
    ASSERT_TRUE(ranking.is_array());
    ASSERT_EQ(ranking.size(), 5u);
    for (const char* key : {"uid", "uname", "state", "clbmoney"})
        EXPECT_TRUE(ranking[0].contains(key)) << key;
    ASSERT_EQ(payload("donateclub", json::array({3}), leader)[0], 1);
    EXPECT_EQ(payload("donateRank", json::array(), leader)[0]["uid"], "10007"); // 200 given: first

    EXPECT_EQ(payload("encourageAtk", json::array(), leader)[0], 0); // no boss up
    const json opened = payload("openBoss", json::array({301}), leader);
    ASSERT_EQ(opened[0], 1) << opened.dump();
    EXPECT_EQ(opened[1]["cid"], "301");
    EXPECT_EQ(opened[1]["bossleft"], "3600");
    EXPECT_EQ(opened[1]["bosshp"], opened[1]["bosstemphp"]);
    EXPECT_EQ(opened[1]["freeboss"], "0"); // the free opening used
    EXPECT_EQ(payload("openBoss", json::array({301}), leader)[0], 0);
    EXPECT_EQ(payload("encourageAtk", json::array(), leader), json::array({1}));
    EXPECT_EQ(payload("getMyClub", json::array(), leader)[1]["buff"], "1");
    EXPECT_EQ(payload("openBoss", json::array({302}), leader)[0], 0); // not the player's guild
}

TEST_F(BundledServerTest, TheClubWarSignsUpAndListsRoundsAndLogs)
{
    const json status = payload("getCvcInfo", json::array({301}));
    ASSERT_EQ(status.size(), 3u);
    EXPECT_EQ(status[0], 2);
    EXPECT_GT(localserver::number(status[2]), 0);
    EXPECT_EQ(payload("joinCvc", json::array({301}))[0], 1);
    EXPECT_EQ(payload("joinCvc", json::array({301}))[0], 0);
    const json after = payload("getCvcInfo", json::array({301}));
    EXPECT_EQ(after[0], 3);
    EXPECT_EQ(localserver::number(after[1]), localserver::number(status[1]) + 1);

    const json pairings = payload("getNextCvcList", json::array({-1}));
    ASSERT_EQ(pairings[0], 1);
    ASSERT_EQ(pairings[1].size() % 2, 0u);
    for (const auto& e : pairings[1])
        EXPECT_TRUE(e.contains("gid") && e.contains("name"));
    const json results = payload("getNowCvcList", json::array());
    ASSERT_EQ(results[0], 1);
    for (const auto& r : results[1]) {
        const json log = payload("getCvclog", json::array({r["logid"]}));
        ASSERT_EQ(log[0], 1);
        // The winner is the first guild when result is 1, else the other.
        EXPECT_EQ(log[1]["win"], r["result"] == 1 ? r["cbid"] : r["armcbid"]);
        ASSERT_TRUE(log[1]["log"].contains(r["cbid"].get<std::string>()));
        ASSERT_TRUE(log[1]["log"].contains(r["armcbid"].get<std::string>()));
        for (const char* key : {"name", "pos", "kill", "score"})
            EXPECT_TRUE(log[1]["log"][r["cbid"].get<std::string>()][0].contains(key)) << key;
    }
    EXPECT_EQ(payload("getCvclog", json::array({99}))[0], 0);
}

TEST_F(BundledServerTest, ANewRolesNamesAndTheNotice)
{
    const json first = payload("getRandName", json::array()), second = payload("getRandName", json::array());
    ASSERT_EQ(first[0], 1);
    EXPECT_FALSE(first[1].get<std::string>().empty());
    EXPECT_NE(first[1], second[1]);
    // The bundled world has no news: the notice stays shut. A world with news
    // gives it whole.
    EXPECT_EQ(payload("getNews", json::array({"app"}))[0], 0);
    json data = json::parse(std::ifstream(std::string(engine::sourceRoot()) + "/res/server/world.json"));
    data["news"] = "第一段&第二段";
    GameServer other;
    localserver::installBundledHandlers(other, std::make_shared<World>(data), {"http://127.0.0.1:1/", "127.0.0.1:2"},
                                        engine::sourceRoot());
    RecordedRequest r;
    r.func = "getNews";
    r.fields = {{"cmd", "c"}, {"func", "getNews"}, {"param", "[\"app\"]"}};
    EXPECT_EQ(other.replyFor(r).json[1], json::array({1, "第一段&第二段"}));
}

// Each account fights as itself, and idle fights hold its level for a long
// session: a level's band is paid over 480 won fights, so 300 fights (some
// 75 minutes, 200 won) leave every sample at its level, and 720 (480 won)
// give one level.
TEST_F(BundledServerTest, IdleFightsAreThePlayersOwnAndHoldItsLevel)
{
    for (const auto& [uid, level] : {std::pair{10001, "40"}, std::pair{10004, "12"}, std::pair{10006, "62"}}) {
        const json fight = payload("pve", json::array({19}), uid)[1];
        const json role = fight["log"][1][0][0];
        EXPECT_EQ(role["lv"], level) << uid;
        EXPECT_EQ(role["picindex"], 0);
        EXPECT_EQ(fight["nowmid"], "19");
    }
    EXPECT_EQ(payload("pve", json::array({19}))[1]["log"][1][0][0]["name"], "本地玩家");
    // The new role levels at its stages' pace: 300 fights at stage 1 give
    // it 300 experience, level 6.
    for (const auto& [uid, level] : {std::pair{10001, 40}, std::pair{10004, 12}, std::pair{10002, 6}}) {
        for (int i = 0; i < 300; ++i)
            EXPECT_LE(localserver::number(payload("pve", json::array({19}), uid)[1]["log"][3]), 1);
        EXPECT_EQ(world->progressOf(std::to_string(uid)).level, level) << uid;
        EXPECT_EQ(world->playerOf(std::to_string(uid))["ulv"], std::to_string(level)) << uid;
    }
    // The offline summary right after the fights has none to report.
    const json summary = payload("pveRework", json::array({19}))[1]["log"];
    EXPECT_EQ(summary["mapid"], 19);
    EXPECT_EQ(summary["oldlv"], 40);
    EXPECT_EQ(summary["battletime"], 0);
    EXPECT_EQ(summary["addexp"], 0);
    EXPECT_EQ(summary["newlv"], 40);
    // Level 50's band of 650 over 480 won fights lifts account 13 (11700 of
    // the 12277 that level 51 needs) by one level, the fights after it paying
    // at level 51's pace.
    int64_t paid = 0;
    for (int i = 0; i < 720; ++i)
        paid += localserver::number(payload("pve", json::array({19}), 10013)[1]["log"][3]);
    EXPECT_EQ(world->progressOf("10013").level, 51);
    EXPECT_TRUE(paid >= 577 && paid < 660) << paid;
}

// The offline summary counts the idle fights of the player's own time away
// since its last idle fight or summary, a fight every 12 s won and lost in
// the recorded fights' turn (won 75 coins, won 120, lost), at most a day.
TEST_F(BundledServerTest, TheOfflineSummaryCountsThePlayersOwnTimeAway)
{
    int64_t clock = 1000000;
    std::unique_ptr<GameServer> fights;
    auto install = [&] {
        fights = std::make_unique<GameServer>();
        localserver::installFightHandlers(*fights, world, std::string(engine::sourceRoot()) + "/res/server/fights.json",
                                          [&clock] { return clock; });
    };
    auto ask = [&fights](const std::string& func) {
        RecordedRequest r;
        r.func = func;
        r.fields = {{"cmd", "c"}, {"func", func}, {"param", "[1]"}, {"uid", "10004"}, {"uidkey", "local-key-10004"}};
        return fights->replyFor(r).json[1][1];
    };
    // Before any fight of the run there is no time away to count.
    install();
    EXPECT_EQ(ask("pveRework")["log"]["battletime"], 0);
    struct Case {
        int64_t away, shown, fights, won, coins;
    };
    // Each case starts after one idle fight, the next recorded one the won 120.
    for (const Case& c : {Case{30, 30, 2, 1, 120}, Case{11, 11, 0, 0, 0}, Case{36, 36, 3, 2, 195},
                          Case{200000, 86400, 7200, 4800, 7200 / 3 * 195}}) {
        SCOPED_TRACE(c.away);
        install();
        ask("pve");
        clock += c.away;
        const json summary = ask("pveRework");
        const json& log = summary["log"];
        EXPECT_EQ(log["offlinetime"], c.shown);
        EXPECT_EQ(log["battletime"], c.fights);
        EXPECT_EQ(log["win"], c.won);
        EXPECT_EQ(log["addcoin"], c.coins);
        EXPECT_EQ(summary["costfood"], c.fights);
        EXPECT_EQ(log["oldlv"], 12);
        // Right after it, a summary has nothing more to count.
        EXPECT_EQ(ask("pveRework")["log"]["battletime"], 0);
    }
}

// What a fight settles is in the next login's record and bag: a won fight's
// coins, a world boss's whatever the result, never a lost fight's nor a
// tower floor's (shown, not paid), a quick fight's summary; the charms,
// diamonds and items of a won fight, an arena win's honour.
TEST_F(BundledServerTest, WhatAFightSettlesIsKeptForTheNextLogin)
{
    constexpr int64_t uid = 10004;
    const auto holding = [&](int64_t item) {
        if (item == 1 || item == 2)
            return localserver::number(payload("login", json::array({0}), uid)[2][item == 1 ? "ucoin" : "ug"]);
        return count(payload("getBag", json::array(), uid)[2], item);
    };
    struct Case {
        const char* func;
        int64_t coins, diamonds, item, items;
    };
    // The recorded fights in turn: idle won 75 (1 charm, 2 of 18001), won
    // 120 (5 diamonds), lost; boss won 50 (1 of 80006), lost 50; arena won
    // 60 (15 honour), lost 20; tower won 1000 (50 of 8); world boss lost 300;
    // elite copy won 100 (3 of 18001); trial lost.
    for (const Case& c : {Case{"pve", 75, 0, 18001, 2}, Case{"pve", 120, 5, 3, 0}, Case{"pve", 0, 0, 18001, 0},
                          Case{"pvb", 50, 0, 80006, 1}, Case{"pvb", 0, 0, 80006, 0}, Case{"pvpNew", 60, 0, 7, 15},
                          Case{"pvpNew", 0, 0, 7, 0}, Case{"pvt", 0, 0, 8, 50}, Case{"joinWorldBoss", 300, 0, 0, 0},
                          Case{"Pvjingying", 100, 0, 18001, 3}, Case{"trial", 0, 0, 0, 0}, Case{"pvequick", 900, 0, 0, 0}}) {
        SCOPED_TRACE(c.func);
        const int64_t coins = holding(1), diamonds = holding(2), items = c.item ? holding(c.item) : 0;
        ASSERT_EQ(payload(c.func, json::array({3}), uid)[0], 1);
        EXPECT_EQ(holding(1), coins + c.coins);
        EXPECT_EQ(holding(2), diamonds + c.diamonds);
        if (c.item) {
            EXPECT_EQ(holding(c.item), items + c.items);
        }
    }
}

// What the task, invitation, share and code replies pay is in the next
// login's record and bag; a refused claim pays nothing.
TEST_F(BundledServerTest, WhatTheTaskRepliesPayIsKeptForTheNextLogin)
{
    constexpr int64_t uid = 10004;
    const auto holding = [&](int64_t item) {
        if (item == 1 || item == 2)
            return localserver::number(payload("login", json::array({0}), uid)[2][item == 1 ? "ucoin" : "ug"]);
        return count(payload("getBag", json::array(), uid)[2], item);
    };
    struct Case {
        const char* func;
        json param;
        int64_t coins, diamonds, item, items;
    };
    const Case cases[] = {
        {"getGrowTaskGift", json::array({102000}), 20000, 40, 0, 0},
        {"getGrowTaskGift", json::array({104000}), 0, 0, 0, 0}, // 1 of 3 done
        {"getInviteGift", json::array({1}), 20000, 0, 605, 1},
        {"getInviteGift", json::array({1}), 0, 0, 605, 0},
        {"getshareReward", json::array(), 0, 100, 30006, 1},
        {"getshareReward", json::array(), 0, 0, 30006, 0},
        {"getCdkeyReward", json::array({"LOCAL2026"}), 5000, 100, 0, 0},
        {"getCdkeyReward", json::array({"LOCAL2026"}), 0, 0, 0, 0},
        {"getMainTaskGift", json::array(), 5000, 0, 0, 0}, // task 7: 200 experience, 5000 coins
        {"getMainTaskGift", json::array(), 0, 0, 0, 0},
    };
    const int64_t exp = world->progressOf(std::to_string(uid)).exp;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.func) + " " + c.param.dump());
        const int64_t coins = holding(1), diamonds = holding(2), items = c.item ? holding(c.item) : 0;
        call(c.func, c.param, uid);
        EXPECT_EQ(holding(1), coins + c.coins);
        EXPECT_EQ(holding(2), diamonds + c.diamonds);
        if (c.item) {
            EXPECT_EQ(holding(c.item), items + c.items);
        }
    }
    EXPECT_EQ(world->progressOf(std::to_string(uid)).exp, exp + 200);
}

// A stage boss fights as himself (stage 17: 颜良, not the recorded 宋宪): his
// level and HP, felled by the fight's last blow.
TEST_F(BundledServerTest, AStageBossFightsAsTheBossAskedFor)
{
    const json bosses = localserver::readTableFile(std::string(engine::sourceRoot()) + "/res/config/cfg_boss.json");
    for (const int stage : {1, 17}) {
        const json& boss = bosses[std::to_string(stage)];
        const json log = payload("pvb", json::array({stage}))[1]["log"];
        const json foe = log[1][1][0];
        EXPECT_EQ(foe["name"], boss["name"]) << stage;
        EXPECT_EQ(foe["lv"], std::to_string(localserver::field(boss, "lv"))) << stage;
        EXPECT_EQ(foe["hp"], std::to_string(localserver::field(boss, "hp"))) << stage;
        const std::string blow = log[2].back().back()["log"].back().get<std::string>();
        EXPECT_GE(std::stoll(blow.substr(blow.rfind(',') + 1)), localserver::field(boss, "hp")) << blow;
    }
}

} // namespace

// What the guild charges and pays lies in the account's purse, so the next
// login shows it; a cost the purse cannot meet is refused and changes nothing.
TEST_F(BundledServerTest, TheGuildsSignInAndDonationsBookIntoThePurse)
{
    const int64_t leader = 10007; // leads guild 301
    const auto login = [&] { return payload("login", json::array({0}), leader)[2]; };
    const auto coins = [&] { return localserver::number(login()["ucoin"]); };
    const auto diamonds = [&] { return localserver::number(login()["ug"]); };
    const auto held = [&](int64_t item) { return count(payload("getBag", json::array(), leader)[2], item); };
    const int64_t coins0 = coins(), diamonds0 = diamonds(), badges0 = held(20005);

    const json signedIn = payload("checkinClub", json::array({301}), leader);
    ASSERT_EQ(signedIn[0], 1) << signedIn.dump();
    EXPECT_EQ(localserver::number(signedIn[3]), 5000);
    EXPECT_EQ(coins(), coins0 + 5000);
    EXPECT_EQ(payload("checkinClub", json::array({301}), leader)[0], 0); // once a day
    EXPECT_EQ(coins(), coins0 + 5000);

    // Too few coins for kind 1 (20000): refused, nothing taken or given.
    const int64_t spare = coins0 + 5000 - 19999;
    ASSERT_TRUE(world->charge(std::to_string(leader), World::kCoins, spare));
    const json refused = payload("donateclub", json::array({1}), leader);
    EXPECT_EQ(refused[0], 0) << refused.dump();
    EXPECT_EQ(coins(), 19999);
    EXPECT_EQ(held(20005), badges0);
    world->grant(std::to_string(leader), World::kCoins, spare);

    // Each kind takes its own currency and gives its reward item.
    struct Case {
        int kind;
        int64_t coins, diamonds, item;
    };
    int64_t c = coins(), d = diamonds();
    for (const Case& k : {Case{1, 20000, 0, 20005}, Case{2, 0, 40, 20006}, Case{3, 0, 200, 20007}}) {
        const int64_t before = held(k.item);
        const json given = payload("donateclub", json::array({k.kind}), leader);
        ASSERT_EQ(given[0], 1) << k.kind << ": " << given.dump();
        EXPECT_EQ(localserver::number(given[2]["itemid"]), k.item) << k.kind;
        EXPECT_EQ(localserver::number(given[2]["count"]), 1) << k.kind;
        c -= k.coins, d -= k.diamonds;
        EXPECT_EQ(coins(), c) << k.kind;
        EXPECT_EQ(diamonds(), d) << k.kind;
        EXPECT_EQ(held(k.item), before + 1) << k.kind;
    }
    EXPECT_EQ(diamonds(), diamonds0 - 240);
}

// Learning a college skill takes its coins with its contribution; short of
// coins it is refused and takes neither.
TEST(GuildCollegeServer, LearningChargesTheRowsCoins)
{
    auto world = std::make_shared<World>(json{
        {"player", {{"ucoin", "250000"}, {"ug", "0"}}},
        {"accounts", json::array({{{"uid", 1}, {"uidkey", "k"}}})},
        {"guild",
         {{"guilds", json::array({{{"cid", "5"}, {"cname", "学院"}, {"clv", "1"}, {"exp", "0"}, {"cmoney", "0"},
                                   {"schoollv", "3"}, {"shoplv", "0"},
                                   {"members", json::array({{{"uid", "1"}, {"state", "1000"}, {"score", "5000"}}})}}})}}}});
    GameServer server;
    localserver::installGuildHandlers(server, world, std::string(engine::sourceRoot()) + "/res/config");
    const auto call = [&](const char* func, const json& param) {
        RecordedRequest r;
        r.func = func;
        r.fields = {{"cmd", "c"}, {"func", func}, {"param", param.dump()}, {"uid", "1"}, {"uidkey", "k"}};
        return server.replyFor(r).json[1];
    };
    const auto score = [&] { return localserver::number(call("getMyClub", json::array())[1]["score"]); };

    // Row 201: 200000 coins and 2000 contribution, college level 3.
    const json learned = call("clubskill", json::array({2}));
    ASSERT_EQ(learned[0], 1) << learned.dump();
    EXPECT_EQ(learned[2], "201");
    EXPECT_EQ(world->holding("1", World::kCoins), 50000);
    EXPECT_EQ(score(), 3000);

    // Row 301 costs as much: 50000 coins are too few.
    const json refused = call("clubskill", json::array({3}));
    EXPECT_EQ(refused, json::array({0, "铜钱不足"}));
    EXPECT_EQ(world->holding("1", World::kCoins), 50000);
    EXPECT_EQ(score(), 3000);
    EXPECT_EQ(localserver::number(world->playerOf("1")["ucoin"]), 50000);
}

// A day-gift claim answers the gift list with the first-recharge row as the
// list shows it, and pays its rewards into the purse.
TEST_F(BundledServerTest, ADayGiftClaimKeepsTheFirstRechargeRow)
{
    const int64_t uid = 10009; // its gift pages hold the day gift "400" at step 2
    const auto firstRow = [](const json& gifts) {
        for (const auto& row : gifts[1])
            if (localserver::field(row, "pindex") == 1)
                return row;
        return json();
    };
    const json listed = firstRow(payload("getGiftInfoNew", json::array(), uid));
    ASSERT_TRUE(listed.is_object());
    const int64_t diamonds = localserver::number(payload("login", json::array({0}), uid)[2]["ug"]);

    const json claimed = payload("getGiftNew", json::array({"400", "1"}), uid);
    ASSERT_EQ(claimed[0], 1) << claimed.dump();
    const json row = firstRow(claimed[2]);
    ASSERT_TRUE(row.is_object()) << claimed.dump();
    EXPECT_EQ(row["gid"], listed["gid"]);
    EXPECT_EQ(row["gid"], "1");
    EXPECT_EQ(row["stat"], listed["stat"]);
    // Day 2: 40 diamonds and one wine.
    EXPECT_EQ(localserver::number(payload("login", json::array({0}), uid)[2]["ug"]), diamonds + 40);
}

// The accounts outside the gift sample hold the world's day gifts from day 1:
// each claim pays the next day up to the login day, and the list, the home
// summary and the claim's fresh list all show the same day row.
TEST_F(BundledServerTest, EveryAccountClaimsItsDayGiftsUpToItsLoginDay)
{
    const int64_t uid = 10007; // the world player's third login day
    const auto dayRow = [](const json& gifts) {
        json found;
        int rows = 0;
        for (const auto& row : gifts[1])
            if (localserver::field(row, "pindex") == 4) {
                found = row;
                ++rows;
            }
        EXPECT_LE(rows, 1) << gifts.dump();
        return found;
    };
    const json listed = dayRow(payload("getGiftInfoNew", json::array(), uid));
    ASSERT_TRUE(listed.is_object());
    EXPECT_EQ(listed["gift"]["step"], "1");
    EXPECT_EQ(listed["startgift"], "3");
    EXPECT_EQ(listed["stat"], "1");
    EXPECT_EQ(listed["giftArray"].size(), 7u);
    const json home = payload("getHomePageInfo", json::array(), uid);
    EXPECT_EQ(dayRow(home[1]["getGiftInfoNew"]), listed);

    const int64_t diamonds = localserver::number(payload("login", json::array({0}), uid)[2]["ug"]);
    for (int day = 1; day <= 3; ++day) {
        const json claimed = payload("getGiftNew", json::array({"400", "1"}), uid);
        ASSERT_EQ(claimed[0], 1) << claimed.dump();
        EXPECT_EQ(claimed[1][0]["count"], 20 * day) << "day " << day;
        const json row = dayRow(claimed[2]);
        EXPECT_EQ(row["gift"]["step"], std::to_string(day + 1));
        EXPECT_EQ(row["stat"], day < 3 ? "1" : "2");
        bool firstRow = false;
        for (const auto& r : claimed[2][1])
            firstRow = firstRow || localserver::field(r, "pindex") == 1;
        EXPECT_TRUE(firstRow) << "the fresh list keeps the first-recharge row";
    }
    EXPECT_EQ(localserver::number(payload("login", json::array({0}), uid)[2]["ug"]), diamonds + 20 + 40 + 60);
    EXPECT_EQ(payload("getGiftNew", json::array({"400", "1"}), uid)[0], 0) << "day 4 waits for the fourth login";
    EXPECT_EQ(dayRow(payload("getGiftInfoNew", json::array(), uid))["gift"]["step"], "4");
    // A new role keeps its own gift record, without the day gifts.
    EXPECT_FALSE(dayRow(payload("getGiftInfoNew", json::array(), 10002)).is_object());
}

// A new role's gift list leads with the first-recharge gift, its five prizes
// shown and nothing to claim before a first recharge; the home summary agrees.
TEST_F(BundledServerTest, ANewRoleSeesTheFirstRechargePrizesBeforeItsFirstRecharge)
{
    const int64_t uid = 10002;
    for (const json& gifts : {payload("getGiftInfoNew", json::array(), uid), payload("getHomePageInfo", json::array(), uid)[1]["getGiftInfoNew"]}) {
        ASSERT_TRUE(gifts[1].is_array() && !gifts[1].empty()) << gifts.dump();
        const json& first = gifts[1][0];
        EXPECT_EQ(localserver::field(first, "pindex"), 1);
        EXPECT_EQ(localserver::field(first, "stat"), 0);
        ASSERT_TRUE(first["gift"].is_object());
        for (const char* key : {"0", "1", "2", "3", "4"})
            EXPECT_TRUE(first["gift"].contains(key)) << key;
        EXPECT_EQ(first["gift"]["3"]["count"]["eid"], 2125);
    }
}

// A new-year exchange costs its row's tickets and keeps the row's daily
// limit; without tickets, for a row the table lacks or past the limit it is
// refused and nothing changes.
TEST_F(BundledServerTest, NewYearExchangesNeedTicketsAndKeepTheDailyLimit)
{
    const int64_t uid = 10001;
    const std::string id = std::to_string(uid);
    const auto held = [&](int64_t item) { return count(payload("getBag", json::array(), uid)[2], item); };
    const auto exchange = [&](int row) { return payload("getRedPacketReward", json::array({row}), uid); };
    const int64_t stones = held(18004);

    EXPECT_EQ(exchange(1)[0], 0) << "no tickets";
    EXPECT_EQ(held(18004), stones);

    world->grant(id, 30005, 100);
    // Row 1: 30 tickets for one stone, once a day.
    const json first = exchange(1);
    ASSERT_EQ(first[0], 1) << first.dump();
    EXPECT_EQ(first[1], (json{{"item", 18004}, {"count", 1}}));
    EXPECT_EQ(held(30005), 70);
    EXPECT_EQ(held(18004), stones + 1);
    for (int row : {1, 99, 0}) {
        EXPECT_EQ(exchange(row)[0], 0) << row;
        EXPECT_EQ(held(30005), 70) << row;
    }
    // Row 2: 20 tickets, twice a day; row 3 (300) is beyond the 30 left.
    EXPECT_EQ(exchange(2)[0], 1);
    EXPECT_EQ(exchange(2)[0], 1);
    EXPECT_EQ(exchange(2)[0], 0);
    EXPECT_EQ(exchange(3)[0], 0);
    EXPECT_EQ(held(30005), 30);

    // The day's counts are in the event's progress record for the next login.
    const json events = payload("getNewActivityInfo", json::array(), uid);
    json record;
    for (const auto& r : events[2])
        if (localserver::field(r, "actid") == 30)
            record = r;
    ASSERT_TRUE(record.is_object()) << events.dump();
    const auto counts = localserver::pieces(localserver::textOf(record["arg10"]), ',');
    ASSERT_GE(counts.size(), 3u);
    EXPECT_EQ(counts[1], "1");
    EXPECT_EQ(counts[2], "2");
    EXPECT_LE(std::abs(localserver::number(record["arg1"]) - localserver::now()), 5);
}


// The shops, the bag and the arena charge the one purse the next
// login reads, and what they give is in the bag; a purchase the purse cannot
// pay is refused and changes nothing.
TEST_F(BundledServerTest, ShopsBagAndArenaChargeTheOnePurse)
{
    const int64_t uid = 10001;
    const auto login = [&] { return payload("login", json::array({0}), uid)[2]; };
    const auto held = [&](int64_t item) { return count(payload("getBag", json::array(), uid)[2], item); };
    struct Case {
        const char* func;
        json param;
        int64_t diamonds, coins, item, items;
    };
    const Case cases[] = {
        {"buyNormalShopItem", json::array({515, 2}), -40, 0, 515, 2},
        {"buyBag", json::array(), -800, 0, 0, 0}, // 100 slots to 110
        {"buyPvp", json::array(), -50, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const json before = login();
        const int64_t items = c.item ? held(c.item) : 0;
        const json reply = payload(c.func, c.param, uid);
        ASSERT_EQ(reply[0], 1) << c.func << ": " << reply.dump();
        const json after = login();
        EXPECT_EQ(localserver::number(after["ug"]), localserver::number(before["ug"]) + c.diamonds) << c.func;
        EXPECT_EQ(localserver::number(after["ucoin"]), localserver::number(before["ucoin"]) + c.coins) << c.func;
        if (c.item) {
            EXPECT_EQ(held(c.item), items + c.items) << c.func;
        }
    }

    const int64_t left = localserver::number(login()["ug"]);
    ASSERT_TRUE(world->charge(std::to_string(uid), World::kDiamonds, left - 100));
    const int64_t keys = held(23);
    EXPECT_EQ(payload("buyNormalShopItem", json::array({23, 1}), uid), json::array({0, "元宝不足"})); // 120
    EXPECT_EQ(held(23), keys);
    EXPECT_EQ(localserver::number(login()["ug"]), 100);
}

namespace {

// The tavern charges the account's own purse once and books what it draws:
// the general into the roster, the piece into the bag, the coins; each
// account keeps its own free draws; a draw the purse cannot pay is refused
// and changes nothing.
TEST_F(BundledServerTest, TheTavernsDrawsBookIntoTheAccountsPurse)
{
    const int64_t uid = 10001;
    const auto login = [&] { return payload("login", json::array({0}), uid)[2]; };
    const auto bag = [&] { return payload("getBag", json::array(), uid); };
    const auto roster = [&] { return payload("getPartner", json::array(), uid)[1]; };
    const auto has = [](const json& list, const char* key, const std::string& id) {
        return std::any_of(list.begin(), list.end(), [&](const json& x) { return localserver::textOf(x[key]) == id; });
    };

    const int64_t wine = count(bag()[2], 605), generals = static_cast<int64_t>(roster().size());
    const int64_t coins = localserver::number(login()["ucoin"]), diamonds = localserver::number(login()["ug"]);
    ASSERT_GE(wine, 1);
    const json first = payload("drawPartnerNew", json::array({1, 0}), uid);
    ASSERT_EQ(first[0], 1) << first.dump();
    ASSERT_EQ(first[2][0]["type"], "9");
    EXPECT_EQ(count(bag()[2], 605), wine - 1);
    EXPECT_EQ(static_cast<int64_t>(roster().size()), generals + 1);
    EXPECT_TRUE(has(roster(), "partnerid", localserver::textOf(first[2][0]["value"][0]["partnerid"])));
    EXPECT_EQ(localserver::number(login()["ucoin"]), coins + localserver::number(first[1]));

    const json second = payload("drawPartnerNew", json::array({2, 0}), uid);
    ASSERT_EQ(second[0], 1) << second.dump();
    ASSERT_EQ(second[2][0]["type"], "6");
    EXPECT_EQ(localserver::number(login()["ug"]), diamonds - 300) << "charged once";
    EXPECT_TRUE(has(bag()[1], "eid", localserver::textOf(second[2][0]["value"]["eid"])));

    // The free wine draw is each account's.
    ASSERT_EQ(payload("drawPartnerNew", json::array({1, 1}), uid)[0], 1);
    EXPECT_EQ(payload("drawPartnerNew", json::array({1, 1}), uid), json::array({0, "免费次数未到"}));
    EXPECT_EQ(payload("drawPartnerNew", json::array({1, 1}), 10003)[0], 1);

    ASSERT_TRUE(world->charge(std::to_string(uid), World::kDiamonds, localserver::number(login()["ug"]) - 2000));
    const size_t before = roster().size();
    EXPECT_EQ(payload("drawPartnerNew", json::array({2, 0, 10}), uid), json::array({0, "元宝不足"}));
    EXPECT_EQ(localserver::number(login()["ug"]), 2000);
    EXPECT_EQ(roster().size(), before);
    // The older draw's generals join the roster too.
    const json older = payload("drawPartner", json::array({2, 0}), uid);
    ASSERT_EQ(older[0], 1) << older.dump();
    EXPECT_TRUE(has(roster(), "partnerid", localserver::textOf(older[1][0]["partnerid"])));
    EXPECT_EQ(localserver::number(login()["ug"]), 1700);
}

// A won fight's pieces join the bag, each with an id of its own; the food
// bought and spent is the purse's, which the camp shows; the forge's points
// are each account's.
TEST_F(BundledServerTest, FightDropsFoodAndForgePointsAreTheAccountsOwn)
{
    const int64_t uid = 10004;
    const auto pieces = [&] { return payload("getBag", json::array(), uid)[1]; };
    const size_t held = pieces().size();
    std::set<std::string> dropped;
    for (int i = 0; i < 4; ++i) {
        const json log = payload("pve", json::array({3}), uid)[1]["log"];
        if (localserver::number(log[0]) == 1 && localserver::number(log[5][0]) == 1)
            dropped.insert(localserver::textOf(log[5][1]["eid"]));
    }
    ASSERT_EQ(dropped.size(), 2u) << "the first and the fourth recorded fight drop a piece";
    const json bag = pieces();
    EXPECT_EQ(bag.size(), held + 2);
    for (const std::string& eid : dropped)
        EXPECT_EQ(std::count_if(bag.begin(), bag.end(), [&](const json& p) { return localserver::textOf(p["eid"]) == eid; }), 1)
            << eid;

    const auto food = [&] { return localserver::number(payload("getshoucai", json::array(), uid)[0]["foodcnt"]); };
    const auto ug = [&] { return localserver::number(payload("login", json::array({0}), uid)[2]["ug"]); };
    const int64_t stocked = food(), diamonds = ug();
    ASSERT_EQ(payload("buysoucai", json::array(), uid)[0], 1);
    ASSERT_EQ(payload("buysoucai", json::array(), uid)[0], 1);
    EXPECT_EQ(food(), stocked + 1000);
    EXPECT_EQ(ug(), diamonds - 150) << "50, then 100";
    EXPECT_EQ(payload("buysoucai", json::array(), uid), json::array({0, "今日次数已满"})) << "VIP 0 buys twice a day";
    ASSERT_EQ(payload("buysoucai", json::array({1}), uid)[0], 1);
    EXPECT_EQ(food(), stocked + 6000);
    EXPECT_EQ(ug(), diamonds - 200);
    ASSERT_TRUE(world->charge(std::to_string(uid), World::kDiamonds, ug()));
    EXPECT_EQ(payload("buysoucai", json::array({0}), uid), json::array({0, "元宝不足"}));
    EXPECT_EQ(food(), stocked + 6000);
    world->spendFood(std::to_string(uid), 6);
    EXPECT_EQ(food(), stocked + 5994);

    const auto points = [&](int64_t who) { return localserver::number(payload("getForgeInfonew", json::array(), who)[1]["forgepoint"]); };
    const int64_t others = points(10003), mine = points(uid);
    std::string eid;
    for (const auto& piece : pieces())
        if (localserver::number(piece["euser"]) == 0)
            eid = localserver::textOf(piece["eid"]);
    ASSERT_FALSE(eid.empty());
    ASSERT_EQ(payload("delEquipnew", json::array({eid}), uid)[0], 1);
    EXPECT_GT(points(uid), mine);
    EXPECT_EQ(points(10003), others);
}

// The lucky draw's single draws are free three times, then 50 diamonds; ten
// cost 480; a draw the purse cannot pay is refused and not counted.
TEST_F(BundledServerTest, TheLuckyDrawChargesPastItsFreeDraws)
{
    const int64_t uid = 10001;
    const auto ug = [&] { return localserver::number(payload("login", json::array({0}), uid)[2]["ug"]); };
    const auto won = [](const json& reply) { return reply[2].contains("2") ? localserver::number(reply[2]["2"]) : 0; };
    int64_t freeUsed = 2; // the world's record: one free draw left
    for (int i = 0; i < 5; ++i) {
        const int64_t before = ug();
        const json reply = payload("getAct11Reward", json::array({1}), uid);
        ASSERT_EQ(reply[0], 1) << reply.dump();
        const int64_t used = localserver::number(reply[1]["arg1"]);
        const int64_t cost = before + won(reply) - ug();
        EXPECT_EQ(cost, used > freeUsed ? 0 : 50) << i;
        freeUsed = used;
    }
    EXPECT_EQ(freeUsed, 3);
    int64_t before = ug();
    const json ten = payload("getAct11Reward", json::array({10}), uid);
    ASSERT_EQ(ten[0], 1) << ten.dump();
    EXPECT_EQ(before + won(ten) - ug(), 480);
    ASSERT_TRUE(world->charge(std::to_string(uid), World::kDiamonds, ug() - 40));
    EXPECT_EQ(payload("getAct11Reward", json::array({1}), uid), json::array({0, "元宝不足"}));
    EXPECT_EQ(ug(), 40);
}

// The gift pages pay into the purse: the monthly card's 100 diamonds, a
// sign-in day's item once, the fund bought for 1000 and its level rows, a
// red packet's diamonds, coins and wine; a fund the purse cannot buy is
// refused.
TEST_F(BundledServerTest, TheGiftPagesPayIntoThePurse)
{
    const int64_t uid = 10009;
    const auto login = [&] { return payload("login", json::array({0}), uid)[2]; };
    const auto ug = [&] { return localserver::number(login()["ug"]); };
    const auto wine = [&] { return count(payload("getBag", json::array(), uid)[2], 605); };
    int64_t diamonds = ug();
    ASSERT_EQ(payload("getMonthCardReward", json::array(), uid)[0], 1);
    EXPECT_EQ(ug(), diamonds += 100);
    ASSERT_EQ(payload("setCheckIn", json::array({1}), uid)[0], 1); // day 1: 20 diamonds
    EXPECT_EQ(ug(), diamonds += 20);
    EXPECT_EQ(payload("setCheckIn", json::array({1}), uid)[0], 0) << "once a day";
    EXPECT_EQ(ug(), diamonds);
    const int64_t wines = wine(), coins = localserver::number(login()["ucoin"]);
    const json packet = payload("getAct12Reward", json::array(), uid);
    ASSERT_NE(packet[0], 0) << packet.dump();
    EXPECT_EQ(ug(), diamonds += localserver::number(packet[1]));
    EXPECT_EQ(localserver::number(login()["ucoin"]), coins + 1000);
    EXPECT_EQ(wine(), wines + 1);
    ASSERT_TRUE(world->charge(std::to_string(uid), World::kDiamonds, diamonds - 999));
    EXPECT_EQ(payload("buyOpenFund", json::array(), uid), json::array({0, "元宝不足"}));
    world->grant(std::to_string(uid), World::kDiamonds, diamonds - 999);
    ASSERT_EQ(payload("buyOpenFund", json::array(), uid)[0], 1);
    EXPECT_EQ(ug(), diamonds -= 1000);
    const json fund = payload("getOpenFundReward", json::array({10}), uid);
    ASSERT_EQ(fund[0], 1) << fund.dump();
    EXPECT_EQ(ug(), diamonds += localserver::number(fund[1]));
}

} // namespace
