// The camp record (User.tuntianData) as the camp's screens read and write
// it, and the rules they compute from it. The server sends every scalar as
// decimal text; a field is read as a whole number (0 when missing or no
// number) and written back as text. Everything here is pure apart from the
// garrison rebuild, which also fills User.buildingParnters.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace configures {
class DesignRow;
}

namespace camp {

inline constexpr int kBarracks = 4;
// Regeneration stops at 20 points, one point every 1800 s; purchases and
// items add 5 up to 40.
inline constexpr int64_t kActionMax = 20;
inline constexpr int64_t kActionSeconds = 1800;
inline constexpr int64_t kActionStep = 5;
inline constexpr int64_t kActionCeiling = 40;
// The robbery kinds (robtype, rtype, the loot's itemid).
inline constexpr int64_t kCoins = 1;
inline constexpr int64_t kFood = 80005;
inline constexpr int64_t kSoulCrystal = 512;
inline constexpr int64_t kIron = 80006;
inline constexpr int64_t kActionItem = 11;

// Whether the login chain or a refresh has loaded a record.
bool present();
const nlohmann::json& record();
// A whole number of the record, held within 2^53 either way (0 when missing).
int64_t number(const std::string& field);
void setNumber(const std::string& field, int64_t value);
// "buildinglv1" .. for barrack i (1..4).
std::string field(const char* prefix, int barrack, const char* suffix = "");
int barrackLevel(int barrack);
// Seconds until barrack i's upgrade ends at server time now; 0 or less when none runs.
int64_t upgradeLeft(int barrack, int64_t now);
// Seconds until the next action point at server time now (below the
// regeneration stop).
int64_t nextPointLeft(int64_t now);

// The garrisons of the four barracks: generals of the player's roster
// named by the building<i>parnter fields, ids without a general skipped.
struct Garrisons {
    std::array<int, kBarracks> troops{};
    std::array<int64_t, kBarracks> power{};
    int totalTroops = 0;
    int64_t totalPower = 0;
};
// Counts them from the record and ZUVO_Generals and puts the generals'
// records into User.buildingParnters.
Garrisons rebuildGarrisons();

// Barrack i's picture: built and idle, or grey (not built, or upgrading).
std::string barrackPicture(int barrack, bool built);
// The cfg_barracks row of barrack i at level lv (none above the table's top).
const configures::DesignRow* barrackRow(int barrack, int lv);
// Garrison capacity at the barrack's level (0 at level 0).
int64_t capacity(int barrack, int lv);
// The chapter of a stage (8 stages a chapter).
int64_t chapterOf(int64_t stage);
// Diamonds to end an upgrade with that many seconds left: 5 for every
// started 10 minutes.
int64_t speedUpPrice(int64_t secondsLeft);
// Diamonds of the next paid target refresh; n is robrefleshtime + 1.
int64_t refreshPrice(int64_t n);
// A countdown of the camp (HH:MM:SS, hours counted in full).
std::string countdownText(int64_t seconds);
// A countdown's value after the app was away for diff seconds: one at or
// below 0 stays 0, one that would reach 0 becomes 1 so that the next tick
// runs its end.
int64_t advanceCountdown(int64_t left, int64_t diff);
// The walkers' crowd level (1..5) of a garrison total.
int crowdLevel(int totalTroops);
// How long ago a fight at server time nts was: "%d秒前" .. "%d天前".
std::string timeAgo(int64_t now, int64_t nts);
// The military rank (1..15) of a cup total.
int rankOf(double cups);

// The camp panel's background and bottom strip by the device's hour.
struct HourScene {
    const char* background;
    const char* strip;
};
HourScene hourScene(int hour);

} // namespace camp
