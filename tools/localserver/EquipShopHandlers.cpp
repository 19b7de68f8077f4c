/*
 * Serves an equipment shop whose goods are packed integer codes: decode turns a code into a good
 * with its price, and take charges a purse and hands the good over. Each uid has its own list,
 * purchases and counters, created on first use and guarded by one mutex, while money and
 * belongings sit in the world's purse under a lock of its own. Rolling moves the player to the
 * next fixed list and empties the purchases. Buying everything works on copies, so a refusal
 * changes nothing.
 */
#include "tools/localserver/EquipShopHandlers.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <optional>
#include <vector>

#include "tools/localserver/Values.h"

namespace localserver {

namespace {

using json = nlohmann::json;

// The lists a roll goes through, each led by the placeholder 0: pieces
// paid in diamonds or coins, with and without discount, and packs of items
// 4, 21, 22 and 23.
const std::vector<std::vector<int64_t>> kLists = {
    {0, 11010223, 11010114, 2330004, 2110001, 11050011, 21010002},
    {0, 12010122, 2230003, 410004, 11100001, 13010224, 11200110},
    {0, 21010213, 2310004, 11050114, 2210002, 12050023, 400304},
};

struct Good {
    bool piece = false;
    int64_t id = 0, count = 1, star = 0, price = 0;
    bool diamonds = true;
};

// A goods code read digit by digit: star, pay digit, discount, then the
// piece's design or the pack's item and count.
std::optional<Good> decode(int64_t code, const json& designs)
{
    // Codes up to 10 are placeholders, not goods; sold() uses the same bound.
    if (code <= 10)
        return std::nullopt;
    Good g;
    g.star = code % 10;
    const int64_t pay = code / 10 % 10, discount = code / 100 % 10, rest = code / 10000;
    const int64_t rate = 10 - discount;
    // A pack's rest is an item of at most two digits plus a count digit, so it stays below 1000
    // and cannot be mistaken for a design.
    if (rest > 1000) {
        const auto row = designs.find(std::to_string(rest));
        if (row == designs.end())
            return std::nullopt;
        g.piece = true;
        g.id = rest;
        g.diamonds = pay == 2;
        // Code 11010223 has star 3, pay digit 2, discount 2 and design 1101, so it costs 400 * 8 /
        // 10 = 320 diamonds. With pay digit 1 the price comes from the design's level and is in
        // coins.
        static constexpr int64_t byStar[] = {40, 60, 200, 400, 1200};
        g.price = pay == 1 ? field(*row, "lv") * 4000 * rate / 10
                           : (g.star >= 0 && g.star <= 4 ? byStar[g.star] : 240) * rate / 10;
        return g;
    }
    g.id = rest / 10;
    // A single digit cannot hold ten, so 0 stands for it: 400304 is ten of item 4 at discount 3,
    // 2200 * 7 / 10 = 1540 diamonds.
    g.count = rest % 10 == 0 ? 10 : rest % 10;
    struct Pack {
        int64_t item, one, three, ten;
        bool otherFull;
    };
    static constexpr Pack packs[] = {{23, 110, 330, 1100, false}, {22, 60, 180, 600, true}, {21, 30, 90, 300, true}, {4, 240, 700, 2200, true}};
    for (const auto& p : packs)
        if (p.item == g.id) {
            // A count other than 1 or 3 is charged at the ten price; where otherFull is set,
            // counts other than 1, 3 and 10 also get no discount.
            const int64_t base = g.count == 1 ? p.one : g.count == 3 ? p.three : p.ten;
            const bool full = p.otherFull && g.count != 1 && g.count != 3 && g.count != 10;
            g.price = full ? base : base * rate / 10;
            return g;
        }
    return std::nullopt;
}

// One player's shop. The goods list keeps its entries after a purchase; what is gone is told by
// the same code standing in bought.
struct Player {
    int64_t reset = 0, luck = 0, nextEid = 800000;
    std::vector<int64_t> goods, bought;

    // Placeholders count as sold, which lets the buy-all loop pass over them.
    bool sold(int64_t code) const { return code <= 10 || std::count(bought.begin(), bought.end(), code) > 0; }
    json record() const
    {
        // Lists go out as comma-joined strings and counters as decimal strings; with nothing
        // bought, buys is an empty string.
        std::string list, buys;
        for (int64_t c : goods)
            list += (list.empty() ? "" : ",") + std::to_string(c);
        for (int64_t c : bought)
            buys += (buys.empty() ? "" : ",") + std::to_string(c);
        return {{"goods", list}, {"buys", buys}, {"reset", std::to_string(reset)}, {"n", std::to_string(luck)}};
    }
};

struct State {
    std::mutex mutex;
    std::map<std::string, Player> players;
    json designs;

