/*
 * Plays a looping camp scene over a widget layout and changes a line of tip text on top of it.
 * init builds the nodes once and then starts loops that run side by side: the bird's pass, which
 * restarts itself from the last action of its own sequence and carries the falling sprite with it,
 * the hopping panel items, the fireflies and the tip. The items and the tip use repeating timers,
 * while the fireflies arm a one-shot timer after each wave because waves differ in length.
 * Callbacks that return to the layer hold it weakly, so a loop does not keep it alive.
 */
#include "Layer/LoginLayer/LoginLoadingLayer.h"

#include <chrono>
#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/RichText/KQRichText.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/resource/Animation.h"
#include "engine/base/Random.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"

namespace {

// Does nothing when the parent or the child is absent, so init can pass the result of a tag lookup
// without checking it first.
void setChildOpacity(const engine::Ptr<engine::Node>& parent, int64_t tag, uint8_t opacity)
{
    if (!parent)
        return;
    if (auto child = parent->getChildByTag(tag))
        child->setOpacity(opacity);
}

// Fully opaque for a second, then gone in a third of one.
void flash(const engine::Ptr<engine::Node>& parent, int64_t tag)
{
    auto child = parent ? parent->getChildByTag(tag) : nullptr;
    if (!child)
        return;
    child->runAction(engine::Sequence::create(
        {engine::FadeTo::create(0, 255), engine::DelayTime::create(1), engine::FadeOut::create(1.0f / 3)}));
}

} // namespace

// init asks for weak references to the layer, so it must run after make_shared has given the
// object an owner.
engine::Ptr<LoginLoadingLayer> LoginLoadingLayer::create()
{
    auto layer = std::make_shared<LoginLoadingLayer>();
    layer->init();
    return layer;
}

void LoginLoadingLayer::init()
{
    setName("LoginLoadingLayer");
    pannel_ = ui::loadLayout("LoadingUI.json");
    addChild(pannel_);
    sceneNode_ = pannel_->getChildByTag(1);
    // The rest of the code uses sceneNode_ without a null check, so a layout that lacks tag 1 gets
    // an empty node here and the bird, the dots and the fireflies still have a parent.
    if (!sceneNode_) {
        sceneNode_ = engine::Node::create();
        pannel_->addChild(sceneNode_, 0, int64_t{1});
    }
    sceneNode_->setCascadeOpacityEnabled(false);
    auto rightRole = sceneNode_->getChildByTag(5);
    auto leftRole = sceneNode_->getChildByTag(6);
    // These parts start out transparent and are lit for a moment by flash when the falling sprite
    // lands.
    for (int64_t tag : {1, 2, 3})
        setChildOpacity(rightRole, tag, 0);
    for (int64_t tag : {1, 2, 3, 4})
        setChildOpacity(leftRole, tag, 0);
    if (leftRole) {
        for (int64_t tag : {5, 6})
            if (auto child = leftRole->getChildByTag(tag))
                child->setVisible(false);
        if (auto carrier = leftRole->getChildByTag(2)) {
            // The loop above set this carrier's opacity to 0. Without switching the cascade off,
            // ns_ would inherit that and stay invisible.
            carrier->setCascadeOpacityEnabled(false);
            ns_ = engine::Sprite::create("niaoshi_01.png");
            ns_->setVisible(false);
            ns_->setPosition({27, 0});
            carrier->addChild(ns_);
        }
    }
    if (auto fire = sceneNode_->getChildByTag(7)) {
        // The same arrangement as for the carrier: the node itself is transparent and serves as an
        // anchor, while the flame added to it must stay visible.
        fire->setOpacity(0);
        fire->setCascadeOpacityEnabled(false);
        auto flame = engine::Sprite::create("weidaiji_huo_01.png");
        flame->setPosition({89, 87});
        fire->addChild(flame);
        flame->runAction(engine::RepeatForever::create(engine::Animate::create(ZUVOCreateAnimationByNumAndStr(8, "weidaiji_huo_%02d.png", 1.0f / 12))));
    }
    blackImage_ = sceneNode_->getChildByTag(8);
    if (blackImage_)
        blackImage_->setOpacity(0);

    bird_ = engine::Sprite::create("wuya_0001.png");
    bird_->setName("Crow");
    bird_->setPosition({700, 270});
    sceneNode_->addChild(bird_, 4);
    bird_->runAction(engine::RepeatForever::create(engine::Animate::create(ZUVOCreateAnimationByNumAndStr(5, "wuya_%04d.png", 0.125f))));

    auto bar = engine::ProgressTimer::create(engine::Sprite::create("shenluehao.png"));
    bar->setType(engine::ProgressTimer::Type::Bar);
    bar->setMidpoint({1, 0});
    // Growth along x alone: the dots appear by width, at their full height from the start.
    bar->setBarChangeRate({1, 0});
    bar->setAnchorPoint({0.5f, 0.5f});
    bar->setPosition({320, 270});
    bar->setPercentage(0);
    shenglvehao_ = bar;
    shenglvehao_->setName("Ellipsis");
    sceneNode_->addChild(shenglvehao_);

    fireflyLayer_ = engine::Node::create();
    sceneNode_->addChild(fireflyLayer_);

    // Started last, since these methods use the nodes created above and most of those without a
    // null check.
    birdFunc();
    hopItems();
    addFireflyAnimation();
    setBottomTitle();
}

