// The fight record of one robbery as the server returns it (the payload of
// robuser): [status, left units, right units, blows, outcome, the
// defender's camp]. The playback trusts a record only once it has been
// read whole here; a record with an element missing or of the wrong kind
// is refused, so no playback starts on it.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

namespace camp {

struct RobUnit {
    int64_t picindex = 0;
    int mainp = 1;
    int64_t hp = 0;
};

struct RobBlow {
    int s = 1;     // 2: the right front unit strikes the left one
    int64_t v = 0; // the damage shown
    int t = 1;     // 2 critical, 3 dodge
    int64_t hpA = 0, hpB = 0;
};

struct RobOutcome {
    nlohmann::json lootItem; // 1, 80005 or 512 (as the server wrote it)
    int64_t lootKind = 0;    // lootItem as a number, 0 when it is none
    int64_t lootNum = 0;
    nlohmann::json cupItem;
    int64_t cupChange = 0;
    // Whether the outcome is a gain: loot or cups won.
    bool gained() const { return lootNum > 0 || cupChange > 0; }
};

struct RobFightData {
    std::vector<RobUnit> left, right;
    std::vector<RobBlow> blows;
    RobOutcome outcome;
    nlohmann::json opponent; // RobOpponentCamp
};

// Elements 2 to 6 of a robuser payload; none when any part is damaged.
std::optional<RobFightData> readRobFight(const nlohmann::json& payload);
// A robbery kind's banner text picture; none for a kind without one.
const char* robBannerText(int64_t robtype);

} // namespace camp
