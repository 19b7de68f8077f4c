/*
 * Applies gains and costs to the player's local counters and bag rows, and replaces the bag from a
 * server reply. A change is read as a whole number and offered to the fixed counters first; only
 * an id they do not claim reaches ZUVO_Item. Single changes rebuild the row list and drop emptied
 * rows, while change lists edit rows in place and keep them at 0. Sums are held at the 64-bit
 * limits instead of wrapping. Views are refreshed after the data is in place, so they read the new
 * state.
 */
#include "Singleton/ZUVOItems.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "engine/base/Guard.h"

namespace {

// -n, held at the end of the range: the size of a cost (a negative change),
// or the change of a cost.
int64_t negated(int64_t n)
{
    return n == INT64_MIN ? INT64_MAX : -n;
}

// What the cost leaves of a row's count, and what of the cost is still to
// take from the next rows of the same item.
int64_t takeFrom(int64_t count, int64_t& cost)
{
    // The cost must not be negative, or the clamp's bounds would be reversed. A count of 5 against
    // a cost of 8 takes 5, returns 0 and leaves 3 to pay. A negative count takes nothing and is
    // returned unchanged.
    int64_t taken = std::clamp<int64_t>(count, 0, cost);
    cost -= taken;
    return count - taken;
}

bool sameItem(const nlohmann::json& row, int64_t id)
{
    auto it = row.find("itemid");
    if (it == row.end())
        return false;
    // An id that cannot be read as a whole number matches nothing, so one bad row does not stop a
    // search through the bag.
    auto n = tryServerWhole(*it, Whole::Truncate);
    return n && *n == id;
}

const char* soulField(int64_t id)
{
    switch (id) {
    case ZUVOItemId::Soul1: return "soul1pcnt";
    case ZUVOItemId::Soul2: return "soul2pcnt";
    case ZUVOItemId::Soul3: return "soul3pcnt";
    case ZUVOItemId::Soul4: return "soul4pcnt";
    default: return nullptr;
    }
}

void addClamped(int64_t& counter, int64_t change)
{
    // Lowers the counter to 0 at most, so a cost larger than the local amount does not leave it
    // negative.
    counter = std::max<int64_t>(0, ZUVOAddCounts(counter, change));
}

// Books a change of a fixed id to its counter; false for a bag item.
bool bookFixed(int64_t id, int64_t change)
{
    User& user = User::getInstance();
    // When a top bar exists, the signed change goes to it and the User counter is not written here
    // as well, which would risk booking it twice.
    TopBar* top = ZUVOTopLayer();
    switch (id) {
    case ZUVOItemId::Coin:
        if (top)
            top->setUserCoin(change);
        else
            addClamped(user.ucoin, change);
        return true;
    case ZUVOItemId::Diamond:
        if (top)
            top->setDiamondNum(change);
        else
            addClamped(user.ug, change);
        return true;
    case ZUVOItemId::Experience:
        if (top)
            top->setUserLvProgress(change);
        else
            user.uexp = ZUVOAddCounts(user.uexp, change);
        return true;
    case ZUVOItemId::ForgePoint:
        user.forgepoint = ZUVOAddCounts(user.forgepoint, change);
        return true;
    case ZUVOItemId::Food: {
        // Without a camp record the count is unknown; the camp request
        // brings it, so nothing is written into a record that is not there.
        if (!user.tuntianData.is_object())
            return true;
        int64_t food = 0;
        if (auto it = user.tuntianData.find("foodcnt"); it != user.tuntianData.end())
            food = tryServerWhole(*it, Whole::Truncate).value_or(0);
        // The record is written before the event goes out, so listeners that read foodcnt find the
        // new amount.
        user.tuntianData["foodcnt"] = serverText(nlohmann::json(ZUVOAddCounts(food, change)));
        ZUVODispatchEvent("refreshTuntianData");
        return true;
    }
    default:
        break;
    }
    if (const char* field = soulField(id)) {
        // Anything that is not an object is replaced by an empty one first, since a field can only
        // be set by name on an object. A missing field then starts from 0.
        if (!user.usoul.is_object())
            user.usoul = nlohmann::json::object();
        int64_t now = 0;
        if (auto it = user.usoul.find(field); it != user.usoul.end())
            now = tryServerWhole(*it, Whole::Truncate).value_or(0);
        user.usoul[field] = ZUVOAddCounts(now, change);
        return true;
    }
    return false;
}

nlohmann::json newRow(int64_t id, int64_t count)
{
    return {{"uid", std::to_string(User::getInstance().uid)},
            {"itemid", std::to_string(id)},
            {"count", std::to_string(count)}};
}

} // namespace

