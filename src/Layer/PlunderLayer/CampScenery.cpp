/*
 * Runs the scenery of the camp panel: the background for the hour, the bonfire scene with its
 * speech bubbles and fireflies, and the walkers. initBonfire() prepares the bonfire hidden and
 * must come before setBonfireVisible(), which does nothing without it. While the bonfire shows,
 * the hooks of ZUVORoleSayControl lead to say() and stopSay(), and a bubble that has run its time
 * calls doSay() in return. shown_ records whether those hooks are set, and hiding, removal and
 * destruction all rely on it to clear them.
 */
#include "Layer/PlunderLayer/CampScenery.h"

#include <algorithm>
#include <vector>

#include "Configures/DesignTables.h"
#include "Layer/Shared/CampRecord.h"
#include "Layer/PlunderLayer/PlunderMainLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORoleSayControl.h"
#include "Singleton/ZUVOServices.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

using engine::Ptr;

namespace {

// Two speakers with two bubble sizes each, on consecutive tags from BubbleTag.
constexpr int kBubbles = 4;

// Searches direct children only. A null parent, a missing child or one that is not a widget ends
// in throwMissing, so callers use the result without a test.
Ptr<ui::Widget> child(const Ptr<engine::Node>& parent, int64_t tag)
{
    auto node = std::dynamic_pointer_cast<ui::Widget>(parent ? parent->getChildByTag(tag) : nullptr);
    if (!node)
        ui::throwMissing(parent, "child tag " + std::to_string(tag), false);
    return node;
}

// Both the starting place of a firefly and the targets of its legs come from this box.
engine::Vec2 randomPoint()
{
    return {static_cast<float>(engine::randomInt(40, 600)), static_cast<float>(engine::randomInt(200, 500))};
}

bool storyGuideOpen()
{
    auto& guide = ZUVOService<GuideService>();
    return guide.checkIsOpenMainGuide(1) || guide.checkIsOpenMainGuide(2) || guide.checkIsOpenMainGuide(3);
}

} // namespace

CampScenery::~CampScenery()
{
    // The hooks capture this object and must not outlive it. With the bonfire hidden they were
    // already cleared, so the control is left alone.
    if (!shown_)
        return;
    ZUVORoleSayControl::setBottomSayFunc(nullptr);
    ZUVORoleSayControl::setBottomStopFunc(nullptr);
    ZUVORoleSayControl::setBottomOpen(false);
}

// Also restores the bottom strip after the bonfire, which puts its own picture there.
void CampScenery::updateNormalBg()
{
    const auto scene = camp::hourScene(ZUVOService<ClockService>().localHour());
    if (auto bg = std::dynamic_pointer_cast<ui::ImageView>(panel_.clippingBg_))
        bg->loadTexture(scene.background);
    if (auto strip = std::dynamic_pointer_cast<ui::ImageView>(panel_.bottom_)) {
        strip->loadTexture(scene.strip);
        strip->setVisible(true);
    }
}

