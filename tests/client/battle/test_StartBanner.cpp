// The fight-start banner: the halves slide in, the sword fades in, and when
// the replay begins 2 s later the banner leaves and the fight's cost floats up.
#include "BattleTestEnv.h"

using nlohmann::json;
using State = FightTopLayer::LoopState;

// The banner is reached through the panel's top layer and brought up by a whole scripted fight, so
// its timing is tested together with the fight loop.
class StartBannerTest : public BattleTestEnv {
protected:
    // Takes a recorded fight, replaces only its cost, and serves it both as the scripted pveRework
    // answer and as the standing rule for pve. The answers must be in place before build(), since
    // the loop asks for its fights by itself. Returns with the state at Replaying, when the banner
    // is just starting.
    void lineUp(const json& costfood)
    {
        json p = recorded("pve", 0);
        p["costfood"] = costfood;
        script("pveRework", p);
        server.setRule("pve", localserver::ScriptedReply::withJson(fightReply(p)));
        build();
        ASSERT_TRUE(until([&] { return top->state() == State::Replaying; }, 8));
    }
    // Fetch this again after each lineUp(), which builds a new panel with a new top layer.
    const FightStartBanner& banner() const { return top->startBanner(); }
    // The replay has begun (its end step is armed).
    bool replayBegun() const { return static_cast<bool>(top->fightEndFunc); }
};

TEST_F(StartBannerTest, HalvesSlideInAndTheReplayBeginsAsTheyLeave)
{
    lineUp("0");
    const auto& b = banner();
    ASSERT_TRUE(b.left_img && b.reight_img && b.atk_img && b.bg_img);
    EXPECT_EQ(b.bg_img->getLocalZOrder(), 99);
    EXPECT_FLOAT_EQ(b.bg_img->getRotation(), -45);
    // The halves come to rest half their own width either side of x 320: a left half 200 wide
    // would stop at 220.
    const float lw = b.left_img->getContentSize().width / 2, rw = b.reight_img->getContentSize().width / 2;
    EXPECT_EQ(b.bg_img->getOpacity(), 0);

    advance(0.45);
    EXPECT_EQ(b.left_img->getPosition(), (engine::Vec2{320 - lw, 881}));
    EXPECT_EQ(b.reight_img->getPosition(), (engine::Vec2{320 + rw, 841}));
    advance(0.3);
    EXPECT_EQ(b.atk_img->getOpacity(), 255);
    EXPECT_EQ(b.bg_img->getOpacity(), 255);
    EXPECT_FALSE(replayBegun()) << "the replay waits for the banner";

    // until() stops on the first frame where the replay has begun, so the positions below show
    // that the banner has already left by then.
    ASSERT_TRUE(until([&] { return replayBegun(); }, 1.4));
    EXPECT_FLOAT_EQ(b.left_img->getPositionX(), -200);
    EXPECT_FLOAT_EQ(b.reight_img->getPositionX(), 640 + 200);
    EXPECT_EQ(b.bg_img->getOpacity(), 0);
    EXPECT_FALSE(b.hayXiaohao);
    EXPECT_FALSE(b.pvbLing);
}

TEST_F(StartBannerTest, CostFloatsUpByKind)
{
    // The cost arrives as a string or as a number, and both forms appear here.
    struct Case {
        const char* name;
        json costfood;
        std::vector<std::string> digits; // pictures on the food banner; none: no food banner
        bool token;
    };
    const Case cases[] = {
        {"food spent", "120", {"1.png", "2.png", "0.png"}, false},
        {"a boss token", -1, {}, true},
        {"nothing spent", 0, {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous pass left its panel on the scene; it goes before lineUp() builds another.
        if (panel)
            panel->removeFromParent();
        lineUp(c.costfood);
        ASSERT_TRUE(until([&] { return replayBegun(); }, 2.2));
        const auto& b = banner();
        EXPECT_EQ(b.pvbLing != nullptr, c.token);
        if (c.digits.empty()) {
            EXPECT_FALSE(b.hayXiaohao);
            continue;
        }
        ASSERT_TRUE(b.hayXiaohao);
        const auto size = b.hayXiaohao->getContentSize();
        EXPECT_FLOAT_EQ(b.hayXiaohao->getPositionX(), b.bg_img->getPositionX() - size.width / 2);
        std::vector<std::string> shown;
        // The first digit stands one digit width beyond the banner's width, and the rest follow
        // on. With a banner 100 wide and digits 20 wide, x runs 120, 140, 160.
        float x = size.width;
        for (const auto& child : b.hayXiaohao->children()) {
            auto digit = std::dynamic_pointer_cast<engine::Sprite>(child);
            ASSERT_TRUE(digit);
            shown.push_back(digit->fileName());
            x += digit->getContentSize().width;
            EXPECT_FLOAT_EQ(digit->getPositionX(), x);
            EXPECT_EQ(digit->getColor(), (engine::Color3B{255, 0, 0}));
        }
        EXPECT_EQ(shown, c.digits);
        const float y = b.hayXiaohao->getPositionY();
        advance(1.7);
        EXPECT_EQ(b.hayXiaohao->getOpacity(), 0);
        EXPECT_FLOAT_EQ(b.hayXiaohao->getPositionY(), y + 200);
    }
}

TEST_F(StartBannerTest, StoppingTheFightHidesTheBanner)
{
    lineUp("0");
    // Stops the fight while the halves are still sliding, as they need up to 0.45 s.
    advance(0.2);
    top->stopFighting();
    const auto& b = banner();
    for (const auto& s : {b.left_img, b.reight_img, b.atk_img, b.bg_img})
        EXPECT_FALSE(s->isVisible());
    // The next fight shows it again.
    ASSERT_TRUE(until([&] { return top->state() == State::Replaying; }, 30));
    EXPECT_TRUE(b.bg_img->isVisible());
}