double ZUVOItemCount(const nlohmann::json& itemId)
{
    // Only bag rows are searched: an id kept as a counter, such as 100 for forge points, is not
    // answered from that counter. An unreadable id gives 0.
    auto id = tryServerWhole(itemId, Whole::Truncate);
    if (!id || !ZUVO_Item.is_array())
        return 0;
    for (const auto& row : ZUVO_Item)
        if (sameItem(row, *id))
            return ZUVORecordNumber(row, "count");
    return 0;
}

void ZUVOItemDeduct(const nlohmann::json& itemIdValue, const nlohmann::json& changeValue)
{
    int64_t change = serverWhole(changeValue, Whole::Truncate, "item change");
    if (change == 0)
        return;
    int64_t id = serverWhole(itemIdValue, Whole::Truncate, "item id");
    // Fixed ids end here, before the bag is rebuilt or ZUVORefreshItem runs.
    if (bookFixed(id, change))
        return;

    // A gain goes to the first row of the item; a cost is taken from its
    // rows in order, each giving what it holds until the cost is paid.
    nlohmann::json rows = nlohmann::json::array();
    bool found = false;
    int64_t cost = change < 0 ? negated(change) : 0;
    for (const auto& row : ZUVO_Item.is_array() ? ZUVO_Item : nlohmann::json::array()) {
        // This must be worked out before found is updated, or a gain would never see its first row
        // as the first. With rows of 3 and 4 and a cost of 5, the first gives 3 and is dropped,
        // the second gives 2 and keeps 2; later rows are copied untouched.
        const bool changes = sameItem(row, id) && (change > 0 ? !found : cost > 0);
        found = found || sameItem(row, id);
        if (!changes) {
            rows.push_back(row);
            continue;
        }
        const int64_t held = tryRecordWhole(row, "count", Whole::Truncate).value_or(0);
        int64_t count = change > 0 ? ZUVOAddCounts(held, change) : takeFrom(held, cost);
        if (count > 0) {
            nlohmann::json kept = row;
            kept["count"] = count;
            rows.push_back(std::move(kept));
        }
    }
    // A cost for an item without a row adds nothing, and any part of a cost beyond the rows' total
    // is dropped.
    if (!found && change > 0)
        rows.push_back(newRow(id, change));
    ZUVO_Item = std::move(rows);
    ZUVORefreshItem();
}

void ZUVOItemSpend(const nlohmann::json& itemId, const nlohmann::json& costValue)
{
    ZUVOItemDeduct(itemId, negated(serverWhole(costValue, Whole::Truncate, "item cost")));
}

void ZUVOItemDeductTable(const nlohmann::json& changes)
{
    if (changes.is_array()) {
        for (const auto& entry : changes) {
            // An entry whose id or count no whole number holds is left out;
            // the rest of the list is still booked.
            const auto count = entry.is_object() ? tryServerWhole(entry.value("count", nlohmann::json(0)), Whole::Truncate) : std::nullopt;
            const auto item = entry.is_object() ? tryServerWhole(entry.value("itemid", nlohmann::json()), Whole::Truncate) : std::nullopt;
            if (!count || !item) {
                std::fprintf(stderr, "item change %s cannot be booked; left out\n", entry.dump().c_str());
                continue;
            }
            int64_t change = *count;
            if (change == 0)
                continue;
            int64_t id = *item;
            if (bookFixed(id, change))
                continue;
            if (!ZUVO_Item.is_array())
                ZUVO_Item = nlohmann::json::array();
            // Searched afresh for each entry, because an earlier entry may have appended a row and
            // so invalidated iterators into the array.
            auto row = std::find_if(ZUVO_Item.begin(), ZUVO_Item.end(), [&](const auto& r) { return sameItem(r, id); });
            if (row == ZUVO_Item.end()) {
                if (change > 0)
                    ZUVO_Item.push_back(newRow(id, change));
            } else if (change > 0) {
                (*row)["count"] = ZUVOAddCounts(tryRecordWhole(*row, "count", Whole::Truncate).value_or(0), change);
            } else {
                // A cost goes on to the next rows of the item; every row stays, at 0 too.
                int64_t cost = negated(change);
                // With rows of 2 and 6 and a cost of 5, the first falls to 0 and the second to 3.
                // The loop ends once the cost is paid; a visited row with a negative count is
                // raised to 0.
                for (auto r = row; r != ZUVO_Item.end() && cost > 0; ++r)
                    if (sameItem(*r, id))
                        (*r)["count"] = std::max<int64_t>(0, takeFrom(tryRecordWhole(*r, "count", Whole::Truncate).value_or(0), cost));
            }
        }
    }
    ZUVORefreshItem();
}

