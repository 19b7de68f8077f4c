/*
 * Checks how the client comes up: the order of its resource folders, the scene and screen size
 * that startClient() sets, the centring of the 640-wide game area between two side pictures, and
 * the trap for errors thrown at start or in a callback. Most of the scene tests hand over a root
 * layer through setRootFactory(), create the scene and then look at its children. The factories
 * and the director outlive a single test, so the fixture clears the factories afterwards. Tests
 * move time on themselves with drawFrame() or advance().
 */
#include "Scene/StartUp.h"

#include "ClientTestEnv.h"
#include "Scene/LayerAccess.h"
#include "Scene/LoginScene.h"
#include "Scene/MainScene.h"
#include "engine/base/SourceRoot.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Sprite.h"

namespace {

using nlohmann::json;

class StartUpTest : public ClientTestEnv {
protected:
    void TearDown() override
    {
        // The factories set in the tests capture local variables by reference. Left in place, they
        // would refer to a finished test's stack when a later test creates a scene.
        LoginScene::setRootFactory(nullptr);
        MainScene::setRootFactory(nullptr);
        ClientTestEnv::TearDown();
    }
};

TEST_F(StartUpTest, SearchPathPutsDownloadsFirst)
{
    auto paths = ZUVOSearchPaths("/w", "/r");
    // 18 download folders (0 to 17), 43 under src (18 to 60), 5 from res on (61 to 65), 18
    // packaged image folders (66 to 83) and the armature folder (84) make 85. A folder added to
    // the list shifts the indices below.
    ASSERT_EQ(paths.size(), 85u);
    EXPECT_EQ(paths[0], "/w/download/image/bg");
    EXPECT_EQ(paths[17], "/w/download/image/waitforfight");
    EXPECT_EQ(paths[18], "/r/src");
    EXPECT_EQ(paths[51], "/r/src/Scene");
    EXPECT_EQ(paths[60], "/r/src/Layer/GuildWarLayer");
    EXPECT_EQ(paths[61], "/r/res");
    EXPECT_EQ(paths[65], "/r/res/ui/image");
    EXPECT_EQ(paths[66], "/r/res/ui/image/bg");
    EXPECT_EQ(paths[83], "/r/res/ui/image/waitforfight");
    EXPECT_EQ(paths[84], "/r/res/armature");
    // Each download folder shadows the packaged folder of the same name.
    for (int i = 0; i < 18; ++i) {
        std::string name = paths[i].substr(std::string("/w/download/image/").size());
        EXPECT_EQ(paths[66 + i], "/r/res/ui/image/" + name);
    }
}

TEST_F(StartUpTest, StartRoutineShowsTheLoginSceneOnTheDesignSize)
{
    engine::FileUtils::instance().setWritablePath(::testing::TempDir());
    startClient(engine::sourceRoot());
    auto& director = engine::Director::instance();
    director.drawFrame();
    // 0.025 seconds a frame is 40 frames a second.
    EXPECT_DOUBLE_EQ(director.animationInterval(), 0.025);
    EXPECT_EQ(director.designResolutionSize(), engine::Size(640, 1136));
    EXPECT_EQ(director.resolutionPolicy(), engine::ResolutionPolicy::FixedHeight);
    EXPECT_NE(std::dynamic_pointer_cast<LoginScene>(director.runningScene()), nullptr);
    EXPECT_NE(ZUVORootLayer(), nullptr);
    EXPECT_EQ(ZUVOSdkPlatform(), "6pirdax_ios_sdk");
    auto& paths = engine::FileUtils::instance().searchPaths();
    // A lower bound, so further entries beside the 85 folders of ZUVOSearchPaths() do not fail the
    // test.
    ASSERT_GE(paths.size(), 85u);
}

TEST_F(StartUpTest, FailingStartIsTrappedAndRaisedAgain)
{
    // The throw comes while the login scene is being built, so it has to pass out through
    // startClient(). The test wants both halves: the message printed with ERROR and the same
    // exception type raised to the caller.
    LoginScene::setRootFactory([]() -> engine::Ptr<RootLayer> { throw engine::GameError("login layout missing"); });
    testing::internal::CaptureStdout();
    EXPECT_THROW(startClient(engine::sourceRoot()), engine::GameError);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("ERROR: login layout missing"), std::string::npos) << log;
}

