#include "BattleTestEnv.h"

#include "Layer/RichText/KQRichText.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/scene/Sprite.h"

using nlohmann::json;
using State = FightTopLayer::LoopState;

namespace {

json member(const char* name, int hp, json pic = "0")
{
    return {{"name", name}, {"lv", 1}, {"hp", hp}, {"mp", 500}, {"job", 1}, {"sex", 1}, {"picindex", pic}};
}

json rounds(std::initializer_list<std::vector<const char*>> list)
{
    json out = json::array();
    for (const auto& r : list) {
        json actions = json::array();
        for (auto t : r)
            actions.push_back(t);
        out.push_back(json::array({{{"log", actions}}}));
    }
    return out;
}

json pve(json roundList, int result = 1, int monsterHp = 100)
{
    json log = json::array({result, json::array({json::array({member("我", 1000)}),
                                                 json::array({member("怪一", monsterHp, "10001"), member("怪二", monsterHp, "10002")})}),
                            roundList, 10, 20, json::array({0}), 0, 0, json::array()});
    return {{"type", "pve"}, {"battletime", 3}, {"costfood", 0}, {"stat", {12, 2, 0, 0, 0}}, {"nowmid", 1}, {"log", log}};
}

} // namespace

class ReplayTest : public BattleTestEnv {
protected:
    // Builds the panel, lets the first idle request go out with this fight
    // and returns once its reply has been taken (the line-up begins).
    void fight(const json& p)
    {
        script("pveRework", p);
        build();
        ASSERT_TRUE(until([&] { return top->state() == State::Replaying; }, 8));
    }
    // Game seconds from now until pred holds (frames of 0.025 s).
    double secondsUntil(const std::function<bool()>& pred, double limit = 30)
    {
        for (int i = 0; i < static_cast<int>(limit / 0.025); ++i) {
            if (pred())
                return i * 0.025;
            frame();
        }
        return -1;
    }
};

TEST_F(ReplayTest, RoundsFollowEachOtherAndTheEndStepComesHalfASecondEarly)
{
    // Rounds of 2, 1 and 3 plain actions: they start 1, 3 and 4 s after the
    // replay starts (2 s of start banner after the reply), the end step 6.5 s.
    fight(pve(rounds({{"1,10,1,20,1,1", "1,20,1,10,1,1"}, {"1,10,1,21,1,1"}, {"1,10,1,20,1,1", "1001,20,1,2", "1,21,1,10,1,1", "3,10,1,20,1,1", "1,10,1,21,1,1"}})));
    double t1 = secondsUntil([&] { return top->atkboutnum == 1; });
    double t2 = t1 + secondsUntil([&] { return top->atkboutnum == 2; });
    double t3 = t2 + secondsUntil([&] { return top->atkboutnum == 3; });
    double end = t3 + secondsUntil([&] { return top->settlements() == 1; });
    EXPECT_NEAR(t1, 3.0, 0.051);
    EXPECT_NEAR(t2, 5.0, 0.051);
    EXPECT_NEAR(t3, 6.0, 0.051);
    EXPECT_NEAR(end, 8.5, 0.051);
    // The reset 2 s after the end step; the count is raised to 4.
    double reset = secondsUntil([&] { return top->isFightEnd; });
    EXPECT_NEAR(reset, 2.0, 0.051);
    EXPECT_EQ(top->state(), State::Counting);
    EXPECT_GE(top->battletime, 4);
}