// One pass lasts 8 s: the bird moves from x 700 to -60 in 5 s, waits 3 s off to the side and calls
// this method again. The wing animation started in init is a separate action that runs on through
// the passes, so just the position needs a reset.
void LoginLoadingLayer::birdFunc()
{
    if (blackImage_)
        blackImage_->setOpacity(0);
    niaoshiFunc();
    bird_->setPositionX(700);
    // The last pass ended with a fade-out, so the opacity has to come back along with the empty
    // bar.
    shenglvehao_->setOpacity(255);
    // The member is typed as a plain node, but init stores nothing else than a ProgressTimer in
    // it, which makes the static cast valid.
    std::static_pointer_cast<engine::ProgressTimer>(shenglvehao_)->setPercentage(0);
    auto weak = weakSelf<LoginLoadingLayer>();
    bird_->runAction(engine::Sequence::create({engine::MoveBy::create(5, {-760, 0}), engine::DelayTime::create(3),
                                               engine::CallFunc::create([weak] {
                                                   if (auto self = weak.lock())
                                                       self->birdFunc();
                                               })}));
    // The divisor 152 is the bird's speed, 760 / 5 units per second, so the numerators are
    // distances flown. The dots start to fill once the bird has covered 270 (x 430) and are full
    // after 219 more (x 211). With the hold and the fade this ends after about 5.2 s, well inside
    // the 8 s pass.
    shenglvehao_->runAction(engine::Sequence::create({engine::DelayTime::create(270.0f / 152),
                                                     engine::ProgressTo::create(219.0f / 152, 100),
                                                     engine::DelayTime::create(1), engine::FadeOut::create(1)}));
}

// Called at the start of each bird pass. It first undoes the previous drop, which left the sprite
// 170 lower and on its last frame. ns_ is null when the layout has no carrier node, and then the
// flashes are skipped as well.
void LoginLoadingLayer::niaoshiFunc()
{
    if (!ns_)
        return;
    ns_->stopAllActions();
    ns_->setOpacity(255);
    ns_->setVisible(false);
    ns_->setPositionY(190);
    if (auto sprite = std::dynamic_pointer_cast<engine::Sprite>(ns_))
        sprite->setTexture("niaoshi_01.png");
    auto weak = weakSelf<LoginLoadingLayer>();
    // Timed by the bird's speed too: after 552 / 152, about 3.6 s, the bird is at x 148 and the
    // sprite appears. It falls from y 190 to 20 in 5/12 s, exactly the length of its five frames,
    // and the callback then lights the parts of both roles.
    ns_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(552.0f / 152), engine::Show::create(),
         engine::Spawn::create({engine::MoveBy::create(5.0f / 12, {0, -170}),
                                engine::Animate::create(ZUVOCreateAnimationByNumAndStr(5, "niaoshi_%02d.png", 1.0f / 12))}),
         engine::CallFunc::create([weak] {
             auto self = weak.lock();
             if (!self)
                 return;
             auto rightRole = self->sceneNode_->getChildByTag(5);
             auto leftRole = self->sceneNode_->getChildByTag(6);
             for (int64_t tag : {1, 3, 4})
                 flash(leftRole, tag);
             if (rightRole)
                 if (auto half = rightRole->getChildByTag(3))
                     half->setScaleY(0.5f);
             for (int64_t tag : {1, 2, 3})
                 flash(rightRole, tag);
         })}));
}

