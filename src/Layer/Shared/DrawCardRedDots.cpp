/*
 * Raises flags on the user when a free draw is ready or a stack of fragments is large enough to
 * compose, and has the bottom bar redraw its marks after each.
 */
#include "Layer/Shared/DrawCardRedDots.h"

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOCheckState.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"

void ZUVOJiuGuanNew()
{
    User& user = User::getInstance();
    const nlohmann::json& draw = user.getPartnerDrawData;
    // The draw state may be an array or an object keyed by number: entry 2 is draw[1] or
    // draw["2"]. Anything else gives null, which the is_object tests below skip.
    auto entry = [&](int n) -> nlohmann::json {
        if (draw.is_array() && draw.size() >= static_cast<size_t>(n))
            return draw[n - 1];
        if (draw.is_object() && draw.contains(std::to_string(n)))
            return draw[std::to_string(n)];
        return nullptr;
    };
    auto cd = [](int row) {
        const auto* r = configures::designRow("cfg_draw", static_cast<int64_t>(row));
        return r ? r->number("cd").value_or(0) : 0;
    };
    nlohmann::json wine = entry(1), divine = entry(2);
    // The free draw's cool-down has run out.
    auto freeNow = [&](const nlohmann::json& record, int row) {
        // With freedrawcd 1000 and cd 600, a ts of 1600 leaves 0 and the draw is free; a ts of
        // 1599 leaves 1 and it is not.
        return ZUVORecordNumber(record, "freedrawcd") + cd(row) - ZUVORecordNumber(record, "ts") < 0.5;
    };
    if (wine.is_object() && freeNow(wine, 1) && ZUVORecordNumber(wine, "lasttimes") > 0) {
        user.isZhaoMuNormalFree = true;
        ZUVORedrawBottomBarMarks();
    }
    if (divine.is_object() && freeNow(divine, 2)) {
        user.isZhaoMuFree = true;
        ZUVORedrawBottomBarMarks();
    }
    for (const auto& row : ZUVO_Item) {
        int64_t id = tryRecordWhole(row, "itemid", Whole::Truncate).value_or(0);
        // Only this id range is looked up as fragments. One sufficient stack settles the flag, so
        // the loop ends there.
        if (id < 90001 || id > 99999)
            continue;
        const auto* fragment = configures::designRow("cfg_fragment", id);
        if (fragment && ZUVORecordNumber(row, "count") >= fragment->number("amount").value_or(0)) {
            user.isWuHunHecheng = true;
            ZUVORedrawBottomBarMarks();
            break;
        }
    }
}
