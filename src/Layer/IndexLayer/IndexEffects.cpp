// The home page's decorations: the turning glows, the bar's lights and its arrow.
#include "Layer/IndexLayer/IndexLayer.h"

#include <cmath>

#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/Widget.h"

using engine::Ptr;
using engine::Vec2;

namespace {

// Builds the home page's looping decorations in one pass and hangs them on the widgets that the
// page's build has already looked up, so it has to run after that lookup. Sprites that must travel
// with a button are added as its children. The bar's glows and the guild-war dots are siblings
// instead, placed by copying the button's position once. The sprites kept in fields of their own
// start hidden, while the first-recharge and invite effects show at once. Endless motion comes
// from wrapping a turn, a sequence or a frame animation in RepeatForever.
Ptr<engine::Action> spinForever(float secondsPerTurn)
{
    return engine::RepeatForever::create(engine::RotateBy::create(secondsPerTurn, 360));
}

// A glow that turns once a second, on parent at the node's place.
Ptr<engine::Sprite> glowAt(const Ptr<engine::Node>& parent, const Ptr<engine::Node>& at)
{
    // The position is copied once, so the glow does not follow the button if that moves alone,
    // though it does move with their shared parent. Without a button the glow sits at the parent's
    // origin.
    auto glow = engine::Sprite::create("effect_btn_gift.png");
    glow->setPosition(at ? at->getPosition() : Vec2{});
    glow->runAction(spinForever(1));
    parent->addChild(glow, 5);
    return glow;
}

} // namespace

