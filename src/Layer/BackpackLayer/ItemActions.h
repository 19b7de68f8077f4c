// What an item button's detail popup offers: the decision table that turns
// an item (its cfg_item type, its id, the counts held) into one or two
// buttons with their actions, the requests the actions send and the
// booking of their replies. A reply is booked with the id and the amount
// captured when its request was sent, never from the button, which any
// item change rebuilds.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

enum class ItemAct {
    None,            // the dialog only closes
    Use,             // useItem [id]
    Sell,            // useItem [id,n]
    OpenPackage,     // openPackage [id,n]
    OpenGem,         // openGem [id,n]
    OpenTenBox,      // openTenLvAward [id]
    OpenKeyed,       // useItem [id,n] after the bag and key checks
    ChooseBox,       // the choose-one box popup
    Tavern,          // the tavern's recruit tab
    SoulCompose,     // the soul-essence compose popup
    StarBookCompose, // the star-book compose popup
    QualityStone,    // the quality-stone compose popup
    GemLevelUp,      // the gem level-up popup
};

struct ItemButton {
    std::string label;
    ItemAct act = ItemAct::None;
    int64_t n = 1;
};

struct ItemChoice {
    int row = 16;     // the table's row that matched
    int buttonCount = 1;
    ItemButton left;  // set for two-button rows
    ItemButton right; // the single button otherwise
};

// The first matching row of the table for the item, counts held read now.
ItemChoice ZUVOItemChoice(int64_t itemId);

// The key of a keyed box (31 -> 21, 32 -> 22, 33 -> 23), 0 for others.
int64_t ZUVOBoxKey(int64_t boxId);

// The bag-full warning (title ID8069, text ID13009); its confirm leads to
// the forge's smelting tab.
void ZUVOBagFullDialog();

// The item's detail popup on the root layer: its picture (drawn at that
// scale), name, count and text, with the buttons of ZUVOItemChoice.
void ZUVOShowItemDetail(int64_t itemId, const std::string& image, float scale);

// Runs one button's action: a request, a popup, a jump, or nothing.
// `left` tells the keyed boxes which button it is.
void ZUVORunItemAction(int64_t itemId, const ItemButton& button, bool left);

// Books a granted reply of useItem, openPackage, openGem or openTenLvAward
// sent for (id, n). Everything is read first: a damaged reply raises a
// GameError and books nothing.
void ZUVOApplyItemReply(int64_t itemId, int64_t n, const class ServerResponse& reply);
