/*
 * Runs the animated scene shown while the party rests, and slides it in and out of view. init
 * builds the scene and starts two loops, crowPass and fireflyBatch, which restart themselves from
 * their own last action and are not tied to the slides. slideIn also opens the characters' chatter
 * through ZUVORoleSayControl and slideOut closes it, with _isShow and leaving_ deciding which
 * slide is accepted. Delayed callbacks hold only weak references, so a destroyed layer simply ends
 * its loops.
 */
#include "Layer/FightLayer/WaitForFightLayer.h"

#include <chrono>

#include "Layer/MainLayer/BottomLayer.h"
#include "Layer/FightLayer/StartFightUI.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/ZUVOEffects.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVORoleSayControl.h"
#include "Singleton/ZUVOServices.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Random.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

namespace {

using engine::Vec2;

// A null figure or a tag the layout lacks is skipped, so a reduced layout still works.
void setPiecesOpacity(const engine::Ptr<engine::Node>& figure, std::initializer_list<int64_t> tags, uint8_t opacity)
{
    for (int64_t tag : tags)
        if (auto piece = figure ? figure->getChildByTag(tag) : nullptr)
            piece->setOpacity(opacity);
}

// Fully opaque, then after a second gone in a third of one.
void flashPieces(const engine::Ptr<engine::Node>& figure, std::initializer_list<int64_t> tags)
{
    // The zero-length fade makes the piece opaque at once. It ends at opacity 0, the state init
    // gave it, so the flash can be played again.
    for (int64_t tag : tags)
        if (auto piece = figure ? figure->getChildByTag(tag) : nullptr)
            piece->runAction(engine::Sequence::create(
                {engine::FadeTo::create(0, 255), engine::DelayTime::create(1), engine::FadeOut::create(1.0f / 3)}));
}

void setFightGlow(bool on)
{
    if (auto* bottom = dynamic_cast<BottomLayer*>(ZUVOBottomLayer()))
        bottom->setFightVisible(on);
}

Vec2 fireflyPoint() { return {float(engine::randomInt(40, 600)), float(engine::randomInt(50, 200))}; }

} // namespace

engine::Ptr<WaitForFightLayer> WaitForFightLayer::create()
{
    auto layer = std::make_shared<WaitForFightLayer>();
    layer->init();
    return layer;
}

// The layer must already be owned by a shared pointer here, because the loops started at the end
// take weak references to it; create sees to that.
void WaitForFightLayer::init()
{
    setName("WaitForFightLayer");
    setPosition({0, kHiddenY});
    // Seeding comes before crowPass and fireflyBatch, which draw their first random values at the
    // end of init.
    engine::seedRandom(static_cast<uint32_t>(ZUVOService<ClockService>().now()));
    auto tree = ui::loadLayout("WaitFightUI.json");
    addChild(tree);
    stage_ = ui::requireByTag<engine::Node>(tree, 1);
    stage_->setCascadeOpacityEnabled(false);

    auto right = stage_->getChildByTag(5);
    auto left = stage_->getChildByTag(6);
    if (right)
        if (auto image = std::dynamic_pointer_cast<ui::ImageView>(right))
            image->loadTexture("icon_daiji_ren_05.png");
    // These reaction pieces stay transparent until react flashes them.
    setPiecesOpacity(right, {1, 2, 3}, 0);
    if (left) {
        if (User::getInstance().sex != 1)
            if (auto image = std::dynamic_pointer_cast<ui::ImageView>(left))
                image->loadTexture("icon_daiji_ren_06.png");
        setPiecesOpacity(left, {1, 2, 3, 4}, 0);
        for (int64_t tag : {5, 6})
            if (auto piece = left->getChildByTag(tag))
                piece->setVisible(false);
        if (auto carrier = left->getChildByTag(2)) {
            // The dropping shows even though the piece carrying it rests transparent.
            carrier->setCascadeOpacityEnabled(false);
            dropping_ = engine::Sprite::create("niaoshi_01.png");
            dropping_->setPosition({27, 0});
            dropping_->setVisible(false);
            carrier->addChild(dropping_);
        }
    }
    // The holder itself is invisible; with cascading off, its zero opacity does not reach the
    // flame added below.
    if (auto fire = stage_->getChildByTag(7)) {
        fire->setOpacity(0);
        fire->setCascadeOpacityEnabled(false);
        auto flame = engine::Sprite::create("weidaiji_huo_01.png");
        flame->setPosition({89, 87});
        fire->addChild(flame, 0, "flame");
        flame->runAction(engine::RepeatForever::create(engine::Animate::create(ZUVOCreateAnimationByNumAndStr(8, "weidaiji_huo_%02d.png", 1.0f / 12))));
    }
    overlay_ = stage_->getChildByTag(8);
    if (overlay_)
        overlay_->setOpacity(0);

    crow_ = engine::Sprite::create("wuya_0001.png");
    crow_->setPosition({700, 270});
    stage_->addChild(crow_, 4, "crow");
    crow_->runAction(engine::RepeatForever::create(engine::Animate::create(ZUVOCreateAnimationByNumAndStr(5, "wuya_%04d.png", 0.125f))));

    // Midpoint 1 with a horizontal change rate makes the bar fill from its right edge to the left,
    // the way the crow flies.
    auto trail = engine::ProgressTimer::create(engine::Sprite::create("shenluehao.png"));
    trail->setType(engine::ProgressTimer::Type::Bar);
    trail->setMidpoint({1, 0});
    trail->setBarChangeRate({1, 0});
    trail->setAnchorPoint({0.5f, 0.5f});
    trail->setPosition({320, 270});
    stage_->addChild(trail, 0, "trail");
    trail_ = trail;

    fireflies_ = engine::Node::create();
    stage_->addChild(fireflies_, 0, "fireflies");

    hideBubbles();
    crowPass();
    fireflyBatch();
}

