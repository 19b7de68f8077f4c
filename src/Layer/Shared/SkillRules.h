// The role's skills and runes as numbers: the id scheme (20000 + job x 1000
// + slot x 10 + level), the stored skill lists with their substitutions,
// the upgrade prices, the chooser's capacity, the draw prices and the
// fusion tab's own pick from the bag. Reads User and the bag; changes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Singleton/ZUVOData.h"

inline constexpr int kSkillMaxLevel = 5;

int64_t ZUVOSkillId(int job, int slot, int level);
inline int ZUVOSkillLevel(int64_t id) { return static_cast<int>(id % 10); }
// 1, 2 or 3; any other job counts as 1.
int ZUVOSkillJob(int job);
// "21010,21020,21030,21040" for job 1.
std::string ZUVOSkillDefaults(int job);
// The four ids of a stored list: "" is the job's defaults, a "0" entry (or
// one that is no id, or missing) the slot's default.
std::vector<int64_t> ZUVOSkillList(const std::string& stored, int job);
// A list taken from a reply: the text when it has at least 3 characters, else "".
std::string ZUVOSkillListFromReply(const std::string& text);

// Item 18006 and coins for the next level; none at the highest level.
struct SkillUpgradeCost {
    int64_t items = 0;
    int64_t coins = 0;
};
std::optional<SkillUpgradeCost> ZUVOSkillUpgradeCost(int level);
inline constexpr int64_t kSkillUpgradeItem = 18006;

// How many skills the chooser's list mode admits at that role level.
int ZUVOSkillChooserCapacity(int roleLevel);
// The role level at which PvP position 1 to 4 opens.
inline int ZUVOPvpPositionLevel(int position) { return (position - 1) * 10 + 5; }

// Diamonds of a draw judged on the skill record: single (count 1) is free
// while todaytake is 0, else 280; ten is 1500 while tentake is 0, else 2500.
int64_t ZUVORuneDrawPrice(int count, const nlohmann::json& skillData);
// The rune kind of the job's exchange list: 22 for 2, 23 for 3, else 21.
int ZUVORuneKind(int job);
// The fusion tab's pick: up to five units of level-L runes (all kinds,
// slots 1-10) in bag order, a row giving one entry per unit.
std::vector<int64_t> ZUVORuneFusionPick(int level);
// Whether the id is a rune of that level with a slot up to maxSlot.
bool ZUVOIsRune(int64_t id, int level, int maxSlot);
// Fragments of an exchange at that level (2 to 5), 0 for other levels.
int64_t ZUVORuneExchangePrice(int level);

class Reply;
// A granted compositionRune payload: status 1 made `rune`, status 2 gave
// `fragments` and a new skill record. None for any other status.
struct RuneComposition {
    int status = 0;
    int64_t rune = 0;
    int64_t fragments = 0;
    nlohmann::json items;
    nlohmann::json skillData;
};
std::optional<RuneComposition> ZUVOReadRuneReply(const Reply& payload);
// Replaces the bag (and on fragments the skill record) and tells the screens.
void ZUVOBookRune(const RuneComposition& result);
// The two lines of the result toast; levelFive: the runes were resolved.
std::vector<std::string> ZUVORuneLines(const RuneComposition& result, bool levelFive);
