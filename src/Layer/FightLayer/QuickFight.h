// The quick fight: a batch of idle fights at the idle stage settled at once
// by the server, for diamonds, a limited number of times a day.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class FightLayer;

namespace QuickFight {

// The price of the next quick fight after that many today.
int quickDiamond(int pvequick);
int dailyLimit();
int unlockLevel();
int64_t foodNeeded();

// The quick-fight button: the checks, then the confirmation dialog whose
// confirm sends. The battle panel's fight loop takes the reply's stat.
void onTap(FightLayer* panel);
// Sends pvequick for the idle stage (after the diamond check).
void send(FightLayer* panel);

// Applies the summary's gains and returns its lines, in order.
std::vector<std::string> showQuickFight(const nlohmann::json& summary);

} // namespace QuickFight