// One flight of the crow, which queues the next after a random pause. The crow covers 760 units in
// 5 s, so 152 a second, and the other delays are distances divided by that speed. The trail waits
// 270/152 s, when the crow is at x = 700 - 270 = 430, and fills while it flies 219 more to 211, a
// stretch centred on the trail's own x of about 320. It has faded after some 5.2 s, before the
// shortest pause lets a new pass start.
void WaitForFightLayer::crowPass()
{
    if (overlay_)
        overlay_->setOpacity(0);
    pause_ = float(engine::randomInt(3, 5));
    // Roughly every second pass drops something; such a pass gets a longer pause, which leaves
    // time for the reaction to finish.
    dropsThisPass_ = engine::randomInt(1, 10) > 5;
    if (dropsThisPass_) {
        pause_ = float(engine::randomInt(5, 8));
        drop();
    }
    crow_->setPosition({700, 270});
    trail_->setOpacity(255);
    std::static_pointer_cast<engine::ProgressTimer>(trail_)->setPercentage(0);
    auto weak = weakSelf<WaitForFightLayer>();
    // The crow's actions are not stopped first, because its endless wing animation runs on the
    // same node and would end with them.
    crow_->runAction(engine::Sequence::create({engine::MoveBy::create(5, {-760, 0}), engine::DelayTime::create(pause_),
                                               engine::CallFunc::create([weak] {
                                                   if (auto self = weak.lock())
                                                       self->crowPass();
                                               })}));
    trail_->runAction(engine::Sequence::create({engine::DelayTime::create(270.0f / 152),
                                               engine::ProgressTo::create(219.0f / 152, 100),
                                               engine::DelayTime::create(1), engine::FadeOut::create(1)}));
}

// Runs in step with the flight that crowPass starts in the same call. After 552/152 s, about 3.6,
// the crow is at x = 700 - 552 = 148; the dropping then appears, falls from y 190 to 20, plays its
// splash frames and triggers react. Without the carrier piece in the layout there is no dropping,
// and the pass goes by without a reaction.
void WaitForFightLayer::drop()
{
    if (!dropping_)
        return;
    dropping_->stopAllActions();
    dropping_->setOpacity(255);
    dropping_->setVisible(false);
    dropping_->setPositionY(190);
    // The splash animation leaves its last frame on the sprite, so the first picture has to be put
    // back.
    std::static_pointer_cast<engine::Sprite>(dropping_)->setTexture("niaoshi_01.png");
    auto weak = weakSelf<WaitForFightLayer>();
    dropping_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(552.0f / 152), engine::Show::create(), engine::MoveBy::create(10.0f / 24, {0, -170}),
         engine::Animate::create(ZUVOCreateAnimationByNumAndStr(5, "niaoshi_%02d.png", 1.0f / 12)), engine::CallFunc::create([weak] {
             if (auto self = weak.lock())
                 self->react();
         })}));
}

