/*
 * Plays a fighter's run, blow, victory and death as timed action sequences. Body frames run on the
 * body sprite under two tags, while travel, the settling of hp and the exit run on the actor node
 * itself, so stopping one leaves the other going. A blow begins on the striker's body and then
 * hands over to a sequence on the target, which sets the final hp and either calls back or goes
 * through death().
 */
#include "Layer/PlunderLayer/PlunderActor.h"

#include <cmath>

#include "Configures/DesignTables.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOFormat.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Random.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using engine::Ptr;

namespace {

// The body's blow or victory, and its run loop: an arrival ends only the run,
// never a blow that began in the same frame.
constexpr int kBodyActionTag = 1;
constexpr int kRunActionTag = 2;
constexpr float kFrame = 1.f / 24;
constexpr float kFieldWidth = 640;

struct Frames {
    const char* pattern;
    int first, last;
};
struct Look {
    Frames attack, run;
    const char* win;
};

// By sex (0 male, 1 female) and job (1..3).
const Look& look(int sex, int job)
{
    static const Look looks[2][3] = {
        {{{"hong_%03d.png", 7, 17}, {"hong_%03d.png", 0, 7}, "role_jianshi_shengli_%02d.png"},
         {{"lv_%03d.png", 7, 16}, {"lv_%03d.png", 0, 7}, "role_shengli_gongjian_%02d.png"},
         {{"Qyumao_%03d.png", 7, 16}, {"Qyumao_%03d.png", 0, 7}, "role_nv_fashi_shengli_%02d.png"}},
        {{{"role_jianshi_nv_attack_%02d.png", 1, 10}, {"role_jianshi_nv_run_%02d.png", 1, 8},
          "role_jianshi_nv_shengli_%02d.png"},
         {{"role_gongjian_nv_attack_%02d.png", 1, 10}, {"role_gongjian_nv_run_%02d.png", 1, 8},
          "role_shengli_gongjian_nv_%02d.png"},
         {{"lanse_attack_%03d.png", 0, 7}, {"lanse_run_%03d.png", 1, 7}, "role_jianshi_nv_shengli_%02d.png"}},
    };
    // A sex other than 1 takes the first row and a job outside 1..3 the first column, so look(2,
    // 5) gives looks[0][0] and the index stays in range.
    return looks[sex == 1 ? 1 : 0][(job >= 1 && job <= 3 ? job : 1) - 1];
}

Ptr<engine::Animate> animate(const Frames& f, float delay = kFrame)
{
    // The factory takes the last frame number before the first; both are ints, so the compiler
    // would not catch a swap.
    return engine::Animate::create(ZUVOCreateAnimationByNumAndStrCache(f.last, f.pattern, delay, f.first));
}

// The hit effect a striker of the job deals, and how far above the target it shows.
struct Hit {
    Frames frames;
    float rise;
};
Hit hitOf(int job)
{
    switch (job) {
    case 2: return {{"effect_attack_gongjianshou_%02d.png", 1, 10}, 20};
    case 3: return {{"effect_attack_fashi_%02d.png", 1, 9}, 0};
    default: return {{"shouji_%03d.png", 0, 8}, 0};
    }
}

} // namespace

Ptr<PlunderActor> PlunderActor::create(const camp::RobUnit& unit, int side)
{
    auto actor = std::make_shared<PlunderActor>();
    actor->init(unit, side);
    return actor;
}

// Side, job and sex are settled first because look() and facing() read them further down. Keeping
// the job within 1..3 also keeps the bubble file names built from it within 01..03.
void PlunderActor::init(const camp::RobUnit& unit, int side)
{
    setCascadeOpacityEnabled(true);
    _actorType = side == 0 ? 0 : 1;
    _job = unit.mainp >= 1 && unit.mainp <= 3 ? unit.mainp : 1;
    // The row key is picindex modulo 1000, so 12045 reads row 45. Without a row the sex and the
    // rarity are 0, which also means no aura.
    const auto* row = configures::designRow("cfg_partner", unit.picindex % 1000);
    _sex = row && row->number("gender").value_or(1) == 2 ? 1 : 0;
    const int rare = row ? row->number("rare").value_or(0) : 0;
    _maxHp = _curHp = unit.hp;
    const Look& l = look(_sex, _job);
    _pngStr = l.run.pattern;
    _winStr = l.win;

    body_ = engine::Sprite::createWithSpriteFrameName(ZUVOFormatFrameName(l.run.pattern, l.run.first));
    body_->setFlippedX(_actorType == 0);
    addChild(body_, 2);

    frame_ = engine::Sprite::create("table_mowangxuetiao.png");
    frame_->setScaleX(0.49f);
    frame_->setPosition({0, 45});
    frame_->setVisible(false);
    addChild(frame_, 9);
    bar_ = engine::LayerColor::create({255, 0, 0, 255}, kBarWidth, kBarHeight);
    bar_->setPosition({-kBarWidth / 2, 40});
    bar_->setVisible(false);
    addChild(bar_, 10);

    if (rare == 3 || rare == 4) {
        const float d = facing();
        engine::Vec2 at{0, 22};
        // The sideways shift runs against facing(): -14 * d is +14 for the left team and -14 for
        // the right. Job 3 keeps the centred default.
        if (_job == 1 && _sex == 1)
            at = {-14 * d, 22};
        else if (_job == 2 && _sex == 1)
            at = {-16 * d, 30};
        else if (_job != 3)
            at = {-10 * d, 22};
        const Frames glow = rare == 4 ? Frames{"saiyaren_%03d.png", 0, 7} : Frames{"effect_wujiang_zise_%02d.png", 1, 4};
        auto aura = engine::Sprite::createWithSpriteFrameName(ZUVOFormatFrameName(glow.pattern, glow.first));
        aura->setFlippedX(_actorType == 0);
        aura->setPosition(at);
        aura->runAction(engine::RepeatForever::create(animate(glow)));
        aura_ = aura;
        addChild(aura, 1);
    }
}

