/*
 * Builds two short weather scenes, dark clouds with rain and lightning and white clouds with
 * falling stones that shatter, out of sprites whose whole course is set up front as timed actions.
 * The pieces start hidden or transparent, wait out their delays and remove themselves. The
 * returned node removes itself too, so the caller only has to add it to a parent. Its wait must
 * cover its longest piece, or that piece is cut off.
 */
#include "Layer/FightLayer/FarmWeather.h"

#include <algorithm>

#include "Layer/FightLayer/BattleFarmParts.h"
#include "Singleton/ZUVOEffects.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"

using engine::Ptr;
using engine::Vec2;

namespace {

// A cloud that drifts `drift` px to its place fading in, stays, drifts back
// fading out and goes.
Ptr<engine::Sprite> driftingCloud(const std::string& picture, Vec2 at, float drift)
{
    // The stages take 0.375 + 1.875 + 0.375 = 2.625 s. A positive drift comes from the left: a
    // place at x 26 with drift 50 starts at -24 and returns there.
    auto cloud = engine::Sprite::create(picture);
    cloud->setPosition(at.x - drift, at.y);
    cloud->setOpacity(0);
    cloud->runAction(engine::Sequence::create(
        {engine::Spawn::create({engine::FadeIn::create(0.375f), engine::MoveBy::create(0.375f, {drift, 0})}),
         engine::DelayTime::create(1.875f),
         engine::Spawn::create({engine::FadeOut::create(0.375f), engine::MoveBy::create(0.375f, {-drift, 0})}),
         engine::RemoveSelf::create()}));
    return cloud;
}

// Frames played once after a pause, then the sprite goes.
void playOnce(const Ptr<engine::Sprite>& sprite, float delay, const Ptr<engine::Animation>& frames)
{
    // Actions keep running on a hidden sprite, which is how Show can end the wait.
    sprite->setVisible(false);
    sprite->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::Show::create(),
                                                engine::Animate::create(frames), engine::RemoveSelf::create()}));
}

} // namespace

Ptr<engine::Node> farm::createDarkClouds()
{
    auto layer = engine::Node::create();
    const Vec2 places[] = {{26, 335}, {93, 373}, {192, 353}, {149, 334}};
    const int zs[] = {3, 2, 1, 3};
    for (int k = 0; k < 4; ++k)
        layer->addChild(driftingCloud(ZUVOFormatText("effect_qihou_yun_0%d.png", {k + 1}), places[k], k < 2 ? 50.f : -50.f),
                        zs[k]);
    auto rain = engine::Sprite::create("effect_qihou_yu_01.png");
    rain->setPosition(96, 210);
    rain->setOpacity(0);
    // The endless frames run beside the fades as an action of their own, because a sequence would
    // never get past them. Removing the sprite ends both.
    rain->runAction(engine::RepeatForever::create(
        engine::Animate::create(ZUVOCreateAnimationByNumAndStr(4, "effect_qihou_yu_%02d.png", 1.f / 12))));
    rain->runAction(engine::Sequence::create({engine::DelayTime::create(0.125f), engine::FadeIn::create(0.375f),
                                              engine::DelayTime::create(1.625f), engine::FadeOut::create(0.375f),
                                              engine::RemoveSelf::create()}));
    layer->addChild(rain, 0);
    auto glow = engine::Sprite::create("effect_qihou_yun_hongguang_01.png");
    glow->setPosition(108, 358);
    std::vector<Ptr<engine::FiniteTimeAction>> glowFrames{engine::DelayTime::create(2.f / 3), engine::Show::create()};
    // The list climbs from 1 to 5, flickers between 4 and 5, and falls back to 1.
    for (int f : {1, 2, 3, 4, 5, 4, 5, 4, 5, 4, 5, 3, 2, 1})
        glowFrames.push_back(engine::Animate::create(
            ZUVOCreateAnimationByNumAndStr(f, "effect_qihou_yun_hongguang_%02d.png", 1.f / 24, f)));
    glowFrames.push_back(engine::RemoveSelf::create());
    glow->setVisible(false);
    glow->runAction(engine::Sequence::create(glowFrames));
    layer->addChild(glow, 4);
    auto bolt = engine::Sprite::create("effect_qihou_dian_01.png");
    bolt->setPosition(97, 300);
    playOnce(bolt, 19.f / 24, ZUVOCreateAnimationByNumAndStr(11, "effect_qihou_dian_%02d.png", 1.f / 24));
    layer->addChild(bolt, 1);
    // Equals the 2.625 s the clouds take; the rain is done at 2.5 s.
    layer->runAction(engine::Sequence::create({engine::DelayTime::create(2.625f), engine::RemoveSelf::create()}));
    return layer;
}

Ptr<engine::Node> farm::createWhiteClouds()
{
    auto layer = engine::Node::create();
    const Vec2 places[] = {{149, 355}, {84, 334}, {39, 353}, {92, 383}};
    const int zs[] = {3, 2, 1, 3};
    for (int k = 0; k < 4; ++k) {
        const bool fromLeft = k == 1 || k == 2;
        layer->addChild(
            driftingCloud(ZUVOFormatText("effect_qihou_baiyun_0%d.png", {k + 1}), places[k], fromLeft ? 20.f : -20.f),
            zs[k]);
    }
    float last = 0;
    for (int step = 1; step <= 18; ++step) {
        // The number of stones is drawn once per step, in the loop's head. Steps are 3/24 s apart,
        // so the first stones fall at 0.125 s and the last at 2.25 s.
        for (int k = 0, stones = engine::randomInt(1, 3); k < stones; ++k) {
            const float x = static_cast<float>(engine::randomInt(35, 165));
            const float at = step * 3.f / 24;
            auto stone = engine::Sprite::create("effect_qihou_bing_01.png");
            stone->setPosition(x, 188);
            auto shatter = engine::Sprite::create("effect_qihou_suilie_01.png");
            shatter->setPosition(x + 8, 22);
            for (const auto& piece : {stone, shatter}) {
                piece->setOpacity(0);
                // The fade starts at once, not when the piece appears, so a stone shown at 0.125 s
                // is about a third opaque, while those from 0.375 s on are solid.
                piece->runAction(engine::FadeIn::create(0.375f));
                layer->addChild(piece, 5);
            }
            playOnce(stone, at, ZUVOCreateAnimationByNumAndStr(9, "effect_qihou_bing_%02d.png", 1.f / 24));
            // Starts 7/24 s into the stone's nine frames, so the two overlap for 2/24 s.
            playOnce(shatter, at + 7.f / 24, ZUVOCreateAnimationByNumAndStr(9, "effect_qihou_suilie_%02d.png", 1.f / 24));
            last = std::max(last, at + 7.f / 24 + 9.f / 24);
        }
    }
    // The final step sets last: 2.25 + 7/24 + 9/24 is about 2.92 s, which also outlasts the
    // clouds' 2.625 s.
    layer->runAction(engine::Sequence::create({engine::DelayTime::create(last), engine::RemoveSelf::create()}));
    return layer;
}
