/*
 * Registers the shop request handlers and keeps each player's shop state in memory. The handlers
 * share one State, whose of() seeds a player on the first request, while diamonds, coins and items
 * live in the world's purse. A purchase checks the request, then the price, then pays, grants the
 * goods and marks them bought, so a refusal leaves the balances untouched. Handlers that need both
 * locks take the state mutex first and the purse lock second; a new handler must keep that order
 * to avoid a deadlock. Replies start with 1 on success and 0 on refusal.
 */
#include "tools/localserver/ShopHandlers.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <mutex>

#include "tools/localserver/EquipShopHandlers.h"
#include "tools/localserver/Values.h"

namespace localserver {
namespace {

using json = nlohmann::json;

// One slot shop's goods. slots must hold exactly ten entries, because slotRecord() and the buy
// handlers index 0 to 9 without asking for the size.
struct Slots {
    std::vector<std::string> slots; // ten slot strings, "0" for empty
    // Paid refreshes so far; it picks the price of the next one.
    int64_t refreshcount = 0;
    int rolls = 0;
};

// The honour shop's rotating goods: six codes of the pool at a time.
struct HonourGoods {
    // Refreshes made so far, which set the price of the next one.
    int64_t reset = 0;
    // Pool index of the first good on show; kept below the pool size by the modulo in
    // resetHonorShop.
    size_t first = 0;
    // Codes bought from the goods now on show; a refresh empties it.
    std::vector<int64_t> buys;
};

// buycoin counts coin purchases and sets both their price and the distance to the cap; vip picks
// the cfg_vip row that holds this cap.
struct Player {
    int64_t buycoin = 0, vip = 0;
    Slots secret, generals;
    HonourGoods honour;
};

// Codes: item × 100000 + count digit × 10000 + rate digit × 100.
const int64_t kHonourPool[] = {1250200, 4110000, 1320500, 410300, 4210000, 1100800, 4310200, 1210000, 420100};
// Must not exceed the pool's nine codes, or the window would wrap onto itself and show a code
// twice.
constexpr size_t kHonourShown = 6;

// The goods on show are computed from first, not stored. The window wraps at the pool's end: with
// first = 6 it takes indices 6, 7, 8, 0, 1, 2.
std::vector<int64_t> honourGoods(const HonourGoods& h)
{
    const size_t n = std::size(kHonourPool);
    std::vector<int64_t> goods;
    for (size_t i = 0; i < kHonourShown; ++i)
        goods.push_back(kHonourPool[(h.first + i) % n]);
    return goods;
}

// Price in honour: the item's base price times the count, less rate tenths. 1250200 is item 12,
// count 5, rate 2, so 30 × 5 × 8 / 10 = 120. A count digit of 0 means ten: 1100800 is ten of item
// 11 at rate 8, so 300 × 10 × 2 / 10 = 600. An item added to the pool needs its base here, or it
// falls to the final 400.
int64_t honourPrice(int64_t code)
{
    const int64_t item = code / 100000, rate = code / 100 % 10, digit = code / 10000 % 10;
    const int64_t count = digit == 0 ? 10 : digit;
    const int64_t base = item == 4 ? 200 : item == 11 ? 300 : item == 12 ? 30 : item == 13 ? 300 : item == 41 ? 50
                         : item == 42 ? 150 : 400;
    return base * count * (10 - rate) / 10;
}

json honourRecord(const HonourGoods& h)
{
    // Comma-separated codes; an empty list gives an empty string.
    auto joinedCodes = [](const std::vector<int64_t>& codes) {
        std::string s;
        for (size_t i = 0; i < codes.size(); ++i)
            s += (i ? "," : "") + std::to_string(codes[i]);
        return s;
    };
    return {{"reset", std::to_string(h.reset)}, {"buys", joinedCodes(h.buys)}, {"goods", joinedCodes(honourGoods(h))}};
}

struct State {
    // Guards players. The tables and the sample are filled before the handlers are registered and
    // only read afterwards.
    std::mutex mutex;
    std::map<std::string, Player> players;
    json normalShop, vip, sample;

