/*
 * Plays the fight as a chain of callbacks, each step starting the next. Loading leads to the
 * clouds, the clouds to teamEnter, and the first arrival to doAttack; afterBlow then strikes again
 * or goes to deathStep, whose advance brings up the next unit and, on its arrival, the next blow.
 * The front element of each team vector is the unit that fights, and _curFightIndex counts from 1
 * through the blows. showResult sets ended_, after which fightOver does nothing. Callbacks that
 * return to the layer hold it weakly, so they do nothing once it is gone.
 */
#include "Layer/PlunderLayer/PlunderLayer.h"

#include <algorithm>

#include "Layer/PlunderLayer/PlunderActor.h"
#include "Layer/PlunderLayer/PlunderMainLayer.h"
#include "Layer/PlunderLayer/QiangjieCountLayer.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Random.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Sprite.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using engine::Ptr;

namespace {

constexpr const char* kOverlayLayout = "PlunderFightLayer.json";
// Most times here are counted in frames of 1/24 second.
constexpr float kTwentyFourth = 1.f / 24;
constexpr float kSlotStep = 90;
constexpr float kFieldY = 200;
constexpr float kEntryRun = 320;
constexpr int kVolleyTag = 77;

std::string soundOf(int id) { return std::to_string(id); }

void fightSound(int id) { ZUVOPlayFightSkillSound(soundOf(id), false); }

} // namespace

Ptr<PlunderLayer> PlunderLayer::create(camp::RobFightData data, EndCallback callBack, int64_t uid, int64_t itemid,
                                       bool scripted)
{
    auto layer = std::make_shared<PlunderLayer>();
    layer->_data = std::move(data);
    layer->callBackFunc = std::move(callBack);
    layer->_id = uid;
    layer->_itemid = itemid;
    layer->scripted_ = scripted;
    layer->setName("PlunderLayer");
    // Runs last: the fields are filled by then, and the weak pointer loadSheet takes needs the
    // shared owner made above.
    layer->loadSheet(0);
    return layer;
}

// Loads one sheet at a time, each callback asking for the next index. With two sheets, index 2 is
// past the end and starts the transition.
void PlunderLayer::loadSheet(size_t index)
{
    if (index >= std::size(kSheets)) {
        playChangeAction();
        return;
    }
    const std::string name = kSheets[index];
    auto weak = weakSelf<PlunderLayer>();
    engine::TextureCache::instance().addImageAsync(name + ".png", [weak, name, index](Ptr<engine::Texture>) {
        auto self = weak.lock();
        if (!self)
            return;
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(name + ".plist");
        ++self->loaded_;
        self->loadSheet(index + 1);
    });
}

void PlunderLayer::onExit()
{
    // The sheets take memory only while a robbery plays.
    for (const char* sheet : kSheets) {
        engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(std::string(sheet) + ".plist");
        engine::TextureCache::instance().removeTextureForKey(std::string(sheet) + ".png");
    }
    engine::Layer::onExit();
}

// ---- transition, fires and volleys ----------------------------------------------------------

void PlunderLayer::playChangeAction()
{
    started_ = true;
    // Starts the fire at once; from here volley keeps rescheduling itself.
    volley();
    struct Cloud {
        engine::Vec2 at;
        int z;
        float dx;
        bool flip;
    };
    // Each cloud starts outside the 640 wide field and comes in by dx: the first goes from 1024 to
    // 324, the second from -440 to 260. They take 20 frames to close, stay 5 and go back in 20.
    const Cloud clouds[] = {{{1024, 440}, 9, -700, false}, {{-440, 300}, 10, 700, true}, {{1024, 160}, 11, -700, false}};
    for (const auto& c : clouds) {
        auto cloud = engine::Sprite::create("effect_zhedang_yun.png");
        cloud->setFlippedX(c.flip);
        cloud->setPosition(c.at);
        cloud->runAction(engine::Sequence::create(
            {engine::MoveBy::create(20 * kTwentyFourth, {c.dx, 0}), engine::DelayTime::create(5 * kTwentyFourth),
             engine::MoveBy::create(20 * kTwentyFourth, {-c.dx, 0}), engine::RemoveSelf::create()}));
        addChild(cloud, c.z);
    }
    auto weak = weakSelf<PlunderLayer>();
    // The first callback runs after 20 frames, just as the clouds have closed, so the fires, the
    // teams and the new background appear behind them. The second follows 10 frames later, 30 / 24
    // = 1.25 seconds from the start, while the clouds are drawing apart.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(20 * kTwentyFourth), engine::CallFunc::create([weak] {
             auto self = weak.lock();
             if (!self)
                 return;
             self->lightFires();
             self->setAllActor();
             // The camp panel shows the defender's camp while the clouds are closed.
             if (auto host = self->parent() ? dynamic_cast<PlunderMainLayer*>(self->parent()->parent()) : nullptr)
                 host->updateFightBg(self->_data.opponent);
         }),
         engine::DelayTime::create(10 * kTwentyFourth), engine::CallFunc::create([weak] {
             auto self = weak.lock();
             if (!self)
                 return;
             // With no actor on either side nobody would run, and so nobody would arrive to
             // trigger the end check; it is made here instead. A single empty team needs no such
             // step, since the other side still arrives.
             if (self->_userTeam.empty() && self->_enemyTeam.empty()) {
                 self->fightOver();
                 return;
             }
             fightSound(ZUVO_Sound::fightingStart);
             self->teamEnter();
         })}));
}

