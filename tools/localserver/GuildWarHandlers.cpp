/*
 * Answers the guild war calls of the local server, chiefly the building of teams of four generals
 * and their placing on three roads. installGuildWarHandlers loads the world's "guildWar" data into
 * a State that the handlers share under one lock. Accounts' own teams live in teams and can be
 * edited; the teams of other members and of the enemy are kept as ready-made rows per road.
 * Handlers get a uid and a parameter array and answer with a list that starts with a status
 * number. Team ids tie the calls together: saving returns one, and sending, calling back and
 * breaking up take it.
 */
#include "tools/localserver/GuildWarHandlers.h"

#include <map>
#include <mutex>

#include "tools/localserver/ClubWarHandlers.h"
#include "tools/localserver/Values.h"

namespace localserver {

namespace {

using json = nlohmann::json;

// A place of 0 means the team is not sent out; sendMyCvcTeam sets 1 to 3. pids holds the partnerid
// of each general in slot order.
struct Team {
    int64_t tid = 0;
    int place = 0;
    std::vector<int64_t> pids;
};

struct State {
    std::mutex mutex;
    std::shared_ptr<World> world;
    std::map<int64_t, std::vector<Team>> teams; // uid -> own teams
    std::map<int, json> rosters;                // road -> other members' teams
    std::map<int, json> enemy;                  // road -> opposing teams
    json result = json::object();
    // Kept above the loaded team ids, so a new team cannot share an id with one from the world
    // file; without higher ids the first is 500.
    int64_t nextTid = 500;

