#include "tools/localserver/NewRoleHandlers.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <utility>

#include "tools/localserver/Values.h"

namespace localserver {

namespace {

using json = nlohmann::json;

std::string text(const json& v)
{
    if (v.is_string())
        return v.get<std::string>();
    return v.is_null() ? std::string() : v.dump();
}

// One new role: how far it has come; its holdings are its purse's, bound
// for the call that works on them.
struct Role {
    std::string name;
    int64_t job = 1, sex = 1;
    World::Purse* purse = nullptr;
    std::string stage;
    int64_t deployed = 0; // the older screens' one deployed general
    int64_t level = 1, exp = 0, furthest = 1, idle = 1;
    std::map<int64_t, int64_t> stars; // stage -> stars won
    std::vector<int64_t> bossClaims;  // chapter-boss rewards claimed
    std::vector<int64_t> chests;      // star chests opened: chapter x 10 + chest
    int64_t task = 1, rewarded = 0;   // main task: current, last rewarded
    int64_t taskCount = 0;            // what the current task has counted
    World* world = nullptr;
    std::string uid;

    // The id of a piece about to join the role's purse.
    std::string newEid() const { return std::to_string(world->freshEid(uid, 810000)); }
    std::map<int64_t, int64_t> score; // stage -> kills there, up to the boss's need
    int64_t fights = 0;               // idle fights fought, for the monsters' turn
    int64_t lastFight = 0;            // wall time of the last idle fight or summary

    json& generals() const { return purse->generals; }
    json& equipment() const { return purse->equipment; }
    json& items() const { return purse->items; }

