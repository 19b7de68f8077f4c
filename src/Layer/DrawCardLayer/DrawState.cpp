/*
 * Holds the draw rules without touching the screen: prices and cooldowns from cfg_draw, countdowns
 * from server records, button states, affordability checks and the decoding of results.
 * readDrawState yields the countdowns and counter in the form that wineButton, divineButton and
 * guarantee take. decodeDrawResult throws GameError on a malformed payload, and addThings, the one
 * function here that changes shared lists, expects entries decoded that way.
 */
#include "Layer/DrawCardLayer/DrawState.h"

#include <cmath>
#include <cstdio>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOItems.h"
#include "engine/base/Guard.h"

using nlohmann::json;

namespace tavern {

namespace {

// Finds part n, counted from 1, whether the record came as an array or as an object with number
// keys: n = 2 reads record[1] or the key "2". n must be at least 1. The result is null if that
// part is no object.
json element(const json& record, int n)
{
    if (record.is_array() && record.size() >= static_cast<size_t>(n) && record[n - 1].is_object())
        return record[n - 1];
    if (record.is_object()) {
        auto it = record.find(std::to_string(n));
        if (it != record.end() && it->is_object())
            return *it;
    }
    return nullptr;
}

} // namespace

json wineRecord(const json& record) { return element(record, 1); }

double drawCooldown(int kind)
{
    const auto* row = configures::designRow("cfg_draw", static_cast<int64_t>(kind));
    // The fallback serves both a missing row and a row without a cd value.
    const double fallback = kind == 1 ? kWineCooldown : kDivineCooldown;
    return row ? row->number("cd").value_or(fallback) : fallback;
}

int64_t drawPrice(int kind)
{
    const auto* row = configures::designRow("cfg_draw", static_cast<int64_t>(kind));
    const int64_t fallback = kind == 1 ? 1 : kDivinePrice;
    if (!row)
        return fallback;
    // A fractional price is rounded down, and one that cannot become a whole number gives the
    // fallback.
    return tryWholeNumber(row->number("num").value_or(static_cast<double>(fallback)), Whole::Floor).value_or(fallback);
}

DrawState readDrawState(const json& record)
{
    DrawState state;
    // Until both parts of the record are present, the state shows full cooldowns and known stays
    // at its default.
    state.UGNormalTime = drawCooldown(1);
    state.UGOneTime = drawCooldown(2);
    const json wine = element(record, 1), divine = element(record, 2);
    if (!wine.is_object() || !divine.is_object())
        return state;
    state.known = true;
    // The remaining time is the stored time plus the cooldown minus the record's ts. With 1000,
    // 600 and 1200 that leaves 400 s; with ts at 1700 it is -100, so the value may be negative.
    state.UGNormalTime = ZUVORecordNumber(wine, "freedrawcd") + drawCooldown(1) - ZUVORecordNumber(wine, "ts");
    state.UGOneTime = ZUVORecordNumber(divine, "freedrawcd") + drawCooldown(2) - ZUVORecordNumber(divine, "ts");
    state.normalFreeTime = ZUVORecordWhole(wine, "lasttimes", Whole::Floor);
    // Whole::Floor keeps the remainder 0..9 for any sign.
    const int64_t all = ZUVORecordWhole(divine, "alltimes", Whole::Floor);
    // Gives 10 down to 1, never 0: alltimes 0 gives 10, 3 gives 7, 9 gives 1 and 10 gives 10
    // again. Adding 10 before the second remainder keeps a negative count in range, so -3 gives 3.
    state.timesForChengjiang = 10 - (((all % 10) + 10) % 10);
    return state;
}

std::string countdownText(double seconds)
{
    // Zero, negative or unconvertible input shows 00:00:00, and fractions are dropped, so 3661.9
    // becomes 01:01:01. Hours are not wrapped at 24.
    const int64_t t = seconds > 0 ? tryWholeNumber(seconds, Whole::Floor).value_or(0) : 0;
    char text[48];
    std::snprintf(text, sizeof text, "%02lld:%02lld:%02lld", static_cast<long long>(t / 3600),
                  static_cast<long long>((t % 3600) / 60), static_cast<long long>(t % 60));
    return text;
}

WineButton wineButton(double countdown, int64_t freeLeft)
{
    WineButton b;
    if (runOut(countdown) && freeLeft > 0) {
        b.isNormalFree = true;
        b.freeMarks = true;
        b.costMark = false;
        b.freeText = std::to_string(freeLeft) + "/" + std::to_string(kWineMax);
        return b;
    }
    // With no free draws left there is no countdown either, since waiting would not bring one; the
    // button then keeps its default look.
    b.countdown = !runOut(countdown) && freeLeft > 0;
    if (b.countdown)
        b.timeText = countdownText(countdown);
    return b;
}

DivineButton divineButton(double countdown)
{
    if (runOut(countdown))
        return {true, "00:00:00"};
    return {false, countdownText(countdown) + "后免费"};
}

Guarantee guarantee(int64_t counter, bool divineFree)
{
    Guarantee g;
    // Expects the 1..10 that readDrawState produces. 1 and 10 have their own marks, and 2 to 9
    // show a number image, such as 4.png for 4.
    if (counter == 1) {
        g.ben = true;
    } else if (counter == 10) {
        g.num10 = true;
        g.zhaimai = divineFree;
    } else {
        g.zhaimai = true;
        g.num = true;
        g.numImage = std::to_string(counter) + ".png";
    }
    return g;
}

DrawCheck wineCheck(int64_t freeLeft, bool normalFreeFlag, double wineHeld)
{
    // Both conditions must hold for a free draw; otherwise the wine held decides, and an amount
    // equal to the price is enough.
    if (freeLeft > 0 && normalFreeFlag)
        return DrawCheck::FreeDraw;
    if (wineHeld >= static_cast<double>(drawPrice(1)))
        return DrawCheck::PaidDraw;
    return DrawCheck::NoWine;
}

DrawCheck divineCheck(bool isOneFree, int64_t diamonds)
{
    if (isOneFree)
        return DrawCheck::FreeDraw;
    return diamonds >= drawPrice(2) ? DrawCheck::PaidDraw : DrawCheck::NoDiamonds;
}

// Ten draws have no free case, and enough diamonds leads to Confirm instead of PaidDraw.
DrawCheck tenCheck(int64_t diamonds) { return diamonds >= kDrawTenTimesPrices ? DrawCheck::Confirm : DrawCheck::NoDiamonds; }

DrawEntry decodeDrawEntry(const json& entry, const std::string& where)
{
    if (!entry.is_object())
        throw engine::GameError("drawn entry is no record at " + where);
    DrawEntry out;
    out.type = serverText(ZUVORecordField(entry, "type"), where + ".type");
    const json& value = ZUVORecordField(entry, "value");
    // Type decides the shape of value: "9" holds an array whose first element is the general, "6"
    // holds the record itself, and any other type is an item id with value as its count. The
    // general is unwrapped here, so out.value is the bare record.
    if (out.type == "9") {
        if (!value.is_array() || value.empty() || !value[0].is_object())
            throw engine::GameError("drawn general without its record at " + where);
        out.value = value[0];
    } else if (out.type == "6") {
        if (!value.is_object())
            throw engine::GameError("drawn piece without its record at " + where);
        out.value = value;
    } else {
        if (!tryServerWhole(json(out.type), Whole::Truncate))
            throw engine::GameError("drawn item without an id at " + where);
        const auto count = tryServerWhole(value, Whole::Truncate);
        if (!count)
            throw engine::GameError("drawn item without a count at " + where);
        out.value = value;
        out.count = *count;
    }
    return out;
}

DrawResult decodeDrawResult(const json& payload)
{
    if (!payload.is_array() || payload.size() < 3)
        throw engine::GameError("draw result without coins and entries");
    DrawResult result;
    result.coins = serverWhole(payload[1], Whole::Truncate, "draw coins");
    if (!payload[2].is_array() || payload[2].empty())
        throw engine::GameError("draw result without entries");
    // One bad entry throws and discards the whole result. Error texts count entries from 1.
    for (size_t i = 0; i < payload[2].size(); ++i)
        result.entries.push_back(decodeDrawEntry(payload[2][i], "entry " + std::to_string(i + 1)));
    result.raw = payload;
    return result;
}

// Takes one decoded entry: for "6" and "9" its value is already the bare record, ready to append.
// The lists are classified again after each append.
void addThings(const DrawEntry& entry)
{
    if (entry.type == "6") {
        ZUVO_Equipment.push_back(entry.value);
        ZUVOClassify(ZUVO_Equipment);
        ZUVORefreshEquipment();
    } else if (entry.type == "9") {
        ZUVO_Generals.push_back(entry.value);
        ZUVOClassifyGenerals();
    } else {
        ZUVOItemDeductTable(json::array({{{"itemid", serverWhole(json(entry.type), Whole::Truncate)}, {"count", entry.count}}}));
    }
}

} // namespace tavern
