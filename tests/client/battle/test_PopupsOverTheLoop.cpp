// The popups a fight's end brings over the battle panel: the level-up popup
// and a boss's win popup. The loop runs on under them, and once the player
// has closed them by their buttons the boss button sends its fight.
#include "BattleTestEnv.h"

#include "../FakeServices.h"
#include "Layer/AlterView/LevelUpLayer.h"
#include "Layer/FightLayer/FightWinLayer.h"
#include "Layer/ScreenRegistry.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"
#include "tests/support/Harness.h"

using nlohmann::json;
using State = FightTopLayer::LoopState;

namespace {

constexpr const char* kBossButton = "9999/FightLayer/FightUI_1/child/btnFightCount";
constexpr const char* kLevelUpOk = "LevelUpLayer/LevelUpUI/Panel_bg/Panel_open/Button_ok";
constexpr const char* kWinRight = "9999/FightLayer/FightWinLayer/root/ButtonRight";

json pveFight()
{
    const json member = {{"name", "我"}, {"lv", 1}, {"hp", 1000}, {"mp", 100}, {"job", 1}, {"sex", 1}, {"picindex", "0"}};
    const json monster = {{"name", "怪"}, {"lv", 1}, {"hp", 100}, {"mp", 0}, {"job", 1}, {"sex", 1}, {"picindex", "10001"}};
    const json rounds = json::array({json::array({{{"log", json::array({"1,10,1,20,1,100"})}}})});
    const json log = json::array({1, json::array({json::array({member}), json::array({monster})}), rounds, 10, 20,
                                  json::array({0}), 0, 0, json::array()});
    return {{"type", "pve"}, {"battletime", 3}, {"costfood", 1}, {"stat", {12, 1, 0, 0, 0}}, {"nowmid", 1}, {"log", log}};
}

} // namespace

class PopupsOverTheLoopTest : public BattleTestEnv {
protected:
    void TearDown() override
    {
        if (auto running = engine::Director::instance().runningScene())
            running->removeChildByName("LevelUpLayer");
        engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(LevelUpLayer::kFrames);
        engine::TextureCache::instance().removeTextureForKey(LevelUpLayer::kTexture);
        BattleTestEnv::TearDown();
    }
    engine::Ptr<engine::Node> at(const std::string& path) const
    {
        return test_support::findByPath(engine::Director::instance().runningScene(), path);
    }
    bool shown(const std::string& path) const
    {
        for (auto node = at(path); node; node = node->parent() ? node->parent()->self() : nullptr)
            if (!node->isVisible())
                return false;
        return at(path) != nullptr;
    }
};

TEST_F(PopupsOverTheLoopTest, UnderALevelUpTheLoopGoesOnAndOnceThePopupsAreClosedTheBossButtonSendsItsFight)
{
    auto& user = User::getInstance();
    user.umid = 1; // no threshold: the boss button shows
    auto& chapterMap = installFake<FakeChapterMap>();
    chapterMap.attempts = 3;
    script("pve", pveFight());
    script("pve", pveFight());
    build();
    top->_isShowPveRework = false;
    ASSERT_TRUE(until([&] { return top->state() == State::Replaying; }, 8));

    // The fight's experience raises the level: the popup comes over the field.
    ZUVOOpenPopup("showLevelUp", {.data = {10, 11}});
    ASSERT_TRUE(until([&] { return shown(kLevelUpOk); }, 5));
    const size_t before = requestCount();
    ASSERT_TRUE(until([&] { return serverSees([&] { return requestCount() > before; }, 0.05); }, 20));
    EXPECT_EQ(funcs().back(), "pve");

    // A boss's win popup lies over the panel as well: a tap at the boss
    // button's place reaches neither while they are up.
    auto win = FightWinLayer::create();
    panel->addChild(win, 40);
    ASSERT_TRUE(until([&] { return top->isFightEnd && top->state() == State::Counting; }, 10));
    ASSERT_TRUE(panel->bossButtonVisible());
    tap(at(kBossButton));
    EXPECT_NE(top->nextFightType, FightType::FightTopPvb);

    // Closed by their buttons, the level-up first, the boss button queues
    // the stage boss and the loop sends it.
    tap(at(kLevelUpOk));
    EXPECT_FALSE(at("LevelUpLayer"));
    tap(at(kWinRight));
    EXPECT_FALSE(at("9999/FightLayer/FightWinLayer"));
    ASSERT_TRUE(at(kBossButton));
    tap(at(kBossButton));
    EXPECT_EQ(top->nextFightType, FightType::FightTopPvb);
    const size_t queued = requestCount();
    ASSERT_TRUE(until([&] { return serverSees([&] { return requestCount() > queued; }, 0.05); }, 20));
    EXPECT_EQ(funcs()[queued], "pvb");
    EXPECT_EQ(server.requests()[queued].field("param"), "[1]");
}
