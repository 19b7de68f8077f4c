// The hero screen's rules, apart from its screen: which general tabs the
// player's level or VIP opens, and what a drag on the portrait ends as.
#pragma once

#include <array>
#include <cstdint>

namespace hero {

// The level and the VIP of general tabs 1 to 3 (tab 0 is the role's):
// reaching either opens the tab.
inline constexpr std::array<int, 3> kTabLevels{0, 30, 50};
inline constexpr std::array<int, 3> kTabVips{0, 2, 4};

// Tab t (0 the role, 1 to 3 the generals) stays locked while both the
// level and the VIP are below its own.
bool tabLocked(int tab, int64_t level, int64_t vip);

enum class Drag { Tap, Snap, Previous, Next };
// A drag of d px on a portrait panel `width` wide, with the owner at
// position `shown` (1 the role, 2 to 4 the general tabs) and `generals` on
// stage: under 50 px a tap; past a quarter of the width a swipe to the
// neighbouring owner where there is one; else the portrait only snaps back.
Drag dragResult(float d, float width, int shown, int generals);

} // namespace hero
