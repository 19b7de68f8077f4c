#include "tools/localserver/FightHandlers.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>

#include "engine/base/SourceRoot.h"
#include "tools/localserver/Values.h"

namespace localserver {

namespace {

using json = nlohmann::json;

struct Rotation {
    std::mutex mutex;
    std::map<std::string, size_t> next;
    std::map<std::string, int64_t> lastIdle; // uid -> time of its last idle fight or summary
};

// The idle loop asks for a fight every 12 s; a summary counts at most a day.
constexpr int64_t kIdleSeconds = 12;
constexpr int64_t kMostSecondsAway = 86400;

// A level's experience band is paid over 480 won idle fights, each paying
// its whole share (0 where the band is narrow): at about 15 s a fight and
// two won in three, a level holds for three hours of idling.
constexpr int64_t kWinsPerLevel = 480;

struct Pace {
    std::mutex mutex;
    std::map<std::string, std::pair<int64_t, int64_t>> wins; // uid -> level, wins at it

    // What the next n won fights of the player at that level pay.
    int64_t pay(const json& levels, const std::string& uid, int64_t level, int64_t n)
    {
        auto row = levels.find(std::to_string(level));
        const int64_t band = row == levels.end() ? 0 : std::max<int64_t>(0, field(*row, "maxexp") - field(*row, "allexp"));
        std::lock_guard lock(mutex);
        auto& [at, won] = wins[uid];
        if (at != level)
            at = level, won = 0;
        const int64_t before = won;
        won += std::max<int64_t>(0, n);
        return won * band / kWinsPerLevel - before * band / kWinsPerLevel;
    }
};

// The recorded fight made the asking player's: the role on the left with
// its name, level, job and sex, the idle fight at the stage asked for,
// experience at the idle pace, and what is paid booked to the player.
// The recorded boss fight made the asked stage boss's: his name, level, HP
// and picture from the boss table, and the winning blow takes that HP.
void ownBoss(const json& bosses, const RecordedRequest& request, json& log)
{
    const json p = paramList(request);
    const auto boss = p.empty() ? bosses.end() : bosses.find(std::to_string(number(p[0])));
    if (boss == bosses.end() || !log.is_array() || log.size() < 3 || !log[1].is_array() || log[1].size() < 2 ||
        !log[1][1].is_array() || log[1][1].empty() || !log[1][1][0].is_object())
        return;
    const int64_t hp = std::max<int64_t>(1, field(*boss, "hp"));
    json& foe = log[1][1][0];
    foe["name"] = boss->value("name", foe.value("name", json("")));
    foe["lv"] = std::to_string(field(*boss, "lv"));
    foe["hp"] = std::to_string(hp);
    // A hit is "kind,from,to,skill,effect,damage": the last one falls the boss.
    json* last = nullptr;
    for (auto& round : log[2])
        for (auto& turn : round)
            if (turn.is_object() && turn.contains("log") && turn["log"].is_array())
                for (auto& hit : turn["log"])
                    if (hit.is_string())
                        last = &hit;
    if (last) {
        std::string hit = last->get<std::string>();
        const size_t comma = hit.rfind(',');
        if (comma != std::string::npos)
            *last = hit.substr(0, comma + 1) + std::to_string(std::max<int64_t>(hp, number(json(hit.substr(comma + 1)))));
    }
}

// The offline summary of the player's own time away since its last idle
// fight or summary (none before the first of the run): the idle fights of
// that time, won and lost as the recorded ones come in turn from where the
// player's rotation stands, with their coins and food.
void ownTimeAway(json& fight, const json& idleFights, size_t from, int64_t away)
{
    if (!fight.is_object() || !fight["log"].is_object())
        return;
    const int64_t fights = away / kIdleSeconds;
    int64_t wins = 0, coins = 0, food = 0;
    for (int64_t i = 0; i < fights && !idleFights.empty(); ++i) {
        const json& f = idleFights[(from + static_cast<size_t>(i)) % idleFights.size()];
        const json& log = f.is_object() ? f.value("log", json()) : json();
        food += field(f, "costfood");
        if (log.is_array() && log.size() > 4 && number(log[0]) == 1)
            ++wins, coins += number(log[4]);
    }
    json& log = fight["log"];
    log["offlinetime"] = away;
    log["battletime"] = fights;
    log["win"] = wins;
    log["addcoin"] = coins;
    log["sellequip"] = json::array();
    log["dropequip"] = json::array({0});
    log["additem"] = json::array();
    fight["costfood"] = food;
    fight["boxs"] = json::array();
}

json ownFight(const std::shared_ptr<World>& world, const json& levels, const json& bosses, Pace& pace,
              const RecordedRequest& request, const std::string& func, json fight)
{
    const std::string uid = request.field("uid");
    const json player = world->playerOf(uid);
    const World::Progress before = world->progressOf(uid);
    if (!fight.is_object())
        return fight;
    json& log = fight["log"];
    if (log.is_array() && log.size() > 1 && log[1].is_array() && !log[1].empty() && log[1][0].is_array() &&
        !log[1][0].empty() && log[1][0][0].is_object()) {
        json& role = log[1][0][0];
        role["name"] = player.value("uname", role.value("name", json("")));
        role["lv"] = std::to_string(before.level);
        role["job"] = number(player.value("ujob", role.value("job", json(1))));
        role["sex"] = number(player.value("sex", role.value("sex", json(1))));
    }
    if (func == "pvb")
        ownBoss(bosses, request, log);
    if (func == "pve") {
        const json p = paramList(request);
        if (!p.empty())
            fight["nowmid"] = std::to_string(number(p[0]));
        if (log.is_array() && log.size() > 3 && number(log[0]) == 1 && number(log[3]) > 0)
            log[3] = pace.pay(levels, uid, before.level, 1);
    }
    // What the fight settles is the player's: a won fight's experience and
    // coins (a tower floor only shows its coins), a world boss's coins
    // whatever the result; a won idle or boss fight's charms and diamonds,
    // and the items of a won fight's list (an arena fight's honour instead).
    if (log.is_array() && log.size() > 4) {
        const bool won = number(log[0]) == 1;
        const auto at = [&log](size_t i) { return log.size() > i ? log[i] : json(); };
        if (won)
            world->addExperience(uid, number(log[3]));
        if ((won && func != "pvt") || func == "joinWorldBoss")
            world->addCoins(uid, std::max<int64_t>(0, number(log[4])));
        if (won && (func == "pve" || func == "pvb")) {
            world->grant(uid, 3, std::max<int64_t>(0, number(at(6))));
            world->grant(uid, World::kDiamonds, std::max<int64_t>(0, number(at(7))));
        }
        // The pieces a won fight brings join the bag, each with an id of
        // the account's own (the recorded fights repeat theirs).
        if (won && (func == "pve" || func == "pvb" || func == "Pvjingying" || func == "trial") && log[5].is_array() &&
            !log[5].empty() && number(log[5][0]) == 1)
            for (size_t i = 1; i < log[5].size(); ++i) {
                if (!log[5][i].is_object())
                    continue;
                log[5][i]["eid"] = std::to_string(world->freshEid(uid));
                log[5][i]["euser"] = "0";
                world->withPurse(uid, [&](World::Purse& purse) { purse.equipment.push_back(log[5][i]); });
            }
        if (won && func == "pvpNew")
            world->grant(uid, 7, std::max<int64_t>(0, number(at(8))));
        else if (won && func != "joinWorldBoss" && at(8).is_array())
            world->grantAll(uid, at(8));
    }
    // The offline summary and the quick fight: their won fights at the stage
    // asked for, paid at the idle pace.
    if (log.is_object() && log.contains("addexp")) {
        const json p = paramList(request);
        if (!p.empty())
            log["mapid"] = number(p[0]);
        log["addexp"] = pace.pay(levels, uid, before.level, number(log.value("win", json(0))));
        log["oldlv"] = before.level;
        log["newlv"] = world->addExperience(uid, number(log["addexp"])).level;
        world->addCoins(uid, std::max<int64_t>(0, number(log.value("addcoin", json(0)))));
    }
    return fight;
}

} // namespace

void installFightHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& fightsFile,
                          std::function<int64_t()> clock)
{
    if (!clock)
        clock = [] { return now(); };
    std::ifstream in(fightsFile);
    if (!in)
        throw std::runtime_error("cannot read " + fightsFile);
    nlohmann::json fights = nlohmann::json::parse(in, nullptr, false);
    if (!fights.is_object())
        throw std::runtime_error(fightsFile + " is not a JSON object");
    const json levels = readTableFile(std::string(engine::sourceRoot()) + "/res/config/cfg_userlv.json");
    const json bosses = readTableFile(std::string(engine::sourceRoot()) + "/res/config/cfg_boss.json");

    // A world may bring its own fights for some functions.
    nlohmann::json own = world->get("fights");
    auto rotation = std::make_shared<Rotation>();
    auto pace = std::make_shared<Pace>();
    const json idleFights = own.is_object() && own.contains("pve") ? own["pve"] : fights.value("pve", json::array());
    for (const char* func : {"pve", "pveRework", "pvb", "pvpNew", "pvt", "joinWorldBoss", "Pvjingying", "trial", "pvequick"}) {
        nlohmann::json recorded = own.is_object() && own.contains(func) ? own[func] : fights.value(func, nlohmann::json::array());
        if (!recorded.is_array() || recorded.empty())
            continue;
        std::string name = func;
        server.handle(name, [world, rotation, pace, recorded, name, levels, bosses, idleFights, clock](const RecordedRequest& request) {
            const std::string uid = request.field("uid");
            size_t at, idleAt;
            int64_t away = 0;
            {
                std::lock_guard lock(rotation->mutex);
                at = rotation->next[name + "/" + uid]++ % recorded.size();
                idleAt = rotation->next["pve/" + uid];
                if (name == "pve" || name == "pveRework") {
                    const int64_t t = clock();
                    auto last = rotation->lastIdle.find(uid);
                    if (last != rotation->lastIdle.end())
                        away = std::clamp<int64_t>(t - last->second, 0, kMostSecondsAway);
                    rotation->lastIdle[uid] = t;
                }
            }
            json fight = recorded[at];
            if (name == "pveRework")
                ownTimeAway(fight, idleFights, idleAt, away);
            return world->okReply(nlohmann::json::array({1, ownFight(world, levels, bosses, *pace, request, name, fight)}));
        });
    }
    // The auto-sell switches are the client's to keep; the server only agrees.
    server.handle("setAutoSell", [world](const RecordedRequest&) { return world->okReply(nlohmann::json::array({1, ""})); });
}

} // namespace localserver
