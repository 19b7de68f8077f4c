/*
 * Checks the battle scenery by itself on a bare panel, with a faked clock choosing the hour. A
 * test builds the scenery, then picks a kind of fight and shows it, and reads back the background,
 * ground animation, visible panel and number of switch effects. Trees and shakes move as advance
 * draws frames, which lets positions be worked out from elapsed time. Further tests check that the
 * layouts hold the expected widgets and that leaving the scene stops the animations; the last one
 * reaches the scenery through the real battle panel.
 */
#include "BattleTestEnv.h"

#include "engine/base/SourceRoot.h"
#include "engine/scene/Sprite.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/LayoutTimeline.h"
#include "ui/TimelineLibrary.h"
#include "ui/Widget.h"

namespace {

// The half-unit tolerance absorbs rounding; moving nodes are given a wider one. The ASSERT leaves
// only this helper, so after a null node the calling test still goes on.
void expectAt(const engine::Ptr<engine::Node>& node, float x, float y, float tolerance = 0.5f)
{
    ASSERT_TRUE(node);
    EXPECT_NEAR(node->getPositionX(), x, tolerance);
    EXPECT_NEAR(node->getPositionY(), y, tolerance);
}

} // namespace

// The scenery on a bare panel, so no fight loop restarts it meanwhile.
class SceneryTest : public ClientTestEnv {
protected:
    void SetUp() override
    {
        ClientTestEnv::SetUp();
        auto& files = engine::FileUtils::instance();
        // FileUtils is one shared instance, so the paths are kept here and put back in TearDown.
        // The paths set next let layouts and pictures be found from the source root.
        savedPaths = files.searchPaths();
        files.setSearchPaths(ZUVOSearchPaths(files.writablePath(), engine::sourceRoot()));
        // The hour has to be set before build, which picks the background and the night shade from
        // it. 8 is a daytime hour.
        clock = &installFake<FakeClock>();
        clock->hour = 8;
        panel = engine::Node::create();
        topLay = engine::Node::create();
        topLay->setContentSize({640, 260});
        // The resting height of 560 is the value to which the shake tests expect this node to
        // return.
        topLay->setPosition(engine::Vec2(0, 560));
        panel->addChild(topLay, 10);
        root->addChild(panel, 1);
    }
    void TearDown() override
    {
        // The panel leaves the tree first, while the search paths and the base fixture are still
        // in place.
        panel->removeFromParent();
        engine::FileUtils::instance().setSearchPaths(savedPaths);
        ClientTestEnv::TearDown();
    }
    // The lambda reads cut whenever it is called, so a test can end the fight after the scenery
    // has been built.
    void build() { scenery.build(panel.get(), topLay, [this] { return cut; }); }
    // Turns seconds into frames of 0.025 s. Adding 0.5 rounds to the nearest frame, since a
    // quotient such as 0.65 / 0.025 may fall just short of 26 and would be cut to 25. Less than
    // half a frame draws nothing.
    void advance(double seconds)
    {
        for (int i = 0, n = static_cast<int>(seconds / 0.025 + 0.5); i < n; ++i)
            engine::Director::instance().drawFrame();
    }
    // The kind is set first, because starting the animation is what shows the scenery for it.
    void show(int type)
    {
        scenery.setFighterBg(type);
        scenery.startFightAnimation();
    }
    engine::Ptr<engine::Node> tree(int i) { return scenery.tree(i); }

    FakeClock* clock = nullptr;
    bool cut = false;
    FightScenery scenery;
    engine::Ptr<engine::Node> panel, topLay;
    std::vector<std::string> savedPaths;
};

// Both sides of each change are covered: hours 6 to 10 and 15 to 16 share one picture, 11 to 14
// have their own, and 17 through midnight to 5 show the night one.
TEST_F(SceneryTest, HourBackgroundChangesAtTheBoundaries)
{
    const std::pair<int, const char*> cases[] = {
        {5, "bg_fight_03.jpg"},  {6, "bg_fight_01.jpg"},  {10, "bg_fight_01.jpg"}, {11, "bg_fight_02.jpg"},
        {14, "bg_fight_02.jpg"}, {15, "bg_fight_01.jpg"}, {16, "bg_fight_01.jpg"}, {17, "bg_fight_03.jpg"},
        {23, "bg_fight_03.jpg"}, {0, "bg_fight_03.jpg"},
    };
    for (auto [h, picture] : cases)
        EXPECT_STREQ(FightScenery::hourScene(h).background, picture) << h;
}

