/*
 * Checks gift and fund claims against per-account state held in memory, records them, pays through
 * World and replies with the updated record. Handlers are stacked in two layers: installDayGifts
 * wraps what the server already has, then installGiftHandlers wraps that result, and a wrapper
 * passes accounts it does not serve to the handler it replaced. An account's entry is built on its
 * first call and then kept by the handlers. Each layer has its own mutex for its entries. The
 * "stat" flags of the level, day and recharge rows are derived from the stored claims, so restat
 * has to follow a change to them.
 */
#include "tools/localserver/GiftHandlers.h"

#include <algorithm>
#include <functional>
#include <map>
#include <mutex>
#include <set>
#include <sstream>

#include "tools/localserver/GameServer.h"
#include "tools/localserver/Values.h"

namespace localserver {

namespace {

using json = nlohmann::json;

// Parsing runs with exceptions off, so malformed text gives a discarded value, which is not an
// array and becomes an empty list. Handlers therefore only need to check the size before reading
// an element.
json params(const RecordedRequest& request)
{
    json p = json::parse(request.field("param"), nullptr, false);
    return p.is_array() ? p : json::array();
}

// Reads a comma list such as "10,20" into numbers and drops zeros, so the "0" that joined writes
// for an empty list comes back as no entries. A bare number is turned into text first and gives a
// list of one.
std::vector<int64_t> listOf(const json& text)
{
    std::vector<int64_t> out;
    std::stringstream in(text.is_string() ? text.get<std::string>() : std::to_string(number(text)));
    for (std::string part; std::getline(in, part, ',');)
        if (int64_t n = number(json(part)); n != 0)
            out.push_back(n);
    return out;
}

// Inverse of listOf: {10, 20} becomes "10,20", and an empty list becomes "0" rather than an empty
// text.
std::string joined(const std::vector<int64_t>& list)
{
    if (list.empty())
        return "0";
    std::string out;
    for (size_t i = 0; i < list.size(); ++i)
        out += (i ? "," : "") + std::to_string(list[i]);
    return out;
}

// One covered account's record and claims. Element 1 of the payload holds the gift rows, found by
// their "pindex", and element 5 holds the sign-in list. Level, day and recharge claims are written
// into the payload rows themselves; the other claims live in the fields below.
struct Player {
    json payload;      // the GiftPayload
    // Copied from the world's player when the entry is created; the level gifts and the growth
    // fund are checked against this copy.
    int64_t ulv = 1;
    bool cardClaimed = false;
    bool fundBought = false;
    // The keys differ by set: growth steps 1 to 6, welfare tiers 1 to 11, recharge amounts, daily
    // tier indexes 0 to 4, and sign-in days from 1.
    std::set<int64_t> growthClaimed, welfareClaimed, payClaimed, dailyClaimed, checkedIn;
    int64_t packetsOpened = 0;

    // Returns a pointer into the payload, or null when no row has that index. The pointer holds
    // only while the row array is neither resized nor replaced, so use it within the same call.
    json* row(int64_t pindex)
    {
        for (auto& r : payload[1])
            if (field(r, "pindex") == pindex)
                return &r;
        return nullptr;
    }
    // Recomputes the "stat" of rows 3, 4 and 20 from the claims they store; a row that is absent
    // is skipped. Call it after changing a claim and before copying the row or payload into a
    // reply, or the reply carries the old flag.
    void restat()
    {
        // Open when at least one gift's level is reached and not yet listed in "lvstep". With
        // level 25, gifts at 10, 20 and 30 and "lvstep" of "10", the gift at 20 keeps it "1"; once
        // 20 is claimed it turns "0".
        if (json* r = row(3)) {
            const auto claimed = listOf((*r)["lvstep"]);
            bool open = false;
            for (const auto& g : (*r)["giftArray"])
                open = open || (field(g, "lv") <= ulv && std::find(claimed.begin(), claimed.end(), field(g, "lv")) == claimed.end());
            (*r)["stat"] = open ? "1" : "0";
        }
        // "step" is the next day to claim and "startgift" the last day reached. The closed value
        // here is "2", not "0", both when the next day is not reached and when the list is used
        // up.
        if (json* r = row(4))
            (*r)["stat"] = field((*r)["gift"], "step") <= field(*r, "startgift") &&
                                   field((*r)["gift"], "step") <= static_cast<int64_t>((*r)["giftArray"].size())
                               ? "1"
                               : "2";
        // Same rule as the level row, with the row's own "vippay" total in place of the level.
        if (json* r = row(20)) {
            const auto claimed = listOf((*r)["paygiftget"]);
            bool open = false;
            for (const auto& g : (*r)["giftArray"])
                open = open || (field(g, "pay") <= field(*r, "vippay") &&
                                std::find(claimed.begin(), claimed.end(), field(g, "pay")) == claimed.end());
            (*r)["stat"] = open ? "1" : "0";
        }
    }
};

// Shared by the handlers of the covered accounts. The mutex guards the players map and its
// entries; the config is filled during installation and only read afterwards, which is why covers
// can run without the lock.
struct State {
    std::mutex mutex;
    json config;
    std::map<std::string, Player> players;