    // The generals the account owns: the world's and its own.
    json owned(int64_t uid) const
    {
        json all = world->get("generals");
        if (!all.is_array())
            all = json::array();
        const json account = world->accountOf(std::to_string(uid));
        if (account.is_object() && account.contains("generals") && account["generals"].is_array())
            for (const auto& g : account["generals"])
                all.push_back(g);
        return all;
    }
    // The result points into store, which the caller provides and must keep alive and unchanged
    // while using it. Each call refills store, so an earlier result is then invalid.
    const json* general(int64_t uid, int64_t pid, json& store) const
    {
        store = owned(uid);
        for (const auto& g : store)
            if (number(g.value("partnerid", json(0))) == pid)
                return &g;
        return nullptr;
    }
    bool inTeam(int64_t uid, int64_t pid)
    {
        for (const auto& t : teams[uid])
            for (int64_t p : t.pids)
                if (p == pid)
                    return true;
        return false;
    }
    // pids goes out as comma-separated text without a trailing comma, the form that splitIds()
    // reads back.
    json teamRow(const Team& t) const
    {
        std::string pids;
        for (int64_t p : t.pids)
            pids += (pids.empty() ? "" : ",") + std::to_string(p);
        return {{"tid", std::to_string(t.tid)}, {"place", std::to_string(t.place)}, {"pids", pids}};
    }
    // Slots are keyed "0", "1" and so on by position in pids; a general the account does not own
    // leaves its slot out. If the world and the account both list a partnerid, the account's row
    // wins, as it comes later in owned().
    json rosterRow(int64_t uid, const Team& t) const
    {
        const json player = world->playerOf(std::to_string(uid));
        json row = {{"tid", std::to_string(t.tid)}, {"uid", std::to_string(uid)}, {"uname", player.value("uname", json("玩家"))}};
        json all = owned(uid);
        for (size_t i = 0; i < t.pids.size(); ++i)
            for (const auto& g : all)
                if (number(g.value("partnerid", json(0))) == t.pids[i]) {
                    // Power comes from pzhanli, else from zhanli, else it is 1000.
                    const int64_t power = number(g.value("pzhanli", g.value("zhanli", json(1000))));
                    row[std::to_string(i)] = {{"picindex", g.value("picindex", json(0))}, {"pzhanli", power}};
                }
        return row;
    }
    // The pointer leads into the account's vector and becomes invalid once a team is added or
    // broken up.
    Team* find(int64_t uid, int64_t tid)
    {
        for (auto& t : teams[uid])
            if (t.tid == tid)
                return &t;
        return nullptr;
    }
    int onRoad(int64_t uid, int road)
    {
        int n = 0;
        for (const auto& t : teams[uid])
            n += t.place == road;
        return n;
    }
};

json params(const RecordedRequest& request)
{
    json p = json::parse(request.field("param"), nullptr, false);
    return p.is_array() ? p : json::array();
}

// Empty pieces are skipped, so "12,,15," gives 12 and 15 and an empty text gives no ids.
std::vector<int64_t> splitIds(const std::string& text)
{
    std::vector<int64_t> out;
    size_t start = 0;
    while (start <= text.size()) {
        size_t at = text.find(',', start);
        const std::string piece = text.substr(start, at == std::string::npos ? std::string::npos : at - start);
        if (!piece.empty())
            out.push_back(number(json(piece)));
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    return out;
}

} // namespace

void installGuildWarHandlers(GameServer& server, const std::shared_ptr<World>& world)
{
    auto st = std::make_shared<State>();
    st->world = world;
    const json data = world->get("guildWar");
    if (data.is_object()) {
        const json teams = data.value("teams", json::object());
        const json rosters = data.value("rosters", json::object());
        const json enemy = data.value("enemyRosters", json::object());
        for (const auto& [uid, list] : teams.items())
            for (const auto& t : list) {
                Team team{number(t.value("tid", json(0))), static_cast<int>(number(t.value("place", json(0)))),
                          splitIds(t.value("pids", std::string()))};
                st->nextTid = std::max(st->nextTid, team.tid + 1);
                st->teams[number(json(uid))].push_back(std::move(team));
            }
        for (const auto& [road, list] : rosters.items())
            st->rosters[static_cast<int>(number(json(road)))] = list;
        for (const auto& [road, list] : enemy.items())
            st->enemy[static_cast<int>(number(json(road)))] = list;
        st->result = data.value("result", json::object());
    }
    auto ok = [world](json payload) { return world->okReply(std::move(payload)); };
    auto refuse = [world](const std::string& text) { return world->okReply(json::array({0, text})); };
    auto handle = [&server, st](const std::string& func, std::function<json(int64_t, const json&)> fn) {
        server.handle(func, [st, fn](const RecordedRequest& request) {
            // Held for the whole handler, so the State methods take no lock themselves and must
            // not be called without it.
            std::lock_guard lock(st->mutex);
            return fn(number(json(request.field("uid"))), params(request));
        });
    };

    // Lists the generals still free for a new team: those owned but not in one of the account's
    // teams, whether or not that team is on a road.
    handle("getCvcPartnerInfo", [st, ok](int64_t uid, const json&) {
        json ids = json::array();
        for (const auto& g : st->owned(uid)) {
            const int64_t pid = number(g.value("partnerid", json(0)));
            if (!st->inTeam(uid, pid))
                ids.push_back(std::to_string(pid));
        }
        return ok(json::array({1, ids}));
    });
    handle("myCvcTeam", [st, ok](int64_t uid, const json&) {
        json rows = json::array();
        for (const auto& t : st->teams[uid])
            rows.push_back(st->teamRow(t));
        return ok(json::array({1, rows}));
    });
    handle("getCvcBattleResult", [st, ok](int64_t, const json&) {
        // Without a loaded result the answer has status 4 and a message in place of the result.
        if (!st->result.is_object() || st->result.empty())
            return ok(json::array({4, "本公会今晚没有参加公会战"}));
        return ok(json::array({1, st->result}));
    });
    handle("clubCvcTeam", [st, ok](int64_t uid, const json& p) {
        const int road = p.empty() ? 0 : static_cast<int>(number(p[0]));
        // Works on a copy, so the teams added below do not pile up in the stored roster from call
        // to call.
        json list = st->rosters.count(road) ? st->rosters[road] : json::array();
        for (const auto& [owner, own] : st->teams)
            for (const auto& t : own)
                if (t.place == road && list.size() < 10)
                    list.push_back(st->rosterRow(owner, t));
        (void)uid;
        return ok(json::array({1, list}));
    });
    handle("EnemyClubCvcTeam", [st, ok](int64_t, const json& p) {
        const int road = p.empty() ? 0 : static_cast<int>(number(p[0]));
        return ok(json::array({1, st->enemy.count(road) ? st->enemy[road] : json::array()}));
    });
    handle("callBackCvcTeam", [st, ok, refuse](int64_t, const json& p) {
        if (p.size() < 2)
            return refuse("参数错误");
        const int64_t tid = number(p[0]);
        json& list = st->rosters[static_cast<int>(number(p[1]))];
        for (size_t i = 0; i < list.size(); ++i)
            if (number(list[i].value("tid", json(0))) == tid) {
                // Returning right after the erase matters, because the rows behind it have moved
                // up and the index no longer fits.
                list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
                return ok(json::array({1}));
            }
        return ok(json::array({0, "该队伍已不在此路"}));
    });
    handle("sendMyCvcTeam", [st, ok, refuse](int64_t uid, const json& p) {
        if (p.size() < 2)
            return refuse("参数错误");
        const int road = static_cast<int>(number(p[0]));
        Team* t = st->find(uid, number(p[1]));
        if (!t || road < 1 || road > 3)
            return ok(json::array({0, "队伍不存在"}));
        // The count is taken before the move, so a road that holds two of the account's teams
        // takes no third.
        if (st->onRoad(uid, road) >= 2)
            return ok(json::array({0, "每路最多派遣两支队伍"}));
        t->place = road;
        return ok(json::array({1}));
    });
    handle("callBackMyCvcTeam", [st, ok, refuse](int64_t uid, const json& p) {
        if (p.empty())
            return refuse("参数错误");
        Team* t = st->find(uid, number(p[0]));
        if (!t)
            return ok(json::array({0, "队伍不存在"}));
        t->place = 0;
        return ok(json::array({1}));
    });
    handle("breakMyCvcTeam", [st, ok, refuse](int64_t uid, const json& p) {
        if (p.empty() || !p[0].is_string())
            return refuse("参数错误");
        auto& own = st->teams[uid];
        // Several ids can come in one text. Unknown ones are passed over and the answer is still a
        // success; the generals of a broken team become free again.
        for (int64_t tid : splitIds(p[0].get<std::string>()))
            std::erase_if(own, [tid](const Team& t) { return t.tid == tid; });
        return ok(json::array({1}));
    });
    // Shared by creating and editing. The checks come before any change, so a refused call leaves
    // the teams as they were. p[1] is read only when editing, though both forms must send two
    // parameters.
    auto save = [st, ok, refuse](int64_t uid, const json& p, bool fresh) {
        if (p.size() < 2 || !p[0].is_string())
            return refuse("参数错误");
        std::vector<int64_t> pids = splitIds(p[0].get<std::string>());
        json store;
        for (int64_t pid : pids)
            if (!st->general(uid, pid, store))
                return ok(json::array({0, "武将不存在"}));
        if (pids.size() != 4)
            return ok(json::array({0, "队伍需要四名武将"}));
        Team* t = fresh ? nullptr : st->find(uid, number(p[1]));
        for (int64_t pid : pids)
            for (const auto& other : st->teams[uid])
                if (&other != t && std::find(other.pids.begin(), other.pids.end(), pid) != other.pids.end())
                    return ok(json::array({0, "武将已在其他队伍中"}));
        if (!fresh && !t)
            return ok(json::array({0, "队伍不存在"}));
        if (fresh) {
            st->teams[uid].push_back({st->nextTid++, 0, pids});
            // Taken after push_back, which may move the vector's elements; the reply needs the id
            // just given.
            t = &st->teams[uid].back();
        } else {
            t->pids = pids;
        }
        return ok(json::array({1, std::to_string(t->tid)}));
    };
    handle("createCvcTeam", [save](int64_t uid, const json& p) { return save(uid, p, true); });
    handle("eidtCvcTeam", [save](int64_t uid, const json& p) { return save(uid, p, false); });
    // The club war handlers are installed along with these, on the same server and world, so a
    // caller of this function does not need to add them.
    installClubWarHandlers(server, world);
}

} // namespace localserver
