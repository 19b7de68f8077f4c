/*
 * Keeps the arithmetic of the four-building manor free of widgets. convert() must run once on each
 * fresh server record; after that the time fields hold durations, which readyAmount() and
 * upgradeProgress() take as plain seconds. The other functions change nothing and answer unknown
 * types and null rows with neutral values.
 */
#include "Layer/PlunderLayer/ManorRules.h"

#include <algorithm>
#include <cmath>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOItems.h"

namespace manor {

namespace {

// Record fields and product of one building. Type 1 has no collect field and product 0, so callers
// must expect a null from collectField().
struct Fields {
    const char* level;
    const char* upgrade;
    const char* collect;
    int64_t item;
};
constexpr Fields kFields[kTypes] = {{"citylv", "citytime", nullptr, 0},
                                    {"foodlv", "foodtime", "foodgetcd", 80005},
                                    {"moneylv", "moneytime", "moneygetcd", 1},
                                    {"forgelv", "forgetime", "forgegetcd", 512}};

const Fields* fieldsOf(int type) { return type >= 1 && type <= kTypes ? &kFields[type - 1] : nullptr; }

} // namespace

const char* levelField(int type) { return fieldsOf(type) ? fieldsOf(type)->level : ""; }
const char* upgradeField(int type) { return fieldsOf(type) ? fieldsOf(type)->upgrade : ""; }
const char* collectField(int type) { return fieldsOf(type) ? fieldsOf(type)->collect : nullptr; }
int64_t product(int type) { return fieldsOf(type) ? fieldsOf(type)->item : 0; }

int64_t number(const nlohmann::json& record, const char* field)
{
    return ZUVORecordWhole<int64_t>(record, field, Whole::Floor);
}

int level(const nlohmann::json& record, int type)
{
    return static_cast<int>(std::clamp<int64_t>(number(record, levelField(type)), 0, kMaxLevel));
}

// Upgrade ends become seconds left and last collections become seconds elapsed. At time 1000 an
// end of 1600 gives 600 and a collection at 700 gives 300. A second run on the same record would
// spoil both. Zero stays zero.
void convert(nlohmann::json& record)
{
    if (!record.is_object())
        return;
    const int64_t now = number(record, "nowts");
    for (int t = 1; t <= kTypes; ++t) {
        if (const int64_t end = number(record, upgradeField(t)); end != 0)
            record[upgradeField(t)] = ZUVOSubCounts(end, now);
        if (const char* cd = collectField(t))
            if (const int64_t last = number(record, cd); last != 0)
                record[cd] = ZUVOSubCounts(now, last);
    }
}

const configures::DesignRow* row(int type, int lv)
{
    return lv >= 1 ? configures::designRow("cfg_lingdi", int64_t{type} * 100 + lv) : nullptr;
}

int64_t rowNumber(const configures::DesignRow* row, const char* field)
{
    return row ? row->number(field).value_or(0) : 0;
}

// Only whole minutes count, then whole periods: 659 seconds with a period of 300 are 600, so 2
// periods, and at 10 each that is 20.
int64_t readyAmount(int64_t elapsed, const configures::DesignRow* row)
{
    const int64_t period = rowNumber(row, "collecttime");
    if (period <= 0 || elapsed <= 0)
        return 0;
    const int64_t periods = elapsed / 60 * 60 / period;
    const int64_t storage = rowNumber(row, "storage");
    const int64_t produce = rowNumber(row, "produce");
    // Enough periods to pass the storage return it directly, which also keeps the product from
    // overflowing after a long absence. With storage 25 and 10 a period, the third period gives
    // 25.
    return produce > 0 && periods >= storage / produce + 1 ? storage : std::min(produce * periods, storage);
}

// Strictly more than six periods' worth: at 10 a period, 60 is not enough and 61 is.
bool plentiful(int64_t ready, const configures::DesignRow* row) { return ready > 6 * rowNumber(row, "produce"); }

// Rounded down, so 100 appears only when no time is left. A building without a build time counts
// as done.
int upgradeProgress(int64_t left, int64_t needtime)
{
    if (needtime <= 0)
        return 100;
    const double done = (1.0 - static_cast<double>(left) / static_cast<double>(needtime)) * 100;
    return static_cast<int>(std::clamp(std::floor(done), 0.0, 100.0));
}

int64_t cooldownAfterCollect(int64_t elapsed)
{
    const int64_t left = ZUVOSubCounts(kCollectCooldown, elapsed);
    return left < 0 ? kCollectCooldown : left;
}

// Five for each started ten minutes, at least five: 600 seconds cost 5 and 601 cost 10.
int64_t speedUpPrice(int64_t secondsLeft) { return 5 * std::max<int64_t>(1, ZUVOCeilDivCounts(secondsLeft, 600)); }

} // namespace manor
