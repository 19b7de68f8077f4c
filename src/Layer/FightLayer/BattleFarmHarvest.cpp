/*
 * Carries harvested pieces from the building to the counter and plays the farm's animations. A
 * piece is dropped by dropResourceAction(), lands after its jump, is picked up by collectAt() or
 * by the sweep in tick(), and flies off through resourceFlyTop(). Only on arrival does it raise
 * the shown count and leave items_. Each pickup restarts collectWait_, and when that runs out
 * tick() calls checkCanHecheng() once. doHechengAnimation() plays the stars that lead to burst(),
 * where the new food total is shown.
 */
#include "Layer/FightLayer/BattleFarm.h"

#include <ctime>

#include "Configures/DesignTables.h"
#include "Layer/MainLayer/BottomLayer.h"
#include "Layer/FightLayer/BattleFarmParts.h"
#include "Layer/FightLayer/BattleFarmRules.h"
#include "Layer/MainScreen.h"
#include "Layer/Shared/CampFood.h"
#include "Layer/Shared/PanelParts.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/Services/HelpService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Random.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "ui/Widget.h"

using engine::Ptr;
using engine::Vec2;
using nlohmann::json;
using namespace farm::parts;

void BattleFarm::flyOldest(int count)
{
    // New pieces are appended, so the front of the list holds the oldest. resourceFlyTop() only
    // starts the flight and the piece is erased on arrival, so the list does not change under this
    // loop. Pieces still jumping are sent off too.
    for (const auto& item : items_) {
        if (count <= 0)
            break;
        if (item->flying)
            continue;
        resourceFlyTop(item);
        --count;
    }
}

void BattleFarm::dropResourceAction(int n, int count)
{
    const int held = static_cast<int>(items_.size());
    // Makes room before dropping. With two free places and five new pieces, three old ones are
    // sent off. Pieces already in flight still count as held until they arrive.
    if (held >= kMaxItems - count)
        flyOldest(held + count - kMaxItems);
    const Place& place = kPlaces[n - 1];
    for (int k = 0; k < count; ++k) {
        auto item = std::make_shared<Item>();
        item->building = n;
        item->sprite = engine::Sprite::create("table_yingzi.png");
        item->sprite->setPosition(place.dropStart);
        auto icon = engine::Sprite::create(place.icon);
        icon->setAnchorPoint({0.5f, 0});
        icon->setPosition(item->sprite->getContentSize().width / 2, 10);
        // collectAt() finds the icon by this tag and measures its hit area from it; a piece
        // without the icon could not be picked by touch.
        item->sprite->addChild(icon, 0, kIconTag);
        itemLayer_->addChild(item->sprite, 10);
        const float height = 15.f + static_cast<float>(engine::randomInt(0, 10));
        const float dy = -130.f - static_cast<float>(engine::randomInt(0, 40));
        Ptr<engine::FiniteTimeAction> jump;
        // Four pieces in five land near the building, -50 to 50 sideways. The others land anywhere
        // from x 20 to 620. JumpTo takes an absolute point, so the start height is added there;
        // both kinds fall 130 to 170 below the start.
        if (engine::randomInt(1, 100) > 20) {
            const float dx = 100.f - static_cast<float>(engine::randomInt(50, 150));
            jump = engine::JumpBy::create(0.5f, {dx, dy}, height, 3);
        } else {
            const float x = static_cast<float>(engine::randomInt(20, 620));
            jump = engine::JumpTo::create(0.5f, {x, place.dropStart.y + dy}, height, 3);
        }
        // The item owns its sprite and the sprite its action, so a shared pointer in the callback
        // would close a ring of owners while the jump lasts.
        std::weak_ptr<Item> weak = item;
        item->sprite->runAction(engine::Sequence::create({jump, engine::CallFunc::create([weak] {
                                                              if (auto it = weak.lock())
                                                                  it->landed = true;
                                                          })}));
        items_.push_back(item);
        // Pieces dropped in main guide step 7 are not charged to the building.
        if (!mainGuide(7))
            ++taken_[n - 1];
    }
    setBuildingLeft(n);
}

