/*
 * Serves the skill, rune and forge calls from one Forge record per account, kept in memory for the
 * run, while items and equipment are changed in the bag through the access callback. Each handler
 * that touches a record locks the state, gets the record through start, checks the request, edits
 * the bag and answers with the new figures. Draws, fusions and smelts follow counters instead of
 * chance, so the same calls give the same results. The callbacks write to the handlers' locals by
 * reference, so access has to run them before it returns.
 */
#include "tools/localserver/ForgeHandlers.h"

#include <algorithm>
#include <map>
#include <mutex>
#include <string>
#include <sstream>
#include <vector>

#include "tools/localserver/Values.h"

namespace localserver {

namespace {

using json = nlohmann::json;

json param(const RecordedRequest& r) { return paramList(r); }

// Reads the first parameter as a comma-separated list such as "21011,21011,21012". Ids that are
// not positive are dropped and repeats are kept, which the callers rely on. A first parameter that
// is not a string gives an empty list.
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

// One account's skills, runes and forge offer.
struct Forge {
    int job = 1;
    std::string uskill, pvpskill;
    json skillData = json::object();
    int64_t forgepoint = 0;
    int64_t resettime = 1;
    int forges = 0, fusions = 0, smelts = 0;
    std::string offerType = "equip";
    // Points into ForgeState::table and owns nothing. start sets it, and piece and offer must not
    // be called before that.
    const json* table = nullptr;

