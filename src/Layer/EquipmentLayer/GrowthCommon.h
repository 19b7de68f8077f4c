// What every growth screen of a piece does alike: the main layer's popup
// slots they are kept in, the strict reading of the record a reply returns
// (so a damaged reply changes nothing), putting that record in place of
// its namesake and redrawing the icon the screen was opened with, asking
// for the wearer's refreshed figures, and the help page.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

class EquipmentSprite;
class Reply;
namespace engine {
class Node;
}

// Slots of removeLayerWithTag.
namespace GrowthSlot {
constexpr int Strengthen = 3, Smelt = 4, Inherit = 5, Devour = 6, PickList = 11;
} // namespace GrowthSlot

inline constexpr int kGrowthZOrder = 13;

// The piece a reply returns: a record with a readable eid, else a GameError.
nlohmann::json ZUVOGrowthRecord(const Reply& value);
// A non-empty list of such records, else a GameError.
nlohmann::json ZUVOGrowthRecords(const Reply& value);
// Whether a general's card face lies over the screens.
bool ZUVOCardFaceOpen();
// The record replaces its namesake in the lists (rebuilt), and the icon
// redraws it as the player's own touchable piece unless a card face is open.
void ZUVOPutGrowthRecord(const engine::Ptr<EquipmentSprite>& icon, const nlohmann::json& record);
// euser 1 the role, above 1 that general, 0 (the bag) nobody.
void ZUVORefreshWearer(const nlohmann::json& record);
// The caption of a growth button in the two halves of the bitmap font,
// centred on the button whatever its size.
void ZUVOGrowthButtonText(const std::string& text, engine::Node* button);
// The help page titled ID8070 with the lines of that cfg_help row.
void ZUVOShowGrowthHelp(const std::string& row);
