// What the gift pages decide from a gift row: the level gifts' window, the
// day gifts' window and row states, and the claimed lists.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

namespace gifts {

// A claimed list ("0" none; a single number; "a,b,c") as numbers.
std::vector<int64_t> claimedList(const nlohmann::json& text);

// The first of the three level gifts shown (from 1): after the gifts
// claimed in list order, at the first gap; never past the list's end and,
// for fewer than three gifts, 1.
int levelWindowStart(const std::vector<int64_t>& levels, const nlohmann::json& lvstep);

// The day gifts shown: positions first to last (from 1) of n days around step.
struct DayWindow {
    int first = 1;
    int last = 0;
};
DayWindow dayWindow(int n, int step);

enum class DayState { Claimed, Live, Waiting };
DayState dayState(int64_t day, int64_t step, int64_t startgift);

} // namespace gifts
