// The settlement of a replayed fight as a plain function: from the battle
// log, the fight type and what it reads of the player, the reward lines it
// writes into the battle text log, what it credits to the player's mirror
// (in booking order) and the result popup it opens with its record. The
// server has credited the rewards already; the mirror follows. Nothing is
// touched here: the end step (FightEndStep) applies the result.
#pragma once

#include <cstdint>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/Shared/BattleLog.h"
#include "Layer/FightLayer/FightRewardLines.h"
#include "Singleton/Services/FightResults.h"

// What the settlement reads besides the log: the fight's reply and ids as
// the loop holds them, and the guide steps the player has open.
struct SettlementPlayer {
    nlohmann::json fightData;      // the fight's payload: star, box, boxitem, boxcount
    int64_t fightId = 0;           // nowFightId, the id the fight was asked for with
    int64_t fightTime = 0;         // server time of the last world-boss reply
    nlohmann::json fightCountData; // the loop's statistics (stat)
    bool guideFightStepOpen = false; // main guide 2: a won tutorial fight moves it on
    bool battleTabStepOpen = false;  // special step 1006: no win popup; a win points at the battle tab
    bool guideLayerShown = false;
};

struct FightSettlement {
    bool won = false;
    // Battle text log lines, each written with gap 0.
    std::vector<std::string> lines;
    FightRewardLines::Credits credits;
    bool arenaSay = false;  // the role's special line 19
    bool guideNext = false; // the guide moves to its next step
    // The win popup (FightWinLayer, z 40) with its record; with rankUp the
    // arena's rank-up popup (MatchOverRankLayer, z 41) takes the same record.
    std::optional<FightWinData> win;
    bool rankUp = false;
    std::optional<FightLostData> lost; // the defeat popup (FightLostLayer, z 40)
    // The world boss's count (damage, coin, after a defeat endTime and boss); null for none.
    nlohmann::json bossCount;
    // Special step 1006 takes over after the win: the battle tab, popups closed, its overlay.
    bool leadToBattleTab = false;
    // The kill score the loop takes back after a lost idle fight.
    std::optional<int64_t> score;
    // An item entry the lines cannot be written for stops the settlement
    // there: what came before it stands, nothing after it is credited or
    // opened, and the end step rethrows this.
    std::exception_ptr failure;
};

FightSettlement settleFight(const battle::BattleLog& log, int fightType, const SettlementPlayer& player);
