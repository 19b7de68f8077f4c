// The parts the robbery result and the two military-rank popups share: a
// rank box (cup icon with its flag, a label and the rank's title picture),
// the reward box of a rank (diamonds, coins and two items of its
// cfg_giftcup row) and the picture of a result item.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace ui {
class Widget;
}

namespace camp {

// "text_junxian_001.png" .. "text_junxian_015.png".
std::string rankTitlePicture(int rank);
// The picture of a loot or cup item: its cfg_equip row, else its cfg_item
// picture, else the fixed pictures of coins, diamonds, experience, honour
// and food, else the head of the general of that design id.
std::string resultPicture(const nlohmann::json& itemId);

// The rank box: "ImageCup" with its "ImageFlag" from the cup total,
// "LabelCup" with the label text and "ImageTitle" of the rank.
void fillRankBox(const engine::Ptr<ui::Widget>& box, double cups, int rank, const std::string& label);
// The reward box of a rank: "ImageItem1".."ImageItem4" with "LabelNum1"..,
// or for rank 1 only "LabelNone" with ID2310.
void fillRankRewards(const engine::Ptr<ui::Widget>& box, int rank);

} // namespace camp
