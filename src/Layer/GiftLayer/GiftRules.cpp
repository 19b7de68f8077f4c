/*
 * Turns raw gift rows into what the pages show, without touching widgets or shared state.
 * claimedList parses the claimed text, and levelWindowStart builds on it to place its window.
 * dayWindow and dayState work on plain numbers and need neither.
 */
#include "Layer/GiftLayer/GiftRules.h"

#include <algorithm>
#include <sstream>

#include "Singleton/Reply.h"

namespace gifts {

std::vector<int64_t> claimedList(const nlohmann::json& text)
{
    std::vector<int64_t> out;
    if (tryServerNumber(text) == 0.0 || !(text.is_string() || text.is_number()))
        return out;
    std::stringstream parts(text.is_string() ? text.get<std::string>() : text.dump());
    // Parts that aren't numbers are skipped; order and duplicates are kept.
    for (std::string part; std::getline(parts, part, ',');)
        if (auto n = tryServerWhole(nlohmann::json(part), Whole::Floor))
            out.push_back(*n);
    return out;
}

int levelWindowStart(const std::vector<int64_t>& levels, const nlohmann::json& lvstep)
{
    const int n = static_cast<int>(levels.size());
    int start = 1;
    std::vector<int64_t> claimed = claimedList(lvstep);
    if (!claimed.empty()) {
        std::sort(claimed.begin(), claimed.end());
        start = static_cast<int>(claimed.size());
        int p = 1;
        // For levels 5, 10, 15, 20, 25, claimed 5 and 15 stops at position 2, the gap; claimed 5
        // and 10 has no gap and keeps start 2, their count.
        for (int64_t level : claimed) {
            if (level == 0)
                continue;
            if (p <= n && level == levels[static_cast<size_t>(p - 1)]) {
                ++p;
                continue;
            }
            start = p;
            break;
        }
    }
    // Slides back so that three rows fit: with n 5, start 4 becomes 3.
    if (start + 2 > n)
        start = n - 2;
    return std::max(start, 1);
}

DayWindow dayWindow(int n, int step)
{
    // At most eight days: for n 30, step 10 gives 10 to 17 and step 28 gives 23 to 30.
    int first = step;
    if (n - step < 7)
        first = n - 7;
    return {std::max(first, 1), std::min(n, step + 7)};
}

DayState dayState(int64_t day, int64_t step, int64_t startgift)
{
    // With startgift behind step no day is live: at step 5, startgift 4 leaves day 5 waiting,
    // while startgift 5 makes it live.
    if (startgift < step)
        return day <= startgift ? DayState::Claimed : DayState::Waiting;
    if (day < step)
        return DayState::Claimed;
    return day == step ? DayState::Live : DayState::Waiting;
}

} // namespace gifts
