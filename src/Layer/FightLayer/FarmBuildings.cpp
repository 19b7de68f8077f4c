/*
 * Draws the four food buildings on the background picture: houses, workers, stock bars, level
 * plates, signs and heads. The constructor finds the widgets by tag once, and the show methods
 * then update them from values the caller passes in and from the manor level. showLockState makes
 * every open building's sign visible, so showSign or showHead must follow it to settle which of
 * the two is seen. Running animations are recognised by action tags, which lets the methods be
 * called again without starting a second copy.
 */
#include "Layer/FightLayer/FarmBuildings.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "Layer/FightLayer/BattleFarmParts.h"
#include "Layer/MainScreen.h"
#include "Layer/Shared/PanelParts.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/Widget.h"

using engine::Ptr;
using engine::Vec2;
using nlohmann::json;
using namespace farm::parts;

FarmBuildings::FarmBuildings(const Ptr<ui::ImageView>& background) : background_(background)
{
    background_->loadTexture(kSeasons[0]);
    for (int n = 1; n <= 4; ++n) {
        const int i = n - 1;
        // Tags come in groups with the building number added: buttons 1 to 4, bars 5 to 8, signs 9
        // to 12, plates 13 to 16, houses 17 to 20, heads 21 to 24. Hands begin at 26 and level
        // buttons at 30, so 25 is skipped.
        buttons_[i] = camp::childAt<ui::Widget>(background_, n);
        bars_[i] = camp::childAt<ui::ImageView>(background_, 4 + n);
        signs_[i] = camp::childAt<ui::Widget>(background_, 8 + n);
        plates_[i] = camp::childAt<ui::Widget>(background_, 12 + n);
        houses_[i] = camp::childAt<ui::ImageView>(background_, 16 + n);
        heads_[i] = camp::childAt<ui::Widget>(background_, 20 + n);
        hands_[i] = camp::childAt<ui::Widget>(background_, 25 + n);
        levelButtons_[i] = camp::childAt<ui::Widget>(background_, 29 + n);
        decorations_[i] = camp::childAt<ui::Widget>(background_, kDecorationTag + n);
        camp::childAt<ui::Widget>(signs_[i], 2)->setVisible(false);
        hands_[i]->setVisible(false);
        // The bobbing is started once and repeats for good, so showing a hand later only takes
        // setVisible. Up 20 and down 20 bring it back to its place.
        hands_[i]->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(0.5f, {0, 20}), engine::MoveBy::create(0.5f, {0, -20})})));
        auto glow = engine::Sprite::create("effect_shengji_anniu_01.png");
        glow->setPosition(40, 38);
        glow->runAction(engine::RepeatForever::create(
            engine::Animate::create(ZUVOCreateAnimationByNumAndStr(17, "effect_shengji_anniu_%02d.png", 1.f / 24))));
        levelButtons_[i]->addChild(glow);
        zuvo_ui::onRelease(levelButtons_[i], [] {
            if (auto main = ZUVOMainScreen())
                main->gotoIndex(ZUVO_OpenIndex::Lingdi);
        }, {.feedback = false});
        camp::childAt<ui::Text>(plates_[i], 1)->setString(levelText(n));
    }
    // Taken from the layout before showLeft resizes any bar. All four bars are scaled from this
    // first one's width.
    fullBar_ = bars_[0]->getContentSize().width;
}

void FarmBuildings::showLevel(int n) { camp::childAt<ui::Text>(plates_[n - 1], 1)->setString(levelText(n)); }

// Takes 1 to 4 and doesn't check it; another number would read outside kSeasons.
void FarmBuildings::showSeason(int number) { background_->loadTexture(kSeasons[number - 1]); }

