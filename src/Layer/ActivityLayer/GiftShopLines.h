// What the diamond shops share: the "got N of X" prompt line for names
// that are no items, the reward icon, and keeping a reply's definition or progress record in
// ZUVO_Activity so a page built again shows what was bought.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace ui {
class ImageView;
}

// ID3046 + count + ID2038 + name.
std::string ZUVOGotLine(const std::string& count, const std::string& name);
// The last definition of that said in ZUVO_Activity, or null.
const nlohmann::json* ZUVOLastActivityDefinition(int said);
// Writes the definition's fields over the last one of its said in
// ZUVO_Activity, keeping the fields it lacks (or appends it); nothing while
// no list is loaded.
void ZUVOKeepActivityDefinition(int said, const nlohmann::json& definition);
// The same for the last progress record of actid; the record kept.
nlohmann::json* ZUVOKeepActivityProgress(int actid, const nlohmann::json& record);
// A count as the reward icons write it: from 10000 on in ten thousands (ID2249).
std::string ZUVOShopCount(int64_t count);
// The reward icon of the shops: the picture in the frame "equip_bg_05.png"
// under "table_equip_04.png", a "bg_tx.png" strip with the count (none when
// empty) and one below with the name.
engine::Ptr<ui::ImageView> ZUVOShopIcon(const std::string& picture, const std::string& count, const std::string& name);
