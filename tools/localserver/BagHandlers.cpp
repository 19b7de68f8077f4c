#include "tools/localserver/BagHandlers.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <set>
#include <stdexcept>

#include "tools/localserver/Values.h"

namespace localserver {

namespace {

using json = nlohmann::json;


json param(const RecordedRequest& request)
{
    json p = json::parse(request.field("param"), nullptr, false);
    if (!p.is_array())
        throw std::runtime_error("参数错误");
    return p;
}

// What the bag keeps of one player beside the world's purse: capacity, VIP
// level, the gem luck and the mails not yet claimed or deleted.
struct Holder {
    int64_t bag = 50, vip = 0, luck = 0;
    json mails = json::array();
    int turn = 0;
};

struct State {
    std::mutex mutex;
    std::map<std::string, Holder> players;
    json items, equip;
};

bool plain(const json& piece)
{
    return field(piece, "euser") == 0 && field(piece, "uplv") == 0 && field(piece, "fumoid") == 0 &&
           piece.value("gemstr", json("0,0,0,0")) == "0,0,0,0" && field(piece, "advp") <= 0;
}

json piece(int64_t eid, int64_t ceid, const json& table) { return designPiece(eid, ceid, table); }

} // namespace

void installBagHandlers(GameServer& server, const std::shared_ptr<World>& world, BagAccess bag, const std::string& configDir)
{
    auto state = std::make_shared<State>();
    state->items = readTableFile(configDir + "/cfg_item.json");
    state->equip = readTableFile(configDir + "/cfg_equip.json");
    auto ok = [world](json payload) { return world->okReply(std::move(payload)); };
    auto refuse = [world](const std::string& message) { return world->okReply(json::array({0, message})); };
    // The player's record, made from the login record at its first call.
    auto purse = [world, state](const RecordedRequest& r) -> Holder& {
        const std::string uid = r.field("uid");
        auto it = state->players.find(uid);
        if (it != state->players.end())
            return it->second;
        Holder p;
        const json player = world->playerOf(uid);
        p.bag = player.contains("bag") ? field(player, "bag") : 50;
        p.vip = field(player, "vip");
        json account = world->accountOf(uid);
        json mails = account.is_object() && account.contains("mail") ? account["mail"] : world->get("mail");
        if (mails.is_array())
            p.mails = mails;
        return state->players.emplace(uid, std::move(p)).first->second;
    };
    auto type = [state](int64_t item) {
        const auto it = state->items.find(std::to_string(item));
        return it == state->items.end() ? 0 : field(*it, "type");
    };

    server.handle("buyBag", [world, state, ok, refuse, purse](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        Holder& p = purse(r);
        const std::string uid = r.field("uid");
        static const int64_t prices[] = {100, 100, 200, 300, 500, 800, 1300, 1800, 2300, 2800, 3300, 3800, 4300, 4800, 5300};
        if (p.bag >= 200 || p.bag < 50)
            return refuse("背包格子已达上限");
        const int64_t price = prices[(p.bag - 50) / 10];
        if (!world->charge(uid, World::kDiamonds, price))
            return refuse("元宝不足");
        p.bag += 10;
        return ok(json::array({1, json{{"ug", std::to_string(world->holding(uid, World::kDiamonds))}, {"bag", std::to_string(p.bag)}}}));
    });

    server.handle("useItem", [world, state, ok, refuse, purse, type, bag, other = server.handler("useItem")](const RecordedRequest& r) {
        json p = param(r);
        const int64_t item = p.empty() ? 0 : number(p[0]);
        const int64_t n = p.size() > 1 ? number(p[1]) : 1;
        const bool ours = type(item) == 70 || item == 4 || (item >= 31 && item <= 33) || item >= 100000 ||
                          (item >= 21011 && item < 29999);
        if (!ours) {
            if (other)
                return other(r);
            return refuse("该物品不能使用");
        }
        std::lock_guard lock(state->mutex);
        Holder& purseOf = purse(r);
        json reply;
        bag(r, [&](json& items, json& equipment, int64_t& nextId) {
            if (n <= 0 || itemCount(items, item) < n) {
                reply = refuse("物品数量不足");
                return;
            }
            if (type(item) == 70) {
                addItem(items, item, -n);
                world->grant(r.field("uid"), World::kCoins, 1000 * n);
                reply = ok(json::array({1}));
            } else if (item == 4) {
                if (itemCount(items, 4) < 10) {
                    reply = refuse("神器碎片不足");
                    return;
                }
                addItem(items, 4, -10);
                json artifact = piece(++nextId, 1101, state->equip);
                artifact["advp"] = 1;
                artifact["advlv"] = 1;
                artifact["star"] = 4;
                equipment.push_back(artifact);
                reply = ok(json::array({1, artifact}));
            } else if (item >= 31 && item <= 33) {
                if (itemCount(items, item - 10) < n) {
                    reply = refuse("钥匙不足");
                    return;
                }
                addItem(items, item, -n);
                addItem(items, item - 10, -n);
                json pieces = json::array({0});
                json rewards = json::array();
                for (int64_t i = 0; i < n; ++i) {
                    if (i % 2 == 0) {
                        json won = piece(++nextId, 1101 + 100 * (item - 31), state->equip);
                        equipment.push_back(won);
                        pieces.push_back(won);
                    }
                    rewards.push_back({{"itemid", "605"}, {"count", "1"}});
                    addItem(items, 605, 1);
                }
                reply = ok(json::array({1, pieces, rewards}));
            } else if (item >= 100000) {
                addItem(items, item, -1);
                purseOf.vip = std::max<int64_t>(purseOf.vip, item - 100000);
                reply = ok(json::array({1, std::to_string(purseOf.vip), "100"}));
            } else {
                addItem(items, item, -1);
                reply = ok(json::array({1}));
            }
        });
        return reply;
    });

    // An opening of n of an item: the refusals, then what `open` pays.
    auto opening = [state, refuse, bag](const RecordedRequest& r, const std::function<bool(int64_t)>& opens,
                                        const std::function<json(json&, int64_t, int64_t)>& open) {
        json p = param(r);
        const int64_t item = p.empty() ? 0 : number(p[0]), n = p.size() > 1 ? number(p[1]) : 0;
        if (!opens(item))
            return refuse("该物品不能打开");
        std::lock_guard lock(state->mutex);
        json reply;
        bag(r, [&](json& items, json&, int64_t&) {
            if (n <= 0 || itemCount(items, item) < n) {
                reply = refuse("物品数量不足");
                return;
            }
            addItem(items, item, -n);
            reply = open(items, item, n);
        });
        return reply;
    };
    server.handle("openPackage", [ok, type, opening](const RecordedRequest& r) {
        return opening(r, [type](int64_t item) { return type(item) == 6; }, [ok](json& items, int64_t, int64_t n) {
            addItem(items, 605, 2 * n);
            addItem(items, 101, n);
            return ok(json::array({1, json::array({json{{"itemid", "605"}, {"count", std::to_string(2 * n)}},
                                                   json{{"itemid", "101"}, {"count", std::to_string(n)}}})}));
        });
    });

    server.handle("openGem", [ok, opening](const RecordedRequest& r) {
        return opening(r, [](int64_t item) { return item == 12 || item == 13; }, [ok](json& items, int64_t item, int64_t n) {
            json gems = json::array();
            for (int64_t i = 0; i < n; ++i) {
                const int64_t gem = (i % 4 + 1) * 100 + (item == 13 ? 2 : 1);
                addItem(items, gem, 1);
                gems.push_back(gem);
            }
            return ok(json::array({1, gems}));
        });
    });

    server.handle("openTenLvAward", [state, ok, refuse, bag](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        json reply;
        bag(r, [&](json& items, json& equipment, int64_t& nextId) {
            if (itemCount(items, 14) < 1) {
                reply = refuse("没有十级礼盒");
                return;
            }
            addItem(items, 14, -1);
            json won = json::array();
            for (int64_t ceid : {1102, 1203}) {
                json x = piece(++nextId, ceid, state->equip);
                equipment.push_back(x);
                won.push_back(json::array({6, x}));
            }
            reply = ok(json::array({1, won}));
        });
        return reply;
    });

    server.handle("sellEquipByStars", [world, state, ok, refuse, bag](const RecordedRequest& r) {
        json p = param(r);
        std::set<int64_t> stars;
        const std::string list = p.empty() || !p[0].is_string() ? "" : p[0].get<std::string>();
        size_t start = 0;
        while (start <= list.size()) {
            const size_t comma = std::min(list.find(',', start), list.size());
            const int64_t star = number(json(list.substr(start, comma - start)));
            if (comma > start && star >= 0 && star <= 3)
                stars.insert(star);
            start = comma + 1;
        }
        if (stars.empty())
            return refuse("请选择品质");
        std::lock_guard lock(state->mutex);
        int64_t coins = 0;
        bag(r, [&](json&, json& equipment, int64_t&) {
            for (size_t i = equipment.size(); i-- > 0;) {
                const json& x = equipment[i];
                if (stars.count(field(x, "star")) && plain(x)) {
                    coins += 500 * (field(x, "star") + 1);
                    equipment.erase(equipment.begin() + static_cast<std::ptrdiff_t>(i));
                }
            }
        });
        world->grant(r.field("uid"), World::kCoins, coins);
        return ok(json::array({1, std::to_string(coins)}));
    });

    server.handle("getMail", [state, ok, purse](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        return ok(json::array({1, purse(r).mails}));
    });
    // Claims pay the purse.
    auto take = [state, purse](const RecordedRequest& r, json& mail) {
        json p = param(r);
        const int64_t mid = p.empty() ? 0 : number(p[0]);
        Holder& purseOf = purse(r);
        for (auto it = purseOf.mails.begin(); it != purseOf.mails.end(); ++it)
            if (field(*it, "mid") == mid) {
                mail = *it;
                purseOf.mails.erase(it);
                return true;
            }
        return false;
    };
    server.handle("getMailReward", [world, state, ok, refuse, take, bag](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        json mail;
        if (!take(r, mail))
            return refuse("邮件不存在或已领取");
        bag(r, [&](json& items, json& equipment, int64_t& nextId) {
            if (field(mail, "us") > 0)
                addItem(items, 4, field(mail, "us"));
            if (field(mail, "ceid") > 0)
                equipment.push_back(piece(++nextId, field(mail, "ceid"), state->equip));
            const char* slots[][2] = {{"itemid", "count"}, {"itemid1", "count1"}, {"itemid2", "count2"}, {"itemid3", "count3"}};
            for (const auto& s : slots) {
                const int64_t id = field(mail, s[0]), n = field(mail, s[1]);
                if (n > 0 && (id == World::kCoins || id == World::kDiamonds || id == World::kFood))
                    world->grant(r.field("uid"), id, n);
                else if (id > 2 && n > 0 && id != 5 && id != 100 && (id < 96 || id > 99))
                    addItem(items, id, n);
            }
        });
        return ok(json::array({1}));
    });
    server.handle("delMail", [state, ok, refuse, take](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        json mail;
        if (!take(r, mail))
            return refuse("邮件不存在");
        return ok(json::array({1}));
    });
    // Compose: the recipe of cfg_compose keyed by the source, n times.
    auto compose = [world, state, ok, refuse, bag, configDir](const RecordedRequest& r, int64_t first, int64_t last,
                                                               bool withCoins) {
        static const json recipes = readTableFile(configDir + "/cfg_compose.json");
        json p = param(r);
        const int64_t source = p.size() < 2 ? 0 : number(p[0]), n = p.size() < 2 ? 0 : number(p[1]);
        const auto it = recipes.find(std::to_string(source));
        if (source < first || source > last || (n != 1 && n != 10) || it == recipes.end())
            return refuse("参数错误");
        std::lock_guard lock(state->mutex);
        const std::string uid = r.field("uid");
        const int64_t coins = field(*it, "needcoin") * n;
        if (world->holding(uid, World::kCoins) < coins)
            return refuse("铜钱不足");
        json reply;
        bag(r, [&](json& items, json&, int64_t&) {
            const int64_t stones = field(*it, "neednum") * n, charms = field(*it, "needfu") * n;
            if (itemCount(items, source) < stones || itemCount(items, field(*it, "fuid")) < charms) {
                reply = refuse("合成材料不足");
                return;
            }
            addItem(items, source, -stones);
            addItem(items, field(*it, "fuid"), -charms);
            addItem(items, field(*it, "getitem"), n);
            world->charge(uid, World::kCoins, coins);
            reply = withCoins ? ok(json::array({1, items, std::to_string(world->holding(uid, World::kCoins))}))
                              : ok(json::array({1, items}));
        });
        return reply;
    };
    server.handle("upQualityStone", [compose](const RecordedRequest& r) { return compose(r, 506, 509, false); });
    server.handle("upPartnerSoul", [compose](const RecordedRequest& r) { return compose(r, 18001, 18003, true); });
    // The bag's star-book compose names its recipe's source ([source, n],
    // marked recipe=compose); the generals' popup names the book made, for
    // the handler installed before.
    const GameServer::Handler byBookMade = server.handler("compositionadvanceBook");
    server.handle("compositionadvanceBook", [compose, byBookMade, refuse](const RecordedRequest& r) {
        if (r.field("recipe") == "compose")
            return compose(r, 501, 504, true);
        return byBookMade ? byBookMade(r) : refuse("参数错误");
    });
    server.handle("getBaoxiangReward", [world, state, ok, refuse, bag, type](const RecordedRequest& r) {
        json p = param(r);
        const int64_t box = p.size() < 4 ? 0 : number(p[0]), item = p.size() < 4 ? 0 : number(p[2]),
                      n = p.size() < 4 ? 0 : number(p[3]);
        if (type(box) != 10 || item <= 0 || n <= 0)
            return refuse("参数错误");
        std::lock_guard lock(state->mutex);
        json reply;
        bag(r, [&](json& items, json&, int64_t&) {
            if (itemCount(items, box) < 1) {
                reply = refuse("没有该宝箱");
                return;
            }
            addItem(items, box, -1);
            world->grant(r.field("uid"), item, n);
            reply = ok(json::array({1}));
        });
        return reply;
    });
    // Gem level-ups fail and succeed by turns; a failure costs one gem and
    // raises the luck.
    server.handle("upGemnew", [world, state, ok, refuse, purse, bag, configDir](const RecordedRequest& r) {
        static const json gems = readTableFile(configDir + "/cfg_gem.json");
        json p = param(r);
        const int64_t gem = p.empty() ? 0 : number(p[0]);
        const auto row = gems.find(std::to_string(gem));
        if (row == gems.end() || field(*row, "needid") == 0 || !gems.contains(std::to_string(gem + 1)))
            return refuse("该宝石不能合成");
        std::lock_guard lock(state->mutex);
        Holder& purseOf = purse(r);
        const std::string uid = r.field("uid");
        const int64_t coins = field(*row, "coin");
        if (world->holding(uid, World::kCoins) < coins)
            return refuse("铜钱不足");
        json reply;
        bag(r, [&](json& items, json&, int64_t&) {
            if (itemCount(items, gem) < field(*row, "count")) {
                reply = refuse("宝石数量不足");
                return;
            }
            world->charge(uid, World::kCoins, coins);
            if (purseOf.turn++ % 2 == 0) {
                addItem(items, gem, -1);
                purseOf.luck += 1;
                reply = ok(json::array({1, 2, std::to_string(purseOf.luck), items}));
                return;
            }
            addItem(items, gem, -field(*row, "count"));
            addItem(items, gem + 1, 1);
            purseOf.luck = 0;
            reply = ok(json::array({1, 1, 0, 0, items, std::to_string(world->holding(uid, World::kCoins))}));
        });
        return reply;
    });
    server.handle("getGvgbattle", [ok](const RecordedRequest&) { return ok(json::array({1, json::array(), "0"})); });
}

} // namespace localserver
