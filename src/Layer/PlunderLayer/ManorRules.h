// The manor record (User.Manordata) as the manor reads it, and its
// formulas. On arrival the record's time fields are rewritten in place to
// be relative (seconds left of an upgrade, seconds since the last collect),
// then counted once a second by the manor's clock. Pure apart from the
// record it is handed.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

namespace configures {
class DesignRow;
}

namespace manor {

// Building types: 1 city, 2 granary, 3 mint, 4 forge.
inline constexpr int kTypes = 4;
inline constexpr int kMaxLevel = 20;
inline constexpr int64_t kCollectCooldown = 300;

const char* levelField(int type);
const char* upgradeField(int type);
// The last-collect field; none for the city.
const char* collectField(int type);
// The item a building produces (0 for the city).
int64_t product(int type);

// A number of the record (floor, 0 when missing or no number).
int64_t number(const nlohmann::json& record, const char* field);
int level(const nlohmann::json& record, int type);

// Upgrade ends become seconds left, last collects seconds elapsed; zeros stay.
void convert(nlohmann::json& record);

// The cfg_lingdi row of a building at a level (none at level 0 or past the table).
const configures::DesignRow* row(int type, int lv);
int64_t rowNumber(const configures::DesignRow* row, const char* field);

// Whole collect periods of the elapsed seconds, counted in whole minutes,
// times the row's output, at most its storage.
int64_t readyAmount(int64_t elapsed, const configures::DesignRow* row);
// More waits than six periods' output.
bool plentiful(int64_t ready, const configures::DesignRow* row);
// Percent of the upgrade done with that many seconds left of needtime,
// held within 0..100.
int upgradeProgress(int64_t left, int64_t needtime);
// The cooldown a collect starts, from the new record's elapsed seconds.
int64_t cooldownAfterCollect(int64_t elapsed);
// Diamonds to end an upgrade: 5 per started 600 s, at least 5.
int64_t speedUpPrice(int64_t secondsLeft);

} // namespace manor
