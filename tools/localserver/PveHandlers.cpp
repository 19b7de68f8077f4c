/*
 * Answers the tower, world-boss and trial requests from one State block, built once at install
 * time from two design tables and the world's "player" and "pve" members. The handlers share that
 * block through a shared_ptr, so it lives as long as they do, and each one holds the mutex for its
 * whole run. The state is not keyed by account: only the diamond charges and the sweep's VIP and
 * level check look at the asking uid. A reply's first element is 1 for success and 0, followed by
 * a message, for a refusal.
 */
#include "tools/localserver/PveHandlers.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <mutex>

#include "tools/localserver/HandlerBasics.h"

namespace localserver {

namespace {

using json = nlohmann::json;

// Reads a number that may arrive as a JSON number or as text. Fractions round down, so 2.9 gives
// 2; text is read up to its first non-digit, so "12,5" gives 12. Text without leading digits or
// out of range, null, and other types give 0, which callers treat as absent.
int64_t number(const json& v)
{
    if (v.is_number())
        return static_cast<int64_t>(std::floor(v.get<double>()));
    if (v.is_string()) {
        try {
            return std::stoll(v.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return 0;
}

// Parses with exceptions turned off, so malformed text and anything but an array come back as an
// empty array. Callers then only need to test for empty before reading p[0].
json params(const RecordedRequest& request)
{
    json p = json::parse(request.field("param"), nullptr, false);
    return p.is_array() ? p : json::array();
}

// The methods below do not lock; the calling handler must already hold the mutex. Locking again
// inside them would be an error, as std::mutex is not recursive.
struct State {
    std::mutex mutex;
    // Indexed by difficulty minus one. A floor id is difficulty * 1000 + floor, so 1000, 2000 and
    // 3000 mean that no floor is cleared yet. progress falls back on a reset while best stays.
    int64_t progress[3] = {1000, 2000, 3000}, best[3] = {1000, 2000, 3000}, resets[3] = {0, 0, 0};
    std::vector<int64_t> opened;
    json holders = json::array();
    int64_t vip = 0, level = 1;
    json tower;
    json gifts = json::array();
    json giftTable;
    json bosses = json::array();
    json ranking = json::array();
    int64_t clockStart = 0, ownTs = 0, ownAtk = 0, ownRank = 0;
    std::chrono::steady_clock::time_point started = std::chrono::steady_clock::now();
    json trials = json::object();

    // Advances the player's starting ts by the seconds elapsed since this State was built. The
    // steady clock keeps it from jumping when the system time is changed.
    int64_t now() const
    {
        return clockStart + std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - started).count();
    }
    // The local string hides the member of the same name, so the list of opened floors has to be
    // reached through this->. With 1005 and 1010 opened, rewardids becomes "1005,1010"; with none
    // it is empty.
    json record() const
    {
        std::string opened;
        for (size_t i = 0; i < this->opened.size(); ++i)
            opened += (i ? "," : "") + std::to_string(this->opened[i]);
        return {{"tids", std::to_string(progress[0]) + "," + std::to_string(progress[1]) + "," + std::to_string(progress[2])},
                {"maxtid1", best[0]}, {"maxtid2", best[1]}, {"maxtid3", best[2]},
                {"pvttime1", std::to_string(resets[0])}, {"pvttime2", std::to_string(resets[1])},
                {"pvttime3", std::to_string(resets[2])}, {"rewardids", opened}, {"refreshtime", 0}};
    }
    // A floor missing from the table gives an empty object, so callers can use value() with a
    // default instead of checking first.
    json towerRow(int64_t floor) const
    {
        auto it = tower.find(std::to_string(floor));
        return it == tower.end() ? json::object() : *it;
    }
    // The box of a floor: its items, a piece as a bare design id.
    json boxItems(int64_t floor) const
    {
        json row = towerRow(floor), items = json::array();
        for (int j = 1; j <= 3; ++j) {
            const int64_t drop = number(row.value("drop" + std::to_string(j), json(0)));
            // A skipped slot does not end the loop, so a later slot of the same floor still
            // counts.
            if (drop != 0 && drop != 6)
                items.push_back({{"itemid", drop}, {"count", number(row.value("num" + std::to_string(j), json(0)))}});
        }
        return items;
    }
    // Not a plain read: each call takes 1500 from the first boss that still has hit points,
    // stopping at 0, and then leaves the loop. Later bosses are untouched until the earlier ones
    // are down. A boss at 1000 goes to 0, and the next call moves on to the one after it.
    json worldBoss()
    {
        const int64_t t = now();
        // Each boss loses a share of its pool every second the hour is open.
        for (auto& boss : bosses) {
            int64_t left = number(boss["temphp"]);
            if (left > 0) {
                left = std::max<int64_t>(0, left - 1500);
                boss["temphp"] = left;
                break;
            }
        }
        return json::array({1, bosses, ranking, {{"ts", ownTs}, {"nts", t}, {"atk", ownAtk}, {"myrank", ownRank}}});
    }
};

// Gives 1 to 3, or 0 for a missing or out-of-range value. Callers must refuse 0 before using k - 1
// as an index.
int difficulty(const json& p)
{
    const int64_t k = p.empty() ? 0 : number(p[0]);
    return k >= 1 && k <= 3 ? static_cast<int>(k) : 0;
}

} // namespace

void installPveHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir)
{
    // Filled in below before any handler is registered, so this part needs no lock. The world is
    // read here once; later changes to its "pve" member do not reach the running state.
    auto state = std::make_shared<State>();
    state->tower = readTableFile(configDir + "/cfg_tower.json");
    state->giftTable = readTableFile(configDir + "/cfg_worldbossgift.json");
    json player = world->get("player");
    if (player.is_object()) {
        state->vip = number(player.value("vip", json(0)));
        state->level = number(player.value("ulv", json(1)));
        state->clockStart = number(player.value("ts", json(0)));
    }
    json pve = world->get("pve");
    if (pve.is_object()) {
        json tower = pve.value("tower", json::object());
        for (int k = 0; k < 3; ++k) {
            // The size check lets a short or missing list keep the defaults for the remaining
            // difficulties.
            if (tower.contains("progress") && tower["progress"].size() > static_cast<size_t>(k))
                state->progress[k] = number(tower["progress"][k]);
            if (tower.contains("best") && tower["best"].size() > static_cast<size_t>(k))
                state->best[k] = number(tower["best"][k]);
        }
        for (const auto& f : tower.value("opened", json::array()))
            state->opened.push_back(number(f));
        state->holders = tower.value("holders", json::array());
        json boss = pve.value("worldBoss", json::object());
        state->bosses = boss.value("bosses", json::array());
        state->ranking = boss.value("ranking", json::array());
        state->ownAtk = number(boss.value("atk", json(0)));
        state->ownRank = number(boss.value("myrank", json(0)));
        state->gifts = pve.value("gifts", json::array());
        state->trials = pve.value("trials", json::object());
    }
    // Must follow the reading of clockStart, from which it is derived.
    state->ownTs = state->clockStart - 600;

    // A refusal still travels as an ok reply; the leading 0 tells it apart.
    auto refused = [world](const char* text) { return world->okReply(json::array({0, text})); };

    server.handle("getMyPvtInfo", [world, state](const RecordedRequest&) {
        std::lock_guard lock(state->mutex);
        return world->okReply(json::array({1, state->record(), state->holders}));
    });
    server.handle("buyPvt", [world, state, refused](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        const int k = difficulty(params(request));
        if (k == 0)
            return refused("参数错误");
        static constexpr int64_t prices[] = {0, 50, 100};
        // Comes before the price lookup because the count indexes prices: counts 0, 1 and 2 cost
        // 0, 50 and 100, and a count of 3 would read past the end.
        if (state->resets[k - 1] >= 3)
            return refused("重置次数已用完");
        // The charge is the last condition, so a request refused for another reason costs nothing.
        if (!world->charge(request.field("uid"), World::kDiamonds, prices[state->resets[k - 1]]))
            return refused("元宝不足");
        state->resets[k - 1] += 1;
        // Back to the start of the difficulty, 2000 for the second. best is left alone, which is
        // what gives pvtQuick floors to sweep again.
        state->progress[k - 1] = k * 1000;
        return world->okReply(json::array({1, state->record(), state->holders}));
    });
    server.handle("pvtQuick", [world, state, refused](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        const int k = difficulty(params(request));
        if (k == 0)
            return refused("参数错误");
        // The asking account's own VIP and level, as its login record shows them.
        const json player = world->playerOf(request.field("uid"));
        // An account the world does not know falls back to the values read from the "player"
        // member at install.
        const bool known = player.is_object();
        const int64_t vip = known ? number(player.value("vip", json(0))) : state->vip;
        const int64_t level = known ? number(player.value("ulv", json(1))) : state->level;
        // Either condition is enough: VIP 6 at level 1 passes, and so does level 50 without VIP.
        if (vip < 6 && level < 50)
            return refused("VIP6或50级开启扫荡");
        if (state->progress[k - 1] >= state->best[k - 1])
            return refused("没有可以扫荡的层数");
        json entries = json::array(), totals = json::array();
        int64_t exp = 0, coin = 0;
        // Covers the floors after progress up to and including best. With progress 1000 and best
        // 1003 it lists 1001, 1002 and 1003; progress then becomes 1003 and a second sweep is
        // refused until a reset.
        for (int64_t f = state->progress[k - 1] + 1; f <= state->best[k - 1]; ++f) {
            json row = state->towerRow(f);
            const int64_t e = number(row.value("exp", json(0))), c = number(row.value("coin", json(0)));
            exp += e;
            coin += c;
            entries.push_back(json::array({f, json::array(), json::array({{{"itemid", 5}, {"count", e}}, {{"itemid", 1}, {"count", c}}})}));
        }
        totals.push_back({{"itemid", 5}, {"count", exp}});
        totals.push_back({{"itemid", 1}, {"count", coin}});
        state->progress[k - 1] = state->best[k - 1];
        return world->okReply(json::array({1, json::array({0}), totals, state->record(), 0, entries}));
    });
    server.handle("getpvtreward", [world, state, refused](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        json p = params(request);
        const int64_t f = p.empty() ? 0 : number(p[0]);
        // Integer division recovers the difficulty: 2015 gives 2. The range check on k has to come
        // before best[k - 1] is read.
        const int k = static_cast<int>(f / 1000);
        if (k < 1 || k > 3 || number(state->towerRow(f).value("extrabox", json(0))) != 1)
            return refused("该层没有宝箱");
        if (std::find(state->opened.begin(), state->opened.end(), f) != state->opened.end())
            return refused("宝箱已领取");
        // Measured against best, not progress, so a reset does not take away the right to an
        // unopened box.
        if (f > state->best[k - 1])
            return refused("尚未通关该层");
        state->opened.push_back(f);
        return world->okReply(json::array({1, json::array({0}), state->boxItems(f)}));
    });
    server.handle("getpvtrewardall", [world, state, refused](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        json p = params(request);
        const std::string floors = p.empty() || !p[0].is_string() ? "" : p[0].get<std::string>();
        json reply = json::array({1});
        size_t start = 0;
        // Walks a comma-separated list such as "1005,1010". An empty piece reads as 0, gives k = 0
        // and is skipped.
        while (start <= floors.size() && !floors.empty()) {
            size_t comma = floors.find(',', start);
            const int64_t f = number(json(floors.substr(start, comma == std::string::npos ? std::string::npos : comma - start)));
            const int k = static_cast<int>(f / 1000);
            if (k >= 1 && k <= 3 && f <= state->best[k - 1] &&
                std::find(state->opened.begin(), state->opened.end(), f) == state->opened.end()) {
                // Recorded inside the loop, so a floor listed twice in one request is paid only
                // once.
                state->opened.push_back(f);
                reply.push_back(json::array({f, json::array({0}), state->boxItems(f)}));
            }
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        // The reply starts with its success mark, so a size of 1 means no box was opened.
        if (reply.size() == 1)
            return refused("没有可以领取的宝箱");
        return world->okReply(reply);
    });

    server.handle("getWorldBossInfo", [world, state](const RecordedRequest&) {
        std::lock_guard lock(state->mutex);
        return world->okReply(state->worldBoss());
    });
    server.handle("clearWorldBossTime", [world, state, refused](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        if (!world->charge(request.field("uid"), World::kDiamonds, 10))
            return refused("元宝不足");
        const int64_t t = state->now();
        // Sets the mark 60 seconds behind the current clock: at 5000 it becomes 4940.
        // getWorldBossInfo sends the same value from then on.
        state->ownTs = t - 60;
        return world->okReply(
            json::array({1, {{"ts", state->ownTs}, {"nts", t}, {"atk", state->ownAtk}, {"myrank", state->ownRank}}}));
    });
    server.handle("getWorldBossGiftInfo", [world, state](const RecordedRequest&) {
        std::lock_guard lock(state->mutex);
        return world->okReply(json::array({1, state->gifts}));
    });
    server.handle("getWorldBossGift", [world, state, refused](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        json p = params(request);
        const int64_t gid = p.empty() ? 0 : number(p[0]);
        // Taken by reference so that the new getts below is kept in the shared list.
        for (auto& entry : state->gifts) {
            if (number(entry.value("gid", json(0))) != gid)
                continue;
            // The comparison is between JSON values, so only the string "1" can be claimed; a
            // number 1 or a missing field is refused. Claiming turns it into "2", which blocks a
            // second claim.
            if (entry.value("getts", json("0")) != json("1"))
                return refused("奖励不可领取");
            entry["getts"] = "2";
            json row = state->giftTable.value(std::to_string(gid), json::object()), got = json::array();
            for (int k = 1; k <= 3; ++k) {
                const int64_t id = number(row.value("reward" + std::to_string(k), json(0)));
                // The first empty slot ends the list, unlike boxItems, so rewards must fill the
                // slots from 1 upward.
                if (id == 0)
                    break;
                got.push_back(json::array({id, number(row.value("num" + std::to_string(k), json(0)))}));
            }
            return world->okReply(json::array({1, got}));
        }
        return refused("奖励不存在");
    });

    server.handle("getTrialInfo", [world, state](const RecordedRequest&) {
        std::lock_guard lock(state->mutex);
        json left = json::object();
        for (int k = 1; k <= 4; ++k) {
            const std::string key = "type" + std::to_string(k) + "left";
            // A trial type without a stored count is reported as 3. Nothing is written back to
            // trials here.
            left[key] = state->trials.value(key, json(3));
        }
        return world->okReply(json::array({1, left}));
    });
}

} // namespace localserver
