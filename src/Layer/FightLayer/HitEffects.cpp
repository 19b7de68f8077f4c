/*
 * Builds short-lived nodes and hands their whole life to action sequences. setHpAnimation picks
 * one look for a hit or heal; the number, plain picture and critical banner paths then meet in
 * fly, which places the figure, adds it to the layer and runs its rise, fade and removal. setatk
 * instead schedules a callback on the skill layer and looks its nodes up again when that runs. The
 * class keeps no state, so several figures can be in flight at once.
 */
#include "Layer/FightLayer/HitEffects.h"

#include "Layer/FightLayer/Fighter.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOFormat.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

namespace {

using engine::Vec2;

// The side is read from the height alone: a y of 599 counts as the player's, 600 as the other
// side's.
bool playerSide(const HitPlacement& at) { return at.position.y < 600; }

float windowHeight() { return engine::Director::instance().winSize().height; }

Vec2 figurePoint(const HitPlacement& at)
{
    float lift = at.animationHeight / 4;
    // The player's figure ignores position.y and is measured from the window's top edge: with a
    // window 1136 high and an animation 200 tall, y is 1136 - 460 + 50 = 726. On the other side a
    // y of 800 becomes 850.
    if (playerSide(at))
        return {at.position.x, windowHeight() - 460 + lift};
    return {at.position.x, at.position.y + lift};
}

} // namespace

engine::Ptr<engine::Node> HitEffects::setHpAnimation(engine::Node& layer, HitPlacement at, int64_t value, int kind,
                                                     bool crit, bool dodge, bool skill)
{
    if (kind == FIGHT_ENUM::HPAdd)
        return numberFly(layer, at, "num_huifu_hp.png", value);
    // The 0 makes setNodeFly show the picture itself; the hit's own value is dropped for a dodge.
    if (dodge)
        return setNodeFly(layer, at, "text_shanbi.png", 0);
    if (crit)
        return critBanner(layer, at, value);
    return numberFly(layer, at, skill ? "num_shanghai_jn.png" : "num_shanghai_pt.png", value);
}

engine::Ptr<engine::Node> HitEffects::setNodeFly(engine::Node& layer, HitPlacement at, const std::string& picture,
                                                 int64_t value)
{
    if (value == 0) {
        auto figure = engine::Sprite::create(picture);
        fly(layer, figure, at, false);
        return figure;
    }
    return numberFly(layer, at, picture, value);
}

// A number figure shows its digits even for 0: only the dodge asks for a
// plain picture, so a hit of 0 still reads "/0" instead of a bare atlas.
engine::Ptr<engine::Node> HitEffects::numberFly(engine::Node& layer, HitPlacement at, const std::string& atlas,
                                                int64_t value)
{
    // The atlas starts at '/' (code 47), so '/' is its first 29 by 37 cell and the digits 0 to 9
    // (48 to 57) are the ten after it.
    auto label = engine::Label::createWithCharMap(atlas, 29, 37, '/');
    label->setString("/" + std::to_string(value));
    fly(layer, label, at, false);
    return label;
}

engine::Ptr<engine::Node> HitEffects::critBanner(engine::Node& layer, HitPlacement at, int64_t value)
{
    auto banner = engine::Sprite::create("text_baoji.png");
    const engine::Size size = banner->getContentSize();
    float run = size.width;
    float firstWidth = 0;
    // The digits are separate pictures set in a row right of the banner. run is the right edge so
    // far, and half the first digit's width leads back to a digit's centre: with a banner 100 wide
    // and digits 30 wide, run 130 gives x 115 and run 160 gives 145.
    for (int digit : ZUVOSplitNumber(static_cast<double>(value < 0 ? -value : value))) {
        auto piece = engine::Sprite::create("num_baoji_" + std::to_string(digit) + ".png");
        float w = piece->getContentSize().width;
        if (firstWidth == 0)
            firstWidth = w;
        run += w;
        piece->setPosition({run - firstWidth / 2, size.height / 2});
        piece->setOpacity(0);
        // Matches the 1, 0.25 and 0.5 second steps in fly, so digits and banner appear and vanish
        // together.
        piece->runAction(engine::Sequence::create(
            {engine::DelayTime::create(1), engine::FadeIn::create(0.25f), engine::FadeOut::create(0.5f)}));
        banner->addChild(piece);
    }
    // The digits keep their own fades.
    banner->setCascadeOpacityEnabled(false);
    fly(layer, banner, at, true);
    return banner;
}

// The figure waits one second unseen, grows to its final scale while rising 30 points in 0.25 s,
// fades for 0.5 s and is removed, 1.75 s in all. Player figures end at half size, or 0.7 for a
// critical hit; the others end at full size, tilted by 15 degrees.
void HitEffects::fly(engine::Node& layer, const engine::Ptr<engine::Node>& figure, HitPlacement at, bool crit)
{
    bool player = playerSide(at);
    float finalScale = player ? (crit ? 0.7f : 0.5f) : 1.0f;
    figure->setPosition(figurePoint(at));
    figure->setOpacity(0);
    figure->setScale(0.1f);
    figure->setRotation(player ? 0 : 15);
    layer.addChild(figure, kZOrder);
    figure->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1),
         engine::Spawn::create({engine::FadeIn::create(0.25f), engine::ScaleTo::create(0.25f, finalScale),
                                engine::MoveBy::create(0.25f, {0, 30})}),
         engine::FadeOut::create(0.5f), engine::RemoveSelf::create()}));
}

