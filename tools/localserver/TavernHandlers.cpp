/*
 * Serves two draw functions, the free-draw records and the points ranking over one State that the
 * four handlers share. A draw checks its param, locks the purses and then the tavern, settles the
 * payment, and only then makes its entries and books them into the account's purse. What it brings
 * is not random but follows from counters, so the same calls in the same order bring the same
 * generals and items. The records live in memory and start anew with the server.
 */
#include "tools/localserver/TavernHandlers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <string>

#include "tools/localserver/Values.h"

namespace localserver {

namespace {

using json = nlohmann::json;

constexpr int64_t kWine = 605, kWineCd = 600, kDivineCd = 172800, kDivinePrice = 300, kTenPrice = 2888;

// The generals the draws bring: design id, name, rarity, job.
struct Design {
    int64_t id;
    const char* name;
    int rare, job;
};
const Design kCommon[] = {{34, "华雄", 1, 1}, {14, "夏侯渊", 2, 2}, {42, "于禁", 1, 1}, {18, "荀彧", 2, 3}};
// The order matters: even indexes hold rarity 3 and odd ones rarity 4, and State::entry relies on
// that for the third and seventh places of a ten-draw.
const Design kRare[] = {{4, "张飞", 3, 1}, {1, "吕布", 4, 1}, {9, "刘备", 3, 3}, {2, "貂蝉", 4, 3}};

// One account's tavern: its two free-draw records, its points and how many
// things it has drawn (which decides the next).
struct Records {
    int64_t points = 0;
    // wineLeft only falls, so an account has three free wine draws for the whole run; divineAll
    // counts free and paid draws of the second kind alike.
    int64_t wineStart = 0, wineLeft = 3, divineStart = 0, divineAll = 0;
    int64_t drawn = 0;

    json record() const
    {
        const int64_t t = now();
        return json::array({{{"freedrawcd", wineStart}, {"ts", t}, {"lasttimes", wineLeft}},
                            {{"freedrawcd", std::to_string(divineStart)}, {"ts", std::to_string(t)}, {"alltimes", divineAll}}});
    }
};

// One State serves all accounts. A caller must hold mutex around of, general and entry, as they do
// not lock it themselves.
struct State {
    std::mutex mutex;
    std::map<std::string, Records> byUid;
    int64_t nextGeneral = 5000; // above every general of the world file

