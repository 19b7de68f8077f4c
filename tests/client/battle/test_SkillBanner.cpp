/*
 * Drives one SkillBanner on a test layer and checks what it decides, shows and reports back. The
 * repeat rule, variant, picture name and sound list are asserted directly on return values, while
 * the display tests start a banner and then step the clock with advance() to see where it stands
 * at a given moment. A Fight value carries the surroundings of a cast: a broken check, a guide
 * flag, the fight type and a burst callback, with null for a callback the test doesn't need. The
 * fixture owns the banner, so whatever is still running carries over from one loop pass to the
 * next within a test.
 */
#include "Battle2TestEnv.h"
#include "Layer/FightLayer/Fighter.h"
#include "Layer/FightLayer/SkillBanner.h"
#include "ui/Find.h"
#include "ui/ImageView.h"

namespace {

using Cast = SkillBanner::Cast;
using Variant = SkillBanner::Variant;
constexpr int kBoss = FIGHT_ENUM::FighterBoss, kGeneral = FIGHT_ENUM::FighterGeneral, kRole = FIGHT_ENUM::FighterRole;

class SkillBannerTest : public Battle2TestEnv {
protected:
    void SetUp() override
    {
        // The base goes first because initSkillLay is handed the layer that comes from the base
        // fixture.
        Battle2TestEnv::SetUp();
        banner.initSkillLay(*layer);
    }
    // Folds each sound into one string so that a single comparison covers order, name and kind. An
    // entry that isn't a file gets a "#" in front: sound "13" with isFile false becomes "#13".
    std::vector<std::string> names(const std::vector<SkillBanner::Sound>& sounds)
    {
        std::vector<std::string> out;
        for (const auto& s : sounds)
            out.push_back((s.isFile ? "" : "#") + s.sound);
        return out;
    }
    SkillBanner banner;
};

TEST_F(SkillBannerTest, RepeatRuleByCasterSkillAndSide)
{
    // All steps share this one rule object, so their order matters: an answer depends on the casts
    // put to it before.
    SkillBannerRule rule;
    struct Step {
        int64_t caster;
        std::string skill;
        int side;
        bool plays;
    } steps[] = {
        {0, "2016", 1, true},  {0, "2016", 1, false}, {0, "2016", 2, true},   // other side
        {5, "2016", 2, true},  {5, "2001", 2, true},  {5, "2001", 2, false},  // other caster, other skill
        {0, "1", 1, false},    {0, "11", 1, false},   {0, "999999", 1, false}, // ordinary attacks, no row
    };
    for (const auto& s : steps)
        EXPECT_EQ(rule.shouldPlay(s.caster, s.skill, s.side), s.plays) << s.caster << " " << s.skill << " " << s.side;
    // The sixth step was refused this same cast of caster 5, so the true below can only come from
    // clearing the round.
    rule.clearRound();
    EXPECT_TRUE(rule.shouldPlay(5, "2001", 2));  // a new round plays it again
    EXPECT_TRUE(SkillBannerRule::healHasBanner("2016"));
    EXPECT_FALSE(SkillBannerRule::healHasBanner("11"));
}

TEST_F(SkillBannerTest, VariantAndSkillNamePicture)
{
    // A boss fighter gets the boss look even though its job is 1 and the guide flag is off.
    EXPECT_EQ(SkillBanner::variantOf({0, "2016", 2, kBoss, 1, 1}, false), Variant::Boss);
    // With the guide flag on, the side decides: on side 2 this general is the guide's enemy, while
    // the same cast on side 1 falls through to the look of its job.
    EXPECT_EQ(SkillBanner::variantOf({129, "2016", 2, kGeneral, 1, 1}, true), Variant::GuideEnemy);
    EXPECT_EQ(SkillBanner::variantOf({129, "2016", 1, kGeneral, 1, 1}, true), Variant::Job1);
    EXPECT_EQ(SkillBanner::variantOf({0, "2016", 1, kRole, 3, 1}, false), Variant::Job3);
    // Job 7 has no look of its own here and ends up with that of job 2.
    EXPECT_EQ(SkillBanner::variantOf({0, "2016", 1, kRole, 7, 1}, false), Variant::Job2);
    // The last digit gives way to 0 in the five-digit id, 21023 to 21020, while the four-digit
    // 2016 is used whole.
    EXPECT_EQ(SkillBanner::skillTextPicture("21023"), "role_skilltext_21020.png");
    EXPECT_EQ(SkillBanner::skillTextPicture("2016"), "role_skilltext_2016.png");
}

TEST_F(SkillBannerTest, SoundsOfACast)
{
    SkillBanner::Fight campaign{nullptr, false, 1, nullptr};
    // A general (cfg_partner 1, job 1): prelude, the voice of slot 1, the common sound.
    EXPECT_EQ(names(banner.castSounds({1, "2001", 1, kGeneral, 1, 2}, campaign)),
              (std::vector<std::string>{"#13", "skillm_9501.mp3", "skill_all.mp3"}));
    // Slot 3 is read from its misspelt field; its voice is 0.
    EXPECT_EQ(names(banner.castSounds({1, "2016", 1, kGeneral, 1, 2}, campaign)), (std::vector<std::string>{"#13", "skill_all.mp3"}));
    // The role: the common sound and the skill's own.
    EXPECT_EQ(names(banner.castSounds({0, "21010", 1, kRole, 1, 1}, campaign)),
              (std::vector<std::string>{"skill_all.mp3", "skill_zs01.mp3"}));
    // Arena: no general prelude or voice.
    SkillBanner::Fight arena{nullptr, false, 3, nullptr};
    EXPECT_EQ(names(banner.castSounds({1, "2001", 1, kGeneral, 1, 2}, arena)), (std::vector<std::string>{"skill_all.mp3"}));

    // The tutorial's five scripted voices, then none.
    SkillBanner::Fight guide{nullptr, true, 11, nullptr};
    // castSounds isn't a plain query in the guide: each identical call here can answer
    // differently, because the banner keeps its place in the script. Seven casts outnumber the
    // five voices, so equality with m_GuideData proves the order and also that the last casts add
    // nothing. The prefix test leaves out the sounds that aren't voices.
    std::vector<std::string> scripted;
    for (int i = 0; i < 7; ++i)
        for (const auto& s : banner.castSounds({1051, "2016", 2, kGeneral, 1, 1}, guide))
            if (s.sound.rfind("skillm_", 0) == 0)
                scripted.push_back(s.sound);
    EXPECT_EQ(scripted, banner.m_GuideData);
}

TEST_F(SkillBannerTest, BannerLivesItsTimeAndOnlyBossStyleBursts)
{
    // The first two cases are the boss look and the guide's enemy, the two that must burst; the
    // others cover a role of job 1, a general and a role of job 3.
    struct Case {
        Cast cast;
        bool guide, bursts;
    } cases[] = {{{1011, "2016", 2, kBoss, 1, 1}, false, true},
                 {{129, "2016", 2, kGeneral, 2, 1}, true, true},
                 {{0, "2016", 1, kRole, 1, 1}, false, false},
                 {{1, "2001", 1, kGeneral, 2, 2}, false, false},
                 {{0, "2016", 1, kRole, 3, 1}, false, false}};
    for (const auto& c : cases) {
        // The burst callback holds this vector by reference. Each pass runs beyond its banner's
        // end before the vector goes out of scope.
        std::vector<float> bursts;
        SkillBanner::Fight fight{nullptr, c.guide, 1, [&](int, int, float delay) { bursts.push_back(delay); }};
        auto shown = banner.playSkillAnimation(c.cast, fight);
        ASSERT_TRUE(shown);
        EXPECT_EQ(shown->getName(), "skillplay");
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(banner.skillLay()->getLocalZOrder(), 200);
        // The two advances bracket the banner's life: still attached with no burst at 1.7 s, gone
        // by 1.775 s. The pointer in shown keeps the node alive, so it can be asked about after
        // its removal.
        advance(1.7);
        EXPECT_TRUE(attached(shown));
        EXPECT_TRUE(bursts.empty());
        advance(0.075);
        EXPECT_FALSE(attached(shown));
        EXPECT_EQ(bursts.size(), c.bursts ? 1u : 0u) << c.cast.casterId;
        if (c.bursts) {
            // The burst is reported as the banner ends, and the callback is handed a further delay
            // of 1/24 s as an argument.
            EXPECT_FLOAT_EQ(bursts[0], 1.0f / 24);
        }
    }
}

TEST_F(SkillBannerTest, NewBannerCutsOffTheRunningOneAndBrokenFightShowsNone)
{
    int bursts = 0;
    // The fight's check captures this flag by reference, so setting it later changes the answer
    // for the next cast without a new Fight.
    bool broken = false;
    SkillBanner::Fight fight{[&] { return broken; }, false, 2, [&](int, int, float) { ++bursts; }};
    auto first = banner.playSkillAnimation({1011, "2016", 2, kBoss, 1, 1}, fight);
    advance(1.0);
    auto second = banner.playSkillAnimation({0, "2016", 1, kRole, 1, 1}, fight);
    EXPECT_FALSE(attached(first));
    // This brings the clock to 3 s after the first cast, well past the moment its burst would have
    // come, and also past the end of the second banner.
    advance(2.0);
    EXPECT_EQ(bursts, 0);  // the cut-off boss banner's burst never comes
    EXPECT_FALSE(attached(second));

    // No time passes after this cast, so the third banner is still running when the fight breaks.
    // The refused cast must therefore both return null and take the running banner down.
    auto third = banner.playSkillAnimation({1011, "2016", 2, kBoss, 1, 1}, fight);
    broken = true;
    EXPECT_FALSE(banner.playSkillAnimation({1011, "2016", 2, kBoss, 1, 1}, fight));
    EXPECT_FALSE(attached(third));
    EXPECT_FALSE(banner.skillLay()->getChildByName("skillplay"));
}

TEST_F(SkillBannerTest, StripTintByVariant)
{
    struct Case {
        Cast cast;
        engine::Color3B tint;
    } cases[] = {{{1011, "2016", 2, kBoss, 1, 1}, {153, 0, 0}},
                 {{0, "2016", 1, kRole, 1, 1}, {255, 204, 102}},
                 {{0, "2016", 1, kRole, 3, 1}, {255, 255, 255}},
                 {{0, "2016", 1, kRole, 2, 1}, {163, 255, 102}}};
    // Each banner is still up when its pass ends after 0.25 s; the next cast replaces it. Opacity
    // is checked at once, the colour only after that quarter second.
    for (const auto& c : cases) {
        auto shown = banner.playSkillAnimation(c.cast, {nullptr, false, 1, nullptr});
        auto strip = shown->getChildByName("strip");
        ASSERT_TRUE(strip);
        EXPECT_EQ(strip->getOpacity(), 126);
        advance(0.25);
        EXPECT_EQ(strip->getColor().r, c.tint.r);
        EXPECT_EQ(strip->getColor().g, c.tint.g);
        EXPECT_EQ(strip->getColor().b, c.tint.b);
    }
}

TEST_F(SkillBannerTest, OnlyAnArcherDrawsTheStreak)
{
    // Job 7 shares the look of job 2 but its streak must stay put, so the movement follows the job
    // itself and not the variant.
    struct Case {
        int job;
        bool moves;
    } cases[] = {{2, true}, {1, false}, {3, false}, {7, false}};
    for (const auto& c : cases) {
        auto shown = banner.playSkillAnimation({0, "2016", 1, kRole, c.job, 1}, {nullptr, false, 1, nullptr});
        auto streak = ui::findByName(shown, "Image_color");
        ASSERT_TRUE(streak);
        float x = streak->getPositionX();
        // The two spans add up to 19/24 s, about 0.79 s, so 0.85 s leaves a small margin after the
        // move.
        advance(0.85);  // 12/24 s to the name picture, 7/24 s of the move
        EXPECT_EQ(streak->getPositionX() - x > 600, c.moves) << c.job;
    }
}

TEST_F(SkillBannerTest, EarlierDisplaySlidesTheCastersPanelIn)
{
    banner.setskill(*layer, 2);
    auto ui = layer->getChildByName("FightSkillUI");
    ASSERT_TRUE(ui);
    EXPECT_EQ(ui->getLocalZOrder(), 100);
    auto left = ui::findByName(ui, "left_skill");
    auto right = ui::findByName(ui, "right_skill");
    EXPECT_FALSE(left->isVisible());
    EXPECT_FLOAT_EQ(right->getScale(), 0.8f);
    EXPECT_TRUE(ui::findByName<ui::ImageView>(right, "Image_5")->isFlippedX());
    EXPECT_EQ(ui::findByName<ui::ImageView>(left, "Image_5")->getFile(), "role_job_2.png");
    // Read before the cast, because setPlayAnimation first shifts the panel 1000 to the right and
    // then slides it back to this spot.
    const engine::Vec2 home = right->getPosition();

    // A boss on the enemy side; the skill name drops the skill's level from its id.
    banner.setPlayAnimation({1011, "21023", 2, kBoss, 1, 1}, {nullptr, false, 2, nullptr}, 2);
    EXPECT_TRUE(right->isVisible());
    EXPECT_FLOAT_EQ(right->getPositionX(), home.x + 1000);
    EXPECT_EQ(ui::findByName<ui::ImageView>(right, "Image_5")->getFile(), "boss_action_1011.png");
    EXPECT_EQ(ui::findByName<ui::ImageView>(right, "Image_skill")->getFile(), "role_skilltext_21020.png");
    advance(0.5);
    EXPECT_FLOAT_EQ(right->getPositionX(), home.x);
    // At 2.6 s in all the panel is hidden again, having grown from scale 0.8 to 1.2. The left
    // panel stays out of it because the caster is on side 2.
    advance(2.1);
    EXPECT_FALSE(right->isVisible());
    EXPECT_NEAR(right->getScale(), 1.2f, 1e-4);
    EXPECT_FALSE(left->isVisible());
}

} // namespace