void BattleFarm::collectAt(Vec2 world)
{
    const Vec2 at = itemLayer_->convertToNodeSpace(world);
    // Works on a copy of the list, so the loop does not depend on what a pickup does to items_.
    for (const auto& item : std::vector<std::shared_ptr<Item>>(items_)) {
        if (item->flying || !item->landed)
            continue;
        auto icon = item->sprite->getChildByTag(kIconTag);
        if (!icon)
            continue;
        const auto box = icon->boundingBox();
        const Vec2 pos = item->sprite->getPosition();
        // The icon's box is relative to its sprite, so the sprite's position is added to bring it
        // into the item layer, where the touch point is. The area is then widened by 5 on each
        // side and by 20 below and above: a 60 by 40 icon accepts touches over 70 by 80.
        const float left = box.origin.x + pos.x - item->sprite->getContentSize().width / 2 - 5;
        const float bottom = box.origin.y + pos.y - 20;
        const bool hit = at.x >= left && at.x <= left + box.size.width + 10 && at.y >= bottom &&
                         at.y <= bottom + box.size.height + 40;
        if (hit)
            resourceFlyTop(item);
    }
}

void BattleFarm::resourceFlyTop(const std::shared_ptr<Item>& item)
{
    if (item->flying)
        return;
    // Each pickup starts the one-second wait again, so composing is put off until the player has
    // stopped collecting.
    collectWait_ = 1;
    composePending_ = true;
    // Set before the flight starts, so a second touch or the sweep cannot count the same piece
    // twice. Stopping the actions ends a jump still under way, which would otherwise move the
    // sprite together with MoveTo.
    item->flying = true;
    item->sprite->stopAllActions();
    std::weak_ptr<Item> weak = item;
    item->sprite->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.25f, kPlaces[item->building - 1].flyTarget), engine::CallFunc::create([this, weak] {
             auto it = weak.lock();
             if (!it)
                 return;
             const int n = it->building;
             setShown(n, shown_[n - 1] + 1);
             auto icon = iconPlates_[n - 1]->getChildByTag(kIconTag);
             if (icon)
                 icon->runAction(engine::Sequence::create(
                     {engine::ScaleTo::create(1.f / 24, 1.1f), engine::ScaleTo::create(1.f / 24, 1)}));
             // Erasing drops the list's hold on the item; the local pointer keeps it alive for the
             // line after.
             std::erase(items_, it);
             it->sprite->removeFromParent();
         })}));
}

void BattleFarm::tick(float dt)
{
    const bool afterGuide = guide().guideStep() >= GuideService::kLastMainGuide;
    for (int n = 1; n <= 4; ++n) {
        float& timer = autoHarvest_[n - 1];
        timer += dt;
        if (timer > kAutoHarvest) {
            timer = 0;
            if (checkIsCanDrop(n) && afterGuide)
                handleWorkButton(n, false);
        }
    }
    collectWait_ -= dt;
    // About half a second after the last pickup the landed pieces still lying there follow by
    // themselves. Each of them sets the wait back to 1, so the countdown reaches zero only after a
    // window that found nothing to sweep. The small margins absorb the rounding of repeated 0.1
    // steps, which may not hit 0.5 or 0.3 exactly.
    if (collectWait_ >= 0.3f - 1e-4f && collectWait_ <= 0.5f + 1e-4f)
        for (const auto& item : std::vector<std::shared_ptr<Item>>(items_))
            if (item->landed && !item->flying)
                resourceFlyTop(item);
    if (collectWait_ <= 0 && composePending_) {
        // The wait keeps falling below zero, so without this flag the check would run on each
        // later tick.
        composePending_ = false;
        checkCanHecheng();
    }
    for (int n = 1; n <= 4; ++n) {
        float& wait = handWait_[n - 1];
        wait = afterGuide ? std::max(0.f, wait - dt) : kHandWait;
        // The hand needs three things: its wait used up, a general at work and something to drop.
        hands_[n - 1]->setVisible(wait == 0 && generals_[n - 1] && checkIsCanDrop(n));
    }
    for (int k = 0; k < 2; ++k) {
        idleWait_[k] -= dt;
        if (idleWait_[k] <= 0) {
            idleWait_[k] = static_cast<float>(engine::randomInt(3, 8));
            doIdleAction(k + 2);
        }
    }
    cloudWait_ -= dt;
    if (cloudWait_ <= 0) {
        cloudWait_ = kCloudWait;
        // Drawn once before the loop, so all buildings get the same kind of cloud in one round;
        // those at level 0 get none.
        const bool dark = engine::randomInt(1, 2) == 1;
        for (int n = 1; n <= 4; ++n) {
            if (level(n) == 0)
                continue;
            auto clouds = dark ? createDarkClouds() : createWhiteClouds();
            clouds->setPosition(kCloudX[n - 1], 180);
            background_->addChild(clouds, 20);
        }
    }
    if (held_ != 0) {
        ++holdCount_;
        if (holdCount_ % 4 == 0)
            handleWorkButton(held_, true);
        // A building that can no longer drop ends the hold early. The finger may still be down,
        // but only a new touch starts another hold.
        if (holdCount_ >= kHoldTicks || !checkIsCanDrop(held_))
            held_ = 0;
    }
}