void WaitForFightLayer::react()
{
    auto right = stage_->getChildByTag(5);
    // Piece 2 is left out because it carries the dropping and stays transparent itself.
    flashPieces(stage_->getChildByTag(6), {1, 3, 4});
    if (auto squashed = right ? right->getChildByTag(3) : nullptr)
        squashed->setScaleY(0.5f);
    flashPieces(right, {1, 2, 3});
}

// Launches a few fireflies and schedules the next batch for the moment the latest flight of this
// one begins, so batches overlap and the air is not empty in between. Each firefly has at least
// one flight of at least a second, so that delay is never zero and the loop cannot spin.
void WaitForFightLayer::fireflyBatch()
{
    float latestStart = 0;
    for (int i = 0, count = engine::randomInt(3, 5); i < count; ++i) {
        auto fly = engine::Sprite::create("icon_daiji_yinghuochong.png");
        fly->setPosition(fireflyPoint());
        fly->setOpacity(static_cast<uint8_t>(engine::randomInt(0, 100)));
        fly->setScale(engine::randomInt(0, 10) / 10.0f);
        fireflies_->addChild(fly);
        float start = 0, duration = 0;
        for (int j = 0, flights = engine::randomInt(1, 5); j < flights; ++j) {
            duration = float(engine::randomInt(1, 2));
            // The duration is added before the flight is queued, so each flight is preceded by a
            // wait. With durations 1 and 2 the flights start at 1 and 3 s, the last ends at 5 s,
            // and the sprite is removed then.
            start += duration;
            // Between 0.25 and 0.75 s, which is below the shortest duration of 1, so the fade-in
            // time left over stays positive.
            float fadeOut = engine::randomInt(5, 15) * 0.05f;
            fly->runAction(engine::Sequence::create(
                {engine::DelayTime::create(start),
                 engine::Spawn::create({engine::MoveTo::create(duration, fireflyPoint()),
                                        engine::Sequence::create({engine::FadeIn::create(duration - fadeOut),
                                                                  engine::FadeOut::create(fadeOut)})})}));
        }
        fly->runAction(engine::Sequence::create({engine::DelayTime::create(start + duration), engine::RemoveSelf::create()}));
        latestStart = std::max(latestStart, start);
    }
    auto weak = weakSelf<WaitForFightLayer>();
    fireflies_->runAction(engine::Sequence::create({engine::DelayTime::create(latestStart), engine::CallFunc::create([weak] {
                                                        if (auto self = weak.lock())
                                                            self->fireflyBatch();
                                                    })}));
}

// Both callbacks are set before the chatter is opened, so they are in place for the first line. A
// second call while talking changes nothing.
void WaitForFightLayer::roleSay()
{
    if (talking_)
        return;
    talking_ = true;
    auto weak = weakSelf<WaitForFightLayer>();
    ZUVORoleSayControl::setTopStopFunc([weak] {
        if (auto self = weak.lock())
            self->hideBubbles();
    });
    ZUVORoleSayControl::setTopSayFunc([weak](bool first, const std::string& text, float delay) {
        if (auto self = weak.lock())
            self->say(first, text, delay);
    });
    ZUVORoleSayControl::setTopOpen(true);
}

void WaitForFightLayer::unRoleSay()
{
    // Closes the chatter before clearing the callbacks, the reverse of roleSay.
    ZUVORoleSayControl::setTopOpen(false);
    ZUVORoleSayControl::setTopSayFunc(nullptr);
    ZUVORoleSayControl::setTopStopFunc(nullptr);
    talking_ = false;
    hideBubbles();
}