TEST_F(StartUpTest, GameAreaIsCentredWithBorders)
{
    // The offset is half of what the visible width has beyond 640: (1280 - 640) / 2 = 320 and
    // (1136 - 640) / 2 = 248. A window narrower than the game area gives a negative one, (568 -
    // 640) / 2 = -36.
    struct Case {
        float frameWidth, frameHeight, offset;
    };
    // Fixed height: the visible width follows the window's aspect.
    const Case cases[] = {{640, 1136, 0}, {1280, 1136, 320}, {1136, 1136, 248}, {568, 1136, -36}};
    // One root layer serves all four cases, so it has to leave the previous scene before the
    // factory hands it to the next one.
    auto root = TestRootLayer::create();
    LoginScene::setRootFactory([&] { return root; });
    for (const auto& c : cases) {
        SCOPED_TRACE(c.frameWidth);
        engine::Director::instance().setFrameSize(c.frameWidth, c.frameHeight);
        EXPECT_FLOAT_EQ(ZUVOGetLayerOffsetX(), c.offset);
        root->removeFromParent();
        auto scene = LoginScene::create();
        EXPECT_EQ(scene->getChildByTag(RootLayer::kTag), root);
        EXPECT_FLOAT_EQ(root->getPositionX(), c.offset);
        std::vector<engine::Ptr<engine::Sprite>> borders;
        for (const auto& child : scene->children())
            if (child->getName() == "IPAD_BORDER")
                borders.push_back(std::dynamic_pointer_cast<engine::Sprite>(child));
        ASSERT_EQ(borders.size(), 2u);
        for (const auto& b : borders) {
            ASSERT_NE(b, nullptr);
            EXPECT_EQ(b->getLocalZOrder(), 9999998);
            EXPECT_FLOAT_EQ(b->getPositionY(), 568);
        }
        // The left picture hangs by its right edge at the offset and the right one by its left
        // edge at offset + 640, so both touch the game area whatever their width. At a width of
        // 1280 these edges are 320 and 960. The order in the list matters here: left first, then
        // right, which is the mirrored one.
        EXPECT_EQ(borders[0]->getAnchorPoint(), engine::Vec2(1, 0.5f));
        EXPECT_FLOAT_EQ(borders[0]->getPositionX(), c.offset);
        EXPECT_EQ(borders[1]->getAnchorPoint(), engine::Vec2(0, 0.5f));
        EXPECT_FLOAT_EQ(borders[1]->getPositionX(), c.offset + 640);
        EXPECT_TRUE(borders[1]->isFlippedX());
        EXPECT_FALSE(borders[0]->isFlippedX());
    }
    ZUVOAddBorder(nullptr); // no scene: nothing happens
}

// The sides beside the game area, each as wide as it reaches.
std::vector<engine::Ptr<engine::Sprite>> sideBorders(const engine::Ptr<engine::Scene>& scene)
{
    std::vector<engine::Ptr<engine::Sprite>> borders;
    for (const auto& child : scene->children())
        if (child->getName() == "IPAD_BORDER")
            borders.push_back(std::dynamic_pointer_cast<engine::Sprite>(child));
    return borders;
}