void PlunderLayer::lightFires()
{
    const float xs[] = {50, 150, 300, 400, 530};
    for (int i = 1; i <= 5; ++i) {
        // Fires 1 and 4 use the eight-frame pattern, the others the four-frame one.
        const bool big = i == 1 || i == 4;
        const char* pattern = big ? "effect_huo_%02d.png" : "effect_huo_2_%02d.png";
        auto fire = engine::Sprite::createWithSpriteFrameName(ZUVOFormatFrameName(pattern, 1));
        fire->setPosition({xs[i - 1], 140});
        auto burn = engine::RepeatForever::create(
            engine::Animate::create(ZUVOCreateAnimationByNumAndStrCache(big ? 8 : 4, pattern, 1.f / 12)));
        engine::Node* node = fire.get();
        // The start delays are 1, 2, 3, 0 and 1 frames, so the flames do not all flicker in step.
        // The callback takes a plain pointer because the action runs on that very sprite; an
        // owning pointer there could keep the sprite alive through its own action.
        fire->runAction(engine::Sequence::create({engine::DelayTime::create(static_cast<float>(i % 4) * kTwentyFourth),
                                                  engine::CallFunc::create([node, burn] { node->runAction(burn); })}));
        addChild(fire, 2);
    }
}

// Sends one to six shots from each side, then calls itself again after 30 to 60 frames, that is
// 1.25 to 2.5 seconds. It does not look at ended_, so shots go on flying beneath the result popup.
void PlunderLayer::volley()
{
    for (int n = engine::randomInt(1, 6); n > 0; --n)
        projectile(1);
    for (int n = engine::randomInt(1, 6); n > 0; --n)
        projectile(2);
    auto weak = weakSelf<PlunderLayer>();
    auto next = engine::Sequence::create(
        {engine::DelayTime::create(static_cast<float>(engine::randomInt(30, 60)) * kTwentyFourth),
         engine::CallFunc::create([weak] {
             if (auto self = weak.lock())
                 self->volley();
         })});
    next->setTag(kVolleyTag);
    runAction(next);
}