void WaitForFightLayer::say(bool first, const std::string& text, float delay)
{
    // Length in bytes: a Chinese character counts three.
    bool longText = text.size() > 10;
    // Each speaker has a large and a small bubble. Three Chinese characters are 9 bytes and take
    // the small one, tag 10 or 12; four are 12 bytes and take the large one, 9 or 11.
    int64_t tag = first ? (longText ? 9 : 10) : (longText ? 11 : 12);
    auto bubble = stage_->getChildByTag(tag);
    if (!bubble)
        return;
    if (auto label = ui::findByTag<ui::Text>(bubble, 2)) {
        label->setString(text);
        label->setFontSize(longText ? 22 : 30);
    }
    bubble->stopAllActions();
    bubble->setVisible(false);
    auto weak = weakSelf<WaitForFightLayer>();
    // The bubble drives the conversation: after the delay and two seconds on view it hides
    // everything and asks for the next line. Stopping this sequence therefore also stops that
    // request.
    bubble->runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::Show::create(),
                                                engine::DelayTime::create(2), engine::CallFunc::create([weak] {
                                                    if (auto self = weak.lock()) {
                                                        self->hideBubbles();
                                                        ZUVORoleSayControl::doSay();
                                                    }
                                                })}));
}

void WaitForFightLayer::hideBubbles()
{
    for (int64_t tag : {9, 10, 11, 12})
        if (auto bubble = stage_->getChildByTag(tag)) {
            // Hiding alone would not be enough, since a bubble still waiting out its delay would
            // show itself later.
            bubble->stopAllActions();
            bubble->setVisible(false);
        }
}

// Returns false when the layer is already shown, and also during a slideOut, because _isShow stays
// true until that has finished. A null battleTab only leaves out the banner.
bool WaitForFightLayer::slideIn(engine::Node* battleTab)
{
    if (_isShow)
        return false;
    if (battleTab) {
        auto banner = StartFightUI::create(StartFightUI::kResting);
        banner->setPositionY(kBannerY);
        banner->setVisible(false);
        battleTab->addChild(banner, kBannerZOrder);
        // The sequence belongs to the banner, so a strong pointer captured in it would make the
        // banner keep itself alive.
        engine::WeakPtr<StartFightUI> weakBanner = banner;
        // The banner waits out the half second of the panel's slide. It is then removed after
        // 40/24 s, which is the 1.5 s before its pieces leave plus the 1/6 s they need to go.
        banner->runAction(engine::Sequence::create({engine::DelayTime::create(0.5f), engine::Show::create(),
                                                    engine::CallFunc::create([weakBanner] {
                                                        if (auto b = weakBanner.lock())
                                                            b->startAction();
                                                    }),
                                                    engine::DelayTime::create(40.0f / 24), engine::RemoveSelf::create()}));
    }
    _isShow = true;
    stopAllActions();
    runAction(engine::MoveTo::create(0.5f, {0, kShownY}));
    setFightGlow(false);
    roleSay();
    return true;
}

// Returns false, without ever calling onHidden, when the layer is not shown or is already leaving.
// Otherwise the glow and chatter change at once, while the panel waits a second, slides for half a
// second and jumps to its hidden position.
bool WaitForFightLayer::slideOut(engine::Node* battleTab, std::function<void()> onHidden)
{
    if (!_isShow || leaving_)
        return false;
    leaving_ = true;
    stopAllActions();
    setFightGlow(true);
    unRoleSay();
    if (battleTab) {
        auto banner = StartFightUI::create(StartFightUI::kFightAgain);
        battleTab->addChild(banner, kBannerZOrder);
        banner->startAction();
        banner->setPositionY(kBannerY);
        // A fight-again banner's pieces have no exit of their own, so the whole node moves off, at
        // the same time as the panel.
        banner->runAction(engine::Sequence::create(
            {engine::DelayTime::create(1), engine::MoveBy::create(0.5f, {0, 476}), engine::RemoveSelf::create()}));
    }
    auto weak = weakSelf<WaitForFightLayer>();
    runAction(engine::Sequence::create({engine::DelayTime::create(1), engine::MoveTo::create(0.5f, {0, kAwayY}),
                                        engine::Place::create({0, kHiddenY}), engine::CallFunc::create([weak, onHidden] {
                                            auto self = weak.lock();
                                            if (!self)
                                                return;
                                            // Both flags are cleared before onHidden runs, so the
                                            // callback may call slideIn again straight away.
                                            self->_isShow = false;
                                            self->leaving_ = false;
                                            if (onHidden)
                                                onHidden();
                                        })}));
    return true;
}
