// The arena's sums, kept apart from its screens: pack prices and the
// daily limit, the list's jump to the player's own row, the rank rewards,
// the experience bar of the result popups and the places of the loss
// popup's shortcuts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace arena {

// Diamonds of the n-th pack of the day (n from 1).
int64_t packPrice(int64_t n);
// Packs a day at that VIP level (cfg_vip buypvp; none without its row).
int64_t packLimit(int vip);
// The buy dialog's text for the next pack, none when no pack is left today.
std::optional<std::string> BuyName();

// The own row: the last row whose uid is the player's, none without one.
std::optional<size_t> ownRow(const nlohmann::json& rows, int64_t uid);
// Where the list jumps for an own row at 1-based position p, in percent of
// its scroll range; none for p up to 3.
std::optional<float> listJumpPercent(size_t position);

// One line of the rank rewards: the three pictures and amounts.
struct RewardLine {
    std::string pictures[3];
    int64_t amounts[3] = {0, 0, 0};
};
// The rewards of a rank; a rank no row covers has row 1's pictures and
// nothing to give.
RewardLine rankReward(int64_t rank);
// The rows of cfg_pvpreward in order: the rank text ("4-10", or "1") and its line.
std::vector<std::pair<std::string, RewardLine>> rewardTable();

// The result popups' experience bar: the experience into the level, the
// level's need and the bar's percent (0 when the level needs nothing).
struct ExpBar {
    int64_t cur = 0, need = 0;
    float percent = 0;
};
ExpBar expBar(int64_t level, int64_t totalExp);

// The x of the i-th (0-based) of n shown shortcuts of the loss popup.
float shortcutX(int index, int shown);

// The older arena's price of clearing a wait with that many whole minutes
// left (0 where no price applies).
int64_t clearPrice(int64_t minutes);

} // namespace arena
