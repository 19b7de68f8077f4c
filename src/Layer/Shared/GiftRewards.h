// Booking what a gift reply pays: the reward lists of the gift record's
// claims and the prompt lines of the gift and fund pages.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Reply;

struct GiftPaid {
    nlohmann::json ids = nlohmann::json::array();
    nlohmann::json counts = nlohmann::json::array();
    std::vector<std::string> lines; // "获得" + name + "*" + count
};

struct GiftReward {
    int64_t id;
    nlohmann::json count; // a whole number, or the equipment record of item 6
};
// Reads a list of {itemid, count} whole: a GameError on a damaged entry.
std::vector<GiftReward> ZUVOReadGiftRewards(const Reply& list);
// Books them: item 0 nothing, 6 the equipment record appended to the
// equipment lists, any other through ZUVOItemDeduct (coins, diamonds,
// experience, food as text, items). Fly-in entries and lines in list order.
GiftPaid ZUVOBookGiftRewards(const std::vector<GiftReward>& rewards);

// Books (item id, count) pairs: diamonds and coins through the top bar,
// any other item by the player's whole item list that came with them
// (checked first: a GameError when it is no list). The lines, in order.
std::vector<std::string> ZUVOBookCountRewards(const std::vector<std::pair<int64_t, int64_t>>& paid, const Reply& itemList);

// "获得" + name + "*" + count: the item's cfg_item name.
std::string giftItemLine(int64_t itemId, const std::string& count);
// "获得" + count + "个" + the diamond, coin or item word.
std::string giftCountLine(int64_t itemId, int64_t count);
// The name of a cfg_item row, "" without one.
std::string giftItemName(int64_t itemId);
