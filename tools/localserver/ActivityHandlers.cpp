/*
 * Answers the client's event, share, draw and carnival requests by registering one handler per
 * function name on the server. A handler that takes arguments parses the request's "param" field
 * as JSON and refuses a wrong shape with [0, message]; a success starts with 1. Handlers that read
 * or change player progress hold the one mutex of a shared State, fetch the player's record by
 * uid, check it, change it and pay through the world. A record is seeded from the world's
 * "activities" the first time it is needed and then lives in memory, so later edits to the world's
 * progress do not reach it.
 */
#include "tools/localserver/ActivityHandlers.h"

#include <ctime>
#include <map>
#include <mutex>
#include <vector>

#include "tools/localserver/Values.h"

namespace localserver {

namespace {

using json = nlohmann::json;

// One player's carnival progress. The day is at least 1 and stays as first read. A task becomes
// claimable only through the world's sample, since the code here moves states from 1 to 2 and not
// from 0 to 1.
struct Carnival {
    int64_t day = 1;
    int64_t dayStart = 0;
    std::map<int64_t, int64_t> states; // task -> 0 not done, 1 claimable, 2 claimed
};

// One instance is shared by the handlers through a shared_ptr. The config tables are filled during
// installation and only read afterwards; the maps, spins and nextEid change with requests and need
// the mutex. The per-player containers are std::map, whose elements stay in place when others are
// added, so a reference handed out by the lookup methods remains valid.
struct State {
    std::mutex mutex;
    json openserver, share, equip, springGifts, exchanges;
    std::map<std::string, std::map<int64_t, bool>> springClaimed;
    std::map<std::string, Carnival> byUid;
    std::map<std::string, json> shareByUid; // the progress record of event 41
    std::map<std::string, json> drawByUid;  // the progress record of event 11
    std::map<std::string, json> redPacketByUid; // the progress record of event 30
    json wheel;
    // Counts spins of all players together, so one player's spins move the next player's starting
    // sector.
    int64_t spins = 0;
    // Next id for an equipment piece paid by a share task; it is raised with each piece so that no
    // two pieces of a run share an id.
    int64_t nextEid = 90000;

    // The account's progress record of an event: the world's, else fresh,
    // kept for the run once asked for.
    static json& recordOf(std::map<std::string, json>& byUid, const std::string& uid, const json& progress, int64_t actid,
                          json fresh)
    {
        auto it = byUid.find(uid);
        if (it != byUid.end())
            return it->second;
        // Progress is searched only on the player's first request. The loop does not stop at a
        // match, so the last row with this actid wins; without a match the caller's fresh record
        // stays.
        for (const auto& r : progress)
            if (r.is_object() && number(r.value("actid", json(0))) == actid)
                fresh = r;
        return byUid.emplace(uid, std::move(fresh)).first->second;
    }
    // Here arg1 counts the free single draws used and arg2 all draws made. The values are kept as
    // strings, as the client gets them, and read back through number().
    json& drawOf(const std::string& uid, const json& progress)
    {
        return recordOf(drawByUid, uid, progress, 11, {{"actid", "11"}, {"arg1", "0"}, {"arg2", "0"}});
    }
    // Here arg1 is the time of the last exchange and arg10 the comma-separated counts of that day.
    // A fresh arg1 of "0" falls on a day long past, so the first exchange starts from empty
    // counts.
    json& redPacketOf(const std::string& uid, const json& progress)
    {
        return recordOf(redPacketByUid, uid, progress, 30, {{"actid", "30"}, {"arg1", "0"}, {"arg10", ""}});
    }
    // Here arg1 to arg8 hold the state of each share task: 1 may be shared, 2 claimable, 3
    // finished. A task missing from the record reads as 0 and can be neither shared nor claimed.
    // arg9 is the step of the login chain.
    json& shareOf(const std::string& uid, const json& progress)
    {
        return recordOf(shareByUid, uid, progress, 41, {{"actid", "41"}});
    }

    // Set during installation, before a request can build a Carnival from it. With a login at
    // 1000000 the carnival day starts at 917200 and, 86400 seconds later, ends at 1003600.
    int64_t loginTs = 0;