// Brings building n in line with its level and returns whether it is open. It can be repeated
// after every refresh, since it looks for the existing house sprite and loop before adding new
// ones.
bool FarmBuildings::showLockState(int n)
{
    const int i = n - 1;
    const bool locked = level(n) == 0;
    char name[40];
    auto& house = houses_[i];
    auto lock = house->getChildByTag(1);
    auto worker = house->getChildByTag(kWorkerTag);
    for (const auto& w : std::initializer_list<Ptr<ui::Widget>>{bars_[i], signs_[i], decorations_[i], plates_[i]})
        w->setVisible(!locked);
    if (locked) {
        heads_[i]->setVisible(false);
        std::snprintf(name, sizeof name, "effect_fangzi_%02d_hui.png", n);
        house->loadTexture(name);
        house->setCascadeOpacityEnabled(true);
        // A locked building is drawn by the house widget itself, so the opacity that the open
        // state sets to 0 has to be restored.
        house->setOpacity(255);
        if (lock)
            lock->setVisible(true);
        if (worker) {
            worker->stopAllActions();
            worker->setVisible(false);
        }
        // Drops the animated sprite, which would otherwise stay over the grey picture. Opening the
        // building creates it again.
        house->removeChildByTag(kHouseTag);
        return false;
    }
    std::snprintf(name, sizeof name, "effect_fangzi_%02d_01.png", n);
    house->loadTexture(name);
    // An open house is drawn by a child sprite while the widget itself is transparent. With
    // cascading left on, the opacity of 0 would hide the child and the worker too.
    house->setCascadeOpacityEnabled(false);
    house->setOpacity(0);
    camp::childAt<ui::Text>(plates_[i], 1)->setString(levelText(n));
    if (lock)
        lock->setVisible(false);
    auto animated = house->getChildByTag(kHouseTag);
    if (!animated) {
        auto sprite = engine::Sprite::create(name);
        sprite->setAnchorPoint({0.5f, 0});
        sprite->setPosition(house->getContentSize().width / 2, 0);
        // Order -1 keeps the house behind the worker, which is added at 1.
        house->addChild(sprite, -1, kHouseTag);
        animated = sprite;
    }
    // Only buildings 1 and 4 move all the time and have a worker swapped in here; 2 and 3 stand
    // still until playIdle.
    if (n == 1 || n == 4) {
        // Without this test, each refresh would add another loop to the same sprite.
        if (!animated->getActionByTag(kHouseLoopTag)) {
            auto loop = engine::RepeatForever::create(engine::Animate::create(
                n == 1 ? ZUVOCreateAnimationByNumAndStr(9, "effect_fangzi_01_%02d.png", 1.f / 24)
                       : ZUVOCreateAnimationByNumAndStr(6, "effect_fangzi_04_%02d.png", 1.f / 12)));
            loop->setTag(kHouseLoopTag);
            animated->runAction(loop);
        }
        if (worker) {
            const char* first = n == 1 ? "effect_xiaoren_02_idle_01.png" : "effect_xiaoren_01_idle_01.png";
            // The worker is replaced by a new sprite on each call. It takes over position, anchor
            // and tag, so the next lookup finds it, and a one-shot still running on the old node
            // doesn't carry over.
            auto fresh = engine::Sprite::create(first);
            fresh->setPosition(worker->getPosition());
            fresh->setAnchorPoint(worker->getAnchorPoint());
            house->removeChild(worker);
            auto loop = engine::RepeatForever::create(engine::Animate::create(
                n == 1 ? ZUVOCreateAnimationByNumAndStr(10, "effect_xiaoren_02_loading_%02d.png", 1.f / 12)
                       : ZUVOCreateAnimationByNumAndStr(10, "effect_xiaoren_01_loading_%02d.png", 1.f / 12)));
            loop->setTag(kWorkerLoopTag);
            fresh->runAction(loop);
            house->addChild(fresh, 1, kWorkerTag);
        }
    }
    return true;
}

void FarmBuildings::showLeft(int n, std::optional<int64_t> cap, int64_t taken)
{
    const int i = n - 1;
    float width = 0;
    if (cap && *cap > 0) {
        const int64_t left = std::max<int64_t>(*cap - taken, 0);
        // Rounds down to whole units: with a cap of 400, 300 taken and a full width of 120, the
        // bar is 30 wide.
        width = std::floor(static_cast<float>(left) / static_cast<float>(*cap) * fullBar_);
        // Keeps a nearly empty bar visible and reserves width 0 for an empty one: 1 left of 400
        // would otherwise round down to 0 and bring up the level button below.
        if (left > 0 && width < 1)
            width = 1;
    }
    bars_[i]->setContentSize({width, bars_[i]->getContentSize().height});
    // Offers the way to a higher level when nothing is left. Without a cap row the button stays
    // hidden.
    levelButtons_[i]->setVisible(cap && width == 0);
}

