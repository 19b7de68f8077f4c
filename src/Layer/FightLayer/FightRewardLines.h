// The reward lines a won fight writes into the battle log, with the booking
// that goes with them: the equipment that dropped (one line per piece) and
// the chest of a campaign fight. Lines are markup runs; the caller appends
// them to the log with no gap.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace FightRewardLines {

using AddLine = std::function<void(const std::string&)>;

// One run: "<font color=r,g,b>text</font>", the colour given as "r,g,b".
std::string markupRun(const std::string& rgb, const std::string& text);
inline std::string whiteRun(const std::string& text) { return markupRun("255,255,255", text); }
inline std::string redRun(const std::string& text) { return markupRun("234,18,18", text); }
inline std::string greenRun(const std::string& text) { return markupRun("11,214,21", text); }
inline std::string yellowRun(const std::string& text) { return markupRun("255,255,90", text); }

// The design name of an item (its id when the table has no such row).
std::string itemName(int64_t id);

// The chest kinds 31-33: name, the key item an opened chest uses up and
// the text of an unopened one; null for any other kind.
struct ChestKind {
    int kind;
    const char* nameId;
    int64_t keyItem;
    const char* closedId;
};
const ChestKind* chestKind(int64_t kind);

// Coins, diamonds and experience found in a chest go straight to their
// counters; anything else is returned as a bag entry {itemid, count}, or
// null when nothing was found.
nlohmann::json bookChestFind(int64_t item, int64_t count);

// One booking in the player's mirror of a reward the server granted.
struct Credit {
    enum Kind { Item, Items, Piece };
    Kind kind = Item;
    nlohmann::json id;    // Item: the item id
    nlohmann::json value; // Item: the signed change; Items: the {itemid, count} list; Piece: the equipment record
    bool operator==(const Credit&) const = default;
};
using Credits = std::vector<Credit>;
inline Credit itemCredit(nlohmann::json id, nlohmann::json change) { return {Credit::Item, std::move(id), std::move(change)}; }
inline Credit itemsCredit(nlohmann::json list) { return {Credit::Items, nullptr, std::move(list)}; }
inline Credit pieceCredit(nlohmann::json piece) { return {Credit::Piece, nullptr, std::move(piece)}; }

// Books them in order: an item change through ZUVOItemDeduct, a list
// through ZUVOItemDeductTable, a piece appended to ZUVO_Equipment with the
// lists rebuilt and the equipment screens told.
void book(const Credits& credits);

// The lines a reward writes and the bookings that go with them.
struct Booked {
    std::vector<std::string> lines;
    Credits credits;
};

// The line of one dropped piece: its level rounded down to a multiple of 5
// (1 when that is 0), its name, in the colour of its quality.
std::string equipmentLine(const nlohmann::json& piece);
// The pieces of the log's equipment block (from element 2 on): a booking
// and a line each.
Booked bagPieces(const nlohmann::json& equipBlock);
// The chest of a fight reply ("box", "boxitem", "boxcount"): what it found
// (coins, diamonds and experience to their counters, anything else with the
// key an opened chest uses up as one bag list) and its line.
Booked chest(const nlohmann::json& fightData);
// Books the pieces (each appended, the lists rebuilt and the equipment
// screens told) and writes their lines.
void setBag(const nlohmann::json& equipBlock, const AddLine& add);
// Settles the chest of a fight reply and writes its line.
void setItem(const nlohmann::json& fightData, const AddLine& add);

} // namespace FightRewardLines
