// What idle fighting brought while the player was away: the reply of
// "pveRework" (the same form as the quick fight's) booked into the
// player's state and shown as a help page of markup lines.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace ReworkSummary {

// The offline summary opens with the time away; the quick fight's opens
// with its own heading, keeps the fights' unit inside the green run and
// takes the food it spent off the camp itself.
enum class Kind { Offline, Quick };

// Books the gains (experience, coins, equipment, items, chests) and returns
// the summary lines in their order. Missing numbers count as 0.
std::vector<std::string> applyAndDescribe(const nlohmann::json& rework, Kind form = Kind::Offline);
// The time-away line: days, hours, minutes and seconds above 0.
std::string timeAwayLine(int64_t seconds);
// applyAndDescribe, then the help page titled ID8073.
void setReworkData(const nlohmann::json& rework);

} // namespace ReworkSummary
