/*
 * Answers the campaign requests from one in-memory Campaign record that the handlers share through
 * a shared_ptr. Installation reads the design tables, then lays the world's prepared payloads over
 * the defaults. A handler that takes parameters parses them first, then locks the record, checks
 * the request against tables and limits, and changes counters or claims only after those checks
 * pass. The record belongs to the server run, not to a player, so whoever calls sees the same
 * stars, attempts and rewards. Every reply payload starts with 1 for success or 0 for a refusal.
 */
#include "tools/localserver/CampaignHandlers.h"

#include <algorithm>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "tools/localserver/HandlerBasics.h"

namespace localserver {

namespace {

using json = nlohmann::json;

// Reads a whole number from a JSON number or from decimal text. The text must be used up to its
// end: "12" gives 12, while "12x" stops after two of three characters and gives the fallback.
// Empty or overflowing text makes stoll throw and ends in the fallback too.
int64_t num(const json& value, int64_t fallback = 0)
{
    if (value.is_number())
        return value.get<int64_t>();
    if (value.is_string()) {
        try {
            size_t used = 0;
            const std::string& text = value.get_ref<const std::string&>();
            long long n = std::stoll(text, &used);
            return used == text.size() ? n : fallback;
        } catch (const std::exception&) {
            return fallback;
        }
    }
    return fallback;
}

// A missing key, a null and an unreadable value all come out as 0, so callers cannot tell them
// from a stored zero.
int64_t field(const json& row, const char* name) { return row.is_object() ? num(row.value(name, json())) : 0; }

// A piece that is no whole number becomes 0 but keeps its place, so "3,,5" gives 3, 0, 5 and later
// slots do not shift. Empty text gives an empty list.
std::vector<int64_t> split(const std::string& text, char separator)
{
    std::vector<int64_t> out;
    std::stringstream in(text);
    std::string piece;
    while (std::getline(in, piece, separator))
        out.push_back(num(json(piece)));
    return out;
}

// Writes the comma form that split reads back with ','; an empty list gives empty text.
std::string join(const std::vector<int64_t>& values)
{
    std::string out;
    for (size_t i = 0; i < values.size(); ++i)
        out += (i ? "," : "") + std::to_string(values[i]);
    return out;
}

// Parsing runs without exceptions: broken JSON yields a discarded value, which is no array, so it
// ends in the same throw as a wrong type. Past this call a handler may index p after checking its
// size.
json params(const RecordedRequest& request)
{
    json param = json::parse(request.field("param"), nullptr, false);
    if (!param.is_array())
        throw std::runtime_error("参数错误");
    return param;
}

// A refusal still travels as an ok reply; the leading 0 in the payload marks it, followed by the
// text to show.
json refused(const std::shared_ptr<World>& world, const std::string& text)
{
    return world->okReply(json::array({0, text}));
}

// The methods do not lock; the caller holds the mutex for as long as it uses a returned reference.
struct Campaign {
    std::mutex mutex;
    json stars = json::array();
    json elite = json::object();
    // Sent back whole by getGiftNew; the element at index 7 holds the boss claims.
    json giftPayload = json::array();
    // Counts just the purchases made with empty parameters; those for a stage are kept in its
    // chapter record.
    int64_t pvbbuy = 0;
    // Bosses numbered below this count as beaten, so the starting value 1 opens no boss reward.
    int64_t umid = 1;
    int64_t vip = 0;
    json zhangjie, boss, giftboss, vipTable, jingying, item, equip;