    // Account ids in the config are compared as text, after number conversion, so an id matches
    // whether it is written as a number or as a numeric string.
    bool covers(const std::string& uid) const
    {
        for (const auto& a : config.value("accounts", json::array()))
            if (std::to_string(number(a)) == uid)
                return true;
        return false;
    }
    // Finds the player or builds one from the config's payload on first use. Call it with the
    // mutex held. The returned reference stays valid when other players are added, because map
    // nodes do not move.
    Player& of(const std::string& uid, const std::shared_ptr<World>& world)
    {
        auto it = players.find(uid);
        if (it != players.end())
            return it->second;
        Player p;
        p.payload = config.value("payload", json::array({1, json::array()}));
        p.ulv = field(world->playerOf(uid), "ulv");
        // The configured row may carry any "stat", so the flags are worked out before the entry is
        // first shown.
        p.restat();
        return players.emplace(uid, std::move(p)).first->second;
    }
    // These three totals come from the config, count as 0 when absent, and are not raised by the
    // handlers here: buying the fund leaves fundBuyers as it was.
    int64_t fundBuyers() const { return number(config.value("fundBuyers", json(0))) ; }
    int64_t todayPay() const { return number(config.value("todayPay", json(0))); }
    int64_t eventPay() const { return number(config.value("eventPay", json(0))); }
};

// Lets an id stored as the number 7 compare equal to the text "7"; a string is taken without its
// JSON quotes.
std::string text(const json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); }

// A refusal is still sent through okReply; the 0 at the front of the payload, where a success has
// 1, marks it.
json refusal(const std::shared_ptr<World>& world, const char* text) { return world->okReply(json::array({0, text})); }

} // namespace

namespace {

// The day gifts of the accounts outside giftPages (a new role keeps its own
// record): the world's "dayGifts" row, from day 1, up to the account's
// login day. Laid over the gift list the functions installed before answer.
struct DayGifts {
    // Guards byUid and the rows in it. It is not recursive, so no code holding it may call a
    // handler that takes it again.
    std::mutex mutex;
    // The template each account's own row is copied from; it stays unchanged after installation.
    json row;
    std::map<std::string, json> byUid;