TEST_F(ReplayTest, BannersAndHealsTakeTwoPointSixSeconds)
{
    struct Case {
        const char* name;
        std::vector<const char*> actions;
        double endAfterRoundStart; // seconds from round 1 to the end step
        int banners;
    };
    const Case cases[] = {
        // The same actor with the same special skill twice: one banner.
        {"same skill twice", {"1,10,12,20,1,1", "1,10,12,21,2,1"}, 2.6 + 1 - 0.5, 1},
        {"plain attacks", {"1,10,1,20,1,1", "1,10,11,20,3,0"}, 2 - 0.5, 0},
        // A heal with a skill below 1000 has no banner but takes 2.6 s.
        {"heal", {"1,10,13,10,4,5"}, 2.6 - 0.5, 0},
        // MP gains, HP losses and unknown effects take the plain second.
        {"no attack", {"1,10,1,10,7,5", "1,20,1,10,5,3", "1,10,1,20,42,1"}, 3 - 0.5, 0},
        // Two monsters of the same skill after each other (HUD id 0 both): one banner.
        {"two monsters", {"1,20,12,10,1,1", "1,21,12,10,1,1"}, 2.6 + 1 - 0.5, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (panel)
            panel->removeFromParent();
        json r = json::array({json::array({{{"log", c.actions}}})});
        fight(pve(r));
        int before = top->bannersShown;
        double start = secondsUntil([&] { return top->atkboutnum == 1; });
        EXPECT_NEAR(start, 3.0, 0.051);
        double end = secondsUntil([&] { return top->settlements() == 1; });
        EXPECT_NEAR(end, c.endAfterRoundStart, 0.051);
        EXPECT_EQ(top->bannersShown - before, c.banners);
    }
}

TEST_F(ReplayTest, HitsHealsBuffsAndDeathsOnTheCombatants)
{
    // The first monster falls to the first hit; a dodge and a hit on it
    // afterwards neither kill it again nor drop more loot.
    fight(pve(rounds({{"1,10,1,20,1,150", "1001,21,1,2", "1,10,1,20,3,0", "1,21,12,10,2,300", "1,10,13,10,4,100", "1,10,1,20,1,5"}})));
    ASSERT_TRUE(until([&] { return top->settlements() == 1; }, 20));
    const auto& left = top->leftFighters();
    const auto& right = top->rightFighters();
    ASSERT_EQ(right.size(), 2u);
    EXPECT_EQ(right[0]->getHP(), 0);
    EXPECT_TRUE(right[0]->isDead());
    EXPECT_EQ(right[0]->getActionFighter()->deaths(), 1);
    EXPECT_EQ(top->deadTimes, 1);
    EXPECT_EQ(left[0]->getHP(), 800); // 1000 - 300 + 100
    EXPECT_EQ(left[0]->getMP(), 500 - 30); // the heal's cost; skill 12 was the monster's
    EXPECT_EQ(right[1]->getMP(), 500 - 20);
    // Buffs show on the first member of a team only.
    EXPECT_TRUE(right[1]->buffs().empty());
    advance(1.1);
    EXPECT_EQ(top->lootDrops, 1);
    EXPECT_EQ(panel->fightScore(), 11); // 12 - 2, one kill at the furthest stage
    // A right-side attack shakes the scene; left-side ones do not.
    EXPECT_EQ(panel->shakes(), 1);
    // Text lines: the enemy lines, then the first action line apart from them.
    const auto& lines = panel->textLines();
    auto first = std::find_if(lines.begin(), lines.end(), [](const auto& l) { return l.text.find("[1]") != std::string::npos; });
    ASSERT_NE(first, lines.end());
    EXPECT_EQ(first->gap, 1);
    EXPECT_EQ((first + 1)->gap, 0);
}

TEST_F(ReplayTest, KillCreditFliesAnOrbToTheBallBeforeTheScoreRises)
{
    auto orbs = [&] {
        std::vector<std::string> shown;
        for (const auto& child : top->children())
            if (child->getName() == "OrbFlight")
                shown.push_back(std::dynamic_pointer_cast<engine::Sprite>(child)->fileName());
        return shown;
    };
    fight(pve(rounds({{"1,10,1,20,1,150", "1,10,1,21,1,5"}})));
    const auto& right = top->rightFighters();
    ASSERT_EQ(right.size(), 2u);
    ASSERT_TRUE(until([&] { return right[0]->isDead(); }, 10));
    const float x = right[0]->getActionFighter()->getPositionX();
    auto shown = orbs();
    ASSERT_EQ(shown.size(), 7u);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "effect_qiu_feiru_01.png"), 1);
    EXPECT_EQ(std::count(shown.begin(), shown.end(), "effect_qiu_feiru_02.png"), 6);
    for (const auto& child : top->children()) {
        if (child->getName() == "OrbFlight") {
            EXPECT_EQ(child->getPosition(), (engine::Vec2{x, 1136 - 365}));
        }
    }
    EXPECT_EQ(panel->fightScore(), 10) << "12 - 2 until the orb has arrived";
    advance(1.05);
    EXPECT_EQ(panel->fightScore(), 11);
    advance(0.6);
    EXPECT_TRUE(orbs().empty()) << "every spark is gone once it reached the ball";
}