// One call sends either a single fireball or a group of one to five arrows that share the same
// wait.
void PlunderLayer::projectile(int side)
{
    const bool fireball = engine::randomInt(0, 1) == 0;
    const auto y = static_cast<float>(engine::randomInt(200, 400));
    const float wait = static_cast<float>(engine::randomInt(0, 10)) * kTwentyFourth;
    const int extra = fireball ? 0 : engine::randomInt(0, 4);
    for (int k = 0; k <= extra; ++k) {
        // Arrows of a group fly one below the other: with y 300 and two extra arrows they start at
        // 300, 287 and 274.
        const float low = y - 13.f * static_cast<float>(k);
        const bool left = side == 1;
        const engine::Vec2 start = left ? engine::Vec2{-50, low} : engine::Vec2{690, low};
        // The path starts and ends 50 outside the field, at -50 and 690, and both control points
        // lie 150 higher, which bends it into an arc. Side 2 flies the mirror image.
        engine::BezierConfig path;
        path.controlPoint1 = left ? engine::Vec2{100, low + 150} : engine::Vec2{540, low + 150};
        path.controlPoint2 = left ? engine::Vec2{540, low + 150} : engine::Vec2{100, low + 150};
        path.endPosition = left ? engine::Vec2{690, low} : engine::Vec2{-50, low};
        const char* pattern = fireball ? "effect_huoqiu_%02d.png" : "jian_00%02d.png";
        auto shot = engine::Sprite::createWithSpriteFrameName(ZUVOFormatFrameName(pattern, 1));
        shot->setFlippedY(!fireball);
        shot->setPosition(start);
        shot->setRotation(left ? -120 : 120);
        // Invisible at first, so the shot does not show at its starting point during the wait.
        shot->setOpacity(0);
        shot->runAction(engine::RepeatForever::create(
            engine::Animate::create(ZUVOCreateAnimationByNumAndStrCache(fireball ? 4 : 2, pattern, kTwentyFourth))));
        // The fades fit the flight exactly: 1/6 + 22/24 + 1/6 is 30/24, the same 1.25 seconds as
        // the curve and the turn. A change to one of these times needs the others changed too.
        shot->runAction(engine::Sequence::create(
            {engine::DelayTime::create(wait),
             engine::Spawn::create({engine::BezierTo::create(1.25f, path), engine::RotateBy::create(1.25f, left ? 60 : -60),
                                    engine::Sequence::create({engine::FadeIn::create(1.f / 6),
                                                              engine::DelayTime::create(22 * kTwentyFourth),
                                                              engine::FadeOut::create(1.f / 6)})}),
             engine::RemoveSelf::create()}));
        addChild(shot, 7);
    }
    // One sound serves the whole group, played at once and not after the wait.
    if (!fireball)
        fightSound(ZUVO_Sound::ArrowTwo);
}

// ---- the teams ------------------------------------------------------------------------------

engine::Vec2 PlunderLayer::slot(int side, size_t index)
{
    // Slots count outwards from the middle at 320. Index 0 gives 45, so the two front units stand
    // at 275 and 365; index 1 gives 135, so the next ones stand at 185 and 455.
    const float offset = kSlotStep * (static_cast<float>(index) + 0.5f);
    return {side == 0 ? 320 - offset : 320 + offset, kFieldY};
}

// Keeps the order of the units, so the first in the data becomes the front of the team.
void PlunderLayer::placeTeam(std::vector<Ptr<PlunderActor>>& team, const std::vector<camp::RobUnit>& units, int side)
{
    for (size_t i = 0; i < units.size(); ++i) {
        auto actor = PlunderActor::create(units[i], side);
        // Each unit waits 320 further out than its slot: the left front unit at 275 - 320 = -45,
        // the right one at 685, both beyond the field's edge.
        const engine::Vec2 at = slot(side, i) + engine::Vec2{side == 0 ? -kEntryRun : kEntryRun, 0};
        actor->setPosition(at);
        addChild(actor, 0);
        // The standing pose: a run of no length.
        actor->move(at);
        team.push_back(actor);
    }
}

// Has to run before teamEnter and before any death, because it creates the actors, the troop
// labels and the flashes that those steps use.
void PlunderLayer::setAllActor()
{
    placeTeam(_userTeam, _data.left, 0);
    placeTeam(_enemyTeam, _data.right, 1);
    overlay_ = std::dynamic_pointer_cast<ui::Widget>(ui::loadLayout(kOverlayLayout));
    addChild(overlay_, kOverlayZ);
    // The labels must be found before showTroops, which writes to them without a check.
    leftTroops_ = ui::requireByName<ui::Text>(overlay_, "LabelLeftNum");
    rightTroops_ = ui::requireByName<ui::Text>(overlay_, "LabelRightNum");
    showTroops();
    for (int side = 1; side <= 2; ++side) {
        auto widget = streakWidget(side);
        widget->setVisible(false);
        // The flash starts without a picture; its animation supplies the frames. It is a sibling
        // of the streak widget, one layer above it, so it does not take part in the widget's fade.
        auto flash = engine::Sprite::create();
        flash->setFlippedX(side == 1);
        flash->setPosition(widget->getPosition());
        flash->setVisible(false);
        widget->parent()->addChild(flash, widget->getLocalZOrder() + 1);
        flash_[side - 1] = flash;
    }
}