    // The sample matters only for a player not seen before; afterwards the stored progress is
    // returned whatever the sample says. The caller must hold the mutex while it uses the
    // reference.
    Carnival& of(const std::string& uid, const json& sample)
    {
        auto it = byUid.find(uid);
        if (it != byUid.end())
            return it->second;
        Carnival c;
        c.day = sample.is_object() ? std::max<int64_t>(1, number(sample.value("day", json(1)))) : 1;
        // The day ends an hour after the login time of the world's player.
        c.dayStart = loginTs - 86400 + 3600;
        // The sample lists states from index 0 while tasks count from 1: [2, 1, 0] makes task 1
        // claimed, task 2 claimable and task 3 not done.
        if (sample.is_object() && sample.contains("states"))
            for (size_t i = 0; i < sample["states"].size(); ++i)
                c.states[static_cast<int64_t>(i) + 1] = number(sample["states"][i]);
        return byUid.emplace(uid, c).first->second;
    }

    // Builds the client's form of the progress: arg1 to arg5 are the task states, arg6 the start
    // of the day and arg7 its number, all as strings. A task without an entry is sent as "0".
    json record(const Carnival& c) const
    {
        json r = {{"arg6", std::to_string(c.dayStart)}, {"arg7", std::to_string(c.day)}};
        for (int t = 1; t <= 5; ++t) {
            auto it = c.states.find(t);
            r["arg" + std::to_string(t)] = std::to_string(it == c.states.end() ? 0 : it->second);
        }
        return r;
    }

