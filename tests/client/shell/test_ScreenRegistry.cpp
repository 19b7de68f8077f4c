/*
 * Checks that registering a screen under a used id drops the old entry's jumps, while jumps from
 * other entries or set by hand survive.
 */
#include "Layer/ScreenRegistry.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenRegistryTest, AnEntryThatReplacesAnotherTakesItsJumpsAway)
{
    ScreenRegistry r;
    r.screen({.id = 5, .className = "Before", .jumps = {70, 71}});
    r.screen({.id = 6, .className = "Other", .jumps = {72}});
    r.jump(73, [](MainScreen&, const nlohmann::json&) {});
    // 71 is in both lists, so it must still resolve after the replacement; only 70 goes.
    r.screen({.id = 5, .className = "After", .jumps = {71, 74}});
    EXPECT_EQ(std::string(r.find(5)->className), "After");
    EXPECT_FALSE(r.findJump(70)) << "the replaced entry's own jump";
    for (int kept : {71, 72, 73, 74})
        EXPECT_TRUE(r.findJump(kept)) << kept;
}

TEST(ScreenRegistryTest, AJumpSetByHandOutlivesTheEntryThatHadItsFunction)
{
    ScreenRegistry r;
    r.screen({.id = 5, .jumps = {70}});
    r.jump(70, [](MainScreen&, const nlohmann::json&) {});
    r.screen({.id = 5});
    ASSERT_TRUE(r.findJump(70));
}

} // namespace
