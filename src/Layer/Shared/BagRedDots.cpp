/*
 * Sets a flag on the shared User and then redraws the bottom bar's marks.
 */
#include "Layer/Shared/BagRedDots.h"

#include "Singleton/User.h"
#include "Singleton/ZUVOCheckState.h"
#include "Singleton/ZUVOItems.h"

void ZUVOTenPrize()
{
    User& user = User::getInstance();
    if (ZUVOItemCount(14) != 0 && user.ulv >= 10) {
        user.isTenPrize = true;
        ZUVORedrawBottomBarMarks();
    }
}