// Gives null until setAllActor has loaded the overlay; updateLianZhan counts on that to do nothing
// so early.
Ptr<ui::Widget> PlunderLayer::streakWidget(int side) const
{
    return overlay_ ? ui::requireByName<ui::Widget>(overlay_, side == 1 ? "LianZhanLeft" : "LianZhanRight") : nullptr;
}

void PlunderLayer::showTroops()
{
    leftTroops_->setString(ZUVOGetLanguage("ID8210") + std::to_string(_userTeam.size()));
    rightTroops_->setString(ZUVOGetLanguage("ID8211") + std::to_string(_enemyTeam.size()));
}

// The first actor to run after _firstRun is set takes the arrival callback and clears the flag. A
// group of five therefore reports one arrival; with five reports, five blows would start at once.
void PlunderLayer::doTeamRun(const Ptr<PlunderActor>& actor, engine::Vec2 to)
{
    PlunderActor::Callback arrive;
    if (_firstRun) {
        _firstRun = false;
        auto weak = weakSelf<PlunderLayer>();
        arrive = [weak] {
            if (auto self = weak.lock())
                self->onArrive();
        };
    }
    actor->move(to, arrive);
}

void PlunderLayer::teamEnter()
{
    // Set once for both teams: the left front unit carries the callback, or the right one when the
    // left team is empty.
    _firstRun = true;
    for (size_t i = 0; i < _userTeam.size(); ++i)
        doTeamRun(_userTeam[i], slot(0, i));
    for (size_t i = 0; i < _enemyTeam.size(); ++i)
        doTeamRun(_enemyTeam[i], slot(1, i));
}

// Follows the entry and each later advance. The end check is needed on the entry alone, for the
// case where doAttack could start nothing because a team or the list of blows is empty; after a
// death, deathStep has already made it.
void PlunderLayer::onArrive()
{
    doAttack();
    if (!_enterOver) {
        _enterOver = true;
        fightOver();
    }
}

void PlunderLayer::doAttack()
{
    // The index counts from 1. With three blows, index 3 reads blows[2] and becomes 4, and the
    // next call returns here.
    if (_userTeam.empty() || _enemyTeam.empty() || _curFightIndex > static_cast<int>(_data.blows.size()))
        return;
    const camp::RobBlow& blow = _data.blows[static_cast<size_t>(_curFightIndex - 1)];
    auto left = _userTeam.front(), right = _enemyTeam.front();
    // Side 2 strikes from the right. hpA belongs to the left unit and hpB to the right one, so the
    // value handed to attack is that of the unit being struck.
    const bool fromRight = blow.s == 2;
    auto striker = fromRight ? right : left;
    auto target = fromRight ? left : right;
    // Lifts the fighting pair above the waiting units, which were added at 0.
    left->setLocalZOrder(1);
    right->setLocalZOrder(1);
    ++_curFightIndex;
    // Set before attack, since afterBlow clears it; set later, it could stay true if the callback
    // had already run, and fightOver would then not end a fight that is out of blows.
    blowRunning_ = true;
    auto weak = weakSelf<PlunderLayer>();
    striker->attack(
        target,
        [weak] {
            if (auto self = weak.lock())
                self->afterBlow();
        },
        fromRight ? blow.hpA : blow.hpB, blow.t, blow.v);
}

// After a death the next blow waits for the following unit to arrive; otherwise it starts straight
// away. The fightOver call after doAttack has an effect when no blow was left to start.
void PlunderLayer::afterBlow()
{
    blowRunning_ = false;
    const bool death = (!_userTeam.empty() && _userTeam.front()->isDeath()) ||
                       (!_enemyTeam.empty() && _enemyTeam.front()->isDeath());
    if (death) {
        deathStep();
        return;
    }
    if (!_userTeam.empty() && !_enemyTeam.empty())
        doAttack();
    fightOver();
}

// Removes the front unit and moves the rest up one slot: on the left, the unit at 185 runs to 275.
// The first of them carries the callback that resumes the fight. If nobody is left there is no
// arrival, and the fightOver call in deathStep ends the playback.
void PlunderLayer::advance(std::vector<Ptr<PlunderActor>>& team, int side)
{
    team.erase(team.begin());
    _firstRun = true;
    for (size_t i = 0; i < team.size(); ++i)
        doTeamRun(team[i], slot(side, i));
}

