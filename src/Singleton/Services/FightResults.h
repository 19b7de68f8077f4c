// What the end of a fight hands to its result popup: the battle panel's
// own win and defeat popups and the arena's.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

// What the end of a won fight hands to the win popups.
struct FightWinData {
    int fightType = 0;
    int64_t fightId = 0;
    int64_t exp = 0, coin = 0;
    nlohmann::json boxs, equips;
    int64_t star = 0;
    int64_t fightNum = 0;
    int64_t rankNum = 0, honorNum = 0, ug = 0, oldRankNum = 0, newRankNum = 0;
    nlohmann::json randomReward;
    int levelBefore = 0; // the role's level before the fight's rewards were booked
};

// What the end of a lost fight hands to the defeat popup.
struct FightLostData {
    int fightType = 0;
    int64_t exp = 0, coin = 0, fightNum = 0;
    int64_t rankNum = 0, honorNum = 0, ug = 0, oldRankNum = 0, newRankNum = 0;
};
