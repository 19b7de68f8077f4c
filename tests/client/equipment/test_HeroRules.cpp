// The hero screen's rules at their edges: the general tabs' level and VIP
// locks, and the portrait drag's tap, snap and swipe distances.
#include <gtest/gtest.h>

#include "Layer/EquipmentLayer/HeroRules.h"

namespace {

TEST(HeroRulesTest, GeneralTabsOpenAtTheirLevelOrTheirVip)
{
    struct {
        int tab;
        int64_t level, vip;
        bool locked;
    } cases[] = {
        {0, 1, 0, false},  {1, 1, 0, false},  {2, 29, 1, true}, {2, 30, 0, false}, {2, 1, 2, false},
        {3, 49, 3, true},  {3, 50, 0, false}, {3, 1, 4, false}, {3, 30, 2, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hero::tabLocked(c.tab, c.level, c.vip), c.locked)
            << "tab " << c.tab << " level " << c.level << " vip " << c.vip;
}

// On the 640 px portrait panel a quarter is 160 px.
TEST(HeroRulesTest, DragsEndAsTapSnapOrSwipe)
{
    using hero::Drag;
    struct {
        float d;
        int shown, generals;
        Drag result;
    } cases[] = {
        {49, 1, 0, Drag::Tap},       {-49, 2, 1, Drag::Tap},       {50, 2, 1, Drag::Snap},
        {160, 2, 1, Drag::Snap},     {161, 2, 1, Drag::Previous},  {161, 1, 3, Drag::Snap},
        {-161, 1, 0, Drag::Snap},    {-161, 1, 1, Drag::Next},     {-161, 2, 1, Drag::Snap},
        {-161, 3, 3, Drag::Next},    {-161, 4, 3, Drag::Snap},     {-500, 2, 2, Drag::Next},
    };
    for (const auto& c : cases)
        EXPECT_EQ(hero::dragResult(c.d, 640, c.shown, c.generals), c.result)
            << "d " << c.d << " shown " << c.shown << " generals " << c.generals;
}

} // namespace
