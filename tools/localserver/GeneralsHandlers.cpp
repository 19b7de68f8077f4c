/*
 * Answers the calls on generals, equipment, gems, artifacts, divine beasts and enchanting by
 * changing one shared State. A handler reads its arguments, takes State::hold, which picks the
 * calling account's purse and level, checks the request, applies the change and replies with 1 or
 * with 0 and a message. Generals, items, pieces, coins and diamonds belong to the account's purse;
 * the stage, the beasts and the counters are held once for the whole server. The bag, forge and
 * legacy functions are installed last and reach the same data through callbacks that take the same
 * hold.
 */
#include "tools/localserver/GeneralsHandlers.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <utility>

#include "tools/localserver/BagHandlers.h"
#include "tools/localserver/ForgeHandlers.h"
#include "tools/localserver/LegacyHandlers.h"
#include "tools/localserver/Values.h"

namespace localserver {

namespace {

using json = nlohmann::json;

// Shared by the handlers through a shared_ptr, so it lives as long as they stay registered. purse
// and level are set anew by each hold and mean nothing outside one, since the next call may come
// from another account.
struct State {
    std::mutex mutex;
    std::shared_ptr<World> world;
    // The purse of the account whose call holds the state.
    World::Purse* purse = nullptr;
    // The ids of the generals on stage, joined by commas, such as "901,902"; empty when none is.
    std::string stage;
    // The one general the older screens deploy (getEquip's partnerid); -1
    // while none of their requests has set it.
    int64_t deployed = -1;
    // bag is the roster's room, which buyPartnerBag raises. nextId is the last id given out, so it
    // is raised before use. blessings counts both sorts of blessing and decides whose turn it is.
    int64_t bag = 50, level = 1, nextId = 900, blessings = 0;
    // Levels, pieces and blessing counters under keys such as "soul2lv"; the handlers write the
    // figures back as strings.
    json beasts = json::object();
    // Level tables, looked up by the row number as a string.
    json userlv, partnerlv;

    // The world's purses locked, then the state, for the caller's account.
    struct Hold {
        // Members are destroyed in reverse order, so the state is released before the purses, the
        // opposite of how they were locked.
        std::unique_lock<std::recursive_mutex> purses;
        std::unique_lock<std::mutex> own;
    };
    Hold hold(const RecordedRequest& r)
    {
        // The purses are locked before the state, and other code that needs both must keep this
        // order or two threads can block each other. The state's mutex is not recursive: calling
        // hold again while a Hold lives on the same thread would deadlock.
        Hold h{world->purseLock(), std::unique_lock(mutex)};
        const std::string uid = r.field("uid");
        purse = &world->purse(uid);
        level = world->progressOf(uid).level;
        return h;
    }