    // The caller must hold the mutex for as long as it uses the reference. Adding other players
    // does not move this one, since map entries stay in place.
    Player& of(const std::string& uid)
    {
        auto it = players.find(uid);
        if (it != players.end())
            return it->second;
        Player p;
        p.goods = kLists[0];
        return players.emplace(uid, std::move(p)).first->second;
    }
};

json refused(const std::shared_ptr<World>& world, const char* text) { return world->okReply(json::array({0, text})); }

// Pays for a good and hands it over; the text of the refusal otherwise.
const char* take(Player& player, World::Purse& wallet, int64_t code, const Good& g, const json& designs, json& received)
{
    // The balance is tested before anything is written, so a refusal leaves both player and purse
    // as they were. The caller has already checked that the code is on the list and unsold.
    if (g.diamonds ? wallet.diamonds < g.price : wallet.coins < g.price)
        return g.diamonds ? "元宝不足" : "铜钱不足";
    (g.diamonds ? wallet.diamonds : wallet.coins) -= g.price;
    player.bought.push_back(code);
    if (g.piece) {
        // Ids count up from 800001 per player; nextEid is never reset by a roll, so pieces from
        // different lists keep different ids.
        json piece = designPiece(++player.nextEid, g.id, designs);
        piece["star"] = g.star;
        wallet.equipment.push_back(piece);
        // A piece is reported under item id 6 with the whole piece in count, while a pack gives
        // its item id and a plain number.
        received = {{"itemid", 6}, {"count", piece}};
    } else {
        addItem(wallet.items, g.id, g.count);
        received = {{"itemid", g.id}, {"count", g.count}};
    }
    return nullptr;
}

} // namespace

void installEquipShopHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir)
{
    auto state = std::make_shared<State>();
    // Read once, before the handlers are registered; they only read it afterwards.
    state->designs = readTableFile(configDir + "/cfg_equip.json");

    server.handle("getShopnew", [world, state](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        return world->okReply(json::array({1, state->of(request.field("uid")).record()}));
    });

    // The next list, every good unsold again, for the price of the rolls made.
    server.handle("resetShop", [world, state](const RecordedRequest& request) {
        static constexpr int64_t costs[] = {0, 20, 50, 100, 200, 300, 500};
        std::lock_guard lock(state->mutex);
        Player& player = state->of(request.field("uid"));
        // The first roll is free, the second costs 20, and from the seventh on each costs 500. The
        // charge comes before any change, so a refused roll keeps the list and its purchases.
        const int64_t cost = costs[std::min<int64_t>(player.reset, 6)];
        if (!world->charge(request.field("uid"), World::kDiamonds, cost))
            return refused(world, "元宝不足");
        ++player.reset;
        ++player.luck;
        // The raised counter picks the list: the first roll gives kLists[1], the third returns to
        // kLists[0].
        player.goods = kLists[static_cast<size_t>(player.reset) % kLists.size()];
        player.bought.clear();
        return world->okReply(json::array({1, player.record()}));
    });

    // [code]: one good of the list; 2 in the reply means bought.
    server.handle("buyEquip", [world, state](const RecordedRequest& request) {
        const json p = paramList(request);
        const int64_t code = p.empty() ? 0 : number(p[0]);
        std::lock_guard lock(state->mutex);
        Player& player = state->of(request.field("uid"));
        // The shop lock is taken before the purse lock in both buying handlers; opposite orders
        // could deadlock. The purse lock is held to the end because wallet refers to the world's
        // own purse.
        auto purses = world->purseLock();
        World::Purse& wallet = world->purse(request.field("uid"));
        const auto good = decode(code, state->designs);
        // A code that decodes must also be on this player's current list, or a client could buy
        // goods it was not offered.
        if (!good || std::find(player.goods.begin(), player.goods.end(), code) == player.goods.end())
            return refused(world, "商品不存在");
        if (player.sold(code))
            return refused(world, "该商品已购买");
        json received;
        if (const char* no = take(player, wallet, code, *good, state->designs, received))
            return refused(world, no);
        return world->okReply(json::array({2, received, std::to_string(wallet.coins)}));
    });

    // Every unsold good at once, or none when one cannot be paid.
    server.handle("buyEquipNewAll", [world, state](const RecordedRequest& request) {
        std::lock_guard lock(state->mutex);
        Player& player = state->of(request.field("uid"));
        auto purses = world->purseLock();
        World::Purse& wallet = world->purse(request.field("uid"));
        // The copies carry purchases, piece ids and money forward together, so each good is tested
        // against what the earlier ones left. Only when all are paid do both copies replace the
        // originals.
        Player trial = player;
        World::Purse trialWallet = wallet;
        bool any = false;
        for (int64_t code : player.goods) {
            const auto good = decode(code, state->designs);
            if (!good || trial.sold(code))
                continue;
            json received;
            if (const char* no = take(trial, trialWallet, code, *good, state->designs, received))
                return refused(world, no);
            any = true;
        }
        if (!any)
            return refused(world, "没有可以购买的商品");
        player = trial;
        wallet = trialWallet;
        return world->okReply(json::array({1, std::to_string(wallet.diamonds), std::to_string(wallet.coins)}));
    });
}

} // namespace localserver
