// What a guide step shows by its numbers: the tip mask's picture, the
// speaker's portrait and the steps that move on by themselves.
#include <gtest/gtest.h>

#include <string>

#include "Layer/GuideLayer/GuideSteps.h"

namespace {

using namespace guide_steps;

// Feeds fixed rows of numbers to three free functions and compares each answer with a literal, so
// it needs no scene, server or fixture. A step is a pair of guide and step number, and the order
// within the pair matters. Every check streams its numbers, so a failure names the row that broke.
TEST(GuideSteps, TipPictureOfEveryShapedStep)
{
    struct Case {
        int main, sub;
        const char* picture;
    };
    // Rows are grouped by picture. Guides 5 and 7 share the picture at each step from 2 to 7: step
    // 6 gives bg_yindao_01.png in both.
    const Case cases[] = {
        {5, 3, "bg_yindao_04.png"}, {7, 3, "bg_yindao_04.png"},
        {3, 4, "bg_yindao_10.png"}, {4, 2, "bg_yindao_10.png"}, {5, 2, "bg_yindao_10.png"},
        {7, 2, "bg_yindao_10.png"}, {8, 4, "bg_yindao_10.png"}, {9, 6, "bg_yindao_10.png"},
        {5, 4, "bg_yindao_06.png"}, {7, 4, "bg_yindao_06.png"},
        {3, 8, "bg_yindao_02.png"}, {5, 5, "bg_yindao_02.png"}, {5, 7, "bg_yindao_02.png"},
        {7, 5, "bg_yindao_02.png"}, {7, 7, "bg_yindao_02.png"}, {9, 4, "bg_yindao_02.png"},
        {3, 6, "bg_yindao_01.png"}, {5, 6, "bg_yindao_01.png"}, {7, 6, "bg_yindao_01.png"}, {9, 8, "bg_yindao_01.png"},
        {4, 4, "bg_yindao_11.png"}, {4, 5, "bg_yindao_12.png"}, {8, 2, "bg_yindao_03.png"}, {9, 3, "bg_yindao_13.png"},
    };
    for (const auto& c : cases) {
        const char* picture = tipPictureOf(c.main, c.sub);
        // A missing picture is a null pointer, and the assert ends the test at the first such row.
        ASSERT_NE(picture, nullptr) << c.main << ", " << c.sub;
        EXPECT_STREQ(picture, c.picture) << c.main << ", " << c.sub;
    }
    // Steps beside them, and the same numbers swapped, have no shape.
    for (auto [main, sub] : {std::pair{3, 5}, {4, 3}, {1, 1}, {3, 5}, {2, 8}, {6, 3}, {1005, 3}})
        EXPECT_EQ(tipPictureOf(main, sub), nullptr) << main << ", " << sub;
}

TEST(GuideSteps, SpeakerPictureByIndexAndJob)
{
    // Indexes outside 1 to 5 give an empty string; -1 is left to the loop below because its
    // picture depends on the job.
    const std::pair<int, std::string> cases[] = {
        {1, "role_yindao_01.png"}, {2, "role_yindao_04.png"}, {3, "role_yindao_03.png"},
        {4, "role_yindao_05.png"}, {5, "role_yindao_00.png"}, {0, ""}, {6, ""}, {-2, ""},
    };
    for (const auto& [index, picture] : cases)
        EXPECT_EQ(speakerPicture(index, 2), picture) << index;
    for (int job : {1, 2, 3})
        EXPECT_EQ(speakerPicture(-1, job), "role_yindao_01_" + std::to_string(job) + ".png");
}

TEST(GuideSteps, OnlyFourStepsMoveOnByThemselves)
{
    for (auto [main, sub] : {std::pair{1003, 3}, {1005, 3}, {1005, 9}, {1005, 11}})
        EXPECT_TRUE(selfAdvancing(main, sub)) << main << ", " << sub;
    // Near misses: 10 lies between the listed 9 and 11, and (11, 1005) is a listed pair reversed.
    for (auto [main, sub] : {std::pair{1003, 2}, {1005, 4}, {1005, 10}, {1006, 3}, {3, 1005}, {11, 1005}})
        EXPECT_FALSE(selfAdvancing(main, sub)) << main << ", " << sub;
}

} // namespace