// For a building without a worker: shows the class it wants and hides the head. A locked building
// shows neither.
void FarmBuildings::showSign(int n, std::function<void()> choose)
{
    const int i = n - 1;
    zuvo_ui::onRelease(signs_[i], std::move(choose), {.feedback = false});
    auto icon = camp::childAt<ui::ImageView>(signs_[i], 1);
    icon->loadTexture(kClassIcons[farm::building(n).wantedClass]);
    heads_[i]->setVisible(false);
    signs_[i]->setVisible(level(n) != 0);
}

void FarmBuildings::showHead(int n, const json& general, std::function<void()> choose)
{
    const int i = n - 1;
    auto head = std::dynamic_pointer_cast<ui::ImageView>(heads_[i]);
    zuvo_ui::onRelease(head, std::move(choose), {.feedback = false});
    head->loadTexture(headPicture(general));
    // Clears the frame and badge of the previous general; dressHead only adds children, so they
    // would pile up.
    head->removeAllChildren();
    const auto size = head->getContentSize();
    dressHead(head, general, {size.width / 2, size.height / 2});
    head->setVisible(level(n) != 0);
    signs_[i]->setVisible(false);
}

// These hands are separate sprites, not the hint hands of the layout. The tag kTutorialHandTag + n
// is how takeTutorialHand and anyTutorialHand find them.
void FarmBuildings::putTutorialHands()
{
    for (int n = 1; n <= 4; ++n) {
        auto hand = engine::Sprite::create("icon_hand.png");
        const Vec2 at = buttons_[n - 1]->getPosition();
        hand->setPosition(at.x, at.y - 120);
        hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
            {engine::MoveBy::create(1.f / 6, {0, 20}), engine::MoveBy::create(1.f / 6, {0, -20})})));
        background_->addChild(hand, 100, kTutorialHandTag + n);
    }
}

// Returns true only for the call that removes the hand, which lets handleWorkButton drop the
// tutorial items once per building.
bool FarmBuildings::takeTutorialHand(int n)
{
    if (!background_->getChildByTag(kTutorialHandTag + n))
        return false;
    background_->removeChildByTag(kTutorialHandTag + n);
    return true;
}

bool FarmBuildings::anyTutorialHand() const
{
    bool anyHand = false;
    for (int k = 1; k <= 4; ++k)
        anyHand = anyHand || background_->getChildByTag(kTutorialHandTag + k);
    return anyHand;
}

// Plays one short animation for a harvest: the worker's in buildings 1 and 4, the house's own in 2
// and 3. A call made while it is still running is ignored, so quick taps don't restart it.
void FarmBuildings::playIdle(int n)
{
    auto house = houses_[n - 1];
    if (n == 1 || n == 4) {
        auto worker = house->getChildByTag(kWorkerTag);
        if (!worker || worker->getActionByTag(kWorkerOnceTag))
            return;
        // Ends the loading loop first, as two animations on one sprite would both set its picture.
        // The callback at the end of the sequence starts the loop again.
        worker->stopAllActions();
        auto once = engine::Sequence::create(
            {engine::Animate::create(
                 n == 1 ? ZUVOCreateAnimationByNumAndStr(11, "effect_xiaoren_02_idle_%02d.png", 1.f / 8)
                        : ZUVOCreateAnimationByNumAndStr(16, "effect_xiaoren_01_idle_%02d.png", 1.f / 8)),
             engine::CallFunc::create([w = std::weak_ptr<engine::Node>(worker), n] {
                 // showLockState may have replaced the worker before this runs. The weak pointer
                 // also avoids a cycle in which the node owns an action that owns the node.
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
    // For buildings 2 and 3 this tag marks the one-shot set below, not a loop. It goes when the
    // animation ends, and the next tap can play it again.
    if (!animated || animated->getActionByTag(kHouseLoopTag))
        return;
    auto once = engine::Animate::create(n == 2
                                            ? ZUVOCreateAnimationByNumAndStr(14, "effect_fangzi_02_%02d.png", 1.f / 12)
                                            : ZUVOCreateAnimationByNumAndStr(8, "effect_fangzi_03_%02d.png", 1.f / 8));
    once->setTag(kHouseLoopTag);
    animated->runAction(once);
}
