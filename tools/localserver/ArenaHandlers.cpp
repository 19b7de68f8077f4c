/*
 * Serves the arena: the ladder, fights, extra attempts, the wait after a fight, player details and
 * the ranking boards. The world supplies the ladder and boards. The newer screen works on a copy
 * of the ladder kept for each player, which won fights reorder, while the earlier screen reads the
 * world's ladder directly; both use the same per-player counters. Counters and ladder copies are
 * created on first use and guarded by one mutex. The fight itself comes from a "pvpNew" handler
 * that has to be registered before this installation, and its log is then adjusted to the player's
 * ladder.
 */
#include "tools/localserver/ArenaHandlers.h"

#include <algorithm>
#include <map>
#include <mutex>

#include "tools/localserver/Values.h"

namespace localserver {

namespace {

using json = nlohmann::json;

// attempts is the number of fights left, packs the number of purchases made through buyPvpNew, and
// waitUntil the time in seconds at which the wait ends, with 0 for no wait.
struct Counters {
    int64_t attempts = 0, packs = 0, waitUntil = 0;
};

// A rank's daily reward: diamonds, coins and honour, fewer further down.
json awards(int64_t rank)
{
    // Rank 1 gets 200, 50000 and 300; rank 5 gets 160, 42000 and 240. From rank 24 on all three
    // amounts are at their lower bounds. A rank of 0 or less is rewarded like rank 1.
    const int64_t step = std::max<int64_t>(0, rank - 1);
    return json::array({{{"itemid", 2}, {"count", std::max<int64_t>(10, 200 - 10 * step)}},
                        {{"itemid", 1}, {"count", std::max<int64_t>(5000, 50000 - 2000 * step)}},
                        {{"itemid", 7}, {"count", std::max<int64_t>(20, 300 - 15 * step)}}});
}

// A player's own copy of the ladder, in rank order, and the best rank he held.
struct Standing {
    json rows = json::array();
    // A smaller number is a better rank. It starts as the index of the row marked "self" and stays
    // 0 if the ladder has no such row.
    int64_t best = 0;
};

struct State {
    std::mutex mutex;
    std::map<std::string, Counters> players;
    std::map<std::string, Standing> standings;
};

// Returns a pointer into the array, or null if no row has this uid. Sorting the rows puts another
// row behind the same pointer, so it has to be looked up again afterwards.
json* rowOf(json& rows, int64_t uid)
{
    for (auto& row : rows)
        if (row.is_object() && number(row.value("uid", json(0))) == uid)
            return &row;
    return nullptr;
}

} // namespace

void installArenaHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir)
{
    auto state = std::make_shared<State>();
    const json vipTable = readTableFile(configDir + "/cfg_vip.json");
    // Call only with the mutex held, as it may add to the map. The first use takes the attempts
    // and purchases from the player's record, with 5 attempts by default; from then on only the
    // counters here change.
    auto counters = [world, state](const std::string& uid) -> Counters& {
        auto [it, fresh] = state->players.try_emplace(uid);
        if (fresh) {
            const json player = world->playerOf(uid);
            it->second.attempts = number(player.value("pvp", json(5)));
            it->second.packs = number(player.value("buypvp", json(0)));
        }
        return it->second;
    };

    // The player's ladder: the world's, with his own row in the place it marks
    // "self" until his won challenges move him up.
    auto standing = [world, state](const std::string& uid) -> Standing& {
        // Like counters, this needs the mutex held by the caller. The ladder is copied on the
        // first use only.
        auto [it, fresh] = state->standings.try_emplace(uid);
        if (fresh) {
            const int64_t own = number(json(uid));
            for (json row : world->get("arena").value("ladder", json::array())) {
                if (row.value("uid", json()) == "self") {
                    // The mark is replaced by the numeric uid so that rowOf can find the player's
                    // row like any other.
                    row["uid"] = own;
                    it->second.best = number(row.value("index", json(0)));
                }
                it->second.rows.push_back(std::move(row));
            }
        }
        return it->second;
    };

    server.handle("getPvpNew", [world, state, standing](const RecordedRequest& request) {
        const std::string uid = request.field("uid");
        const json player = world->playerOf(uid);
        std::lock_guard lock(state->mutex);
        // Works on a copy, so the name, job, level and power filled in below come fresh from the
        // player's record on each request and are not stored in the ladder.
        json rows = standing(uid).rows;
        if (json* own = rowOf(rows, number(json(uid))))
            for (const char* key : {"uname", "ujob", "ulv", "zhanli"})
                (*own)[key] = player.value(key, json(""));
        return world->okReply(json::array({1, "", std::move(rows)}));
    });

    server.handle("buyPvpNew", [world, state, counters, vipTable](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        Counters& c = counters(request.field("uid"));
        const std::string vip = std::to_string(number(world->playerOf(request.field("uid")).value("vip", json(0))));
        // The table is keyed by VIP level. A level without a row gives a limit of 0, which refuses
        // the purchase.
        const int64_t limit = vipTable.contains(vip) ? number(vipTable[vip].value("buypvp", json(0))) : 0;
        if (c.packs >= limit)
            return world->okReply(json::array({0, "今日购买次数已用完，提升VIP等级可购买更多"}));
        ++c.packs;
        c.attempts += 3;
        return world->okReply(json::array({1, {{"buypvp", c.packs}}}));
    });

    // Fetched before the handle() call below registers the new handler under the same name, since
    // that handler calls this one to get the fight.
    GameServer::Handler fight = server.handler("pvpNew");
    // The recorded fight against the challenged row: a win over a player above
    // swaps the two places, and the log's ranks are the ladder's before and
    // after (element 10, 11 and 13), with the diamonds (element 8) only for a
    // new best rank.
    server.handle("pvpNew", [world, state, counters, standing, fight](const RecordedRequest& request) {
        const std::string uid = request.field("uid");
        {
            // The lock covers the counters only and is released before the fight handler runs. It
            // is taken again for the ladder, so other requests are not held up by the fight.
            std::lock_guard lock(state->mutex);
            Counters& c = counters(uid);
            if (c.attempts <= 0)
                return world->okReply(json::array({0, "挑战次数不足"}));
            --c.attempts;
            // The wait set here is shown by getPvp and can be cleared by clearPktime; this
            // function checks only the attempts.
            c.waitUntil = now() + 300;
        }
        if (!fight)
            return world->okReply(json::array({0, "没有战斗记录"}));
        json reply = fight(request);
        if (!reply.is_array() || reply.size() < 2 || !reply[1].is_array() || reply[1].size() < 2 || !reply[1][1].is_object())
            return reply;
        json& log = reply[1][1]["log"];
        // Index 12 is the last one written below, so a shorter log goes back without the ladder
        // being touched.
        if (!log.is_array() || log.size() < 13)
            return reply;
        const json p = paramList(request);
        std::lock_guard lock(state->mutex);
        Standing& s = standing(uid);
        json* own = rowOf(s.rows, number(json(uid)));
        // The first parameter is the uid of the challenged player. Without a matching row the
        // rival stays null: the fight is still returned, but no places change.
        json* rival = p.empty() ? nullptr : rowOf(s.rows, number(p[0]));
        if (!own)
            return reply;
        const int64_t before = number((*own)["index"]);
        if (rival && log[1].is_array() && log[1].size() > 1 && log[1][1].is_array() && !log[1][1].empty() &&
            log[1][1][0].is_object()) {
            // The recorded opponent gets the name, level and job of the challenged row, so the
            // fight shows the player who was picked. The job is written as a number, the other two
            // as text.
            json& foe = log[1][1][0];
            for (auto [from, to] : {std::pair{"uname", "name"}, {"ulv", "lv"}, {"ujob", "job"}})
                if (rival->contains(from))
                    foe[to] = to == std::string("job") ? json(number((*rival)[from])) : json(textOf((*rival)[from]));
        }
        // The first log element is 1 for a win. Winning at rank 8 against rank 5 gives the player
        // 5 and the rival 8; winning against a lower-placed player changes nothing.
        if (number(log[0]) == 1 && rival && number((*rival)["index"]) < before) {
            (*own)["index"] = number((*rival)["index"]);
            (*rival)["index"] = before;
            std::stable_sort(s.rows.begin(), s.rows.end(),
                             [](const json& a, const json& b) { return number(a.value("index", json(0))) < number(b.value("index", json(0))); });
            // After the sort the old pointer refers to whichever row now stands in that place, so
            // the player's row is looked up again. The rival pointer is stale from here on for the
            // same reason.
            own = rowOf(s.rows, number(json(uid)));
        }
        const int64_t after = number((*own)["index"]);
        // Must run before best is updated below. With a best of 8, reaching 5 keeps the diamonds;
        // the next fight that ends at 5 compares 5 with 5 and sets them to 0.
        log[7] = after < s.best ? number(log[7]) : 0;
        // The element numbers in the comment above count from 1, so element 10 is index 9.
        log[9] = before;
        log[10] = after;
        log[12] = after;
        s.best = std::min(s.best, after);
        return reply;
    });

    // The earlier arena screen: the ladder apart from the player's own row,
    // each with its rank's reward, and the wait of 300 s after a fight.
    server.handle("getPvp", [world, state, counters](const RecordedRequest& request) {
        const std::string uid = request.field("uid");
        json opponents = json::array(), own = {{"index", 0}};
        for (json row : world->get("arena").value("ladder", json::array())) {
            const int64_t rank = number(row.value("index", json(0)));
            // Set before the rows are told apart, because the player's own entry takes its reward
            // from the row as well.
            row["awards"] = awards(rank);
            if (row.value("uid", json()) == "self")
                own = {{"index", rank}, {"awards", row["awards"]}};
            else
                opponents.push_back(std::move(row));
        }
        std::lock_guard lock(state->mutex);
        // Once the wait is over the difference turns negative, so it is held at 0.
        own["pkleft"] = std::max<int64_t>(0, counters(uid).waitUntil - now());
        return world->okReply(json::array({1, std::move(opponents), std::move(own)}));
    });
    // Adds a single attempt to the same counter that buyPvpNew raises by three. The attempt is
    // added only after the charge succeeds, and the purchase does not count towards the VIP limit.
    server.handle("buyPvp", [world, state, counters](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        Counters& c = counters(request.field("uid"));
        if (!world->charge(request.field("uid"), World::kDiamonds, 50))
            return world->okReply(json::array({0, "元宝不足"}));
        ++c.attempts;
        return world->okReply(json::array({1, ""}));
    });
    // The wait's whole minutes left price its clearing: 4 -> 50 ... 0 -> 10.
    server.handle("clearPktime", [world, state, counters](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        Counters& c = counters(request.field("uid"));
        const int64_t left = c.waitUntil - now();
        if (left <= 0)
            return world->okReply(json::array({0, "无需清除等待时间"}));
        // Right after a fight 300 seconds give 5 whole minutes, which the cap turns into 4, so the
        // price is 50. With 125 seconds left it is 30, and under a minute 10.
        const int64_t price = std::min<int64_t>(4, left / 60) * 10 + 10;
        if (!world->charge(request.field("uid"), World::kDiamonds, price))
            return world->okReply(json::array({0, "元宝不足"}));
        c.waitUntil = 0;
        return world->okReply(json::array({1, ""}));
    });

    // Looks for a record stored under the uid first and falls back to the default one. Only
    // without a default does the request fail.
    server.handle("getPvpDetail", [world](const RecordedRequest& request) {
        const json param = json::parse(request.field("param"), nullptr, false);
        const std::string uid = param.is_array() && !param.empty() ? std::to_string(number(param[0])) : "";
        const json arena = world->get("arena");
        const json details = arena.value("details", json::object());
        if (details.contains(uid))
            return world->okReply(details[uid]);
        // Anyone else the ladder or a board lists: the default record in
        // that player's own name, level, job and power.
        json row;
        // Takes the first row with this uid: once row is set, later matches are ignored. The
        // ladder is searched before the boards, so its data wins for a player who is in both.
        auto look = [&](const json& list) {
            if (list.is_array())
                for (const auto& r : list)
                    if (row.is_null() && r.is_object() && std::to_string(number(r.value("uid", json(0)))) == uid)
                        row = r;
        };
        look(arena.value("ladder", json::array()));
        for (const auto& board : arena.value("boards", json::array()))
            look(board);
        if (!details.contains("default"))
            return world->okReply(json::array({0, "查无此人"}));
        // A copy, so one player's details do not end up in the default record.
        json reply = details["default"];
        if (row.is_object() && reply.is_array() && reply.size() > 1 && reply[1].is_object()) {
            for (const char* key : {"uname", "ulv", "ujob"})
                if (row.contains(key))
                    reply[1][key] = row[key];
            // The power sits one level deeper than the other fields, in the first entry of a
            // nested list, so each level is checked before it is written.
            if (row.contains("zhanli") && reply[1].contains("ppppp") && reply[1]["ppppp"].is_array() && !reply[1]["ppppp"].empty() &&
                reply[1]["ppppp"][0].is_object())
                reply[1]["ppppp"][0]["zhanli"] = number(row["zhanli"]);
        }
        return world->okReply(reply);
    });

    // Gives the first row of each board as a list of one. An empty board yields an empty list
    // instead of being skipped, which keeps the positions in line with the boards.
    server.handle("TopTop", [world](const RecordedRequest&) {
        json leaders = json::array();
        for (const json& board : world->get("arena").value("boards", json::array())) {
            json first = json::array();
            if (board.is_array() && !board.empty())
                first.push_back(board[0]);
            leaders.push_back(std::move(first));
        }
        return world->okReply(json::array({1, std::move(leaders)}));
    });
    // The order matters: a name's position here is the index of its board in the world's "boards"
    // list.
    const char* boards[] = {"TopZhanLi", "TopZhanShi", "TopLieRen", "TopFaShi", "TopJueDouShi", "TopClub", "TopCup"};
    for (size_t i = 0; i < std::size(boards); ++i)
        server.handle(boards[i], [world, i](const RecordedRequest&) {
            // The boards are read on each request. A name beyond the end of the world's list gets
            // an empty board rather than an error.
            const json all = world->get("arena").value("boards", json::array());
            return world->okReply(json::array({1, i < all.size() ? all[i] : json::array()}));
        });
}

} // namespace localserver
