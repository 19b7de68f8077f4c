/*
 * Serves training, specialisation, halos, skill rerolls and enchants on the roster that a
 * RosterAccess callback lends for one call. The onGeneral and onPiece wrappers parse the
 * parameters, find the general or piece, lock the shared State and run the handler, which checks
 * the price before it takes anything. Training and specialisation work in two steps: the first
 * call charges and parks its result in State, and the confirm call moves it into use. The other
 * changes are written straight to the lent records.
 */
#include "tools/localserver/LegacyHandlers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "tools/localserver/Values.h"

namespace localserver {

namespace {

using json = nlohmann::json;

// The value behind "|" of an "id|value" entry.
double entryValue(const std::string& entry)
{
    // An entry without a bar counts as 0, as does one whose value is no number; "3|12" gives 12.
    const size_t bar = entry.find('|');
    return bar == std::string::npos ? 0 : std::atof(entry.c_str() + bar + 1);
}

// The result points into the lent array, so it is valid only inside the roster callback and while
// the array keeps its size.
json* findGeneral(json& generals, int64_t id)
{
    for (auto& g : generals)
        if (field(g, "partnerid") == id)
            return &g;
    return nullptr;
}

// Like findGeneral, this gives the first match as a pointer into the lent array, or null.
json* findPiece(json& equipment, int64_t eid)
{
    for (auto& piece : equipment)
        if (field(piece, "eid") == eid)
            return &piece;
    return nullptr;
}

// Values kept to three decimals, as the server writes them.
double rounded(double v) { return std::round(v * 1000) / 1000; }

// The maps go by partnerid and live as long as the run. next uses no random source: it multiplies
// one counter, shared by all its callers, by 7 and takes the remainder, so with a range of 9 the
// first three draws are 7, 5 and 3. A range of 0 or less gives 0 without moving the counter. It
// must be called under the mutex.
struct State {
    std::mutex mutex;
    std::map<int64_t, std::string> training;              // a trained set waiting for its save
    std::map<int64_t, std::array<double, 5>> speciality;  // the five current values
    std::map<int64_t, std::array<double, 5>> rerolled;    // the five values waiting for their save
    int64_t skillRerolls = 3;
    int64_t turn = 0;
    // A spread of whole steps that goes round: the rules' own dice.
    int64_t next(int64_t range) { return range <= 0 ? 0 : (++turn * 7) % range; }
};

} // namespace

void installLegacyHandlers(GameServer& server, const std::shared_ptr<World>& world, RosterAccess roster,
                           const std::string& configDir)
{
    auto state = std::make_shared<State>();
    // The count never starts below 3, the highest at which getPartnerskill is still free.
    if (json player = world->get("player"); player.is_object() && player.contains("partnerskill"))
        state->skillRerolls = std::max<int64_t>(3, number(player["partnerskill"]));
    // A table that cannot be read is an empty object here, so installing goes on: halos and
    // enchants are then refused, and savedSet has one source less.
    const json partners = readTableFile(configDir + "/cfg_partner.json");
    const json halos = readTableFile(configDir + "/cfg_guanghuan.json");
    const json fumo = readTableFile(configDir + "/cfg_fumo.json");
    auto ok = [world](json payload) { return world->okReply(std::move(payload)); };
    auto refuse = [world](const std::string& message) { return world->okReply(json::array({0, message})); };

    // A call on one general of the roster: [partnerid, ...].
    auto onGeneral = [state, roster, refuse](auto handler) {
        return [state, roster, refuse, handler](const RecordedRequest& r) {
            const json p = paramArray(r);
            json reply;
            // The roster is lent first and the State locked inside, in onPiece as well. Keep that
            // order in new code, since taking the two locks the other way round could deadlock.
            roster(r, [&](RosterHolding& held) {
                json* g = p.empty() ? nullptr : findGeneral(held.generals, number(p[0]));
                std::lock_guard lock(state->mutex);
                reply = g ? handler(held, *g, p) : refuse("武将不存在");
            });
            return reply;
        };
    };

    // The saved attribute set: the trained one, else entries 3-6 of the base.
    auto savedSet = [partners](const json& g) {
        // Sources are tried in turn: the saved set, the general's own base, then the table row
        // picked by picindex modulo 1000. The last resort is four zero entries, so callers may
        // index 0 to 3 unchecked.
        std::vector<std::string> entries = pieces(textOf(g.value("oldep", json(""))), ',');
        if (entries.size() >= 4)
            return std::vector<std::string>(entries.begin(), entries.begin() + 4);
        std::string base = textOf(g.value("partnerbase", json("")));
        if (base.empty()) {
            auto row = partners.find(std::to_string(field(g, "picindex") % 1000));
            if (row != partners.end())
                base = textOf(row->value("baseAttrD", json("")));
        }
        entries = pieces(base, ',');
        if (entries.size() < 6)
            return std::vector<std::string>{"1|0", "2|0", "3|0", "4|0"};
        return std::vector<std::string>(entries.begin() + 2, entries.begin() + 6);
    };

    // [partnerid, mode]: four new base values for the mode's price, kept
    // until saved.
    server.handle("upPartner", onGeneral([state, ok, refuse, savedSet](RosterHolding& held, json& g, const json& p) {
        const int64_t mode = p.size() > 1 ? number(p[1]) : 0;
        if (mode < 1 || mode > 4)
            return refuse("参数错误");
        if (mode == 1 && held.coins < held.level * 500)
            return refuse("铜钱不足");
        // Indexed by mode, which was checked to be 1 to 4 above; mode 1 is paid in coins, so its
        // entry stays 0.
        static constexpr int64_t diamonds[] = {0, 0, 20, 60, 200};
        if (mode > 1 && held.diamonds < diamonds[mode])
            return refuse("元宝不足");
        if (mode == 1)
            held.coins -= held.level * 500;
        else
            held.diamonds -= diamonds[mode];
        // Dearer modes lean further upwards: mode 1 gives -3..+3, mode 4 0..+6.
        std::string set;
        const std::vector<std::string> saved = savedSet(g);
        // The ids are rewritten as 1 to 4 by position, whatever ids the saved entries had, and no
        // value falls below 1.
        for (size_t i = 0; i < 4; ++i) {
            const int64_t value = std::max<int64_t>(1, static_cast<int64_t>(entryValue(saved[i])) + state->next(7) - 4 + mode);
            set += (i ? "," : "") + std::to_string(i + 1) + "|" + std::to_string(value);
        }
        // Training again before saving replaces the waiting set, and the price already paid is not
        // returned.
        state->training[field(g, "partnerid")] = set;
        return ok(json::array({1, set}));
    }));
    // [partnerid]: the trained set becomes the general's, its attributes
    // moving with it.
    server.handle("comfirmPartner", onGeneral([state, ok, refuse, savedSet](RosterHolding&, json& g, const json&) {
        const auto pending = state->training.find(field(g, "partnerid"));
        if (pending == state->training.end())
            return refuse("没有可保存的培养结果");
        // The old set must be read before oldep is overwritten below, because the attributes move
        // by the difference. With liliang at 120, an old "1|10" and a new "1|13" give 123.
        const std::vector<std::string> before = savedSet(g), after = pieces(pending->second, ',');
        static constexpr const char* keys[] = {"liliang", "minjie", "zhili", "naili"};
        if (g.contains("ppppp") && g["ppppp"].is_array() && !g["ppppp"].empty() && g["ppppp"][0].is_object())
            for (size_t i = 0; i < 4 && i < after.size(); ++i) {
                json& block = g["ppppp"][0];
                block[keys[i]] = static_cast<double>(field(block, keys[i])) + entryValue(after[i]) - entryValue(before[i]);
            }
        g["oldep"] = pending->second;
        // Once erased, the set cannot be confirmed a second time; this comes last because the
        // iterator is still read above.
        state->training.erase(pending);
        return ok(json::array({1, ""}));
    }));

    // Specialisation: five values, each at most the cap of the role level.
    auto cap = [](int64_t level) { return static_cast<double>(level / 5) * 0.1 + 0.1; };
    // The first request for a general fixes its starting values as shares of the cap at that
    // moment; a later rise in level does not change them. At level 40 the cap is 0.9, giving 0.27,
    // 0.45, 0.18, 0.36 and 0.09. The reference stays good when other generals are added, since a
    // map does not move its entries.
    auto current = [state, cap](const RosterHolding& held, const json& g) -> std::array<double, 5>& {
        const int64_t id = field(g, "partnerid");
        auto it = state->speciality.find(id);
        if (it == state->speciality.end()) {
            const double c = cap(held.level);
            it = state->speciality.emplace(id, std::array<double, 5>{rounded(c * 0.3), rounded(c * 0.5), rounded(c * 0.2),
                                                                     rounded(c * 0.4), rounded(c * 0.1)}).first;
        }
        return it->second;
    };
    server.handle("getoldzhuanjing", onGeneral([ok, current](RosterHolding& held, json& g, const json&) {
        const auto& values = current(held, g);
        return ok(json::array({1, json(values)}));
    }));
    // [partnerid, flag x 5]: a 1 rerolls its row, a 0 keeps it for 20 diamonds.
    server.handle("skillzhuanjing", onGeneral([state, ok, refuse, cap, current](RosterHolding& held, json& g, const json& p) {
        if (p.size() < 6)
            return refuse("参数错误");
        // Flags equal to 0 are counted as kept, so two of them cost 40 diamonds; any other number
        // rerolls its row.
        int64_t kept = 0;
        for (size_t i = 1; i < 6; ++i)
            kept += number(p[i]) == 0 ? 1 : 0;
        if (held.diamonds < kept * 20)
            return refuse("元宝不足");
        held.diamonds -= kept * 20;
        // A copy, so the values in use stay as they are until comfirmzhuanjing. A second reroll
        // starts again from those, not from the waiting ones.
        std::array<double, 5> values = current(held, g);
        const double c = cap(held.level);
        for (size_t i = 0; i < 5; ++i)
            if (number(p[i + 1]) != 0)
                values[i] = rounded(c * static_cast<double>(state->next(100) + 1) / 100);
        // Each rerolled row lies between one hundredth of the cap and the whole cap, because the
        // draw of 0 to 99 is raised by one.
        state->rerolled[field(g, "partnerid")] = values;
        return ok(json::array({1, json(values)}));
    }));
    server.handle("comfirmzhuanjing", onGeneral([state, ok, refuse](RosterHolding&, json& g, const json&) {
        const int64_t id = field(g, "partnerid");
        const auto pending = state->rerolled.find(id);
        if (pending == state->rerolled.end())
            return refuse("没有可保存的专精属性");
        state->speciality[id] = pending->second;
        state->rerolled.erase(pending);
        return ok(json::array({1, ""}));
    }));

    // [partnerid]: the general's next halo, for its coins once its stars allow.
    server.handle("activateguanghuan", onGeneral([ok, refuse, halos](RosterHolding& held, json& g, const json&) {
        // Each n from 1 to 3 owns three consecutive halo ids: n = 2 has 4 to 6. With none active
        // the count starts just below the first, at 3, so the next is 4; past 6 the call is
        // refused.
        const int64_t n = field(g, "picindex") % 10000;
        if (n < 1 || n > 3)
            return refuse("该武将没有光环");
        int64_t active = field(g, "guanghuanid");
        if (active == 0)
            active = (n - 1) * 3;
        const int64_t next = active + 1;
        auto row = halos.find(std::to_string(next));
        if (next > n * 3 || row == halos.end())
            return refuse("光环已全部激活");
        if (field(g, "starlv") < field(*row, "kaifangXingji"))
            return refuse("星级不足");
        if (held.coins < field(*row, "tongqianXiaohao"))
            return refuse("铜钱不足");
        held.coins -= field(*row, "tongqianXiaohao");
        g["guanghuanid"] = next;
        return ok(json::array({1, ""}));
    }));

    // [partnerid, [slot, ...]]: a locked slot names its skill, a free one is
    // "" and gets another skill; the price grows with the rerolls made and
    // the slots locked.
    server.handle("getPartnerskill", onGeneral([state, ok, refuse](RosterHolding& held, json& g, const json& p) {
        if (p.size() < 2 || !p[1].is_array())
            return refuse("参数错误");
        const json& slots = p[1];
        int64_t locked = 0;
        for (const auto& slot : slots)
            locked += textOf(slot).empty() ? 0 : 1;
        // At 3 rerolls or fewer the price is 0. At 12 with two slots locked it is floor(sqrt(9)) *
        // 10 * 3 = 90 diamonds.
        const int64_t c = state->skillRerolls;
        const int64_t price = c > 3 ? static_cast<int64_t>(std::floor(std::sqrt(static_cast<double>(c - 3)))) * 10 * (locked + 1) : 0;
        if (held.diamonds < price)
            return refuse("元宝不足");
        held.diamonds -= price;
        // All slots are copied before any draw, so that a drawn skill is compared with locked ones
        // in later slots too, not only with those before it.
        std::vector<std::string> skills;
        for (const auto& slot : slots)
            skills.push_back(textOf(slot));
        for (auto& skill : skills)
            if (skill.empty())
                for (;;) {
                    const std::string drawn = std::to_string(2001 + state->next(70));
                    if (std::find(skills.begin(), skills.end(), drawn) == skills.end()) {
                        skill = drawn;
                        break;
                    }
                }
        std::string joined;
        for (size_t i = 0; i < skills.size(); ++i)
            joined += (i ? "," : "") + skills[i];
        g["skill"] = joined;
        // Free and paid rerolls both count, and the count is one for all generals, so a reroll on
        // one can raise the price for another.
        ++state->skillRerolls;
        return ok(json::array({1, joined}));
    }));

    // A call on one piece: [.., eid] with the eid where the handler says.
    auto onPiece = [state, roster, refuse](size_t at, auto handler) {
        return [state, roster, refuse, at, handler](const RecordedRequest& r) {
            const json p = paramArray(r);
            json reply;
            roster(r, [&](RosterHolding& held) {
                // A parameter list too short to hold the eid ends in the same refusal as an
                // unknown piece, so a handler may rely on the entries up to that position.
                json* piece = p.size() > at ? findPiece(held.equipment, number(p[at])) : nullptr;
                std::lock_guard lock(state->mutex);
                reply = piece ? handler(held, *piece, p) : refuse("装备不存在");
            });
            return reply;
        };
    };

    // [option, eid]: the older menu enchant of cfg_fumo's option rows (id,
    // buwei, cost1 coins per enchant level, cost2 dust); a tier at or below
    // the piece's own in the same group is refused.
    server.handle("fumoEquip", onPiece(1, [ok, refuse, fumo](RosterHolding& held, json& piece, const json& p) {
        const int64_t option = number(p[0]);
        const json* row = nullptr;
        // The search does not stop at a hit: if several rows share the id and fit the piece's
        // etype, the last one counts.
        for (const auto& candidate : fumo)
            if (field(candidate, "id") == option && candidate.contains("buwei") && field(candidate, "buwei") == field(piece, "etype"))
                row = &candidate;
        // The lower bound gives the option at least five digits, which the digit comparison below
        // needs.
        if (!row || option < 10000)
            return refuse("附魔选项不存在");
        const std::string now = std::to_string(field(piece, "fumoid")), wanted = std::to_string(option);
        // The fourth digit is the group and the fifth the tier. On a piece with 10023, option
        // 10022 is refused, while 10024 and 10031 pass. A piece without an enchant has "0", too
        // short to compare, and passes.
        if (now.size() >= 5 && now[3] == wanted[3] && now[4] >= wanted[4])
            return refuse("已有同级或更高的附魔");
        // A piece without stars is charged for one level, one with 3 stars for 15.
        const int64_t star = field(piece, "star"), level = star == 0 ? 1 : 5 * star;
        // The dust is held at 0 or more, since it is subtracted below and a negative cost would
        // add dust to the bag.
        const int64_t coins = field(*row, "cost1") * level, dust = std::max<int64_t>(0, field(*row, "cost2"));
        if (held.coins < coins)
            return refuse("铜钱不足");
        if (itemCount(held.items, 601) < dust)
            return refuse("附魔材料不足");
        held.coins -= coins;
        addItem(held.items, 601, -dust);
        piece["fumoid"] = option;
        return ok(json::array({1, "", json::array({piece}), 0, 0, held.coins}));
    }));

    // [eid]: new values for the secondary lines, for coins by the piece's
    // elv or for 50 diamonds.
    auto reroll = [state](json& piece, int64_t lowest) {
        // The draw of 0 to 8 is shifted by lowest, so -4 gives a change of -4 to +4 and -2 one of
        // -2 to +6, with 1 as the floor. For example, "3|20" with lowest -4 and a draw of 7
        // becomes "3|23". Entries without a positive id keep their whole-number value and use up
        // no draw.
        std::string lines;
        for (const auto& entry : pieces(textOf(piece.value("pstr", json(""))), ',')) {
            const size_t bar = entry.find('|');
            const int64_t id = bar == std::string::npos ? 0 : number(json(entry.substr(0, bar)));
            const int64_t value = static_cast<int64_t>(entryValue(entry));
            const int64_t now = id > 0 ? std::max<int64_t>(1, value + lowest + state->next(9)) : value;
            lines += (lines.empty() ? "" : ",") + std::to_string(id) + "|" + std::to_string(now);
        }
        piece["pstr"] = lines;
    };
    server.handle("resetEquip", onPiece(0, [ok, refuse, reroll](RosterHolding& held, json& piece, const json&) {
        const int64_t elv = field(piece, "elv");
        // elv is rounded down to a multiple of five, but to no less than 1: elv 43 costs (40 + 7)
        // * 500 = 23500 coins, elv 3 costs 4000.
        const int64_t coins = (std::max<int64_t>(elv - elv % 5, 1) + 7) * 500;
        if (held.coins < coins)
            return refuse("铜钱不足");
        held.coins -= coins;
        reroll(piece, -4);
        return ok(json::array({1, piece}));
    }));
    server.handle("resetEquip2", onPiece(0, [ok, refuse, reroll](RosterHolding& held, json& piece, const json&) {
        if (held.diamonds < 50)
            return refuse("元宝不足");
        held.diamonds -= 50;
        // The flat diamond price buys the higher spread, which starts at -2 instead of -4.
        reroll(piece, -2);
        return ok(json::array({1, piece}));
    }));
}

} // namespace localserver
