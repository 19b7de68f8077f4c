/*
 * Builds single fighter cards and checks their bars, texts, rising numbers, buff line and death
 * mark. The fighter's kind, side and index given at creation settle the layout: index 1 makes the
 * large card used here for roles, generals and bosses, while 2 and 3 make small ones with fewer
 * parts. After that the card changes through setHP, setMP, setBuff and died(), and the tests read
 * the result from its child nodes. Numbers and flashes are timed, so they need advance() before
 * they move or fade.
 */
#include "Battle2TestEnv.h"
#include "Layer/FightLayer/FighterHud.h"
#include "engine/scene/ProgressTimer.h"

namespace {

namespace H = FIGHT_ENUM;

class FighterHudTest : public Battle2TestEnv {
protected:
    // The hit and magic points given here are both the starting values and the maximum.
    engine::Ptr<FighterHud> card(int kind, int side, int index, int64_t hp = 1000, int64_t mp = 100)
    {
        FighterHud::Params p;
        p.name = "张三";
        p.header = "role_head_001.png";
        p.lv = 12;
        p.hp = hp;
        p.mp = mp;
        p.isLeftRight = side;
        p.fighterType = kind;
        p.index = index;
        p.position = {20, 30};
        auto c = FighterHud::create(p);
        layer->addChild(c);
        return c;
    }
    // The rising pieces now on the card: pictures or atlases, in order.
    static std::vector<engine::Ptr<engine::Node>> numbers(const engine::Ptr<FighterHud>& c)
    {
        std::vector<engine::Ptr<engine::Node>> out;
        // Rising pieces are told apart from the rest of the card by their z-order alone. The
        // returned pointers keep a piece readable after the card has dropped it.
        for (const auto& child : c->children())
            if (child->getLocalZOrder() == FighterHud::ZNumbers)
                out.push_back(child);
        return out;
    }
};

// From 1000, a loss of 400 leaves 600 and a gain of 150 makes 750, so the bar goes to 60 and then
// 75.
TEST_F(FighterHudTest, HpBarAndTextAtFullAfterDamageHealAndZero)
{
    auto c = card(H::FighterRole, H::LocationLeft, 1);
    EXPECT_FLOAT_EQ(c->hpBar()->getPercentage(), 100);
    EXPECT_EQ(c->hpText()->getString(), "1000/1000");
    EXPECT_EQ(c->nameText()->getString(), "Lv.12 张三");

    c->setHP(400, H::HPCout);
    EXPECT_EQ(c->getHP(), 600);
    EXPECT_FLOAT_EQ(c->hpBar()->getPercentage(), 60);
    c->setHP(150, H::HPAdd);
    EXPECT_FLOAT_EQ(c->hpBar()->getPercentage(), 75);
    EXPECT_EQ(c->hpText()->getString(), "750/1000");
    c->setHP(5000, H::HPAdd);  // capped at the maximum
    EXPECT_EQ(c->getHP(), 1000);
    EXPECT_FLOAT_EQ(c->hpBar()->getPercentage(), 100);
    c->setHP(5000, H::HPCout);  // floored at 0
    EXPECT_EQ(c->getHP(), 0);
    EXPECT_FLOAT_EQ(c->hpBar()->getPercentage(), 0);
    EXPECT_EQ(c->hpText()->getString(), "0/1000");
}

// With a maximum of 0 the percentage would be a division by zero; the bar has to show 0 instead.
// The heal changes nothing, as it is capped at that maximum.
TEST_F(FighterHudTest, CombatantWithoutHitPointsShowsEmptyBar)
{
    auto c = card(H::FighterMonster, H::LocationRight, 1, 0, 0);
    EXPECT_FLOAT_EQ(c->hpBar()->getPercentage(), 0);
    c->setHP(10, H::HPAdd);
    EXPECT_FLOAT_EQ(c->hpBar()->getPercentage(), 0);
}

// Right cards mirror the left ones: portrait and bar positions add up to the same width, 35 + 210
// and 160 + 85 to 245 for a role, 33 + 178 and 136 + 75 to 211 for the others. The texts have
// positions of their own and do not follow that sum.
TEST_F(FighterHudTest, LargeCardLayoutBySideAndKind)
{
    struct Case {
        int kind, side;
        engine::Vec2 portrait, hpBar, hpText, name;
        bool mp, flipped;
    } cases[] = {
        {H::FighterRole, H::LocationLeft, {35, 36}, {160, 44}, {80, 44}, {76, 54}, true, false},
        {H::FighterRole, H::LocationRight, {210, 36}, {85, 44}, {0, 44}, {174, 54}, true, true},
        {H::FighterBoss, H::LocationLeft, {33, 33}, {136, 37}, {62, 36}, {72, 44}, false, false},
        {H::FighterGeneral, H::LocationRight, {178, 33}, {75, 37}, {0, 36}, {135, 44}, false, true},
    };
    for (const auto& k : cases) {
        auto c = card(k.kind, k.side, 1);
        auto portrait = c->getChildByName("portrait");
        EXPECT_FLOAT_EQ(portrait->getPositionX(), k.portrait.x);
        EXPECT_FLOAT_EQ(portrait->getPositionY(), k.portrait.y);
        // The flash lies over the portrait, so it must move with it to the other side.
        EXPECT_FLOAT_EQ(c->flash()->getPositionX(), k.portrait.x);
        EXPECT_FLOAT_EQ(c->hpBar()->getPositionX(), k.hpBar.x);
        EXPECT_FLOAT_EQ(c->hpBar()->getPositionY(), k.hpBar.y);
        EXPECT_FLOAT_EQ(c->hpBar()->getMidpoint().x, k.flipped ? 1 : 0);  // filled from the right when mirrored
        EXPECT_FLOAT_EQ(c->hpText()->getPositionX(), k.hpText.x);
        EXPECT_FLOAT_EQ(c->nameText()->getPositionX(), k.name.x);
        EXPECT_FLOAT_EQ(c->nameText()->getPositionY(), k.name.y);
        // Of the kinds listed, the role alone has a magic bar.
        EXPECT_EQ(c->mpBar() != nullptr, k.mp);
        EXPECT_EQ(std::static_pointer_cast<engine::Sprite>(c->getChildByName("frame"))->isFlippedX(), k.flipped);
        EXPECT_EQ(c->getChildByName("frame")->getLocalZOrder(), FighterHud::ZFrame);
        EXPECT_EQ(c->flash()->getLocalZOrder(), FighterHud::ZFlash);
        EXPECT_EQ(c->flash()->getOpacity(), 0);
    }
    // Scale times picture width: the portrait is fitted to 47 whatever the size of its source
    // picture.
    float w = card(H::FighterGeneral, H::LocationLeft, 1)->getChildByName("portrait")->getScale() *
              engine::Sprite::create("role_head_001.png")->getContentSize().width;
    EXPECT_NEAR(w, 47, 1e-3);
}

// A hit adds two pieces, the word or sign first and the digits second. They wait at -5 for 0.15,
// climb 60 to 55 and are gone by 1.05.
TEST_F(FighterHudTest, DamageNumbersRiseAndGo)
{
    auto role = card(H::FighterRole, H::LocationLeft, 1);
    // The third argument marks a critical hit, which selects the crit pictures.
    role->setHP(250, H::HPCout, true);
    auto pieces = numbers(role);
    ASSERT_EQ(pieces.size(), 2u);
    EXPECT_EQ(pictureOf(pieces[0]), "num_plus_crit_1.png");
    EXPECT_EQ(pictureOf(pieces[1]), "num_plus_crit_2.png");
    EXPECT_EQ(textOf(pieces[1]), "250");
    EXPECT_FLOAT_EQ(pieces[0]->getPositionX(), 10);
    EXPECT_FLOAT_EQ(pieces[1]->getPositionX(), 42);
    EXPECT_FLOAT_EQ(pieces[1]->getPositionY(), -5);
    advance(0.15);
    EXPECT_FLOAT_EQ(pieces[1]->getPositionY(), -5);
    EXPECT_GT(role->flash()->getOpacity(), 0);
    advance(0.9);
    // The piece has left the card by now; its last position can be read because `pieces` still
    // holds it.
    EXPECT_NEAR(pieces[1]->getPositionY(), 55, 1e-3);
    EXPECT_FALSE(attached(pieces[1]));
    EXPECT_EQ(role->flash()->getOpacity(), 0);

    auto general = card(H::FighterGeneral, H::LocationLeft, 1);
    // Without the critical flag, this card's pieces are drawn at 0.75 of their size.
    general->setHP(30, H::HPAdd);
    pieces = numbers(general);
    EXPECT_EQ(pictureOf(pieces[0]), "num_plus_HP_1.png");
    EXPECT_FLOAT_EQ(pieces[1]->getPositionX(), 32);
    EXPECT_FLOAT_EQ(pieces[1]->getScale(), 0.75f);
    EXPECT_FLOAT_EQ(pieces[0]->getScale(), 0.75f);
    advance(1.05);
    EXPECT_TRUE(numbers(general).empty());
}

// On the right side the digits end at a fixed x of 50 and grow to the left, and the sign is placed
// before them. For 1234 that is 4 * 30 * 0.75 = 90 wide, so the sign ends at 50 - 90 = -40.
TEST_F(FighterHudTest, SmallRightCardRightAlignsDigitsAndSign)
{
    auto c = card(H::FighterMonster, H::LocationRight, 3);
    EXPECT_FALSE(c->hpText());
    EXPECT_FALSE(c->mpBar());
    EXPECT_TRUE(c->getChildByName("dark"));
    c->setHP(1234, H::HPCout);
    auto pieces = numbers(c);
    ASSERT_EQ(pieces.size(), 2u);
    auto digits = pieces[1];
    EXPECT_FLOAT_EQ(digits->getAnchorPoint().x, 1);
    EXPECT_FLOAT_EQ(digits->getPositionX(), 50);
    float width = digits->getContentSize().width * 0.75f;
    EXPECT_FLOAT_EQ(width, 4 * 30 * 0.75f);
    EXPECT_FLOAT_EQ(pieces[0]->getAnchorPoint().x, 1);
    EXPECT_FLOAT_EQ(pieces[0]->getPositionX(), 50 - width);
    EXPECT_FALSE(card(H::FighterGeneral, H::LocationLeft, 2)->getChildByName("dark"));
}

// The fourth argument marks a dodge: one picture, no digits and no loss of hit points, but the
// portrait still flashes.
TEST_F(FighterHudTest, DodgeShowsMissWithoutDigitsAndFlashes)
{
    auto c = card(H::FighterBoss, H::LocationRight, 1);
    c->setHP(0, H::HPCout, false, true);
    auto pieces = numbers(c);
    ASSERT_EQ(pieces.size(), 1u);
    EXPECT_EQ(pictureOf(pieces[0]), "text_miss.png");
    EXPECT_EQ(c->getHP(), 1000);
    advance(0.1);
    EXPECT_GT(c->flash()->getOpacity(), 0);
}

// 100 less 60 is 40, plus 20 is 60, and a gain of 500 stops at the maximum of 100.
TEST_F(FighterHudTest, MpGainShowsOnlyOnLargeRoleOrGeneralCards)
{
    auto role = card(H::FighterRole, H::LocationLeft, 1);
    role->setMP(60, H::MPCout);
    EXPECT_FLOAT_EQ(role->mpBar()->getPercentage(), 40);
    role->setMP(20, H::MPAdd);
    EXPECT_FLOAT_EQ(role->mpBar()->getPercentage(), 60);
    EXPECT_EQ(pictureOf(numbers(role)[0]), "num_plus_MP_1.png");
    role->setMP(500, H::MPAdd);
    EXPECT_EQ(role->getMP(), 100);

    // A large card of the wrong kind and a small card of the right kind both stay without numbers.
    auto boss = card(H::FighterBoss, H::LocationRight, 1);
    boss->setMP(20, H::MPAdd);
    EXPECT_TRUE(numbers(boss).empty());
    auto small = card(H::FighterGeneral, H::LocationLeft, 2);
    small->setMP(20, H::MPAdd);
    EXPECT_TRUE(numbers(small).empty());
}

// setBuff takes the buff's id and its count; a count of 0 takes the buff off the line or, if it
// was not there, adds nothing.
TEST_F(FighterHudTest, BuffLineShowsPositiveBuffsFramedAndEmptiesAtZero)
{
    auto c = card(H::FighterRole, H::LocationLeft, 1);
    c->setBuff(5, 2);
    c->setBuff(1, 0);
    EXPECT_EQ(c->buffText(),
              "<font fontSize=18 color=255,255,255>[</font><font fontSize=18 color=11,214,21>盾墙2</font>"
              "<font fontSize=18 color=255,255,255>]</font>");
    EXPECT_TRUE(c->buffBackground()->isVisible());
    c->setBuff(1, 3);
    // The space after the 3 parts this buff from the one behind it; buff 5 alone had none above.
    EXPECT_NE(c->buffText().find("<font fontSize=18 color=234,18,18>晕眩3 </font>"), std::string::npos);
    c->setBuff(5, 0);
    c->setBuff(1, 0);
    // The white brackets go with the last buff, so the text is empty and not "[]".
    EXPECT_EQ(c->buffText(), "");
    EXPECT_FALSE(c->buffBackground()->isVisible());

    c->setBuff(999999, 4);  // no design row
    EXPECT_EQ(c->buffText(), "");
    auto small = card(H::FighterGeneral, H::LocationLeft, 2);
    small->setBuff(5, 2);
    EXPECT_EQ(small->buffText(), "");
}

// The mark takes the portrait's place, 210 on a large right role card as in the layout test, and
// is smaller on a small card.
TEST_F(FighterHudTest, DeathMarkSitsOnThePortrait)
{
    auto large = card(H::FighterRole, H::LocationRight, 1);
    large->died();
    EXPECT_FALSE(large->hpText()->isVisible());
    EXPECT_FLOAT_EQ(large->deathMark()->getScale(), 0.7f);
    EXPECT_FLOAT_EQ(large->deathMark()->getPositionX(), 210);
    EXPECT_EQ(large->deathMark()->getLocalZOrder(), FighterHud::ZDeath);

    auto small = card(H::FighterMonster, H::LocationRight, 2);
    small->setHP(500, H::HPCout);
    // died() must also work on a small card, which has no hit point text to hide. It leaves the
    // bar alone: 500 of 1000 still reads 50.
    small->died();
    EXPECT_FLOAT_EQ(small->deathMark()->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(small->deathMark()->getPositionX(), 25);
    EXPECT_FLOAT_EQ(small->hpBar()->getPercentage(), 50);
}

} // namespace
