// The farm's general list by class and the walking soldiers on the
// headless clock.
#include "../camp/CampTestEnv.h"

#include "Layer/FightLayer/FarmGeneralsLayer.h"
#include "Layer/Shared/PerpleActionLayer.h"
#include "Singleton/ZUVOEvents.h"
#include "ui/ListView.h"

namespace {

using nlohmann::json;

class FarmScreensTest : public CampTestEnv {
protected:
    void SetUp() override
    {
        CampTestEnv::SetUp();
        // Classes 1, 2 and 1 give each filter its own count: three generals for all, two for class
        // 1 and one for class 2.
        ZUVO_Generals[0]["mainp"] = "1";
        ZUVO_Generals[1]["mainp"] = "2";
        ZUVO_Generals[2]["mainp"] = "1";
    }
};

TEST_F(FarmScreensTest, GeneralListShowsTheChosenClassOnly)
{
    auto list = FarmGeneralsLayer::create(0);
    root->addChild(list, 5);
    EXPECT_FALSE(list->classButton(FarmGeneralsLayer::kAllButton)->isTouchEnabled()) << "all is chosen";
    EXPECT_EQ(list->list()->getItems().size(), 3u);

    tap(list->classButton(2));
    EXPECT_EQ(list->filter(), 2);
    EXPECT_EQ(list->list()->getItems().size(), 1u);
    tap(list->classButton(1));
    EXPECT_EQ(list->list()->getItems().size(), 2u);

    // The event takes the open list off the scene, so the list has to be opened again to show
    // changed generals.
    ZUVODispatchEvent("farmGenerals");
    EXPECT_FALSE(list->parent());
}

TEST_F(FarmScreensTest, EachSoldierGoesBackToItsStartAfterTwentyFiveSteps)
{
    auto soldiers = PerpleActionLayer::create();
    root->addChild(soldiers, 30);
    ASSERT_EQ(soldiers->children().size(), 6u);
    // One step lasts 8 frames of 1/24 s; 25 steps take 25/3 s.
    advance(24.0 / 3);
    const auto& right = soldiers->children()[0]; // kind 1, soldier 1: from -80, 960 px on
    // After 8 s the soldier has done 24 steps of 40 px and stands at -80 + 960 = 880.
    EXPECT_NEAR(right->getPositionX(), -80 + 24 * 40, 3);
    // The 25th step takes 1/3 s. The extra 0.025 s passes its end so that the return has happened,
    // and at 120 px a second the new walk adds about 3 px at most.
    advance(1.0 / 3 + 0.025);
    EXPECT_NEAR(right->getPositionX(), -80, 3);
    const auto& left = soldiers->children()[3]; // kind 2, soldier 1
    EXPECT_NEAR(left->getPositionX(), 720, 3);
}

} // namespace
