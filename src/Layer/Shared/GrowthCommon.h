// What every growth screen of a piece does alike: the main layer's popup
// slots they are kept in, the strict reading of the record a reply returns
// (so a damaged reply changes nothing), putting that record in place of
// its namesake and redrawing the icon the screen was opened with, asking
// for the wearer's refreshed figures, and the help page.
#pragma once

#include <cstdint>
#include <functional>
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
// The help button of a growth screen: the hint rings while hint `index` is
// unseen; a tap (with the button sound unless silent) marks it seen and
// opens the help page of that cfg_help row.
void ZUVOGrowthHelpButton(const engine::Ptr<engine::Node>& button, int index, const std::string& row,
                          bool silent = false);
// A two-button dialog of that title and body; confirm runs on its confirm button.
void ZUVOGrowthDialog(const std::string& title, const std::string& body, std::function<void()> confirm = nullptr);
// A listener of a custom event whose payload is a record, kept by its
// screen and gone with it; other payloads are ignored.
void ZUVOOnGrowthEvent(engine::Node* screen, const char* name, std::function<void(const nlohmann::json& payload)> handler);
