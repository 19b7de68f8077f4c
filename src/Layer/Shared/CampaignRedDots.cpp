/*
 * Turns the server's chapter rows into star totals and reward flags, derives from them whether a
 * star reward waits, and decides separately whether an elite copy is open. The parser's result
 * feeds the reward check, which leaves its answer in User for others to read. The elite check
 * takes its data straight from User and the design table.
 */
#include "Layer/Shared/CampaignRedDots.h"

#include <optional>
#include <string>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOFormat.h"

std::vector<ChapterStars> ZUVO_analyzeMapStarData(const nlohmann::json& rows)
{
    std::vector<ChapterStars> out;
    if (!rows.is_array())
        return out;
    for (const auto& row : rows) {
        ChapterStars c;
        c.id = row.is_object() && row.contains("id") ? row["id"] : nlohmann::json();
        for (int i = 1; i <= 8; ++i) {
            // Always adds eight star counts, and below three reward flags; the reward check
            // indexes those three without testing the size.
            c.mapstar.push_back(ZUVORecordNumber(row, ("mapstar" + std::to_string(i)).c_str()));
            c.totalStar += c.mapstar.back();
        }
        for (int i = 1; i <= 3; ++i)
            c.reward.push_back(ZUVORecordNumber(row, ("reward" + std::to_string(i)).c_str()));
        out.push_back(std::move(c));
    }
    return out;
}

void ZUVO_analyzemapDataRedXin(const std::vector<ChapterStars>& chapters)
{
    User& user = User::getInstance();
    // Cleared first, so a reward claimed since the last run no longer keeps the mark. One
    // claimable chapter is enough to end the search.
    user.canTakeStarRewards = false;
    for (const auto& c : chapters) {
        if ((c.reward[0] == 0 && c.totalStar >= 10) || (c.reward[1] == 0 && c.totalStar >= 18) ||
            (c.reward[2] == 0 && c.totalStar >= 24)) {
            user.canTakeStarRewards = true;
            return;
        }
    }
}

bool ZUVOisElitec(int64_t copyId)
{
    User& user = User::getInstance();
    const nlohmann::json& data = user.ElitecData;
    if (data.is_null() || (data.is_array() && data.empty()))
        return false;
    const auto* row = configures::designRow("cfg_jingying", copyId);
    // Without a design row the needed level is 0, and the same value then has to match the level
    // in the entries below.
    double need = row ? row->number("fubenLv").value_or(0) : 0;
    if (user.ulv < need)
        return false;
    std::optional<int64_t> lastCleared;
    nlohmann::json first = data.is_array() ? data[0] : data;
    if (first.is_object() && first.contains("curcopyid") && first["curcopyid"].is_string()) {
        const auto entries = ZUVOSplit(first["curcopyid"].get<std::string>(), ',').value_or(std::vector<std::string>{});
        for (const auto& entry : entries) {
            auto parts = ZUVOSplit(entry, '|');
            if (!parts || parts->size() < 2)
                continue;
            auto lv = tryServerNumber(nlohmann::json((*parts)[0]));
            auto id = tryServerWhole(nlohmann::json((*parts)[1]), Whole::Truncate);
            // Entries read "level|copy id". A later match replaces an earlier one, and malformed
            // entries are skipped.
            if (lv && id && *lv == need)
                lastCleared = *id;
        }
    }
    if (!lastCleared)
        return copyId % 9 == 1;
    // Cleared copies stay open, along with the one after them: with 12 cleared, 13 is open and 14
    // is not.
    return copyId <= *lastCleared + 1;
}
