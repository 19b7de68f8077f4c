// The old farm's rules, apart from its screen: the four food buildings with
// their record fields, the caps of cfg_lingdi, what a harvest drops, which
// generals may work a building and the texts of its refusals. Pure: every
// rule is handed the records it reads.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace farm {

inline constexpr int kBuildings = 4;
// A shown ingredient count only takes values in 0..kShownMax.
inline constexpr int64_t kShownMax = 10000;
// Taps are counted from this guide step on.
inline constexpr int kCountedTapsStep = 8;

struct Building {
    const char* count;      // ingredients held (camp record)
    const char* general;    // partnerid of the worker (camp record)
    const char* taken;      // amount taken so far (camp record)
    const char* exp;        // copied into the manor record
    const char* level;      // manor record; 0 is locked
    int wantedClass;        // mainp; 0 takes every class
    const char* lockedText; // empty for the rice field
    const char* noGeneralText;
    int64_t openingPrice;   // diamonds; 0 for the rice field
};
// n is 1..4.
const Building& building(int n);

// lcmax of the granary row (400 + foodlv); none without that row.
std::optional<int64_t> foodCap(const nlohmann::json& manor);
bool hasNextGranary(const nlohmann::json& manor);
// lcmax of row 100 * (n + 4) + the building's level; none without that row.
std::optional<int64_t> buildingCap(int n, const nlohmann::json& manor);

// The worker of building n: the roster entry the general field names.
std::optional<nlohmann::json> worker(int n, const nlohmann::json& camp, const nlohmann::json& generals);
// Items a harvest drops: rarity 1..3 that many, 4 gives 5, else 0.
int dropNum(const nlohmann::json* general);
// A harvest can drop: the row exists, a general works, stock is left and
// the granary has room.
bool canDrop(int n, bool hasGeneral, int64_t taken, const nlohmann::json& camp, const nlohmann::json& manor);
// The refusal of an exhausted building by the device's hour.
const char* exhaustedText(int hour);

// The generals building n may take: not on stage, not on any farm
// building, of its class; rarest first. The building's own worker comes
// first when it has one (that entry removes it).
std::vector<nlohmann::json> candidates(int n, const nlohmann::json& camp, const nlohmann::json& generals,
                                       const std::string& stagePartners);
// The "new" badge: a free general fits building n.
bool freeGeneralFits(int n, const nlohmann::json& camp, const nlohmann::json& generals,
                     const std::string& stagePartners);

// A shown count after a change: a value outside 0..kShownMax is ignored.
int64_t shownCount(int64_t old, int64_t next);

} // namespace farm