void CampScenery::initBonfire()
{
    bonfire_ = child(panel_.layout_, PlunderMainLayer::BonfirePanelTag);
    bonfire_->setVisible(false);
    // Kept in step with the node's visibility, because setBonfireVisible() ignores a value equal
    // to shown_.
    shown_ = false;
    auto bone = child(bonfire_, BoneBgTag);

    auto holder = child(bone, FireHolderTag);
    // With cascading off, the zero opacity hides the holder's own picture but not the flame added
    // to it.
    holder->setCascadeOpacityEnabled(false);
    holder->setOpacity(0);
    auto fire = engine::Sprite::create("weidaiji_huo_01.png");
    fire->setPosition({89, 87});
    fire->runAction(engine::RepeatForever::create(
        engine::Animate::create(ZUVOCreateAnimationByNumAndStr(8, "weidaiji_huo_%02d.png", 1.f / 12))));
    holder->addChild(fire);

    if (auto soldier = std::dynamic_pointer_cast<ui::ImageView>(child(bone, SoldierTag)))
        soldier->loadTexture("icon_daiji_ren_05.png");
    // For sex 1 the second figure keeps the picture from the layout.
    if (User::getInstance().sex != 1)
        if (auto other = std::dynamic_pointer_cast<ui::ImageView>(child(bone, SecondSoldierTag)))
            other->loadTexture("icon_daiji_ren_06.png");
    for (int i = 0; i < kBubbles; ++i)
        child(bone, BubbleTag + i)->setVisible(false);

    // The fireflies have a node of their own, which also runs the timer of their cycle.
    fireflies_ = engine::Node::create();
    fireflies_->setName("Fireflies");
    bone->addChild(fireflies_, 20);
    addFireflyAnimation();

    for (int i = 0; i < 4; ++i) {
        auto zone = child(bone, TouchZoneTag + i);
        zone->setTouchEnabled(true);
        zuvo_ui::onRelease(zone, [] {
            // The chapter after which the camp opens: barrack 1's next level.
            const auto* row = camp::barrackRow(1, camp::barrackLevel(1) + 1);
            // Without a row for the next level the stage is 0, and the prompt still appears with
            // the chapter worked out from that.
            const int64_t stage = row ? row->number("needzj").value_or(0) : 0;
            if (auto root = ZUVORootLayer())
                root->addPromptBox(ZUVOFormatText(ZUVOGetLanguage("ID8201"), {static_cast<long long>(camp::chapterOf(stage))}),
                                   1);
        }, {.feedback = false});
    }

    auto drift = child(bone, DriftTag);
    // Read before the actions start, since Place returns the node here. The sideways loop takes 20
    // + 2 seconds and the up-and-down loop 10 + 10 + 2, so both last 22 and the jump back comes
    // while the height is at its start.
    const engine::Vec2 start = drift->getPosition();
    drift->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(20, {-720, 0}), engine::DelayTime::create(2), engine::Place::create(start)})));
    drift->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveBy::create(10, {0, 50}), engine::MoveBy::create(10, {0, -50}), engine::DelayTime::create(2)})));
}

bool CampScenery::bonfireVisible() const { return bonfire_ && shown_; }

void CampScenery::setBonfireVisible(bool visible)
{
    // A repeated value stops here, so the hooks and the story check run only on a real change.
    if (!bonfire_ || visible == shown_)
        return;
    shown_ = visible;
    bonfire_->setVisible(visible);
    // The bonfire fills the centre's box: nothing of the camp beneath shows
    // or takes a tap while it burns.
    if (panel_.centre_)
        panel_.centre_->setVisible(!visible);
    if (!visible) {
        // Closed before the hooks are emptied; the other branch opens the control after setting
        // them, so neither leaves it open without hooks in between.
        ZUVORoleSayControl::setBottomOpen(false);
        ZUVORoleSayControl::setBottomSayFunc(nullptr);
        ZUVORoleSayControl::setBottomStopFunc(nullptr);
        updateNormalBg();
    } else {
        if (auto strip = std::dynamic_pointer_cast<ui::ImageView>(panel_.bottom_))
            strip->loadTexture("icon_cao_dong.png");
        ZUVORoleSayControl::setBottomSayFunc([this](bool first, const std::string& text, float delay) { say(first, text, delay); });
        ZUVORoleSayControl::setBottomStopFunc([this] { stopSay(); });
        ZUVORoleSayControl::setBottomOpen(true);
    }
    afterVisibilityChange();
}

void CampScenery::afterVisibilityChange()
{
    // The opening story's scripted robbery ends with the bonfire's change.
    if (storyGuideOpen() && panel_.playback()) {
        panel_.removePlayback();
        panel_.showCampView();
    }
}

void CampScenery::removeBonfire()
{
    if (!bonfire_)
        return;
    // Hiding must come first: it clears the hooks and shows the centre again, and it would return
    // at once if bonfire_ were already null.
    setBonfireVisible(false);
    bonfire_->removeFromParent();
    bonfire_ = nullptr;
    fireflies_ = nullptr;
}