    json* general(int64_t id)
    {
        for (auto& g : generals())
            if (field(g, "partnerid") == id)
                return &g;
        return nullptr;
    }
    bool onStage(int64_t id) const
    {
        size_t start = 0;
        while (start <= stage.size() && !stage.empty()) {
            const size_t comma = std::min(stage.find(',', start), stage.size());
            if (stage.substr(start, comma - start) == std::to_string(id))
                return true;
            start = comma + 1;
        }
        return false;
    }
    json stageRecords() const
    {
        json list = json::array();
        for (const auto& g : generals())
            if (onStage(field(g, "partnerid")))
                list.push_back(g);
        return list;
    }
    // The role's own power: 300 and what the pieces it wears add.
    int64_t power() const
    {
        int64_t power = 300;
        for (const auto& piece : equipment())
            if (field(piece, "euser") == 1)
                power += 10 + 5 * field(piece, "uplv");
        return power;
    }
    // The login record's power: the role's and its stage generals'.
    int64_t powerWithStage() const
    {
        int64_t power = this->power();
        for (const auto& g : stageRecords())
            if (g.contains("ppppp") && g["ppppp"].is_array() && !g["ppppp"].empty())
                power += field(g["ppppp"][0], "zhanli");
        return power;
    }
    bool wearsAPiece() const
    {
        return std::any_of(equipment().begin(), equipment().end(), [](const json& p) { return field(p, "euser") != 0; });
    }
    std::string mainTask() const
    {
        return std::to_string(task) + "," + std::to_string(taskCount) + "," + std::to_string(rewarded);
    }
    std::string claimed() const
    {
        std::string out;
        for (int64_t b : bossClaims)
            out += (out.empty() ? "" : ",") + std::to_string(b);
        return out;
    }
};

struct Roles {
    std::mutex mutex;
    std::map<std::string, Role> byUid;
};

json table(const std::string& dir, const char* name) { return readTableFile(dir + "/" + name + ".json"); }

// The level whose experience band holds exp (cfg_userlv's allexp to maxexp).
int64_t levelOf(const json& levels, int64_t exp, int64_t from)
{
    int64_t level = from;
    for (;;) {
        const auto row = levels.find(std::to_string(level));
        if (row == levels.end() || exp < field(*row, "maxexp"))
            return level;
        ++level;
    }
}

// The chapter star record of chapter 1 as getPveInfo gives it (eight stages
// a chapter, ten boss attempts each).
json chapterRecord(const Role& role, int64_t chapter)
{
    json record = {{"id", std::to_string(chapter)}, {"pvbfighttimes", "10,10,10,10,10,10,10,10"},
                   {"pvbbuytimes", "0,0,0,0,0,0,0,0"}};
    for (int n = 1; n <= 3; ++n) {
        const bool opened = std::find(role.chests.begin(), role.chests.end(), chapter * 10 + n) != role.chests.end();
        record["reward" + std::to_string(n)] = opened ? "1" : "0";
    }
    for (int k = 1; k <= 8; ++k) {
        const auto won = role.stars.find((chapter - 1) * 8 + k);
        record["mapstar" + std::to_string(k)] = std::to_string(won == role.stars.end() ? 0 : won->second);
    }
    return record;
}

// The pace of the idle loop: a fight is asked for every 12 s.
constexpr int64_t kIdleSeconds = 12;
// The offline summary counts at most a day of idling.
constexpr int64_t kMostSecondsAway = 86400;

// What a reward entry gives the role: coins, diamonds, experience or items.
void grant(Role& role, const json& levels, int64_t item, int64_t count)
{
    if (item == 1)
        role.purse->coins += count;
    else if (item == 2)
        role.purse->diamonds += count;
    else if (item == 5)
        role.exp += std::max<int64_t>(0, count);
    else if (item > 0 && item != 6)
        addItem(role.items(), item, count);
    if (item == 5)
        role.level = levelOf(levels, role.exp, role.level);
}

// The main task moves on while the role has what it asks: a piece worn,
// a stage boss beaten, a general on stage are looked at; a deed (a
// strengthening, a draw with wine, the idle switch...) counts while its
// task is the current one.
void advanceTasks(Role& role, const json& tasks, int64_t deed = 0)
{
    for (;;) {
        const auto row = tasks.find(std::to_string(role.task));
        if (row == tasks.end())
            return;
        const int64_t kind = field(*row, "type1"), need = std::max<int64_t>(1, field(*row, "require"));
        int64_t count = role.taskCount;
        if (kind == 1050)
            count = role.wearsAPiece() ? 1 : 0;
        else if (kind == 1009)
            count = std::min(role.furthest - 1, need);
        else if (kind == 1046)
            count = role.stage.empty() ? 0 : 1;
        else if (deed == kind)
            count = role.taskCount + 1, deed = 0;
        if (count < need) {
            role.taskCount = count;
            return;
        }
        ++role.task;
        role.taskCount = 0;
    }
}

// The monsters of a stage (cfg_monster rows of its mapid), in id order.
std::map<int64_t, std::vector<json>> monstersByStage(const json& monsters)
{
    std::map<int64_t, std::map<int64_t, json>> sorted;
    for (const auto& m : monsters)
        sorted[field(m, "mapid")][field(m, "mid")] = m;
    std::map<int64_t, std::vector<json>> out;
    for (auto& [stage, rows] : sorted)
        for (auto& [mid, row] : rows)
            out[stage].push_back(row);
    return out;
}

// An idle fight the role wins at a stage: the stage's minnum to maxnum
// monsters (in turn), each killed by one blow of the role while the living
// ones strike back lightly.
json idleLog(const Role& role, const json& map, const std::vector<json>& monsters, int64_t fight, int64_t& kills)
{
    const int64_t least = std::max<int64_t>(1, field(map, "minnum"));
    const int64_t most = std::max(least, field(map, "maxnum"));
    kills = monsters.empty() ? 0 : std::min<int64_t>(3, least + fight % (most - least + 1));
    json foes = json::array();
    for (int64_t i = 0; i < kills; ++i) {
        const json& m = monsters[static_cast<size_t>((fight + i) % static_cast<int64_t>(monsters.size()))];
        foes.push_back({{"name", m.value("name", json(""))}, {"lv", std::to_string(std::max<int64_t>(1, field(m, "lv")))},
                        {"hp", std::to_string(std::max<int64_t>(1, field(m, "hp")))}, {"mp", "0"}, {"job", 1}, {"sex", 1},
                        {"picindex", std::to_string(field(m, "picindex"))}});
    }
    const json me = {{"name", role.name}, {"lv", std::to_string(role.level)}, {"hp", std::to_string(100 + 20 * role.level)},
                     {"mp", 100}, {"job", role.job}, {"sex", role.sex}, {"picindex", 0}};
    json rounds = json::array();
    for (int64_t i = 0; i < kills; ++i) {
        json round = json::array({{{"log", json::array({"1,10,11,2" + std::to_string(i) + ",1," + textOf(foes[i]["hp"])})}}});
        for (int64_t j = i + 1; j < kills; ++j)
            round.push_back({{"log", json::array({"1,2" + std::to_string(j) + ",1,10,1,5"})}});
        rounds.push_back(round);
    }
    return json::array({1, json::array({json::array({me}), foes}), rounds, field(map, "exp"), field(map, "coin"),
                        json::array({0}), 0, 0, json::array()});
}

// Kills raise the stage's score up to what its boss asks (cfg_map appear).
int64_t addKills(Role& role, const json& map, int64_t stage, int64_t kills)
{
    int64_t& score = role.score[stage];
    score += kills;
    if (field(map, "appear") > 0)
        score = std::min(score, field(map, "appear"));
    return score;
}

} // namespace

void installNewRoleHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir)
{
    auto roles = std::make_shared<Roles>();
    const json bosses = table(configDir, "cfg_boss");
    const json levels = table(configDir, "cfg_userlv");
    const json bossGifts = table(configDir, "cfg_giftboss");
    const json tasks = table(configDir, "cfg_maintask");
    const json designs = table(configDir, "cfg_equip");
    const json maps = table(configDir, "cfg_map");
    const json chapters = table(configDir, "cfg_zhangjie");
    const auto monsters = std::make_shared<const std::map<int64_t, std::vector<json>>>(monstersByStage(table(configDir, "cfg_monster")));
    auto ok = [world](json payload) { return world->okReply(std::move(payload)); };
    auto refuse = [world](const std::string& message) { return world->okReply(json::array({0, message})); };

    // A new role's own answer to func; every other account gets the handler
    // installed before (or the unknown-function reply when there is none).
    auto own = [&server, world, roles](const std::string& func, std::function<json(Role&, const RecordedRequest&, const GameServer::Handler&)> answer) {
        GameServer::Handler before = server.handler(func);
        server.handle(func, [world, roles, answer, before, func](const RecordedRequest& request) {
            const std::string uid = request.field("uid");
            const json account = world->accountOf(uid);
            if (!account.is_object() || !account.value("newRole", false))
                return before ? before(request) : failureReply("未知的服务器函数 " + func);
            std::lock_guard lock(roles->mutex);
            const auto purses = world->purseLock();
            auto found = roles->byUid.find(uid);
            if (found == roles->byUid.end()) {
                Role fresh;
                const json player = world->playerOf(uid);
                fresh.furthest = std::max<int64_t>(1, field(player, "umid"));
                fresh.idle = std::max<int64_t>(1, field(player, "nowmid"));
                // A world may start the role further on: "current,progress,last rewarded".
                if (const auto task = pieces(text(player.value("maintask", json(""))), ','); task.size() == 3) {
                    fresh.task = std::max<int64_t>(1, number(json(task[0])));
                    fresh.taskCount = std::max<int64_t>(0, number(json(task[1])));
                    fresh.rewarded = std::clamp<int64_t>(number(json(task[2])), 0, fresh.task - 1);
                }
                found = roles->byUid.emplace(uid, std::move(fresh)).first;
            }
            Role& role = found->second;
            role.purse = &world->purse(uid);
            role.world = world.get();
            role.uid = uid;
            // The level is the world's, so its other functions judge by it.
            const World::Progress progress = world->progressOf(uid);
            role.level = progress.level;
            role.exp = progress.exp;
            json reply = answer(role, request, before);
            world->setProgress(uid, {role.level, role.exp});
            return reply;
        });
    };

    // The login record carries the role's own level, stages and stage.
    own("login", [](Role& role, const RecordedRequest& request, const GameServer::Handler& before) {
        json reply = before ? before(request) : failureReply("未知的服务器函数 login");
        if (!reply.is_array() || reply.size() < 2 || !reply[1].is_array() || reply[1].size() < 3 || !reply[1][2].is_object())
            return reply;
        json& player = reply[1][2];
        role.name = text(player.value("uname", json("")));
        role.job = std::clamp<int64_t>(field(player, "ujob"), 1, 3);
        role.sex = field(player, "sex");
        player["ulv"] = std::to_string(role.level);
        player["uexp"] = std::to_string(role.exp);
        player["umid"] = std::to_string(role.furthest);
        player["nowmid"] = std::to_string(role.idle);
        player["stagepartner"] = role.stage;
        player["maintask"] = role.mainTask();
        player["ucoin"] = std::to_string(role.purse->coins);
        player["ug"] = std::to_string(role.purse->diamonds);
        player["zhanli"] = std::to_string(role.powerWithStage());
        return reply;
    });

    // [job, name, sex]: the role made; the fights show its name.
    own("setUinfo", [](Role& role, const RecordedRequest& r, const GameServer::Handler& before) {
        json reply = before ? before(r) : failureReply("未知的服务器函数 setUinfo");
        const json p = paramList(r);
        if (reply.is_array() && reply.size() >= 2 && reply[1].is_array() && !reply[1].empty() && number(reply[1][0]) == 1 &&
            p.size() >= 3) {
            role.job = std::clamp<int64_t>(number(p[0]), 1, 3);
            role.name = text(p[1]);
            role.sex = number(p[2]);
        }
        return reply;
    });

    // The roster, also after a level-up.
    for (const char* func : {"getPartner", "getPartnerZhanlibyPids"})
        own(func, [ok](Role& role, const RecordedRequest&, const GameServer::Handler&) {
            return ok(json::array({1, role.generals()}));
        });
    own("getPartnerdetailbyid", [ok, refuse](Role& role, const RecordedRequest& r, const GameServer::Handler&) {
        const json p = paramList(r);
        const json* g = p.empty() ? nullptr : role.general(number(p[0]));
        return g ? ok(json::array({1, *g})) : refuse("武将不存在");
    });
    own("getBag", [ok](Role& role, const RecordedRequest&, const GameServer::Handler&) {
        return ok(json::array({1, role.equipment(), role.items()}));
    });
    own("getEquip", [](Role& role, const RecordedRequest& r, const GameServer::Handler& before) {
        json reply = before ? before(r) : failureReply("未知的服务器函数 getEquip");
        if (reply.is_array() && reply.size() >= 2 && reply[1].is_array() && reply[1].size() >= 2 && reply[1][1].is_object()) {
            reply[1][1]["stagepartner"] = role.stage;
            reply[1][1]["partnerid"] = std::to_string(role.deployed);
        }
        return reply;
    });
    own("setPartner", [ok, refuse, tasks](Role& role, const RecordedRequest& r, const GameServer::Handler&) {
        const json p = paramList(r);
        // The older screens' form, [partnerid, 1 or 0]: that general deployed
        // or sent to rest (no general has the id 0 or 1).
        if (p.size() == 2 && (number(p[1]) == 0 || number(p[1]) == 1) && !role.general(number(p[1]))) {
            if (!role.general(number(p[0])))
                return refuse("武将不存在");
            role.deployed = number(p[1]) == 1 ? number(p[0]) : 0;
            return ok(json::array({1, ""}));
        }
        if (p.size() > 3)
            return refuse("上阵武将已满");
        std::string stage;
        for (const auto& id : p) {
            if (!role.general(number(id)))
                return refuse("武将不存在");
            stage += (stage.empty() ? "" : ",") + std::to_string(number(id));
        }
        role.stage = stage;
        advanceTasks(role, tasks);
        return ok(json::array({1, role.stageRecords()}));
    });

    // The role record: the sample's form, its power from the pieces worn.
    const json roleReply = world->get("replies").value("getUinfo", json());
    auto roleRecord = [roleReply](const Role& role) {
        json reply = roleReply.is_array() && roleReply.size() >= 4 && roleReply[3].is_array() && !roleReply[3].empty()
            ? roleReply
            : json::array({1, "", json::object(), json::array({json::object(), json::object()})});
        reply[2] = {{"ujob", std::to_string(role.job)}, {"ulv", std::to_string(role.level)}, {"uname", role.name}};
        reply[3][0]["zhanli"] = role.power();
        return reply;
    };
    own("getUinfo", [ok, roleRecord](Role& role, const RecordedRequest&, const GameServer::Handler&) {
        return ok(roleRecord(role));
    });
    // [partnerid, "eid-etype", ...]: pieces onto a general's slots; the
    // general's record back.
    own("setPartnerEquip", [ok, refuse](Role& role, const RecordedRequest& r, const GameServer::Handler&) {
        const json p = paramList(r);
        json* g = p.empty() ? nullptr : role.general(number(p[0]));
        if (!g)
            return refuse("武将不存在");
        const int64_t id = number(p[0]);
        for (size_t i = 1; i < p.size(); ++i) {
            const std::string entry = text(p[i]);
            const auto dash = entry.find('-');
            if (dash == std::string::npos)
                continue;
            const int64_t eid = number(json(entry.substr(0, dash))), slot = number(json(entry.substr(dash + 1)));
            for (auto& piece : role.equipment()) {
                if (field(piece, "euser") == id && field(piece, "etype") == slot)
                    piece["euser"] = 0;
                if (eid != 0 && field(piece, "eid") == eid)
                    piece["euser"] = id;
            }
        }
        return ok(json::array({1, "", 0, json::array({0, json::array({*g})})}));
    });
    // ["eid-etype", ...]: each piece onto the role's slot; ["0"] only reads.
    // Wearing a first piece finishes main task 1.
    own("setEquip", [ok, refuse, roleRecord, tasks](Role& role, const RecordedRequest& r, const GameServer::Handler&) {
        const json p = paramList(r);
        std::vector<std::pair<int64_t, int64_t>> wear;
        for (const auto& e : p) {
            const std::string entry = text(e);
            const auto dash = entry.find('-');
            if (dash == std::string::npos)
                continue;
            const int64_t eid = number(json(entry.substr(0, dash))), slot = number(json(entry.substr(dash + 1)));
            const auto piece = std::find_if(role.equipment().begin(), role.equipment().end(),
                                            [eid](const json& x) { return field(x, "eid") == eid; });
            if (eid != 0 && (piece == role.equipment().end() || field(*piece, "etype") != slot))
                return refuse("装备不存在");
            wear.emplace_back(eid, slot);
        }
        for (const auto& [eid, slot] : wear)
            for (auto& piece : role.equipment()) {
                if (field(piece, "euser") == 1 && field(piece, "etype") == slot)
                    piece["euser"] = 0;
                if (eid != 0 && field(piece, "eid") == eid)
                    piece["euser"] = 1;
            }
        advanceTasks(role, tasks);
        return ok(roleRecord(role));
    });

    // The tavern books its draws into the purse; a draw with wine is a deed
    // of the tasks.
    own("drawPartnerNew", [tasks](Role& role, const RecordedRequest& r, const GameServer::Handler& before) {
        json reply = before ? before(r) : failureReply("未知的服务器函数 drawPartnerNew");
        const json p = paramList(r);
        if (!p.empty() && number(p[0]) == 1 && reply.is_array() && reply.size() >= 2 && reply[1].is_array() && !reply[1].empty() &&
            number(reply[1][0]) == 1)
            advanceTasks(role, tasks, 1001);
        return reply;
    });

    // [stage]: the stage boss, beaten; the first win opens the next stage,
    // pays the boss's experience and coins and drops its first piece that
    // fits the role's job.
    own("pvb", [ok, refuse, bosses, levels, designs, maps, tasks](Role& role, const RecordedRequest& r, const GameServer::Handler&) {
        const json p = paramList(r);
        const int64_t stage = p.empty() ? 0 : number(p[0]);
        const auto boss = bosses.find(std::to_string(stage));
        if (boss == bosses.end())
            return refuse("首领不存在");
        if (stage > role.furthest)
            return refuse("请先通过前面的关卡");
        const bool first = stage == role.furthest;
        const int64_t levelBefore = role.level; // the fight is fought at it
        const auto map = maps.find(std::to_string(stage));
        if (first && map != maps.end() && field(*map, "appear") > 0 && role.score[stage] < field(*map, "appear"))
            return refuse("关卡进度不足，暂时无法挑战首领");
        const int64_t exp = first ? field(*boss, "exp") : 0, coin = field(*boss, "coin");
        json equipBlock = json::array({0}), itemsWon = json::array();
        if (first) {
            role.exp += exp;
            role.level = levelOf(levels, role.exp, role.level);
            role.furthest = stage + 1;
            role.idle = role.furthest;
            // The drop list names one piece a job, then items (the iron the
            // manor and the barracks take), one of each.
            const std::string drops = text(boss->value("ditem", json("")));
            bool dropped = false;
            for (size_t start = 0; start < drops.size();) {
                const size_t dash = std::min(drops.find('-', start), drops.size());
                const std::string id = drops.substr(start, dash - start);
                const auto design = designs.find(id);
                start = dash + 1;
                if (design == designs.end()) {
                    if (const int64_t item = number(json(id)); item > 0) {
                        grant(role, levels, item, 1);
                        itemsWon.push_back({{"itemid", std::to_string(item)}, {"count", "1"}});
                    }
                    continue;
                }
                if (dropped || (field(*design, "ejob") != role.job && field(*design, "ejob") != 0))
                    continue;
                json piece = {{"eid", role.newEid()}, {"ceid", std::to_string(field(*design, "eid"))},
                              {"ename", design->value("ename", json(""))}, {"etype", std::to_string(field(*design, "etype"))},
                              {"ejob", std::to_string(field(*design, "ejob"))}, {"euser", "0"}, {"star", std::to_string(field(*design, "star"))},
                              {"lv", std::to_string(field(*design, "lv"))}, {"uplv", "0"}, {"advp", "0"}, {"pstr", ""},
                              {"gemstr", ""}, {"picindex", std::to_string(field(*design, "picindex"))}};
                role.equipment().push_back(piece);
                equipBlock = json::array({1, piece});
                dropped = true;
            }
        }
        role.stars[stage] = 3;
        role.purse->coins += coin;
        advanceTasks(role, tasks);
        const json me = {{"name", role.name}, {"lv", std::to_string(levelBefore)}, {"hp", "900"}, {"mp", 100},
                         {"job", role.job}, {"sex", role.sex}, {"picindex", 0}};
        const json foe = {{"name", boss->value("name", json(""))}, {"lv", std::to_string(field(*boss, "lv"))}, {"hp", "60"},
                          {"mp", "0"}, {"job", 1}, {"sex", 1}, {"picindex", "0"}};
        const json rounds = json::array({json::array({{{"log", json::array({"1,10,11,20,2,60"})}}})});
        const json log = json::array({1, json::array({json::array({me}), json::array({foe})}), rounds, exp, coin, equipBlock, 0, 0,
                                      itemsWon});
        return ok(json::array({1, {{"type", "pvb"}, {"battletime", 8}, {"costfood", 0}, {"stat", json::array({0, 0, 0, 0, 0})},
                                   {"nowmid", std::to_string(role.idle)}, {"star", 3}, {"log", log}}}));
    });
    // [stage]: an idle fight at the role's stage, in the world's recorded
    // form, with the role on the left and the stage's own experience and coins.
    // [stage]: an idle fight at a stage the role has opened (else at its
    // idle stage), won: its experience, coins and kills are the role's.
    own("pve", [world, ok, refuse, maps, levels, monsters](Role& role, const RecordedRequest& r, const GameServer::Handler&) {
        const json p = paramList(r);
        const int64_t asked = p.empty() ? 0 : number(p[0]);
        role.idle = asked >= 1 && asked <= role.furthest ? asked : role.idle;
        const auto map = maps.find(std::to_string(role.idle));
        if (map == maps.end())
            return refuse("关卡不存在");
        const auto found = monsters->find(role.idle);
        int64_t kills = 0;
        const json log = idleLog(role, *map, found == monsters->end() ? std::vector<json>() : found->second, role.fights++, kills);
        role.exp += field(*map, "exp");
        role.level = levelOf(levels, role.exp, role.level);
        role.purse->coins += field(*map, "coin");
        role.lastFight = now();
        world->spendFood(r.field("uid"), field(*map, "needfood"));
        const int64_t score = addKills(role, *map, role.idle, kills);
        return ok(json::array({1, {{"type", "pve"}, {"battletime", kIdleSeconds}, {"costfood", field(*map, "needfood")},
                                   {"stat", json::array({score, kills, 0, 0, 0})}, {"nowmid", std::to_string(role.idle)},
                                   {"star", 0}, {"log", log}}}));
    });
    // [stage]: the offline summary: the fights of the role's own time away
    // since its last idle fight, all won at its idle stage.
    own("pveRework", [world, ok, refuse, maps, levels](Role& role, const RecordedRequest& r, const GameServer::Handler&) {
        const auto map = maps.find(std::to_string(role.idle));
        if (map == maps.end())
            return refuse("关卡不存在");
        const int64_t t = now();
        const int64_t away = role.lastFight > 0 ? std::clamp<int64_t>(t - role.lastFight, 0, kMostSecondsAway) : 0;
        const int64_t fights = away / kIdleSeconds, oldLevel = role.level;
        const int64_t exp = fights * field(*map, "exp"), coin = fights * field(*map, "coin");
        role.exp += exp;
        role.level = levelOf(levels, role.exp, role.level);
        role.purse->coins += coin;
        role.lastFight = t;
        world->spendFood(r.field("uid"), fights * field(*map, "needfood"));
        const int64_t score = addKills(role, *map, role.idle, fights * std::max<int64_t>(1, field(*map, "minnum")));
        const json log = {{"offlinetime", away}, {"win", fights}, {"battletime", fights}, {"mapid", std::to_string(role.idle)},
                          {"addexp", exp}, {"addcoin", coin}, {"oldlv", oldLevel}, {"newlv", role.level},
                          {"sellequip", json::array()}, {"dropequip", json::array({0})}, {"additem", json::array()}};
        return ok(json::array({1, {{"type", "rework"}, {"costfood", fights * field(*map, "needfood")},
                                   {"stat", json::array({score, 0, 0, 0, 0})}, {"boxs", json::array()}, {"log", log}}}));
    });
    own("getPveInfo", [ok](Role& role, const RecordedRequest&, const GameServer::Handler&) {
        json chapters = json::array();
        for (int64_t chapter = 1; chapter <= (role.furthest - 1) / 8 + 1; ++chapter)
            chapters.push_back(chapterRecord(role, chapter));
        return ok(json::array({1, chapters}));
    });

    // [chapter, n]: the chapter's star chest n, once its stars reach 10, 18
    // or 24; what it holds is the role's.
    own("getPveMapReward", [ok, refuse, chapters, levels](Role& role, const RecordedRequest& r, const GameServer::Handler&) {
        const json p = paramList(r);
        const int64_t chapter = p.size() > 0 ? number(p[0]) : 0, n = p.size() > 1 ? number(p[1]) : 0;
        const auto row = chapters.find(std::to_string(chapter));
        if (row == chapters.end() || n < 1 || n > 3)
            return refuse("宝箱不存在");
        int64_t stars = 0;
        for (int64_t stage = (chapter - 1) * 8 + 1; stage <= chapter * 8; ++stage)
            if (const auto won = role.stars.find(stage); won != role.stars.end())
                stars += won->second;
        const int64_t need[] = {10, 18, 24};
        if (stars < need[n - 1] || std::find(role.chests.begin(), role.chests.end(), chapter * 10 + n) != role.chests.end())
            return refuse("暂时不能领取");
        role.chests.push_back(chapter * 10 + n);
        const std::string k = std::to_string(n);
        const int64_t item = field(*row, ("item" + k).c_str()), count = field(*row, ("num" + k).c_str());
        grant(role, levels, item, count);
        return ok(json::array({1, json::array({json::array({item, count})})}));
    });

    // The gift state with the role's own chapter-boss record (element 8:
    // the last boss beaten, the claimed list).
    auto gifts = [](Role& role, json payload) {
        if (!payload.is_array())
            payload = json::array({1});
        while (payload.size() < 8)
            payload.push_back(0);
        payload[7] = json::array({role.furthest > 1 ? std::to_string(role.furthest - 1) : "", role.claimed()});
        return payload;
    };
    const json giftState = world->get("replies").value("getGiftInfoNew", json());
    own("getGiftInfoNew", [ok, gifts, giftState](Role& role, const RecordedRequest&, const GameServer::Handler&) {
        return ok(gifts(role, giftState));
    });
    // [20000 + boss]: a beaten stage boss's kill reward, once.
    own("getGiftNew", [ok, refuse, gifts, giftState, bossGifts, levels](Role& role, const RecordedRequest& r, const GameServer::Handler&) {
        const json p = paramList(r);
        const int64_t boss = (p.empty() ? 0 : number(p[0])) - 20000;
        const auto row = bossGifts.find(std::to_string(boss));
        if (row == bossGifts.end() || boss < 1 || boss >= role.furthest)
            return refuse("奖励不存在");
        if (std::find(role.bossClaims.begin(), role.bossClaims.end(), boss) != role.bossClaims.end())
            return refuse("奖励已领取");
        role.bossClaims.push_back(boss);
        std::sort(role.bossClaims.begin(), role.bossClaims.end());
        json rewards = json::array({{{"itemid", 2}, {"count", field(*row, "ug")}}});
        for (const char* k : {"1", "2"}) {
            const int64_t id = field(*row, (std::string("itemId") + k).c_str());
            if (id != 0)
                rewards.push_back({{"itemid", id}, {"count", field(*row, (std::string("itemAmount") + k).c_str())}});
        }
        for (const auto& reward : rewards)
            grant(role, levels, field(reward, "itemid"), field(reward, "count"));
        return ok(json::array({1, rewards, gifts(role, giftState)}));
    });

    // The main task of the role: cfg_maintask's rewards, paid once each.
    own("getMainTaskGiftInfo", [ok](Role& role, const RecordedRequest&, const GameServer::Handler&) {
        return ok(json::array({1, role.mainTask()}));
    });
    own("getHomePageInfo", [gifts, giftState](Role& role, const RecordedRequest& r, const GameServer::Handler& before) {
        json reply = before ? before(r) : failureReply("未知的服务器函数 getHomePageInfo");
        if (reply.is_array() && reply.size() >= 2 && reply[1].is_array() && reply[1].size() >= 2 && reply[1][1].is_object()) {
            reply[1][1]["getMainTaskGiftInfo"] = json::array({1, role.mainTask()});
            reply[1][1]["getGiftInfoNew"] = gifts(role, giftState);
        }
        return reply;
    });
    own("getMainTaskGift", [ok, refuse, tasks, designs, levels](Role& role, const RecordedRequest&, const GameServer::Handler&) {
        if (role.task == role.rewarded + 1)
            return refuse("任务尚未完成");
        const int64_t done = role.rewarded + 1;
        const auto row = tasks.find(std::to_string(done));
        json rewards = json::array(), pieces = json::array();
        if (row != tasks.end())
            for (const char* k : {"1", "2", "3"}) {
                const int64_t item = field(*row, (std::string("item") + k).c_str());
                const int64_t count = field(*row, (std::string("num") + k).c_str());
                if (item == 0)
                    continue;
                rewards.push_back(json::array({item, count}));
                grant(role, levels, item, count);
                if (item != 6)
                    continue;
                const auto design = designs.find(std::to_string(count));
                json piece = {{"eid", role.newEid()}, {"ceid", std::to_string(count)}, {"euser", "0"}, {"uplv", "0"}};
                if (design != designs.end())
                    for (const char* f : {"ename", "etype", "ejob", "star", "lv", "picindex"})
                        piece[f] = text(design->value(f, json("")));
                role.equipment().push_back(piece);
                pieces.push_back(json::array({6, piece}));
            }
        role.rewarded = done;
        if (role.task <= role.rewarded)
            role.task = role.rewarded + 1;
        return ok(json::array({1, rewards, pieces}));
    });

    // [eid]: one strengthening level of a piece of the role, never above
    // its level, for 400 + 150 coins a level reached.
    auto strengthen = [](Role& role, int64_t eid, int64_t to) -> std::pair<json*, std::string> {
        const auto piece = std::find_if(role.equipment().begin(), role.equipment().end(),
                                        [eid](const json& x) { return field(x, "eid") == eid; });
        if (piece == role.equipment().end())
            return {nullptr, "装备不存在"};
        const int64_t from = field(*piece, "uplv");
        if (to <= from || to > role.level)
            return {nullptr, "装备强化等级已达到主公等级"};
        int64_t cost = 0;
        for (int64_t lv = from; lv < to; ++lv)
            cost += 400 + 150 * (lv + 1);
        if (role.purse->coins < cost)
            return {nullptr, "铜钱不足"};
        role.purse->coins -= cost;
        (*piece)["uplv"] = std::to_string(to);
        return {&*piece, ""};
    };
    own("upEquip", [ok, refuse, tasks, strengthen](Role& role, const RecordedRequest& r, const GameServer::Handler&) {
        const json p = paramList(r);
        const int64_t eid = p.empty() ? 0 : number(p[0]);
        const auto piece = std::find_if(role.equipment().begin(), role.equipment().end(),
                                        [eid](const json& x) { return field(x, "eid") == eid; });
        const auto [done, why] = strengthen(role, eid, piece == role.equipment().end() ? 0 : field(*piece, "uplv") + 1);
        if (!done)
            return refuse(why);
        advanceTasks(role, tasks, 1008);
        advanceTasks(role, tasks, 1042);
        return ok(json::array({1, *done}));
    });
    // ["eid-level", ...]: each piece up to that level; the pieces back.
    own("upAllEquip", [ok, refuse, tasks, strengthen](Role& role, const RecordedRequest& r, const GameServer::Handler&) {
        // All or nothing: a refused piece leaves every piece and the coins as they were.
        World::Purse kept = *role.purse;
        Role trial = role;
        trial.purse = &kept;
        json changed = json::array();
        for (const auto& e : paramList(r)) {
            const std::string entry = text(e);
            const auto dash = entry.find('-');
            if (dash == std::string::npos)
                continue;
            const auto [done, why] = strengthen(trial, number(json(entry.substr(0, dash))), number(json(entry.substr(dash + 1))));
            if (!done)
                return refuse(why);
            changed.push_back(*done);
        }
        if (changed.empty())
            return refuse("参数错误");
        *role.purse = std::move(kept);
        advanceTasks(role, tasks, 1008);
        advanceTasks(role, tasks, 1042);
        return ok(json::array({1, changed}));
    });
    // The idle switch, kept by the camp; turning it on is a deed of the tasks.
    own("setGuaJi", [tasks](Role& role, const RecordedRequest& r, const GameServer::Handler& before) {
        json reply = before ? before(r) : failureReply("未知的服务器函数 setGuaJi");
        const json p = paramList(r);
        if (!p.empty() && number(p[0]) == 1 && reply.is_array() && reply.size() >= 2 && reply[1].is_array() && !reply[1].empty() &&
            number(reply[1][0]) == 1)
            advanceTasks(role, tasks, 1004);
        return reply;
    });
    // The other deeds of the tasks are the world's own functions: each one
    // done counts (a chest by the box opened: 33 gold, 31 copper, 32 silver).
    const std::pair<const char*, int64_t> deeds[] = {
        {"delEquipnew", 1005}, {"dazaoForgeEquip", 1006}, {"upqualitypartner", 1013}, {"useadvanceBook", 1018},
        {"useadvanceBookAuto", 1018}, {"upskill", 1019}, {"uplingdi", 1029}, {"joinClub", 1037}, {"createClub", 1037},
        {"pvpNew", 1038}, {"pvt", 1040}, {"robuser", 1045}, {"partnergrain", 1047}, {"Pvjingying", 1051}, {"trial", 1052},
        {"joinWorldBoss", 1053}, {"onGem", 1054}, {"onGemAll", 1054}, {"advanceEquip", 1055}, {"useItem", 0}};
    for (const auto& [func, deed] : deeds) {
        const std::string name = func;
        own(name, [tasks, name, deed = deed](Role& role, const RecordedRequest& r, const GameServer::Handler& before) {
            json reply = before ? before(r) : failureReply("未知的服务器函数 " + name);
            if (!reply.is_array() || reply.size() < 2 || !reply[1].is_array() || reply[1].empty() || number(reply[1][0]) != 1)
                return reply;
            int64_t done = deed;
            if (name == "useItem") {
                const json p = paramList(r);
                const int64_t box = p.empty() ? 0 : number(p[0]);
                done = box == 33 ? 1056 : box == 31 ? 1057 : box == 32 ? 1058 : 0;
            }
            if (done != 0)
                advanceTasks(role, tasks, done);
            return reply;
        });
    }
}

} // namespace localserver