void PlunderActor::move(engine::Vec2 to, Callback done)
{
    stopBody();
    const Look& l = look(_sex, _job);
    auto run = engine::RepeatForever::create(animate(l.run));
    run->setTag(kRunActionTag);
    body_->runAction(run);
    // Horizontal distance alone sets the time: from x 120 to 360 at speed 240 takes one second,
    // whatever the change in y.
    const float seconds = std::fabs(to.x - getPositionX()) / kRunSpeed;
    Ptr<engine::Sprite> body = body_;
    runAction(engine::Sequence::create({engine::MoveTo::create(seconds, to), engine::CallFunc::create([body, done] {
                                            body->stopActionByTag(kRunActionTag);
                                            if (done)
                                                done();
                                        })}));
}

// With a null target nothing is shown and done does not run. Otherwise done runs from the target's
// own sequence, a quarter second after the attack frames end, and not at all if the target is gone
// by then.
void PlunderActor::attack(const Ptr<PlunderActor>& target, Callback done, int64_t hpAfter, int kind, int64_t damage)
{
    if (!target)
        return;
    frame_->setVisible(true);
    bar_->setVisible(true);
    stopBody();
    // The sequence is stored on the striker's body, so a strong pointer to the striker in it would
    // form an ownership cycle.
    engine::WeakPtr<PlunderActor> weakTarget = target;
    auto weakSelf = this->weakSelf<PlunderActor>();
    auto blow = engine::Sequence::create(
        {engine::CallFunc::create([weakSelf, weakTarget, kind] {
             auto self = weakSelf.lock();
             auto t = weakTarget.lock();
             if (!self || !t)
                 return;
             self->showHitOn(*t);
             self->showBubble("text_kanren_0" + std::to_string(self->_job) + ".png");
             if (kind == 3)
                 t->showBubble("text_shan.png");
         }),
         animate(look(_sex, _job).attack), engine::CallFunc::create([weakTarget, kind, damage, hpAfter, done] {
             auto t = weakTarget.lock();
             if (!t)
                 return;
             // From 100 hp, damage 30 first gives 70, then an hpAfter of 65 makes it 65. Death is
             // decided on hpAfter alone, so a bar emptied by the damage can still refill.
             t->setHp(t->getCurHp() - damage);
             if (damage > 0)
                 t->showDamage(damage, kind);
             // The hp after the blow settles a moment after it lands.
             t->runAction(engine::Sequence::create(
                 {engine::DelayTime::create(0.25f), engine::CallFunc::create([weakTarget, hpAfter, done] {
                      auto target = weakTarget.lock();
                      if (!target)
                          return;
                      target->setHp(hpAfter);
                      if (target->getCurHp() == 0)
                          target->death(done);
                      else if (done)
                          done();
                  })}));
         })});
    blow->setTag(kBodyActionTag);
    body_->runAction(blow);
}

// The effect is a child of the target and moves with it, while the choice of frames and the
// mirroring come from the striker.
void PlunderActor::showHitOn(PlunderActor& target) const
{
    const Hit hit = hitOf(_job);
    auto effect = engine::Sprite::createWithSpriteFrameName(ZUVOFormatFrameName(hit.frames.pattern, hit.frames.first));
    effect->setFlippedX(_actorType == 0);
    effect->setPosition({0, hit.rise});
    effect->runAction(engine::Sequence::create({animate(hit.frames), engine::RemoveSelf::create()}));
    target.addChild(effect, 10);
}

