/*
 * Decides whether the home page's gift buttons show and whether something can be claimed, from the
 * gift record, the design table and the clock. The two retention checks read the same element of
 * the gift record, while the food check compares the current time with the last claim. Only the
 * food check has a side effect: it may send an event asking for the camp record.
 */
#include "Layer/Shared/GiftRedDots.h"

#include <algorithm>
#include <ctime>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"

namespace {

// giftData[2][n] (1-based), or null.
nlohmann::json giftPart(int n)
{
    const nlohmann::json& g = User::getInstance().giftData;
    if (!g.is_array() || g.size() < 2 || !g[1].is_array() || g[1].size() < static_cast<size_t>(n))
        return nullptr;
    return g[1][n - 1];
}

} // namespace

bool ZUVOKeepTimeIsShow()
{
    double stage = tryServerNumber(giftPart(10)).value_or(0);
    double maxDay = 0;
    configures::designTable("cfg_giftreturn").forEachRow([&](const std::string&, const configures::DesignRow& r) {
        maxDay = std::max<double>(maxDay, r.number("day").value_or(0));
    });
    // Shows the button until the stage reaches the largest day in the table; with no rows the
    // largest day is 0.
    return stage < maxDay;
}

bool ZUVOKeepTimeCanReceive()
{
    return tryServerNumber(giftPart(10)).value_or(0) + 1 < User::getInstance().loginday;
}

bool ZUVOShouLiangCanReceive()
{
    User& user = User::getInstance();
    std::tm now = ZUVOLocalTime(user.ts);
    // Starting from the current time makes a missing camp record read as just claimed, so the
    // answer is then false.
    std::tm last = now;
    // Asked once while the camp record is missing: the camp panel's reload
    // is out, and asking every second would queue reload after reload.
    static bool campAsked = false;
    if (!user.tuntianData.is_object()) {
        if (!campAsked)
            ZUVODispatchEvent("upBarrackRequest");
        campAsked = true;
    } else {
        campAsked = false;
        last = ZUVOLocalTime(tryRecordWhole(user.tuntianData, "freegetts", Whole::Truncate).value_or(0));
    }
    auto windowOf = [](int hour) { return hour >= 12 && hour < 14 ? 1 : hour >= 18 && hour < 20 ? 2 : 0; };
    int window = windowOf(now.tm_hour);
    if (window == 0)
        return false;
    bool otherDay = now.tm_year != last.tm_year || now.tm_mon != last.tm_mon || now.tm_mday != last.tm_mday;
    // A claim at 13:00 blocks the rest of window 1 but not 18:30 the same day, which is window 2.
    // A missing claim time reads as 0, a day long past, and leaves the food open.
    return otherDay || windowOf(last.tm_hour) != window;
}
