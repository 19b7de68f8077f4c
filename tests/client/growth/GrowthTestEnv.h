// The growth tests' world: the hero family's server fixture with the growth
// family's own openers, the guild skill table's discounting rows, and the
// coin count the top bar shows.
#pragma once

#include "../equipment/HeroTestEnv.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Singleton/ZUVOData.h"

void registerEquipmentGrowthFamily(ScreenRegistry& registry);

// The hero root that also keeps the touch block's state.
class GrowthRootLayer : public HeroRootLayer {
public:
    void createSwallowLayer() override
    {
        blocked = true;
        ++blocks;
    }
    void removeSwallowLayer() override { blocked = false; }
    bool blocked = false;
    int blocks = 0;
};

class GrowthServerTest : public HeroServerTest {
protected:
    void SetUp() override
    {
        HeroServerTest::SetUp();
        toolRoot->removeFromParent();
        growthRoot = std::make_shared<GrowthRootLayer>();
        growthRoot->hasBottomBar = true;
        heroRoot = growthRoot;
        toolRoot = growthRoot;
        scene->addChild(toolRoot, 0, int64_t{RootLayer::kTag});
        registerEquipmentGrowthFamily(ZUVOScreens());
    }
    void TearDown() override
    {
        growthRoot.reset();
        HeroServerTest::TearDown();
    }
    engine::Ptr<GrowthRootLayer> growthRoot;
    // The icon a growth screen is opened for, on the root layer.
    engine::Ptr<EquipmentSprite> iconFor(const nlohmann::json& piece)
    {
        auto icon = EquipmentSprite::create(1, 1, static_cast<int>(ZUVORecordWhole(piece, "etype", Whole::Floor)), piece);
        toolRoot->addChild(icon);
        return icon;
    }
    // A learned guild skill under that member field: row 101 discounts 10 %,
    // row 203 30 %.
    static void guildSkill(const char* field, int64_t row) { ZUVO_Club_Person = {{field, row}}; }
    const nlohmann::json* pieceOf(int64_t eid) const
    {
        for (const auto& p : ZUVO_Equipment)
            if (ZUVORecordWhole(p, "eid", Whole::Floor) == eid)
                return &p;
        return nullptr;
    }
    // Frames on the headless clock.
    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().drawFrame();
    }
};
