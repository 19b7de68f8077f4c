/*
 * Computes skill and rune ids, prices and picks, and takes in the reply to a rune composition. Ids
 * pack job, slot and level into decimal digits, so the same division and remainder steps read them
 * back. A composition reply runs through three steps: ZUVOReadRuneReply checks it into a
 * RuneComposition, ZUVOBookRune stores that in the shared bag and skill record, and ZUVORuneLines
 * words it for the toast.
 */
#include "engine/base/Guard.h"
#include "Layer/Shared/SkillRules.h"

#include <algorithm>

#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOFormat.h"
#include "Configures/DesignTables.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOLanguage.h"

// Job 1, slot 2, level 3 gives 21023. The level owns only the last digit: a level of 10 would give
// the same id as level 0 of the next slot.
int64_t ZUVOSkillId(int job, int slot, int level) { return 20000 + job * 1000 + slot * 10 + level; }

int ZUVOSkillJob(int job) { return job == 2 || job == 3 ? job : 1; }

std::string ZUVOSkillDefaults(int job)
{
    const int j = ZUVOSkillJob(job);
    std::string out;
    for (int slot = 1; slot <= ZUVOMAX_skillnum; ++slot)
        out += (slot > 1 ? "," : "") + std::to_string(ZUVOSkillId(j, slot, 0));
    return out;
}

std::vector<int64_t> ZUVOSkillList(const std::string& stored, int job)
{
    const int j = ZUVOSkillJob(job);
    // An empty text or a failed split counts as no entries, so each slot falls back to its
    // default.
    const auto entries = stored.empty() ? std::vector<std::string>{} : ZUVOSplit(stored, ',').value_or(std::vector<std::string>{});
    std::vector<int64_t> ids;
    for (int slot = 1; slot <= ZUVOMAX_skillnum; ++slot) {
        int64_t id = 0;
        // The result has one id per slot whatever the text holds: for job 1, "21013,0" gives
        // 21013, 21020, 21030, 21040, and entries past the last slot are ignored.
        if (static_cast<size_t>(slot) <= entries.size())
            id = tryServerWhole(nlohmann::json(entries[slot - 1]), Whole::Truncate).value_or(0);
        ids.push_back(id > 0 ? id : ZUVOSkillId(j, slot, 0));
    }
    return ids;
}

std::string ZUVOSkillListFromReply(const std::string& text) { return text.size() >= 3 ? text : ""; }

std::optional<SkillUpgradeCost> ZUVOSkillUpgradeCost(int level)
{
    static const SkillUpgradeCost table[] = {{10, 10000}, {50, 20000}, {100, 40000}, {400, 80000}, {1000, 150000}};
    // The guard also keeps the index inside the table, so raising kSkillMaxLevel needs a further
    // row. Level 0 costs 10 items and 10000 coins, level 4 costs 1000 and 150000.
    if (level < 0 || level >= kSkillMaxLevel)
        return std::nullopt;
    return table[level];
}

int ZUVOSkillChooserCapacity(int roleLevel)
{
    if (roleLevel >= 5 && roleLevel <= 14)
        return 1;
    if (roleLevel >= 15 && roleLevel <= 24)
        return 2;
    if (roleLevel >= 25 && roleLevel <= 34)
        return 3;
    return 4;
}

int64_t ZUVORuneDrawPrice(int count, const nlohmann::json& skillData)
{
    if (count == 10)
        return ZUVORecordWhole(skillData, "tentake", Whole::Floor) >= 1 ? 2500 : 1500;
    return ZUVORecordWhole(skillData, "todaytake", Whole::Floor) > 0 ? 280 : 0;
}

int ZUVORuneKind(int job) { return 20 + ZUVOSkillJob(job); }

bool ZUVOIsRune(int64_t id, int level, int maxSlot)
{
    // 22073 splits into kind 22, slot 7 and level 3.
    const int64_t kind = id / 1000, slot = id / 10 % 100;
    return kind >= 21 && kind <= 23 && slot >= 1 && slot <= maxSlot && id % 10 == level;
}

std::vector<int64_t> ZUVORuneFusionPick(int level)
{
    std::vector<int64_t> picked;
    if (!ZUVO_Item.is_array())
        return picked;
    for (const auto& row : ZUVO_Item) {
        const int64_t id = ZUVORecordWhole(row, "itemid", Whole::Truncate);
        const int64_t count = ZUVORecordWhole(row, "count", Whole::Floor);
        if (count <= 0 || !ZUVOIsRune(id, level, 10))
            continue;
        // Stops at five units even within a row: counts of 3 and 4 give three of the first id and
        // two of the second. A small bag gives fewer than five, so the caller has to look at the
        // size.
        for (int64_t n = 0; n < count && picked.size() < 5; ++n)
            picked.push_back(id);
        if (picked.size() >= 5)
            break;
    }
    return picked;
}

int64_t ZUVORuneExchangePrice(int level)
{
    switch (level) {
    case 2: return 50;
    case 3: return 200;
    case 4: return 750;
    case 5: return 2500;
    default: return 0;
    }
}

std::optional<RuneComposition> ZUVOReadRuneReply(const Reply& payload)
{
    const int64_t status = ZUVOWholeOr(payload[1].json(), Whole::Truncate, 0);
    if (status != 1 && status != 2)
        return std::nullopt;
    RuneComposition out;
    out.status = static_cast<int>(status);
    if (status == 1)
        out.rune = serverWhole(payload[2].json(), Whole::Truncate, "rune");
    else
        out.fragments = serverWhole(payload[2].json(), Whole::Floor, "fragments");
    out.items = payload[3].list().json();
    if (status == 2) {
        // Only a local value is filled up to here, so throwing leaves the stored bag and skill
        // record as they were.
        out.skillData = payload[4].json();
        if (!out.skillData.is_object())
            throw engine::GameError("compositionRune: the skill record is no record");
    }
    return out;
}

void ZUVOBookRune(const RuneComposition& result)
{
    ZUVO_Item = result.items;
    ZUVORefreshItem();
    // With status 1 the result's skillData is null and must not replace the stored record.
    if (result.status == 2)
        ZUVO_Skill_Data = result.skillData;
}

std::vector<std::string> ZUVORuneLines(const RuneComposition& result, bool levelFive)
{
    auto font = [](const std::string& text, const char* colour) {
        return std::string("<font color=") + colour + ">" + text + "</font>";
    };
    if (result.status == 1) {
        const auto* row = configures::designRow("cfg_skill", result.rune);
        return {font(ZUVOGetLanguage("ID3163"), "255,255,255"),
                font(row ? row->text("sname").value_or("") : "", "11,214,21")};
    }
    return {font(ZUVOGetLanguage(levelFive ? "ID3162" : "ID3164"), "255,255,255"),
            font(ZUVOGetLanguage("ID3165") + std::to_string(result.fragments), "11,214,21")};
}