TEST_F(SceneryTest, GuideBackgroundReloadsTheHourAndSetsTheBonfire)
{
    auto& camp = installFake<FakeCamp>();
    auto& guide = installFake<FakeGuide>();
    guide.step = 0;
    build();
    show(FightScenery::FightTower);
    clock->hour = 12;
    // The tower background is showing and the clock has moved from 8 to 12 since build. The guide
    // update reads the hour again and replaces the tower picture with the midday one.
    scenery.updateGuideBg();
    EXPECT_EQ(scenery.backgroundPicture(), "bg_fight_02.jpg");
    guide.step = 1;
    scenery.updateGuideBg();
    // One entry for each update, false at step 0 and true at step 1. Building and showing the
    // scenery set no bonfire, or there would be more entries.
    EXPECT_EQ(camp.bonfire, (std::vector<bool>{false, true}));
}

TEST_F(SceneryTest, BuiltAtNightKeepsNightTreesAndShadeWhenDayComes)
{
    clock->hour = 22;
    build();
    EXPECT_EQ(scenery.backgroundPicture(), "bg_fight_03.jpg");
    const size_t topChildren = topLay->childrenCount();
    EXPECT_EQ(topChildren, 2u); // ground and night shade
    // With the anchor at the top edge, a y of 1136 means that the picture hangs down from there.
    expectAt(scenery.background(), 320, 1136);
    EXPECT_FLOAT_EQ(scenery.background()->getAnchorPoint().y, 1);

    clock->hour = 12;
    // Only the background follows the new hour. The child count of topLay stays at 2, so the shade
    // added at night is still there, and a change of hour does not count as a switch.
    show(1);
    EXPECT_EQ(scenery.backgroundPicture(), "bg_fight_02.jpg");
    EXPECT_EQ(topLay->childrenCount(), topChildren);
    EXPECT_EQ(scenery.switchEffects(), 0);
}

TEST_F(SceneryTest, EachKindShowsItsPanelBackgroundAndGround)
{
    build();
    EXPECT_EQ(scenery.groundAnimation(), "GROUND_ANIMATION_3");
    EXPECT_TRUE(scenery.fightLay()->isVisible());
    ASSERT_TRUE(scenery.towerLay() && scenery.eliteLay());
    ASSERT_TRUE(scenery.towerAction() && scenery.eliteAction());
    // The tower's own animation plays right after build, whereas its action starts when the tower
    // is shown and stops when another kind replaces it.
    EXPECT_TRUE(scenery.towerAnimation()->isPlaying());

    show(5);
    EXPECT_EQ(scenery.backgroundPicture(), "bg_dhoushenta.png");
    EXPECT_EQ(scenery.groundAnimation(), "GROUND_ANIMATION_4");
    EXPECT_TRUE(scenery.towerLay()->isVisible());
    EXPECT_TRUE(scenery.towerAction()->isPlaying());
    EXPECT_FALSE(scenery.fightLay()->isVisible());

    show(6);
    EXPECT_EQ(scenery.backgroundPicture(), "bg_BOSS_jingying.png");
    EXPECT_EQ(scenery.groundAnimation(), "GROUND_ANIMATION_2");
    EXPECT_TRUE(scenery.eliteLay()->isVisible());
    EXPECT_FALSE(scenery.towerLay()->isVisible());
    EXPECT_FALSE(scenery.towerAction()->isPlaying());
    EXPECT_TRUE(scenery.eliteAction()->isPlaying());

    show(7);
    EXPECT_EQ(scenery.backgroundPicture(), "bg_BOSS_shijie_01.png");
    EXPECT_EQ(scenery.groundAnimation(), "GROUND_ANIMATION_1");
    EXPECT_TRUE(scenery.worldLay()->isVisible());
    EXPECT_FALSE(scenery.eliteLay()->isVisible());
    // One effect for each change so far: to 5, to 6 and to 7.
    EXPECT_EQ(scenery.switchEffects(), 3);

    // Shown again: rebuilt, no switch effect.
    auto firstShu = scenery.worldLay()->getChildByName("shu1");
    show(7);
    // 16 and not 32, so the old pieces were removed before the new ones were added. firstShu still
    // holds the old node, which keeps its address from being reused and makes the next comparison
    // reliable.
    EXPECT_EQ(scenery.worldLay()->childrenCount(), 16u);
    EXPECT_NE(scenery.worldLay()->getChildByName("shu1"), firstShu);
    expectAt(scenery.worldLay()->getChildByName("shu16"), 620, 956);
    EXPECT_EQ(scenery.switchEffects(), 3);
}

