/*
 * Works out the farm's decisions from a fixed table of four buildings, the cfg_lingdi rows and the
 * records passed in, and keeps no state of its own. Caps are found by a row key made from a base
 * and a level, and a missing row stays distinct from a cap of 0. The choice of generals rests on
 * three shared tests: not on stage, not on the farm, and of the right class.
 */
#include "Layer/FightLayer/BattleFarmRules.h"

#include <algorithm>
#include <sstream>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOItems.h"

using nlohmann::json;

namespace farm {

namespace {

// Filled by position, so the column order must follow Building. The first five strings are record
// keys, and spellings such as "parnter" must stay as they are for the lookups to match.
const Building kTable[kBuildings] = {
    {"ricecnt", "riceparnter", "ricestock", "riceexp", "ricelv", 1, "", "ID9000", 0},
    {"vegetablecnt", "vegetableparnter", "vegetablestock", "vegetableexp", "vegetablelv", 2, "ID8165", "ID9001", 50},
    {"meatcnt", "meatparnter", "meatstock", "meatexp", "meatlv", 3, "ID8166", "ID9002", 50},
    {"winecnt", "wineparnter", "winestock", "wineexp", "winelv", 0, "ID8167", "ID9003", 100},
};

std::optional<int64_t> lcmax(int64_t key)
{
    const auto* row = configures::designRow("cfg_lingdi", key);
    if (!row)
        return std::nullopt;
    // A row without lcmax gives 0, not an empty result; hasNextGranary relies on that, as it asks
    // only whether the row exists.
    return row->number("lcmax").value_or(0);
}

std::string idOf(const json& general) { return ZUVORecordText(general, "partnerid"); }

bool onStage(const std::string& id, const std::string& stagePartners)
{
    std::stringstream in(stagePartners);
    // Compares whole entries, so "12" doesn't match "112". Blanks around the commas are not
    // trimmed.
    for (std::string part; std::getline(in, part, ',');)
        if (part == id)
            return true;
    return false;
}

bool onFarm(const std::string& id, const json& camp)
{
    for (int n = 1; n <= kBuildings; ++n) {
        const int64_t worker = ZUVORecordWhole(camp, building(n).general, Whole::Floor);
        // 0 stands for an empty place. Other ids become text because the roster's ids are compared
        // as text.
        if (worker != 0 && std::to_string(worker) == id)
            return true;
    }
    return false;
}

bool fits(int n, const json& general)
{
    const int wanted = building(n).wantedClass;
    return wanted == 0 || ZUVORecordWhole<int64_t>(general, "mainp", Whole::Floor) == wanted;
}

} // namespace

// A number out of range is clamped, not refused: 0 gives the rice field and 7 the fourth building.
const Building& building(int n) { return kTable[std::clamp(n, 1, kBuildings) - 1]; }

std::optional<int64_t> foodCap(const json& manor) { return lcmax(ZUVOAddCounts(400, ZUVORecordWhole(manor, "foodlv", Whole::Floor))); }

bool hasNextGranary(const json& manor) { return lcmax(ZUVOAddCounts(401, ZUVORecordWhole(manor, "foodlv", Whole::Floor))).has_value(); }

std::optional<int64_t> buildingCap(int n, const json& manor)
{
    // Each building has its own block of a hundred rows, from 500 for building 1 to 800 for
    // building 4. Building 2 at level 3 reads row 603.
    return lcmax(ZUVOAddCounts(100 * (n + 4), ZUVORecordWhole(manor, building(n).level, Whole::Floor)));
}

// Returns a copy of the roster entry. An id that is no longer in the roster gives the same empty
// result as no worker.
std::optional<json> worker(int n, const json& camp, const json& generals)
{
    const int64_t id = ZUVORecordWhole(camp, building(n).general, Whole::Floor);
    if (id == 0 || !generals.is_array())
        return std::nullopt;
    for (const auto& g : generals)
        if (idOf(g) == std::to_string(id))
            return g;
    return std::nullopt;
}

int dropNum(const json* general)
{
    if (!general)
        return 0;
    const int64_t rare = ZUVORecordWhole<int64_t>(*general, "rare", Whole::Floor);
    if (rare >= 1 && rare <= 3)
        return static_cast<int>(rare);
    return rare == 4 ? 5 : 0;
}

bool canDrop(int n, bool hasGeneral, int64_t taken, const json& camp, const json& manor)
{
    const auto cap = buildingCap(n, manor);
    const auto food = foodCap(manor);
    // The optionals are tested before they are read. Both comparisons are strict, so a stock or
    // granary exactly at its cap refuses.
    return cap && hasGeneral && taken < *cap && food && *food > ZUVORecordWhole(camp, "foodcnt", Whole::Floor);
}

const char* exhaustedText(int hour)
{
    if (hour >= 6 && hour < 12)
        return "ID8168";
    if (hour >= 12 && hour < 18)
        return "ID8169";
    return "ID8153";
}

std::vector<json> candidates(int n, const json& camp, const json& generals, const std::string& stagePartners)
{
    std::vector<json> out;
    if (generals.is_array())
        for (const auto& g : generals) {
            const std::string id = idOf(g);
            if (!onStage(id, stagePartners) && !onFarm(id, camp) && fits(n, g))
                out.push_back(g);
        }
    // The stable sort leaves generals of equal rarity in roster order.
    std::stable_sort(out.begin(), out.end(), [](const json& a, const json& b) {
        return ZUVORecordWhole<int64_t>(a, "rare", Whole::Floor) > ZUVORecordWhole<int64_t>(b, "rare", Whole::Floor);
    });
    // Added after sorting so that it stays first whatever its rarity. It can't appear twice,
    // because onFarm has already kept it out of the loop.
    if (auto own = worker(n, camp, generals))
        out.insert(out.begin(), *own);
    return out;
}

// Uses the same three tests as candidates, and must change with them or the badge would promise
// generals the list doesn't offer. It stops at the first match.
bool freeGeneralFits(int n, const json& camp, const json& generals, const std::string& stagePartners)
{
    if (generals.is_array())
        for (const auto& g : generals) {
            const std::string id = idOf(g);
            if (!onStage(id, stagePartners) && !onFarm(id, camp) && fits(n, g))
                return true;
        }
    return false;
}

// Keeps the old value instead of clamping: 9998 followed by 10003 stays 9998.
int64_t shownCount(int64_t old, int64_t next) { return next < 0 || next > kShownMax ? old : next; }

} // namespace farm