    // Gives exactly four skill ids, one per slot, where the last digit is the level. A missing or
    // non-positive entry becomes the level 0 skill of its job and slot: job 2, slot 3 gives 22030.
    // With job 1 and only "21013" stored, the result is 21013, 21020, 21030, 21040.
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
    json piece(int64_t eid, int64_t ceid, int64_t advp = 0) const { return designPiece(eid, ceid, *table, advp); }
    // Built anew from offerType at each call, so it always shows the current points. The piece
    // shown has eid 0 because it is in no bag; dazaoForgeEquip makes the real one with an id of
    // its own.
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

// The mutex guards byUid and the records in it. The table is filled at installation, before any
// record points to it, and must stay in place afterwards.
struct ForgeState {
    std::mutex mutex;
    json table;
    std::map<std::string, Forge> byUid;
};

} // namespace

void installForgeHandlers(GameServer& server, const std::shared_ptr<World>& world, BagAccess access,
                          const std::string& configDir)
{
    auto state = std::make_shared<ForgeState>();
    state->table = readTableFile(configDir + "/cfg_equip.json");
    auto ok = [world](json payload) { return world->okReply(std::move(payload)); };
    auto refuse = [world](const std::string& message) { return world->okReply(json::array({0, message})); };
    // The account's record for the run, made from the world's at its first call.
    auto start = [world, state](const RecordedRequest& r) -> Forge& {
        // The caller must hold the mutex, and for as long as it uses the returned reference.
        const std::string uid = r.field("uid");
        auto [it, fresh] = state->byUid.try_emplace(uid);
        Forge& own = it->second;
        // The job is the role's, made after the forge's first call for a new one.
        if (const json role = world->roleOf(uid); role.is_object())
            own.job = static_cast<int>(std::clamp<int64_t>(field(role, "ujob"), 1, 3));
        if (!fresh)
            return own;
        own.table = &state->table;
        const json player = world->playerOf(uid);
        // Keeping the job within 1 to 3 keeps the rune and skill ids built from it between 21000
        // and 23999, the range exchangeRune accepts.
        own.job = static_cast<int>(std::clamp<int64_t>(field(player, "ujob"), 1, 3));
        own.forgepoint = field(player, "forgepoint");
        // A new role starts with its job's first skills.
        const json account = world->accountOf(uid);
        // The empty object leaves a new role without a stored list, so skills() fills each slot
        // with its job's level 0 skill.
        const json equip = account.is_object() && account.value("newRole", false) ? json::object() : world->get("equip");
        own.uskill = equip.is_object() ? equip.value("skill", "") : "";
        own.pvpskill = equip.is_object() ? equip.value("pvpskill", "") : "";
        const json skills = world->get("skills");
        own.skillData = skills.is_object() ? skills : json::object();
        return own;
    };

    server.handle("getEquip", [world, state, start, ok](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        Forge& own = start(r);
        json equip = world->get("equip");
        if (!equip.is_object())
            equip = json::object();
        const json player = world->playerOf(r.field("uid"));
        // The world's record supplies the other fields, while the skill lists come from the
        // account, so earlier upskill and setSkill calls show here.
        equip["skill"] = own.uskill;
        equip["pvpskill"] = own.pvpskill;
        if (!equip.contains("stagepartner"))
            equip["stagepartner"] = player.is_object() ? player.value("stagepartner", "") : "";
        return ok(json::array({1, equip, own.skillData}));
    });

    server.handle("upskill", [world, state, start, ok, refuse, access](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        Forge& own = start(r);
        const json p = param(r);
        const int64_t slot = p.empty() ? 0 : number(p[0]);
        if (slot < 1 || slot > 4)
            return refuse("参数错误");
        auto ids = own.skills();
        const int64_t level = ids[slot - 1] % 10;
        if (level >= 5)
            return refuse("已达到最高等级");
        // Both arrays are indexed by the current level: going from level 2 to 3 takes 100 of item
        // 18006 and 40000 coins. The level 5 refusal above keeps the index in range.
        static const int64_t need[] = {10, 50, 100, 400, 1000}, coins[] = {10000, 20000, 40000, 80000, 150000};
        const std::string uid = r.field("uid");
        std::string shortOf;
        access(r, [&](json& items, json&, int64_t&) {
            // The order makes the price all or nothing: coins are charged only once the stones are
            // known to suffice, and the stones go only after the charge has succeeded.
            if (itemCount(items, 18006) < need[level])
                shortOf = "红色将魂石不足";
            else if (!world->charge(uid, World::kCoins, coins[level]))
                shortOf = "铜钱不足";
            else
                addItem(items, 18006, -need[level]);
        });
        if (!shortOf.empty())
            return refuse(shortOf);
        // Adding one to the id raises its level digit, so 22012 becomes 22013. The join then
        // stores all four ids, including those skills() filled in.
        ids[slot - 1] += 1;
        own.uskill = join(ids);
        return ok(json::array({1, json(ids)}));
    });

    for (const char* func : {"setSkill", "setPvpSkill"}) {
        // Worked out at registration and captured by value, so the two functions share one body
        // and differ only in the list they write.
        const bool pvp = std::string(func) == "setPvpSkill";
        server.handle(func, [state, start, ok, pvp](const RecordedRequest& r) {
            std::lock_guard lock(state->mutex);
            Forge& own = start(r);
            const json p = param(r);
            // A missing parameter, one that is not a string, and "0" all clear the list.
            const std::string list = !p.empty() && p[0].is_string() && p[0] != "0" ? p[0].get<std::string>() : "";
            (pvp ? own.pvpskill : own.uskill) = list;
            return ok(json::array({1, list}));
        });
    }

    server.handle("takeRune", [state, start, ok, refuse, access](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        Forge& own = start(r);
        const json p = param(r);
        const int64_t count = p.empty() ? 0 : number(p[0]);
        if (count != 1 && count != 10)
            return refuse("参数错误");
        json results = json::array();
        for (int64_t k = 0; k < count; ++k) {
            // The slot cycles through 1 to 4 and every third rune is level 2. Ten draws for job 1
            // begin 21011, 21021, 21032, 21041, 21011, 21022; a single draw gives slot 1 at level
            // 1.
            const int64_t id = 20000 + own.job * 1000 + (k % 4 + 1) * 10 + (k % 3 == 2 ? 2 : 1);
            results.push_back({{"itemid", id}, {"itemcount", 1}});
        }
        access(r, [&](json& items, json&, int64_t&) {
            for (const auto& e : results)
                addItem(items, e["itemid"].get<int64_t>(), 1);
        });
        const char* counter = count == 1 ? "todaytake" : "tentake";
        own.skillData[counter] = field(own.skillData, counter) + 1;
        return ok(json::array({1, results, own.skillData}));
    });

    server.handle("compositionRune", [state, start, ok, refuse, access](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        Forge& own = start(r);
        const auto ids = idList(param(r));
        if (ids.empty())
            return refuse("请选择符文");
        bool held = true;
        json bag;
        // Only a list made up entirely of level 5 runes is broken down into fragments; one lower
        // rune makes it a fusion.
        const bool resolve = std::all_of(ids.begin(), ids.end(), [](int64_t id) { return id % 10 == 5; });
        // Fusions succeed in turn, starting with the first. The short circuit leaves the counter
        // alone when runes are broken down.
        const bool made = !resolve && own.fusions++ % 2 == 0;
        access(r, [&](json& items, json&, int64_t&) {
            // The runes are taken from a copy that replaces the bag only at the end, so one
            // missing rune leaves the bag as it was. An id listed twice needs two of that rune.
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
        // Two level 5 runes bring 500 fragments, and a failed fusion of three runes brings 30.
        const int64_t fragments = static_cast<int64_t>(ids.size()) * (resolve ? 250 : 10);
        own.skillData["fragmentnum"] = field(own.skillData, "fragmentnum") + fragments;
        return ok(json::array({2, fragments, bag, own.skillData}));
    });

    server.handle("exchangeRune", [state, start, ok, refuse, access](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        Forge& own = start(r);
        const json p = param(r);
        const int64_t id = p.empty() ? 0 : number(p[0]);
        // Indexed by the rune's level; the check below admits only levels 2 to 5, so the two
        // leading zeros are never charged. Rune 22034 costs 750 fragments.
        static const int64_t prices[] = {0, 0, 50, 200, 750, 2500};
        const int64_t level = id % 10;
        if (id / 1000 < 21 || id / 1000 > 23 || level < 2 || level > 5)
            return refuse("参数错误");
        const int64_t have = field(own.skillData, "fragmentnum");
        if (have < prices[level])
            return refuse("符文碎片不足");
        own.skillData["fragmentnum"] = have - prices[level];
        json bag;
        access(r, [&](json& items, json&, int64_t&) {
            addItem(items, id, 1);
            bag = items;
        });
        return ok(json::array({1, own.skillData, bag}));
    });

    server.handle("getForgeInfonew", [state, start, ok](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        Forge& own = start(r);
        return ok(json::array({1, own.offer()}));
    });

    server.handle("delEquipnew", [world, state, start, ok, refuse, access](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        Forge& own = start(r);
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
                // A piece in use (euser not 0) is kept even when its id is listed, which makes the
                // count below fall short. A piece with star 4 is worth 200 points.
                if (std::find(eids.begin(), eids.end(), field(piece, "eid")) != eids.end() && field(piece, "euser") == 0) {
                    points += (field(piece, "star") + 1) * 40;
                    ++removed;
                } else {
                    kept.push_back(piece);
                }
            }
            // One unknown, worn or repeated id refuses the whole request. Nothing is lost, since
            // the bag's list is replaced only after this test.
            if (removed != eids.size()) {
                found = false;
                return;
            }
            equipment = kept;
            // The first smelt and every second one after it give back a new piece. It is added
            // after the swap, so the new list contains it.
            if (own.smelts++ % 2 == 0) {
                json back = own.piece(nextId++, 3003);
                equipment.push_back(back);
                returned.push_back(json::array({0, back}));
            }
        });
        if (!found)
            return refuse("装备不存在");
        own.forgepoint += points;
        const int64_t coins = static_cast<int64_t>(eids.size()) * 500;
        world->grant(r.field("uid"), World::kCoins, coins);
        return ok(json::array({1, points, returned, 0, 0, 0, coins}));
    });