    // The pointer leads into the purse's array, so it is good only until a general is added or
    // erased. Null when the account has no such general.
    json* general(int64_t id)
    {
        for (auto& g : purse->generals)
            if (field(g, "partnerid") == id)
                return &g;
        return nullptr;
    }
    int64_t count(int64_t item) const { return itemCount(purse->items, item); }
    void add(int64_t item, int64_t change) { addItem(purse->items, item, change); }
    int64_t maxpexp(int64_t lv) const
    {
        // A level without a row gives 0, so callers comparing experience with it see a threshold
        // already reached.
        auto it = userlv.find(std::to_string(lv));
        return it == userlv.end() ? 0 : field(*it, "maxpexp");
    }
    bool onStage(int64_t id) const
    {
        std::string piece;
        // Runs one step past the end so that the last id is compared too. Whole pieces are
        // compared, so 90 does not match "901".
        for (size_t i = 0; i <= stage.size(); ++i) {
            if (i == stage.size() || stage[i] == ',') {
                if (!piece.empty() && std::to_string(id) == piece)
                    return true;
                piece.clear();
            } else {
                piece += stage[i];
            }
        }
        return false;
    }
    json stageRecords()
    {
        json list = json::array();
        // Walks the roster, so the records come in roster order, not in the order of the stage
        // text.
        for (const auto& g : purse->generals)
            if (onStage(field(g, "partnerid")))
                list.push_back(g);
        return list;
    }
};

// An "eid-figure" entry of a wear or strengthen list; none for another form.
std::optional<std::pair<int64_t, int64_t>> pairEntry(const json& e)
{
    const std::string entry = textOf(e);
    // Splits at the first dash: "120-3" gives 120 and 3. Callers skip an entry without a dash,
    // which is how a plain "0" changes nothing.
    const auto dash = entry.find('-');
    if (dash == std::string::npos)
        return std::nullopt;
    return std::pair{number(json(entry.substr(0, dash))), number(json(entry.substr(dash + 1)))};
}

// Adds the same amount to each listed figure of the first "ppppp" block. Figures the block lacks
// are not created, and a record without a block stays as it is.
void grow(json& record, double power)
{
    if (record.contains("ppppp") && record["ppppp"].is_array() && !record["ppppp"].empty()) {
        auto& block = record["ppppp"][0];
        for (const char* key : {"zhanli", "liliang", "minjie", "zhili", "naili", "zxsh", "zdsh", "hp", "mp"})
            if (block.contains(key))
                block[key] = static_cast<double>(field(block, key)) + power;
    }
}

} // namespace

void installGeneralsHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configDir)
{
    auto state = std::make_shared<State>();
    state->world = world;
    // The starting stage, room and beasts come from the world's player record; without one the
    // defaults of State stand.
    if (json player = world->get("player"); player.is_object()) {
        state->stage = textOf(player.value("stagepartner", json("")));
        state->bag = number(player.value("partnerbag", json(50)));
        if (player.contains("usoul") && player["usoul"].is_object())
            state->beasts = player["usoul"];
    }
    state->userlv = readTableFile(configDir + "/cfg_userlv.json");
    state->partnerlv = readTableFile(configDir + "/cfg_partnerlv.json");
    const json souls = readTableFile(configDir + "/cfg_soul.json");
    const json designs = readTableFile(configDir + "/cfg_equip.json");
    auto ok = [world](json payload) { return world->okReply(std::move(payload)); };
    // A refusal travels through okReply like a success, and only the leading 0 of its payload
    // tells them apart.
    auto refuse = [world](const std::string& message) { return world->okReply(json::array({0, message})); };

    // The level-up's roster reload answers the same list.
    auto roster = [state, ok](const RecordedRequest& request) {
        auto lock = state->hold(request);
        return ok(json::array({1, state->purse->generals}));
    };
    server.handle("getPartner", roster);
    server.handle("getPartnerZhanlibyPids", roster);
    server.handle("getPartnerdetailbyid", [state, ok, refuse](const RecordedRequest& r) {
        json p = paramArray(r);
        auto lock = state->hold(r);
        // The general is looked up after the hold, since purse points to this account only from
        // then on.
        json* g = p.empty() ? nullptr : state->general(number(p[0]));
        return g ? ok(json::array({1, *g})) : refuse("武将不存在");
    });
    server.handle("getBag", [state, ok](const RecordedRequest& request) {
        auto lock = state->hold(request);
        return ok(json::array({1, state->purse->equipment, state->purse->items}));
    });
    server.handle("setPartnerLock", [state, ok, refuse](const RecordedRequest& r) {
        json p = paramArray(r);
        auto lock = state->hold(r);
        json* g = p.size() < 2 ? nullptr : state->general(number(p[0]));
        if (!g)
            return refuse("武将不存在");
        (*g)["islock"] = number(p[1]) ? 1 : 0;
        return ok(json::array({1, ""}));
    });
    server.handle("upPartnerlvNew", [state, ok, refuse](const RecordedRequest& r) {
        json p = paramArray(r);
        auto lock = state->hold(r);
        json* g = p.size() < 4 ? nullptr : state->general(number(p[0]));
        if (!g)
            return refuse("武将不存在");
        // The three counts in p[1] to p[3] belong to these books in order: 2, 1 and 0 books give 2
        // * 1000 + 5000 = 7000 experience.
        const int64_t books[] = {513, 514, 515}, exps[] = {1000, 5000, 30000};
        int64_t gained = 0;
        // All three counts are checked before any book is taken, so a refusal leaves the bag as it
        // was.
        for (int i = 0; i < 3; ++i) {
            const int64_t n = number(p[static_cast<size_t>(i + 1)]);
            if (n < 0 || n > state->count(books[i]))
                return refuse("经验书数量不足");
            gained += n * exps[i];
        }
        if (gained == 0)
            return refuse("请选择经验书");
        for (int i = 0; i < 3; ++i)
            state->add(books[i], -number(p[static_cast<size_t>(i + 1)]));
        int64_t lv = field(*g, "plv");
        // Experience stops one short of the threshold of the player's own level, so a general
        // cannot outgrow the player. With a threshold of 5000 at that level, the general keeps
        // 4999 at most.
        const int64_t cap = state->maxpexp(state->level) - 1;
        const int64_t exp = std::min(field(*g, "pexp") + gained, cap);
        // Experience is a running total and is not reduced by a level. The test against the
        // player's level also ends the loop where the table has no more rows and maxpexp gives 0.
        while (lv < state->level && exp >= state->maxpexp(lv))
            ++lv;
        // Twelve points per level gained, so going from 3 to 6 adds 36. It must run before "plv"
        // is overwritten, because the gain is taken from the old value.
        grow(*g, static_cast<double>(lv - field(*g, "plv")) * 12);
        (*g)["pexp"] = exp;
        (*g)["plv"] = lv;
        return ok(json::array({1, ""}));
    });
    server.handle("setPartnerEquip", [state, ok, refuse](const RecordedRequest& r) {
        json p = paramArray(r);
        auto lock = state->hold(r);
        json* g = p.empty() ? nullptr : state->general(number(p[0]));
        if (!g)
            return refuse("武将不存在");
        const int64_t id = number(p[0]);
        // The entries after the general's id are "eid-slot" pairs, handled in order.
        for (size_t i = 1; i < p.size(); ++i) {
            const auto pair = pairEntry(p[i]);
            if (!pair)
                continue;
            const auto [eid, slot] = *pair;
            // The slot is emptied first, so the general does not keep two pieces of one type. With
            // eid 0 nothing follows, and the slot stays empty.
            for (auto& piece : state->purse->equipment)
                if (field(piece, "euser") == id && field(piece, "etype") == slot)
                    piece["euser"] = 0;
            // Writing "euser" also takes the piece from whoever wore it before, since a piece
            // names just one wearer.
            for (auto& piece : state->purse->equipment)
                if (eid != 0 && field(piece, "eid") == eid)
                    piece["euser"] = id;
        }
        return ok(json::array({1, "", 0, json::array({0, json::array({*g})})}));
    });
    // The role's record. Its power is the role's own: the login record's
    // total less the power of the generals it puts on stage (what the client
    // takes off at login), moved by the pieces the role puts on or takes off.
    json roleReply = world->get("replies").value("getUinfo", json());
    // Pieces worn by the role carry "euser" 1. Each gives 10 and 5 more per strengthen level, so a
    // piece at level 3 counts 25.
    auto wornOf = [](const json& equipment) {
        double bonus = 0;
        if (equipment.is_array())
            for (const auto& piece : equipment)
                if (field(piece, "euser") == 1)
                    bonus += 10 + 5 * static_cast<double>(field(piece, "uplv"));
        return bonus;
    };
    // Reads the current purse, so it may only be called while the state is held.
    auto worn = [state, wornOf] { return wornOf(state->purse->equipment); };
    const json startBag = world->get("bag");
    // What the starting bag's worn pieces are worth. The login record's total is taken to include
    // them, so only the difference from this figure moves the power later.
    const double wornAtStart = startBag.is_object() ? wornOf(startBag.value("equipment", json())) : 0;
    json startGenerals = world->get("generals");
    if (!startGenerals.is_array())
        startGenerals = json::array();
    // Sums the power of the generals named in the player's stage text, looking through the
    // starting generals and then the account's own. It uses the login stage, not the one
    // setPartner keeps, to match the login total it is taken from.
    auto stagePower = [startGenerals](const json& player, const json& account) {
        const std::string stage = textOf(player.value("stagepartner", json("")));
        json roster = startGenerals;
        if (account.is_object() && account.contains("generals") && account["generals"].is_array())
            for (const auto& g : account["generals"])
                roster.push_back(g);
        // The stage text and the id both get commas around them, so id 90 is not found inside
        // "901".
        double sum = 0;
        for (const auto& g : roster)
            if (g.is_object() && g.contains("ppppp") && g["ppppp"].is_array() && !g["ppppp"].empty() &&
                ("," + stage + ",").find("," + std::to_string(field(g, "partnerid")) + ",") != std::string::npos)
                sum += static_cast<double>(field(g["ppppp"][0], "zhanli"));
        return std::floor(sum);
    };
    // Starts from the world's getUinfo reply when it has the four expected parts, else from an
    // empty record of that shape. The state must be held, because worn() reads the purse.
    auto role = [state, roleReply, worn, wornAtStart, stagePower](const json& player, const json& account) {
        json reply = roleReply.is_array() && roleReply.size() >= 4
            ? roleReply
            : json::array({1, "", json::object(), json::array({json::object(), json::object()})});
        // Used only when the player record has no total of its own: the template's figure plus the
        // pieces worn now.
        double power = reply[3][0].is_object() ? static_cast<double>(field(reply[3][0], "zhanli")) + worn() : 0;
        // With a login total of 5000, generals worth 3200, worn pieces now worth 40 and 25 at the
        // start, the role has 5000 - 3200 + 40 - 25 = 1815. The result never falls below 0.
        if (player.is_object() && player.contains("zhanli"))
            power = std::max(0.0, static_cast<double>(number(player["zhanli"])) - stagePower(player, account) + worn() - wornAtStart);
        reply[3][0]["zhanli"] = power;
        return reply;
    };
    // The record names the account's own role: its job, level and name.
    server.handle("getUinfo", [state, ok, role, world](const RecordedRequest& r) {
        const json player = world->playerOf(r.field("uid"));
        const json account = world->accountOf(r.field("uid"));
        auto lock = state->hold(r);
        json reply = role(player, account);
        if (player.is_object()) {
            if (!reply[2].is_object())
                reply[2] = json::object();
            // Only these three come from the account's player record; other fields keep the
            // template's values.
            for (const char* key : {"ujob", "ulv", "uname"})
                if (player.contains(key))
                    reply[2][key] = player[key];
        }
        return ok(reply);
    });
    // ["eid-etype", ...]: each piece onto the role's slot; eid 0 empties the
    // slot; ["0"] only reads the record.
    server.handle("setEquip", [state, ok, refuse, role, world](const RecordedRequest& r) {
        json p = paramArray(r);
        const json player = world->playerOf(r.field("uid"));
        const json account = world->accountOf(r.field("uid"));
        auto lock = state->hold(r);
        // The first pass only checks, so one unknown piece or wrong slot refuses the whole request
        // before anything is moved.
        for (const auto& e : p) {
            const auto pair = pairEntry(e);
            if (!pair)
                continue;
            const auto [eid, slot] = *pair;
            json* piece = nullptr;
            for (auto& candidate : state->purse->equipment)
                if (eid != 0 && field(candidate, "eid") == eid)
                    piece = &candidate;
            if (eid != 0 && (!piece || field(*piece, "etype") != slot))
                return refuse("装备不存在");
        }
        for (const auto& e : p) {
            const auto pair = pairEntry(e);
            if (!pair)
                continue;
            const auto [eid, slot] = *pair;
            // Whatever the role wears in this slot comes off before the new piece goes on, so one
            // piece per slot remains.
            for (auto& piece : state->purse->equipment)
                if (field(piece, "euser") == 1 && field(piece, "etype") == slot)
                    piece["euser"] = 0;
            for (auto& piece : state->purse->equipment)
                if (eid != 0 && field(piece, "eid") == eid)
                    piece["euser"] = 1;
        }
        return ok(role(player, account));
    });
    // [eid]: a bag piece for coins by quality and level, and its strengthen
    // stones back.
    server.handle("sellEquip", [state, ok, refuse](const RecordedRequest& r) {
        json p = paramArray(r);
        auto lock = state->hold(r);
        const int64_t eid = p.empty() ? 0 : number(p[0]);
        for (auto it = state->purse->equipment.begin(); it != state->purse->equipment.end(); ++it)
            if (field(*it, "eid") == eid) {
                if (field(*it, "euser") != 0)
                    return refuse("穿戴中的装备不能出售");
                // A piece of star 2 and level 30 brings 100 * 3 * 30 = 9000 coins; a level below 1
                // counts as 1. Both figures are read before the erase, which ends the piece.
                const int64_t coins = 100 * (field(*it, "star") + 1) * std::max<int64_t>(1, field(*it, "lv"));
                const int64_t stones = field(*it, "uplv");
                // The erase invalidates the iterator, so the loop must be left right after it.
                state->purse->equipment.erase(it);
                state->purse->coins += coins;
                return ok(json::array({1, coins, stones}));
            }
        return refuse("装备不存在");
    });
    // [eid]: one strengthen level, never above the player's level.
    server.handle("upEquip", [state, ok, refuse](const RecordedRequest& r) {
        json p = paramArray(r);
        auto lock = state->hold(r);
        const int64_t eid = p.empty() ? 0 : number(p[0]);
        for (auto& piece : state->purse->equipment)
            if (field(piece, "eid") == eid) {
                // The limit is the level of the calling account, which hold has just set.
                if (field(piece, "uplv") >= state->level)
                    return refuse("装备强化等级已达到主公等级");
                piece["uplv"] = field(piece, "uplv") + 1;
                return ok(json::array({1, piece}));
            }
        return refuse("装备不存在");
    });
    // Sockets and gems: gemstr holds four gem ids, sock the open count.
    auto gemsOf = [](const json& piece) {
        std::vector<int64_t> gems;
        std::string text = piece.is_object() ? piece.value("gemstr", std::string()) : std::string();
        size_t start = 0;
        while (start <= text.size() && !text.empty()) {
            const size_t comma = text.find(',', start);
            gems.push_back(number(json(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start))));
            if (comma == std::string::npos)
                break;
            start = comma + 1;
        }
        gems.resize(4, 0);
        return gems;
    };
    auto setGems = [](json& piece, const std::vector<int64_t>& gems) {
        std::string text;
        for (size_t i = 0; i < gems.size(); ++i)
            text += (i ? "," : "") + std::to_string(gems[i]);
        piece["gemstr"] = text;
    };
    // The pointer leads into the equipment array and is good only until a piece is added or
    // erased. Null when the account has no such piece.
    auto pieceOf = [state](int64_t eid) -> json* {
        for (auto& piece : state->purse->equipment)
            if (field(piece, "eid") == eid)
                return &piece;
        return nullptr;
    };
    // A call whose first argument names a piece: the handler gets the piece and the arguments.
    auto onPiece = [state, refuse, pieceOf](auto handler) {
        // Wraps a handler so that the lock is held for its whole run. Such a handler must not take
        // hold itself, and its piece is a reference into the purse that ends when the equipment
        // list is replaced.
        return [state, refuse, pieceOf, handler](const RecordedRequest& r) {
            json p = paramArray(r);
            auto lock = state->hold(r);
            json* piece = pieceOf(p.empty() ? 0 : number(p[0]));
            if (!piece)
                return refuse("装备不存在");
            return handler(*piece, p);
        };
    };
    server.handle("openSock", onPiece([state, ok, refuse](json& record, const json&) {
        json* piece = &record;
        // Holes open one at a time, and four is the limit, matching the four places gemsOf
        // returns.
        const int64_t next = field(*piece, "sock") + 1;
        if (next > 4)
            return refuse("宝石孔已全部开启");
        json cost = {{"itemid", 1}, {"count", -(5000 + 5000 * field(*piece, "star"))}};
        if (next > 1) {
            // Holes 2, 3 and 4 take items 41, 42 and 43: opening the third gives 41 + 3 - 2 = 42.
            // The first hole has a price by star instead and needs no hammer.
            const int64_t hammer = 41 + next - 2;
            if (state->count(hammer) <= 0)
                return refuse("打孔锤不足");
            state->add(hammer, -1);
            cost = {{"itemid", hammer}, {"count", -1}};
        }
        (*piece)["sock"] = std::to_string(next);
        return ok(json::array({1, "", json::array({cost})}));
    }));
    server.handle("openSockByCost", onPiece([state, ok, refuse](json& record, const json& p) {
        json* piece = &record;
        // The second argument is the number of holes wanted in the end, not how many to add.
        const int64_t wanted = p.size() > 1 ? number(p[1]) : 0;
        if (wanted > 4 || wanted <= field(*piece, "sock"))
            return refuse("无需开孔");
        json changes = json::array();
        // This loop prices the first hole and checks that a hammer is there for each later one.
        // From 0 to 3 holes it needs items 41 and 42. Each hole uses a different hammer, so one of
        // each is enough.
        for (int64_t s = field(*piece, "sock") + 1; s <= wanted; ++s) {
            if (s == 1) {
                changes.push_back({{"itemid", "1"}, {"count", -(5000 + 5000 * field(*piece, "star"))}});
                continue;
            }
            const int64_t hammer = 41 + s - 2;
            if (state->count(hammer) <= 0)
                return refuse("打孔锤不足");
        }
        // Hammers are taken only after all were found. Starting at 2 or later leaves out the first
        // hole, which is already priced.
        for (int64_t s = std::max<int64_t>(2, field(*piece, "sock") + 1); s <= wanted; ++s) {
            state->add(41 + s - 2, -1);
            changes.push_back({{"itemid", std::to_string(41 + s - 2)}, {"count", -1}});
        }
        (*piece)["sock"] = std::to_string(wanted);
        return ok(json::array({1, "", changes}));
    }));
    server.handle("onGem", onPiece([state, ok, refuse, gemsOf, setGems](json& record, const json& p) {
        json* piece = &record;
        // Arguments are the piece, the gem and the place counted from 0. Gem 0 empties the place,
        // and a missing place becomes -1, which is refused.
        const int64_t gem = p.size() > 1 ? number(p[1]) : 0, at = p.size() > 2 ? number(p[2]) : -1;
        // Keeps the index below the open holes; as the opening calls stop at four, it also stays
        // inside the gem list.
        if (at < 0 || at >= field(*piece, "sock"))
            return refuse("宝石孔未开启");
        if (gem != 0 && state->count(gem) <= 0)
            return refuse("宝石不足");
        auto gems = gemsOf(*piece);
        // The gem that sat there goes back to the bag before the new one is taken, so an exchange
        // loses nothing.
        if (gems[at] > 0)
            state->add(gems[at], 1);
        if (gem != 0)
            state->add(gem, -1);
        gems[at] = gem;
        setGems(*piece, gems);
        return ok(json::array({1, *piece}));
    }));
    server.handle("offGem", onPiece([state, ok, refuse, gemsOf, setGems](json& record, const json&) {
        json* piece = &record;
        auto gems = gemsOf(*piece);
        // By reference, so that each place is cleared in the list that setGems writes back.
        for (auto& g : gems) {
            if (g > 0)
                state->add(g, 1);
            g = 0;
        }
        setGems(*piece, gems);
        return ok(json::array({1, *piece}));
    }));
    server.handle("onGemAll", onPiece([state, ok, refuse, gemsOf, setGems](json& record, const json& p) {
        json* piece = &record;
        auto gems = gemsOf(*piece);
        // Entries are "gem|place". They are collected here while being checked and set only
        // afterwards, so a bad entry leaves the piece and the bag untouched.
        std::vector<std::pair<int64_t, int64_t>> set;
        for (size_t i = 1; i < p.size(); ++i) {
            const std::string entry = textOf(p[i]);
            const auto bar = entry.find('|');
            if (bar == std::string::npos)
                return refuse("参数错误");
            const int64_t gem = number(json(entry.substr(0, bar))), at = number(json(entry.substr(bar + 1)));
            // Unlike onGem, this call does not replace: a place that already holds a gem is
            // refused.
            if (at < 0 || at >= field(*piece, "sock") || gems[at] > 0 || state->count(gem) <= 0)
                return refuse("无法镶嵌");
            set.emplace_back(gem, at);
        }
        for (auto [gem, at] : set) {
            state->add(gem, -1);
            gems[at] = gem;
        }
        setGems(*piece, gems);
        return ok(json::array({1, *piece}));
    }));
    // Artifacts: advlv L begins at (L - 1)^2 experience, floor(1.4 (L - 1)^2)
    // with two properties (advp 1000 or more); costs by the level band.
    auto band = [](const json& piece) {
        // Rounds the level down to a multiple of five, at least 1: level 37 gives 35, level 3
        // gives 1. The lower limit keeps a cost multiplied by it above zero.
        const int64_t lv = field(piece, "lv");
        return std::max<int64_t>(lv - lv % 5, 1);
    };
    auto levelFor = [](int64_t advp, int64_t exp) {
        auto start = [advp](int64_t level) {
            const double steps = static_cast<double>((level - 1) * (level - 1));
            return static_cast<int64_t>(advp < 1000 ? steps : std::floor(1.4 * steps));
        };
        // Climbs while the next level's start is within the experience. With 10 experience one
        // property gives level 4 (9 reached, 16 not); two properties give level 3 (5 reached, 12
        // not).
        int64_t level = 1;
        while (start(level + 1) <= exp)
            ++level;
        return level;
    };
    // [eid, "eid,eid,..."]: the bag artifacts fed to the piece.
    server.handle("upAdvp", onPiece([state, ok, refuse, pieceOf, band, levelFor](json& record, const json& p) {
        if (field(record, "advp") <= 0)
            return refuse("不是神器");
        const std::vector<std::string> fedText = pieces(p.size() > 1 ? textOf(p[1]) : std::string(), ',');
        std::vector<int64_t> fed;
        for (const auto& eid : fedText)
            fed.push_back(number(json(eid)));
        if (fed.empty())
            return refuse("请选择吞噬的神器");
        int64_t gain = 0;
        for (int64_t eid : fed) {
            // A fed piece must exist, be an artifact, be unworn and differ from the piece being
            // raised. One that fails refuses the call before coins are spent.
            const json* piece = pieceOf(eid);
            if (!piece || eid == field(record, "eid") || field(*piece, "advp") <= 0 || field(*piece, "euser") != 0)
                return refuse("无法吞噬");
            // A fed artifact passes on its own experience and 1 more, or 2 more when its advp is
            // above 1000.
            gain += field(*piece, "advexp") + (field(*piece, "advp") > 1000 ? 2 : 1);
        }
        // For a level 37 piece and a gain of 3 the price is 35 * 35 * 3 * 100 = 367500 coins.
        const int64_t cost = band(record) * band(record) * gain * 100;
        if (cost > state->purse->coins)
            return refuse("铜钱不足");
        state->purse->coins -= cost;
        const int64_t exp = field(record, "advexp") + gain;
        record["advexp"] = exp;
        record["advlv"] = levelFor(field(record, "advp"), exp);
        // A copy for the reply: record refers into the equipment list, which is replaced below,
        // and must not be used after that.
        const json target = record;
        json kept = json::array();
        // Builds the list anew without the fed pieces, keeping the order of the rest.
        for (const auto& piece : state->purse->equipment)
            if (std::find(fed.begin(), fed.end(), field(piece, "eid")) == fed.end())
                kept.push_back(piece);
        state->purse->equipment = kept;
        return ok(json::array({1, target, "", "", "", "", state->purse->coins}));
    }));
    // [source eid, target eid]: the artifact property moves onto a piece of
    // the same slot without one.
    server.handle("transAdvp", onPiece([state, ok, refuse, pieceOf, band](json& record, const json& p) {
        // The source must be an artifact and the target not, which also refuses a piece named as
        // its own target.
        json* target = pieceOf(p.size() > 1 ? number(p[1]) : 0);
        if (!target || field(record, "advp") <= 0 || field(*target, "advp") > 0 ||
            field(*target, "etype") != field(record, "etype"))
            return refuse("无法传承");
        const int64_t level = field(record, "advlv");
        // The base price, and the whole price when the target's level is below the source's.
        int64_t cost = 10000;
        if (field(*target, "lv") >= field(record, "lv"))
            cost += (band(*target) * band(*target) - band(record) * band(record)) * level * level * 100;
        if (cost > state->purse->coins)
            return refuse("铜钱不足");
        state->purse->coins -= cost;
        // The three figures move together and are zeroed on the source, which no longer counts as
        // an artifact afterwards.
        for (const char* key : {"advp", "advlv", "advexp"}) {
            (*target)[key] = record.contains(key) ? record[key] : json(0);
            record[key] = 0;
        }
        return ok(json::array({1, record, *target, state->purse->coins}));
    }));
    // Divine beasts: [b] raises beast b a level for the pieces and coins of
    // cfg_soul; the blessings give pieces, the free ones while ptyj lasts.
    server.handle("upSoul", [state, ok, refuse, souls](const RecordedRequest& r) {
        json p = paramArray(r);
        auto lock = state->hold(r);
        const int64_t beast = p.empty() ? 0 : number(p[0]);
        if (beast < 1 || beast > 4)
            return refuse("神兽不存在");
        // The keys of this beast's level and pieces: beast 2 uses "soul2lv" and "soul2pcnt".
        const std::string lv = "soul" + std::to_string(beast) + "lv", pcnt = "soul" + std::to_string(beast) + "pcnt";
        const int64_t level = field(state->beasts, lv.c_str());
        // The table has twenty rows per beast, and the row is that of the level to reach: beast 2
        // at level 5 needs row 20 + 5 + 1 = 26.
        auto row = souls.find(std::to_string((beast - 1) * 20 + level + 1));
        // The level test is needed beside the lookup, because beast 1 at level 20 would otherwise
        // find row 21, the first of beast 2.
        if (level >= 20 || row == souls.end())
            return refuse("神兽已达到最高等级");
        if (state->level < field(*row, "needlv"))
            return refuse("主公等级不足");
        if (field(state->beasts, pcnt.c_str()) < field(*row, "soulcnt"))
            return refuse("神兽碎片不足");
        if (state->purse->coins < field(*row, "coin"))
            return refuse("铜钱不足");
        // Level, pieces and coins were all checked above, so the changes from here on happen
        // together.
        state->purse->coins -= field(*row, "coin");
        state->beasts[pcnt] = std::to_string(field(state->beasts, pcnt.c_str()) - field(*row, "soulcnt"));
        state->beasts[lv] = std::to_string(level + 1);
        return ok(json::array({1, "", "", "", state->beasts, state->purse->coins}));
    });
    auto bless = [state](int64_t n) {
        // The beasts take turns from 1 to 4 and then 1 again. Both blessing calls share the
        // counter, so a free blessing moves the turn for a paid one too.
        const std::string key = "soul" + std::to_string(state->blessings++ % 4 + 1) + "pcnt";
        state->beasts[key] = std::to_string(field(state->beasts, key.c_str()) + n);
        // An object with the one key that changed, such as {"soul3pcnt": 10}, for the reply.
        return json{{key, n}};
    };
    server.handle("ptyjSoul", [state, ok, refuse, bless](const RecordedRequest& r) {
        auto lock = state->hold(r);
        // This counter holds the free blessings left and runs down, while "gjyj" counts the paid
        // ones done and runs up.
        const int64_t left = field(state->beasts, "ptyj");
        if (left <= 0)
            return refuse("今日普通祈福次数已用完");
        state->beasts["ptyj"] = std::to_string(left - 1);
        const json gained = bless(10);
        return ok(json::array({1, gained, state->beasts}));
    });
    server.handle("gjyjSoul", [state, ok, refuse, bless](const RecordedRequest& r) {
        auto lock = state->hold(r);
        static constexpr int64_t prices[] = {100, 100, 200, 200, 400, 400, 600, 600, 800, 800};
        const int64_t done = field(state->beasts, "gjyj");
        // The price goes by the blessings already done: after four the fifth costs 400. The clamp
        // keeps the index in the table, so from the tenth on it stays at 800.
        const int64_t price = prices[std::clamp<int64_t>(done, 0, 9)];
        if (state->purse->diamonds < price)
            return refuse("元宝不足");
        state->purse->diamonds -= price;
        state->beasts["gjyj"] = std::to_string(done + 1);
        // Every third blessing of the day gives a third more.
        const bool bonus = (done + 1) % 3 == 0;
        // The third, sixth and ninth give 40 pieces, the others 30; the last figure of the reply
        // tells which it was.
        const json gained = bless(bonus ? 40 : 30);
        return ok(json::array({1, state->beasts, gained, bonus ? 1 : 0}));
    });
    // [eid, ceid]: the piece takes the next stage's design for the stones
    // of its quality and the coins of its stage.
    server.handle("advanceEquip", onPiece([state, ok, refuse, designs](json& record, const json& p) {
        // The target design comes from the client, so the next test ties it to the piece: exactly
        // one stage higher, with the same type, star and job.
        auto row = designs.find(std::to_string(p.size() > 1 ? number(p[1]) : 0));
        auto from = designs.find(std::to_string(field(record, "ceid")));
        if (row == designs.end() || from == designs.end() || field(*row, "stage") != field(*from, "stage") + 1 ||
            field(*row, "etype") != field(*from, "etype") || field(*row, "star") != field(*from, "star") ||
            field(*row, "ejob") != field(*from, "ejob"))
            return refuse("装备已达到最高阶");
        // Stages run in groups of eight for the price: from stage 11 the step is 3, so 15 stones
        // and 6000 coins. The stone goes by star, so star 2 uses item 508.
        const int64_t steps = field(*from, "stage") % 8, stone = 506 + field(record, "star");
        if (state->count(stone) < steps * 5)
            return refuse("进阶石不足");
        if (state->purse->coins < steps * 2000)
            return refuse("铜钱不足");
        state->add(stone, -steps * 5);
        state->purse->coins -= steps * 2000;
        // Only what the design decides is replaced. Strengthening, gems and the piece's own id
        // stay as they were.
        for (const char* key : {"p1", "p2", "picindex", "stage"})
            record[key] = (*row)[key];
        // A design's "eid" is what a piece keeps as "ceid", and the next advance looks its design
        // up by it.
        record["ceid"] = (*row)["eid"];
        return ok(json::array({1, record}));
    }));
    // Enchanting: [eid, stone, "0-2"] rolls the unlocked lines for a stone,
    // 10000 coins and 5 diamonds a lock; [eid] keeps the rolled lines.
    auto rolls = std::make_shared<int64_t>(0);
    server.handle("resetfumoEquip", onPiece([state, ok, refuse, rolls](json& record, const json& p) {
        const int64_t stone = p.size() > 1 ? number(p[1]) : 0;
        std::vector<int64_t> locked;
        // The locked positions are joined by dashes and counted from 0, so "0-2" keeps the first
        // and third lines.
        for (const auto& position : pieces(p.size() > 2 ? textOf(p[2]) : std::string(), '-'))
            locked.push_back(number(json(position)));
        if (stone != 601 && (stone < 608 || stone > 610))
            return refuse("附魔石不存在");
        if (state->count(stone) <= 0)
            return refuse("附魔石不足");
        if (state->purse->coins < 10000)
            return refuse("铜钱不足");
        // Each lock costs 5 diamonds, so two locks need 10. All prices are checked before the roll
        // and taken after it.
        if (state->purse->diamonds < 5 * static_cast<int64_t>(locked.size()))
            return refuse("元宝不足");
        const std::vector<std::string> old = pieces(textOf(record.value("resetpstrold", json(""))), ',');
        static constexpr int64_t types[] = {1, 2, 3, 4, 5, 7, 9, 27, 31, 6, 32, 46, 47, 49};
        // A piece without saved lines gets two; one with more keeps its number of lines.
        const size_t lines = std::max<size_t>(old.size(), 2);
        std::string rolled;
        for (size_t i = 0; i < lines; ++i) {
            // A lock counts only where a saved line exists at that position; otherwise the line is
            // rolled.
            const bool keep = i < old.size() && std::find(locked.begin(), locked.end(), static_cast<int64_t>(i)) != locked.end();
            // A counter takes the place of chance, so the same calls after a restart roll the same
            // lines. With n = 1 and stone 601 the line is "2|12|3": second type, 5 + 7, and 1 +
            // 602 % 4. Kept lines advance it too.
            const int64_t n = ++*rolls;
            const std::string line = keep ? old[i]
                                          : std::to_string(types[n % 14]) + "|" + std::to_string(5 + n * 7 % 20) + "|" +
                                                std::to_string(1 + (n + stone) % 4);
            rolled += (i ? "," : "") + line;
        }
        state->add(stone, -1);
        state->purse->coins -= 10000;
        state->purse->diamonds -= 5 * static_cast<int64_t>(locked.size());
        // The rolled lines wait here and the saved ones stay in force until confirmfumoEquip, so
        // another roll simply replaces the waiting ones.
        record["resetpstrnew"] = rolled;
        return ok(json::array({1, record}));
    }));
    server.handle("confirmfumoEquip", onPiece([ok, refuse](json& record, const json&) {
        const std::string rolled = textOf(record.value("resetpstrnew", json("")));
        if (rolled.empty())
            return refuse("没有可保存的附魔属性");
        record["resetpstrold"] = rolled;
        // Emptied so that the same roll cannot be confirmed twice.
        record["resetpstrnew"] = "";
        return ok(json::array({1, record}));
    }));
    server.handle("upAllEquip", [state, ok](const RecordedRequest& r) {
        json p = paramArray(r);
        auto lock = state->hold(r);
        json changed = json::array();
        for (const auto& e : p) {
            const auto pair = pairEntry(e);
            if (!pair)
                continue;
            // The second figure is the level to set, not a number of steps.
            const auto [eid, level] = *pair;
            for (auto& piece : state->purse->equipment)
                if (field(piece, "eid") == eid) {
                    piece["uplv"] = level;
                    changed.push_back(piece);
                }
        }
        return ok(json::array({1, changed}));
    });
    // Common part of both star book calls. It does not lock, so the caller must already hold the
    // state. Every book count is checked before any is taken.
    auto starBooks = [state, ok, refuse](int64_t id, std::vector<std::pair<int64_t, int64_t>> use) {
        json* g = state->general(id);
        if (!g)
            return refuse("武将不存在");
        if (field(*g, "starlv") >= 6)
            return refuse("星级已满");
        int64_t gained = 0;
        for (auto [book, n] : use) {
            if (n <= 0 || n > state->count(book))
                return refuse("升星书数量不足");
            // Two of 502 and one of 504 give 2 * 50 + 400 = 500 experience.
            const int64_t exp = book == 501 ? 20 : book == 502 ? 50 : book == 503 ? 150 : book == 504 ? 400 : 1000;
            gained += n * exp;
        }
        for (auto [book, n] : use)
            state->add(book, -n);
        int64_t star = field(*g, "starlv"), exp = field(*g, "starexp") + gained;
        // Each general design has six rows in the table: picindex 10003 gives design 3 and a base
        // of 12, so star 2 is read from row 14.
        const int64_t base = (field(*g, "picindex") % 10000 - 1) * 6;
        // Experience is a total here as well, so several stars can come from one call. The climb
        // ends at six stars, at a missing row or where the experience falls short.
        while (star < 6) {
            auto row = state->partnerlv.find(std::to_string(base + star));
            if (row == state->partnerlv.end() || exp < field(*row, "zhiciZuidaJingyan"))
                break;
            ++star;
        }
        const int64_t before = field(*g, "starlv");
        // Thirty points per star gained; two stars add 60.
        grow(*g, static_cast<double>(star - before) * 30);
        (*g)["starlv"] = star;
        (*g)["starexp"] = exp;
        return ok(json::array({1, before, star, exp, state->purse->items}));
    };
    // [book, count, partnerid]; the older screens' form is ["book,book,...",
    // partnerid], one book per id named.
    server.handle("useadvanceBook", [state, starBooks, refuse](const RecordedRequest& r) {
        json p = paramArray(r);
        auto lock = state->hold(r);
        // Two arguments with a text first mark the older form. Repeated ids are counted together:
        // "501,501,503" becomes two of 501 and one of 503.
        if (p.size() == 2 && p[0].is_string()) {
            std::map<int64_t, int64_t> books;
            for (const auto& id : pieces(p[0].get<std::string>(), ','))
                if (const int64_t book = number(json(id)); book != 0)
                    ++books[book];
            if (books.empty())
                return refuse("请选择升星书");
            return starBooks(number(p[1]), {books.begin(), books.end()});
        }
        if (p.size() < 3)
            return refuse("参数错误");
        return starBooks(number(p[2]), {{number(p[0]), number(p[1])}});
    });
    server.handle("useadvanceBookAuto", [state, starBooks](const RecordedRequest& r) {
        json p = paramArray(r);
        auto lock = state->hold(r);
        std::vector<std::pair<int64_t, int64_t>> use;
        // Takes up to five of each book. Kinds the bag lacks are left out, because starBooks
        // refuses a count of 0.
        for (int64_t book = 501; book <= 505; ++book)
            if (int64_t n = state->count(book))
                use.push_back({book, std::min<int64_t>(n, 5)});
        return starBooks(p.empty() ? 0 : number(p[0]), use);
    });
    // A quality step's price: entry `rare` of the design's upgCoin.
    const json partners = readTableFile(configDir + "/cfg_partner.json");
    auto qualityPrice = [partners](const json& g) -> int64_t {
        // The last four digits of picindex name the design. A design or rarity without a price
        // makes the step cost no coins.
        const auto row = partners.find(std::to_string(field(g, "picindex") % 10000));
        if (row == partners.end())
            return 0;
        const auto prices = pieces(textOf(row->value("upgCoin", json(""))), ',');
        const int64_t rare = field(g, "rare");
        // Rarity counts from 1 and the list from 0, so rarity 2 reads the second price. The range
        // test keeps the index inside the list.
        return rare >= 1 && rare <= static_cast<int64_t>(prices.size()) ? number(json(prices[static_cast<size_t>(rare - 1)])) : 0;
    };
    server.handle("upqualitypartner", [state, ok, refuse, qualityPrice](const RecordedRequest& r) {
        json p = paramArray(r);
        auto lock = state->hold(r);
        json* g = p.empty() ? nullptr : state->general(number(p[0]));
        if (!g)
            return refuse("武将不存在");
        const int64_t q = field(*g, "quality"), rare = field(*g, "rare");
        // A general's rarity is the limit of its quality.
        if (q >= rare)
            return refuse("已达到最高品阶");
        // Both lists are indexed by the present quality: the step from 2 to 3 takes one general of
        // the same design and 100 stones.
        static const int64_t dupNeed[] = {0, 1, 1, 2}, stones[] = {20, 40, 100, 200};
        const int64_t stone = 18000 + rare;
        if (state->count(stone) < stones[q])
            return refuse("进阶石不足");
        const int64_t price = qualityPrice(*g);
        if (state->purse->coins < price)
            return refuse("铜钱不足");
        // The step from quality 2 needs level 30.
        if (field(*g, "plv") < (q + 1) * 10)
            return refuse("武将等级不足");
        // Candidates to be used up share the design, are not the general itself and are not on
        // stage.
        std::vector<int64_t> spare;
        for (const auto& other : state->purse->generals)
            if (field(other, "picindex") == field(*g, "picindex") && field(other, "partnerid") != field(*g, "partnerid") &&
                !state->onStage(field(other, "partnerid")))
                spare.push_back(field(other, "partnerid"));
        if (static_cast<int64_t>(spare.size()) < dupNeed[q])
            return refuse("同名武将数量不足");
        // Keeps just as many as the step needs, the first in roster order.
        spare.resize(static_cast<size_t>(dupNeed[q]));
        state->add(stone, -stones[q]);
        state->purse->coins -= price;
        (*g)["quality"] = q + 1;
        grow(*g, 50);
        // Copied before the erasing below, which shifts the array so that g may then point at
        // another general.
        json record = *g;
        std::string consumed;
        for (int64_t id : spare) {
            consumed += (consumed.empty() ? "" : ",") + std::to_string(id);
            // What a consumed general wore goes back to the bag, so no piece names a wearer who is
            // gone.
            for (auto& piece : state->purse->equipment)
                if (field(piece, "euser") == id)
                    piece["euser"] = 0;
            state->purse->generals.erase(std::remove_if(state->purse->generals.begin(), state->purse->generals.end(),
                                                 [id](const json& x) { return field(x, "partnerid") == id; }),
                                  state->purse->generals.end());
        }
        return ok(json::array({1, json::array({record}), consumed, 0, 0}));
    });
    server.handle("setPartner", [state, ok, refuse](const RecordedRequest& r) {
        json p = paramArray(r);
        auto lock = state->hold(r);
        // The older screens' form, [partnerid, 1 or 0]: that general deployed
        // or sent to rest (no general has the id 0 or 1).
        if (p.size() == 2 && (number(p[1]) == 0 || number(p[1]) == 1) && !state->general(number(p[1]))) {
            if (!state->general(number(p[0])))
                return refuse("武将不存在");
            // 0 means sent to rest and differs from the starting -1: the getEquip wrapper below
            // writes 0 into its reply but leaves it alone at -1.
            state->deployed = number(p[1]) == 1 ? number(p[0]) : 0;
            return ok(json::array({1, ""}));
        }
        if (p.size() > 3)
            return refuse("上阵武将已满");
        // Built apart and stored only when every id is known, so a wrong id leaves the old stage
        // in place. An empty list clears the stage.
        std::string stage;
        for (const auto& id : p) {
            if (!state->general(number(id)))
                return refuse("武将不存在");
            stage += (stage.empty() ? "" : ",") + std::to_string(number(id));
        }
        state->stage = stage;
        return ok(json::array({1, state->stageRecords()}));
    });
    server.handle("buyPartnerBag", [state, ok, refuse](const RecordedRequest& r) {
        auto lock = state->hold(r);
        // Room grows by ten a call and stops at 200.
        if (state->bag >= 200)
            return refuse("武将背包已达上限");
        state->bag += 10;
        return ok(json::array({1, {{"partnerbag", std::to_string(state->bag)}}}));
    });
    server.handle("resolvepartner", [state, ok](const RecordedRequest& r) {
        json p = paramArray(r);
        auto lock = state->hold(r);
        json gained = json::array();
        for (const auto& id : p) {
            json* g = state->general(number(id));
            // Unknown generals and those on stage are passed over without refusing the rest.
            // Looking each id up afresh also covers an id named twice, which is gone the second
            // time.
            if (!g || state->onStage(number(id)))
                continue;
            const int64_t rare = std::clamp<int64_t>(field(*g, "rare"), 1, 4);
            // Ten of one item by rarity: 98, 99, 97 and 96 for rarities 1 to 4. This is read
            // before the erase, after which g is no longer valid.
            gained.push_back(json::array({rare == 1 ? 98 : rare == 2 ? 99 : rare == 3 ? 97 : 96, 10}));
            const int64_t n = number(id);
            state->purse->generals.erase(std::remove_if(state->purse->generals.begin(), state->purse->generals.end(),
                                                 [n](const json& x) { return field(x, "partnerid") == n; }),
                                  state->purse->generals.end());
        }
        // The forge reads the generals to put in place and the extra-reward flag too.
        return ok(json::array({1, gained, json::array(), 0}));
    });
    server.handle("useItem", [state, ok, refuse, world](const RecordedRequest& r) {
        json p = paramArray(r);
        auto lock = state->hold(r);
        const int64_t item = p.empty() ? 0 : number(p[0]);
        // Fragments of generals have ids from 90001 to 99999; thirty of one kind make a general.
        if (item < 90001 || item > 99999)
            return refuse("该物品不能使用");
        if (state->count(item) < 30)
            return refuse("碎片数量不足");
        state->add(item, -30);
        // The first general serves as a pattern, so fields not set below, such as the figures in
        // "ppppp", are its copies. With an empty roster the record has only the fields set here.
        json record = state->purse->generals.empty() ? json::object() : state->purse->generals[0];
        record["partnerid"] = std::to_string(++state->nextId);
        // Fragment 90012 makes picindex 10012, whose last four digits, 12, name the design in the
        // tables.
        record["picindex"] = 10000 + (item - 90000);
        record["plv"] = 1;
        record["pexp"] = 0;
        record["quality"] = 0;
        record["starlv"] = 1;
        record["starexp"] = 0;
        record["islock"] = 0;
        state->purse->generals.push_back(record);
        return ok(json::array({1, json::array({record})}));
    });
    server.handle("compositionadvanceBook", [state, ok, refuse](const RecordedRequest& r) {
        json p = paramArray(r);
        auto lock = state->hold(r);
        // Missing arguments become 0, which the range test refuses.
        const int64_t made = p.size() < 2 ? 0 : number(p[0]), times = p.size() < 2 ? 0 : number(p[1]);
        if (made < 502 || made > 505 || (times != 1 && times != 10))
            return refuse("参数错误");
        // The amount of item 606 per book, from book 502 on. Ten of 504 take 10 * 10 = 100 of it
        // and twenty of 503, since each book is made from two of the one below.
        static const int64_t cost[] = {1, 5, 10, 20};
        const int64_t need606 = cost[made - 502] * times;
        if (state->count(made - 1) < 2 * times || state->count(606) < need606)
            return refuse("合成材料不足");
        state->add(made - 1, -2 * times);
        state->add(606, -need606);
        state->add(made, times);
        return ok(json::array({1, state->purse->items}));
    });
    server.handle("viewGuide", [ok](const RecordedRequest&) { return ok(json::array({1, ""})); });
    // The bag's own functions change the same bag.
    const BagAccess bag = [state](const RecordedRequest& r, const std::function<void(json&, json&, int64_t&)>& fn) {
        auto lock = state->hold(r);
        // Runs the callback under the hold, so it must not take the state again. nextId goes along
        // so that new ids come from one sequence.
        fn(state->purse->items, state->purse->equipment, state->nextId);
    };
    // A later registration replaces an earlier one of the same name, so the order of these
    // installs decides which handler stays.
    installBagHandlers(server, world, bag, configDir);
    // So do the forge's.
    installForgeHandlers(server, world, bag, configDir);
    // The login chain's skills record names the general the older screens deployed.
    if (auto before = server.handler("getEquip"))
        server.handle("getEquip", [state, before](const RecordedRequest& r) {
            // The wrapped handler runs before the lock is taken: if it reaches the bag through the
            // access above, it takes the same non-recursive mutex. The wrapping comes after the
            // forge's install, which registers getEquip.
            json reply = before(r);
            auto lock = state->hold(r);
            // The reply is changed only when a general was deployed or rested and the skills
            // record is where it is expected; other replies pass through unchanged.
            if (state->deployed >= 0 && reply.is_array() && reply.size() >= 2 && reply[1].is_array() && reply[1].size() >= 2 &&
                reply[1][1].is_object())
                reply[1][1]["partnerid"] = std::to_string(state->deployed);
            return reply;
        });
    // The earlier screens' functions work on the roster and the purse too.
    const RosterAccess held = [state](const RecordedRequest& r, const std::function<void(RosterHolding&)>& fn) {
        auto lock = state->hold(r);
        // Built anew for each call, after hold has set the purse and the level for the account.
        RosterHolding holding{state->purse->generals, state->purse->items, state->purse->equipment, state->purse->coins, state->purse->diamonds, state->level};
        fn(holding);
    };
    installLegacyHandlers(server, world, held, configDir);
}

} // namespace localserver
