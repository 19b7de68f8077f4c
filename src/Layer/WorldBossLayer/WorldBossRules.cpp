/*
 * Turns server times in seconds and the server's JSON into the values and texts of the world-boss
 * screens. readInfoRecord and readOwnEntry check a record's fields and hand its JSON on unchanged;
 * the functions that take plain JSON fall back to a default when a field is unreadable. hourOf,
 * isOpen and secondsToOpen share secondOfDay, so they agree on where a day starts. bossState
 * compares with the position that currentBoss gives, and anyClaimable and freshOrder read the
 * getts states that exclusiveTiers rewrites in its copy.
 */
#include "Layer/WorldBossLayer/WorldBossRules.h"

#include <cmath>
#include <cstdio>

#include "Singleton/Reply.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"

namespace worldboss {

namespace {

constexpr int64_t kDay = 86400;

// The 28800 s shift is UTC+8, so ts 0 falls at 08:00. Adding kDay before the second remainder
// keeps a negative sum within 0 to 86399.
int64_t secondOfDay(int64_t ts) { return (ZUVOAddCounts(ts, 28800) % kDay + kDay) % kDay; }

} // namespace

nlohmann::json readOwnEntry(const Reply& entry)
{
    // The numbers are dropped: asNumber is called for its check alone.
    for (const char* key : {"ts", "nts", "atk", "myrank"})
        (void)entry[key].asNumber();
    return entry.json();
}

nlohmann::json readInfoRecord(const Reply& record)
{
    const Reply bosses = record[2].list();
    for (int i = 1; i <= static_cast<int>(bosses.size()); ++i)
        for (const char* key : {"bossid", "temphp", "sumhp"})
            (void)bosses[i][key].asNumber();
    const Reply ranking = record[3].list();
    for (int i = 1; i <= static_cast<int>(ranking.size()); ++i)
        (void)ranking[i]["atk"].asNumber();
    readOwnEntry(record[4]);
    return record.json();
}

int hourOf(int64_t ts) { return static_cast<int>(secondOfDay(ts) / 3600); }

bool isOpen(int64_t ts)
{
    const int hour = hourOf(ts);
    return hour == 12 || hour == 19;
}

int64_t secondsToOpen(int64_t ts)
{
    const int64_t s = secondOfDay(ts);
    const int hour = hourOf(ts);
    if (hour < 12)
        return 43200 - s;
    if (hour < 19)
        return 68400 - s;
    // 129600 s is 36 h, noon of the next day: at 20:00, s is 72000 and 57600 s (16 h) remain.
    return 129600 - s;
}

std::string clockText(int64_t seconds)
{
    return ZUVOReturnTimeStr(seconds, true);
}

std::string spacedClockText(int64_t seconds)
{
    std::string spaced;
    for (char c : clockText(seconds))
        spaced += c == ':' ? std::string(" : ") : std::string(1, c);
    return spaced;
}

std::string minuteText(int64_t seconds)
{
    // A wait that has run out shows "00 : 00". Whole hours are dropped, so 3661 gives "01 : 01".
    seconds = std::max<int64_t>(seconds, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%02lld : %02lld", static_cast<long long>(seconds % 3600 / 60),
                  static_cast<long long>(seconds % 60));
    return text;
}

int currentBoss(const nlohmann::json& bosses)
{
    int current = 1;
    if (!bosses.is_array())
        return current;
    for (size_t i = 0; i < bosses.size(); ++i) {
        const auto& boss = bosses[i];
        // i counts from 0 and positions from 1, so one past the killed boss is i + 2. With the
        // last of five killed the result is 6, and bossState calls all five Killed. An unreadable
        // temphp does not count as killed.
        if (boss.is_object() && boss.contains("temphp") && tryServerNumber(boss["temphp"]) == 0.0)
            current = static_cast<int>(i) + 2;
    }
    return current;
}

BossState bossState(int position, int current)
{
    if (position < current)
        return BossState::Killed;
    return position == current ? BossState::Current : BossState::Locked;
}

double healthPercent(double left, double full)
{
    if (!(full > 0))
        return 0;
    // 50 of 100 shows 49, and 49.2 per cent also shows 49. Exactly 1, 100 and above, and 0 and
    // below pass unchanged.
    double p = left / full * 100;
    if (p > 1 && p < 100)
        p = std::ceil(p) - 1;
    else if (p > 0 && p < 1)
        p = 1;
    return p;
}

std::string damageText(const nlohmann::json& atk, const std::string& unit)
{
    const double value = tryServerNumber(atk).value_or(0);
    // 12345 becomes "1.2" plus the unit, while exactly 10000 still shows as it came.
    if (value > 10000) {
        char text[64];
        std::snprintf(text, sizeof text, "%.01f", value / 10000);
        return text + unit;
    }
    return atk.is_null() ? "" : serverText(atk);
}

std::string placeText(int64_t atk, int64_t rank, const std::string& bucketFormat)
{
    auto bucket = [&](int n) {
        std::string text = bucketFormat;
        if (auto at = text.find("%d"); at != std::string::npos)
            text.replace(at, 2, std::to_string(n));
        return text;
    };
    // Tested first, because without damage the rank must not count. After that the largest bucket
    // is tried first: rank 1001 gives bucket 1000, rank 100 shows itself.
    if (atk == 0)
        return bucket(100000);
    if (rank > 10000)
        return bucket(10000);
    if (rank > 1000)
        return bucket(1000);
    if (rank > 100)
        return bucket(100);
    return std::to_string(rank);
}

int64_t reviveEnd(int64_t ownTs) { return ownTs + 60; }

nlohmann::json exclusiveTiers(const nlohmann::json& entries)
{
    nlohmann::json shown = entries.is_array() ? entries : nlohmann::json::array();
    int64_t reached = 0; // the best rank tier reached so far (lowest id)
    for (const auto& entry : shown) {
        const int64_t id = tryRecordWhole(entry, "gid", Whole::Truncate).value_or(0);
        if (id >= 1061 && id <= 1065 && ZUVORecordText(entry, "getts") != "0" && (reached == 0 || id < reached))
            reached = id;
    }
    if (reached == 0)
        return shown;
    for (auto& entry : shown) {
        const int64_t id = tryRecordWhole(entry, "gid", Whole::Truncate).value_or(0);
        // With 1063 reached, 1064 and 1065 become "2" while 1061 and 1062 keep their state.
        if (id > reached && id <= 1065 && entry.is_object())
            entry["getts"] = "2";
    }
    return shown;
}

bool anyClaimable(const nlohmann::json& entries)
{
    if (entries.is_array())
        for (const auto& entry : entries)
            if (ZUVORecordText(entry, "getts") == "1")
                return true;
    return false;
}

std::vector<size_t> freshOrder(const nlohmann::json& entries)
{
    std::vector<size_t> order;
    if (!entries.is_array())
        return order;
    // One pass per state keeps list order within a group: states 0, 2, 1, 1 give positions 2, 3,
    // 0, 1.
    for (const char* state : {"1", "0"})
        for (size_t i = 0; i < entries.size(); ++i)
            if (ZUVORecordText(entries[i], "getts") == state)
                order.push_back(i);
    for (size_t i = 0; i < entries.size(); ++i) {
        const std::string s = ZUVORecordText(entries[i], "getts");
        if (s != "1" && s != "0")
            order.push_back(i);
    }
    return order;
}

} // namespace worldboss