    // Collects [item, count] pairs from the rows whose day and task both match, whatever the rows'
    // keys. The list is empty when no row matches.
    json rewards(int64_t day, int64_t task) const
    {
        json list = json::array();
        for (const auto& [key, row] : openserver.items())
            if (number(row.value("day", json(0))) == day && number(row.value("task", json(0))) == task)
                for (int k = 1; k <= 2; ++k) {
                    // A row has two item slots; item 0 marks an unused one and is left out.
                    const int64_t item = number(row.value("item" + std::to_string(k), json(0)));
                    if (item != 0)
                        list.push_back(json::array({item, number(row.value("num" + std::to_string(k), json(0)))}));
                }
        return list;
    }
};

// Two server times on one calendar day of the machine's zone.
bool sameDay(int64_t a, int64_t b)
{
    const std::time_t ta = static_cast<std::time_t>(a), tb = static_cast<std::time_t>(b);
    std::tm da{}, db{};
    localtime_r(&ta, &da);
    localtime_r(&tb, &db);
    // The year is compared too, because the day of the year alone would match the same date a year
    // apart. 23:59 and 00:01 count as different days although two minutes lie between them.
    return da.tm_year == db.tm_year && da.tm_yday == db.tm_yday;
}

// Reads the world anew on each call. Anything but an object becomes an empty one, because json's
// value() throws on other types and the callers use it straight away.
json activities(const std::shared_ptr<World>& world)
{
    json a = world->get("activities");
    return a.is_object() ? a : json::object();
}

} // namespace

// Reads the tables once, so a changed config file takes effect only with a new installation. The
// lambdas hold shared pointers to the world and the state, which therefore outlive this function.
void installActivityHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir)
{
    auto state = std::make_shared<State>();
    state->openserver = readTableFile(configDir + "/cfg_openserver.json");
    const json player = world->get("player");
    // Without a login time in the world's player, the time of installation stands in for it.
    state->loginTs = player.is_object() && player.contains("ts") ? number(player["ts"]) : now();

    state->share = readTableFile(configDir + "/cfg_share.json");
    state->springGifts = readTableFile(configDir + "/cfg_new_year_login.json");
    state->exchanges = readTableFile(configDir + "/cfg_new_year_change.json");
    state->equip = readTableFile(configDir + "/cfg_equip.json");
    state->wheel = readTableFile(configDir + "/cfg_wheel.json");

    server.handle("getNewActivityInfo", [world, state](const RecordedRequest& request) {
        const json a = activities(world);
        json defs = a.value("definitions", json::array());
        json progress = json::array();
        std::lock_guard lock(state->mutex);
        // Events 41, 11 and 30 are left out of the copied progress because the player's own
        // records of them are added below; otherwise the client would get two rows for one event.
        for (const auto& r : a.value("progress", json::array()))
            if (!(r.is_object() && (number(r.value("actid", json(0))) == 41 || number(r.value("actid", json(0))) == 11 ||
                                    number(r.value("actid", json(0))) == 30)))
                progress.push_back(r);
        progress.push_back(state->shareOf(request.field("uid"), a.value("progress", json::array())));
        // The new-year exchanges' record once there is one.
        if (const auto it = state->redPacketByUid.find(request.field("uid")); it != state->redPacketByUid.end())
            progress.push_back(it->second);
        else
            for (const auto& r : a.value("progress", json::array()))
                if (r.is_object() && number(r.value("actid", json(0))) == 30)
                    progress.push_back(r);
        // The draw record is created here if the player has none yet, so event 11 is listed even
        // before the first draw. Event 30 differs: looking at the list does not create its record,
        // and it is missing when the world has no row for it.
        progress.push_back(state->drawOf(request.field("uid"), a.value("progress", json::array())));
        return world->okReply(json::array({1, defs, progress, {{"todayPay", 0}}}));
    });

    // The two spring-festival login gifts, each once a run.
    server.handle("getNewYearLoginReward", [world, state](const RecordedRequest& request) {
        // With exceptions turned off, a text that is not JSON yields a discarded value, which is
        // not an array. It therefore ends in the same argument error as a wrong shape.
        const json p = json::parse(request.field("param"), nullptr, false);
        if (!p.is_array() || p.size() != 1 || !p[0].is_number_integer() || p[0] < 1 || p[0] > 2)
            return world->okReply(json::array({0, "参数错误"}));
        std::lock_guard lock(state->mutex);
        // The first access creates the entry as false. Check and mark happen under one lock, so
        // two requests arriving together cannot both claim the gift.
        bool& claimed = state->springClaimed[request.field("uid")][p[0].get<int64_t>()];
        if (claimed)
            return world->okReply(json::array({0, "已经领取过了"}));
        claimed = true;
        const json row = state->springGifts.value(std::to_string(p[0].get<int64_t>()), json::object());
        json rewards = json::array();
        // A gift row has three item slots, and a slot with item 0 is skipped. The list built here
        // is both paid out and shown in the reply.
        for (int k = 1; k <= 3; ++k) {
            const int64_t item = number(row.value("item" + std::to_string(k), json(0)));
            if (item != 0)
                rewards.push_back({{"itemid", item}, {"count", number(row.value("num" + std::to_string(k), json(0)))}});
        }
        world->grantAll(request.field("uid"), rewards);
        return world->okReply(json::array({1, rewards}));
    });

    // A new-year exchange: the row's price in its tickets, within the row's
    // daily limit; the day's counts are the progress record of event 30.
    server.handle("getRedPacketReward", [world, state](const RecordedRequest& request) {
        const json p = json::parse(request.field("param"), nullptr, false);
        if (!p.is_array() || p.size() != 1 || !p[0].is_number_integer())
            return world->okReply(json::array({0, "参数错误"}));
        const int64_t id = p[0].get<int64_t>();
        const json row = state->exchanges.value(std::to_string(id), json());
        // The id must name a row and be at least 1. That keeps the casts to size_t below valid and
        // limits the length of the counts list to the highest id in the table.
        if (!row.is_object() || id < 1)
            return world->okReply(json::array({0, "兑换不存在"}));
        const std::string uid = request.field("uid");
        std::lock_guard lock(state->mutex);
        json& record = state->redPacketOf(uid, activities(world).value("progress", json::array()));
        std::vector<int64_t> counts;
        // Counts from an earlier day are simply not read, which resets all the limits at midnight.
        // The list is indexed by exchange id: "0,0,0,2" means exchange 3 was made twice today and
        // index 0 is unused.
        if (sameDay(number(record.value("arg1", json(0))), now()))
            for (const std::string& part : pieces(textOf(record.value("arg10", json(""))), ','))
                counts.push_back(number(json(part)));
        // The stored list reaches only as far as the highest id used that day. For id 3 the list
        // "0,1" grows to 0,1,0,0 so that the index below exists.
        if (counts.size() < static_cast<size_t>(id) + 1)
            counts.resize(static_cast<size_t>(id) + 1, 0);
        // A limit of 0, or a row without one, means the exchange is not limited.
        const int64_t limit = number(row.value("limit", json(0)));
        if (limit > 0 && counts[static_cast<size_t>(id)] >= limit)
            return world->okReply(json::array({0, "今日兑换次数已用完"}));
        // num2 is the price, paid in the item the row names as tickets, or in item 30005 when it
        // names none. The charge comes after the limit check, so a used-up exchange costs nothing,
        // and a failed charge leaves the stored counts as they were.
        const int64_t tickets = number(row.value("tickets", json(30005)));
        if (!world->charge(uid, tickets, number(row.value("num2", json(0)))))
            return world->okReply(json::array({0, "兑换道具不足"}));
        ++counts[static_cast<size_t>(id)];
        std::string joined;
        for (size_t k = 0; k < counts.size(); ++k)
            joined += (k ? "," : "") + std::to_string(counts[k]);
        // Time and counts must be written together: the time tells the next call which day the
        // counts belong to.
        record["arg1"] = std::to_string(now());
        record["arg10"] = joined;
        const int64_t item = number(row.value("item", json(0))), count = number(row.value("num1", json(0)));
        if (item > 0 && count > 0)
            world->grant(uid, item, count);
        return world->okReply(json::array({1, {{"item", item}, {"count", count}}}));
    });

    // The boards of the race, from the world.
    server.handle("getRankRaceInfo", [world](const RecordedRequest&) {
        const json race = activities(world).value("rankRace", json());
        if (!race.is_object())
            return world->okReply(json::array({0, "活动尚未开启"}));
        return world->okReply(json::array({1, race}));
    });

    // A reported share makes the task's reward claimable.
    server.handle("sharedsuccess", [world, state](const RecordedRequest& request) {
        const json p = json::parse(request.field("param"), nullptr, false);
        if (!p.is_array() || p.size() != 1 || !p[0].is_number_integer() || p[0] < 1 || p[0] > 8)
            return world->okReply(json::array({0, "参数错误"}));
        std::lock_guard lock(state->mutex);
        json& record = state->shareOf(request.field("uid"), activities(world).value("progress", json::array()));
        const std::string arg = "arg" + std::to_string(p[0].get<int>());
        // Only state 1 moves on to 2. Reporting the same share again is refused until the login
        // chain sets its task back to 1.
        if (number(record.value(arg, json(0))) != 1)
            return world->okReply(json::array({0, "暂不能分享"}));
        record[arg] = "2";
        return world->okReply(json::array({1, ""}));
    });

    // The reward of a shared task; the login chain moves on a step, the
    // tower task pays its equipment piece as a whole record.
    server.handle("getSharedReward", [world, state](const RecordedRequest& request) {
        const json p = json::parse(request.field("param"), nullptr, false);
        if (!p.is_array() || p.size() != 1 || !p[0].is_number_integer() || p[0] < 1 || p[0] > 8)
            return world->okReply(json::array({0, "参数错误"}));
        std::lock_guard lock(state->mutex);
        json& record = state->shareOf(request.field("uid"), activities(world).value("progress", json::array()));
        const int type = p[0].get<int>();
        const std::string arg = "arg" + std::to_string(type);
        if (number(record.value(arg, json(0))) != 2)
            return world->okReply(json::array({0, "奖励不可领取"}));
        const int64_t step = number(record.value("arg9", json(0)));
        // The login chain has one row per step and the other tasks one row each: task 1 at step 2
        // reads row 102, task 3 reads row 300.
        const std::string key = std::to_string(type == 1 ? 100 + step : 100 * type);
        const json row = state->share.value(key, json::object());
        const int64_t item = number(row.value("item1", json(0)));
        const int64_t num = number(row.value("num1", json(0)));
        json rewards = json::array();
        // For item 6 the row's number is not a count but the id of the piece in the equipment
        // table, so the reward carries a full equipment record under "count".
        if (item == 6) {
            const json e = state->equip.value(std::to_string(num), json::object());
            rewards.push_back({{"itemid", 6},
                               {"count", {{"eid", state->nextEid++}, {"ceid", num}, {"ename", e.value("ename", "")},
                                          {"etype", e.value("etype", 1)}, {"ejob", e.value("ejob", 0)}, {"euser", 0},
                                          {"star", e.value("star", 1)}, {"lv", 1}, {"uplv", 0}, {"picindex", num}}}});
        } else if (item != 0) {
            rewards.push_back({{"itemid", item}, {"count", num}});
        }
        world->grantAll(request.field("uid"), rewards);
        if (type == 1) {
            record["arg9"] = std::to_string(step + 1);
            // 101 + step is the key of the following step. With rows 100 and 101 only, the claim
            // at step 0 finds 101 and makes the task shareable again; the claim at step 1 finds no
            // 102 and finishes it.
            record[arg] = state->share.contains(std::to_string(101 + step)) ? "1" : "3";
        } else {
            record[arg] = "3";
        }
        return world->okReply(json::array({1, rewards}));
    });

    // The diamond lucky draw ("[1]", "[10]"): three free single draws, 200
    // draws in all, paid from the purse; the rewards follow the number of
    // draws made.
    server.handle("getAct11Reward", [world, state](const RecordedRequest& request) {
        const json p = json::parse(request.field("param"), nullptr, false);
        if (!p.is_array() || p.size() != 1 || !p[0].is_number_integer() || (p[0] != 1 && p[0] != 10))
            return world->okReply(json::array({0, "参数错误"}));
        const int64_t n = p[0].get<int64_t>();
        std::lock_guard lock(state->mutex);
        json& record = state->drawOf(request.field("uid"), activities(world).value("progress", json::array()));
        const int64_t free = number(record.value("arg1", json(0)));
        const int64_t made = number(record.value("arg2", json(0)));
        // A batch must fit as a whole: after 195 draws a ten-draw is refused while five single
        // draws are still possible.
        if (made + n > 200)
            return world->okReply(json::array({0, "抽奖次数不足"}));
        // A single draw past the three free ones costs 50 diamonds, ten 480.
        const int64_t price = n == 10 ? 480 : free < 3 ? 0 : 50;
        // A free draw passes through here too, with a price of 0. The record is changed only after
        // the charge has succeeded.
        if (!world->charge(request.field("uid"), World::kDiamonds, price))
            return world->okReply(json::array({0, "元宝不足"}));
        // Only single draws use up the free ones; a ten-draw costs its full price and leaves them
        // for later.
        if (n == 1 && free < 3)
            record["arg1"] = std::to_string(free + 1);
        record["arg2"] = std::to_string(made + n);
        // The rewards depend on the draws made before this request, and a ten-draw is paid as one
        // kind times ten. With made 0 and n 10 that is 50000 of item 1, 10 of item 12 and 2 of
        // item 605; a single draw with made 1 gives 20 of item 2 and one of item 4.
        const json money = made % 2 == 0 ? json{{"1", 5000 * n}} : json{{"2", 20 * n}};
        const json items = {{made % 3 == 0 ? "12" : "4", n}};
        const json more = n == 10 ? json{{"605", 2}} : json::object();
        // The keys of the three objects are item ids written as text, hence the conversion through
        // number() before granting.
        for (const json* paid : {&money, &items, &more})
            for (auto it = paid->begin(); it != paid->end(); ++it)
                world->grant(request.field("uid"), number(json(it.key())), number(it.value()));
        return world->okReply(json::array({1, record, money, items, more}));
    });

    // The turntable (["0", "1"] a ticket, ["1", "1"] or ["1", "10"] diamonds):
    // one prize a spin, the sectors taken in a fixed stride.
    server.handle("getLuckyPlay", [world, state](const RecordedRequest& request) {
        const json p = json::parse(request.field("param"), nullptr, false);
        // Both arguments must be strings, so [0, 1] with plain numbers is refused, and so is a
        // ten-spin with tickets.
        const bool valid = p.is_array() && p.size() == 2 && p[0].is_string() && p[1].is_string() &&
                           ((p[0] == "0" && p[1] == "1") || (p[0] == "1" && (p[1] == "1" || p[1] == "10")));
        if (!valid)
            return world->okReply(json::array({0, "参数错误"}));
        const int64_t n = p[1] == "10" ? 10 : 1;
        const std::string uid = request.field("uid");
        std::lock_guard lock(state->mutex);
        // A ticket (30006) a spin, or 20 diamonds; ten spins 180.
        if (p[0] == "0" ? !world->charge(uid, 30006, 1) : !world->charge(uid, World::kDiamonds, n == 10 ? 180 : 20))
            return world->okReply(json::array({0, p[0] == "0" ? "转盘券不足" : "元宝不足"}));
        json prizes = json::array();
        for (int64_t k = 0; k < n; ++k) {
            // Steps of 3 modulo 8 visit the sectors 1, 4, 7, 2, 5, 8, 3, 6 and then start over. As
            // 3 and 8 have no common factor, each sector comes up once in eight spins.
            const json row = state->wheel.value(std::to_string(state->spins++ * 3 % 8 + 1), json::object());
            prizes.push_back(json::array({number(row.value("itemid", json(0))), number(row.value("amount", json(1)))}));
            world->grant(uid, prizes.back()[0], prizes.back()[1]);
        }
        return world->okReply(json::array({1, prizes}));
    });

    // Double coins for another 3725 s and double drops for 600 s.
    server.handle("getSecShopData", [world](const RecordedRequest&) {
        const int64_t t = now();
        const json buffs = activities(world).value("buffs", json::object());
        json record = {{"ts", std::to_string(t)}};
        for (const char* field : {"doublecoin", "doubleexp", "doubledrop"}) {
            // The world stores the seconds left, while the client gets an end time. At time 1000
            // with 3725 left the reply says "4725", and the next call counts the same 3725 from
            // its own time. A buff with nothing left is sent as "0".
            const int64_t left = number(buffs.value(field, json(0)));
            record[field] = left > 0 ? std::to_string(t + left) : "0";
        }
        return world->okReply(json::array({1, record}));
    });

    // The world's carnival object is also the switch for the event: without it the request is
    // refused even for a player whose progress is already stored.
    server.handle("getOpenServerInfo", [world, state](const RecordedRequest& request) {
        const json sample = activities(world).value("carnival", json());
        if (!sample.is_object())
            return world->okReply(json::array({0, "开服活动已结束"}));
        std::lock_guard lock(state->mutex);
        return world->okReply(json::array({1, "", state->record(state->of(request.field("uid"), sample))}));
    });

    server.handle("getOpenServerGift", [world, state](const RecordedRequest& request) {
        const json p = json::parse(request.field("param"), nullptr, false);
        if (!p.is_array() || p.size() != 1 || !p[0].is_number_integer())
            return world->okReply(json::array({0, "参数错误"}));
        const json sample = activities(world).value("carnival", json());
        if (!sample.is_object())
            return world->okReply(json::array({0, "开服活动已结束"}));
        std::lock_guard lock(state->mutex);
        Carnival& c = state->of(request.field("uid"), sample);
        const int64_t task = p[0].get<int64_t>();
        // Indexing creates a task without an entry as 0, so an unknown number is refused like an
        // unfinished task. A claimed task holds 2 and is refused here as well.
        if (c.states[task] != 1)
            return world->okReply(json::array({0, "任务尚未完成"}));
        c.states[task] = 2;
        // The reward is looked up by the stored carnival day together with the task, so the same
        // task number can pay differently on another day.
        const json rewards = state->rewards(c.day, task);
        for (const auto& r : rewards)
            world->grant(request.field("uid"), number(r[0]), number(r[1]));
        return world->okReply(json::array({1, rewards}));
    });
}

} // namespace localserver