// Handles one death per call. The killer's side gains one on its streak and the side that lost the
// unit falls back to 0.
void PlunderLayer::deathStep()
{
    if (!_userTeam.empty() && _userTeam.front()->isDeath()) {
        advance(_userTeam, 0);
        ++_enemyLianZhanNum;
        _userLianZhanNum = 0;
    } else if (!_enemyTeam.empty() && _enemyTeam.front()->isDeath()) {
        advance(_enemyTeam, 1);
        ++_userLianZhanNum;
        _enemyLianZhanNum = 0;
    }
    // Comes after advance, so the fallen unit is no longer counted.
    showTroops();
    updateLianZhan(1);
    updateLianZhan(2);
    fightOver();
}

// May be called at any step. The left team is looked at first, so two empty teams count as a loss.
void PlunderLayer::fightOver()
{
    if (ended_)
        return;
    if (_userTeam.empty()) {
        showResult(false);
        return;
    }
    if (_enemyTeam.empty()) {
        showResult(true);
        return;
    }
    // Both teams stand and no blow is left or under way: the outcome the
    // server sent ends the playback instead of leaving it waiting for ever.
    if (!blowRunning_ && _curFightIndex > static_cast<int>(_data.blows.size()))
        showResult(_data.outcome.gained());
}

void PlunderLayer::showResult(bool win)
{
    ended_ = true;
    won_ = win;
    // While main guide 2 is open a defeat brings up no popup; the sound and the victory poses
    // still follow.
    const bool guideTwo = ZUVOService<GuideService>().checkIsOpenMainGuide(2);
    if (win || !guideTwo) {
        auto result = QiangjieCountLayer::create(win, _data.outcome, _id, _itemid, callBackFunc, !scripted_);
        addChild(result, kResultZ);
    }
    fightSound(win ? ZUVO_Sound::harryWin : ZUVO_Sound::harrylose);
    for (const auto& actor : win ? _userTeam : _enemyTeam)
        if (!actor->isDeath())
            actor->playWin();
}

// ---- kill streaks ---------------------------------------------------------------------------

void PlunderLayer::updateLianZhan(int side)
{
    auto widget = streakWidget(side);
    if (!widget)
        return;
    const int streak = side == 1 ? _userLianZhanNum : _enemyLianZhanNum;
    // Both sides are updated after each death, and this hides the counter that was just reset.
    if (streak == 0) {
        widget->setVisible(false);
        return;
    }
    widget->setVisible(true);
    // Lets the digits fade in together with the widget that holds them.
    widget->setCascadeOpacityEnabled(true);
    // A fade still running from the previous kill would work against the new one.
    widget->stopAllActions();
    widget->setOpacity(0);
    const std::string digits = std::to_string(streak);
    const size_t shown = std::min<size_t>(digits.size(), 3);
    // The digit pictures carry the tags 1 to 3, and each is placed against the one tagged before
    // it; tag 0 is the fixed picture the row starts from. For a streak of 12 the left side sets 1
    // and then 2, while the right side sets 2 first and puts 1 to its left, so both read 12.
    for (int k = 1; k <= 3; ++k) {
        auto picture = std::dynamic_pointer_cast<ui::ImageView>(widget->getChildByTag(k));
        auto before = widget->getChildByTag(k - 1);
        if (!picture || !before)
            continue;
        if (static_cast<size_t>(k) > shown) {
            picture->setVisible(false);
            continue;
        }
        // The left widget reads on to the right; the right one grows leftwards.
        const char digit = side == 1 ? digits[static_cast<size_t>(k - 1)] : digits[digits.size() - static_cast<size_t>(k)];
        picture->loadTexture(std::string("num_qiandao_") + digit + ".png");
        picture->setVisible(true);
        // Half of both scaled widths: pictures 40 and 30 wide stand 35 apart, centre to centre,
        // and so touch without overlapping.
        const float half = (before->getContentSize().width * before->getScaleX() +
                            picture->getContentSize().width * picture->getScaleX()) /
                           2;
        picture->setPosition({before->getPositionX() + (side == 1 ? half : -half), before->getPositionY()});
    }
    if (auto flash = flash_[side - 1]) {
        flash->stopAllActions();
        flash->setVisible(true);
        flash->runAction(engine::Sequence::create(
            {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(6, "effect_lianzhan_%02d.png", kTwentyFourth)),
             engine::Hide::create()}));
    }
    widget->runAction(engine::FadeIn::create(0.25f));
}
