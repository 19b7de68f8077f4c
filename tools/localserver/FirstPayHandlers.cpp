/*
 * Answers the gift, VIP, discount and retention calls out of one State that the handlers share.
 * Installation reads the tables and the world's records once and picks up the handlers already
 * registered for the lists and gift claims; those still produce the base reply, and the player's
 * own rows are then written over it. A purchase makes its checks first, then charges the world's
 * diamonds, then records the sale and answers with the new figures. The mutex in State covers the
 * per-player records and the stocks common to all players, and it is taken by the handlers, not by
 * State's own methods.
 */
#include "tools/localserver/FirstPayHandlers.h"

#include <map>
#include <mutex>

#include "tools/localserver/Values.h"

namespace localserver {

namespace {

using json = nlohmann::json;

// The prizes of the first-recharge gift by key, and what a claim pays.
const json kFirstPrizes = {{"0", {{"itemid", 80005}, {"count", 2000}}},
                           {"1", {{"itemid", 509}, {"count", 1}}},
                           {"2", {{"itemid", 605}, {"count", 5}}},
                           {"3", {{"itemid", 6}, {"count", {{"eid", 2125}}}}},
                           {"4", {{"itemid", 1}, {"count", 100000}}}};

// The VIP packs' goods by level, as the page lists them.
const std::map<int64_t, json> kVipGoods = {
    {0, {{"1", 200000}, {"606", 5}}},          {1, {{"1", 200000}, {"605", 10}, {"23", 3}}},
    {2, {{"1", 200000}, {"515", 10}, {"80005", 10000}}}, {3, {{"1", 200000}, {"509", 5}, {"515", 20}}},
};
// Diamond price of each VIP pack, indexed by level 0 to 15; getAct10Vip checks that range before
// it reads here.
const int64_t kVipPrices[16] = {100, 210, 420, 500, 580, 650, 750, 750, 800, 850, 1000, 1050, 1300, 1300, 1300, 3000};

// One entry of the discount shop: the item id, how many of it one purchase grants, and the price
// in diamonds.
struct Sale {
    int64_t item, count, cost;
};
const Sale kGoods[3] = {{18004, 2, 188}, {515, 20, 160}, {407, 1, 358}};
// Bag 4 costs 600 and bag 5 costs 200; numbers 1 to 3 are sold at the kGoods prices.
const int64_t kBagPrices[5] = {40, 5000, 2000, 600, 200};

// What one uid has claimed and bought, created by State::of at its first call and held in memory
// only.
struct Player {
    int64_t firstStat = 1; // the first-recharge gift: claimable
    json usoul;
    // One flag per VIP level, separated by commas, so the flag of level L is the character at 2 *
    // L. Each flag must stay a single character or the later positions shift.
    std::string vipFlags = "0,0,0,0,0,0,0,0,0,0,0,0,0,0,0,0";
    bool welfareTaken = false;
    int64_t bought[3] = {0, 0, 0};
    int64_t stage = 0; // retention gifts claimed
    int64_t loginday = 1;
    json activities; // the account's own events, listed beside the world's
};

// The world's account record of that uid, or null.
json accountOf(const json& accounts, const std::string& uid)
{
    // The record's uid is read as a number and printed back before the comparison, so a request
    // uid with leading zeros matches no account. The first match wins.
    if (accounts.is_array())
        for (const auto& a : accounts)
            if (a.is_object() && std::to_string(field(a, "uid")) == uid)
                return a;
    return json();
}

// The stock arrays are common to all players for the run, while byUid holds what belongs to one of
// them. No method here locks, so the caller must hold the mutex, also for as long as it uses a
// reference from of().
struct State {
    std::mutex mutex;
    json equip, giftreturn;
    json player, accounts;
    int64_t soulLeft[4] = {10, 10, 10, 10};
    int64_t stock[3] = {200, 2000, 200};
    int64_t bagLeft[5] = {50, 5, 20, 30, 40};
    // Runs on across players, so two pieces made here in one run never get the same eid.
    int64_t nextEid = 95000;
    std::map<std::string, Player> byUid;