    // Builds the account's row on first use, with the lock held by the caller. A login day of 3
    // gives "startgift" "3" and step "1", so three days can be claimed one after another; a login
    // day of 0 still opens day 1.
    json& of(const std::string& uid, const std::shared_ptr<World>& world)
    {
        auto it = byUid.find(uid);
        if (it != byUid.end())
            return it->second;
        json own = row;
        own["gift"] = {{"step", "1"}};
        own["startgift"] = std::to_string(std::max<int64_t>(1, field(world->playerOf(uid), "loginday")));
        restat(own);
        return byUid.emplace(uid, std::move(own)).first->second;
    }
    // Same rule as for row 4 in Player::restat, applied to a row that stands alone.
    static void restat(json& days)
    {
        const int64_t step = field(days["gift"], "step");
        days["stat"] = step <= field(days, "startgift") && step <= static_cast<int64_t>(days["giftArray"].size()) ? "1" : "2";
    }
    // The gift payload with the account's day row in place of any other.
    static void lay(json& payload, const json& days)
    {
        // A refusal such as [0, text] also has two elements, so it passes this test and its text
        // is replaced by a row array below.
        if (!payload.is_array() || payload.size() < 2)
            return;
        if (!payload[1].is_array())
            payload[1] = json::array();
        // Rows with index 4 are filtered out before the account's row is appended, so laying it
        // over a list twice still leaves one day row.
        json rows = json::array();
        for (const auto& r : payload[1])
            if (field(r, "pindex") != 4)
                rows.push_back(r);
        rows.push_back(days);
        payload[1] = rows;
    }
};

// The covered test is passed in so that this layer leaves the giftPages accounts alone. Nothing is
// registered when the config has no "dayGifts" object.
void installDayGifts(GameServer& server, const std::shared_ptr<World>& world, const std::function<bool(const std::string&)>& covered)
{
    const json config = world->get("giftPages");
    if (!config.is_object() || !config.contains("dayGifts") || !config["dayGifts"].is_object())
        return;
    auto state = std::make_shared<DayGifts>();
    state->row = config["dayGifts"];
    // True for an account the world knows that is neither a new role nor covered by giftPages.
    auto mine = [world, covered](const std::string& uid) {
        const json account = world->accountOf(uid);
        return account.is_object() && !account.value("newRole", false) && !covered(uid);
    };

    GameServer::Handler listBefore = server.handler("getGiftInfoNew");
    server.handle("getGiftInfoNew", [world, state, mine, listBefore](const RecordedRequest& request) {
        // The earlier handler runs before the lock is taken, so its work is not done under this
        // mutex.
        json reply = listBefore ? listBefore(request) : refusal(world, "功能未开放");
        const std::string uid = request.field("uid");
        if (!mine(uid) || !reply.is_array() || reply.size() < 2)
            return reply;
        std::lock_guard lock(state->mutex);
        DayGifts::lay(reply[1], state->of(uid, world));
        return reply;
    });

    // The home page embeds the same gift list, so it gets the same row; without an earlier home
    // page handler there is nothing to lay it over.
    GameServer::Handler homeBefore = server.handler("getHomePageInfo");
    if (homeBefore)
        server.handle("getHomePageInfo", [world, state, mine, homeBefore](const RecordedRequest& request) {
            json reply = homeBefore(request);
            const std::string uid = request.field("uid");
            if (!mine(uid) || !reply.is_array() || reply.size() < 2 || !reply[1].is_array() || reply[1].size() < 2 ||
                !reply[1][1].is_object() || !reply[1][1].contains("getGiftInfoNew"))
                return reply;
            std::lock_guard lock(state->mutex);
            DayGifts::lay(reply[1][1]["getGiftInfoNew"], state->of(uid, world));
            return reply;
        });

    // [gid, version]: the day gift of the next day, once the account has reached it.
    GameServer::Handler claimBefore = server.handler("getGiftNew");
    server.handle("getGiftNew", [&server, world, state, mine, claimBefore](const RecordedRequest& request) {
        const std::string uid = request.field("uid");
        const json a = params(request);
        // The gift id decides who answers: a claim for any other gift goes to the earlier handler.
        // The template's id is enough for this, since the copies keep it.
        if (!mine(uid) || a.size() != 2 || !a[0].is_string() || a[0].get<std::string>() != text(state->row.value("gid", json(""))))
            return claimBefore ? claimBefore(request) : refusal(world, "没有这个礼包");
        json rewards = json::array();
        {
            // The lock ends with this block because the list handler called further down takes the
            // same mutex; holding it until then would deadlock.
            std::lock_guard lock(state->mutex);
            json& days = state->of(uid, world);
            const int64_t step = field(days["gift"], "step");
            if (step > field(days, "startgift") || step > static_cast<int64_t>(days["giftArray"].size()))
                return refusal(world, "还不能领取");
            // Steps count from 1 and the array from 0, so step 1 reads entry 0. The test above
            // keeps the index inside the array.
            const json& day = days["giftArray"][static_cast<size_t>(step - 1)];
            for (int k = 1; k <= 3; ++k) {
                const int64_t item = field(day, ("item" + std::to_string(k)).c_str());
                if (item != 0)
                    rewards.push_back({{"itemid", item}, {"count", field(day, ("num" + std::to_string(k)).c_str())}});
            }
            // The step moves on under the lock and before the payment, so a second request for the
            // same day already sees the next step.
            days["gift"]["step"] = std::to_string(step + 1);
            DayGifts::restat(days);
        }
        world->grantAll(uid, rewards);
        // The fresh list as the account's list function answers it.
        const GameServer::Handler list = server.handler("getGiftInfoNew");
        // The handler is looked up at call time, which gives the outermost list with every later
        // wrapper applied. If it gives no usable reply, an empty gift list is sent instead.
        const json listed = list ? list(request) : json();
        const json payload = listed.is_array() && listed.size() > 1 ? listed[1] : json::array({1, json::array()});
        return world->okReply(json::array({1, rewards, payload}));
    });
}

} // namespace