void CampScenery::say(bool first, const std::string& text, float delay)
{
    if (!bonfire_)
        return;
    auto bone = child(bonfire_, BoneBgTag);
    // Longer text gets the smaller font. The size counts bytes, and a Chinese character takes
    // three of them in UTF-8.
    const bool small = text.size() > kShortLine;
    // The first speaker has offsets 0 for long text and 1 for short, the second 2 and 3.
    const int tag = BubbleTag + (first ? 0 : 2) + (small ? 0 : 1);
    auto bubble = child(bone, tag);
    if (auto label = std::dynamic_pointer_cast<ui::Text>(bubble->getChildByTag(BubbleTextTag))) {
        label->setString(text);
        label->setFontSize(small ? 22 : 30);
    }
    // Drops a sequence still running on this bubble, whose end would otherwise hide the new line
    // early and call doSay() once more.
    bubble->stopAllActions();
    engine::WeakPtr<ui::Widget> weakBone = bone;
    // The bubble stays hidden for the delay and then shows for 2 seconds, so a delay of 1 ends the
    // line after 3. The weak pointer keeps the action from owning the parent of the node it runs
    // on.
    bubble->runAction(engine::Sequence::create(
        {engine::Hide::create(), engine::DelayTime::create(delay), engine::Show::create(), engine::DelayTime::create(2),
         engine::CallFunc::create([weakBone] {
             if (auto b = weakBone.lock())
                 for (int i = 0; i < kBubbles; ++i)
                     if (auto other = b->getChildByTag(BubbleTag + i))
                         other->setVisible(false);
             ZUVORoleSayControl::doSay();
         })}));
}

void CampScenery::stopSay()
{
    if (!bonfire_)
        return;
    auto bone = child(bonfire_, BoneBgTag);
    for (int i = 0; i < kBubbles; ++i) {
        auto bubble = child(bone, BubbleTag + i);
        // Stopping the sequence also drops its final step, so doSay() is not called for a line cut
        // short.
        bubble->stopAllActions();
        bubble->setVisible(false);
    }
}

void CampScenery::addFireflyAnimation()
{
    if (fireflies_)
        fireflyCycle();
}

void CampScenery::fireflyCycle()
{
    float longest = 0;
    const int count = engine::randomInt(3, 5);
    for (int n = 0; n < count; ++n) {
        auto fly = engine::Sprite::create("icon_daiji_yinghuochong.png");
        fly->setPosition(randomPoint());
        fly->setOpacity(static_cast<uint8_t>(engine::randomInt(0, 100)));
        fly->setScale(static_cast<float>(engine::randomInt(0, 10)) / 10);
        const int legs = engine::randomInt(1, 5);
        float start = 0, end = 0;
        for (int j = 0; j < legs; ++j) {
            const auto d = static_cast<float>(engine::randomInt(1, 2));
            // Between 0.25 and 0.75 seconds. The two fades fill the leg: with d at 1 and out at
            // 0.5, each takes half a second.
            const float out = static_cast<float>(engine::randomInt(5, 15)) / 20;
            // A leg starts at the sum of the durations up to and with its own.
            start += d;
            // With durations 2 and 1 the legs start at 2 and 3 seconds and both end at 4, so legs
            // can overlap; the sprite is removed at the latest end.
            end = std::max(end, start + d);
            fly->runAction(engine::Sequence::create(
                {engine::DelayTime::create(start),
                 engine::Spawn::create({engine::MoveTo::create(d, randomPoint()),
                                        engine::Sequence::create({engine::FadeIn::create(std::max(0.f, d - out)),
                                                                  engine::FadeOut::create(std::min(d, out))})})}));
        }
        fly->runAction(engine::Sequence::create({engine::DelayTime::create(end), engine::RemoveSelf::create()}));
        fireflies_->addChild(fly);
        // Takes the start of the last leg, not its end, so the next group appears while the last
        // fireflies are still flying.
        longest = std::max(longest, start);
    }
    fireflies_->runAction(engine::Sequence::create({engine::DelayTime::create(longest), engine::CallFunc::create([this] {
                                                        // removeBonfire() sets fireflies_ to null, which
                                                        // ends the chain of cycles.
                                                        if (fireflies_)
                                                            fireflyCycle();
                                                    })}));
}

void CampScenery::walkerStep(int totalTroops)
{
    if (!panel_.walkers_)
        return;
    // One crowd level from the total troops serves both walker calls.
    const int crowd = camp::crowdLevel(totalTroops);
    ZUVOsetRoleAnimation(panel_.walkers_.get(), 210, 1, 2, crowd);
    ZUVOsetRoleAnimation(panel_.walkers_.get(), 190, 2, 1, crowd);
}