    Records& of(const std::string& uid)
    {
        auto [it, fresh] = byUid.try_emplace(uid);
        if (fresh) {
            // Both starts lie a full cooldown back, so the checks for start + cooldown > now fail
            // at once and the first draws are free. The reference returned stays valid when other
            // accounts join, since std::map does not move its nodes.
            it->second.wineStart = now() - kWineCd;
            it->second.divineStart = now() - kDivineCd;
        }
        return it->second;
    }
    json general(const Design& d)
    {
        json block = {{"zhanli", 300 * d.rare}, {"liliang", 30}, {"minjie", 20}, {"zhili", 20}, {"naili", 25}, {"zxsh", 60},
                      {"zdsh", 90},  {"hp", 800},         {"mp", 200},    {"hujia", 8},   {"wukang", 4}, {"mokang", 4},
                      {"baoji", 2},  {"mingzhong", 3},    {"shanbi", 2},  {"renxing", 1}};
        // The id comes from one counter for all accounts, so no two drawn generals share one; the
        // first is 5001. Design 34 of rarity 1 gets picindex 10034 and zhanli 300.
        return {{"partnerid", std::to_string(++nextGeneral)}, {"picindex", 10000 + d.id}, {"name", d.name},
                {"mainp", std::to_string(d.job)}, {"rare", std::to_string(d.rare)}, {"quality", "0"}, {"starlv", "1"},
                {"starexp", "0"}, {"plv", "1"}, {"pexp", "0"}, {"islock", "0"}, {"upep", "1|4,2|1,3|1,4|3"},
                {"oldep", ""}, {"skill", "2001"}, {"ppppp", json::array({block, json::object()})}};
    }
    static json piece(int64_t eid)
    {
        return {{"eid", eid}, {"ceid", 1103}, {"ename", "战士之剑"}, {"etype", 1}, {"ejob", 1}, {"euser", 0},
                {"star", 1},  {"lv", 1},      {"uplv", 0},          {"picindex", 1103}};
    }
    // Entry k of a ten-draw: rarity 3 third and rarity 4 seventh.
    json entry(Records& own, World& world, const std::string& uid, int k, bool ten)
    {
        const int64_t n = own.drawn++;
        // n / 10 alternates between the two pairs of kRare: an account's first ten-draw has n = 2
        // here, index 0, and n = 6 at k = 7, index 1; a second one has n = 12 and 16, indexes 2
        // and 3.
        if (ten && k == 3)
            return {{"type", "9"}, {"value", json::array({general(kRare[(n / 10) % 2 * 2])})}};
        if (ten && k == 7)
            return {{"type", "9"}, {"value", json::array({general(kRare[(n / 10) % 2 * 2 + 1])})}};
        // The other places follow a cycle of four: a general, a piece, two of item 513, three of
        // item 90005. In an account's first ten-draw k = 4 has n = 3 and brings item 90005.
        switch (n % 4) {
        case 0: return {{"type", "9"}, {"value", json::array({general(ten ? kCommon[n % 4] : kRare[n % 4])})}};
        case 1: return {{"type", "6"}, {"value", piece(world.freshEid(uid))}};
        case 2: return {{"type", "513"}, {"value", "2"}};
        default: return {{"type", "90005"}, {"value", 3}};
        }
    }
};

// What a draw brought is the account's: the generals into the roster, the
// pieces into the bag, the items and fragments counted.
void book(World& world, const std::string& uid, const json& entry)
{
    const std::string type = entry.value("type", std::string());
    const json& value = entry["value"];
    // grant takes the purse lock again inside withPurse, which works because that mutex is
    // recursive. The type text doubles as the item id: "513" with "2" adds two of item 513.
    world.withPurse(uid, [&](World::Purse& purse) {
        if (type == "9")
            purse.generals.push_back(value[0]);
        else if (type == "6")
            purse.equipment.push_back(value);
        else
            world.grant(uid, number(json(type)), number(value));
    });
}

json param(const RecordedRequest& request)
{
    json p = json::parse(request.field("param"), nullptr, false);
    return p.is_array() ? p : json::array();
}

} // namespace

void installTavernHandlers(GameServer& server, const std::shared_ptr<World>& world)
{
    auto state = std::make_shared<State>();
    auto ok = [world](json payload) { return world->okReply(std::move(payload)); };
    auto refuse = [world](const std::string& message) { return world->okReply(json::array({0, message})); };

    server.handle("getPartnerDraw", [state, ok](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        return ok(json::array({1, state->of(r.field("uid")).record()}));
    });
    // The purses are locked before the tavern, as every function that books
    // into them takes the two.
    server.handle("drawPartnerNew", [state, world, ok, refuse](const RecordedRequest& r) {
        const json p = param(r);
        if (p.size() < 2)
            return refuse("参数错误");
        const int64_t kind = number(p[0]), free = number(p[1]), n = p.size() > 2 ? number(p[2]) : 1;
        if ((kind != 1 && kind != 2) || (n != 1 && n != 10) || (free == 1 && n != 1))
            return refuse("参数错误");
        const std::string uid = r.field("uid");
        const auto purses = world->purseLock();
        std::lock_guard lock(state->mutex);
        Records& own = state->of(uid);
        const int64_t t = now();
        if (kind == 1 && free == 1) {
            // Refusals come before any change to the records or the purse, so a refused draw costs
            // neither a free turn nor money.
            if (own.wineLeft <= 0 || own.wineStart + kWineCd > t)
                return refuse("免费次数未到");
            --own.wineLeft;
            own.wineStart = t;
        } else if (kind == 1) {
            if (!world->charge(uid, kWine, n))
                return refuse("美酒不足");
        } else if (free == 1) {
            if (own.divineStart + kDivineCd > t)
                return refuse("免费时间未到");
            own.divineStart = t;
        } else if (!world->charge(uid, World::kDiamonds, n == 10 ? kTenPrice : kDivinePrice)) {
            return refuse("元宝不足");
        }
        if (kind == 2)
            own.divineAll += n;
        own.points += 10 * n;
        json entries = json::array();
        // Each entry booked before the next is drawn: a piece's id is then
        // the purse's next.
        for (int k = 1; k <= n; ++k) {
            entries.push_back(state->entry(own, *world, uid, k, n == 10));
            book(*world, uid, entries.back());
        }
        // Coins come on top of the entries: 2000 for a single wine draw, 200000 for ten of kind 2.
        const int64_t coins = (kind == 1 ? 2000 : 20000) * n;
        world->grant(uid, World::kCoins, coins);
        return ok(json::array({1, coins, entries}));
    });
    // The older draw: generals only, [3,x] brings ten.
    server.handle("drawPartner", [state, world, ok, refuse](const RecordedRequest& r) {
        const json p = param(r);
        const int64_t kind = p.empty() ? 0 : number(p[0]), free = p.size() > 1 ? number(p[1]) : 0;
        const std::string uid = r.field("uid");
        const auto purses = world->purseLock();
        std::lock_guard lock(state->mutex);
        if (kind == 1) {
            if (!world->charge(uid, kWine, 1))
                return refuse("美酒不足");
        } else if (kind == 2 || kind == 3) {
            if (!world->charge(uid, World::kDiamonds, free == 1 ? 0 : kind == 3 ? kTenPrice : kDivinePrice))
                return refuse("元宝不足");
        } else {
            return refuse("参数错误");
        }
        json generals = json::array();
        // The choice rests on k alone, not on the account's drawn count: ten take kRare[3] at k =
        // 3 and kRare[0] at k = 8 and the other eight from kCommon, while a single draw is
        // kCommon[1].
        for (int k = 1; k <= (kind == 3 ? 10 : 1); ++k)
            generals.push_back(state->general(k % 5 == 3 ? kRare[k % 4] : kCommon[k % 4]));
        world->withPurse(uid, [&](World::Purse& purse) {
            for (const auto& g : generals)
                purse.generals.push_back(g);
        });
        return ok(json::array({1, generals}));
    });
    // The ranking by points, the asking player among the others as himself.
    server.handle("getDrawPartnerInfo", [state, ok, world](const RecordedRequest& request) {
        // playerOf takes the purse lock, so it must run before the tavern is locked. The other way
        // round could deadlock with a draw, which holds the purses while it waits for the tavern.
        const json player = world->playerOf(request.field("uid"));
        std::lock_guard lock(state->mutex);
        const int64_t points = state->of(request.field("uid")).points;
        auto own = [&](const char* key, json fallback) {
            return player.is_object() && player.contains(key) ? player[key] : fallback;
        };
        json ranking = json::array(
            {{{"uid", 20001}, {"uname", "赵子龙"}, {"ujob", 1}, {"ulv", 52}, {"zhanli", 98000}, {"arg1", 960}},
             {{"uid", "20002"}, {"uname", "貂蝉"}, {"ujob", 3}, {"ulv", 47}, {"zhanli", 76000}, {"arg1", 720}},
             {{"uid", own("uid", json(1))}, {"uname", own("uname", json("本地玩家"))}, {"ujob", own("ujob", json(1))},
              {"ulv", own("ulv", json(1))}, {"zhanli", own("zhanli", json(0))}, {"arg1", points}},
             {{"uid", 20004}, {"uname", "黄忠"}, {"ujob", 2}, {"ulv", 38}, {"zhanli", 40000}, {"arg1", 30}}});
        // Rows with equal points keep their order from the list above: with 30 points the asking
        // player stands ahead of the last row, with 720 behind the second.
        std::stable_sort(ranking.begin(), ranking.end(),
                         [](const json& a, const json& b) { return number(a["arg1"]) > number(b["arg1"]); });
        return ok(json::array({1, {{"arg1", points}}, ranking}));
    });
}

} // namespace localserver
