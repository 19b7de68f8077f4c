// Item accounting: the one place where a gain or a cost the server granted
// is applied to the local mirror of the player's belongings. Fixed item ids
// stand for counters outside the bag; every other id is a row of ZUVO_Item.
//   1 coins, 2 diamonds, 5 role experience: through the top bar (User when
//     no top bar is shown)
//   96-99 the divine-beast fragments: User.usoul (98 soul1pcnt, 99
//     soul2pcnt, 97 soul3pcnt, 96 soul4pcnt)
//   100 forge points: User.forgepoint
//   80005 food: User.tuntianData.foodcnt (decimal text), then
//     "refreshTuntianData"
// Both forms book a fixed id to its own counter, gains and costs alike.
#pragma once

#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

namespace ZUVOItemId {
constexpr int64_t Coin = 1, Diamond = 2, Experience = 5, Equipment = 6, Soul4 = 96, Soul3 = 97, Soul1 = 98,
                  Soul2 = 99, ForgePoint = 100, Food = 80005;
} // namespace ZUVOItemId

// The count of the first ZUVO_Item row with that id (0 without one).
// Ids and counts may be numbers or decimal texts.
double ZUVOItemCount(const nlohmann::json& itemId);

// One signed change. 0 does nothing. A bag row that falls to 0 or below
// is removed; a gain without a row appends {uid, itemid, count} as texts.
// When several rows carry the id, a gain goes to the first and a cost is
// taken from them in order, each giving what it holds until it is paid.
// Bag changes end with ZUVORefreshItem().
void ZUVOItemDeduct(const nlohmann::json& itemId, const nlohmann::json& change);

// A cost: the count falls by cost, as ZUVOItemDeduct(itemId, -cost) would
// make it fall; a cost of -2^63 gains 2^63-1 instead of overflowing. Costs
// are booked through this, so a number from a reply is never negated bare.
void ZUVOItemSpend(const nlohmann::json& itemId, const nlohmann::json& cost);

// A list of {itemid, count} changes in order. Bag rows are clamped at 0
// and kept, a cost going on to the next rows of the item; an entry whose
// id or count no whole number holds is left out. ZUVORefreshItem() runs
// once at the end, whatever the list held.
void ZUVOItemDeductTable(const nlohmann::json& changes);

// a + b, a - b and a * b for counts, currencies and times the server sends:
// held at the ends of the 64-bit type instead of wrapping.
int64_t ZUVOAddCounts(int64_t a, int64_t b);
int64_t ZUVOSubCounts(int64_t a, int64_t b);
int64_t ZUVOMulCounts(int64_t a, int64_t b);
// a / b rounded up for a divisor b > 0; 0 for a of 0 or below.
int64_t ZUVOCeilDivCounts(int64_t a, int64_t b);

// Sets the coin total: the top bar shows the difference, then User.ucoin
// is the total.
void ZUVOsetUserCoin(const nlohmann::json& total);

class Reply;

// What a getBag payload gives: the pieces (element 2) only, the pieces and
// the items (element 3), or both as the login reads them, without the
// pieces whose picindex is 0.
enum class BagReading { Pieces, Whole, Login };

// The one reading of a granted getBag payload: its pieces take the place of
// ZUVO_Equipment and, unless only the pieces are read, its items that of
// ZUVO_Item; then the bag views are rebuilt. A list read that is no list
// raises a GameError and changes nothing.
void ZUVOPlaceBag(const Reply& payload, BagReading reading);

// How a reload answers a refused payload: with its message, or not at all.
enum class BagRefusal { Prompt, Silent };

// Asks the server for the bag (getBag), places it as ZUVOPlaceBag does and
// dispatches the refreshes of the lists it replaced; then runs once the
// lists are in place.
void ZUVOReloadBag(std::function<void()> then = {}, BagReading reading = BagReading::Whole,
                   BagRefusal refusal = BagRefusal::Prompt);