void HitEffects::setatk(const engine::Ptr<engine::Node>& skillLayer, const engine::Ptr<engine::Node>& casterSprite,
                        const engine::Ptr<engine::Node>& casterAnimation, bool boss, float delay,
                        std::function<bool()> cancelled)
{
    if (!skillLayer)
        return;
    // The callback sits in an action that the skill layer owns, so a strong pointer to the layer
    // would form a cycle; the sprites may also be gone when the delay ends.
    engine::WeakPtr<engine::Node> weakLayer = skillLayer, weakSprite = casterSprite, weakAnimation = casterAnimation;
    auto burst = [weakLayer, weakSprite, weakAnimation, boss, cancelled] {
        auto layer = weakLayer.lock();
        if (!layer || (cancelled && cancelled()))
            return;
        layer->removeChildByName("aktplay");
        const engine::Size win = engine::Director::instance().winSize();
        auto colour = engine::LayerColor::create({0, 0, 0, 102}, win.width, win.height);
        layer->addChild(colour, 0, "aktplay");
        // The tint is added to black, so the sheet turns (153, 0, 0). Its 3 + 16 + 6 frames of
        // 1/24 s outlast the rings and blasts, which are its children and would go with it.
        colour->runAction(engine::Sequence::create({engine::TintBy::create(0.125f, 153, 0, 0),
                                                    engine::DelayTime::create(16.0f / 24),
                                                    engine::FadeOut::create(0.25f), engine::RemoveSelf::create()}));
        if (auto animation = weakAnimation.lock())
            animation->runAction(engine::Sequence::create({engine::ScaleTo::create(0.125f, 1.5f),
                                                           engine::DelayTime::create(16.0f / 24),
                                                           engine::ScaleTo::create(0.25f, 1)}));
        auto sprite = weakSprite.lock();
        Vec2 centre = sprite ? sprite->getPosition() : Vec2{0, 0};
        int w = boss ? 500 : 200, h = boss ? 200 : 100;
        float lift = boss ? 200.0f : 80.0f;
        auto point = [&] {
            // Points fall in a box around the sprite that is then lifted: for a boss, x draws of 1
            // and 500 give -249 and +250, y draws of 1 and 200 give +101 and +300.
            return Vec2{centre.x + engine::randomInt(1, w) - w / 2.0f, centre.y + engine::randomInt(1, h) - h / 2.0f + lift};
        };
        for (int i = 1, rings = engine::randomInt(1, 3); i <= rings; ++i) {
            auto ring = engine::Sprite::create("effect_difang_gongji_quan.png");
            ring->setScale(0.5f);
            ring->setPosition(point());
            colour->addChild(ring);
            ring->runAction(engine::Sequence::create(
                {engine::DelayTime::create((i + 1) / 24.0f), engine::ScaleTo::create(0.125f, 0.8f),
                 engine::Spawn::create({engine::ScaleTo::create(0.125f, 1), engine::FadeOut::create(0.125f)}),
                 engine::RemoveSelf::create()}));
        }
        for (int i = 1, blasts = engine::randomInt(2, 5); i <= blasts; ++i) {
            auto blast = engine::Sprite::create("effect_difang_gongji_baozha_01.png");
            blast->setPosition(point());
            colour->addChild(blast);
            blast->runAction(engine::Sequence::create(
                {engine::DelayTime::create((i + 1) / 24.0f),
                 engine::Animate::create(ZUVOCreateAnimationByNumAndStr(5, "effect_difang_gongji_baozha_%02d.png", 1.0f / 24)),
                 engine::RemoveSelf::create()}));
        }
    };
    skillLayer->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create(burst)}));
}

engine::Ptr<engine::Node> HitEffects::PlayGold(engine::Node& sprite)
{
    auto coin = engine::Sprite::create("effect_falling_coin_01.png");
    coin->setOpacity(0);
    coin->setPosition({0, 20});
    sprite.addChild(coin, kZOrder);
    // The coin plays its falling frames, drops 45 points within one frame to y -25 and plays the
    // vanishing frames there. The positions are relative to the figure, so the coin moves along
    // with it.
    coin->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1), engine::FadeIn::create(0.25f),
         engine::Animate::create(ZUVOCreateAnimationByNumAndStr(9, "effect_falling_coin_%02d.png", 1.0f / 24)),
         engine::MoveBy::create(1.0f / 24, {0, -45}),
         engine::Animate::create(ZUVOCreateAnimationByNumAndStr(12, "effect_disappear_coin_%02d.png", 1.0f / 24)),
         engine::RemoveSelf::create()}));
    return coin;
}