TEST_F(SceneryTest, SwitchEffectFollowsTheRecordedKindNotTheScenery)
{
    build();
    show(2);
    show(3);
    // Kinds 2 and 3 leave the recorded kind at 1, so showing them counts as no change.
    EXPECT_EQ(scenery.kind(), 1);
    EXPECT_EQ(scenery.switchEffects(), 0);
    // Kind 4 counts as a switch although its ground animation is the one seen after build.
    show(4);
    EXPECT_EQ(scenery.switchEffects(), 1);
    EXPECT_EQ(scenery.groundAnimation(), "GROUND_ANIMATION_3");
    // The ring and streaks come and go.
    const size_t withEffect = panel->childrenCount();
    // Long enough for the effect's two nodes to remove themselves from the panel.
    advance(2);
    EXPECT_EQ(panel->childrenCount(), withEffect - 2);
}

TEST_F(SceneryTest, TreesDriftForNineSecondsThenStartOver)
{
    build();
    expectAt(tree(0), 120, 928);
    expectAt(tree(2), 510, 918);
    EXPECT_EQ(tree(1)->getOpacity(), 0);
    advance(8.9);
    // Both trees cover 48 to the left and 80 upwards, the first in 9 s and the other at the pace
    // of 12 s. After 8.9 s the first is near (72.5, 1007.1) and the other near (474.4, 977.3).
    expectAt(tree(0), 120 - 48 * 8.9f / 9, 928 + 80 * 8.9f / 9, 1.5f);
    expectAt(tree(2), 510 - 48 * 8.9f / 12, 918 + 80 * 8.9f / 12, 1.5f);
    // Now at 9.0 s, where the first tree has jumped back to its start. The wider tolerance covers
    // a frame more or less.
    advance(0.2);
    expectAt(tree(0), 120 - 48 * 0.1f / 9, 928 + 80 * 0.1f / 9, 1.5f);

    // The fight-start flash stops the drift and puts the trees back.
    scenery.endFightAnimation();
    // Back in place without a frame being drawn, and still there a second later, so the drift has
    // really stopped.
    expectAt(tree(0), 120, 928);
    advance(1);
    expectAt(tree(0), 120, 928);
}

TEST_F(SceneryTest, ShakeEndsWhereItStartedAndACutFightStopsIt)
{
    build();
    // The node has not moved yet at 0.65 s, so the wait is longer than the 0.2 passed in.
    scenery.setshake(0.2f);
    advance(0.65);
    expectAt(topLay, 0, 560);
    float lowest = 560, lowestField = 0;
    // Looks at every frame of the next 0.5 s, because the end position alone would be the same if
    // nothing had shaken. Ground and field must both dip and both return.
    for (int i = 0; i < 20; ++i) {
        advance(0.025);
        lowest = std::min(lowest, topLay->getPositionY());
        lowestField = std::min(lowestField, scenery.fightLay()->getPositionY());
    }
    EXPECT_LT(lowest, 555);
    EXPECT_LT(lowestField, -5);
    expectAt(topLay, 0, 560);
    expectAt(scenery.fightLay(), 0, 0);

    // The fight is already cut at the request, so for a full second no frame may move the node.
    cut = true;
    scenery.setshake(0);
    for (int i = 0; i < 40; ++i) {
        advance(0.025);
        ASSERT_FLOAT_EQ(topLay->getPositionY(), 560);
    }
    // Cut while waiting.
    cut = false;
    scenery.setshake(0.1f);
    advance(0.3);
    cut = true;
    advance(1);
    expectAt(topLay, 0, 560);

    // Cut while an earlier shake is moving: that one stops too.
    cut = false;
    scenery.setshake(0);
    // The first shake is under way when the second one's wait ends. Both have to leave the nodes
    // at their resting places once the fight is cut.
    scenery.setshake(0.1f);
    advance(0.55);
    cut = true;
    advance(1);
    expectAt(topLay, 0, 560);
    expectAt(scenery.fightLay(), 0, 0);
}

