// The tower's rules, apart from its widgets: the player's tower record as
// the server sends it, the look of each floor, where the floor list scrolls
// to, the difficulty locks, the reset counter and prices, the sweep gate
// and the claim-all request. A floor id is difficulty x 1000 + floor number.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Reply;

namespace tower {

inline constexpr int kDifficulties = 3;
// The diamond price of the first, second and third reset of a difficulty.
inline constexpr std::array<int, 3> kResetValue{0, 50, 100};
// The player level difficulty k needs (read for hard and chaos).
inline constexpr std::array<int, 3> kMaxLv{10, 10, 10};
// The last floor of each difficulty.
inline constexpr std::array<int64_t, 3> kMaxGuan{1050, 2050, 3050};

// TowerInfoRecord: per difficulty (index k - 1) the floor cleared since the
// last reset (k x 1000 when none), the best floor ever cleared and the
// resets used; the floors whose box is open.
struct TowerInfo {
    std::array<int64_t, 3> progress{1000, 2000, 3000};
    std::array<int64_t, 3> best{1000, 2000, 3000};
    std::array<int64_t, 3> resets{0, 0, 0};
    std::vector<int64_t> opened;
    nlohmann::json refreshtime;
};

// Reads the record; a missing field or one that is no number (numbers may
// come as decimal text) throws engine::GameError naming it, so a damaged
// reply changes nothing.
TowerInfo readTowerInfo(const Reply& record);

// What a floor shows for the selected difficulty, with c the current floor
// (progress + 1) and b the best floor.
struct FloorLook {
    bool icon = false;      // the floor's portrait and its buttons
    bool challenge = false; // "btn_tz", shown and touchable
    bool cleared = false;   // "img_zhan"
    bool lanterns = false;  // animated lanterns
};
FloorLook floorLook(int64_t floor, int64_t current, int64_t best);

// Where the floor list is placed when it is redrawn with a new scroll.
enum class ScrollRule { Top, FloorAtLowerEdge, QuarterDown };
struct ScrollPlace {
    ScrollRule rule = ScrollRule::QuarterDown;
    int64_t floor = 0; // for FloorAtLowerEdge: the floor two below the current one
};
ScrollPlace scrollPlace(int difficulty, int64_t progress, int slots);

// The language id that refuses switching to difficulty k (2 or 3), or none.
std::optional<std::string> difficultyRefusal(int difficulty, int level, const TowerInfo& info);
// Whether the lock image of difficulty k (2 or 3) goes.
bool difficultyUnlocked(int difficulty, int level, const TowerInfo& info);

// Resets left (3 - used) and the price of the next one (0 when none is left).
int64_t resetsLeft(int64_t used);
int resetPrice(int64_t used);
// The language id that refuses a reset before asking, or none.
std::optional<std::string> resetRefusal(int difficulty, const TowerInfo& info);
// The language id that refuses a sweep before asking, or none.
std::optional<std::string> sweepRefusal(int difficulty, int vip, int level, const TowerInfo& info);

// The param of getpvtrewardall: a JSON array holding one text, the floors
// joined by ",".
std::string claimAllParam(const std::vector<int64_t>& floors);

// The floors a claim of all boxes opened: those its entries name, else,
// when it lists boxes without naming their floors, all the floors asked
// for; none when it lists no box.
std::vector<int64_t> claimedFloors(const nlohmann::json& payload, const std::vector<int64_t>& asked);

} // namespace tower