    // The caller must hold mutex for as long as it uses the result. The reference survives later
    // insertions, since std::map does not move its nodes and nothing here erases a player.
    Player& of(const std::shared_ptr<World>& world, const std::string& uid)
    {
        auto it = players.find(uid);
        if (it != players.end())
            return it->second;
        Player p;
        const json player = world->playerOf(uid);
        p.buycoin = field(player, "buycoin");
        p.vip = field(player, "vip");
        // Both shops start from the sample's slots. Missing or non-string entries become "0", so a
        // short or absent list still gives ten slots.
        for (auto [slots, key] : {std::pair{&p.secret, "secret"}, std::pair{&p.generals, "generals"}}) {
            const json pool = sample.value(key, json::object()).value("slots", json::array());
            for (size_t i = 0; i < 10; ++i)
                slots->slots.push_back(i < pool.size() && pool[i].is_string() ? pool[i].get<std::string>() : "0");
        }
        return players.emplace(uid, std::move(p)).first->second;
    }
};

// A refusal is still an ok reply; the leading 0 in its payload tells the client that nothing was
// bought.
json refused(const std::shared_ptr<World>& world, const char* text) { return world->okReply(json::array({0, text})); }

// Splits a slot at its bars and keeps empty parts, so joined() restores the same text: "4||2"
// gives "4", "" and "2". The result has at least one part, even for an empty slot.
std::vector<std::string> fields(const std::string& slot)
{
    std::vector<std::string> out;
    size_t start = 0;
    for (;;) {
        const size_t bar = slot.find('|', start);
        // At the last part bar is npos; the huge length is clipped by substr to the end of the
        // text.
        out.push_back(slot.substr(start, bar - start));
        if (bar == std::string::npos)
            return out;
        start = bar + 1;
    }
}

std::string joined(const std::vector<std::string>& parts)
{
    std::string s;
    for (size_t i = 0; i < parts.size(); ++i)
        s += (i ? "|" : "") + parts[i];
    return s;
}

// The next renewal hour of each shop, from now.
json slotRecord(const Slots& slots, int64_t renewIn)
{
    // One clock reading serves both stamps, so refreshtime is exactly renewIn seconds after ts.
    const int64_t t = now();
    json record = {{"refreshcount", std::to_string(slots.refreshcount)}, {"refreshtime", std::to_string(t + renewIn)},
                   {"ts", std::to_string(t)}};
    for (size_t i = 0; i < 10; ++i)
        record["item" + std::to_string(i)] = slots.slots[i];
    return record;
}

// The first element of the request's param array. Malformed JSON, a non-array and an empty array
// all give -1, which the callers refuse as a bad index or an unknown code.
int64_t param0(const RecordedRequest& request)
{
    const json p = json::parse(request.field("param"), nullptr, false);
    return p.is_array() && !p.empty() ? number(p[0]) : -1;
}

// A roll: every slot unbought again, the pool's goods one place on.
void roll(Slots& slots, size_t boughtField)
{
    ++slots.rolls;
    // The first slot's goods move to the tenth place and the others move up by one. The step needs
    // a non-empty vector, which of() ensures.
    std::rotate(slots.slots.begin(), slots.slots.begin() + 1, slots.slots.end());
    for (auto& slot : slots.slots)
        if (slot != "0") {
            // Empty slots stay "0"; in the others just the bought mark is reset and the remaining
            // fields are put back as they were.
            auto f = fields(slot);
            if (f.size() > boughtField)
                f[boughtField] = "0";
            slot = joined(f);
        }
}

} // namespace

void installShopHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir)
{
    // The handlers hold the state by shared_ptr, so it outlives this function for as long as one
    // of them exists.
    auto state = std::make_shared<State>();
    state->normalShop = readTableFile(configDir + "/cfg_normalshop.json");
    state->vip = readTableFile(configDir + "/cfg_vip.json");
    state->sample = world->get("shops");
    // value() throws on JSON that is not an object, so an absent sample becomes an empty one
    // before of() reads it.
    if (!state->sample.is_object())
        state->sample = json::object();

    server.handle("buyNormalShopItem", [world, state](const RecordedRequest& request) {
        const json p = json::parse(request.field("param"), nullptr, false);
        if (!p.is_array() || p.size() != 2)
            return refused(world, "参数错误");
        const int64_t item = number(p[0]), count = number(p[1]);
        json row;
        // The table is searched by itemid, not by its key. If two rows share an itemid, the later
        // one wins; row stays null when none matches.
        for (const auto& [key, r] : state->normalShop.items())
            if (field(r, "itemid") == item)
                row = r;
        if (row.is_null() || count < 1 || count > 100)
            return refused(world, "商品不存在");
        // sale is in ten-thousandths, and the unit price is rounded down before it is multiplied.
        // Price 55 at sale 9000 gives 49, so three cost 147.
        const int64_t cost = field(row, "price") * field(row, "sale") / 10000 * count;
        std::lock_guard lock(state->mutex);
        auto purses = world->purseLock();
        World::Purse& wallet = world->purse(request.field("uid"));
        if (wallet.diamonds < cost)
            return refused(world, "元宝不足");
        wallet.diamonds -= cost;
        // One purchase can hold several pieces: count 3 with itemnum 5 adds 15. An itemnum below 1
        // counts as 1.
        addItem(wallet.items, item, count * std::max<int64_t>(1, field(row, "itemnum")));
        return world->okReply(json::array(
            {1, {{"itemid", std::to_string(item)}, {"count", count * std::max<int64_t>(1, field(row, "itemnum"))}}, cost}));
    });

    server.handle("buyHonorShopItem", [world, state](const RecordedRequest& request) {
        // Each row is item, count and price in honour, which is item 7 in the bag. The client
        // sends the row's index, so the order matters: index 1 buys one of item 12 for 250.
        static const int64_t goods[6][3] = {{4, 1, 1500}, {12, 1, 250}, {13, 1, 800}, {41, 1, 50}, {42, 1, 150}, {43, 1, 450}};
        const int64_t index = param0(request);
        if (index < 0 || index > 5)
            return refused(world, "商品不存在");
        std::lock_guard lock(state->mutex);
        auto purses = world->purseLock();
        World::Purse& wallet = world->purse(request.field("uid"));
        const auto* good = goods[index];
        if (itemCount(wallet.items, 7) < good[2])
            return refused(world, "荣誉不足");
        addItem(wallet.items, 7, -good[2]);
        addItem(wallet.items, good[0], good[1]);
        return world->okReply(json::array({1, json::array({good[0], good[1], good[2]})}));
    });

    server.handle("getHonorShop", [world, state](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        return world->okReply(json::array({1, honourRecord(state->of(world, request.field("uid")).honour)}));
    });

    // A refresh costs 10, 30, 80 or 150 honour by the refreshes made and
    // brings the next goods of the pool, none bought.
    server.handle("resetHonorShop", [world, state](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        Player& player = state->of(world, request.field("uid"));
        auto purses = world->purseLock();
        World::Purse& wallet = world->purse(request.field("uid"));
        HonourGoods& h = player.honour;
        // Counted from the first refresh: one at 10, two at 30, three at 80, and 150 from the
        // seventh on.
        const int64_t cost = h.reset <= 0 ? 10 : h.reset <= 2 ? 30 : h.reset <= 5 ? 80 : 150;
        if (itemCount(wallet.items, 7) < cost)
            return refused(world, "荣誉不足");
        addItem(wallet.items, 7, -cost);
        ++h.reset;
        // The window of six moves by three, so its last three goods stay on show as the first
        // three. With nine codes in the pool, the third refresh brings back the first window.
        h.first = (h.first + 3) % std::size(kHonourPool);
        // Goods that stay on show can be bought again after the refresh.
        h.buys.clear();
        return world->okReply(json::array({1, honourRecord(h)}));
    });

    server.handle("buyHonorShop", [world, state](const RecordedRequest& request) {
        const int64_t code = param0(request);
        std::lock_guard lock(state->mutex);
        Player& player = state->of(world, request.field("uid"));
        auto purses = world->purseLock();
        World::Purse& wallet = world->purse(request.field("uid"));
        HonourGoods& h = player.honour;
        // The code is checked against the goods shown now, so one from before a refresh is refused
        // once it has left the window.
        const auto goods = honourGoods(h);
        if (std::find(goods.begin(), goods.end(), code) == goods.end())
            return refused(world, "商品不存在");
        if (std::find(h.buys.begin(), h.buys.end(), code) != h.buys.end())
            return refused(world, "该商品已购买");
        const int64_t price = honourPrice(code);
        if (itemCount(wallet.items, 7) < price)
            return refused(world, "荣誉不足");
        // The count is read as in honourPrice(), so the player receives the number that was paid
        // for; the two must change together.
        const int64_t item = code / 100000, digit = code / 10000 % 10;
        const int64_t count = digit == 0 ? 10 : digit;
        addItem(wallet.items, 7, -price);
        addItem(wallet.items, item, count);
        h.buys.push_back(code);
        return world->okReply(json::array({1, {{"itemid", std::to_string(item)}, {"count", count}}}));
    });

    // The secret shop: buffs as the activities' sample gives them, slots
    // renewing in an hour.
    server.handle("getSecShopData", [world, state](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        Player& player = state->of(world, request.field("uid"));
        json record = slotRecord(player.secret, 3600);
        const json activities = world->get("activities");
        const json buffs = activities.is_object() ? activities.value("buffs", json::object()) : json::object();
        const int64_t t = now();
        // The sample gives seconds left, while the reply needs an end time: 600 left becomes t +
        // 600. Zero or less means no buff and is sent as "0".
        for (const char* f : {"doublecoin", "doubleexp", "doubledrop"}) {
            const int64_t left = number(buffs.value(f, json(0)));
            record[f] = left > 0 ? std::to_string(t + left) : "0";
        }
        return world->okReply(json::array({1, record}));
    });

    // Pays for one slot and adds its goods; returns null on success, or the refusal text with the
    // wallet unchanged. A secret slot reads item|diamonds|count|coins|bought, a generals slot
    // item|price|count|rate|bought|currency. The caller must have checked for five or six fields,
    // as they are indexed directly.
    auto payFor = [](World::Purse& wallet, const std::vector<std::string>& f, bool generals) -> const char* {
        if (generals) {
            const int64_t base = number(json(f[1])), rate = number(json(f[3]));
            // Rates 1 to 9 are tenths of the price: 200 at rate 8 costs 160. With other rates the
            // full price holds.
            const int64_t price = rate > 0 && rate < 10 ? base * rate / 10 : base;
            // Currency "2" is diamonds; other values are paid in soul crystals, item 512 in the
            // bag.
            if (f[5] == "2") {
                if (wallet.diamonds < price)
                    return "元宝不足";
                wallet.diamonds -= price;
            } else {
                if (itemCount(wallet.items, 512) < price)
                    return "魂晶不足";
                addItem(wallet.items, 512, -price);
            }
        } else {
            const int64_t diamonds = number(json(f[1])), coins = number(json(f[3]));
            // A diamond price above 0 takes precedence; the coin price counts only without one.
            if (diamonds > 0) {
                if (wallet.diamonds < diamonds)
                    return "元宝不足";
                wallet.diamonds -= diamonds;
            } else {
                if (wallet.coins < coins)
                    return "铜钱不足";
                wallet.coins -= coins;
            }
        }
        addItem(wallet.items, number(json(f[0])), number(json(f[2])));
        return nullptr;
    };

    for (const auto& [func, generals] : {std::pair{"buyOneItem", false}, std::pair{"buyOnePartnerItem", true}}) {
        // A plain copy, because a lambda cannot capture a structured binding before C++20.
        const bool g = generals;
        server.handle(func, [world, state, payFor, g](const RecordedRequest& request) {
            const int64_t slot = param0(request);
            std::lock_guard lock(state->mutex);
            Player& player = state->of(world, request.field("uid"));
            auto purses = world->purseLock();
            World::Purse& wallet = world->purse(request.field("uid"));
            if (slot < 0 || slot > 9)
                return refused(world, "商品不存在");
            // A reference into the player's slots, so that the assignment after payment marks the
            // stored slot as bought.
            std::string& text = (g ? player.generals : player.secret).slots[static_cast<size_t>(slot)];
            auto f = fields(text);
            // The size test protects the reads of f[4] here and of f[5] in payFor.
            if (text == "0" || f.size() < (g ? 6u : 5u))
                return refused(world, "商品不存在");
            if (f[4] != "0")
                return refused(world, "该商品已购买");
            if (const char* no = payFor(wallet, f, g))
                return refused(world, no);
            f[4] = "1";
            text = joined(f);
            return world->okReply(json::array({1}));
        });
    }

    for (const auto& [func, generals] : {std::pair{"buyAll", false}, std::pair{"buyPartnerAll", true}}) {
        const bool g = generals;
        server.handle(func, [world, state, payFor, g](const RecordedRequest& request) {
            std::lock_guard lock(state->mutex);
            Player& player = state->of(world, request.field("uid"));
            auto purses = world->purseLock();
            World::Purse& wallet = world->purse(request.field("uid"));
            // Buying all is all or nothing: payments run on copies, which a refusal drops. With
            // 100 diamonds and two slots at 60, the first leaves 40, the second is refused, and
            // the real wallet still holds 100.
            Player trial = player;
            World::Purse trialWallet = wallet;
            Slots& slots = g ? trial.generals : trial.secret;
            bool any = false;
            for (auto& text : slots.slots) {
                auto f = fields(text);
                // Slots that are empty, too short or already bought are passed over and do not
                // fail the purchase.
                if (text == "0" || f.size() < (g ? 6u : 5u) || f[4] != "0")
                    continue;
                if (const char* no = payFor(trialWallet, f, g))
                    return refused(world, no);
                f[4] = "1";
                text = joined(f);
                any = true;
            }
            if (!any)
                return refused(world, "没有可以购买的商品");
            // Both locks have been held since the copies were made, so writing them back cannot
            // overwrite another request's change.
            player = trial;
            wallet = trialWallet;
            return world->okReply(json::array({1}));
        });
    }

    server.handle("refreshSecShopByUg", [world, state](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        Player& player = state->of(world, request.field("uid"));
        auto purses = world->purseLock();
        World::Purse& wallet = world->purse(request.field("uid"));
        const int64_t n = player.secret.refreshcount;
        // The price rises with the refreshes made: 20 for the first, 30 for the second to fourth,
        // then 40, 50, 60 and 80 for two each, and 120 from the thirteenth on.
        const int64_t cost = n <= 0 ? 20 : n <= 3 ? 30 : n <= 5 ? 40 : n <= 7 ? 50 : n <= 9 ? 60 : n <= 11 ? 80 : 120;
        if (wallet.diamonds < cost)
            return refused(world, "元宝不足");
        wallet.diamonds -= cost;
        ++player.secret.refreshcount;
        // Field 4 is the bought mark in both slot layouts.
        roll(player.secret, 4);
        return world->okReply(json::array({1}));
    });

    server.handle("getPartnerShopData", [world, state](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        Player& player = state->of(world, request.field("uid"));
        return world->okReply(json::array({1, slotRecord(player.generals, 7200)}));
    });

    server.handle("refreshPartnerShopByUg", [world, state](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        Player& player = state->of(world, request.field("uid"));
        auto purses = world->purseLock();
        World::Purse& wallet = world->purse(request.field("uid"));
        const int64_t n = player.generals.refreshcount;
        // The first refresh is free, the next two cost 20 and 25, and later ones 30.
        const int64_t cost = n <= 0 ? 0 : n == 1 ? 20 : n == 2 ? 25 : 30;
        if (wallet.diamonds < cost)
            return refused(world, "元宝不足");
        wallet.diamonds -= cost;
        ++player.generals.refreshcount;
        roll(player.generals, 4);
        return world->okReply(json::array({1}));
    });

    // Coins for diamonds; a purchase past the day's cap is refused.
    auto buyCoins = [world, state](const RecordedRequest& request, bool all) {
        static const int64_t prices[15] = {20, 22, 24, 26, 28, 30, 32, 34, 36, 38, 40, 42, 44, 46, 50};
        std::lock_guard lock(state->mutex);
        Player& player = state->of(world, request.field("uid"));
        auto purses = world->purseLock();
        World::Purse& wallet = world->purse(request.field("uid"));
        const int64_t cap = field(state->vip.value(std::to_string(player.vip), json::object()), "buycoin");
        if (player.buycoin >= cap)
            return refused(world, "今日购买次数已用完");
        int64_t gained = 0;
        json multipliers = json::array();
        // The body runs once for a single purchase and repeats for buyCoinAll until the cap or the
        // first price the wallet cannot meet. From buycoin 0, three purchases cost 60 diamonds and
        // gain 20000 + 20000 + 40000 = 80000 coins.
        do {
            // Five purchases share a price: buycoin 0 to 4 pay 20, 5 to 9 pay 22. From 75 on the
            // table has ended and the price stays 50.
            const int64_t tier = player.buycoin / 5;
            const int64_t price = tier < 15 ? prices[tier] : 50;
            if (wallet.diamonds < price)
                break;
            wallet.diamonds -= price;
            ++player.buycoin;
            // Every third purchase of the run is doubled.
            const int times = player.buycoin % 3 == 0 ? 2 : 1;
            gained += 20000 * times;
            multipliers.push_back(std::to_string(times));
        } while (all && player.buycoin < cap);
        // Empty means that even the first purchase was too dear. A run that stops later still
        // succeeds with what it bought.
        if (multipliers.empty())
            return refused(world, "元宝不足");
        wallet.coins += gained;
        return world->okReply(json::array(
            {1, gained, {{"ug", wallet.diamonds}, {"ucoin", wallet.coins}, {"buycoin", player.buycoin}}, 0, multipliers}));
    };
    server.handle("buyCoin", [buyCoins](const RecordedRequest& request) { return buyCoins(request, false); });
    server.handle("buyCoinAll", [buyCoins](const RecordedRequest& request) { return buyCoins(request, true); });
    installEquipShopHandlers(server, world, configDir);
}

} // namespace localserver
