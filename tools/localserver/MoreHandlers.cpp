/*
 * Answers the worship, title, signature and first-chat calls from state held in memory. The
 * handlers share one State through a shared pointer and take its mutex before they touch an
 * account. An account's record is built from the world's "social" block on its first request that
 * gets that far, and later requests change that copy. Worshipping raises the counts in the lists
 * and counters, and the tier rewards are then judged by those counters.
 */
#include "tools/localserver/MoreHandlers.h"

#include <map>
#include <mutex>

#include "tools/localserver/Values.h"

namespace localserver {

namespace {

using json = nlohmann::json;

int64_t whole(const json& v) { return number(v); }

// Returns a copy, so changing the result leaves the record as it was. The fallback covers a
// missing key or a record that is no object; a key that is present but holds null still yields
// that null.
json member(const json& record, const char* key, json fallback = nullptr)
{
    return record.is_object() && record.contains(key) ? record[key] : std::move(fallback);
}

json param(const RecordedRequest& request)
{
    // With exceptions turned off, malformed text parses to a discarded value, which is not an
    // array. It therefore comes out as an empty list, and handlers need to check only the size
    // before indexing.
    json value = json::parse(request.field("param"), nullptr, false);
    return value.is_array() ? value : json::array();
}

// A listed player as getLangyaInfo lists it.
json entryOf(const json& who)
{
    json player = {{"uid", whole(member(who, "uid", 0))}, {"ujob", whole(member(who, "ujob", 1))},
                   {"ulv", whole(member(who, "ulv", 1))}, {"uname", member(who, "uname", "")},
                   {"zhanli", whole(member(who, "zhanli", 0))}};
    // Copied only when the source has it, so other players' entries carry no "cname" key at all.
    if (who.contains("cname"))
        player["cname"] = who["cname"];
    // The player sits under the key "0" while the worship count stays beside it; getUworshipReward
    // relies on this nesting to find and raise an entry.
    return {{"0", player}, {"type", whole(member(who, "type", 0))}, {"count", whole(member(who, "count", 0))}};
}

struct Account {
    bool reported = false;
    bool refusedOnce = false;
    std::string sig;
    json titles = json::array();
    json kings = json::array(), leaders = json::array();
    json counters = json::object();
};

// The mutex guards byUid and the accounts in it. The table in like is filled before the handlers
// are registered and not written afterwards, so it is read without the lock.
struct State {
    std::mutex mutex;
    std::map<std::string, Account> byUid;
    json like;
};

// The caller must hold state.mutex, and keep it while using the returned reference. Adding other
// accounts does not invalidate that reference, because std::map does not move its elements.
Account& accountOf(State& state, const std::shared_ptr<World>& world, const RecordedRequest& request)
{
    const std::string uid = request.field("uid");
    auto found = state.byUid.find(uid);
    if (found != state.byUid.end())
        return found->second;
    const json social = world->get("social");
    Account fresh;
    fresh.sig = member(social, "sig", "").is_string() ? member(social, "sig", "").get<std::string>() : "";
    for (const auto& id : member(social, "titles", json::array()))
        fresh.titles.push_back({{"chid", whole(id)}, {"uid", whole(json(uid))}});
    fresh.counters = member(social, "counters", json::object());
    // Makes sure each counter exists as a number, 0 when the world gives none, so handlers can
    // compare and raise them without checking for the key.
    for (const char* key : {"type1", "type2", "count1", "count2", "bag1", "bag2", "bag3"})
        fresh.counters[key] = whole(member(fresh.counters, key, 0));
    json player = world->get("player");
    const json own = world->accountOf(uid);
    // The account's own player fields override the world's general player; fields it lacks keep
    // the general value.
    if (own.is_object() && own.contains("player") && own["player"].is_object())
        player.update(own["player"]);
    // The account's own entry starts from count1, so the count shown in the list and the one used
    // for rewards begin equal.
    fresh.kings.push_back(entryOf({{"uid", whole(json(uid))}, {"uname", member(player, "uname", "")},
                                   {"ujob", member(player, "ujob", 1)}, {"ulv", member(player, "ulv", 1)},
                                   {"zhanli", member(player, "zhanli", 0)}, {"count", fresh.counters["count1"]}}));
    for (const auto& who : member(social, "kings", json::array()))
        fresh.kings.push_back(entryOf(who));
    for (const auto& who : member(social, "leaders", json::array()))
        fresh.leaders.push_back(entryOf(who));
    return state.byUid.emplace(uid, std::move(fresh)).first->second;
}

} // namespace

void installMoreHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir)
{
    auto state = std::make_shared<State>();
    state->like = readTableFile(configDir + "/cfg_like.json");

    server.handle("sendWorldChartMessage", [world, state](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        Account& account = accountOf(*state, world, request);
        if (!account.refusedOnce) {
            // Set before returning, so the account's next message gets past this branch.
            account.refusedOnce = true;
            return json::array({0, "首次发言上报失败，请稍后再试"});
        }
        account.reported = true;
        return world->okReply(json::array({1}));
    });
    server.handle("getUserSig", [world, state](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        return world->okReply(json::array({1, accountOf(*state, world, request).sig}));
    });
    server.handle("setUserSig", [world, state](const RecordedRequest& request) {
        const json p = param(request);
        if (p.size() != 1 || !p[0].is_string())
            return world->okReply(json::array({0, "签名格式错误"}));
        // Locked after the check, so a malformed request neither waits for the mutex nor creates
        // an account record.
        std::lock_guard lock(state->mutex);
        accountOf(*state, world, request).sig = p[0].get<std::string>();
        return world->okReply(json::array({1}));
    });
    server.handle("setChenghao", [world, state](const RecordedRequest& request) {
        const json p = param(request);
        if (p.size() != 1)
            return world->okReply(json::array({0, "参数错误"}));
        const int64_t id = whole(p[0]);
        std::lock_guard lock(state->mutex);
        Account& account = accountOf(*state, world, request);
        // Id 0 passes without being among the titles.
        bool owned = id == 0;
        for (const auto& t : account.titles)
            owned = owned || whole(t["chid"]) == id;
        return world->okReply(owned ? json::array({1}) : json::array({0, "尚未获得该称号"}));
    });
    server.handle("getAllChenghao", [world, state](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        return world->okReply(json::array({1, accountOf(*state, world, request).titles}));
    });
    server.handle("getLangyaInfo", [world, state](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        Account& account = accountOf(*state, world, request);
        return world->okReply(json::array({1, account.kings, account.leaders, account.counters}));
    });
    // [uid, type]: one worship of a listed player.
    server.handle("getUworshipReward", [world, state](const RecordedRequest& request) {
        const json p = param(request);
        if (p.size() != 2)
            return world->okReply(json::array({0, "参数错误"}));
        const int64_t uid = whole(p[0]), type = whole(p[1]);
        if (type != 1 && type != 2)
            return world->okReply(json::array({0, "参数错误"}));
        std::lock_guard lock(state->mutex);
        Account& account = accountOf(*state, world, request);
        json& done = account.counters[type == 1 ? "type1" : "type2"];
        // The limit is tested before the raise: with type1 at 3 a worship still passes and makes
        // it 4, and the next is refused.
        if (whole(done) >= (type == 1 ? 4 : 3))
            return world->okReply(json::array({0, "今日膜拜次数已用完"}));
        json& list = type == 1 ? account.kings : account.leaders;
        for (auto& entry : list) {
            if (whole(entry["0"]["uid"]) != uid)
                continue;
            entry["count"] = whole(entry["count"]) + 1;
            // Only worship of the account itself feeds the counter that getLangyaReward compares
            // with a tier's need; worship of others raises just their entry.
            if (uid == whole(json(request.field("uid"))))
                account.counters[type == 1 ? "count1" : "count2"] = entry["count"];
            // Counted only once the player is found, so an unknown uid uses up no attempt.
            done = whole(done) + 1;
            return world->okReply(json::array(
                {1, {{"itemid", 18004}, {"itemnum", 1}, {"coin", 2000}, {"ug", type == 1 ? 5 : 0}, {"count", entry["count"]}}}));
        }
        return world->okReply(json::array({0, "没有这位玩家"}));
    });
    // [tier, type]: the rewards of a reached tier, once.
    server.handle("getLangyaReward", [world, state](const RecordedRequest& request) {
        const json p = param(request);
        // A wrong number of parameters turns both values into 0, which the range check below
        // refuses.
        const int64_t tier = p.size() == 2 ? whole(p[0]) : 0, type = p.size() == 2 ? whole(p[1]) : 0;
        if (tier < 1 || tier > 3 || (type != 1 && type != 2))
            return world->okReply(json::array({0, "参数错误"}));
        // Type 1 uses rows 2 to 4 and type 2 rows 5 to 7; tier 3 of type 2, for example, reads row
        // 4 + 3 = 7.
        const json row = member(state->like, std::to_string((type == 1 ? 1 : 4) + tier).c_str(), json::object());
        std::lock_guard lock(state->mutex);
        Account& account = accountOf(*state, world, request);
        json& bag = account.counters["bag" + std::to_string(tier)];
        const int64_t count = whole(account.counters[type == 1 ? "count1" : "count2"]);
        if (whole(bag) == 2)
            return world->okReply(json::array({0, "已经领取过了"}));
        // A bag value of 1 lets the claim through whatever the count; otherwise the count must
        // have reached the row's "time".
        if (whole(bag) != 1 && count < whole(member(row, "time", 0)))
            return world->okReply(json::array({0, "膜拜次数不足"}));
        // Marked as paid under the same lock as the checks, so two simultaneous claims cannot both
        // pass.
        bag = 2;
        json rewards = json::array();
        for (int k = 1; k <= 4; ++k) {
            const int64_t item = whole(member(row, ("item" + std::to_string(k)).c_str(), 0));
            // The first empty slot ends the list: with item1 set and item2 at 0, item3 and item4
            // are not looked at.
            if (item == 0)
                break;
            rewards.push_back({{"itemid", item}, {"itemnum", whole(member(row, ("num" + std::to_string(k)).c_str(), 0))}});
        }
        return world->okReply(json::array({1, rewards}));
    });
}

} // namespace localserver