// Grows from nothing in 0.125 s, holds for 0.25 s, then swells and fades in 0.125 s, half a second
// in total. The word is a child, so it scales along, and the cascading opacity makes it fade too.
void PlunderActor::showBubble(const std::string& text)
{
    const float d = facing();
    auto bubble = engine::Sprite::create("icon_kanren_00.png");
    bubble->setFlippedX(_actorType == 0);
    bubble->setPosition({0, 70});
    auto word = engine::Sprite::create(text);
    const engine::Size size = bubble->getContentSize();
    word->setPosition({size.width / 2 + 14 * d, size.height / 2 + 32});
    word->setRotation(14 * d);
    bubble->addChild(word);
    bubble->setCascadeOpacityEnabled(true);
    bubble->setScale(0);
    bubble->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.125f, 1), engine::DelayTime::create(0.25f),
         engine::Spawn::create({engine::ScaleTo::create(0.125f, 1.2f), engine::FadeOut::create(0.125f)}),
         engine::RemoveSelf::create()}));
    addChild(bubble, 12);
}

void PlunderActor::showDamage(int64_t damage, int kind)
{
    auto digits = engine::Label::createWithCharMap(
        kind == 2 ? "num_zhengzhan_shanghai_02.png" : "num_zhengzhan_shanghai_01.png", 16, 21, '/');
    // The character map starts at '/', which comes just before '0' in ASCII, so the leading '/'
    // draws the first glyph and the digits draw those after it. Damage 35 is set as "/35".
    digits->setString("/" + std::to_string(damage));
    digits->setPosition({0, 100});
    digits->runAction(engine::Sequence::create({engine::MoveBy::create(0.25f, {0, 50}), engine::DelayTime::create(1.f / 6),
                                                engine::RemoveSelf::create()}));
    addChild(digits, 10);
}

// The dead mark is set before done runs, so the callback already sees it. An action that done
// starts on this node is cut off by the stop that follows.
void PlunderActor::death(Callback done)
{
    _isDeath = true;
    if (done)
        done();
    // This also ends the sequence whose callback may have led here, so the spin and the exit have
    // to start after it.
    stopAllActions();
    stopBody();
    runAction(engine::RepeatForever::create(engine::RotateBy::create(0.125f, 360)));
    const engine::Vec2 at = getPosition();
    const float edge = _actorType == 0 ? -50 : kFieldWidth + 50;
    // Half the time a straight flight at 600 per second, otherwise a series of hops lasting 0.75
    // s. A flight 290 across and 200 up covers about 352 and takes 0.59 s.
    if (engine::randomInt(0, 1) == 0) {
        const engine::Vec2 to{edge, at.y + static_cast<float>(engine::randomInt(50, 300))};
        const float seconds = std::hypot(to.x - at.x, to.y - at.y) / 600;
        runAction(engine::Sequence::create({engine::MoveTo::create(seconds, to), engine::RemoveSelf::create()}));
    } else {
        runAction(engine::Sequence::create(
            {engine::JumpTo::create(0.75f, {edge, at.y}, static_cast<float>(engine::randomInt(50, 150)),
                                    engine::randomInt(2, 5)),
             engine::RemoveSelf::create()}));
    }
}

void PlunderActor::stopBody()
{
    body_->stopActionByTag(kBodyActionTag);
    body_->stopActionByTag(kRunActionTag);
}

// Negative values become 0. With 30 of 120 left the width is 50 * 30 / 120 = 12.5, and a maximum
// of 0 gives an empty bar instead of a division by zero.
void PlunderActor::setHp(int64_t value)
{
    _curHp = value < 0 ? 0 : value;
    const float width = _maxHp > 0 ? kBarWidth * static_cast<float>(_curHp) / static_cast<float>(_maxHp) : 0;
    bar_->setContentSize({width, kBarHeight});
}

void PlunderActor::playWin()
{
    stopBody();
    // The closure keeps its own copy of the pattern, so the c_str() taken when the loop starts is
    // still valid. Opening and loop share one tag, so stopBody() ends whichever is playing.
    auto win = engine::Sequence::create(
        {animate({_winStr.c_str(), 1, 5}),
         engine::CallFunc::create([weak = engine::WeakPtr<engine::Sprite>(body_), pattern = _winStr] {
             auto body = weak.lock();
             if (!body)
                 return;
             auto loop = engine::RepeatForever::create(animate({pattern.c_str(), 6, 11}, 1.f / 12));
             loop->setTag(kBodyActionTag);
             body->runAction(loop);
         })});
    win->setTag(kBodyActionTag);
    body_->runAction(win);
}

// The count rises before the test, so hits 1, 3 and 5 show an effect while 2 and 4 do not.
void PlunderActor::doBeAttacked(int strikerJob)
{
    ++_beAttackedNum;
    if (_beAttackedNum % 2 == 0)
        return;
    static const Frames files[] = {
        {"shouji_%03d.png", 1, 7}, {"effect_attack_gongjianshou_%02d.png", 1, 10}, {"effect_attack_fashi_%02d.png", 1, 10}};
    const Frames& f = files[(strikerJob >= 1 && strikerJob <= 3 ? strikerJob : 1) - 1];
    auto effect = engine::Sprite::create(ZUVOFormatFrameName(f.pattern, f.first));
    effect->runAction(engine::Sequence::create(
        {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(f.last, f.pattern, kFrame, f.first)),
         engine::RemoveSelf::create()}));
    addChild(effect, 10);
}
