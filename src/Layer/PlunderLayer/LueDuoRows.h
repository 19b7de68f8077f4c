// What the robbery screens draw of another player the same way: the rank
// badge of a cup count, the resource a robbery takes (its marker and its
// picture with the press-and-hold explanation), and the row of the target
// list and of the logs (striped background, name, troops, power, cups,
// badge, resource, role head that opens the player's card, job, level).
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

namespace ui {
class Widget;
}

namespace lueduo {

// "icon_zhengzhan_lan.png" coins, "..._lv.png" soul crystals, "..._hong.png" food and any other kind.
std::string markerPicture(int64_t kind);
// "icon_zhiye_jian.png", "icon_zhiye_gong.png", "icon_zhiye_fa.png" (swordsman for a job outside 1-3).
std::string jobPicture(int64_t job);

// "ImageCup" holding "ImageFlag" under the node, from the cup count.
void fillBadge(const engine::Ptr<ui::Widget>& under, double cups);
// The resource's picture, explaining the item while pressed: at 0.4 in
// rows; on the map at 0.4 for coins and 0.5 for the other kinds.
void fillResource(const engine::Ptr<ui::Widget>& picture, const nlohmann::json& kind, bool onMap);

// What a row shows of a player.
struct PlayerRow {
    int64_t uid = 0;
    std::string name;
    nlohmann::json troops; // as it came
    double power = 0;
    nlohmann::json cups;
    nlohmann::json kind;
    nlohmann::json amount;
    int64_t job = 1;
    int64_t level = 0;
};
// Row i (from 0) of a list: "ImageBg" with "ImageCloud1" and "ImageCloud2",
// "LabelName", "LabelTroops", "LabelPower", "LabelCups", the badge,
// "ImageRes" (its mark "ImageResMark" hidden, the amount in "LabelRes"),
// "ImageHead", "ImageJob", "LabelLv1" and "LabelLv2".
void fillPlayerRow(const engine::Ptr<ui::Widget>& row, size_t i, const PlayerRow& player);

} // namespace lueduo
