/*
 * Works out what a won fight's equipment and chest bring, first as data and then as effect.
 * bagPieces() and chest() return a Booked with credits and text lines and change nothing
 * themselves; setBag() and setItem() pass it to bookAndWrite(), which applies the credits through
 * book() and then hands the lines to the caller's callback. bookChestFind() stands apart: it books
 * a counter item at once and returns the rest to its caller.
 */
#include "Layer/FightLayer/FightRewardLines.h"

#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/RichText/KQRichText.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"

using nlohmann::json;

namespace {

std::string lang(const char* id) { return ZUVOGetLanguage(id); }

// A star outside 0 to 3, negative ones included, gets the last colour.
const char* equipmentColour(int64_t star)
{
    switch (star) {
    case 0: return "255,255,255";
    case 1: return "101,188,71";
    case 2: return "16,134,181";
    case 3: return "147,92,222";
    default: return "255,139,43";
    }
}

// Coins, diamonds and experience found in a chest go to their counters.
bool isCounter(int64_t item)
{
    return item == ZUVOItemId::Coin || item == ZUVOItemId::Diamond || item == ZUVOItemId::Experience;
}

} // namespace

namespace FightRewardLines {

// The order of the credits is kept. A piece rebuilds the lists and refreshes the screens as soon
// as it is appended, so three pieces do this three times.
void book(const Credits& credits)
{
    for (const auto& c : credits) {
        switch (c.kind) {
        case Credit::Item: ZUVOItemDeduct(c.id, c.value); break;
        case Credit::Items: ZUVOItemDeductTable(c.value); break;
        case Credit::Piece:
            ZUVO_Equipment.push_back(c.value);
            ZUVOClassify(ZUVO_Equipment);
            ZUVORefreshEquipment();
            break;
        }
    }
}

// The text goes in unchanged, so text from the server has to be escaped by the caller, as
// equipmentLine() does with the name.
std::string markupRun(const std::string& rgb, const std::string& text)
{
    return "<font color=" + rgb + ">" + text + "</font>";
}

// A row without a name gives an empty string, not the id.
std::string itemName(int64_t id)
{
    const auto* row = configures::designRow("cfg_item", id);
    return row ? row->text("name").value_or("") : std::to_string(id);
}

// The pointer leads into a static table and stays valid; callers don't free it.
const ChestKind* chestKind(int64_t kind)
{
    static const ChestKind kinds[] = {{31, "ID3053", 21, "ID3058"}, {32, "ID3054", 22, "ID3059"}, {33, "ID3055", 23, "ID3060"}};
    for (const auto& k : kinds)
        if (k.kind == kind)
            return &k;
    return nullptr;
}

json bookChestFind(int64_t item, int64_t count)
{
    if (isCounter(item)) {
        ZUVOItemDeduct(item, count);
        return nullptr;
    }
    // An unopened chest (item 0) found nothing to put into the bag.
    if (item <= 0)
        return nullptr;
    return {{"itemid", item}, {"count", count}};
}

std::string equipmentLine(const json& piece)
{
    int64_t lv = tryRecordWhole(piece, "lv", Whole::Floor).value_or(0);
    // Level 37 becomes 35; level 3 becomes 0 and is then shown as 1, as is a level that can't be
    // read.
    lv -= lv % 5;
    if (lv == 0)
        lv = 1;
    // The piece's name comes with the server's record: drawn as written.
    std::string name = piece.is_object() && piece.contains("ename") && piece["ename"].is_string()
                           ? KQRichText::escape(piece["ename"].get<std::string>())
                           : "";
    return whiteRun(lang("ID3114") + " ") +
           markupRun(equipmentColour(tryRecordWhole(piece, "star", Whole::Floor).value_or(0)), "[Lv." + std::to_string(lv) + " " + name + "]");
}

Booked bagPieces(const json& equipBlock)
{
    Booked booked;
    if (!equipBlock.is_array())
        return booked;
    // Element 0 is no piece and is skipped, so a block with one element or none gives an empty
    // result.
    for (size_t i = 1; i < equipBlock.size(); ++i) {
        booked.credits.push_back(pieceCredit(equipBlock[i]));
        booked.lines.push_back(equipmentLine(equipBlock[i]));
    }
    return booked;
}

// Box 31 with two of an ordinary item gives one list credit, the item with +2 and key 21 with -1,
// and one line. If the find is coins, they become a credit of their own and the list holds just
// the key. With item 0 neither find nor key is booked and the line tells of the closed chest. A
// box of another kind still books its find but writes no line.
Booked chest(const json& fightData)
{
    Booked booked;
    json list = json::array();
    int64_t item = tryRecordWhole(fightData, "boxitem", Whole::Floor).value_or(0), count = tryRecordWhole(fightData, "boxcount", Whole::Floor).value_or(0);
    if (isCounter(item))
        booked.credits.push_back(itemCredit(item, count));
    // An unopened chest (item 0) found nothing to put into the bag.
    else if (item > 0)
        list.push_back({{"itemid", item}, {"count", count}});
    if (const ChestKind* kind = chestKind(tryRecordWhole(fightData, "box", Whole::Floor).value_or(0))) {
        std::string head = whiteRun(lang("ID3052") + " ") + redRun(lang(kind->nameId) + "1" + lang("ID2038") + " ");
        if (item > 0) {
            list.push_back({{"itemid", kind->keyItem}, {"count", -1}});
            booked.lines.push_back(head + whiteRun(lang("ID3056") + " ") + redRun(itemName(item) + "*" + std::to_string(count)));
        } else {
            booked.lines.push_back(head + whiteRun(lang("ID3057") + " ") + redRun(lang(kind->closedId) + " ") + whiteRun(lang("ID3061")));
        }
    }
    // Without a find for the bag and without a used key there is no list credit at all.
    if (!list.empty())
        booked.credits.push_back(itemsCredit(std::move(list)));
    return booked;
}

namespace {

// All credits are booked before the first line is written, so the callback already sees the new
// holdings.
void bookAndWrite(const Booked& booked, const AddLine& add)
{
    book(booked.credits);
    for (const auto& line : booked.lines)
        add(line);
}

} // namespace

void setBag(const json& equipBlock, const AddLine& add) { bookAndWrite(bagPieces(equipBlock), add); }

void setItem(const json& fightData, const AddLine& add) { bookAndWrite(chest(fightData), add); }

} // namespace FightRewardLines
