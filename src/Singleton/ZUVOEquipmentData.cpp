/*
 * Turns the map table around into one shared index that the queries only read, so init has to run
 * before they can find anything. Each map list is sorted once at the end of init, and the queries
 * rely on that by taking front() as the first map. Player progress is not stored in the index but
 * read at query time.
 */
#include "Singleton/ZUVOEquipmentData.h"

#include <algorithm>
#include <string>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOFormat.h"

std::map<int64_t, std::vector<int64_t>>& ZUVOEquipmentData::table()
{
    static std::map<int64_t, std::vector<int64_t>> index;
    return index;
}

const std::map<int64_t, std::vector<int64_t>>& ZUVOEquipmentData::data() { return table(); }

void ZUVOEquipmentData::clear() { table().clear(); }

void ZUVOEquipmentData::init()
{
    auto& index = table();
    // Emptied first, so a second run does not add each map twice.
    index.clear();
    const auto& equip = configures::designTable("cfg_equip");
    configures::designTable("cfg_map").forEachRow([&](std::string_view, const configures::DesignRow& row) {
        const std::string drops = row.text("dequip").value_or("0");
        if (drops == "0")
            return;
        const auto mid = row.number("mid");
        if (!mid)
            return;
        // A map with mid 5 and drops "1101-3002" adds 5 to the lists of both designs, if cfg_equip
        // has them.
        for (const auto& part : ZUVOSplit(drops, '-').value_or(std::vector<std::string>{})) {
            if (part.empty() || part == "0" || !equip.row(part))
                continue;
            const auto id = tryServerWhole(nlohmann::json(part), Whole::Truncate);
            if (id)
                index[*id].push_back(*mid);
        }
    });
    for (auto& [id, maps] : index)
        std::sort(maps.begin(), maps.end());
}

// Slot 14 maps to 130, not 140, so the family cannot be computed from the slot. A job outside 1 to
// 3 gives 0 even for slots that ignore the job.
int ZUVOEquipmentData::family(int etype, int job)
{
    if (job < 1 || job > 3)
        return 0;
    switch (etype) {
    case 1: return 10 + job;
    case 2: return 20 + job;
    case 3: return 30;
    case 5: return 50;
    case 6: return 60;
    case 7: return 70;
    case 8: return 80;
    case 10: return 100;
    case 12: return 120;
    case 14: return 130;
    default: return 0;
    }
}

std::vector<int64_t> ZUVOEquipmentData::getMaps(int64_t equipId)
{
    std::vector<int64_t> out;
    auto it = table().find(equipId);
    if (it == table().end())
        return out;
    const int64_t passed = User::getInstance().umid;
    for (int64_t mid : it->second)
        if (mid < passed)
            out.push_back(mid);
    return out;
}

std::vector<int64_t> ZUVOEquipmentData::getEquipmentIds(int etype, int job, std::optional<int64_t> limit)
{
    std::vector<int64_t> out;
    const int f = family(etype, job);
    if (f == 0)
        return out;
    const int64_t below = limit.value_or(User::getInstance().umid);
    // Slot 1 with job 2 is family 12, so ids 1200 to 1299 match. The map is ordered by id, which
    // makes the result ascending.
    for (const auto& [id, maps] : table())
        if (id / 100 == f && !maps.empty() && maps.front() < below)
            out.push_back(id);
    return out;
}

std::vector<int64_t> ZUVOEquipmentData::getFirstEquip(int etype, int job)
{
    // The fixed limit makes the answer independent of the player's progress.
    auto ids = getEquipmentIds(etype, job, 1000);
    if (ids.size() > 1)
        ids.resize(1);
    return ids;
}

std::vector<int64_t> ZUVOEquipmentData::getFirstMap(int64_t equipId)
{
    auto it = table().find(equipId);
    if (it == table().end() || it->second.empty())
        return {};
    return {it->second.front()};
}