// Starts one item every 5/24 s, in the order of kOrder, so a round of six takes 1.25 s. A hop
// lasts about 0.58 s, so neighbours overlap but an item has landed before its next turn. The moves
// add up to zero (40 - 50 + 10); any other sum would make the items drift.
void LoginLoadingLayer::hopItems()
{
    static constexpr int64_t kOrder[] = {3, 4, 5, 6, 7, 2};
    auto weak = weakSelf<LoginLoadingLayer>();
    schedule(
        [weak](float) {
            auto self = weak.lock();
            if (!self)
                return;
            const int64_t tag = kOrder[self->hopTurn_ % 6];
            self->hopTurn_ = (self->hopTurn_ + 1) % 6;
            if (auto item = self->pannel_->getChildByTag(tag))
                item->runAction(engine::Sequence::create({engine::MoveBy::create(0.25f, {0, 40}),
                                                          engine::MoveBy::create(5.0f / 24, {0, -50}),
                                                          engine::MoveBy::create(0.125f, {0, 10})}));
        },
        5.0f / 24, "hopItems");
}

// Creates one wave of 3 to 5 fireflies, each with 1 to 5 legs queued up front as separate delayed
// actions, and arms the timer for the next wave.
void LoginLoadingLayer::addFireflyAnimation()
{
    float waveLength = 0;
    const int count = engine::randomInt(3, 5);
    for (int i = 0; i < count; ++i) {
        auto fly = engine::Sprite::create("icon_daiji_yinghuochong.png");
        fly->setPosition({float(engine::randomInt(40, 600)), float(engine::randomInt(50, 200))});
        fly->setOpacity(static_cast<uint8_t>(engine::randomInt(0, 100)));
        fly->setScale(float(engine::randomInt(0, 10)) / 10);
        fireflyLayer_->addChild(fly);
        const int legs = engine::randomInt(1, 5);
        float t = 0;
        float end = 0;
        for (int j = 0; j < legs; ++j) {
            const float d = float(engine::randomInt(1, 2));
            // The fade-in is 0.25 to 0.75 s shorter than the leg, and the fade-out takes that
            // remainder. With d at least 1, both parts stay positive and together fill the leg.
            const float f = d - float(engine::randomInt(5, 15)) / 20;
            // A leg starts at the sum of the durations up to and with its own.
            t += d;
            // Durations of 1 and then 2 give a first leg from 1 to 2 s and a second from 3 to 5 s,
            // so end finishes at 5 and the sprite is removed then.
            end = t + d;
            const engine::Vec2 target{float(engine::randomInt(40, 600)), float(engine::randomInt(50, 200))};
            fly->runAction(engine::Sequence::create(
                {engine::DelayTime::create(t),
                 engine::Spawn::create({engine::MoveTo::create(d, target),
                                        engine::Sequence::create({engine::FadeIn::create(f), engine::FadeOut::create(d - f)})})}));
        }
        // A firefly whose last leg has ended is never used again.
        fly->runAction(engine::Sequence::create({engine::DelayTime::create(end), engine::RemoveSelf::create()}));
        // Measures to the start of the last leg, not its end, so the next wave appears while the
        // longest-lived firefly is still moving.
        waveLength = std::max(waveLength, t);
    }
    auto weak = weakSelf<LoginLoadingLayer>();
    scheduleOnce(
        [weak](float) {
            if (auto self = weak.lock())
                self->addFireflyAnimation();
        },
        std::max(waveLength, 1.0f), "fireflyWave");
}

void LoginLoadingLayer::setBottomTitle()
{
    // The line is built on the first call; a further call reuses it and shows a new tip at once.
    if (!tipLine_) {
        tipLine_ = KQRichText::create("", 20000.0f, 22.0f);
        tipLine_->setName("TipLine");
        tipLine_->setAnchorPoint({0.5f, 0.5f});
        tipLine_->setPosition({pannel_->getContentSize().width / 2, 200});
        pannel_->addChild(tipLine_, 10);
    }
    showRandomTip();
    auto weak = weakSelf<LoginLoadingLayer>();
    schedule(
        [weak](float) {
            if (auto self = weak.lock())
                self->showRandomTip();
        },
        3.0f, "bottomTitle");
}

void LoginLoadingLayer::showRandomTip()
{
    // The seed comes from the clock, so two calls that read the same time pick the same tip. The
    // random calls of the fireflies draw from the sequence this starts.
    engine::seedRandom(static_cast<uint32_t>(ZUVOService<ClockService>().now()));
    const int id = engine::randomInt(1, 8);
    const configures::DesignRow* row = configures::designRow("cfg_tips", static_cast<int64_t>(id));
    // A missing row or an empty content column leaves the previous tip on screen.
    if (!row)
        return;
    if (auto content = row->text("content")) {
        tip_ = *content;
        // tip_ keeps the plain text for tipText, while the label gets an escaped copy so that
        // markup characters in a tip are shown as written.
        std::static_pointer_cast<KQRichText>(tipLine_)->updateTextData(KQRichText::escape(tip_));
    }
}
