// What the forge's furnaces read from a reply, book into the player's
// records and say in the result toast, and the generals tab's own
// estimate of a smelt. Pure over the reply and the records.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Reply;

struct SmeltResult {
    int64_t forgePoints = 0;
    int64_t coins = 0;
    nlohmann::json pieces = nlohmann::json::array(); // returned EquipmentRecords
};

// Reads the whole delEquipnew payload first (a GameError when damaged).
SmeltResult ZUVOReadSmeltReply(const Reply& payload);
// Removes the smelted pieces, adds the forge points, the returned pieces
// and the coins.
void ZUVOBookSmelt(const nlohmann::json& eids, const SmeltResult& result);
// The toast's markup lines.
std::vector<std::string> ZUVOSmeltLines(const SmeltResult& result);

// The generals tab's estimate text and its duplicate lines (m_str).
struct GeneralsPreview {
    std::string text;
    std::vector<std::string> duplicates;
    bool rarest = false; // a rarity-4 general asks a second time
};
GeneralsPreview ZUVOGeneralsPreview(const std::vector<nlohmann::json>& generals);
