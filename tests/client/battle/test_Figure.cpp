/*
 * Drives battle figures through a simulated clock and compares what stands on the scene with fixed
 * names, positions, scales and sounds. One group puts a single figure on a bare layer, calls its
 * animations directly and steps frames to just before and just after each expected change. The
 * other feeds scripted server replies to the battle panel and checks the figures, status cards and
 * card backgrounds it builds from them. Both depend on global state (the user's class and sex, the
 * partner, the card list), which has to be set before the figure or panel that reads it is
 * created.
 */
#include "BattleTestEnv.h"
#include "Battle2TestEnv.h"

#include <filesystem>
#include <fstream>

#include "Layer/FightLayer/FighterHud.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOIcons.h"
#include "engine/audio/Audio.h"
#include "tests/support/Harness.h"
#include "ui/Armature.h"

using nlohmann::json;
using Effect = ActionFighter::Effect;

namespace {

// The filter behind effects(). An effect whose name is missing here is invisible to these tests,
// so checks that no effect is left would pass while it still stands on the figure. A new effect
// name has to be added here too.
const char* const kEffects[] = {"effect_same_for_all_smitten", "effect_same_for_all_attack", "effect_crit_common",
                                "effect_crit_role_1", "effect_crit_role_2", "effect_crit_role_3",
                                "effect_skill_role_1", "effect_skill_role_2", "effect_skill_role_3",
                                "effect_same_for_all_buff", "effect_resurrection_cloud"};

// The battle tab is the layer in view, so the fight sounds play.
class BattleInViewRoot : public TestRootLayer {
public:
    int getLayerIndex() const override { return ZUVO_MAINLAYER::FIGHT_LAYER; }
};

// Fixture for single figures without a panel. It swaps in a root that reports the battle tab,
// records audio calls, and fixes the user as class 1, sex 1, so a test that needs another class
// sets it before it creates a figure.
class FigureTest : public Battle2TestEnv {
protected:
    void SetUp() override
    {
        Battle2TestEnv::SetUp();
        sounds = std::filesystem::path(::testing::TempDir()) / "figure_sounds";
        std::filesystem::create_directories(sounds);
        for (const char* f : {"attack_zs.mp3", "attack_gx.mp3", "attack_fs.mp3", "skill_zs.mp3", "skill_gx.mp3",
                              "skill_fs.mp3", "crit.mp3", "blow.mp3", "reborn.mp3", "death.mp3", "death_b.mp3"})
            std::ofstream(sounds / f) << "x";
        engine::FileUtils::instance().addSearchPath(sounds.string(), true);
        auto backend = std::make_unique<engine::SilentAudioBackend>();
        // The address is taken before the backend is moved into Audio, since the unique_ptr is
        // empty afterwards. The move transfers ownership without relocating the object, so the
        // pointer stays good until another backend is installed.
        calls = &backend->calls;
        engine::Audio::instance().setBackend(std::move(backend));
        // The figures' layer under a root that has the battle tab in view.
        scene->removeChild(root);
        // The old root has to leave the scene first: once this pointer is overwritten, the fixture
        // can no longer name it for removal. The layer is then detached from its old parent before
        // it joins the new root.
        root = std::make_shared<BattleInViewRoot>();
        scene->addChild(root, 0, int64_t{RootLayer::kTag});
        layer->removeFromParent();
        root->addChild(layer, 1);
        User::getInstance().ujob = 1;
        User::getInstance().sex = 1;
    }
    void TearDown() override
    {
        // Replacing the backend destroys the one that calls points into, so neither calls nor
        // played() may be used from here on.
        engine::Audio::instance().setBackend(std::make_unique<engine::SilentAudioBackend>());
        Battle2TestEnv::TearDown();
    }

    static void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            engine::Director::instance().drawFrame();
    }
    // Turns seconds into whole frames of 0.025 s. Adding 0.5 before the cast rounds to the nearest
    // frame, so a quotient that lands just under a whole number is not cut short: 0.375 s gives 15
    // frames and 0.975 s gives 39.
    static void advance(double seconds) { frames(static_cast<int>(seconds / 0.025 + 0.5)); }

    // Creates a figure at (320, 771) and adds it to the layer. One pid fills both the pid and the
    // partnerId. Class and sex are passed only for the user's own figure and are read at the
    // moment of the call.
    engine::Ptr<ActionFighter> figure(int kind, std::string picture = "", int64_t pid = 0)
    {
        ActionFighter::Params p;
        p.fighterType = kind;
        p.picture = std::move(picture);
        p.pid = p.partnerId = pid;
        p.position = {320, 771};
        if (kind == ACTION_FIGHT_ENUM::FighterUser) {
            p.job = User::getInstance().ujob;
            p.sex = User::getInstance().sex;
        }
        auto f = ActionFighter::create(p);
        layer->addChild(f, 2);
        return f;
    }
    engine::Ptr<ActionFighter> boss() { return figure(ACTION_FIGHT_ENUM::FighterBoss, "boss_action_014.png"); }
    engine::Ptr<ActionFighter> monster() { return figure(ACTION_FIGHT_ENUM::FighterMonster, "monster_action_001.png"); }
    // cfg_partner 1: class 1, male.
    engine::Ptr<ActionFighter> general() { return figure(ACTION_FIGHT_ENUM::FighterGenerals, "general_10001_1", 1); }