TEST_F(StartUpTest, AResizedWindowKeepsTheGameAreaCentredAndItsSidesCovered)
{
    auto& director = engine::Director::instance();
    director.setFrameSize(640, 1136);
    auto root = TestRootLayer::create();
    LoginScene::setRootFactory([&] { return root; });
    auto scene = LoginScene::create();
    director.runWithScene(scene);
    // The scene is made the running one at the design size first, so that the resize below has to
    // move nodes already in place instead of laying out a new scene.
    director.drawFrame();
    // 900 x 700 at the fixed height of 1136: about 1461 wide, the game area
    // 410 from the left, wider than the 320-wide side picture.
    director.setFrameSize(900, 700);
    // 900 * 1136 / 700 is about 1460.6, and (1460.6 - 640) / 2 is about 410.3.
    const float offset = ZUVOGetLayerOffsetX();
    ASSERT_GT(offset, 400);
    EXPECT_FLOAT_EQ(root->getPositionX(), offset);
    auto borders = sideBorders(scene);
    ASSERT_EQ(borders.size(), 2u);
    const float visible = director.visibleSize().width;
    for (const auto& b : borders) {
        ASSERT_NE(b, nullptr);
        EXPECT_FLOAT_EQ(b->getPositionY(), director.visibleSize().height / 2);
    }
    const engine::Rect left = borders[0]->boundingBox(), right = borders[1]->boundingBox();
    // The outer edges may reach past the window but not fall short of it; the inner edges must
    // meet the game area exactly. The 0.01 allows for float rounding.
    EXPECT_LE(left.minX(), 0.01f);
    EXPECT_FLOAT_EQ(left.maxX(), offset);
    EXPECT_FLOAT_EQ(right.minX(), offset + 640);
    EXPECT_GE(right.maxX(), visible - 0.01f);
    // Back to the design size: the area and the sides return to their places.
    director.setFrameSize(640, 1136);
    EXPECT_NEAR(root->getPositionX(), 0, 0.01);
    // Still two: a resize must reuse or replace the side pictures, not add another pair.
    EXPECT_EQ(sideBorders(scene).size(), 2u);
}

TEST_F(StartUpTest, MainSceneTakesTheStageGeneralsPowerOff)
{
    auto root = TestRootLayer::create(true);
    MainScene::setRootFactory([&] { return root; });
    User::getInstance().zhanli = 1000;
    // The power may be a text or a number. 100.6 + 200.7 = 301.3, whose floor is 301, and 1000 -
    // 301 = 699. Rounding each general down first would take off 300 and leave 700.
    ZUVO_CardArray = json::array({json{{"ppppp", {{{"zhanli", "100.6"}}}}}, json{{"ppppp", {{{"zhanli", 200.7}}}}}});
    auto scene = MainScene::create();
    EXPECT_DOUBLE_EQ(User::getInstance().zhanli, 699); // floor of the sum, once
    EXPECT_EQ(scene->getChildByTag(RootLayer::kTag), root);

    // A general's entry with an empty list has no power to read, and creating the scene fails
    // instead of counting it as 0.
    ZUVO_CardArray = json::array({json{{"ppppp", json::array()}}});
    EXPECT_THROW(MainScene::create(), engine::GameError);
}

TEST_F(StartUpTest, TrapReportsAFailingCallbackAndTheLoopGoesOn)
{
    int after = 0;
    scene->scheduleOnce([](float) { throw engine::GameError("reply lacks eid"); }, 0.05f, "fails");
    scene->schedule([&](float) { ++after; }, 0.025f, "goes on");
    testing::internal::CaptureStdout();
    // Half a second at 0.025 a call leaves room for about 20 calls of the second callback, while
    // the failing one is due at 0.05. More than 10 calls therefore means that the loop outlived
    // the error.
    engine::Director::instance().advance(0.5);
    std::string log = testing::internal::GetCapturedStdout();
    EXPECT_GT(after, 10);
    ASSERT_EQ(root->prompts.size(), 1u);
    EXPECT_EQ(root->prompts[0].lines, std::vector<std::string>{"操作异常"});
    EXPECT_FLOAT_EQ(root->prompts[0].seconds, 1.5f);
    std::string rule(40, '-');
    size_t first = log.find(rule);
    ASSERT_NE(first, std::string::npos);
    EXPECT_NE(log.find("reply lacks eid", first), std::string::npos);
    // The search starts 40 characters on, past the first rule, so it finds the closing rule after
    // the message and not the opening one again.
    EXPECT_NE(log.find(rule, first + 40), std::string::npos) << log;

    // Without a root layer the trap still prints and the loop goes on.
    root->removeFromParent();
    scene->scheduleOnce([](float) { throw std::runtime_error("no root"); }, 0.05f, "fails again");
    testing::internal::CaptureStdout();
    engine::Director::instance().advance(0.2);
    log = testing::internal::GetCapturedStdout();
    EXPECT_NE(log.find("no root"), std::string::npos);
    // Still the one prompt from the first error: the detached root layer gets no second one.
    EXPECT_EQ(root->prompts.size(), 1u);
}

} // namespace