void ZUVOsetUserCoin(const nlohmann::json& totalValue)
{
    int64_t total = serverWhole(totalValue, Whole::Truncate, "coin total");
    User& user = User::getInstance();
    // The bar takes a change, not a total, so the difference must be formed before ucoin is
    // overwritten. Going from 300 to 500 passes 200. The assignment afterwards fixes the total
    // with or without a bar.
    if (TopBar* top = ZUVOTopLayer())
        top->setUserCoin(ZUVOSubCounts(total, user.ucoin));
    user.ucoin = total;
}

int64_t ZUVOAddCounts(int64_t a, int64_t b)
{
    int64_t sum = 0;
    // A sum can overflow only when both numbers have the same sign, so the sign of b tells which
    // end was passed.
    if (__builtin_add_overflow(a, b, &sum))
        return b > 0 ? INT64_MAX : INT64_MIN;
    return sum;
}

void ZUVOPlaceBag(const Reply& payload, BagReading reading)
{
    const bool login = reading == BagReading::Login;
    const bool withItems = reading != BagReading::Pieces;
    // Both list checks come before either global is assigned, so a payload with one bad list
    // cannot leave new equipment beside old items.
    payload[2].list();
    if (withItems)
        payload[3].list();
    nlohmann::json pieces = nlohmann::json::array();
    // Only the login reading filters. There a piece with no picindex counts as 0 and is left out,
    // while an entry that is not an object is kept.
    for (const auto& piece : payload[2].json())
        if (!login || !piece.is_object() || tryServerNumber(piece.value("picindex", nlohmann::json(0))).value_or(0) != 0)
            pieces.push_back(piece);
    ZUVO_Equipment = std::move(pieces);
    if (withItems)
        ZUVO_Item = payload[3].json();
    ZUVOClassify(ZUVO_Equipment);
}

void ZUVOReloadBag(std::function<void()> then, BagReading reading, BagRefusal refusal)
{
    ZUVOCall call("getBag");
    if (refusal == BagRefusal::Silent)
        call.anyPayload();
    // The callback holds its own copies of then and the two modes, so it does not depend on this
    // call's parameters still existing. A silent refusal returns before the bag is touched, and
    // then is not run.
    call.send([then = std::move(then), reading, refusal](const ServerResponse& reply) {
        const Reply payload = reply[2];
        if (refusal == BagRefusal::Silent && !ZUVOPayloadGranted(payload))
            return;
        ZUVOPlaceBag(payload, reading);
        ZUVORefreshEquipment();
        if (reading != BagReading::Pieces)
            ZUVORefreshItem();
        if (then)
            then();
    });
}

int64_t ZUVOSubCounts(int64_t a, int64_t b)
{
    int64_t difference = 0;
    // A difference overflows only when the signs differ, so subtracting a negative b passes the
    // upper end.
    if (__builtin_sub_overflow(a, b, &difference))
        return b < 0 ? INT64_MAX : INT64_MIN;
    return difference;
}

int64_t ZUVOMulCounts(int64_t a, int64_t b)
{
    int64_t product = 0;
    // Equal signs mean the true product was positive, so it is held at the upper end. A zero
    // factor cannot overflow.
    if (__builtin_mul_overflow(a, b, &product))
        return (a < 0) == (b < 0) ? INT64_MAX : INT64_MIN;
    return product;
}

// Adds one only when there is a remainder: 7 / 3 gives 2 + 1 = 3, and 6 / 3 gives 2. This avoids a
// + b - 1, which could overflow for a large a.
int64_t ZUVOCeilDivCounts(int64_t a, int64_t b) { return a <= 0 ? 0 : a / b + (a % b != 0); }
