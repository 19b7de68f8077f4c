// Picture rules: an item id, an equipment piece, a quality, a general or a
// cup count turned into a resource file name, a scale or a colour. Pure:
// they read the design tables and return. Item ids may be numbers or
// decimal texts.
#pragma once

#include <optional>
#include <string>
#include <tuple>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

std::string ZUVOGetItemIconStr(const nlohmann::json& itemId, const nlohmann::json& equipId = nullptr);
std::string ZUVOGetItemIconPngStr(const nlohmann::json& itemId);
// The quality frame of an item (the fragment frames for 90001-99999).
std::string ZUVOGetItemBgStr(const nlohmann::json& itemId);
// The frame of an item read from the digits of its id alone.
std::string ReturnQuility(const nlohmann::json& itemId);
float ZUVOGetItemIconScale(const nlohmann::json& itemId);
// The frame of an equipment record or cfg_equip row, by its star.
std::string ZUVOGetEquipmentBgStr(const nlohmann::json& equipment);
engine::Color3B ZUVOGetEquipmentNameColor(int quality);
// A general's full figure and head by design id or picindex; none for a
// general cfg_partner does not know.
std::optional<std::string> ZUVOGetPicStrByIndexOrId(int64_t generalRef);
std::optional<std::string> ZUVOGetHeadPicStrByIndexOrId(int64_t generalRef);

struct MilitaryRankIcon {
    std::string cup;                 // "" for an index outside 1-15
    std::optional<std::string> flag; // none for ranks 1, 14 and 15
    int index = 1;
};
// The rank of a cup count (or the given index): a count above the top
// range has the top range's rank.
MilitaryRankIcon ZUVOGetRankIconAndNumByCupNum(double cupnums, std::optional<int> rankIndex = std::nullopt);

// The picture of an item's design row (cfg_item, else cfg_equip).
std::string ZUVOGetItemPicture(const nlohmann::json& itemId);
