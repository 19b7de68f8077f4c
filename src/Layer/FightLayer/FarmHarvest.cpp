/*
 * Drops ingredient sprites, tracks them through landing and flight, and decides when a round of
 * collecting is over. drop() adds to items_; touches, overflow or the pause seen by step() send
 * items through flyTop(), whose callback reports the arrival and erases the item. A new flight
 * restarts collectWait_, so the compose waits for a full second without one. That wait advances
 * only in step(), which the owner must keep calling.
 */
#include "Layer/FightLayer/FarmHarvest.h"

#include "Layer/FightLayer/BattleFarmParts.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Random.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"

using engine::Ptr;
using engine::Vec2;
using namespace farm::parts;

FarmHarvest::FarmHarvest(engine::Node& farm, int z, std::function<void(int building)> arrived)
    : arrived_(std::move(arrived))
{
    layer_ = engine::Layer::create();
    layer_->setContentSize({640, 400});
    farm.addChild(layer_, z);
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [this](engine::Touch& t, engine::Event&) {
        collectAt(t.getLocation());
        return true;
    };
    listener->onTouchMoved = [this](engine::Touch& t, engine::Event&) { collectAt(t.getLocation()); };
    listener->onTouchEnded = [this](engine::Touch& t, engine::Event&) { collectAt(t.getLocation()); };
    engine::Director::instance().eventDispatcher().addTouchListener(listener, layer_.get());
}

void FarmHarvest::flyOldest(int count)
{
    for (const auto& item : items_) {
        if (count <= 0)
            break;
        if (item->flying)
            continue;
        flyTop(item);
        --count;
    }
}

void FarmHarvest::drop(int n, int count)
{
    const int held = static_cast<int>(items_.size());
    // Items in flight still count as held. With 18 held and 5 coming, the oldest 3 not yet flying
    // are sent off.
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
        item->sprite->addChild(icon, 0, kIconTag);
        layer_->addChild(item->sprite, 10);
        const float height = 15.f + static_cast<float>(engine::randomInt(0, 10));
        const float dy = -130.f - static_cast<float>(engine::randomInt(0, 40));
        Ptr<engine::FiniteTimeAction> jump;
        // About four in five land within 50 px either side of the start, the rest anywhere from x
        // 20 to 620. JumpTo takes a full position, so there dy is added to the start height.
        if (engine::randomInt(1, 100) > 20) {
            const float dx = 100.f - static_cast<float>(engine::randomInt(50, 150));
            jump = engine::JumpBy::create(0.5f, {dx, dy}, height, 3);
        } else {
            const float x = static_cast<float>(engine::randomInt(20, 620));
            jump = engine::JumpTo::create(0.5f, {x, place.dropStart.y + dy}, height, 3);
        }
        std::weak_ptr<Item> weak = item;
        item->sprite->runAction(engine::Sequence::create({jump, engine::CallFunc::create([weak] {
                                                              if (auto it = weak.lock())
                                                                  it->landed = true;
                                                          })}));
        items_.push_back(item);
    }
}

void FarmHarvest::collectAt(Vec2 world)
{
    const Vec2 at = layer_->convertToNodeSpace(world);
    for (const auto& item : std::vector<std::shared_ptr<Item>>(items_)) {
        if (item->flying || !item->landed)
            continue;
        auto icon = item->sprite->getChildByTag(kIconTag);
        if (!icon)
            continue;
        const auto box = icon->boundingBox();
        const Vec2 pos = item->sprite->getPosition();
        // The icon's box is in the sprite's own space, so the sprite's left edge is added, with 5
        // px to spare on each side. For a sprite 60 wide at x 300 with an icon 40 wide, hits run
        // from 275 to 325.
        const float left = box.origin.x + pos.x - item->sprite->getContentSize().width / 2 - 5;
        const float bottom = box.origin.y + pos.y - 20;
        const bool hit = at.x >= left && at.x <= left + box.size.width + 10 && at.y >= bottom &&
                         at.y <= bottom + box.size.height + 40;
        if (hit)
            flyTop(item);
    }
}

void FarmHarvest::flyTop(const std::shared_ptr<Item>& item)
{
    if (item->flying)
        return;
    collectWait_ = 1;
    composePending_ = true;
    item->flying = true;
    // Also ends a jump that has not finished: landed then stays false, but flying keeps the item
    // from being picked again.
    item->sprite->stopAllActions();
    std::weak_ptr<Item> weak = item;
    item->sprite->runAction(engine::Sequence::create(
        {engine::MoveTo::create(0.25f, kPlaces[item->building - 1].flyTarget), engine::CallFunc::create([this, weak] {
             auto it = weak.lock();
             if (!it)
                 return;
             // The local shared pointer keeps the item alive past the erase, so its sprite can
             // still be taken away.
             arrived_(it->building);
             std::erase(items_, it);
             it->sprite->removeFromParent();
         })}));
}

bool FarmHarvest::step(float dt)
{
    collectWait_ -= dt;
    // Half a second after the last flight the landed items leave by themselves, which sets the
    // wait back to 1; in steps of 0.1 that is the fifth step. The small margin absorbs float
    // error. The wait begins at 0, so nothing leaves this way before a first flight.
    if (collectWait_ >= 0.3f - 1e-4f && collectWait_ <= 0.5f + 1e-4f)
        for (const auto& item : std::vector<std::shared_ptr<Item>>(items_))
            if (item->landed && !item->flying)
                flyTop(item);
    if (collectWait_ <= 0 && composePending_) {
        composePending_ = false;
        return true;
    }
    return false;
}

// Settles everything at once through count instead of arrived_, items in flight included. Pending
// callbacks hold their items only weakly, and clearing composePending_ keeps step() from
// announcing a compose for this round.
void FarmHarvest::gather(const std::function<void(int building)>& count)
{
    for (const auto& item : items_) {
        count(item->building);
        item->sprite->removeFromParent();
    }
    items_.clear();
    composePending_ = false;
}
