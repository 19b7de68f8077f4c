/*
 * Computes the arena's prices, limits, rewards and layout positions from the design tables and the
 * current user, without changing either. Missing rows or columns become defaults, so callers get a
 * usable value or an empty optional.
 */
#include "Layer/MatchLayer/MatchRules.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOLanguage.h"

using nlohmann::json;

namespace arena {

// Packs 1, 2, 3 and 4 cost 50, 100, 100 and 200, and later ones stay at 200.
int64_t packPrice(int64_t n)
{
    if (n <= 1)
        return 50;
    return n <= 3 ? 100 : 200;
}

int64_t packLimit(int vip)
{
    const auto* row = configures::designRow("cfg_vip", vip);
    return row ? static_cast<int64_t>(row->number("buypvp").value_or(0)) : 0;
}

std::optional<std::string> BuyName()
{
    const User& user = User::getInstance();
    const int64_t limit = packLimit(user.vip);
    const int64_t bought = user.pvpBuyTimes;
    if (limit <= bought)
        return std::nullopt;
    // Priced for the next pack: with 1 bought of 5, the text gets 100, 1 and 5.
    return ZUVOFormatText(ZUVOGetLanguage("ID11004"), {FormatArg(static_cast<long long>(packPrice(bought + 1))),
                                                       FormatArg(static_cast<long long>(bought)),
                                                       FormatArg(static_cast<long long>(limit))});
}

std::optional<size_t> ownRow(const json& rows, int64_t uid)
{
    std::optional<size_t> own;
    if (!rows.is_array())
        return own;
    // No early exit, so that a later duplicate replaces an earlier match. The index counts from 0,
    // while listJumpPercent expects a position from 1.
    for (size_t i = 0; i < rows.size(); ++i)
        if (tryRecordWhole(rows[i], "uid", Whole::Truncate) == uid)
            own = i;
    return own;
}

std::optional<float> listJumpPercent(size_t position)
{
    if (position <= 3)
        return std::nullopt;
    // Position 6 gives 50 percent; from 12 on it stays at 100.
    return std::min(100.f, static_cast<float>(position) / 12.f * 100.f);
}

namespace {

std::string itemPicture(int64_t item)
{
    const auto* row = configures::designRow("cfg_item", item);
    auto pic = row ? row->text("picindex") : std::nullopt;
    // Without a picindex the id itself names the file, as in "12.png".
    return (pic ? *pic : std::to_string(item)) + ".png";
}

RewardLine lineOf(const configures::DesignRow& row, bool amounts)
{
    RewardLine line;
    for (int k = 0; k < 3; ++k) {
        const std::string n = std::to_string(k + 1);
        line.pictures[k] = itemPicture(static_cast<int64_t>(row.number("reward" + n).value_or(0)));
        line.amounts[k] = amounts ? static_cast<int64_t>(row.number("num" + n).value_or(0)) : 0;
    }
    return line;
}

} // namespace

RewardLine rankReward(int64_t rank)
{
    const auto& table = configures::designTable("cfg_pvpreward");
    const configures::DesignRow* found = nullptr;
    table.forEachRow([&](auto, const configures::DesignRow& row) {
        // The first matching row wins where ranges overlap. A row without max covers no positive
        // rank.
        if (!found && row.number("min").value_or(1) <= rank && rank <= row.number("max").value_or(0))
            found = &row;
    });
    if (found)
        return lineOf(*found, true);
    if (const auto* first = table.row(1))
        return lineOf(*first, false);
    return {};
}

std::vector<std::pair<std::string, RewardLine>> rewardTable()
{
    std::vector<std::pair<std::string, RewardLine>> lines;
    configures::designTable("cfg_pvpreward").forEachRow([&](auto, const configures::DesignRow& row) {
        const auto low = static_cast<int64_t>(row.number("min").value_or(0));
        const auto high = static_cast<int64_t>(row.number("max").value_or(0));
        lines.emplace_back(low == high ? std::to_string(high) : std::to_string(low) + "-" + std::to_string(high),
                           lineOf(row, true));
    });
    return lines;
}

ExpBar expBar(int64_t level, int64_t totalExp)
{
    ExpBar bar;
    const auto* row = configures::designRow("cfg_userlv", level);
    const auto start = row ? static_cast<int64_t>(row->number("allexp").value_or(0)) : 0;
    const auto next = row ? static_cast<int64_t>(row->number("maxexp").value_or(0)) : 0;
    // Both columns are running totals: with allexp 1000, maxexp 1500 and a total of 1200, this
    // gives 200 of 500 and 40 percent. Only the percent is clamped, so cur can exceed need.
    bar.cur = totalExp - start;
    bar.need = next - start;
    if (bar.need > 0)
        bar.percent = std::clamp(100.f * static_cast<float>(bar.cur) / static_cast<float>(bar.need), 0.f, 100.f);
    return bar;
}

// Slots are 118 apart, and each hidden one shifts the row by half a slot to keep it centred: five
// start at 3, three at 121.
float shortcutX(int index, int shown) { return 3.f + 59.f * static_cast<float>(5 - shown) + 118.f * static_cast<float>(index); }

int64_t clearPrice(int64_t minutes)
{
    // With 250 s left, 4 whole minutes remain and the price is 50.
    switch (minutes) {
    case 4: return 50;
    case 3: return 40;
    case 2: return 30;
    case 1: return 20;
    case 0: return 10;
    default: return 0;
    }
}

} // namespace arena