    // Returns the player's record, building it from the world's data on the first call only. The
    // map never moves its nodes, so the reference stays valid while other players are added.
    Player& of(const std::string& uid)
    {
        auto it = byUid.find(uid);
        if (it != byUid.end())
            return it->second;
        // The world's player with the account's own fields laid over it.
        json own = player.is_object() ? player : json::object();
        const json account = accountOf(accounts, uid);
        // The update replaces whole top-level members: an account with loginday 3 over a world
        // player with loginday 1 gives 3, and an account's usoul takes the place of the world's
        // entirely.
        if (account.is_object() && account.contains("player") && account["player"].is_object())
            own.update(account["player"]);
        Player p;
        p.usoul = own.value("usoul", json::object());
        p.loginday = field(own, "loginday");
        p.activities = account.is_object() ? account.value("activities", json::array()) : json::array();
        return byUid.emplace(uid, p).first->second;
    }

    // Builds an equipment record by copying the table row of ceid and adding a fresh eid, with
    // euser 0. A ceid without a row gives a record of just these three members. Every call uses up
    // an eid, so call it only for a piece that is really handed out.
    json piece(int64_t ceid)
    {
        const json row = equip.value(std::to_string(ceid), json::object());
        json record = row;
        record["eid"] = nextEid++;
        record["ceid"] = ceid;
        record["euser"] = 0;
        return record;
    }

    json firstRow(const Player& p) const
    {
        return {{"gid", "1"}, {"name", "首充礼包"}, {"gift", kFirstPrizes}, {"stat", std::to_string(p.firstStat)}, {"pindex", "1"}};
    }

