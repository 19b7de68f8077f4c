/*
 * Plays the opening banner of a fight with sprites that are made once and reused. StartAtk()
 * slides two side pieces in from the screen edges and then fades the middle in; leave() clears the
 * banner and may float a text upwards from its place; stop() ends and hides everything. leave()
 * relies on the sprites and position StartAtk() has set up and does nothing before it.
 */
#include "Layer/FightLayer/FightStartBanner.h"

#include <string>

#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"

namespace {

// The width the positions are laid out for; 320 is its middle.
constexpr float kScreenWidth = 640;
constexpr int kZOrder = 99;

float halfWidth(const engine::Ptr<engine::Sprite>& s) { return s->getContentSize().width / 2; }

// Waits 0.6 s, then rises 200 while fading out over 1 s.
engine::Ptr<engine::Action> floatAway()
{
    return engine::Sequence::create({engine::DelayTime::create(0.6f),
                                     engine::Spawn::create({engine::MoveBy::create(1.0f, engine::Vec2{0, 200}),
                                                            engine::FadeOut::create(1.0f)})});
}

} // namespace

void FightStartBanner::StartAtk(engine::Node& layer)
{
    // The four sprites are made together, so bg_img stands for all of them. They join the layer
    // passed on this first call and stay there for later ones.
    if (!bg_img) {
        left_img = engine::Sprite::create("icon_start_03.png");
        reight_img = engine::Sprite::create("icon_start_04.png");
        atk_img = engine::Sprite::create("icon_start_01.png");
        bg_img = engine::Sprite::create("icon_start_02.png");
        bg_img->setRotation(-45);
        bg_img->setPosition({320, 861});
        atk_img->setPosition({320, 861});
        left_img->setPosition({320 - halfWidth(left_img), 880});
        reight_img->setPosition({320 + halfWidth(reight_img), 841});
        for (const auto& s : {bg_img, atk_img, left_img, reight_img})
            layer.addChild(s, kZOrder);
    }
    for (const auto& s : {bg_img, atk_img, left_img, reight_img}) {
        // A banner started again may still have moves and fades running that would fight the new
        // ones, and stop() may have hidden the sprites.
        s->stopAllActions();
        s->setVisible(true);
    }
    bg_img->setOpacity(0);
    atk_img->setOpacity(0);
    left_img->setPositionX(-200);
    reight_img->setPositionX(kScreenWidth + 200);
    left_img->setOpacity(255);
    reight_img->setOpacity(255);

    const float lw = halfWidth(left_img), rw = halfWidth(reight_img);
    engine::Ptr<engine::Sprite> atk = atk_img, bg = bg_img;
    // Each side piece overshoots the middle by 30 and settles back. With pieces 200 wide, the left
    // goes to 250 and then 220, the right to 390 and then 420. The middle and the sound start once
    // the left one rests, after 0.4 s.
    left_img->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.2f, {350 - lw, 881}), engine::MoveTo::create(0.2f, {320 - lw, 881}),
         engine::CallFunc::create([atk, bg] {
             atk->runAction(engine::FadeIn::create(0.2f));
             bg->runAction(engine::Sequence::create({engine::FadeIn::create(0.1f), engine::DelayTime::create(1.5f)}));
             ZUVOPlayFightSkillSound(std::to_string(ZUVO_Sound::startfaighter), false);
         })}));
    reight_img->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.2f, {290 + rw, 841}), engine::MoveTo::create(0.2f, {320 + rw, 841})}));
}

void FightStartBanner::leave(engine::Node& layer, int64_t ishay)
{
    if (!bg_img)
        return;
    // Must come before the hiding below: if the side pieces are still sliding in, the pending
    // callback of left_img would fade the middle in again.
    for (const auto& s : {bg_img, atk_img, left_img, reight_img})
        s->stopAllActions();
    left_img->setPositionX(-200);
    reight_img->setPositionX(kScreenWidth + 200);
    bg_img->setOpacity(0);
    atk_img->setOpacity(0);

    // Made on first use; emptied and made opaque for each fight.
    auto ready = [&layer](engine::Ptr<engine::Sprite>& s, const char* file) {
        if (!s) {
            s = engine::Sprite::create(file);
            layer.addChild(s, kZOrder);
        }
        // After an earlier fight the sprite has faded to nothing, still carries its old digits and
        // has risen by 200, which is why the callers also set its position anew.
        s->stopAllActions();
        s->removeAllChildren();
        s->setVisible(true);
        s->setOpacity(255);
    };
    if (ishay > 0) {
        ready(hayXiaohao, "text_start_01.png");
        hayXiaohao->setPosition({bg_img->getPositionX() - halfWidth(hayXiaohao), bg_img->getPositionY()});
        const auto size = hayXiaohao->getContentSize();
        // Most significant first; the first stands one of its widths clear of the banner.
        float x = size.width;
        // The value is above zero here, so the text holds digits only and each one names a
        // picture. With a text 100 wide and digits 30 wide, 120 puts its digits at x 130, 160 and
        // 190.
        for (char c : std::to_string(ishay)) {
            auto digit = engine::Sprite::create(std::string(1, c) + ".png");
            digit->setColor({255, 0, 0});
            x += digit->getContentSize().width;
            digit->setPosition({x, size.height / 2});
            // Same wait and fade as floatAway(), so the digits vanish together with the text; they
            // rise with it as its children.
            digit->runAction(engine::Sequence::create({engine::DelayTime::create(0.6f), engine::FadeOut::create(1.0f)}));
            hayXiaohao->addChild(digit);
        }
        hayXiaohao->runAction(floatAway());
    } else if (ishay == -1) {
        ready(pvbLing, "text_start_04.png");
        pvbLing->setPosition(bg_img->getPosition());
        pvbLing->runAction(floatAway());
    }
}

void FightStartBanner::stop()
{
    // The two texts exist only once they were needed, and none of the sprites before the first
    // StartAtk(), hence the null test.
    for (const auto& s : {hayXiaohao, reight_img, left_img, bg_img, atk_img})
        if (s) {
            s->stopAllActions();
            s->setVisible(false);
        }
}