    // The effect armatures standing on the figure now.
    static std::vector<std::string> effects(const ActionFighter& f)
    {
        // Names come back in child order and duplicates are kept, so comparing with a list also
        // checks the order in which the effects were added and that none was added twice.
        std::vector<std::string> out;
        for (const auto& c : f.children())
            if (std::find(std::begin(kEffects), std::end(kEffects), c->getName()) != std::end(kEffects))
                out.push_back(c->getName());
        return out;
    }
    // File names of the effects started since the last calls->clear(), oldest first. Other
    // recorded operations are left out, and the folder is dropped because it differs between
    // machines.
    std::vector<std::string> played() const
    {
        std::vector<std::string> out;
        for (const auto& c : *calls)
            if (c.op == "playEffect")
                out.push_back(std::filesystem::path(c.path).filename().string());
        return out;
    }
    // The partner general, of class picture index mod 10000.
    static void partner(int64_t picindex)
    {
        // 101 is just a key shared by both lines. A picture index of 10002 thus makes the partner
        // class 2. Figures pick the class up when they are created, so this has to run before
        // boss() or monster().
        User::getInstance().partnerid = 101;
        ZUVO_Generals_Picture[101] = picindex;
    }

    std::filesystem::path sounds;
    std::vector<engine::SilentAudioBackend::Call>* calls = nullptr;
};

TEST_F(FigureTest, AFallenGeneralRisesInTheReviveCloudHalfASecondBeforeItRuns)
{
    auto g = general();
    ASSERT_FALSE(g->bodyArmature()->isPlaceholder());
    EXPECT_EQ(g->movement(), "loading");
    g->deathAnimation();
    // 39 frames reach 0.975 s and two more reach 1.025 s, which brackets a fall that starts one
    // second after the call. Until then the general does not count as dead.
    advance(0.975);
    EXPECT_FALSE(g->getDeath());
    advance(0.05);
    EXPECT_TRUE(g->getDeath());
    EXPECT_EQ(g->movement(), "death");
    EXPECT_FALSE(g->shadow()->isVisible());
    // When the fall ends the body fades, the tombstone comes up and death.mp3 plays.
    advance(1.1);
    EXPECT_EQ(g->fighterAnimation()->getOpacity(), 0);
    EXPECT_TRUE(g->tombstone()->isVisible());
    EXPECT_EQ(g->tombstone()->getOpacity(), 255);
    EXPECT_EQ(played(), std::vector<std::string>{"death.mp3"});

    // Drops the recorded death.mp3, so the next check sees only what the rising plays.
    calls->clear();
    g->runAnimaton();
    EXPECT_EQ(played(), std::vector<std::string>{"reborn.mp3"});
    EXPECT_EQ(effects(*g), std::vector<std::string>{"effect_resurrection_cloud"});
    auto cloud = g->getChildByName("effect_resurrection_cloud");
    EXPECT_EQ(cloud->getPosition(), engine::Vec2(g->getContentSize().width / 2, -48));
    EXPECT_FALSE(g->tombstone()->isVisible());
    // 0.475 s and then 0.525 s bracket the half second in the test's name: the body keeps its
    // death movement under the cloud and only then runs, opaque again and with its shadow back.
    advance(0.475);
    EXPECT_EQ(g->movement(), "death");
    advance(0.05);
    EXPECT_EQ(g->movement(), "run");
    EXPECT_TRUE(g->fighterAnimation()->isVisible());
    EXPECT_EQ(g->fighterAnimation()->getOpacity(), 255);
    EXPECT_TRUE(g->shadow()->isVisible());
    EXPECT_TRUE(effects(*g).empty());  // the cloud removed itself

    // Still fallen until the line-up says otherwise: the cloud comes again.
    g->runAnimaton();
    EXPECT_EQ(effects(*g), std::vector<std::string>{"effect_resurrection_cloud"});
    // Waits out the second cloud. Without this the emptiness check after the next call could fail
    // on a cloud left from the previous one.
    advance(0.6);
    g->setDeath(false);
    g->runAnimaton();
    EXPECT_TRUE(effects(*g).empty());
    EXPECT_EQ(g->movement(), "run");
}

TEST_F(FigureTest, OwnFiguresAttackAndStandAgainWhileEnemiesShowNothing)
{
    auto g = general();
    g->attackAnimation();
    EXPECT_EQ(g->movement(), "attack");
    advance(0.55);
    // "loading" is the movement a figure stands in between actions, and also the one it has right
    // after creation.
    EXPECT_EQ(g->movement(), "loading");

    // An enemy's attack shows only on its target: twin monsters stay alike.
    auto a = monster();
    // Both monsters are created in the same frame, so their fade-in is at the same stage at every
    // later moment. Any difference between the two dumps must then come from the attack or the
    // buff.
    auto b = monster();
    a->attackAnimation();
    a->buff();
    advance(0.5);
    EXPECT_EQ(test_support::dumpTree(*a), test_support::dumpTree(*b));
    EXPECT_TRUE(effects(*a).empty());

    g->buff();
    EXPECT_EQ(g->movement(), "attack");
    EXPECT_EQ(effects(*g), std::vector<std::string>{"effect_same_for_all_buff"});
}

TEST_F(FigureTest, EnemiesFadeInAndOutAndABossFallsWithItsSound)
{
    auto m = monster();
    auto b = boss();
    // Enemies start transparent and are opaque within a second. They have neither a shadow nor a
    // tombstone node, so code that handles every kind of figure has to check both for null.
    EXPECT_EQ(m->fighterAnimation()->getOpacity(), 0);
    EXPECT_FALSE(m->shadow());
    EXPECT_FALSE(m->tombstone());
    advance(1.0);
    EXPECT_EQ(m->fighterAnimation()->getOpacity(), 255);
    m->deathAnimation();
    b->deathAnimation();
    advance(1.0);
    EXPECT_TRUE(m->getDeath());
    // Two figures fall but one sound is recorded, which shows that the monster's fall is silent.
    EXPECT_EQ(played(), std::vector<std::string>{"death_b.mp3"});
    advance(0.55);
    EXPECT_EQ(m->fighterAnimation()->getOpacity(), 0);
    EXPECT_EQ(b->fighterAnimation()->getOpacity(), 0);
}