// Runs once from setLayer, after initButtons. Nothing here removes earlier sprites, so a second
// call would stack a second set on the same buttons. Most blocks are skipped when their button is
// absent, but page_ has to exist.
void IndexLayer::initEffects()
{
    if (movelay) {
        effectGift = glowAt(movelay, btnGift);
        effectWorldBoss = glowAt(movelay, btnWorldBoss);
        effectOpenCrazy = glowAt(movelay, btnOpenCrazy);
        effectGift->setVisible(false);
        effectWorldBoss->setVisible(false);
        effectOpenCrazy->setVisible(false);
    }
    // The buff and free-food lights turn, their buttons pulse.
    for (const auto& light : {ImageShuangbeiGuang, ImageLiangshiGuang})
        if (light)
            light->runAction(spinForever(5));
    // ScaleTo sets absolute scales, so the pulse swings between 0.95 and 1.05 once a second
    // without drifting, and it overrides any other scale given to these buttons.
    for (const auto& pulsing : {btnShuangbei, btnLiangshi})
        if (pulsing)
            pulsing->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::ScaleTo::create(0.5f, 1.05f), engine::ScaleTo::create(0.5f, 0.95f)})));
    // The guild-war dots.
    effectClub = engine::Sprite::create("effect_gonghuizhan_dian_01.png");
    effectClub->setPosition(btnclubIcon ? btnclubIcon->getPosition() : Vec2{});
    effectClub->runAction(engine::RepeatForever::create(
        engine::Animate::create(ZUVOCreateAnimationByNumAndStr(9, "effect_gonghuizhan_dian_%02d.png", 1.f / 12))));
    effectClub->setVisible(false);
    // The dots belong to the page, not to the guild button, so hiding or showing that button
    // leaves them as they are; they have to be switched separately.
    page_->addChild(effectClub, 7);
    // The fire eyes on the world-boss button.
    if (btnWorldBoss) {
        // The eyes sit above the button's caption and the flame rises from the
        // left eye, so that 魔王 stays readable while they burn.
        const engine::Size size = btnWorldBoss->getContentSize();
        // Places are fractions of the button's own size: on a button 100 by 100 the eyes stand at
        // (30, 88) and (70, 88).
        leftEye = engine::Sprite::create("effect_yanjing_huo_01.png");
        leftEye->setPosition(size.width * 0.3f, size.height * 0.88f);
        rightEye = engine::Sprite::create("effect_yanjing_huo_01.png");
        rightEye->setPosition(size.width * 0.7f, size.height * 0.88f);
        rightEye->setFlippedX(true);
        rightEye->setScale(0.8f);
        leftEyeFire = engine::Sprite::create("effect_mowangjianglin_huo_01.png");
        // With the anchor at the bottom centre the flame's foot rests on the left eye and the
        // picture extends upwards from there.
        leftEyeFire->setAnchorPoint({0.5f, 0});
        leftEyeFire->setPosition(size.width * 0.3f, size.height * 0.88f);
        for (const auto& s : {leftEye, rightEye, leftEyeFire}) {
            s->setVisible(false);
            btnWorldBoss->addChild(s, 6);
        }
    }
    // First recharge: the turning light, the stars and eight orbs.
    if (firstRecharge) {
        // Children are placed in the button's own coordinates, which start at its lower left
        // corner, so the centre is half the size and not the button's position.
        const Vec2 centre{firstRecharge->getContentSize().width / 2, firstRecharge->getContentSize().height / 2};
        auto light = engine::Sprite::create("effect_shouchong_guang.png");
        light->setPosition(centre);
        light->runAction(spinForever(6));
        firstRecharge->addChild(light, 2);
        auto stars = engine::Sprite::create("effect_shouchong_xingxing_01.png");
        stars->setPosition(centre);
        stars->runAction(engine::RepeatForever::create(
            engine::Animate::create(ZUVOCreateAnimationByNumAndStr(6, "effect_shouchong_xingxing_%02d.png", 1.f / 6))));
        firstRecharge->addChild(stars, 7);
        // The list starts anew with these two and the loop appends the eight orbs, ten sprites in
        // the end.
        firstRechargeEffects = {light, stars};
        for (int k = 0; k < 8; ++k) {
            const float angle = static_cast<float>(k) * 3.14159265f / 4;
            // Rounding to two decimals turns the tiny remainder of cos(90°) into an exact 0.
            // Without it the comparisons with 0 below would take the straight directions for
            // diagonal ones.
            const float dx = std::round(std::cos(angle) * 100) / 100, dy = std::round(std::sin(angle) * 100) / 100;
            const bool diagonal = dx != 0 && dy != 0;
            // For k = 0 the orb travels (80, 0), for k = 1 (60, 60), for k = 2 (0, 80) and for k =
            // 3 (-60, 60).
            const Vec2 delta = diagonal ? Vec2{dx > 0 ? 60.f : -60.f, dy > 0 ? 60.f : -60.f} : Vec2{dx * 80, dy * 80};
            auto orb = engine::Sprite::create("effect_shouchong_guangqiu.png");
            orb->setScale(0.1f);
            orb->setPosition(centre);
            // MoveBy is relative, so Place has to bring the orb back before each round, or it
            // would wander further out every second. The fade-in of zero length makes it visible
            // again at once.
            orb->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::Spawn::create({engine::MoveBy::create(1, delta), engine::FadeOut::create(1)}),
                 engine::Place::create(centre), engine::FadeIn::create(0)})));
            firstRecharge->addChild(orb, 2);
            firstRechargeEffects.push_back(orb);
        }
    }
    // The invite button's two pulses.
    if (btnInviteFriend) {
        const Vec2 centre{btnInviteFriend->getContentSize().width / 2, btnInviteFriend->getContentSize().height / 2};
        const std::pair<const char*, Vec2> pulses[] = {{"effect_yaoqing_01.png", centre + Vec2{0, 9}},
                                                       {"effect_yaoqing_02.png", centre + Vec2{13, -8}}};
        for (const auto& [picture, at] : pulses) {
            auto pulse = engine::Sprite::create(picture);
            pulse->setPosition(at);
            // A round ends transparent at scale 1.2, so the first 0.05 seconds bring the scale
            // back to 1 while nothing is seen. The whole round takes 0.05 + 0.1 + 0.2 + 0.4 = 0.75
            // seconds.
            pulse->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::Spawn::create({engine::FadeOut::create(0.05f), engine::ScaleTo::create(0.05f, 1)}),
                 engine::DelayTime::create(0.1f), engine::FadeIn::create(0.2f),
                 engine::Spawn::create({engine::ScaleTo::create(0.4f, 1.2f), engine::FadeOut::create(0.4f)})})));
            btnInviteFriend->addChild(pulse, 3);
        }
    }
    // The hint triangle on the arrow.
    if (movebtn) {
        triangle = engine::Sprite::create("effect_btn_triangle.png");
        triangle->setPosition(movebtn->getContentSize().width / 2, movebtn->getContentSize().height / 2);
        // Hidden because the bar starts slid out; slideBar shows the triangle once the bar has
        // gone away.
        triangle->setVisible(false);
        // One round lasts 0.8 seconds. The last step grows the triangle while it is already faded
        // out, so the next round can shrink it from 1.15 to 0.71 as it fades in.
        triangle->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::Spawn::create({engine::FadeIn::create(0.2f), engine::ScaleTo::create(0.2f, 0.71f)}),
             engine::ScaleTo::create(0.2f, 0.83f),
             engine::Spawn::create({engine::FadeOut::create(0.2f), engine::ScaleTo::create(0.2f, 0.95f)}),
             engine::ScaleTo::create(0.2f, 1.15f)})));
        movebtn->addChild(triangle, 3);
    }
}
