/*
 * Blocks input at once and draws the busy picture later. create registers the touch listener and a
 * single delayed call; buildVisuals then adds the shade, the animated runner and six caption
 * sprites, and starts a repeating timer. On each tick jumpNext makes the next caption sprite hop,
 * using the shade's tag as its memory, so the shade and the full caption must exist before the
 * timer starts.
 */
#include "Layer/Shared/LoadingLayer.h"

#include <cstdio>

#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/resource/Animation.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/scene/Sprite.h"

using engine::Ptr;

namespace {
std::string numbered(const char* pattern, int n)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, pattern, n);
    return buf;
}
} // namespace

Ptr<LoadingLayer> LoadingLayer::create()
{
    auto layer = std::make_shared<LoadingLayer>();
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Returning true claims the touch, and only a claimed touch is swallowed.
    listener->onTouchBegan = [](engine::Touch&, engine::Event&) { return true; };
    engine::Director::instance().eventDispatcher().addTouchListener(listener, layer.get());
    std::weak_ptr<LoadingLayer> weak = layer;
    // An overlay released before the delay ends draws nothing, because the weak pointer no longer
    // locks.
    layer->scheduleOnce(
        [weak](float) {
            if (auto self = weak.lock())
                self->buildVisuals();
        },
        kVisualDelay, "LoadingLayer.visuals");
    return layer;
}

void LoadingLayer::buildVisuals()
{
    const engine::Size win = engine::Director::instance().winSize();
    auto shade = engine::LayerColor::create({0, 0, 0, 170}, win.width, win.height);
    addChild(shade, 1);
    shade_ = shade;

    auto runner = engine::Sprite::create("effect_loading_role.png");
    const engine::Size rs = runner->getContentSize();
    runner->setPosition(win.width / 2 - rs.width, win.height / 2);
    shade->addChild(runner, 2);
    std::vector<Ptr<engine::SpriteFrame>> frames;
    // Frames absent from the cache are skipped, and with none at all the runner stands still. All
    // eight at 0.125 s make a one-second loop.
    for (int i = 1; i <= 8; ++i)
        if (auto f = engine::SpriteFrameCache::instance().getSpriteFrameByName(numbered("loading_role_%02d.png", i)))
            frames.push_back(f);
    if (!frames.empty())
        runner->runAction(engine::RepeatForever::create(engine::Animate::create(engine::Animation::createWithSpriteFrames(frames, 0.125f))));

    // The runner's bottom edge is the caption's ground line: each sprite is raised by half its own
    // height so that their feet align.
    const float baseY = runner->getPositionY() - rs.height / 2;
    float x = runner->getPositionX() + rs.width / 2 + 30;
    for (int i = 1; i <= 6; ++i) {
        auto s = engine::Sprite::create(i <= 3 ? numbered("effect_loading_%02d.png", i) : "effect_loading_dian.png");
        const engine::Size ss = s->getContentSize();
        // The first three are the word pictures, advancing by their own width; the last three are
        // dots, moved 5 px left and spaced 5 px wider.
        if (i <= 3) {
            s->setPosition(x, baseY + ss.height / 2);
            x += ss.width;
        } else {
            s->setPosition(x - 5, baseY + ss.height / 2);
            x += ss.width + 5;
        }
        shade->addChild(s, 2);
        caption_.push_back(s);
    }
    jumpHeight_ = rs.height / 4;
    // Starting at 1 makes the second sprite hop first: 1 % 6 + 1 = 2. After 6 it returns to 1.
    shade->setTag(1);
    auto weak = weakSelf<LoadingLayer>();
    schedule(
        [weak](float) {
            if (auto self = weak.lock())
                self->jumpNext();
        },
        5.f / 24, "LoadingLayer.wave");
}

void LoadingLayer::jumpNext()
{
    // The shade's tag holds the caption sprite that jumped last (1-6).
    int next = static_cast<int>(shade_->getTag()) % 6 + 1;
    shade_->setTag(next);
    auto& s = caption_[static_cast<size_t>(next - 1)];
    // The moves add up to zero, h - (h + 10) + 10, so a sprite ends where it began. A hop takes
    // about 0.58 s and a sprite's turn returns after 6 * 5 / 24 = 1.25 s, so its hops do not
    // overlap and drift.
    s->runAction(engine::Sequence::create({engine::MoveBy::create(0.25f, {0, jumpHeight_}),
                                           engine::MoveBy::create(5.f / 24, {0, -(jumpHeight_ + 10)}),
                                           engine::MoveBy::create(0.125f, {0, 10})}));
}
