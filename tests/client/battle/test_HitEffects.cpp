/*
 * Starts floating hit figures, the hit burst and the coin drop on a scene layer and checks them
 * against simulated time. A test starts an effect, moves the clock with advance(), then reads
 * position, scale and opacity from the node. Nodes leave the scene by themselves when their
 * animation ends, so a closing check is often that the node is no longer attached. The waits add
 * up: each advance() continues from where the last one stopped.
 */
#include "Battle2TestEnv.h"
#include "Layer/FightLayer/FightPresentation.h"
#include "Layer/FightLayer/FighterHud.h"
#include "Layer/FightLayer/Fighter.h"
#include "Layer/FightLayer/HitEffects.h"
#include "engine/scene/Layer.h"

namespace {

// The second number is the figure height h. For the player's side the expected height is 676 + 160
// / 4 = 716 and the placement's own y of 100 plays no part; for the enemy it is 771 + 120 / 4 =
// 801. The x is taken over as it is.
const HitPlacement kPlayer{{200, 100}, 160};  // the player's side: figures at 676 + h/4
const HitPlacement kEnemy{{400, 771}, 120};   // an enemy: at its own y + h/4

class HitEffectsTest : public Battle2TestEnv {};

TEST_F(HitEffectsTest, HealRisesFromPlayerSideAndFadesAway)
{
    auto figure = HitEffects::setHpAnimation(*layer, kPlayer, 350, FIGHT_ENUM::HPAdd, false, false, false);
    EXPECT_EQ(pictureOf(figure), "num_huifu_hp.png");
    EXPECT_EQ(textOf(figure), "/350");
    EXPECT_EQ(figure->getLocalZOrder(), 99);
    EXPECT_FLOAT_EQ(figure->getPositionX(), 200);
    EXPECT_FLOAT_EQ(figure->getPositionY(), 676 + 40);
    EXPECT_FLOAT_EQ(figure->getRotation(), 0);
    EXPECT_EQ(figure->getOpacity(), 0);

    advance(0.975);  // still waiting, unseen
    EXPECT_EQ(figure->getOpacity(), 0);
    EXPECT_NEAR(figure->getScale(), 0.1f, 1e-4);
    // At 1.275 s in total the figure has climbed 30 units, from 716 to 746.
    advance(0.3);    // risen, full size, opaque
    EXPECT_NEAR(figure->getScale(), 0.5f, 1e-4);
    EXPECT_NEAR(figure->getPositionY(), 746, 1e-3);
    EXPECT_GT(figure->getOpacity(), 230);
    advance(0.3);    // fading
    EXPECT_LT(figure->getOpacity(), 200);
    // That makes 1.775 s since the start; by then the figure must have removed itself.
    advance(0.2);
    EXPECT_FALSE(attached(figure));
}

TEST_F(HitEffectsTest, ReplayPlacesTheFigureWhereTheLineUpPutTheCombatant)
{
    // An enemy placed at y 771 stays on the enemy's rule even after its node moved.
    FighterHud::Params card;
    card.name = "怪";
    card.hp = 100;
    card.isLeftRight = FIGHT_ENUM::LocationRight;
    card.fighterType = FIGHT_ENUM::FighterMonster;
    auto target = Fighter::create(FighterHud::create(card));
    layer->addChild(target);
    ActionFighter::Params params;
    params.picture = "monster_action_10001.png";
    params.position = {400, 771};
    params.fighterType = ACTION_FIGHT_ENUM::FighterMonster;
    auto figure = ActionFighter::create(params);
    layer->addChild(figure);
    // Moving the node after creation separates the two possible sources: its current y would give
    // 300 + h / 4, while the expected value is built on 771.
    figure->setPosition({400, 300});
    target->setActionFighter(figure);
    // Counted after the card and the figure were added, so the one extra child can only come from
    // showHp.
    size_t before = layer->childrenCount();
    FightPresentation::showHp(*layer, *target, 42, FIGHT_ENUM::HPCout, battle::Effect::Hit, false);
    ASSERT_EQ(layer->childrenCount(), before + 1);
    auto shown = layer->children().back();
    EXPECT_EQ(textOf(shown), "/42");
    // Read from the animation because it depends on the picture, unlike the fixed heights in
    // kPlayer and kEnemy.
    float h = figure->fighterAnimation()->getContentSize().height;
    EXPECT_FLOAT_EQ(shown->getPositionY(), 771 + h / 4);
    EXPECT_FLOAT_EQ(shown->getRotation(), 15);
}

TEST_F(HitEffectsTest, FigureChoiceFollowsPrecedence)
{
    // An empty text means that the picture stands alone without a number. The flags are set
    // together on purpose, so a row shows which of them wins.
    struct Case {
        int kind;
        bool crit, dodge, skill;
        int64_t value;
        std::string picture, text;
    } cases[] = {
        {FIGHT_ENUM::HPAdd, true, true, true, 80, "num_huifu_hp.png", "/80"},  // a heal is never crit or dodge
        {FIGHT_ENUM::HPCout, true, true, true, 0, "text_shanbi.png", ""},        // dodge beats all
        {FIGHT_ENUM::HPCout, false, true, false, 55, "text_shanbi.png", ""},     // dodge shows no number
        {FIGHT_ENUM::HPCout, true, false, true, 90, "text_baoji.png", ""},       // crit beats skill
        {FIGHT_ENUM::HPCout, false, false, true, 120, "num_shanghai_jn.png", "/120"},
        {FIGHT_ENUM::HPCout, false, false, false, 7, "num_shanghai_pt.png", "/7"},
        {FIGHT_ENUM::HPCout, false, false, false, 0, "num_shanghai_pt.png", "/0"},
    };
    // Earlier figures may still be on the layer here; that does no harm, as each check reads the
    // returned node.
    for (const auto& c : cases) {
        auto figure = HitEffects::setHpAnimation(*layer, kEnemy, c.value, c.kind, c.crit, c.dodge, c.skill);
        EXPECT_EQ(pictureOf(figure), c.picture) << c.value;
        EXPECT_EQ(textOf(figure), c.text) << c.value;
    }
}

TEST_F(HitEffectsTest, CriticalHitOnEnemyShowsBannerAndDigits)
{
    auto banner = HitEffects::setHpAnimation(*layer, kEnemy, 1205, FIGHT_ENUM::HPCout, true, false, false);
    EXPECT_EQ(pictureOf(banner), "text_baoji.png");
    EXPECT_FLOAT_EQ(banner->getRotation(), 15);
    EXPECT_FLOAT_EQ(banner->getPositionY(), 771 + 30);
    std::vector<std::string> digits;
    float w = banner->getContentSize().width;
    // Running right edge of the row, starting at the banner's width. Half the first digit's width
    // is taken off for each digit's centre: with a banner 100 wide and digits 20 and 30 wide, the
    // centres are expected at 110 and 140.
    float run = w;
    for (const auto& child : banner->children()) {
        digits.push_back(pictureOf(child));
        float dw = child->getContentSize().width;
        run += dw;
        EXPECT_FLOAT_EQ(child->getPositionX(), run - banner->children().front()->getContentSize().width / 2);
        EXPECT_EQ(child->getOpacity(), 0);
    }
    EXPECT_EQ(digits, (std::vector<std::string>{"num_baoji_1.png", "num_baoji_2.png", "num_baoji_0.png", "num_baoji_5.png"}));
    advance(1.3);
    EXPECT_NEAR(banner->getScale(), 1.0f, 1e-4);
    EXPECT_GT(banner->children().front()->getOpacity(), 200);
    // 1.8 s in total. The digits are children of the banner, so they leave with it.
    advance(0.5);
    EXPECT_FALSE(attached(banner));
}

TEST_F(HitEffectsTest, CriticalHitOnPlayerSideEndsAtSevenTenths)
{
    auto banner = HitEffects::setHpAnimation(*layer, kPlayer, 9, FIGHT_ENUM::HPCout, true, false, false);
    advance(1.3);
    EXPECT_NEAR(banner->getScale(), 0.7f, 1e-4);
    EXPECT_FLOAT_EQ(banner->getRotation(), 0);
}

TEST_F(HitEffectsTest, BossBurstSpreadsWiderAndCancelledBurstShowsNothing)
{
    auto skill = engine::Layer::create();
    layer->addChild(skill, 200);
    auto caster = engine::Node::create();
    caster->setPosition({320, 746});
    auto animation = engine::Node::create();
    caster->addChild(animation);
    layer->addChild(caster);

    for (bool boss : {true, false}) {
        // Repeated because the number of pieces and their places vary from burst to burst; the
        // checks are bounds, not exact values.
        for (int n = 0; n < 20; ++n) {
            HitEffects::setatk(skill, caster, animation, boss, 1.0f / 24, nullptr);
            // Longer than the 1/24 s step passed to setatk (about 0.042 s), so the burst is on
            // screen when it is looked up.
            advance(0.05);
            auto colour = skill->getChildByName("aktplay");
            ASSERT_TRUE(colour);
            EXPECT_EQ(skill->children().size(), 1u);  // a new burst replaces the old one
            // Around the caster at (320, 746) a boss burst lies within x 70 to 570 and y 846 to
            // 1046, the other within x 220 to 420 and y 776 to 876.
            float w = boss ? 500 : 200, h = boss ? 200 : 100, lift = boss ? 200 : 80;
            for (const auto& piece : colour->children()) {
                EXPECT_GE(piece->getPositionX(), 320 - w / 2);
                EXPECT_LE(piece->getPositionX(), 320 + w / 2);
                EXPECT_GE(piece->getPositionY(), 746 + lift - h / 2);
                EXPECT_LE(piece->getPositionY(), 746 + lift + h / 2);
            }
            size_t pieces = colour->children().size();
            EXPECT_GE(pieces, 3u);
            EXPECT_LE(pieces, 8u);
        }
    }
    // Forty bursts ran 0.05 s apart, yet the scale reads 1.5, so restarts do not add up.
    EXPECT_NEAR(animation->getScale(), 1.5f, 1e-3);
    advance(2);
    EXPECT_TRUE(skill->children().empty());
    EXPECT_NEAR(animation->getScale(), 1.0f, 1e-3);

    bool brokenOff = false;
    // The flag is captured by reference and turned on only after the call. The burst must
    // therefore ask again when its time comes, not just once at the start.
    HitEffects::setatk(skill, caster, animation, true, 1.0f / 24, [&] { return brokenOff; });
    brokenOff = true;
    advance(0.1);
    EXPECT_FALSE(skill->getChildByName("aktplay"));
}

TEST_F(HitEffectsTest, CoinDropPlaysInsideTheFigureAndGoes)
{
    auto figure = engine::Node::create();
    layer->addChild(figure);
    auto coin = HitEffects::PlayGold(*figure);
    EXPECT_EQ(coin->getLocalZOrder(), 99);
    EXPECT_FLOAT_EQ(coin->getPositionY(), 20);
    // 1.25 s plus nine steps of 1/24 s plus a margin, 1.675 s in all; the coin has then dropped 45
    // units, from 20 to -25.
    advance(1.25 + 9.0 / 24 + 0.05);
    EXPECT_NEAR(coin->getPositionY(), -25, 1e-3);
    advance(0.6);
    EXPECT_FALSE(attached(coin));
}

} // namespace