TEST_F(ReplayTest, NamesMessagesAndCountsFromTheServerAreDrawnAsWritten)
{
    // Other players' names, the server's messages and its counts go into the
    // log's markup: none of them may set a size, a picture or a colour.
    const std::string hostile = "<font fontSize=100000 color=1,2,3>甲</font><sprite texture=x.png />";
    json p = pve(rounds({{"1,10,1,20,1,150", "1,20,1,10,1,5"}}));
    p["log"][1][0][0]["name"] = hostile;
    p["log"][1][1][0]["name"] = hostile;
    p["log"][8] = json::array({{{"itemid", 513}, {"count", hostile}}});
    server.script("pve", localserver::ScriptedReply::withJson({1, {0, hostile}, json::object(), 0}));
    auto check = [&] {
        bool namesShown = false;
        for (const auto& line : panel->textLines()) {
            for (const auto& e : KQRichText::analyzeText(line.text)) {
                EXPECT_NE(e.type_, RICH_SPRITE) << line.text;
                EXPECT_LT(e.fontSize_, 100) << line.text;
                EXPECT_NE(e.color_, (engine::Color3B{1, 2, 3})) << line.text;
            }
            namesShown = namesShown || line.text.find("甲") != std::string::npos;
        }
        return namesShown;
    };
    fight(p);
    ASSERT_TRUE(until([&] { return top->settlements() == 1; }, 20));
    EXPECT_TRUE(check()) << "the names are there, as written";
    // The next request is refused with the same text as its message.
    ASSERT_TRUE(until([&] { return hasLine(KQRichText::escape(hostile)); }, 40));
    EXPECT_TRUE(check());
}

TEST_F(ReplayTest, LogsTheServerGotWrongEndTheReplayAndTheLoopGoesOn)
{
    struct Case {
        const char* name;
        json p;
        int roundsPlayed;
    };
    const Case cases[] = {
        {"a target that is not there", pve(rounds({{"1,10,1,20,1,5"}, {"1,10,1,25,1,5"}, {"1,10,1,20,1,5"}})), 2},
        {"an actor that is not there", pve(rounds({{"1,13,1,20,1,5"}})), 1},
        {"a buff on nobody", pve(rounds({{"1001,29,1,1"}})), 1},
        {"no rounds", pve(json::array()), 0},
        {"rounds without actions", pve(json::array({json::array(), json::array({{{"log", json::array()}}})})), 2},
        {"deaths that never come", pve(rounds({{"1,10,1,20,1,1"}, {"1,10,1,21,1,1"}}), 1, 100000), 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (panel)
            panel->removeFromParent();
        size_t base = requestCount();
        fight(c.p);
        ASSERT_TRUE(until([&] { return top->settlements() == 1; }, 20));
        EXPECT_EQ(top->atkboutnum, c.roundsPlayed);
        ASSERT_TRUE(until([&] { return top->isFightEnd; }, 2.1));
        EXPECT_EQ(top->state(), State::Counting);
        ASSERT_TRUE(until([&] { return requestCount() == base + 2; }, 6));
    }
}

TEST_F(ReplayTest, QueuingAnotherModeCutsTheIdleReplayShort)
{
    json p = pve(rounds({{"1,10,1,20,1,1"}, {"1,10,1,20,1,1"}, {"1,10,1,20,1,1"}, {"1,10,1,20,1,1"}}));
    fight(p);
    ASSERT_TRUE(until([&] { return top->atkboutnum == 1; }, 4));
    int64_t coins = User::getInstance().ucoin;
    top->setFightType(FightType::FightTopPvt, 1001);
    // Settled at once, the rest of the replay silent.
    EXPECT_EQ(top->settlements(), 1);
    EXPECT_EQ(User::getInstance().ucoin, coins + 20);
    EXPECT_TRUE(top->ispk_boss);
    EXPECT_EQ(top->atkboutnum, 999);
    for (const auto& f : top->rightFighters())
        EXPECT_EQ(f->getActionFighter()->deaths(), 1);
    for (const auto& figure : top->leftFigures())
        EXPECT_EQ(figure->movement(), "run");
    EXPECT_NE(root->prompts.back().lines[0].find(ZUVOGetLanguage("ID8155")), std::string::npos);
    size_t base = requestCount();
    double reset = secondsUntil([&] { return top->isFightEnd; });
    EXPECT_NEAR(reset, 2.0, 0.051);
    advance(3.9);
    EXPECT_EQ(requestCount(), base);
    ASSERT_TRUE(until([&] { return requestCount() == base + 1; }, 1.2));
    EXPECT_EQ(funcs().back(), "pvt");
    EXPECT_EQ(server.requests().back().field("param"), "[1001]");
    EXPECT_EQ(top->settlements(), 1);
}