    // Finds the chapter's record or appends one holding only its id, whose other fields then read
    // as 0. Appending can move the array's elements, so a reference from an earlier call must not
    // be used after another chapter() call.
    json& chapter(int64_t id)
    {
        for (auto& record : stars)
            if (field(record, "id") == id)
                return record;
        stars.push_back({{"id", id}});
        return stars.back();
    }
    // Unpacks a comma list with one number for each of a chapter's eight stages. Missing places
    // take the fallback: "9,4" with fallback 10 becomes 9, 4 and six tens. The result is a copy,
    // so a change counts only once the caller stores it again with join.
    std::vector<int64_t> packed(json& record, const char* name, int64_t fallback)
    {
        std::vector<int64_t> values = record.contains(name) && record[name].is_string()
                                          ? split(record[name].get<std::string>(), ',')
                                          : std::vector<int64_t>{};
        values.resize(8, fallback);
        return values;
    }
    // A VIP level without a row gives an empty object, so its limits read as 0 and purchases are
    // refused.
    json vipRow() const { return vipTable.value(std::to_string(vip), json::object()); }
    // Pads the payload with nulls until index 7 exists, then makes sure a pair stands there: the
    // highest boss claimed and the comma list of claimed bosses, both as text.
    json& chapterBoss()
    {
        while (giftPayload.size() < 8)
            giftPayload.push_back(nullptr);
        json& record = giftPayload[7];
        if (!record.is_array() || record.size() < 2)
            record = json::array({"", ""});
        return record;
    }
};

} // namespace

void installCampaignHandlers(GameServer& server, const std::shared_ptr<World>& world, const std::string& configFolder)
{
    // The tables are read before the first handle call, so a table that cannot be read throws
    // while none of these handlers is registered yet.
    auto state = std::make_shared<Campaign>();
    state->zhangjie = requireTableFile(configFolder + "/cfg_zhangjie.json");
    state->boss = requireTableFile(configFolder + "/cfg_boss.json");
    state->giftboss = requireTableFile(configFolder + "/cfg_giftboss.json");
    state->vipTable = requireTableFile(configFolder + "/cfg_vip.json");
    state->jingying = requireTableFile(configFolder + "/cfg_jingying.json");
    state->item = requireTableFile(configFolder + "/cfg_item.json");
    state->equip = requireTableFile(configFolder + "/cfg_equip.json");

    const json replies = world->get("replies");
    // The payloads carry their status at index 0 and the data at index 1. One with another shape
    // is passed over and the Campaign default stays.
    auto payloadOf = [&](const char* func) { return replies.is_object() ? replies.value(func, json()) : json(); };
    if (json p = payloadOf("getPveInfo"); p.is_array() && p.size() >= 2 && p[1].is_array())
        state->stars = p[1];
    // The elite record sits in a list of its own inside the payload, hence the second index;
    // getjingyinginfo wraps it the same way again.
    if (json p = payloadOf("getjingyinginfo"); p.is_array() && p.size() >= 2 && p[1].is_array() && !p[1].empty())
        state->elite = p[1][0];
    if (json p = payloadOf("getGiftInfoNew"); p.is_array())
        state->giftPayload = p;
    const json player = world->get("player");
    state->umid = std::max<int64_t>(1, field(player, "umid"));
    state->vip = field(player, "vip");
    state->pvbbuy = field(player, "pvbbuy");

    server.handle("getPveInfo", [world, state](const RecordedRequest&) {
        std::lock_guard lock(state->mutex);
        return world->okReply(json::array({1, state->stars}));
    });

    // [chapter, n]: chest n of the chapter once its stars reach 10, 18, 24.
    server.handle("getPveMapReward", [world, state](const RecordedRequest& request) {
        json p = params(request);
        const int64_t chapter = p.size() > 0 ? num(p[0]) : 0, n = p.size() > 1 ? num(p[1]) : 0;
        std::lock_guard lock(state->mutex);
        const json row = state->zhangjie.value(std::to_string(chapter), json());
        if (!row.is_object() || n < 1 || n > 3)
            return refused(world, "宝箱不存在");
        json& record = state->chapter(chapter);
        // Adds up mapstar1 to mapstar8; stages never recorded add 0.
        int64_t total = 0;
        for (int slot = 1; slot <= 8; ++slot)
            total += field(record, ("mapstar" + std::to_string(slot)).c_str());
        const std::string reward = "reward" + std::to_string(n);
        // The earlier check keeps n within 1 to 3, so the index is in range. Chest 2 needs 18
        // stars: a total of 17 is refused.
        const int64_t need[] = {10, 18, 24};
        if (total < need[n - 1] || field(record, reward.c_str()) != 0)
            return refused(world, "暂时不能领取");
        // Any value but 0 in this field marks the chest as taken and refuses the next claim.
        record[reward] = 1;
        const std::string k = std::to_string(n);
        json pair = json::array({field(row, ("item" + k).c_str()), field(row, ("num" + k).c_str())});
        return world->okReply(json::array({1, json::array({pair})}));
    });

    // [stage]: ten more attempts on the stage; [] one attempt of the older panel.
    server.handle("buyPvb", [world, state](const RecordedRequest& request) {
        json p = params(request);
        std::lock_guard lock(state->mutex);
        // The same VIP limit applies to both forms, but each counts on its own: the older one in
        // pvbbuy, the other for each stage.
        const int64_t limit = field(state->vipRow(), "buypvb");
        if (p.empty()) {
            if (state->pvbbuy >= limit)
                return refused(world, "今日购买次数已用完");
            ++state->pvbbuy;
            return world->okReply(json::array({1}));
        }
        const int64_t stage = num(p[0]);
        if (stage < 1)
            return refused(world, "关卡不存在");
        // Stages run on through the chapters, eight to each: stage 8 is chapter 1, slot 7, and
        // stage 9 gives (9 + 7) / 8 = 2, slot 0. The check for stage < 1 keeps the slot from going
        // negative.
        json& record = state->chapter((stage + 7) / 8);
        const auto slot = static_cast<size_t>((stage - 1) % 8);
        // A stage without stored numbers starts with 10 attempts and no purchases.
        auto left = state->packed(record, "pvbfighttimes", 10);
        auto bought = state->packed(record, "pvbbuytimes", 0);
        if (bought[slot] >= limit)
            return refused(world, "今日购买次数已用完");
        bought[slot] += 1;
        // The ten attempts are added to what is left, so 3 become 13.
        left[slot] += 10;
        record["pvbfighttimes"] = join(left);
        record["pvbbuytimes"] = join(bought);
        return world->okReply(json::array({1}));
    });

    // [stage, n]: n sweeps of a three-star stage, each an attempt and the boss's food.
    server.handle("pvbQuick", [world, state](const RecordedRequest& request) {
        json p = params(request);
        const int64_t stage = p.size() > 0 ? num(p[0]) : 0, times = p.size() > 1 ? num(p[1]) : 0;
        std::lock_guard lock(state->mutex);
        const json boss = state->boss.value(std::to_string(stage), json());
        if (!boss.is_object() || times < 1)
            return refused(world, "关卡不存在");
        json& record = state->chapter((stage + 7) / 8);
        const auto slot = static_cast<size_t>((stage - 1) % 8);
        // Slots count from 0 but the mapstar fields from 1.
        if (field(record, ("mapstar" + std::to_string(slot + 1)).c_str()) < 3)
            return refused(world, "三星通关后才能扫荡");
        auto left = state->packed(record, "pvbfighttimes", 10);
        // The sweeps are granted all together or not at all. This also bounds the loop below,
        // which adds an entry for each sweep.
        if (left[slot] < times)
            return refused(world, "挑战次数不足");
        left[slot] -= times;
        record["pvbfighttimes"] = join(left);

        json items = json::array();
        const std::string ditem = boss.value("ditem", json("0")).is_string() ? boss["ditem"].get<std::string>() : "0";
        // Ids of 0 and ids unknown to the item table are left out; the others drop once in each
        // sweep.
        for (int64_t id : split(ditem, '-'))
            if (id != 0 && state->item.contains(std::to_string(id)))
                items.push_back({{"itemid", std::to_string(id)}, {"count", 1}});
        const int64_t coin = field(boss, "coin"), exp = field(boss, "exp");
        json drops = json::array(), total = json::array();
        // Each entry carries the coin and exp of a single sweep, while the log carries the sums:
        // three sweeps at 50 coins give three entries of 50 and a log of 150. Items are repeated
        // in the total, not merged into larger counts.
        for (int64_t i = 1; i <= times; ++i) {
            drops.push_back(json::array({i, coin, exp, items, json::array()}));
            for (const auto& it : items)
                total.push_back(it);
        }
        // Order matters here: exp stands before coin in the log, but after it in the drop entries.
        json log = json::array({1, json::array(), json::array(), exp * times, coin * times, json::array({0}), 0, 0, total});
        json result = {{"droplist", drops}, {"log", log}, {"costfood", field(boss, "needfood") * times}};
        return world->okReply(json::array({1, result}));
    });

    // [20000 + boss]: the kill reward of a beaten stage boss, once.
    server.handle("getGiftNew", [world, state](const RecordedRequest& request) {
        json p = params(request);
        const int64_t gift = p.empty() ? 0 : num(p[0]);
        // Gift ids are the boss number plus 20000, so 20003 asks for boss 3.
        const int64_t boss = gift - 20000;
        std::lock_guard lock(state->mutex);
        const json row = state->giftboss.value(std::to_string(boss), json());
        // With umid 5, bosses 1 to 4 can be claimed and boss 5 cannot yet.
        if (!row.is_object() || boss < 1 || boss >= state->umid)
            return refused(world, "奖励不存在");
        json& record = state->chapterBoss();
        std::vector<int64_t> claimed = record[1].is_string() && !record[1].get<std::string>().empty()
                                           ? split(record[1].get<std::string>(), ',')
                                           : std::vector<int64_t>{};
        if (std::find(claimed.begin(), claimed.end(), boss) != claimed.end())
            return refused(world, "奖励已领取");
        claimed.push_back(boss);
        // Sorting keeps the list in boss order whatever the order of claims: 2 claimed after "1,3"
        // gives "1,2,3".
        std::sort(claimed.begin(), claimed.end());
        record[1] = join(claimed);
        // This number only rises; claiming an earlier boss later leaves it as it is.
        if (num(record[0]) < boss)
            record[0] = std::to_string(boss);
        json rewards = json::array({{{"itemid", 2}, {"count", field(row, "ug")}}});
        // Both extra items are optional; an id of 0 or a missing field adds none.
        for (const char* k : {"1", "2"}) {
            const int64_t id = field(row, (std::string("itemId") + k).c_str());
            if (id != 0)
                rewards.push_back({{"itemid", id}, {"count", field(row, (std::string("itemAmount") + k).c_str())}});
        }
        // The whole gift payload goes along, so the caller gets the new claim list without asking
        // again.
        return world->okReply(json::array({1, rewards, state->giftPayload}));
    });

    server.handle("getjingyinginfo", [world, state](const RecordedRequest&) {
        std::lock_guard lock(state->mutex);
        return world->okReply(json::array({1, json::array({state->elite})}));
    });

    // One more elite attempt, as often as the VIP level allows.
    server.handle("buyPvjingying", [world, state](const RecordedRequest&) {
        std::lock_guard lock(state->mutex);
        json& e = state->elite;
        const int64_t bought = field(e, "vipbuytimes");
        if (bought >= field(state->vipRow(), "goumaitimes"))
            return refused(world, "今日购买次数已用完");
        // Both counters go back as text, which field reads as well as numbers; a missing counter
        // starts from 0.
        e["vipbuytimes"] = std::to_string(bought + 1);
        e["challengetimes"] = std::to_string(field(e, "challengetimes") + 1);
        // Unlike getjingyinginfo, the record follows the 1 directly, without a list around it.
        return world->okReply(json::array({1, e}));
    });

    // [copy]: a cleared copy swept at once, for an attempt and its food.
    server.handle("quickpvjingying", [world, state](const RecordedRequest& request) {
        json p = params(request);
        const int64_t copy = p.empty() ? 0 : num(p[0]);
        std::lock_guard lock(state->mutex);
        const json row = state->jingying.value(std::to_string(copy), json());
        if (!row.is_object())
            return refused(world, "副本不存在");
        json& e = state->elite;
        int64_t last = 0;
        const std::string progress = e.value("curcopyid", json("")).is_string() ? e["curcopyid"].get<std::string>() : "";
        std::stringstream entries(progress);
        // Progress is a comma list of "level|copy" entries. With "30|4,40|12" a copy whose fubenLv
        // is 40 gets last = 12, so copy 12 may be swept and 13 is refused. A level not listed
        // leaves last at 0.
        for (std::string entry; std::getline(entries, entry, ',');) {
            auto parts = split(entry, '|');
            if (parts.size() >= 2 && parts[0] == field(row, "fubenLv"))
                last = parts[1];
        }
        if (copy > last)
            return refused(world, "通关后才能扫荡");
        const int64_t left = field(e, "challengetimes");
        if (left <= 0)
            return refused(world, "挑战次数不足");
        e["challengetimes"] = std::to_string(left - 1);
        json items = json::array();
        if (row.value("Diaoluo1", json(0)).is_string()) {
            // Of the listed ids only the first can drop, and only if the item table knows it.
            auto first = split(row["Diaoluo1"].get<std::string>(), ',');
            if (!first.empty() && state->item.contains(std::to_string(first[0])))
                items.push_back({{"itemid", std::to_string(first[0])}, {"count", 1}});
        }
        // Same log layout as in pvbQuick, with exp before coin and the items last.
        json log = json::array({1, json::array(), json::array(), field(row, "exp"), field(row, "coin"), json::array({0}), 0, 0, items});
        json fight = {{"type", "jingying"}, {"battletime", 0}, {"costfood", field(row, "needfood")}, {"log", log}};
        return world->okReply(json::array({1, fight}));
    });
}

} // namespace localserver
