/*
 * Works out tab locks and drag results purely from the numbers passed in, keeping no state.
 */
#include "Layer/EquipmentLayer/HeroRules.h"

#include <cmath>

namespace hero {

bool tabLocked(int tab, int64_t level, int64_t vip)
{
    if (tab < 1 || tab > 3)
        return false;
    const auto t = static_cast<size_t>(tab - 1);
    return level < kTabLevels[t] && vip < kTabVips[t];
}

Drag dragResult(float d, float width, int shown, int generals)
{
    if (std::fabs(d) < 50)
        return Drag::Tap;
    if (std::fabs(d) <= width / 4)
        return Drag::Snap;
    // With one general, shown 2 and a long left drag, 2 <= 1 fails and the portrait snaps back.
    if (d > 0 && shown > 1)
        return Drag::Previous;
    if (d < 0 && shown <= generals)
        return Drag::Next;
    return Drag::Snap;
}

} // namespace hero