    server.handle("dazaoForgeEquip", [state, start, ok, refuse, access](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        Forge& own = start(r);
        // The price comes from the same offer the player is shown, 300 points for equipment or 200
        // for the item, so the two cannot differ.
        const json current = own.offer();
        const int64_t need = field(current, "forgeneed");
        if (own.forgepoint < need)
            return refuse("熔炼值不足");
        own.forgepoint -= need;
        json forged = json::object();
        access(r, [&](json& items, json& equipment, int64_t& nextId) {
            if (own.offerType == "equip") {
                json piece = own.piece(nextId++, 5003);
                equipment.push_back(piece);
                forged["equip"] = json::array({0, piece});
            } else {
                addItem(items, 18006, 1);
            }
        });
        // Each forge switches the kind on offer, and the reply carries the next offer beside what
        // was just made.
        own.offerType = own.offerType == "equip" ? "item" : "equip";
        own.resettime = 1;
        return ok(json::array({1, own.offer(), forged}));
    });

    server.handle("resetForgenew", [state, start, ok](const RecordedRequest& r) {
        std::lock_guard lock(state->mutex);
        Forge& own = start(r);
        own.resettime = 0;
        own.offerType = own.offerType == "equip" ? "item" : "equip";
        return ok(json::array({1, own.offer()}));
    });

    for (const char* func : {"dazaoAdvEquip", "dazaoAdv2Equip"}) {
        const bool two = std::string(func) == "dazaoAdv2Equip";
        server.handle(func, [state, start, ok, refuse, access, two](const RecordedRequest& r) {
            std::lock_guard lock(state->mutex);
            Forge& own = start(r);
            const json p = param(r);
            const int64_t ceid = p.empty() ? 0 : number(p[0]);
            // An unknown template is refused before points or items are touched.
            if (state->table.find(std::to_string(ceid)) == state->table.end())
                return refuse("模板不存在");
            const int64_t reputation = two ? 20000 : 2000;
            if (own.forgepoint < 20000)
                return refuse("熔炼值不足");
            json piece;
            bool paid = false;
            access(r, [&](json& items, json& equipment, int64_t& nextId) {
                // Returning early leaves paid false and the bag unchanged. The forge points are
                // deducted only after the bag has paid, so a refusal costs neither.
                if (itemCount(items, 8) < reputation)
                    return;
                addItem(items, 8, -reputation);
                piece = own.piece(nextId++, ceid, two ? 17014 : 14);
                equipment.push_back(piece);
                paid = true;
            });
            if (!paid)
                return refuse("声望不足");
            own.forgepoint -= 20000;
            return ok(json::array({1, piece}));
        });
    }
}

} // namespace localserver