// Registers both layers, or nothing at all when the world has no "giftPages" object. Call it after
// the handlers it should wrap, since earlier ones are captured here, once.
void installGiftHandlers(GameServer& server, const std::shared_ptr<World>& world)
{
    auto state = std::make_shared<State>();
    state->config = world->get("giftPages");
    if (!state->config.is_object())
        return;
    // Must come before the registrations below: they capture the day gift handlers as their
    // fallback, which is how accounts outside giftPages still reach them.
    installDayGifts(server, world, [state](const std::string& uid) { return state->covers(uid); });

    // Every function below answers the accounts of giftPages and passes the others on.
    auto own = [&server, world, state](const char* func, std::function<json(Player&, const RecordedRequest&)> answer) {
        // Captured before the name is registered again; looking it up inside the new handler would
        // find that handler itself.
        GameServer::Handler before = server.handler(func);
        server.handle(func, [world, state, before, answer](const RecordedRequest& request) {
            const std::string uid = request.field("uid");
            if (!state->covers(uid))
                return before ? before(request) : refusal(world, "功能未开放");
            // The lock is held for the whole answer, so check, record and payment cannot
            // interleave with another claim. An answer must therefore not call a handler that
            // locks this state.
            std::lock_guard lock(state->mutex);
            return answer(state->of(uid, world), request);
        });
    };

    own("getGiftInfoNew", [world](Player& p, const RecordedRequest&) { return world->okReply(p.payload); });

    // Builds the event list and the account's progress for both the activity call and the home
    // page. It reads the player's claims, so both callers hold the lock.
    auto events = [state](Player& p) {
        json defs = json::array(), progress = json::array();
        // Only event 8 gets an end time, 266400 seconds (3 days and 2 hours) from the moment of
        // the call, so it moves forward with each request.
        for (int said : {3, 4, 8, 12, 26, 33, 35, 39})
            defs.push_back({{"said", std::to_string(said)}, {"startts", "0"}, {"endts", said == 8 ? std::to_string(now() + 3 * 86400 + 7200) : "0"},
                            {"nts", "0"}, {"orderid", said}, {"actvalue1", std::to_string(state->fundBuyers())}});
        progress.push_back({{"actid", "3"}, {"arg1", p.cardClaimed ? "1" : "0"}});
        json daily = {{"actid", "4"}, {"arg1", std::to_string(now() - 60)}};
        // Daily tier k is shown in arg(k+2), because arg1 holds a time: tiers 0 to 4 fill arg2 to
        // arg6.
        for (int k = 0; k < 5; ++k)
            daily["arg" + std::to_string(k + 2)] = p.dailyClaimed.count(k) ? "1" : "0";
        progress.push_back(daily);
        progress.push_back({{"actid", "8"}, {"arg1", std::to_string(state->eventPay())}});
        progress.push_back({{"actid", "12"}, {"arg1", std::to_string(p.packetsOpened)}, {"arg2", std::to_string(now() - 60)}});
        progress.push_back({{"actid", "26"}, {"arg1", std::to_string(state->eventPay())}});
        // The args are left out until the fund is bought; after that "0" is an unclaimed step and
        // "2" a claimed one.
        json growth = {{"actid", "33"}};
        if (p.fundBought)
            for (int i = 1; i <= 6; ++i)
                growth["arg" + std::to_string(i)] = p.growthClaimed.count(i) ? "2" : "0";
        progress.push_back(growth);
        return json::array({1, defs, progress, {{"todayPay", state->todayPay()}}});
    };
    own("getNewActivityInfo", [world, events](Player& p, const RecordedRequest&) { return world->okReply(events(p)); });
    {
        GameServer::Handler before = server.handler("getHomePageInfo");
        server.handle("getHomePageInfo", [world, state, before, events](const RecordedRequest& request) {
            json reply = before ? before(request) : world->okReply(json::array({1, json::object()}));
            const std::string uid = request.field("uid");
            if (!state->covers(uid) || !reply.is_array() || reply.size() < 2 || !reply[1].is_array() || reply[1].size() < 2)
                return reply;
            std::lock_guard lock(state->mutex);
            Player& p = state->of(uid, world);
            // Overwrites the two entries the earlier home page put in its bundle, so the page and
            // the separate calls show the same state.
            reply[1][1]["getGiftInfoNew"] = p.payload;
            reply[1][1]["getNewActivityInfo"] = events(p);
            return reply;
        });
    }

    // [level]: a reached level's gift, once.
    own("getLevelGiftReward", [world](Player& p, const RecordedRequest& request) {
        const json a = params(request);
        const int64_t lv = a.empty() ? 0 : number(a[0]);
        json* row = p.row(3);
        if (!row)
            return refusal(world, "礼包不存在");
        // Claims are kept as text in the row, so they are unpacked, extended, sorted and packed
        // again: "20" plus a claim of 10 becomes "10,20".
        auto claimed = listOf((*row)["lvstep"]);
        for (const auto& g : (*row)["giftArray"]) {
            if (field(g, "lv") != lv)
                continue;
            if (lv > p.ulv)
                return refusal(world, "等级不足");
            if (std::find(claimed.begin(), claimed.end(), lv) != claimed.end())
                return refusal(world, "礼包已领取");
            claimed.push_back(lv);
            std::sort(claimed.begin(), claimed.end());
            (*row)["lvstep"] = joined(claimed);
            // Has to precede the reply, which copies the row together with its "stat".
            p.restat();
            json reward = {{"ug", field(g, "ug")}, {"ucoin", field(g, "ucoin")}, {"itemid", field(g, "itemid")},
                           {"count", field(g, "itemamount")}};
            const std::string uid = request.field("uid");
            world->grant(uid, World::kDiamonds, field(g, "ug"));
            world->grant(uid, World::kCoins, field(g, "ucoin"));
            world->grant(uid, field(g, "itemid"), field(g, "itemamount"));
            return world->okReply(json::array({1, reward, *row}));
        }
        return refusal(world, "礼包不存在");
    });

    // [gid, version]: the day gift of the record's step, once the day is reached.
    own("getGiftNew", [world](Player& p, const RecordedRequest& request) {
        const json a = params(request);
        json* days = p.row(4);
        if (a.size() != 2 || !a[0].is_string() || !days || text(days->value("gid", json(""))) != a[0].get<std::string>())
            return refusal(world, "没有这个礼包");
        // The same step rule as in the day gift layer, but on row 4 of the player's own payload.
        // The reply sends that payload directly, since calling the list handler here would lock
        // the state twice.
        const int64_t step = field((*days)["gift"], "step");
        if (step > field(*days, "startgift") || step > static_cast<int64_t>((*days)["giftArray"].size()))
            return refusal(world, "还不能领取");
        const json& day = (*days)["giftArray"][static_cast<size_t>(step - 1)];
        json rewards = json::array();
        for (int k = 1; k <= 3; ++k) {
            const int64_t item = field(day, ("item" + std::to_string(k)).c_str());
            if (item != 0)
                rewards.push_back({{"itemid", item}, {"count", field(day, ("num" + std::to_string(k)).c_str())}});
        }
        (*days)["gift"]["step"] = std::to_string(step + 1);
        p.restat();
        world->grantAll(request.field("uid"), rewards);
        return world->okReply(json::array({1, rewards, p.payload}));
    });

    // [threshold]: a recharge-total gift the total reaches, once.
    own("getPayGiftReward", [world](Player& p, const RecordedRequest& request) {
        const json a = params(request);
        const int64_t pay = a.empty() ? 0 : number(a[0]);
        json* row = p.row(20);
        if (!row)
            return refusal(world, "礼包不存在");
        auto claimed = listOf((*row)["paygiftget"]);
        for (const auto& g : (*row)["giftArray"]) {
            if (field(g, "pay") != pay)
                continue;
            // With a total of 600, the threshold 500 can be claimed once and 1000 is refused.
            if (pay > field(*row, "vippay") || std::find(claimed.begin(), claimed.end(), pay) != claimed.end())
                return refusal(world, "不能领取");
            claimed.push_back(pay);
            (*row)["paygiftget"] = joined(claimed);
            p.restat();
            json rewards = json::array();
            // A gift keeps its rewards under the keys "0" to "3"; keys it lacks are skipped.
            for (const char* k : {"0", "1", "2", "3"})
                if (g.contains(k))
                    rewards.push_back(g[k]);
            world->grantAll(request.field("uid"), rewards);
            return world->okReply(json::array({1, rewards, *row}));
        }
        return refusal(world, "礼包不存在");
    });

    own("setCheckIn", [world](Player& p, const RecordedRequest& request) {
        const json a = params(request);
        const int64_t day = a.empty() ? 0 : number(a[0]);
        // The day is used directly as an index, so entry 0 is never paid and a list of 31 entries
        // allows days 1 to 30. A bad day is refused before it can be recorded.
        if (day < 1 || p.payload.size() < 6 || !p.payload[5].is_array() || day >= static_cast<int64_t>(p.payload[5].size()))
            return refusal(world, "签到失败");
        // The insert is both test and record: it reports false when the day was already there.
        if (!p.checkedIn.insert(day).second)
            return refusal(world, "今日已签到");
        const json& row = p.payload[5][static_cast<size_t>(day)];
        world->grant(request.field("uid"), field(row, "itemid"), field(row, "quantity"));
        return world->okReply(json::array({1, {{"itemid", field(row, "itemid")}, {"quantity", field(row, "quantity")}, {"day", day}}}));
    });

    own("getMonthCardReward", [world](Player& p, const RecordedRequest& request) {
        if (p.cardClaimed)
            return refusal(world, "今日已领取");
        p.cardClaimed = true;
        world->grant(request.field("uid"), World::kDiamonds, 100);
        return world->okReply(json::array({1, "", json::array(), json::array({json::array({2, 100})})}));
    });

    // The fund costs 1000 diamonds.
    own("buyOpenFund", [world](Player& p, const RecordedRequest& request) {
        // Tested before the charge, so a repeated purchase costs nothing; a failed charge leaves
        // the fund unbought.
        if (p.fundBought)
            return refusal(world, "已购买基金");
        if (!world->charge(request.field("uid"), World::kDiamonds, 1000))
            return refusal(world, "元宝不足");
        p.fundBought = true;
        return world->okReply(json::array({1}));
    });
    own("getOpenFundInfo", [world](Player& p, const RecordedRequest&) {
        json record = {{"actid", "33"}};
        if (p.fundBought)
            for (int i = 1; i <= 6; ++i)
                record["arg" + std::to_string(i)] = p.growthClaimed.count(i) ? "2" : "0";
        return world->okReply(json::array({1, record}));
    });
    own("getOpenFundReward", [world](Player& p, const RecordedRequest& request) {
        // Levels and payouts pair up by position, and the claim is stored as position plus one.
        // Level 25 is position 2: it pays 1500, is stored as 3 and shows as "2" in arg3.
        static const int64_t levels[] = {10, 20, 25, 30, 35, 40}, payouts[] = {500, 1000, 1500, 2000, 2500, 2500};
        const json a = params(request);
        const int64_t lv = a.empty() ? 0 : number(a[0]);
        for (int i = 0; i < 6; ++i)
            if (levels[i] == lv) {
                if (!p.fundBought || lv > p.ulv || p.growthClaimed.count(i + 1))
                    return refusal(world, "不能领取");
                p.growthClaimed.insert(i + 1);
                world->grant(request.field("uid"), World::kDiamonds, payouts[i]);
                return world->okReply(json::array({1, payouts[i]}));
            }
        return refusal(world, "不能领取");
    });
    own("getWelfareInfo", [world, state](Player& p, const RecordedRequest&) {
        // One state for each of the 11 tiers, in order: with tiers 1 and 3 claimed the text is
        // "2,0,2,0,0,0,0,0,0,0,0".
        std::string states;
        for (int k = 1; k <= 11; ++k)
            states += std::string(k > 1 ? "," : "") + (p.welfareClaimed.count(k) ? "2" : "0");
        return world->okReply(json::array({1, state->fundBuyers(), {{"actid", "35"}, {"arg10", states}}}));
    });
    own("getWelfareGift", [world, state](Player& p, const RecordedRequest& request) {
        static const int64_t pnum[] = {10, 30, 50, 100, 200, 300, 500, 1000, 1500, 2000, 3000};
        const json a = params(request);
        const int64_t tier = a.empty() ? 0 : number(a[0]);
        // The range test comes first because tier - 1 indexes the table. With 120 buyers, tiers 1
        // to 4 are open and tier 5 waits for 200.
        if (tier < 1 || tier > 11 || pnum[tier - 1] > state->fundBuyers() || p.welfareClaimed.count(tier))
            return refusal(world, "不能领取");
        p.welfareClaimed.insert(tier);
        const json rows = state->config.value("welfare", json::object());
        // A tier without a row in the config pays 100 of item 2.
        const json row = rows.value(std::to_string(tier), json({{"itemid", 2}, {"count", 100}}));
        world->grantAll(request.field("uid"), json::array({row}));
        return world->okReply(json::array({1, json::array({row})}));
    });

    own("getPayActivityInfo", [world, state](Player& p, const RecordedRequest&) {
        return world->okReply(json::array(
            {1, {{"actid", "39"}, {"arg2", std::to_string(state->eventPay())}, {"arg10", joined({p.payClaimed.begin(), p.payClaimed.end()})}}}));
    });
    own("getPayActivityReward", [world, state](Player& p, const RecordedRequest& request) {
        const json a = params(request);
        const int64_t pay = a.empty() ? 0 : number(a[0]);
        if (pay <= 0 || pay > state->eventPay() || p.payClaimed.count(pay))
            return refusal(world, "不能领取");
        p.payClaimed.insert(pay);
        // A tenth in whole numbers, rounded down: 305 gives 30.
        world->grant(request.field("uid"), World::kDiamonds, pay / 10);
        return world->okReply(json::array({1, json::array({{{"itemid", 2}, {"count", pay / 10}}})}));
    });
    own("getWinterRechargeActivityReward", [world](Player& p, const RecordedRequest& request) {
        static const int64_t tiers[] = {100, 500, 1000, 3000, 5000};
        int64_t diamonds = 0;
        // One request may name several tiers, and values outside the table are ignored. [100,
        // 1000] marks indexes 0 and 2 and pays 10 + 100 = 110 diamonds in one grant.
        for (const auto& t : params(request))
            for (int k = 0; k < 5; ++k)
                if (tiers[k] == number(t) && !p.dailyClaimed.count(k)) {
                    // Marked inside the loop, so a tier named twice in one request counts once.
                    p.dailyClaimed.insert(k);
                    diamonds += tiers[k] / 10;
                }
        if (diamonds == 0)
            return refusal(world, "没有可领取的奖励");
        world->grant(request.field("uid"), World::kDiamonds, diamonds);
        return world->okReply(json::array({1, "", json::array(), {{"2", diamonds}}}));
    });
    own("getAct12Reward", [world, state](Player& p, const RecordedRequest& request) {
        const int64_t total = state->todayPay();
        // Each comparison adds 0 or 1, giving one to four packets: a day total of 700 passes 100
        // and 600 and opens 3.
        const int64_t open = 1 + (total >= 100) + (total >= 600) + (total >= 1600);
        if (p.packetsOpened >= open)
            return world->okReply(json::array({0, "今日红包已拆完"}));
        ++p.packetsOpened;
        json record = {{"actid", "12"}, {"arg1", std::to_string(p.packetsOpened)}, {"arg2", std::to_string(now() - 60)}};
        // Uses the count after the increment, so the packets pay 30, 40, 50 and 60 diamonds in
        // turn.
        const int64_t diamonds = 20 + 10 * p.packetsOpened;
        const std::string uid = request.field("uid");
        world->grant(uid, World::kDiamonds, diamonds);
        world->grant(uid, World::kCoins, 1000);
        world->grant(uid, 605, 1);
        return world->okReply(json::array({record, diamonds, 1000, json::array({json::array({605, 1})})}));
    });
}

} // namespace localserver
