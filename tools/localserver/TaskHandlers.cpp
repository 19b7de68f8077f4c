/*
 * Answers the daily task, growth task, invitation, gift and code requests from one in-memory
 * account per player. accountOf() builds the account from the world's data on first use, and later
 * requests change only that copy. The handlers read param, lock the state, check the claim, and
 * record it before they build the reply, so a repeated request finds the claim already made.
 * Rewards that go through paid() are also credited to the player in the world. A malformed param
 * is answered with a bare array, while refusals by the game's rules go through okReply.
 */
#include "tools/localserver/TaskHandlers.h"

#include <cmath>
#include <map>
#include <mutex>

#include "tools/localserver/HandlerBasics.h"
#include "tools/localserver/Values.h"

namespace localserver {

namespace {

using json = nlohmann::json;

// Reads a number from loosely typed JSON: fractions are cut towards zero, numeric strings are
// parsed, and null, other types and non-finite values give 0.
int64_t whole(const json& v)
{
    if (v.is_number())
        return std::isfinite(v.get<double>()) ? static_cast<int64_t>(v.get<double>()) : 0;
    if (v.is_string()) {
        try {
            // stoll takes leading digits, so "12abc" gives 12; it throws on text without a number
            // or out of range, which ends as 0.
            return std::stoll(v.get<std::string>());
        } catch (const std::exception&) {
        }
    }
    return 0;
}

// Strings come without quotes and other values as their JSON text, so the number 42 and the string
// "42" compare equal as invite codes.
std::string text(const json& v) { return v.is_string() ? v.get<std::string>() : v.is_null() ? "" : v.dump(); }

// Returns a copy, so changing the result does not change the record. The fallback covers a missing
// key and a record that is not an object; a key that is present with null gives null.
json member(const json& record, const char* key, json fallback = nullptr)
{
    return record.is_object() && record.contains(key) ? record[key] : std::move(fallback);
}

// Malformed JSON or a non-array becomes an empty array, which the handlers' size checks then
// refuse.
json param(const RecordedRequest& request)
{
    json value = json::parse(request.field("param"), nullptr, false);
    return value.is_array() ? value : json::array();
}

// One account's task, invite and gift state.
struct Account {
    json progress = json::array(); // {tid, process, ts}
    // The claim time keeps a chest closed for 86400 seconds and is sent to the client.
    std::map<int64_t, int64_t> chestClaims; // threshold -> time
    json grow = json::array();
    // Holds the player's own id as ukey, the accepted inviter as fkey, and arg1 to arg7, where a
    // non-zero value makes that row's reward claimable.
    json invite = json::object();
    json friends = json::array();
    json gifts = json::array();
    std::map<std::string, bool> usedCodes;
    bool shareRewardTaken = false;
};

struct State {
    // Guards byUid and the accounts in it; the three tables are only read once the handlers are
    // installed.
    std::mutex mutex;
    std::map<std::string, Account> byUid;
    json task, taskreward, growwork;
};

// The caller must hold state.mutex while it uses the result. The reference stays valid when other
// accounts are added, since std::map does not move its entries.
Account& accountOf(State& state, const std::shared_ptr<World>& world, const std::string& uid)
{
    auto found = state.byUid.find(uid);
    if (found != state.byUid.end())
        return found->second;
    Account fresh;
    const json tasks = world->get("tasks");
    const int64_t t = now();
    // daysAgo becomes a time stamp: 0 gives t and counts towards today's liveness, while 1 gives t
    // - 86400, which is just too old.
    for (const auto& p : member(tasks, "progress", json::array()))
        fresh.progress.push_back({{"tid", whole(member(p, "tid", 0))},
                                  {"process", whole(member(p, "process", 0))},
                                  {"ts", t - 86400 * whole(member(p, "daysAgo", 0))}});
    // Chests listed as claimed are stamped with the present time, so they stay closed for a day
    // from the account's first request.
    for (const auto& live : member(tasks, "claimed", json::array()))
        fresh.chestClaims[whole(live)] = t;
    fresh.grow = member(tasks, "grow", json::array());
    const json invite = world->get("invite");
    fresh.invite = member(invite, "record", json::object());
    // Subscripting by key throws on a value such as an array or a string, hence the test.
    if (fresh.invite.is_object())
        fresh.invite["ukey"] = uid;
    fresh.friends = member(invite, "friends", json::array());
    fresh.gifts = member(world->get("gifts"), "list", json::array());
    return state.byUid.emplace(uid, std::move(fresh)).first->second;
}

// Builds the reply of the task list: 1, the task rows, the liveness record, the progress list and
// the time. livenessOf() reads the record by its position 2, so the order must not change on its
// own.
json dailyPayload(const State& state, const Account& account)
{
    json rows = json::array();
    int64_t sum = 0;
    for (const auto& [key, row] : state.task.items()) {
        // A row without an id takes its table key instead.
        const int64_t id = whole(member(row, "id", key));
        rows.push_back({{"taskId", id},
                        {"taskTitle", member(row, "title", "")},
                        {"taskDetail", member(row, "des", "")},
                        {"liveness", whole(member(row, "liveness", 0))},
                        {"times", whole(member(row, "needtimes", 0))}});
    }
    const int64_t t = now();
    for (const auto& p : account.progress) {
        // Progress is matched by the table key, so tid must equal the key of its row; an unknown
        // tid adds nothing.
        const json row = member(state.task, std::to_string(whole(p["tid"])).c_str());
        // A task counts whole or not at all, and for 86400 seconds from its stamp, not until
        // midnight. With needtimes 3, process 3 adds the row's liveness and process 2 adds
        // nothing.
        if (row.is_object() && t - whole(p["ts"]) < 86400 && whole(p["process"]) >= whole(member(row, "needtimes", 0)))
            sum += whole(member(row, "liveness", 0));
    }
    json record = {{"liveness", sum}};
    // A chest with threshold 50 appears as "gift50" with its claim time.
    for (const auto& [live, at] : account.chestClaims)
        record["gift" + std::to_string(live)] = at;
    return json::array({1, rows, record, account.progress, t});
}

// What a reply pays is the player's for the run; its experience moves the level.
json paid(const std::shared_ptr<World>& world, const std::string& uid, json rewards)
{
    // rewardRecords is handed this total, so it has to run before addExperience uses it. The list
    // is returned so that a handler can pay and reply in one expression.
    int64_t experience = 0;
    world->grantAll(uid, rewardRecords(rewards, experience));
    world->addExperience(uid, experience);
    return rewards;
}

// Takes the sum from the payload, so the chest check uses the same figure the client is shown.
int64_t livenessOf(const State& state, const Account& account) { return whole(dailyPayload(state, account)[2]["liveness"]); }

// The claim value of a row, such as arg3 for row 3; a missing one counts as 0, nothing to claim.
json inviteRow(const Account& account, int row) { return member(account.invite, ("arg" + std::to_string(row)).c_str(), 0); }

} // namespace

void installTaskHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir)
{
    auto state = std::make_shared<State>();
    state->task = readTableFile(configDir + "/cfg_task.json");
    state->taskreward = readTableFile(configDir + "/cfg_taskreward.json");
    state->growwork = readTableFile(configDir + "/cfg_growwork.json");

    server.handle("getTaskList", [world, state](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        return world->okReply(dailyPayload(*state, accountOf(*state, world, request.field("uid"))));
    });

    // [threshold]: that chest, once the liveness of today reaches it.
    server.handle("getTaskGift", [world, state](const RecordedRequest& request) {
        const json p = param(request);
        if (p.size() != 1 || !p[0].is_number_integer())
            return json::array({0, "参数错误"});
        const int64_t live = p[0].get<int64_t>();
        bool known = false;
        for (const auto& [key, row] : state->taskreward.items())
            known = known || whole(member(row, "live", 0)) == live;
        std::lock_guard lock(state->mutex);
        Account& account = accountOf(*state, world, request.field("uid"));
        if (!known)
            return world->okReply(json::array({0, "没有这个宝箱"}));
        // count() comes first because operator[] would insert a zero time for an unclaimed chest,
        // and dailyPayload would then report that chest as claimed.
        if (account.chestClaims.count(live) && now() - account.chestClaims[live] < 86400)
            return world->okReply(json::array({0, "今日已领取"}));
        if (livenessOf(*state, account) < live)
            return world->okReply(json::array({0, "活跃度不足"}));
        // A claim spends no liveness, so with enough of it several chests can be opened one after
        // another.
        account.chestClaims[live] = now();
        return world->okReply(dailyPayload(*state, account));
    });

    server.handle("getGrowTaskList", [world, state](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        return world->okReply(json::array({1, accountOf(*state, world, request.field("uid")).grow}));
    });

    // [type]: the current task of that type, once done; the type moves on.
    server.handle("getGrowTaskGift", [world, state](const RecordedRequest& request) {
        const json p = param(request);
        if (p.size() != 1 || !p[0].is_number_integer())
            return json::array({0, "参数错误"});
        std::lock_guard lock(state->mutex);
        Account& account = accountOf(*state, world, request.field("uid"));
        // A reference, so that the new nowid is stored in the account.
        for (auto& s : account.grow) {
            if (whole(member(s, "gtype", 0)) != p[0].get<int64_t>())
                continue;
            const int64_t nowid = whole(member(s, "nowid", 0));
            const json row = member(state->growwork, std::to_string(nowid).c_str());
            const int64_t process = whole(member(s, "process", 0)), need = whole(member(row, "needtimes", 0));
            // For ids 112000 to 112999 a lower value is better: with needtimes 100, process 80 is
            // done. Elsewhere process must reach needtimes. An id without a row counts as
            // unfinished, which also stops a type after its last task.
            const bool done = row.is_object() && (nowid / 1000 == 112 ? process <= need : process >= need);
            if (!done)
                return world->okReply(json::array({0, "任务尚未完成"}));
            json rewards = json::array();
            // A row has up to two rewards, item1 with num1 and item2 with num2; an item of 0 is
            // left out.
            for (int k = 1; k <= 2; ++k) {
                const int64_t item = whole(member(row, ("item" + std::to_string(k)).c_str(), 0));
                if (item != 0)
                    rewards.push_back({item, whole(member(row, ("num" + std::to_string(k)).c_str(), 0))});
            }
            // The next task of a type is the next id, so a type's ids must follow each other
            // without gaps. process is left as it is and is measured against the next row.
            s["nowid"] = nowid + 1;
            return world->okReply(json::array({1, paid(world, request.field("uid"), rewards)}));
        }
        return world->okReply(json::array({0, "没有这个成长任务"}));
    });

    server.handle("initInviteInfo", [world](const RecordedRequest&) { return world->okReply(json::array({1})); });

    server.handle("getInviteInfo", [world, state](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        const Account& account = accountOf(*state, world, request.field("uid"));
        return world->okReply(json::array({1, account.invite, account.friends}));
    });

    // [code]: the inviter's id, as a number or a text.
    server.handle("inputInviteCode", [world, state](const RecordedRequest& request) {
        const json p = param(request);
        if (p.size() != 1 || (!p[0].is_number_integer() && !p[0].is_string()))
            return json::array({0, "参数错误"});
        const std::string code = text(p[0]);
        std::lock_guard lock(state->mutex);
        Account& account = accountOf(*state, world, request.field("uid"));
        // An empty fkey or "0" means no inviter yet; another value blocks a second code.
        const std::string own = text(member(account.invite, "fkey", ""));
        if (!own.empty() && own != "0")
            return world->okReply(json::array({0, "已经填写过邀请ID"}));
        bool known = false;
        for (const auto& c : member(world->get("invite"), "codes", json::array()))
            known = known || text(c) == code;
        if (!known)
            return world->okReply(json::array({0, "邀请ID不存在"}));
        // Stored before the level check, so the code is used up on both paths below.
        account.invite["fkey"] = code;
        // The home screen (below level 20) claims its reward apart; the hub's
        // id popup, which higher players reach, is paid at once.
        if (whole(member(world->playerOf(request.field("uid")), "ulv", 0)) < 20) {
            // Opens row 7 for getInviteGift, which pays the same "7" rewards that higher players
            // receive right here.
            account.invite["arg7"] = 1;
            return world->okReply(json::array({1, "成功接受邀请"}));
        }
        return world->okReply(json::array(
            {1, paid(world, request.field("uid"), member(member(world->get("invite"), "rewards", json::object()), "7", json::array()))}));
    });

    // The share reward of the hub's invitation page, once a run.
    server.handle("getshareReward", [world, state](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        Account& account = accountOf(*state, world, request.field("uid"));
        if (account.shareRewardTaken)
            return world->okReply(json::array({0, "已经领取过了"}));
        // Set before paying and under the lock, so two requests at once cannot both be paid.
        account.shareRewardTaken = true;
        return world->okReply(json::array({1, paid(world, request.field("uid"), member(world->get("invite"), "shareReward", json::array()))}));
    });

    // [row]: the reward of that row, while its arg allows it.
    server.handle("getInviteGift", [world, state](const RecordedRequest& request) {
        const json p = param(request);
        // The rows run from 1 to 7, which also keeps the cast to int below in range.
        if (p.size() != 1 || !p[0].is_number_integer() || p[0].get<int64_t>() < 1 || p[0].get<int64_t>() > 7)
            return json::array({0, "参数错误"});
        const int row = static_cast<int>(p[0].get<int64_t>());
        std::lock_guard lock(state->mutex);
        Account& account = accountOf(*state, world, request.field("uid"));
        if (whole(inviteRow(account, row)) == 0)
            return world->okReply(json::array({0, "没有可领取的奖励"}));
        // Closes the row before it is paid; a second request then finds 0 and is refused.
        account.invite["arg" + std::to_string(row)] = 0;
        json rewards = json::array();
        // member() returns a copy that the loop keeps alive. Adding the entries one by one leaves
        // rewards an array even when the row's entry is null.
        for (const auto& r : member(member(world->get("invite"), "rewards", json::object()), std::to_string(row).c_str(),
                                    json::array()))
            rewards.push_back(r);
        return world->okReply(json::array({1, paid(world, request.field("uid"), rewards)}));
    });

    // [gid, version]: a claimable gift, then the new list.
    server.handle("getGiftNew", [world, state](const RecordedRequest& request) {
        const json p = param(request);
        // The version has to be a string, but only the gid chooses the gift.
        if (p.size() != 2 || !p[0].is_string() || !p[1].is_string())
            return json::array({0, "参数错误"});
        std::lock_guard lock(state->mutex);
        Account& account = accountOf(*state, world, request.field("uid"));
        for (auto& gift : account.gifts) {
            if (text(member(gift, "gid", "")) != p[0].get<std::string>())
                continue;
            // Only stat 1 can be claimed; 2 marks a gift as taken.
            if (whole(member(gift, "stat", 0)) != 1)
                return world->okReply(json::array({0, "礼包已领取"}));
            // Changed before the reply is built, so the list sent back already shows the gift as
            // taken.
            gift["stat"] = 2;
            return world->okReply(json::array({1, member(gift, "gift", json::array()), json::array({1, account.gifts})}));
        }
        return world->okReply(json::array({0, "没有这个礼包"}));
    });

    // ["code"]: its rewards, once per account.
    server.handle("getCdkeyReward", [world, state](const RecordedRequest& request) {
        const json p = param(request);
        if (p.size() != 1 || !p[0].is_string())
            return json::array({0, "参数错误"});
        const std::string code = p[0].get<std::string>();
        // The code is the key of its rewards. An unknown code gives null, which the array check
        // below refuses.
        const json rewards = member(world->get("cdkeys"), code.c_str());
        std::lock_guard lock(state->mutex);
        Account& account = accountOf(*state, world, request.field("uid"));
        if (!rewards.is_array())
            return world->okReply(json::array({0, "兑换码无效"}));
        // operator[] adds a false entry for a new code. As the validity check comes first, only
        // codes the world knows enter the map.
        if (account.usedCodes[code])
            return world->okReply(json::array({0, "兑换码已使用"}));
        account.usedCodes[code] = true;
        return world->okReply(json::array({1, "", 0, paid(world, request.field("uid"), rewards)}));
    });
}

} // namespace localserver