// Each row strikes a fresh enemy and checks the effect, its place, scale, sound and shake. The
// partner's class can outweigh the actor's job: in the second plain hit the actor is the role with
// job 1, yet a partner picture of 10002 selects attack_gx.mp3. In the same way a general's skill
// with actorJob 0 and picture 10001 shows effect_skill_role_1. Plain hits shake the figure,
// critical or not, and skills do not.
TEST_F(FigureTest, BeingStruckShowsTheAttackersEffectAfterAPause)
{
    struct Case {
        const char* name;
        int kind;               // the figure struck
        int64_t partnerPicture; // 0: no partner general
        bool skill;
        int actorType;
        bool crit;
        int actorJob;
        const char* effect;     // besides the smitten flash; "" none
        // Slot of the figure's anchor table that the effect is expected to use. A general of the
        // role's own class uses SkillE like the role itself, while one of another class uses
        // SkillG.
        Effect anchor;
        // Offset from the middle of the figure's bottom edge, not a position on the screen.
        engine::Vec2 at;
        float scale;
        bool shakes;
        const char* sound;
    };
    const int role = FIGHT_ENUM::FighterRole, gen = FIGHT_ENUM::FighterGeneral;
    const int mon = ACTION_FIGHT_ENUM::FighterMonster, bos = ACTION_FIGHT_ENUM::FighterBoss;
    const Case cases[] = {
        {"plain critical hit on a boss", bos, 0, false, role, true, 1, "effect_crit_common", Effect::Crit, {30, 157}, 1.25f, true, "crit.mp3"},
        {"critical skill hit of the role", bos, 0, true, role, true, 1, "effect_crit_role_1", Effect::SkillCrit, {0, 107}, 1.25f, false, "crit.mp3"},
        {"plain hit without a partner", mon, 0, false, gen, false, 0, "effect_same_for_all_attack", Effect::Attack, {30, 22}, 1, true, "attack_fs.mp3"},
        {"plain hit with a class-2 partner", mon, 10002, false, role, false, 1, "effect_same_for_all_attack", Effect::Attack, {30, 22}, 1, true, "attack_gx.mp3"},
        {"skill of the role", mon, 0, true, role, false, 1, "effect_skill_role_1", Effect::SkillE, {0, 27}, 1, false, "skill_zs.mp3"},
        {"skill of a general of the role's class", mon, 10001, true, gen, false, 0, "effect_skill_role_1", Effect::SkillE, {0, 27}, 1, false, "skill_zs.mp3"},
        {"skill of a class-2 general", mon, 10002, true, gen, false, 2, "effect_skill_role_2", Effect::SkillG, {0, 87}, 1, false, "skill_gx.mp3"},
        {"critical skill of a class-3 general on a boss", bos, 10003, true, gen, true, 0, "effect_crit_role_3", Effect::SkillCritG, {0, 42}, 1.25f, false, "crit.mp3"},
        {"critical skill of a general without a class", bos, 0, true, gen, true, 0, "", Effect::SkillCritG, {0, 0}, 1.25f, false, "crit.mp3"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set before the figure is created, because the partner is read then. The else branch
        // matters as well: without it a partner from an earlier row would carry over.
        if (c.partnerPicture)
            partner(c.partnerPicture);
        else
            User::getInstance().partnerid = 0;
        auto f = c.kind == bos ? boss() : monster();
        // Lets the fade-in finish, and the clear after it leaves only sounds that belong to this
        // hit.
        advance(1.0);
        calls->clear();
        f->hurt(c.skill, c.actorType, c.crit, c.actorJob);
        // 15 frames make 0.375 s, when nothing may show yet. The single frame after that reaches
        // 0.4 s, when the flash, the effect and the sound all have to be there.
        advance(0.375);
        EXPECT_TRUE(effects(*f).empty());
        frames(1);
        std::vector<std::string> expected{"effect_same_for_all_smitten"};
        // Tests the first character, so "" means that only the flash is expected. The flash is put
        // in the list first because it is the first child added.
        if (*c.effect)
            expected.push_back(c.effect);
        EXPECT_EQ(effects(*f), expected);
        auto smitten = f->getChildByName("effect_same_for_all_smitten");
        EXPECT_FLOAT_EQ(smitten->getScale(), c.kind == bos ? 1.25f : 1.0f);
        if (*c.effect) {
            auto e = f->getChildByName(c.effect);
            EXPECT_EQ(e->getPosition(), engine::Vec2(f->getContentSize().width / 2, 0) + c.at);
            EXPECT_EQ(f->anchor(c.anchor).position, c.at);
            EXPECT_FLOAT_EQ(e->getScale(), c.scale);
        }
        EXPECT_EQ(played(), std::vector<std::string>{c.sound});
        // The shake: 0.48 s of small turns, ending where it started.
        advance(0.1);
        // Rotation and height are joined with "or" since either may pass through zero at the
        // sampled moment. The result is compared with the flag, so a figure that shakes when it
        // should not fails too.
        EXPECT_EQ(f->getRotation() != 0 || f->getPositionY() != 771, c.shakes);
        advance(0.4);
        // 0.1 s and 0.4 s add up to 0.5 s, just past the end of the shake. The tolerance allows
        // for rounding in the summed turns, which exact equality would not.
        EXPECT_NEAR(f->getRotation(), 0, 1e-3);
        EXPECT_NEAR(f->getPositionY(), 771, 1e-3);
        // Every effect removes itself when its movement ends.
        advance(0.5);
        EXPECT_TRUE(effects(*f).empty());
        // All rows place their figure at the same spot on one layer, so each is taken away before
        // the next row.
        f->removeFromParent();
    }
}

TEST_F(FigureTest, HitsInQuickSuccessionEachPlayTheirWholeEffect)
{
    // The second hit loads the effect file again while the first one's effect still plays.
    auto m = monster();
    // The first effect starts at 0.4 s and the second, struck 0.1 s later, at 0.5 s. The check at
    // 0.525 s falls where both are still playing, and by 0.925 s both are gone.
    m->hurt(false, FIGHT_ENUM::FighterRole, false, 1);
    advance(0.1);
    m->hurt(false, FIGHT_ENUM::FighterRole, false, 1);
    advance(0.425);
    // Raw pointers to nodes owned by the monster. They are used only before the next advance,
    // because the effects remove themselves when they end.
    std::vector<ui::Armature*> strikes;
    for (const auto& c : m->children())
        if (c->getName() == "effect_same_for_all_attack")
            strikes.push_back(dynamic_cast<ui::Armature*>(c.get()));
    ASSERT_EQ(strikes.size(), 2u);
    for (auto* a : strikes) {
        EXPECT_FALSE(a->isPlaceholder());
        EXPECT_TRUE(a->getAnimation().isPlaying());
    }
    advance(0.4);
    EXPECT_TRUE(effects(*m).empty());
}

// The skill flag, the critical flag and the actor's job, which pick the effect on an enemy, make
// no difference on an own figure.
TEST_F(FigureTest, OwnFiguresShowOnlyTheFlashAndTheBlow)
{
    auto g = general();
    g->hurt(true, FIGHT_ENUM::FighterBoss, true, 2);
    advance(0.425);
    EXPECT_EQ(effects(*g), std::vector<std::string>{"effect_same_for_all_smitten"});
    EXPECT_EQ(g->getChildByName("effect_same_for_all_smitten")->getPosition(),
              engine::Vec2(g->getContentSize().width / 2, -33));
    EXPECT_EQ(played(), std::vector<std::string>{"blow.mp3"});
    EXPECT_EQ(g->roleId(), 0);
    // Stopping the figure's actions (a fight broken off) cancels a pending blow.
    g->hurt(false, FIGHT_ENUM::FighterBoss, false, 0);
    // The 0.4 s pause runs as an action on the figure, so stopping its actions drops the blow
    // before anything appears. The second of waiting also lets the flash from the first hit end.
    g->stopAllActions();
    advance(1.0);
    EXPECT_TRUE(effects(*g).empty());
}

TEST_F(FigureTest, SetAtkTypeTakesOnlyTheThreeClasses)
{
    partner(10003);  // a strategist partner beside a warrior role
    auto b = boss();
    // The boss takes class 3 from the partner picture 10003 at creation, before any call to
    // setAtkType.
    EXPECT_EQ(b->roleId(), 3);
    EXPECT_EQ(b->anchor(Effect::SkillG).position, engine::Vec2(0, 32));
    EXPECT_EQ(b->anchor(Effect::SkillCritG).position, engine::Vec2(0, 42));
    // Values on both sides of the range 1 to 3, and a negative one. Each has to leave both the
    // class and the anchors as they were, not reset them.
    for (int job : {0, 4, -1}) {
        b->setAtkType(job);
        EXPECT_EQ(b->roleId(), 3);
        EXPECT_EQ(b->anchor(Effect::SkillG).position, engine::Vec2(0, 32));
    }
    b->setAtkType(2);
    EXPECT_EQ(b->roleId(), 2);
    EXPECT_EQ(b->anchor(Effect::SkillG).position, engine::Vec2(0, 127));
    EXPECT_FLOAT_EQ(b->anchor(Effect::SkillG).scale, 1.25f);
    auto m = monster();
    m->setAtkType(3);
    // Anchors depend on the figure's kind as well as on the class: for class 3 this height is 7 on
    // a monster and 32 on a boss.
    EXPECT_EQ(m->anchor(Effect::SkillG).position, engine::Vec2(0, 7));

    // A partner of the role's own class, or none, gives no general's anchors.
    partner(10001);
    // The fixture made the user class 1 and 10001 is class 1 too, so the slot stays unset. Code
    // that reads a general's anchor has to look at "set" first.
    EXPECT_FALSE(monster()->anchor(Effect::SkillG).set);
    User::getInstance().partnerid = 0;
    EXPECT_EQ(monster()->roleId(), 0);
}

// The same picture origin does not suit every body, so each class and sex has its own offset for
// body and shadow, measured from the middle of the figure's width.
TEST_F(FigureTest, BodiesStandByClassSexAndGeneral)
{
    struct Case {
        int job, sex;
        engine::Vec2 body, shadow;
    };
    for (const Case& c : {Case{1, 1, {-23, -80}, {0, -70}}, Case{2, 2, {-3, -73}, {-7, -70}}, Case{3, 1, {0, -76}, {2, -70}},
                          Case{3, 2, {-8, -73}, {2, -70}}}) {
        // Packs class and sex into one number for the failure message: class 3, sex 2 prints as
        // 32.
        SCOPED_TRACE(c.job * 10 + c.sex);
        User::getInstance().ujob = c.job;
        User::getInstance().sex = c.sex;
        auto r = figure(ACTION_FIGHT_ENUM::FighterUser);
        EXPECT_EQ(r->bodyArmature()->getArmatureName(), "role_" + std::to_string(c.job) + "_" + std::to_string(c.sex));
        EXPECT_FALSE(r->bodyArmature()->isPlaceholder());
        float mid = r->getContentSize().width / 2;
        EXPECT_EQ(r->fighterAnimation()->getPosition(), engine::Vec2(mid, 0) + c.body);
        EXPECT_EQ(r->shadow()->getPosition(), engine::Vec2(mid, 0) + c.shadow);
        EXPECT_FALSE(r->tombstone()->isVisible());
    }
    // cfg_partner 2 is a class-3 woman; the figure's own x stays where it was placed.
    auto g = figure(ACTION_FIGHT_ENUM::FighterGenerals, "general_10003_2", 2);
    EXPECT_EQ(g->fighterAnimation()->getPosition(), engine::Vec2(g->getContentSize().width / 2 - 5, -73));
    g->setPositionX(100);
    // The action position keeps the x given at creation, so moving the node to 100 leaves it at
    // 320.
    EXPECT_FLOAT_EQ(g->getActionPositionX(), 320);
}

// ---- the figures on the battle panel ----------------------------------------

json fighter(const char* name, int hp, json pic, int job = 1, int sex = 1)
{
    return {{"name", name}, {"lv", 3}, {"hp", hp}, {"mp", 100}, {"job", job}, {"sex", sex}, {"picindex", pic}};
}

// Wraps two sides and the rounds in a battle reply. Within the log, index 1 holds the two sides
// and index 2 the rounds.
json reply(const char* type, json left, json right, json rounds)
{
    json log = json::array({1, json::array({left, right}), rounds, 10, 20, json::array({0}), 0, 0, json::array()});
    return {{"type", type}, {"battletime", 3}, {"costfood", 0}, {"stat", {0, 0, 0, 0, 0}}, {"nowmid", 1}, {"log", log}};
}

// Puts all the actions into a single round. In an action the second number is the actor and the
// fourth the target, with 10 and up on the left side and 20 and up on the right. The third is 1
// for a plain hit and 12 for a skill here, the fifth is 2 for a critical hit, and the sixth is the
// damage. So "1,10,1,20,2,5" is the role's plain critical hit for 5 on the first enemy.
json oneRound(std::vector<const char*> actions)
{
    json list = json::array();
    for (auto a : actions)
        list.push_back(a);
    return json::array({json::array({{{"log", list}}})});
}

// Fixture for whole fights on the battle panel, where the figures come from a server reply instead
// of being created by the test.
class LineUpTest : public BattleTestEnv {
protected:
    // The first request's reply, and every idle fight's after it.
    void fight(const json& p, int64_t fightId = 0)
    {
        // Both replies are in place before build(), so the panel's first request already finds
        // one. The fight id comes after it because top belongs to the panel just built. A failed
        // wait ends only this helper, not the test that called it.
        script("pveRework", p);
        server.setRule("pve", localserver::ScriptedReply::withJson(fightReply(p)));
        build();
        top->nextFightId = fightId;
        ASSERT_TRUE(until([&] { return top->state() == FightTopLayer::LoopState::Replaying; }, 8));
    }
    static std::vector<engine::Vec2> places(const std::vector<engine::Ptr<ActionFighter>>& figures)
    {
        std::vector<engine::Vec2> out;
        for (const auto& f : figures)
            out.push_back(f->getPosition());
        return out;
    }
};

// The place depends on the fight type, the size of the team and the member's index. In a team of
// four monsters the places are (320, 771), (320, 746) and (490, 771), unlike those of a team of
// three, and the fourth member gets no figure.
TEST_F(LineUpTest, EnemyFiguresStandByFightType)
{
    using V = std::vector<engine::Vec2>;
    struct Case {
        const char* name;
        const char* type;
        json right;
        int64_t fightId;
        V at;
        std::vector<std::string> pictures;
        int kind;
    };
    json me = json::array({fighter("我", 900, 0)});
    const Case cases[] = {
        {"one monster", "pve", json::array({fighter("a", 9, "10001")}), 0, V{{320, 771}}, {"monster_action_001.png"},
         ACTION_FIGHT_ENUM::FighterMonster},
        {"three monsters", "pve", json::array({fighter("a", 9, "10001"), fighter("b", 9, "10002"), fighter("c", 9, "10003")}), 0,
         V{{150, 771}, {320, 771}, {490, 771}}, {"monster_action_001.png", "monster_action_002.png", "monster_action_003.png"},
         ACTION_FIGHT_ENUM::FighterMonster},
        {"four arena opponents", "pvpNew",
         json::array({fighter("r", 9, "0", 2, 2), fighter("g1", 9, "10011", 3), fighter("g2", 9, "10012", 1), fighter("g3", 9, "10013", 2)}), 0,
         V{{260, 746}, {85, 746}, {410, 746}, {550, 746}},
         {"role_action_2_2.png", "role_generals_3.png", "role_generals_1.png", "role_generals_2.png"}, ACTION_FIGHT_ENUM::FighterPvpUser},
        {"stage boss", "pvb", json::array({fighter("boss", 9, "0")}), 1, V{{320, 746}}, {"boss_action_014.png"}, ACTION_FIGHT_ENUM::FighterBoss},
        {"world boss", "worldboss", json::array({fighter("boss", 9, "1011")}), 1, V{{320, 746}}, {"boss_action_1011.png"},
         ACTION_FIGHT_ENUM::FighterBoss},
        {"tower", "pvt", json::array({fighter("boss", 9, "1001")}), 1001, V{{320, 746}}, {"boss_action_012.png"}, ACTION_FIGHT_ENUM::FighterBoss},
        {"two trial bosses", "trial", json::array({fighter("a", 9, "1023"), fighter("b", 9, "1024")}), 1, V{{195, 771}, {460, 771}},
         {"boss_action_023.png", "boss_action_024.png"}, ACTION_FIGHT_ENUM::FighterBoss},
        {"four monsters: the fourth has no figure", "pve",
         json::array({fighter("a", 9, "10001"), fighter("b", 9, "10002"), fighter("c", 9, "10003"), fighter("d", 9, "10004")}), 0,
         V{{320, 771}, {320, 746}, {490, 771}}, {"monster_action_001.png", "monster_action_002.png", "monster_action_003.png"},
         ACTION_FIGHT_ENUM::FighterMonster},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The panel of the previous row has to go before fight() builds the next one. On the first
        // row there is none yet.
        if (panel)
            panel->removeFromParent();
        fight(reply(c.type, me, c.right, oneRound({"1,10,1,20,1,1"})), c.fightId);
        const auto& figures = top->rightFigures();
        EXPECT_EQ(places(figures), c.at);
        ASSERT_EQ(figures.size(), c.pictures.size());
        for (size_t i = 0; i < figures.size(); ++i) {
            // For monsters the picture number is the index without its leading 10000, so "10002"
            // becomes monster_action_002.png. Arena generals are chosen by job instead: job 3
            // gives role_generals_3.png.
            EXPECT_EQ(figures[i]->record().picture, c.pictures[i]);
            EXPECT_EQ(figures[i]->getFighterType(), c.kind);
            EXPECT_EQ(figures[i]->parent(), panel.get());
            EXPECT_EQ(figures[i]->getLocalZOrder(), 2);
        }
        EXPECT_FLOAT_EQ(figures[0]->getScale(), std::string(c.type) == "pvpNew" ? 0.7f : 1.0f);
        EXPECT_EQ(top->rightFighters().size(), figures.size());
    }
}

TEST_F(LineUpTest, OwnSideStandsByTheNumberOfGeneralsAndRisesAfterAFall)
{
    // The role and three generals (cfg_partner 1, 7 and 2), the same on
    // stage; the monster's blow kills the role.
    ZUVO_CardArray = json::array({{{"picindex", "10001"}}, {{"picindex", "10007"}}, {{"picindex", "10002"}}});
    json left = json::array({fighter("我", 10, 0), fighter("g1", 50, "10001"), fighter("g2", 50, "10007"), fighter("g3", 50, "10002")});
    // The monster's blow does 10 damage to a role with 10 HP, so it falls in the first action. The
    // second action is the first general's, and the fight still goes on to its end.
    fight(reply("pve", left, json::array({fighter("a", 900, "10001")}), oneRound({"1,20,1,10,1,10", "1,11,1,20,1,1"})));
    const auto& own = top->leftFigures();
    ASSERT_EQ(own.size(), 4u);
    EXPECT_EQ(places(own), (std::vector<engine::Vec2>{{267, 100}, {147, 95}, {387, 95}, {507, 95}}));
    EXPECT_EQ(own[1]->record().picture, "general_10001_1");
    EXPECT_EQ(own[2]->record().picture, "general_10002_2");
    EXPECT_EQ(own[3]->record().picture, "general_10003_2");
    EXPECT_EQ(own[3]->pid(), 2);
    for (const auto& f : own) {
        EXPECT_EQ(f->parent(), panel->fightToplay().get());
        EXPECT_EQ(f->getLocalZOrder(), 99);
        EXPECT_EQ(f->movement(), "loading");
    }
    // A pointer of its own, not a reference into the list, so the checks after the next fight look
    // at this same figure even though the list is filled again.
    auto role = own[0];
    ASSERT_TRUE(until([&] { return role->getDeath(); }, 8));
    // The reset sets the side walking: the fallen role rises in the cloud first.
    ASSERT_TRUE(until([&] { return top->isFightEnd; }, 8));
    EXPECT_TRUE(role->getChildByName("effect_resurrection_cloud"));
    EXPECT_NE(role->movement(), "run");
    // Just past the half second that the cloud takes before the figure runs.
    advance(0.525);
    EXPECT_EQ(role->movement(), "run");
    // The next fight stands it up alive; the generals, unchanged, still get new figures.
    ASSERT_EQ(top->leftFigures().size(), 4u);
    auto oldGeneral = top->leftFigures()[1];
    ASSERT_TRUE(until([&] { return top->state() == FightTopLayer::LoopState::Replaying; }, 10));
    EXPECT_FALSE(role->getDeath());
    EXPECT_EQ(role->movement(), "loading");
    // oldGeneral still holds the earlier figure, so a new one cannot turn up at the same address
    // and make this comparison fail by chance.
    EXPECT_NE(top->leftFigures()[1], oldGeneral);
}

TEST_F(LineUpTest, TheReplayHandsEachBlowToTheTargetsFigure)
{
    // The role's plain critical hit, then its skill: the monster shows the
    // critical effect and then the role's class effect, each 0.4 s after its HP change.
    fight(reply("pve", json::array({fighter("我", 900, 0)}), json::array({fighter("a", 900, "10001")}),
                oneRound({"1,10,1,20,2,5", "1,10,12,20,1,5"})));
    auto monster = top->rightFigures().at(0);
    auto hit = top->rightFighters().at(0);
    // Each wait ends at an HP change, and the effect is looked for from that moment. The monster
    // goes from 900 to 895 and then to 890, so the second wait uses "below 895" to skip the first
    // blow.
    ASSERT_TRUE(until([&] { return hit->getHP() < 900; }, 5));
    EXPECT_FALSE(monster->getChildByName("effect_crit_common"));
    advance(0.425);
    EXPECT_TRUE(monster->getChildByName("effect_crit_common"));
    ASSERT_TRUE(until([&] { return hit->getHP() < 895; }, 5));
    advance(0.425);
    EXPECT_TRUE(monster->getChildByName("effect_skill_role_1"));
    // A critical hit shows its own effect instead of the plain one, and so does a skill, so the
    // plain one must not appear for either blow.
    EXPECT_FALSE(monster->getChildByName("effect_same_for_all_attack"));
}

TEST_F(LineUpTest, RebuildBetweenFightsKeepsTheGeneralsThatStay)
{
    ZUVO_CardArray = json::array({{{"partnerid", "101"}, {"picindex", "10001"}}, {{"partnerid", "102"}, {"picindex", "10007"}}});
    User::getInstance().stagepartner = "101,102";
    script("pveRework", reply("pve", json::array({fighter("我", 900, 0)}), json::array({fighter("a", 9, "10001")}),
                              oneRound({"1,10,1,20,1,1"})));
    build();
    // A copy of the list, not a reference: modRole() changes the original, and the old pointers
    // are needed to tell kept figures from new ones.
    auto own = top->leftFigures();
    ASSERT_EQ(own.size(), 3u);
    EXPECT_EQ(places(own), (std::vector<engine::Vec2>{{330, 100}, {180, 95}, {460, 95}}));
    for (const auto& f : own)
        EXPECT_EQ(f->movement(), "run");

    ZUVO_CardArray.push_back({{"partnerid", "103"}, {"picindex", "10002"}});
    // Only the card list has grown. The role moves to 267, its place beside three generals, but
    // the two generals that stay keep their figures and their old x of 180 and 460, not the 147
    // and 387 of a line-up built fresh.
    top->modRole();
    const auto& now = top->leftFigures();
    ASSERT_EQ(now.size(), 4u);
    EXPECT_EQ(now[1], own[1]);
    EXPECT_EQ(now[2], own[2]);
    EXPECT_EQ(places(now), (std::vector<engine::Vec2>{{267, 100}, {180, 95}, {460, 95}, {507, 95}}));
    EXPECT_EQ(now[3]->pid(), 2);

    ZUVO_CardArray = json::array({{{"partnerid", "102"}, {"picindex", "10007"}}});
    top->modRole();
    ASSERT_EQ(top->leftFigures().size(), 2u);
    EXPECT_EQ(top->leftFigures()[1]->pid(), 7);
    // With the list cut to one general the role goes back to 330, the same x as beside two.
    EXPECT_FLOAT_EQ(top->leftFigures()[0]->getPositionX(), 330);
}

// ---- the status cards and the actor backgrounds ------------------------------

TEST_F(LineUpTest, ActorBackgroundsWaitHiddenUntilAFightShowsThemTransparent)
{
    build();
    for (bool right : {false, true}) {
        SCOPED_TRACE(right);
        const auto& bg = right ? top->_rightActorBg : top->_leftActorBg;
        ASSERT_TRUE(bg);
        EXPECT_EQ(bg->parent(), top.get());
        EXPECT_EQ(bg->fileName(), "table_fight_01.png");
        // The two backgrounds mirror each other across a width of 640: 106 from the left edge and
        // 640 - 534 = 106 from the right.
        EXPECT_EQ(bg->getPosition(), engine::Vec2(right ? 534.0f : 106.0f, 1006));
        EXPECT_EQ(bg->getLocalZOrder(), 101);
        EXPECT_EQ(bg->isFlippedX(), right);
        EXPECT_FALSE(bg->isVisible());
    }
    // Two generals and two monsters: both backgrounds carry small cards.
    json left = json::array({fighter("我", 900, 0), fighter("g1", 50, "10001"), fighter("g2", 50, "10007")});
    json right = json::array({fighter("a", 900, "10001"), fighter("b", 900, "10002")});
    panel->removeFromParent();
    fight(reply("pve", left, right, oneRound({"1,10,1,20,1,1"})));
    // The first member's large card hangs on the top layer, so three on the left leave two small
    // cards here and two on the right leave one. The background itself has opacity 0, and with
    // cascading off that does not reach the cards.
    for (const auto& [bg, cards] : {std::pair{top->_leftActorBg, 2u}, std::pair{top->_rightActorBg, 1u}}) {
        EXPECT_TRUE(bg->isVisible());
        EXPECT_EQ(bg->getOpacity(), 0);
        EXPECT_FALSE(bg->isCascadeOpacityEnabled());
        EXPECT_EQ(bg->children().size(), cards);
    }
    ASSERT_TRUE(until([&] { return top->isFightEnd; }, 20));
    // The backgrounds stay until the line-up is rebuilt after the fight, which hides both.
    top->modRole();
    EXPECT_FALSE(top->_leftActorBg->isVisible());
    EXPECT_FALSE(top->_rightActorBg->isVisible());
}

// The first member gets a large card on the top layer and the others small ones in the side's
// background, 57 apart. On the right the row shifts with the team size: two members use x 151,
// three use 94 and 151, four use 37, 94 and 151. A fourth monster gets no card, so the place at
// 151 stays empty.
TEST_F(LineUpTest, StatusCardsByFightTypeAndTeamSize)
{
    struct Card {
        // True when the card hangs in the side's background, in which case its position counts
        // from there and not from the top layer.
        bool inBg;
        engine::Vec2 at;
        int z, kind;
        int64_t id;
        std::string header;
    };
    struct Case {
        const char* name;
        const char* type;
        int64_t fightId;
        json left, right;
        std::vector<Card> own, enemy;
    };
    // An index without a portrait becomes "?", which matches no file name, so the row fails with a
    // readable message instead of reading an empty optional.
    auto head = [](int64_t pic) { return ZUVOGetHeadPicStrByIndexOrId(pic).value_or("?"); };
    using FIGHT_ENUM::FighterBoss, FIGHT_ENUM::FighterGeneral, FIGHT_ENUM::FighterMonster, FIGHT_ENUM::FighterRole;
    // The records on the left give the role job 1, yet the expected portrait is
    // role_zhujue_02.png: the own role's portrait follows the user's class, not the reply.
    User::getInstance().ujob = 2;
    const Case cases[] = {
        {"role and three generals against three monsters", "pve", 0,
         json::array({fighter("我", 900, 0), fighter("g1", 50, "10001"), fighter("g2", 50, "10007"), fighter("g3", 50, "10105")}),
         json::array({fighter("a", 900, "10001"), fighter("b", 900, "10002"), fighter("c", 900, "10003")}),
         {{false, {9, 1043}, 101, FighterRole, 0, "role_zhujue_02.png"},
          {true, {9, 16}, 103, FighterGeneral, 1, head(10001)},
          {true, {66, 16}, 102, FighterGeneral, 7, head(10007)},
          {true, {123, 16}, 101, FighterGeneral, 105, head(10105)}},
         {{false, {419, 1050}, 101, FighterMonster, 0, "monster_001.png"},
          {true, {94, 16}, 103, FighterMonster, 0, "monster_002.png"},
          {true, {151, 16}, 104, FighterMonster, 0, "monster_003.png"}}},
        {"four arena opponents", "pvpNew", 0, json::array({fighter("我", 900, 0)}),
         json::array({fighter("r", 900, "0", 3, 2), fighter("g1", 900, "10011", 3), fighter("g2", 900, "10012", 1),
                      fighter("g3", 900, "10013", 2)}),
         {{false, {9, 1043}, 101, FighterRole, 0, "role_zhujue_02.png"}},
         {{false, {385, 1050}, 103, FighterRole, 0, "role_tou_3.png"},
          {true, {37, 16}, 103, FighterGeneral, 0, head(11)},
          {true, {94, 16}, 104, FighterGeneral, 0, head(12)},
          {true, {151, 16}, 105, FighterGeneral, 0, head(13)}}},
        {"a stage boss", "pvb", 1, json::array({fighter("我", 900, 0)}), json::array({fighter("boss", 900, "0")}),
         {{false, {9, 1043}, 101, FighterRole, 0, "role_zhujue_02.png"}},
         {{false, {419, 1050}, 103, FighterBoss, 14, "boss_014.png"}}},
        {"a world boss", "worldboss", 1011, json::array({fighter("我", 900, 0)}), json::array({fighter("boss", 900, "1011")}),
         {{false, {9, 1043}, 101, FighterRole, 0, "role_zhujue_02.png"}},
         {{false, {419, 1050}, 103, FighterBoss, 1011, "boss_1011.png"}}},
        {"two trial bosses", "trial", 1, json::array({fighter("我", 900, 0)}),
         json::array({fighter("a", 900, "1023"), fighter("b", 900, "1024")}),
         {{false, {9, 1043}, 101, FighterRole, 0, "role_zhujue_02.png"}},
         {{false, {419, 1050}, 101, FighterBoss, 23, "boss_023.png"}, {true, {151, 16}, 103, FighterBoss, 24, "boss_024.png"}}},
        {"four monsters: the fourth gets no card", "pve", 0, json::array({fighter("我", 900, 0)}),
         json::array({fighter("a", 900, "10001"), fighter("b", 900, "10002"), fighter("c", 900, "10003"), fighter("d", 900, "10004")}),
         {{false, {9, 1043}, 101, FighterRole, 0, "role_zhujue_02.png"}},
         {{false, {419, 1050}, 101, FighterMonster, 0, "monster_001.png"},
          {true, {37, 16}, 103, FighterMonster, 0, "monster_002.png"},
          {true, {94, 16}, 104, FighterMonster, 0, "monster_003.png"}}},
    };
    auto check = [&](const std::vector<engine::Ptr<Fighter>>& cards, const std::vector<Card>& want,
                     const engine::Ptr<engine::Sprite>& bg, int side) {
        // Stops this check before the loop could index past the shorter list. It returns from the
        // lambda only, so the other side and the later rows still run.
        ASSERT_EQ(cards.size(), want.size());
        for (size_t i = 0; i < cards.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& f = cards[i];
            const auto& w = want[i];
            auto* hud = &f->card();
            // The cast gives both branches of the conditional a common type, as the background and
            // the top layer are of different classes.
            EXPECT_EQ(f->parent(), w.inBg ? static_cast<engine::Node*>(bg.get()) : top.get());
            EXPECT_EQ(f->getLocalZOrder(), w.z);
            EXPECT_EQ(hud->getPosition(), w.at);
            EXPECT_EQ(hud->isLarge(), i == 0);
            EXPECT_EQ(hud->getLocation(), side);
            EXPECT_EQ(f->getFighterType(), w.kind);
            EXPECT_EQ(f->id(), w.id);
            // The cast gives null both when there is no child of that name and when it is not a
            // sprite, and the assert below stops before it is used.
            auto portrait = std::dynamic_pointer_cast<engine::Sprite>(hud->getChildByName("portrait"));
            ASSERT_TRUE(portrait);
            EXPECT_EQ(portrait->fileName(), w.header);
        }
        // A lone first member has no small cards, so the background on that side stays hidden.
        EXPECT_EQ(bg->isVisible(), want.size() > 1);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        if (panel)
            panel->removeFromParent();
        // Every member strikes once so the replay runs through all cards.
        fight(reply(c.type, c.left, c.right, oneRound({"1,10,1,20,1,1"})), c.fightId);
        check(top->leftFighters(), c.own, top->_leftActorBg, FIGHT_ENUM::LocationLeft);
        check(top->rightFighters(), c.enemy, top->_rightActorBg, FIGHT_ENUM::LocationRight);
    }
}

TEST_F(LineUpTest, AnActionOfAMemberWithoutACardEndsTheReplay)
{
    // An idle team of four: the fourth has no card, so its blow ends the replay and the loop goes on.
    json right = json::array({fighter("a", 900, "10001"), fighter("b", 900, "10002"), fighter("c", 900, "10003"), fighter("d", 900, "10004")});
    // Actor 23 is the right side's index 3, the member without a card. The blow before it is an
    // ordinary one, so the replay is already under way when it meets the missing card.
    fight(reply("pve", json::array({fighter("我", 900, 0)}), right, oneRound({"1,10,1,20,1,1", "1,23,1,10,1,1"})));
    ASSERT_TRUE(until([&] { return top->isFightEnd; }, 20));
    EXPECT_EQ(top->rightFighters().size(), 3u);
    // Ending early still counts as one finished fight: it is settled, and settled once.
    EXPECT_EQ(top->settlements(), 1);
}

} // namespace