TEST_F(SceneryTest, LayoutsHoldEveryWidgetTheBattleCodeLooksUp)
{
    // Widgets are looked up by tag or name at run time, so one renamed in a layout file would show
    // up only as a failed lookup. This test loads the layouts themselves to catch that.
    auto fight = ui::loadLayout("FightUI_1.json");
    for (int64_t tag : {2001, 2005, 2003, 2004, 2011, 2013, 5002, 2012, 2030, 2031, 5001})
        EXPECT_TRUE(ui::findByTag(fight, tag)) << tag;
    EXPECT_EQ(ui::findByTag(fight, 2013)->getName(), "top_lay");
    auto ball = ui::findByTag(fight, 5002);
    for (const char* name : {"Image", "Image_text", "Image_jisha", "Label_text", "Image_man", "Image_guang"})
        EXPECT_TRUE(ui::findByName(ball, name)) << name;

    // This local hides the fixture's scenery member, which the test does not use.
    auto scenery = ui::loadLayout("jingying_lay.json");
    auto elite = ui::findByName(scenery, "Panel_1");
    ASSERT_TRUE(ui::findByName(scenery, "Panel_tower") && elite);
    for (const char* name : {"Image_right_1", "Image_right_2", "Image_left_1", "Image_left_2"})
        EXPECT_TRUE(ui::findByName(elite, name)) << name;
    for (const char* name : {"Animation0", "Animation2", "Animation3"})
        EXPECT_TRUE(ui::TimelineLibrary::instance().get("jingying_lay.json", name)) << name;

    auto skill = ui::loadLayout("FightSkillUI.json");
    for (const char* side : {"left_skill", "right_skill"}) {
        auto panel = ui::findByName(skill, side);
        ASSERT_TRUE(panel) << side;
        for (const char* name : {"Panel_1", "Image_5", "Image_skill", "Image_7"})
            EXPECT_TRUE(ui::findByName(panel, name)) << side << " " << name;
    }
}

TEST_F(SceneryTest, LeavingTheSceneStopsAndReleasesTheLayoutAnimations)
{
    build();
    show(5);
    // Taken before leaving, so the same action object can be asked afterwards whether it still
    // plays.
    auto tower = scenery.towerAction();
    panel->onExitTransitionDidStart();
    EXPECT_FALSE(tower->isPlaying());
    EXPECT_FALSE(scenery.towerAnimation()->isPlaying());
    // The library no longer returns the timeline, so it was released and not merely stopped.
    EXPECT_FALSE(ui::TimelineLibrary::instance().get("jingying_lay.json", "Animation2"));
}

// The battle panel drives its scenery.
class PanelSceneryTest : public BattleTestEnv {};

TEST_F(PanelSceneryTest, PanelForwardsKindsToItsScenery)
{
    build();
    EXPECT_EQ(panel->scenery().groundAnimation(), "GROUND_ANIMATION_3");
    panel->setFighterBg(5);
    panel->startFightAnimation();
    EXPECT_EQ(panel->scenery().backgroundPicture(), "bg_dhoushenta.png");
    // The background must hang on the battle panel itself, which shows that the panel passed
    // itself to its scenery as the parent.
    EXPECT_EQ(panel->scenery().background()->parent(), panel.get());
}
