/*
 * Registers a role-level check that raises isTenPrize and redraws the bottom bar's marks when item
 * 14 is held and ulv is at least 10.
 */
#include "Layer/BackpackLayer/BagRedDots.h"

#include "Layer/ScreenRegistry.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOCheckState.h"
#include "Singleton/ZUVOItems.h"

// The bag family: for now its red-dot rule only.
void registerBackpackFamily(ScreenRegistry& r) { r.redDot(RedDotCheck::RoleLevel, "tenPrize", ZUVOTenPrize); }

void ZUVOTenPrize()
{
    // Only raises the flag; booking item 14's reply clears it.
    User& user = User::getInstance();
    if (ZUVOItemCount(14) != 0 && user.ulv >= 10) {
        user.isTenPrize = true;
        ZUVORedrawBottomBarMarks();
    }
}
