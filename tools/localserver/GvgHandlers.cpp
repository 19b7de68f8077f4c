/*
 * Keeps the event's sign-ups and teams in memory and answers the calls that read or change them.
 * The install function copies the world's "gvg" member into one State shared by the handlers;
 * nothing here writes it back, so changes last only for the run. Each call locks that State, takes
 * the caller's uid from the request and looks it up in the teams or the sign-up set. An account is
 * not in both: creating a team clears its sign-up, and joinGvg refuses a team's member.
 */
#include "tools/localserver/GvgHandlers.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "tools/localserver/Values.h"

namespace localserver {

namespace {

using json = nlohmann::json;

// The leader is named by uid and, in a team made by createGvg, is also the first member record.
// opt rises when the leader removes somebody, not when a member leaves through cancelGvg.
struct Team {
    int64_t tid = 0;
    int64_t leader = 0;
    std::string gname;
    int64_t opt = 0;
    json members = json::array();

    json leaderRecord() const
    {
        return {{"uid", std::to_string(leader)}, {"gname", gname}, {"opt", std::to_string(opt)}};
    }
    bool has(int64_t uid) const
    {
        return std::any_of(members.begin(), members.end(), [uid](const json& m) { return field(m, "uid") == uid; });
    }
};

struct State {
    std::mutex mutex;
    std::shared_ptr<World> world;
    std::vector<Team> teams;
    std::set<int64_t> signedUp;
    int64_t reward = 0;
    int64_t nextTid = 100;
    json pairings = json::array();
    json log = "";

    // The pointer goes into the teams vector, so it holds only under the lock and until a team is
    // added. Null means the account is in no team.
    Team* teamOf(int64_t uid)
    {
        for (auto& t : teams)
            if (t.has(uid))
                return &t;
        return nullptr;
    }
    // A snapshot taken when the team is created: later changes to the player's record do not reach
    // it.
    json member(int64_t uid) const
    {
        const json p = world->playerOf(std::to_string(uid));
        return {{"uid", std::to_string(uid)}, {"uname", p.value("uname", json("玩家"))}, {"ujob", p.value("ujob", json("1"))},
                {"zhanli", p.value("zhanli", json("0"))}, {"skill", ""}};
    }
    // Seconds until the sign-up closes at the next 20:00 of UTC+8.
    int64_t secondsLeft(int64_t uid) const
    {
        // Adding 28800 moves the time to UTC+8, and the second modulo keeps the time of day
        // positive for a negative ts. At ts 0 it is 08:00 there, so 43200 seconds are left; at
        // 21:00 the answer is 82800, counted to the next day.
        const int64_t ts = number(world->playerOf(std::to_string(uid)).value("ts", json(0)));
        const int64_t day = ((ts + 28800) % 86400 + 86400) % 86400;
        const int64_t left = (20 * 3600 - day + 86400) % 86400;
        return left == 0 ? 86400 : left;
    }
    json status(int64_t uid)
    {
        const std::string reward = std::to_string(this->reward);
        // The first entry tells the state: 1 leads a team, 4 is a member, 2 is signed up, 3 is
        // neither. The team forms also carry the members and the leader's record, so the positions
        // after the first differ.
        if (Team* t = teamOf(uid))
            return json::array({t->leader == uid ? 1 : 4, t->members, t->leaderRecord(), secondsLeft(uid), reward});
        return json::array({signedUp.count(uid) ? 2 : 3, secondsLeft(uid), reward});
    }
};

} // namespace

void installGvgHandlers(GameServer& server, const std::shared_ptr<World>& world)
{
    auto st = std::make_shared<State>();
    st->world = world;
    const json data = world->get("gvg");
    if (data.is_object()) {
        st->reward = number(data.value("reward", json(0)));
        for (const auto& t : data.value("teams", json::array())) {
            Team team{number(t.value("tid", json(0))), number(t.value("leader", json(0))), t.value("gname", std::string()),
                      number(t.value("opt", json(0))), t.value("members", json::array())};
            // Keeps new ids above the loaded ones: a file with team 120 makes the next team 121,
            // while smaller ids leave it at 100.
            st->nextTid = std::max(st->nextTid, team.tid + 1);
            st->teams.push_back(std::move(team));
        }
        st->pairings = data.value("pairings", json::array());
        st->log = data.value("log", json(""));
    }
    auto ok = [world](json payload) { return world->okReply(std::move(payload)); };
    auto handle = [&server, st](const std::string& func, std::function<json(int64_t, const json&)> fn) {
        // The lock spans the whole handler, and the mutex is not recursive, so State's own methods
        // must not take it.
        server.handle(func, [st, fn](const RecordedRequest& request) {
            std::lock_guard lock(st->mutex);
            return fn(number(json(request.field("uid"))), paramList(request));
        });
    };

    handle("getMygvg", [st, ok](int64_t uid, const json&) { return ok(st->status(uid)); });
    handle("createGvg", [st, ok](int64_t uid, const json&) {
        if (st->teamOf(uid))
            return ok(json::array({0, "你已在队伍中"}));
        const json player = st->world->playerOf(std::to_string(uid));
        st->signedUp.erase(uid);
        st->teams.push_back({st->nextTid++, uid, player.value("uname", std::string("玩家")) + "的队伍", 0,
                             json::array({st->member(uid)})});
        // Taken after push_back, which may move the teams and would leave an earlier reference
        // dangling.
        const Team& t = st->teams.back();
        return ok(json::array({1, t.members, t.leaderRecord()}));
    });
    handle("joinGvg", [st, ok](int64_t uid, const json&) {
        if (st->teamOf(uid) || st->signedUp.count(uid))
            return ok(json::array({0, "你已报名"}));
        st->signedUp.insert(uid);
        return ok(json::array({1}));
    });
    handle("cancelGvg", [st, ok](int64_t uid, const json&) {
        // A sign-up is withdrawn first; failing that, a member leaves the team. A leader cannot
        // leave this way.
        if (st->signedUp.erase(uid))
            return ok(json::array({1}));
        Team* t = st->teamOf(uid);
        if (!t || t->leader == uid)
            return ok(json::array({0, "你没有报名"}));
        auto& m = t->members;
        m.erase(std::remove_if(m.begin(), m.end(), [uid](const json& r) { return field(r, "uid") == uid; }), m.end());
        return ok(json::array({1}));
    });
    handle("delGvg", [st, ok](int64_t uid, const json& p) {
        Team* t = st->teamOf(uid);
        const int64_t out = p.empty() ? 0 : number(p[0]);
        if (!t || t->leader != uid)
            return ok(json::array({0, "只有队长可以移除队员"}));
        if (out == uid || !t->has(out))
            return ok(json::array({0, "该玩家不在队伍中"}));
        auto& m = t->members;
        m.erase(std::remove_if(m.begin(), m.end(), [out](const json& r) { return field(r, "uid") == out; }), m.end());
        ++t->opt;
        return ok(json::array({1, t->members, t->leaderRecord()}));
    });
    handle("getGvgBattleByBout", [st, ok](int64_t, const json&) { return ok(json::array({1, st->pairings})); });
    handle("getGvglog", [st, ok](int64_t, const json&) { return ok(json::array({1, st->log})); });
}

} // namespace localserver