    // Numbers go out as strings, and actvalue1 to actvalue4 carry what is left of offers 1 to 4,
    // so it must be built after the stock has changed.
    json soulDefinition() const
    {
        json d = {{"said", "6"}, {"startts", "0"}, {"endts", "0"}, {"nts", "0"}};
        for (int k = 0; k < 4; ++k)
            d["actvalue" + std::to_string(k + 1)] = std::to_string(soulLeft[k]);
        return d;
    }
    // Keeps the other fields of the base and overwrites actvalue1 to actvalue3 with the goods'
    // stock and actvalue4 and actvalue5 with bags 4 and 5. A base that is not an object is
    // replaced by a bare definition.
    json discountDefinition(const json& base) const
    {
        json d = base.is_object() ? base : json{{"said", "5"}};
        for (int k = 0; k < 3; ++k)
            d["actvalue" + std::to_string(k + 1)] = std::to_string(stock[k]);
        for (int k = 3; k < 5; ++k)
            d["actvalue" + std::to_string(k + 1)] = std::to_string(bagLeft[k]);
        return d;
    }
    static json discountRecord(const Player& p)
    {
        return {{"actid", "5"}, {"arg1", std::to_string(p.bought[0])}, {"arg2", std::to_string(p.bought[1])},
                {"arg3", std::to_string(p.bought[2])}};
    }
};

// Lays the player's state over a gift payload: the pindex-1 row and the
// retention stage (element 10).
void patchGifts(json& payload, const Player& p, const State& s)
{
    if (!payload.is_array() || payload.size() < 2)
        return;
    // The loop and the insert below need a list here, so anything else is replaced by an empty
    // one.
    if (!payload[1].is_array())
        payload[1] = json::array();
    bool found = false;
    for (auto& row : payload[1])
        if (field(row, "pindex") == 1) {
            row = s.firstRow(p);
            found = true;
        }
    // A list without the row gets it at the front, so the gift shows up whatever the base list
    // held.
    if (!found)
        payload[1].insert(payload[1].begin(), s.firstRow(p));
    // The stage sits at index 9. Writing there in a shorter array would make the JSON library fill
    // the gap with nulls, so it is padded with zeros first: a payload of two elements gets zeros
    // at 2 to 9, and the last of them is then overwritten.
    while (payload.size() < 10)
        payload.push_back(0);
    payload[9] = std::to_string(p.stage);
}

// The reply of the previous handler of func, or the fallback.
json previous(const GameServer::Handler& before, const RecordedRequest& request, json fallback)
{
    return before ? before(request) : std::move(fallback);
}

} // namespace

// Call it after the installers whose handlers it wraps, because the earlier handlers are looked up
// here and not at request time. The handlers share ownership of the state, which lives as long as
// one of them does.
void installFirstPayHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir)
{
    auto state = std::make_shared<State>();
    state->equip = readTableFile(configDir + "/cfg_equip.json");
    state->giftreturn = readTableFile(configDir + "/cfg_giftreturn.json");
    state->player = world->get("player");
    state->accounts = world->get("accounts");
    const json home = world->get("home");
    const json homeGifts = home.is_object() ? home.value("getGiftInfoNew", json::array({1, json::array()})) : json::array({1, json::array()});

    auto giftsBefore = server.handler("getGiftInfoNew");
    server.handle("getGiftInfoNew", [world, state, giftsBefore, homeGifts](const RecordedRequest& request) {
        // The earlier handler runs before the lock is taken: the mutex is not recursive, so a
        // handler that came back into one of these while it was held would hang.
        json reply = previous(giftsBefore, request, world->okReply(homeGifts));
        std::lock_guard lock(state->mutex);
        if (reply.is_array() && reply.size() > 1)
            patchGifts(reply[1], state->of(request.field("uid")), *state);
        return reply;
    });

    auto homeBefore = server.handler("getHomePageInfo");
    if (homeBefore)
        server.handle("getHomePageInfo", [state, homeBefore](const RecordedRequest& request) {
            json reply = homeBefore(request);
            std::lock_guard lock(state->mutex);
            // The gift list is nested in the page's second payload element. The contains test
            // matters because indexing a missing key would add a null member to the page.
            if (reply.is_array() && reply.size() > 1 && reply[1].is_array() && reply[1].size() > 1 &&
                reply[1][1].is_object() && reply[1][1].contains("getGiftInfoNew"))
                patchGifts(reply[1][1]["getGiftInfoNew"], state->of(request.field("uid")), *state);
            return reply;
        });

    auto claimBefore = server.handler("getGiftNew");
    server.handle("getGiftNew", [world, state, claimBefore, homeGifts](const RecordedRequest& request) {
        const json p = paramList(request);
        // Only a two-element list starting with the string "1" claims the first-recharge gift. The
        // type is tested before get, which throws on anything but a string.
        if (p.size() != 2 || !p[0].is_string() || p[0].get<std::string>() != "1") {
            // Another gift's claim answers the list too: its first-recharge row is the player's.
            json reply = previous(claimBefore, request, world->okReply(json::array({0, "没有这个礼包"})));
            std::lock_guard lock(state->mutex);
            if (reply.is_array() && reply.size() > 1 && reply[1].is_array() && reply[1].size() > 2 && reply[1][0] == 1)
                patchGifts(reply[1][2], state->of(request.field("uid")), *state);
            return reply;
        }
        std::lock_guard lock(state->mutex);
        Player& player = state->of(request.field("uid"));
        if (player.firstStat != 1)
            return world->okReply(json::array({0, player.firstStat == 2 ? "礼包已领取" : "尚未首充"}));
        // Set before the list is rebuilt below, so the row sent back with the rewards already
        // reads "2".
        player.firstStat = 2;
        const int64_t job = field(state->player, "ujob");
        json rewards = json::array({{{"itemid", 80005}, {"count", 2000}},
                                    {{"itemid", 509}, {"count", 1}},
                                    {{"itemid", 6}, {"count", state->piece(job == 2 ? 1233 : job == 3 ? 1333 : 1133)}},
                                    {{"itemid", 6}, {"count", state->piece(2125)}},
                                    {{"itemid", 1}, {"count", 100000}}});
        world->grantAll(request.field("uid"), rewards);
        json fresh = homeGifts;
        patchGifts(fresh, player, *state);
        return world->okReply(json::array({1, rewards, fresh}));
    });

    auto listBefore = server.handler("getNewActivityInfo");
    server.handle("getNewActivityInfo", [world, state, listBefore](const RecordedRequest& request) {
        json reply = previous(listBefore, request, world->okReply(json::array({1, json::array(), json::array()})));
        if (!reply.is_array() || reply.size() < 2 || !reply[1].is_array() || reply[1].size() < 3)
            return reply;
        std::lock_guard lock(state->mutex);
        const Player& player = state->of(request.field("uid"));
        // The account's events go in before the loop, so their soul and discount entries get the
        // live stock too.
        if (!player.activities.empty())
            reply[1][1] = player.activities;
        // Entry 6 is rebuilt from nothing, while entry 5 keeps its other fields. Events absent
        // from the list are not added.
        for (auto& d : reply[1][1])
            if (field(d, "said") == 6)
                d = state->soulDefinition();
            else if (field(d, "said") == 5)
                d = state->discountDefinition(d);
        json& progress = reply[1][2];
        progress.push_back(State::discountRecord(player));
        progress.push_back({{"actid", "10"}, {"arg10", player.vipFlags}});
        return reply;
    });

    // [0] the job offer, [1..4] a bundle of 1500 fragments of that beast.
    server.handle("buySoulGift", [world, state](const RecordedRequest& request) {
        const json p = paramList(request);
        // A missing parameter becomes -1 and is refused, because 0 is a valid offer.
        const int64_t offer = p.size() == 1 ? number(p[0]) : -1;
        if (offer < 0 || offer > 4)
            return world->okReply(json::array({0, "参数错误"}));
        std::lock_guard lock(state->mutex);
        Player& player = state->of(request.field("uid"));
        const int64_t price = offer == 0 ? 1888 : 588;
        if (world->holding(request.field("uid"), World::kDiamonds) < price)
            return world->okReply(json::array({0, "元宝不足"}));
        // Offers 1 to 4 use soulLeft 0 to 3; the job offer has no stock. This test comes before
        // the charge, so a sold-out offer costs nothing.
        if (offer > 0 && state->soulLeft[offer - 1] < 1)
            return world->okReply(json::array({0, "已售罄"}));
        world->charge(request.field("uid"), World::kDiamonds, price);
        if (offer == 0)
            return world->okReply(json::array({1, "", 0, "4"}));
        state->soulLeft[offer - 1] -= 1;
        const std::string key = "soul" + std::to_string(offer) + "pcnt";
        // The count is kept as a string: "200" becomes "1700" after one bundle.
        player.usoul[key] = std::to_string(field(player.usoul, key.c_str()) + 1500);
        return world->okReply(json::array({1, state->soulDefinition(), 0, 0, player.usoul}));
    });

    // [L] the VIP pack of level L; [] the welfare of the player's level.
    server.handle("getAct10Vip", [world, state](const RecordedRequest& request) {
        const json p = paramList(request);
        std::lock_guard lock(state->mutex);
        Player& player = state->of(request.field("uid"));
        if (p.empty()) {
            if (player.welfareTaken)
                return world->okReply(json::array({0, "今日福利已领取"}));
            player.welfareTaken = true;
            return world->okReply(json::array({1, "", 0, "soul1pcnt"}));
        }
        const int64_t level = number(p[0]);
        if (level < 0 || level > 15)
            return world->okReply(json::array({0, "参数错误"}));
        if (level > field(state->player, "vip"))
            return world->okReply(json::array({0, "VIP等级不足"}));
        // Level 3 looks at character 6 and level 15 at character 30, the last of the string.
        const size_t at = static_cast<size_t>(level) * 2;
        if (player.vipFlags[at] == '1')
            return world->okReply(json::array({0, "已经购买过了"}));
        if (world->holding(request.field("uid"), World::kDiamonds) < kVipPrices[level])
            return world->okReply(json::array({0, "元宝不足"}));
        world->charge(request.field("uid"), World::kDiamonds, kVipPrices[level]);
        player.vipFlags[at] = '1';
        const auto goods = kVipGoods.find(level);
        // Levels without an entry in kVipGoods, 4 to 15, pay 200000 of item 1.
        const json bought = goods != kVipGoods.end() ? goods->second : json{{"1", 200000}};
        for (auto it = bought.begin(); it != bought.end(); ++it)
            world->grant(request.field("uid"), number(json(it.key())), number(it.value()));
        return world->okReply(json::array({1, bought, json::array(),
                                           {{"actid", "10"}, {"arg10", player.vipFlags}}}));
    });

    // [n]: goods n (1-3) of the discount shop, which is also bag n of the
    // older bags page; bags 4 and 5 only there.
    server.handle("getServerOpenGiftReward", [world, state](const RecordedRequest& request) {
        const json p = paramList(request);
        const int64_t n = p.size() == 1 ? number(p[0]) : 0;
        if (n < 1 || n > 5)
            return world->okReply(json::array({0, "参数错误"}));
        std::lock_guard lock(state->mutex);
        Player& player = state->of(request.field("uid"));
        const json lucky = json::array({"12", 2});
        if (n <= 3) {
            const Sale& sale = kGoods[n - 1];
            // The limit counts purchases, not items: ten purchases of goods 1 bring 20 pieces of
            // item 18004. The player's own limit is tested before the common stock.
            if (player.bought[n - 1] >= 10)
                return world->okReply(json::array({0, "已达到购买上限"}));
            if (state->stock[n - 1] < 1)
                return world->okReply(json::array({0, "库存不足"}));
            if (world->holding(request.field("uid"), World::kDiamonds) < sale.cost)
                return world->okReply(json::array({0, "元宝不足"}));
            world->charge(request.field("uid"), World::kDiamonds, sale.cost);
            state->stock[n - 1] -= 1;
            player.bought[n - 1] += 1;
            world->grant(request.field("uid"), sale.item, sale.count);
            return world->okReply(json::array({1, state->discountDefinition(json{{"said", "5"}}),
                                               {{"itemid", sale.item}, {"itemcount", sale.count}, {"cost", sale.cost}},
                                               State::discountRecord(player), lucky}));
        }
        if (state->bagLeft[n - 1] < 1)
            return world->okReply(json::array({0, "已售罄"}));
        if (world->holding(request.field("uid"), World::kDiamonds) < kBagPrices[n - 1])
            return world->okReply(json::array({0, "元宝不足"}));
        world->charge(request.field("uid"), World::kDiamonds, kBagPrices[n - 1]);
        state->bagLeft[n - 1] -= 1;
        return world->okReply(json::array({1, state->discountDefinition(json{{"said", "5"}}), 0, 0, lucky}));
    });

    server.handle("getActLog", [world](const RecordedRequest&) { return world->okReply(json::array({1, json::array()})); });

    // [stage + 1]: the eight pieces of row 1, then the general of row 2.
    server.handle("getCiLiuGift", [world, state](const RecordedRequest& request) {
        const json p = paramList(request);
        const int64_t gift = p.size() == 1 ? number(p[0]) : 0;
        std::lock_guard lock(state->mutex);
        Player& player = state->of(request.field("uid"));
        // Gifts go strictly in order: at stage 0 only gift 1 passes, at stage 1 only gift 2, and
        // at stage 2 nothing does.
        if (gift != player.stage + 1 || gift > 2)
            return world->okReply(json::array({0, "没有可领取的礼包"}));
        // Gift 1 needs loginday 2 and gift 2 needs loginday 3.
        if (gift + 1 > player.loginday)
            return world->okReply(json::array({0, "登录天数不足"}));
        const json row = state->giftreturn.value(std::to_string(gift), json::object());
        json rewards = json::array();
        // The meaning of num depends on the item: for item 6 it is the ceid of the piece, for item
        // 9 the general's number, so 5 gives partnerid "90005" and picindex 10005. Slots with
        // another item add nothing.
        for (int k = 1; k <= 8; ++k) {
            const int64_t item = field(row, ("item" + std::to_string(k)).c_str());
            const int64_t num = field(row, ("num" + std::to_string(k)).c_str());
            if (item == 6)
                rewards.push_back({{"itemid", 6}, {"count", state->piece(num)}});
            else if (item == 9)
                rewards.push_back({{"itemid", 9},
                                   {"count", json::array({{{"partnerid", std::to_string(90000 + num)},
                                                           {"picindex", 10000 + num}, {"name", "吕玲绮"}, {"rare", "4"},
                                                           {"quality", "0"}, {"starlv", "1"}, {"plv", "1"}, {"pexp", "0"},
                                                           {"islock", "0"}, {"skill", ""}}})}});
        }
        player.stage = gift;
        world->grantAll(request.field("uid"), rewards);
        return world->okReply(json::array({1, rewards}));
    });
}

} // namespace localserver