void BattleFarm::doIdleAction(int n)
{
    auto house = houses_[n - 1];
    if (n == 1 || n == 4) {
        auto worker = house->getChildByTag(kWorkerTag);
        // An idle animation already running is left to finish. Otherwise the working loop is
        // stopped, the idle frames play once, and the callback starts the loop again; the loop
        // never ends by itself, so it cannot be a step of the sequence.
        if (!worker || worker->getActionByTag(kWorkerOnceTag))
            return;
        worker->stopAllActions();
        auto once = engine::Sequence::create(
            {engine::Animate::create(
                 n == 1 ? ZUVOCreateAnimationByNumAndStr(11, "effect_xiaoren_02_idle_%02d.png", 1.f / 8)
                        : ZUVOCreateAnimationByNumAndStr(16, "effect_xiaoren_01_idle_%02d.png", 1.f / 8)),
             engine::CallFunc::create([w = std::weak_ptr<engine::Node>(worker), n] {
                 auto node = w.lock();
                 if (!node)
                     return;
                 auto loop = engine::RepeatForever::create(engine::Animate::create(ZUVOCreateAnimationByNumAndStr(
                     10, n == 1 ? "effect_xiaoren_02_loading_%02d.png" : "effect_xiaoren_01_loading_%02d.png",
                     1.f / 12)));
                 loop->setTag(kWorkerLoopTag);
                 node->runAction(loop);
             })});
        once->setTag(kWorkerOnceTag);
        worker->runAction(once);
        return;
    }
    auto animated = house->getChildByTag(kHouseTag);
    // The tag marks the running animation, so a call that comes too early does not start a second
    // one over it.
    if (!animated || animated->getActionByTag(kHouseLoopTag))
        return;
    auto once = engine::Animate::create(n == 2
                                            ? ZUVOCreateAnimationByNumAndStr(14, "effect_fangzi_02_%02d.png", 1.f / 12)
                                            : ZUVOCreateAnimationByNumAndStr(8, "effect_fangzi_03_%02d.png", 1.f / 8));
    once->setTag(kHouseLoopTag);
    animated->runAction(once);
}

