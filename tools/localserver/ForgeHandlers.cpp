#include "tools/localserver/ForgeHandlers.h"

#include <algorithm>
#include <mutex>
#include <sstream>
#include <vector>

#include "tools/localserver/Values.h"

namespace localserver {

namespace {

using json = nlohmann::json;

json param(const RecordedRequest& r) { return paramList(r); }

std::vector<int64_t> idList(const json& p)
{
    std::vector<int64_t> ids;
    if (p.empty() || !p[0].is_string())
        return ids;
    std::stringstream in(p[0].get<std::string>());
    std::string piece;
    while (std::getline(in, piece, ','))
        if (int64_t id = number(json(piece)); id > 0)
            ids.push_back(id);
    return ids;
}

std::string join(const std::vector<int64_t>& ids)
{
    std::string out;
    for (int64_t id : ids)
        out += (out.empty() ? "" : ",") + std::to_string(id);
    return out;
}

struct ForgeState {
    std::mutex mutex;
    bool started = false;
    int job = 1;
    std::string uskill, pvpskill;
    json skillData = json::object();
    int64_t forgepoint = 0;
    int64_t resettime = 1;
    int forges = 0, fusions = 0, smelts = 0;
    std::string offerType = "equip";
    json table;

    std::vector<int64_t> skills() const
    {
        std::vector<int64_t> ids;
        std::stringstream in(uskill);
        std::string piece;
        while (std::getline(in, piece, ','))
            ids.push_back(number(json(piece)));
        for (int slot = 1; slot <= 4; ++slot) {
            if (static_cast<int>(ids.size()) < slot)
                ids.push_back(0);
            if (ids[slot - 1] <= 0)
                ids[slot - 1] = 20000 + job * 1000 + slot * 10;
        }
        ids.resize(4);
        return ids;
    }
    json piece(int64_t eid, int64_t ceid, int64_t advp = 0) const { return designPiece(eid, ceid, table, advp); }
    json offer() const
    {
        json o = {{"resettime", resettime}, {"forgeneed", offerType == "equip" ? 300 : 200},
                  {"forgepoint", std::to_string(forgepoint)}, {"type", offerType}};
        if (offerType == "equip")
            o["equip"] = json::array({0, piece(0, 5003)});
        else
            o["item"] = "18006";
        return o;
    }
};

} // namespace

void installForgeHandlers(GameServer& server, const std::shared_ptr<World>& world, BagAccess access,
                          const std::string& configDir)
{
    auto state = std::make_shared<ForgeState>();
    state->table = readTableFile(configDir + "/cfg_equip.json");
    auto ok = [world](json payload) { return world->okReply(std::move(payload)); };
    auto refuse = [world](const std::string& message) { return world->okReply(json::array({0, message})); };
    // The run's record, made from the world's at the first call.
    auto start = [world, state](const RecordedRequest& r) {
        if (state->started)
            return;
        state->started = true;
        const json player = world->playerOf(r.field("uid"));
        state->job = static_cast<int>(std::clamp<int64_t>(field(player, "ujob"), 1, 3));
        state->forgepoint = field(player, "forgepoint");
        const json equip = world->get("equip");
        state->uskill = equip.is_object() ? equip.value("skill", "") : "";
        state->pvpskill = equip.is_object() ? equip.value("pvpskill", "") : "";
        const json skills = world->get("skills");
        state->skillData = skills.is_object() ? skills : json::object();
    };

    server.handle("getEquip", [world, state, start, ok](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        start(r);
        json equip = world->get("equip");
        if (!equip.is_object())
            equip = json::object();
        const json player = world->playerOf(r.field("uid"));
        equip["skill"] = state->uskill;
        equip["pvpskill"] = state->pvpskill;
        if (!equip.contains("stagepartner"))
            equip["stagepartner"] = player.is_object() ? player.value("stagepartner", "") : "";
        return ok(json::array({1, equip, state->skillData}));
    });

    server.handle("upskill", [state, start, ok, refuse, access](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        start(r);
        const json p = param(r);
        const int64_t slot = p.empty() ? 0 : number(p[0]);
        if (slot < 1 || slot > 4)
            return refuse("参数错误");
        auto ids = state->skills();
        const int64_t level = ids[slot - 1] % 10;
        if (level >= 5)
            return refuse("已达到最高等级");
        static const int64_t need[] = {10, 50, 100, 400, 1000};
        bool paid = false;
        access(r, [&](json& items, json&, int64_t&) {
            if (itemCount(items, 18006) < need[level])
                return;
            addItem(items, 18006, -need[level]);
            paid = true;
        });
        if (!paid)
            return refuse("红色将魂石不足");
        ids[slot - 1] += 1;
        state->uskill = join(ids);
        return ok(json::array({1, json(ids)}));
    });

    for (const char* func : {"setSkill", "setPvpSkill"}) {
        const bool pvp = std::string(func) == "setPvpSkill";
        server.handle(func, [state, start, ok, pvp](const RecordedRequest& r) {
            std::lock_guard lock(state->mutex);
            start(r);
            const json p = param(r);
            const std::string list = !p.empty() && p[0].is_string() && p[0] != "0" ? p[0].get<std::string>() : "";
            (pvp ? state->pvpskill : state->uskill) = list;
            return ok(json::array({1, list}));
        });
    }

    server.handle("takeRune", [state, start, ok, refuse, access](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        start(r);
        const json p = param(r);
        const int64_t count = p.empty() ? 0 : number(p[0]);
        if (count != 1 && count != 10)
            return refuse("参数错误");
        json results = json::array();
        for (int64_t k = 0; k < count; ++k) {
            const int64_t id = 20000 + state->job * 1000 + (k % 4 + 1) * 10 + (k % 3 == 2 ? 2 : 1);
            results.push_back({{"itemid", id}, {"itemcount", 1}});
        }
        access(r, [&](json& items, json&, int64_t&) {
            for (const auto& e : results)
                addItem(items, e["itemid"].get<int64_t>(), 1);
        });
        const char* counter = count == 1 ? "todaytake" : "tentake";
        state->skillData[counter] = field(state->skillData, counter) + 1;
        return ok(json::array({1, results, state->skillData}));
    });

    server.handle("compositionRune", [state, start, ok, refuse, access](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        start(r);
        const auto ids = idList(param(r));
        if (ids.empty())
            return refuse("请选择符文");
        bool held = true;
        json bag;
        const bool resolve = std::all_of(ids.begin(), ids.end(), [](int64_t id) { return id % 10 == 5; });
        const bool made = !resolve && state->fusions++ % 2 == 0;
        access(r, [&](json& items, json&, int64_t&) {
            json trial = items;
            for (int64_t id : ids) {
                if (itemCount(trial, id) < 1) {
                    held = false;
                    return;
                }
                addItem(trial, id, -1);
            }
            if (made)
                addItem(trial, std::min<int64_t>(ids.front() + 1, ids.front() / 10 * 10 + 5), 1);
            items = trial;
            bag = items;
        });
        if (!held)
            return refuse("符文不足");
        if (made)
            return ok(json::array({1, std::min<int64_t>(ids.front() + 1, ids.front() / 10 * 10 + 5), bag}));
        const int64_t fragments = static_cast<int64_t>(ids.size()) * (resolve ? 250 : 10);
        state->skillData["fragmentnum"] = field(state->skillData, "fragmentnum") + fragments;
        return ok(json::array({2, fragments, bag, state->skillData}));
    });

    server.handle("exchangeRune", [state, start, ok, refuse, access](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        start(r);
        const json p = param(r);
        const int64_t id = p.empty() ? 0 : number(p[0]);
        static const int64_t prices[] = {0, 0, 50, 200, 750, 2500};
        const int64_t level = id % 10;
        if (id / 1000 < 21 || id / 1000 > 23 || level < 2 || level > 5)
            return refuse("参数错误");
        const int64_t have = field(state->skillData, "fragmentnum");
        if (have < prices[level])
            return refuse("符文碎片不足");
        state->skillData["fragmentnum"] = have - prices[level];
        json bag;
        access(r, [&](json& items, json&, int64_t&) {
            addItem(items, id, 1);
            bag = items;
        });
        return ok(json::array({1, state->skillData, bag}));
    });

    server.handle("getForgeInfonew", [state, start, ok](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        start(r);
        return ok(json::array({1, state->offer()}));
    });

    server.handle("delEquipnew", [world, state, start, ok, refuse, access](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        start(r);
        const auto eids = idList(param(r));
        if (eids.empty())
            return refuse("请放入装备");
        int64_t points = 0;
        bool found = true;
        json returned = json::array();
        access(r, [&](json&, json& equipment, int64_t& nextId) {
            json kept = json::array();
            size_t removed = 0;
            for (const auto& piece : equipment) {
                if (std::find(eids.begin(), eids.end(), field(piece, "eid")) != eids.end() && field(piece, "euser") == 0) {
                    points += (field(piece, "star") + 1) * 40;
                    ++removed;
                } else {
                    kept.push_back(piece);
                }
            }
            if (removed != eids.size()) {
                found = false;
                return;
            }
            equipment = kept;
            if (state->smelts++ % 2 == 0) {
                json back = state->piece(nextId++, 3003);
                equipment.push_back(back);
                returned.push_back(json::array({0, back}));
            }
        });
        if (!found)
            return refuse("装备不存在");
        state->forgepoint += points;
        const int64_t coins = static_cast<int64_t>(eids.size()) * 500;
        world->grant(r.field("uid"), World::kCoins, coins);
        return ok(json::array({1, points, returned, 0, 0, 0, coins}));
    });

    server.handle("dazaoForgeEquip", [state, start, ok, refuse, access](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        start(r);
        const json current = state->offer();
        const int64_t need = field(current, "forgeneed");
        if (state->forgepoint < need)
            return refuse("熔炼值不足");
        state->forgepoint -= need;
        json forged = json::object();
        access(r, [&](json& items, json& equipment, int64_t& nextId) {
            if (state->offerType == "equip") {
                json piece = state->piece(nextId++, 5003);
                equipment.push_back(piece);
                forged["equip"] = json::array({0, piece});
            } else {
                addItem(items, 18006, 1);
            }
        });
        state->offerType = state->offerType == "equip" ? "item" : "equip";
        state->resettime = 1;
        return ok(json::array({1, state->offer(), forged}));
    });

    server.handle("resetForgenew", [state, start, ok](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        start(r);
        state->resettime = 0;
        state->offerType = state->offerType == "equip" ? "item" : "equip";
        return ok(json::array({1, state->offer()}));
    });

    for (const char* func : {"dazaoAdvEquip", "dazaoAdv2Equip"}) {
        const bool two = std::string(func) == "dazaoAdv2Equip";
        server.handle(func, [state, start, ok, refuse, access, two](const RecordedRequest& r) {
            std::lock_guard lock(state->mutex);
            start(r);
            const json p = param(r);
            const int64_t ceid = p.empty() ? 0 : number(p[0]);
            if (state->table.find(std::to_string(ceid)) == state->table.end())
                return refuse("模板不存在");
            const int64_t reputation = two ? 20000 : 2000;
            if (state->forgepoint < 20000)
                return refuse("熔炼值不足");
            json piece;
            bool paid = false;
            access(r, [&](json& items, json& equipment, int64_t& nextId) {
                if (itemCount(items, 8) < reputation)
                    return;
                addItem(items, 8, -reputation);
                piece = state->piece(nextId++, ceid, two ? 17014 : 14);
                equipment.push_back(piece);
                paid = true;
            });
            if (!paid)
                return refuse("声望不足");
            state->forgepoint -= 20000;
            return ok(json::array({1, piece}));
        });
    }
}

} // namespace localserver
