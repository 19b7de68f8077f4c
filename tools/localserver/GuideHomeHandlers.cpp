/*
 * Keeps a guide record and a main task counter per account and answers the guide and home page
 * calls from them. accountOf builds an entry from the world's account record on the first call
 * that needs it; after that the entry, not the world file, is the source. Handlers take the shared
 * mutex before calling accountOf and hold it while they use the result. The remaining answers come
 * straight from the world's "home" object through homePart, with a fallback for a missing key.
 */
#include "tools/localserver/GuideHomeHandlers.h"

#include "tools/localserver/Values.h"

#include <cmath>
#include <map>
#include <mutex>
#include <sstream>
#include <string>

namespace localserver {

namespace {

using nlohmann::json;

// One account's state: its guide record and its main task.
struct Account {
    json guide;
    // The task under way, its progress, and the last task paid out. getMainTaskGift keeps current
    // above rewarded after each claim.
    long current = 1, progress = 0, rewarded = 0;
    // Writes the same "current,progress,rewarded" text that accountOf reads, for example "5,2,4".
    std::string mainTask() const
    {
        return std::to_string(current) + "," + std::to_string(progress) + "," + std::to_string(rewarded);
    }
};

struct Accounts {
    std::mutex mutex;
    std::map<std::string, Account> byUid;
};

// Call with the mutex held. The reference stays valid as accounts are added, since map nodes do
// not move. An id the world does not list still gets an entry, with the finished guide and task
// "1,0,0".
Account& accountOf(Accounts& accounts, const std::shared_ptr<World>& world, const std::string& uid)
{
    auto found = accounts.byUid.find(uid);
    if (found != accounts.byUid.end())
        return found->second;
    Account fresh;
    const json list = world->get("accounts");
    json record;
    if (list.is_array())
        for (const auto& a : list)
            if (a.is_object() && textOf(a.value("uid", json())) == uid)
                record = a;
    const bool newRole = record.is_object() && record.value("newRole", false);
    const long done = newRole ? 0 : 9, seen = newRole ? 0 : 1;
    fresh.guide = {{"guidestep", done}, {"battle", seen}, {"boss", seen}, {"delequipnew", seen}};
    // Merged key by key over the defaults, so a record that sets only "battle" keeps the other
    // defaults.
    if (record.is_object() && record.contains("guide") && record["guide"].is_object())
        fresh.guide.update(record["guide"]);
    const std::string task = record.is_object() && record.contains("maintask") ? textOf(record["maintask"]) : "1,0,0";
    // "5,2,4" reads as current 5, progress 2, rewarded 4; the char swallows each comma.
    std::istringstream in(task);
    char comma = 0;
    in >> fresh.current >> comma >> fresh.progress >> comma >> fresh.rewarded;
    return accounts.byUid.emplace(uid, fresh).first->second;
}

// Looks the key up on each call and returns the fallback when "home" is not an object or lacks the
// key.
json homePart(const std::shared_ptr<World>& world, const std::string& key, json fallback)
{
    const json home = world->get("home");
    return home.is_object() && home.contains(key) ? home[key] : fallback;
}

} // namespace

void installGuideHomeHandlers(GameServer& server, const std::shared_ptr<World>& world)
{
    auto accounts = std::make_shared<Accounts>();

    server.handle("getGuideInfo", [world, accounts](const RecordedRequest& request) {
        std::lock_guard lock(accounts->mutex);
        const Account& account = accountOf(*accounts, world, request.field("uid"));
        json record = json::object();
        // Values are stored as numbers but sent as text, so a guidestep of 9 goes out as "9".
        for (const auto& [key, value] : account.guide.items())
            record[key] = std::to_string(number(value));
        return world->okReply(json::array({1, record}));
    });

    // [n]: n main guides are finished.
    server.handle("setGuide", [world, accounts](const RecordedRequest& request) {
        const json p = paramList(request);
        // The type is tested before the value is read, because get<long> throws on a string; "3"
        // in quotes is refused.
        if (p.empty() || !p[0].is_number_integer() || p[0].get<long>() < 0 || p[0].get<long>() > 9)
            return json::array({0, "参数错误"});
        std::lock_guard lock(accounts->mutex);
        accountOf(*accounts, world, request.field("uid")).guide["guidestep"] = p[0].get<long>();
        return json::array({1, ""});
    });

    // ["key"]: the one-time guide of that key was seen.
    server.handle("viewGuide", [world, accounts](const RecordedRequest& request) {
        const json p = paramList(request);
        if (p.empty() || !p[0].is_string())
            return json::array({0, "参数错误"});
        std::lock_guard lock(accounts->mutex);
        // A key not yet in the record is added, and getGuideInfo then reports it as "1".
        accountOf(*accounts, world, request.field("uid")).guide[p[0].get<std::string>()] = 1;
        return json::array({1, ""});
    });

    server.handle("getMainTaskGiftInfo", [world, accounts](const RecordedRequest& request) {
        std::lock_guard lock(accounts->mutex);
        return world->okReply(json::array({1, accountOf(*accounts, world, request.field("uid")).mainTask()}));
    });

    server.handle("getHomePageInfo", [world, accounts](const RecordedRequest& request) {
        std::string task;
        {
            // The lock covers only the copy of the task text; the bundle below needs nothing from
            // the accounts.
            std::lock_guard lock(accounts->mutex);
            task = accountOf(*accounts, world, request.field("uid")).mainTask();
        }
        json bundle = {
            {"getMainTaskGiftInfo", json::array({1, task})},
            {"getOpenServerInfo", homePart(world, "getOpenServerInfo", json::array({0, "开服活动已结束"}))},
            {"getGiftInfoNew", homePart(world, "getGiftInfoNew", json::array({1, json::array()}))},
            {"getNewActivityInfo", homePart(world, "getNewActivityInfo", json::array({1, json::array(), json::array()}))},
        };
        return world->okReply(json::array({1, bundle}));
    });

    // The reward of the task after the last rewarded one, once it is done.
    server.handle("getMainTaskGift", [world, accounts](const RecordedRequest& request) {
        std::lock_guard lock(accounts->mutex);
        Account& account = accountOf(*accounts, world, request.field("uid"));
        // Equal means the next task to pay is still under way. With "7,0,4", tasks 5 and 6 can be
        // claimed in turn; then rewarded is 6 and the claim is refused.
        if (account.current == account.rewarded + 1)
            return world->okReply(json::array({0, "任务尚未完成"}));
        const long task = account.rewarded + 1;
        const json rewards = world->get("mainTaskRewards");
        // A task without an entry still succeeds with empty lists, and the counter moves on.
        const json entry = rewards.is_object() && rewards.contains(std::to_string(task)) ? rewards[std::to_string(task)] : json();
        json items = entry.is_object() && entry.contains("rewards") ? entry["rewards"] : json::array();
        // Each piece is sent as a pair of item 6 and the equipment record.
        json pieces = json::array();
        if (entry.is_object() && entry.contains("equipment"))
            for (const auto& piece : entry["equipment"])
                pieces.push_back(json::array({6, piece}));
        // What the task pays is the player's for the run; its experience moves the level.
        int64_t experience = 0;
        // rewardRecords gets the experience variable that addExperience uses next, so this order
        // matters.
        world->grantAll(request.field("uid"), rewardRecords(items, experience));
        world->addExperience(request.field("uid"), experience);
        // The grant carries the equipment record itself in "count", where other items have a
        // number.
        for (const auto& piece : pieces)
            world->grantAll(request.field("uid"), json::array({{{"itemid", 6}, {"count", piece[1]}}}));
        account.rewarded = task;
        // Applies when the stored current was not ahead of the task just paid: "4,0,4" pays task 5
        // and moves current to 6, so the next claim is refused.
        if (account.current <= account.rewarded)
            account.current = account.rewarded + 1;
        return world->okReply(json::array({1, items, pieces}));
    });

    server.handle("getRecharge", [world](const RecordedRequest& request) {
        const json p = paramList(request);
        // Two text parameters are required, but their values do not change the answer.
        if (p.size() != 2 || !p[0].is_string() || !p[1].is_string())
            return json::array({0, "参数错误"});
        return world->okReply(json::array({1, homePart(world, "getRecharge", 0)}));
    });

    server.handle("getInviteInfo", [world](const RecordedRequest&) {
        return world->okReply(json::array({1, homePart(world, "getInviteInfo", json::object())}));
    });

    server.handle("getFreeFood", [world](const RecordedRequest&) {
        return world->okReply(json::array({1, homePart(world, "getFreeFood", 100)}));
    });
}

} // namespace localserver