// Two stars play beside the food icon; after 25/24 s the lower one gathers
// at the icon and sets off the burst.
void BattleFarm::doHechengAnimation(int64_t gain)
{
    auto plate = topButton(6);
    // Without the icon there is no place to gather at, so nothing plays and burst() is not
    // reached.
    auto icon = plate->getChildByTag(kIconTag);
    if (!icon)
        return;
    const Vec2 centre = icon->getPosition();
    engine::Ptr<engine::Sprite> lower;
    for (int k = 0; k < 2; ++k) {
        auto star = engine::Sprite::create("effect_xingxing_0001.png");
        star->setPosition(centre.x + 220, centre.y + (k == 0 ? 30 : -30));
        star->setFlippedY(k == 1);
        plate->addChild(star, 3);
        auto play = engine::Animate::create(ZUVOCreateAnimationByNumAndStr(32, "effect_xingxing_00%02d.png", 0.06f, 2));
        if (k == 0) {
            star->runAction(engine::Sequence::create({play, engine::RemoveSelf::create()}));
            continue;
        }
        // The lower star's animation is tagged so that it alone can be stopped later, without
        // ending the sequence that runs beside it on the same star.
        play->setTag(kStarPlayTag);
        star->runAction(play);
        lower = star;
    }
    auto weak = weakSelf<BattleFarm>();
    // The star runs this sequence itself, so a plain pointer to it is enough, and a shared one
    // would make the star own itself. The farm is held weakly: if it is gone when the stars meet,
    // the burst is skipped.
    lower->runAction(engine::Sequence::create(
        {engine::DelayTime::create(25.f / 24), engine::CallFunc::create([star = lower.get(), centre] {
             star->stopActionByTag(kStarPlayTag);
             star->setPosition(centre);
         }),
         engine::Animate::create(ZUVOCreateAnimationByNumAndStr(14, "effect_huiju_00%02d.png", 0.06f)),
         engine::CallFunc::create([weak, gain] {
             if (auto self = weak.lock())
                 self->burst(gain);
         }),
         engine::RemoveSelf::create()}));
}

void BattleFarm::burst(int64_t gain)
{
    auto plate = topButton(6);
    auto flash = engine::Sprite::create("guang0001.png");
    flash->setPosition(42, 42);
    plate->addChild(flash, 3);
    flash->runAction(engine::Sequence::create(
        {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(3, "guang000%d.png", 1.f / 24)),
         engine::RemoveSelf::create()}));
    auto icon = plate->getChildByTag(kIconTag);
    if (icon) {
        // Raises the icon over siblings at lower orders but keeps it under the flash and the gain
        // text, which are both at 3.
        icon->setLocalZOrder(2);
        icon->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(1.f / 12, 1.3f), engine::ScaleTo::create(1.f / 8, 1)}));
    }
    auto plus = ui::Text::create("+" + std::to_string(gain), "STXINWEI.TTF", 36);
    plus->setColor({0, 255, 0});
    plus->setPosition({120, 40});
    plate->addChild(plus, 3);
    // The text climbs 15 in the first quarter second, then 30 more while it fades, and removes
    // itself after 0.75 s.
    plus->runAction(engine::Sequence::create(
        {engine::MoveBy::create(0.25f, {0, 15}),
         engine::Spawn::create({engine::FadeOut::create(0.5f), engine::MoveBy::create(0.5f, {0, 30})}),
         engine::RemoveSelf::create()}));
    auto weak = weakSelf<BattleFarm>();
    // The number changes after 1/6 s, when the label is at its largest. It is read from food_ at
    // that moment, so gain is only used for the floating text and food_ must already hold the new
    // total.
    foodLabel_->runAction(engine::Sequence::create(
        {engine::DelayTime::create(1.f / 12), engine::ScaleTo::create(1.f / 12, 1.3f), engine::CallFunc::create([weak] {
             auto self = weak.lock();
             if (!self)
                 return;
             setText(self->foodLabel_, self->food_);
             if (mainGuide(7)) {
                 // The next target is set before the guide layer is shown and the step advanced;
                 // without a bottom layer the guide still moves on.
                 if (auto bar = ZUVOBottomLayer())
                     guide().setTouchTarget(bar->campaignButton().get());
                 guide().setGuieLayerVisible(true);
                 guide().unWaitForOver();
                 guide().moveNextStep();
             }
         }),
         engine::ScaleTo::create(1.f / 8, 1)}));
}
