/*
 * Registers five handlers for club war requests: three answer from the fixed guild table, while
 * getCvcInfo and joinCvc share one sign-up state. That state is built at install and lives as long
 * as the handlers that hold it, so a sign-up shows in later info replies. A refusal is an array of
 * 0 and its text.
 */
#include "tools/localserver/ClubWarHandlers.h"

#include <map>
#include <mutex>

#include "tools/localserver/Values.h"

namespace localserver {

namespace {

using json = nlohmann::json;

// Eight guilds of the sample, the player's world guild first.
const char* const kGuilds[][2] = {{"301", "赤壁盟"}, {"302", "虎牢关"}, {"303", "长坂坡"}, {"304", "官渡营"},
                                   {"305", "定军山"}, {"306", "街亭寨"}, {"307", "合肥城"}, {"308", "夷陵军"}};

// The log of the bout between guilds a and b, a having won.
json boutLog(int a, int b)
{
    // Even guild indexes field five fighters, odd ones four. Kills fall by one per fighter and
    // stop at zero: a start of 4 gives 4, 3, 2, 1, 0.
    auto side = [](int guild, int64_t kills) {
        static const char* const names[] = {"关兴", "张苞", "马岱", "王平", "廖化"};
        json lines = json::array();
        for (int i = 0; i < 5 - guild % 2; ++i)
            lines.push_back({{"name", std::string(names[i]) + std::to_string(guild + 1)}, {"pos", i % 3},
                             {"kill", std::max<int64_t>(0, kills - i)}, {"score", (kills - i) * 120 + 35}});
        return lines;
    };
    return {{"win", kGuilds[a][0]}, {"log", {{kGuilds[a][0], side(a, 4)}, {kGuilds[b][0], side(b, 2)}}}};
}

struct State {
    std::mutex mutex;
    std::map<int64_t, bool> joined; // guild id -> signed up
    // The two hours run from install, when the state is built, not from the first request.
    int64_t signUpEnds = now() + 7200;
};

} // namespace

void installClubWarHandlers(GameServer& server, const std::shared_ptr<World>& world)
{
    auto st = std::make_shared<State>();
    auto ok = [world](json payload) { return world->okReply(std::move(payload)); };
    auto refuse = [world](const std::string& text) { return world->okReply(json::array({0, text})); };
    auto guildOf = [](const RecordedRequest& request) {
        const json p = paramList(request);
        return p.empty() ? 0 : number(p[0]);
    };

    // [state, count, seconds]: sign-up open (2) until the guild has signed up (3).
    server.handle("getCvcInfo", [st, ok, refuse, guildOf](const RecordedRequest& request) {
        const int64_t cid = guildOf(request);
        if (cid <= 0)
            return refuse("你还没有加入公会");
        std::lock_guard lock(st->mutex);
        int64_t count = 12;
        // Looking a guild up with [] stores a false entry, so only true ones count; the first
        // sign-up turns 12 into 13.
        for (const auto& [guild, in] : st->joined)
            count += in ? 1 : 0;
        return ok(json::array({st->joined[cid] ? 3 : 2, count, std::max<int64_t>(0, st->signUpEnds - now())}));
    });
    server.handle("joinCvc", [st, ok, refuse, guildOf](const RecordedRequest& request) {
        const int64_t cid = guildOf(request);
        std::lock_guard lock(st->mutex);
        if (cid <= 0)
            return refuse("你还没有加入公会");
        // Test and write happen under one lock, so of two simultaneous requests for a guild only
        // one succeeds. This test comes first, so a guild already in gets this text even after the
        // deadline.
        if (st->joined[cid])
            return refuse("本公会已经报名");
        if (st->signUpEnds <= now())
            return refuse("报名已经结束");
        st->joined[cid] = true;
        return ok(json::array({1, "报名成功"}));
    });
    // The round's pairings: the two guilds of a pairing share its gid.
    server.handle("getNextCvcList", [ok](const RecordedRequest&) {
        json list = json::array();
        // Guilds four places apart meet: 301 and 305 both get gid 1.
        for (int i = 0; i < 8; ++i)
            list.push_back({{"gid", i % 4 + 1}, {"name", kGuilds[i][1]}});
        return ok(json::array({1, list}));
    });
    server.handle("getNowCvcList", [ok](const RecordedRequest&) {
        json list = json::array();
        // The first guild wins where i is even, that is where logid is odd; getCvclog applies the
        // same rule and must stay in step.
        for (int i = 0; i < 4; ++i)
            list.push_back({{"cbid", kGuilds[2 * i][0]}, {"cname", kGuilds[2 * i][1]}, {"armcbid", kGuilds[2 * i + 1][0]},
                            {"armname", kGuilds[2 * i + 1][1]}, {"result", i % 2 == 0 ? 1 : 0}, {"logid", i + 1}});
        return ok(json::array({1, list}));
    });
    server.handle("getCvclog", [ok, refuse](const RecordedRequest& request) {
        const json p = paramList(request);
        const int64_t id = p.empty() ? 0 : number(p[0]);
        if (id < 1 || id > 4)
            return refuse("战报不存在");
        // Id 2 gives first = 2 and, being even, makes 304 the winner over 303, as result 0 in the
        // list says.
        const int first = static_cast<int>(2 * (id - 1));
        return id % 2 == 1 ? ok(json::array({1, boutLog(first, first + 1)})) : ok(json::array({1, boutLog(first + 1, first)}));
    });
}

} // namespace localserver
