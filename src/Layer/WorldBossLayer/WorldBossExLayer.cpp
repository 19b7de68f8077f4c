/*
 * Drives a screen that swaps between a waiting panel and a boss panel. setLayer() loads the layout
 * and picks the first state; enterWaiting() and enterOpen() then hand over to each other, each
 * stopping the other's global timer. Replies pass through applyPoll() into User's worldBossData,
 * and the drawing methods read from there, not from the reply. isReadyInit guards this path, since
 * a reply can arrive after unInit() has dropped the widgets. A tap on a boss checks the opening
 * hours first, then the revive wait, and last the boss's own state.
 */
#include "Layer/WorldBossLayer/WorldBossExLayer.h"

#include <cmath>
#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/Shared/BattleLog.h"
#include "Singleton/Services/BattlePanelService.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Layer/WorldBossLayer/WorldBossGiftLayer.h"
#include "Layer/WorldBossLayer/WorldBossResetLayer.h"
#include "Layer/WorldBossLayer/WorldBossRules.h"
#include "Network/ZUVOCall.h"
#include "Network/ZUVORequest.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/base/Director.h"
#include "engine/base/Random.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Sprite.h"
#include "ui/Armature.h"
#include "ui/ArmatureDataManager.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace {

constexpr float kPollSeconds = 5;
// The two z-orders addFirePoint() chooses between at random for a new flame.
constexpr int kFireZ[] = {45, 47};

engine::Scheduler& scheduler() { return engine::Director::instance().scheduler(); }

// A label the layout lacks is skipped silently, so a mistyped name shows up only as text that
// never changes.
void setText(const Ptr<engine::Node>& root, const std::string& name, const std::string& text)
{
    if (auto label = ui::findByName<ui::Text>(root, name))
        label->setString(text);
}

// An id without a table row, or a row without a name, gives an empty string, so callers need no
// check of their own.
std::string bossName(int64_t id)
{
    const auto* row = configures::designRow("cfg_worldboss", id);
    return row ? row->text("name").value_or("") : "";
}

} // namespace

Ptr<WorldBossExLayer> WorldBossExLayer::create() { return std::make_shared<WorldBossExLayer>(); }

// Global scheduler entries do not end with the node, so they have to be cancelled here even if
// unInit() was never called.
WorldBossExLayer::~WorldBossExLayer()
{
    stopCountdown();
    stopPolling();
}

void WorldBossExLayer::setLayer()
{
    layout_ = ui::loadLayout("WorldBossBigUI.json");
    addChild(layout_);
    child_ = ui::requireByTag<ui::Widget>(layout_, kChildTag);
    rank_ = ui::requireByName<ui::Widget>(child_, "ImagePaihang");
    revive_ = ui::requireByName<ui::Widget>(child_, "ImageDaojishi");
    wait_ = ui::requireByName<ui::Widget>(layout_, "PanelWait");
    // Has to be true before the state is chosen below, because enterOpen() and enterWaiting()
    // return at once while it is false. By now all five widget pointers are set.
    isReadyInit = true;
    revive_->setVisible(false);
    drift(wait_);
    if (worldboss::isOpen(User::getInstance().ts))
        enterOpen();
    else
        enterWaiting();
    auto take1 = ui::requireByName<ui::Widget>(wait_, "ButtonTake1");
    take1->setTouchEnabled(true);
    zuvo_ui::onRelease(take1, [this] {
        openRewards();
    });
    // Draws whatever record User still holds from an earlier poll, so a return visit has content
    // before the first reply. With nothing stored, both refresh calls return early.
    refreshListView();
    // Passing false keeps the nts of a stored, possibly old record from overwriting User's ts.
    refreshRevive(false);
    giftNewIcon();
    drift(child_);
    decorate();
    // Seconds spent away move the server time; the waiting count follows it.
    if (!diffListener_)
        diffListener_ = engine::Director::instance().eventDispatcher().addCustomListener(
            APP_DIFFTIME,
            [this](engine::EventCustom&) {
                // The listener is registered once and unInit() leaves it in place, so it has to
                // check isReadyInit itself. counting() limits the correction to the waiting state.
                if (isReadyInit && counting())
                    remaining_ = worldboss::secondsToOpen(User::getInstance().ts);
            },
            this);
}

// Leaves the layer ready for another setLayer(): flags, timers, actions and widgets are all reset,
// while the boss record stays in User and diffListener_ keeps its value.
void WorldBossExLayer::unInit()
{
    isReadyInit = false;
    isTimeShow = false;
    waiting_ = false;
    pollOut_ = false;
    stopCountdown();
    stopPolling();
    stopAllActions();
    removeAllChildren();
    layout_ = nullptr;
    child_ = wait_ = rank_ = revive_ = nullptr;
}

// ---- states ----

void WorldBossExLayer::stopCountdown()
{
    if (schedulerTime)
        scheduler().unscheduleGlobal(schedulerTime);
    // Zero means that no entry is scheduled. counting() relies on this, and it makes a second call
    // harmless.
    schedulerTime = 0;
}

void WorldBossExLayer::stopPolling()
{
    if (schedulerTimeBlood)
        scheduler().unscheduleGlobal(schedulerTimeBlood);
    schedulerTimeBlood = 0;
}

void WorldBossExLayer::enterWaiting()
{
    if (!isReadyInit)
        return;
    stopPolling();
    // The revive ticker has to stop as well, or its next tick would show revive_ again over the
    // waiting state.
    stopActionByTag(kRefreshTag);
    isTimeShow = false;
    revive_->setVisible(false);
    rank_->setVisible(false);
    wait_->setVisible(true);
    waiting_ = true;
    // The panels are set on every call, but a countdown already running is kept, so repeated calls
    // do not start a second timer.
    if (counting())
        return;
    remaining_ = worldboss::secondsToOpen(User::getInstance().ts);
    setText(wait_, "LabelTimeOpen", worldboss::clockText(remaining_));
    // The scheduler keeps this callback outside the layer. A strong pointer would keep the layer
    // alive as long as the entry exists, and the destructor that cancels it could never run.
    auto weak = weakSelf<WorldBossExLayer>();
    schedulerTime = scheduler().scheduleGlobal(
        [weak](float) {
            if (auto self = weak.lock())
                self->countdownTick();
        },
        1, false);
}

void WorldBossExLayer::countdownTick()
{
    // The count goes down by one per tick and is not read from the clock. From 2, the first tick
    // shows 1 and the second reaches 0 and leaves the waiting state.
    --remaining_;
    if (remaining_ > 0) {
        setText(wait_, "LabelTimeOpen", worldboss::clockText(remaining_));
        return;
    }
    setText(wait_, "LabelTimeOpen", "倒计时停止");
    stopCountdown();
    poll();
    enterOpen();
}

void WorldBossExLayer::enterOpen()
{
    if (!isReadyInit)
        return;
    stopCountdown();
    wait_->setVisible(false);
    rank_->setVisible(true);
    waiting_ = false;
    // With a poll timer already running only the panels change, so there is at most one schedule.
    if (polling())
        return;
    // The local count can reach zero before isOpen() agrees. The countdown was stopped above, so
    // enterWaiting() starts a new one from a fresh secondsToOpen().
    if (!worldboss::isOpen(User::getInstance().ts)) {
        enterWaiting();
        return;
    }
    poll();
    auto weak = weakSelf<WorldBossExLayer>();
    schedulerTimeBlood = scheduler().scheduleGlobal(
        [weak](float) {
            if (auto self = weak.lock())
                self->pollTick();
        },
        kPollSeconds, false);
}

void WorldBossExLayer::pollTick()
{
    // A poll still waiting in the channel (a slow reply, a lost connection
    // offered again) is not joined by another one.
    if (pollOut_ && ZUVORequest::getInstance().queueSize(ZUVORequest::Channel::Common) == 0)
        pollOut_ = false;
    if (!pollOut_)
        poll();
    // Closing time is noticed on this tick, so the boss panel can stay up for about 5 s past it
    // unless a tap notices first.
    if (!worldboss::isOpen(User::getInstance().ts))
        enterWaiting();
}

void WorldBossExLayer::poll()
{
    // Stays true until a reply or a failure clears it. A failure carrying "500" leaves it set, and
    // pollTick() clears it once the Common channel is empty.
    pollOut_ = true;
    addFirePoint();
    ZUVOCall("getWorldBossInfo")
        .noOverlay()
        .promptFor(1.5f)
        .onFailure([this](const ServerResponse& reply, const std::string& text) {
            // A lost connection keeps its request at the head, offered again.
            if (reply.has(1) && serverText(reply[1].json()) != "500")
                pollOut_ = false;
            if (auto root = ZUVORootLayer())
                root->addPromptBox(text, 1.5f);
        })
        .send(this, [this](const ServerResponse& reply) {
            pollOut_ = false;
            applyPoll(reply);
        });
}

void WorldBossExLayer::applyPoll(const ServerResponse& reply)
{
    const json record = worldboss::readInfoRecord(reply[2]);
    auto& user = User::getInstance();
    // The previous record is kept before the new one replaces it, because the floating damage
    // numbers are the difference between the two.
    user.worldBossOldData = user.worldBossData;
    user.worldBossData = record;
    // The record is stored even when the screen is unloaded; only the drawing needs the widgets.
    if (isReadyInit) {
        refreshListView();
        refreshPaihang();
    }
    if (auto home = std::dynamic_pointer_cast<ContentLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::INDEX_LAYER)))
        home->showFireEyes();
}

// ---- boss cells ----

void WorldBossExLayer::refreshListView()
{
    auto& user = User::getInstance();
    if (!isReadyInit || user.worldBossData.is_null())
        return;
    // On the first record old and new are the same, so every difference is zero and no damage
    // floats up.
    if (user.worldBossOldData.is_null())
        user.worldBossOldData = user.worldBossData;
    const json& bosses = user.worldBossData[1];
    const json& old = user.worldBossOldData.is_array() && user.worldBossOldData.size() > 1 ? user.worldBossOldData[1]
                                                                                          : json::array();
    // Must be set before the loop, since each cell compares its position with currentKill to find
    // its state.
    currentKill = worldboss::currentBoss(bosses);
    // Positions count from 1, so bosses[0] goes to the cell with tag 1. A boss missing from the
    // old list gets a null pointer and shows no damage.
    for (size_t i = 0; i < bosses.size(); ++i)
        setWorldBossCell(static_cast<int>(i) + 1, bosses[i], old.is_array() && i < old.size() ? &old[i] : nullptr);
}

void WorldBossExLayer::setWorldBossCell(int position, const json& boss, const json* old)
{
    // The position doubles as the widget tag; a boss with no matching cell is left out.
    auto cell = ui::findByTag<ui::Widget>(child_, position);
    if (!cell)
        return;
    cell->setVisible(true);
    const int64_t id = tryRecordWhole(boss, "bossid", Whole::Truncate).value_or(0);
    const auto* row = configures::designRow("cfg_worldboss", id);
    auto image = ui::requireByName<ui::Widget>(cell, "ImageBoss");
    // This method runs after every reply, so the clipped portrait is built once and found again by
    // its name. Later draws reuse the picture chosen the first time.
    if (!cell->getChildByName("bossClip")) {
        auto stencil = engine::Sprite::create("bg_yuan.png");
        auto clip = engine::ClippingNode::create(stencil);
        clip->setInverted(false);
        clip->setAlphaThreshold(0.05f);
        auto picture = engine::Sprite::create((row ? row->text("picactindex").value_or("") : "") + ".png");
        picture->setScale(0.5f);
        picture->setPositionY(-5);
        clip->addChild(picture);
        clip->setPosition(image->getPosition());
        clip->setName("bossClip");
        cell->addChild(clip, 2);
    }
    // The layout's own image only supplies the position for the clip, so it is hidden.
    image->setVisible(false);
    setText(cell, "LabelBossName", bossName(id));

    const double left = ZUVORecordNumber(boss, "temphp");
    const double full = ZUVORecordNumber(boss, "sumhp");
    const double p = worldboss::healthPercent(left, full);
    char percent[32];
    // The label rounds to a whole percent while the bar takes the exact value: at 0.4 the label
    // reads 0% and the bar still gets 0.4.
    std::snprintf(percent, sizeof percent, "%0.0f%%", p);
    setText(cell, "LabelPH", percent);
    auto bar = ui::requireByName<ui::LoadingBar>(cell, "ProgressBar");
    bar->setPercent(static_cast<float>(p));
    char blood[64];
    std::snprintf(blood, sizeof blood, "%lld/%lld", static_cast<long long>(left), static_cast<long long>(full));
    setText(bar, "LabelBlood", blood);

    auto floatLabel = ui::requireByName<ui::Text>(cell, "LabelFloatNum");
    // The label's resting height is saved on the first draw and restored on each one. Without this
    // it would end 30 units higher after every hit, or stay wherever a stopped move left it. The
    // any_cast needs the stored value to be a float.
    if (!floatLabel->userData().has_value())
        floatLabel->setUserData(floatLabel->getPositionY());
    floatLabel->stopAllActions();
    floatLabel->setPositionY(std::any_cast<float>(floatLabel->userData()));
    floatLabel->setVisible(false);
    if (old) {
        // With 1000 health before and 940 now, d is -60 and "-60" rises for one second, then
        // hides. Unchanged or higher health shows nothing.
        const double d = left - ZUVORecordNumber(*old, "temphp");
        if (d < 0) {
            floatLabel->setString(std::to_string(static_cast<long long>(d)));
            floatLabel->setVisible(true);
            floatLabel->runAction(engine::Sequence::create(
                {engine::MoveBy::create(1, {0, 30}), engine::Hide::create()}));
        }
    }

    const auto state = worldboss::bossState(position, currentKill);
    // The number tells onBossTap() what to do: 1 starts the fight, 0 gives the message for a
    // killed boss and 2 the one for a boss whose turn has not come.
    const int asTarget = state == worldboss::BossState::Killed ? 0 : state == worldboss::BossState::Current ? 1 : 2;
    auto challenge = ui::requireByName<ui::Button>(cell, "ButtonTZ");
    auto portrait = ui::requireByName<ui::ImageView>(cell, "ImageBg");
    challenge->setTag(id);
    portrait->setTag(id);
    // The button can pass a fixed 1 because it accepts touches only for the current boss, as set
    // further down.
    zuvo_ui::onRelease(challenge, [this, id] {
        onBossTap(id, 1);
    });
    portrait->setTouchEnabled(true);
    // The portrait stays tappable in every state and captures asTarget by value, so it is wired
    // again on each draw to carry the new state.
    zuvo_ui::onRelease(portrait, [this, id, asTarget] {
        onBossTap(id, asTarget);
    }, {.feedback = false});

    auto effect1 = ui::requireByName<ui::Widget>(cell, "ImageEffect1");
    auto effect2 = ui::requireByName<ui::Widget>(cell, "ImageEffect2");
    // The effects are also built once, with "tzEffect" as the mark. The button becomes fully
    // transparent and the animated sprite one z-order above it is what the player sees; later
    // draws only switch visibility.
    if (!cell->getChildByName("tzEffect")) {
        challenge->setOpacity(0);
        auto fight = engine::Sprite::create("effect_mowangjianglin_zhandou_01.png");
        fight->setName("tzEffect");
        fight->setPosition(challenge->getPosition());
        fight->runAction(engine::RepeatForever::create(engine::Animate::create(
            ZUVOCreateAnimationByNumAndStr(19, "effect_mowangjianglin_zhandou_%02d.png", 0.1f))));
        cell->addChild(fight, challenge->getLocalZOrder() + 1);
        effect1->runAction(engine::RepeatForever::create(
            engine::Sequence::create({engine::FadeOut::create(0.5f), engine::FadeIn::create(0.5f)})));
        effect2->setOpacity(0);
        auto fire = engine::Sprite::create("effect_mowangjianglin_huo1_01.png");
        fire->setName("fireEffect");
        fire->setPosition(effect2->getContentSize().width / 2, effect2->getContentSize().height / 2);
        fire->runAction(engine::RepeatForever::create(engine::Animate::create(
            ZUVOCreateAnimationByNumAndStr(11, "effect_mowangjianglin_huo1_%02d.png", 0.1f))));
        effect2->addChild(fire);
    }
    const bool isCurrent = state == worldboss::BossState::Current;
    challenge->setVisible(state != worldboss::BossState::Killed);
    challenge->setEnabled(isCurrent);
    challenge->setTouchEnabled(isCurrent);
    challenge->setBright(isCurrent);
    ui::requireByName<ui::Widget>(cell, "ImageKill")->setVisible(state == worldboss::BossState::Killed);
    portrait->loadTexture(isCurrent ? "icon_mowangtouxiang.png" : "icon_mowangtouxiang_2.png");
    if (auto nameBg = ui::findByName<ui::ImageView>(cell, "ImageNameBg"))
        nameBg->loadTexture(isCurrent ? "table_mowangmingzi.png" : "table_mowangmingzi_02.png");
    effect1->setVisible(isCurrent);
    effect2->setVisible(isCurrent);
    if (auto fight = cell->getChildByName("tzEffect"))
        fight->setVisible(isCurrent);
}

// ---- ranking and revive ----

void WorldBossExLayer::refreshPaihang() { refreshRevive(true); }

void WorldBossExLayer::refreshRevive(bool fromServer)
{
    auto& user = User::getInstance();
    // The record is read by index: 1 holds the bosses, 2 the ranking and 3 the player's own entry,
    // so fewer than four elements cannot be drawn.
    if (!isReadyInit || !user.worldBossData.is_array() || user.worldBossData.size() < 4)
        return;
    const json& ranking = user.worldBossData[2];
    const json& own = user.worldBossData[3];
    const std::string unit = ZUVOGetLanguage("ID2249");
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        // With two entries in the ranking, k = 3 has no place and the third line is cleared, so no
        // text from an earlier draw remains.
        const bool has = ranking.is_array() && ranking.size() >= static_cast<size_t>(k);
        const json place = has ? ranking[static_cast<size_t>(k - 1)] : json::object();
        setText(rank_, "LabelHeroName" + n, has ? ZUVORecordText(place, "uname") : "");
        setText(rank_, "LabelHitNum" + n,
                has ? worldboss::damageText(place.is_object() ? place.value("atk", json()) : json(), unit) : "");
    }
    const json atk = own.is_object() ? own.value("atk", json(0)) : json(0);
    // The parsed number only decides whether there is damage to show; the label prints the
    // server's own text. A zero or unreadable value leaves it blank.
    const int64_t damage = wholeNumber(tryServerNumber(atk).value_or(0), Whole::Truncate);
    setText(rank_, "LabelMyHit", damage == 0 ? "" : serverText(atk));
    setText(rank_, "LabelMyTask",
            worldboss::placeText(damage, tryRecordWhole(own, "myrank", Whole::Truncate).value_or(0),
                                 ZUVOGetLanguage("ID12007")));
    // The revive button and ButtonTake get their handlers here and not in setLayer(), so they
    // respond only once a full record has been drawn.
    auto fuhuo = ui::requireByName<ui::Widget>(revive_, "ButtonFuhuo");
    fuhuo->setTouchEnabled(true);
    zuvo_ui::onRelease(fuhuo, [this] {
        showRevive();
    }, {.sound = ZUVO_Sound::faceclose});
    auto take = ui::requireByName<ui::Widget>(rank_, "ButtonTake");
    take->setTouchEnabled(true);
    zuvo_ui::onRelease(take, [this] {
        openRewards();
    });
    giftNewIcon();

    // Has to come before the comparison with leftTime below, so that a fresh reply is judged by
    // its own time. A record without nts leaves ts alone.
    if (fromServer && own.is_object() && own.contains("nts"))
        user.ts = tryRecordWhole(own, "nts", Whole::Truncate).value_or(0);
    leftTime = worldboss::reviveEnd(tryRecordWhole(own, "ts", Whole::Truncate).value_or(0));
    // Each reply comes through here, so the previous ticker is removed before another one can
    // start.
    stopActionByTag(kRefreshTag);
    if (waiting_ || leftTime <= user.ts) {
        isTimeShow = false;
        revive_->setVisible(false);
        return;
    }
    auto tick = [this] {
        const int64_t d = ZUVOSubCounts(leftTime, User::getInstance().ts);
        if (d <= 0) {
            isTimeShow = false;
            revive_->setVisible(false);
            stopActionByTag(kRefreshTag);
            return;
        }
        isTimeShow = true;
        revive_->setVisible(true);
        setText(revive_, "LabelTime", worldboss::minuteText(d));
    };
    // Runs once now because the repeated sequence begins with a one-second delay, during which the
    // panel would stay as it was.
    tick();
    auto repeat = engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(1), engine::CallFunc::create(tick)}));
    repeat->setTag(kRefreshTag);
    runAction(repeat);
}

void WorldBossExLayer::giftNewIcon()
{
    // The method is public and can be called while the screen is unloaded, when both panel
    // pointers are null.
    if (!isReadyInit)
        return;
    const bool have = User::getInstance().worldBossGiftHave;
    for (const auto& [panel, name] : {std::pair{rank_, "ButtonTake"}, std::pair{wait_, "ButtonTake1"}})
        if (auto button = ui::findByName(panel, name))
            if (auto badge = ui::findByName(button, "ImageNewTag"))
                badge->setVisible(have);
}

// Reached from the revive button and also from a tap on any boss while the wait is shown. The
// popup is a child of this layer, so unInit() removes it too.
void WorldBossExLayer::showRevive()
{
    auto popup = WorldBossResetLayer::create(leftTime, self<WorldBossExLayer>());
    addChild(popup, 50);
}

void WorldBossExLayer::openRewards()
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    // The rewards popup hangs on the root layer, so unloading this screen does not remove it
    // through removeAllChildren().
    if (auto root = ZUVORootLayer())
        root->addChild(WorldBossGiftLayer::create(self<WorldBossExLayer>()), 30);
}

void WorldBossExLayer::onBossTap(int64_t bossId, int stateAsTarget)
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    if (!worldboss::isOpen(User::getInstance().ts)) {
        stopAllActions();
        enterWaiting();
        return;
    }
    // The wait comes before the boss's state, so during it even a tap on a killed boss opens the
    // revive popup and not a message.
    if (isTimeShow) {
        showRevive();
        return;
    }
    if (stateAsTarget == 1) {
        // Dropping earlier actions means two quick taps queue one fight. The screen change then
        // runs from an action 0.01 s later, outside the tap handler, and its callback captures
        // only bossId, so it does not use this layer.
        stopAllActions();
        runAction(engine::Sequence::create({engine::DelayTime::create(0.01f), engine::CallFunc::create([bossId] {
                                                ZUVOService<BattlePanelService>().setFightType(FightType::FightWorldBoss, bossId);
                                                if (auto main = ZUVOMainScreen())
                                                    main->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
                                            })}));
        return;
    }
    const std::string text = ZUVOFormatText(ZUVOGetLanguage(stateAsTarget == 0 ? "ID11041" : "ID11042"), {bossName(bossId)});
    if (auto root = ZUVORootLayer())
        root->addPromptBox(text, 2);
}

void WorldBossExLayer::joinWorldBoss(int64_t bossId)
{
    // The id travels as a JSON array with one element, so boss 7 is sent as "[7]". The reply is
    // ignored.
    ZUVOCall("joinWorldBoss", json::array({bossId}).dump()).noOverlay().send(this, [](const ServerResponse&) {});
}

// ---- decoration ----

void WorldBossExLayer::addFirePoint()
{
    if (!isReadyInit || !child_)
        return;
    auto& data = ui::ArmatureDataManager::instance();
    // The armature data is loaded only if the manager does not have it yet; later flames reuse it.
    if (!data.getArmatureData("WorldBossFirePoint"))
        data.addArmatureFileInfo("WorldBossFirePoint.csb");
    ZUVOAddPlistAndPng("WorldBossFirePoint");
    auto fire = ui::Armature::create("WorldBossFirePoint");
    fire->getAnimation().play("MoWangFireMove1");
    const int place = engine::randomInt(0, 9);
    // Ten evenly spaced places between x = 100 and x = 600: place 0 gives 100, place 3 about 267
    // and place 9 gives 600.
    fire->setPosition(100 + 500.0f * static_cast<float>(place) / 9, 0);
    // A flame lives for 10 s and each 5 s poll adds one, so about two burn at a time and they do
    // not pile up.
    fire->runAction(engine::Sequence::create({engine::DelayTime::create(10), engine::RemoveSelf::create()}));
    child_->addChild(fire, kFireZ[engine::randomInt(0, 1)]);
}

// Turns each cloud of the layout into a hidden template and sends clones of it across the panel. A
// clone starts its successor when its first leg ends, moves on for 640 units and removes itself,
// so the sky is never left empty for long.
void WorldBossExLayer::drift(const Ptr<ui::Widget>& panel)
{
    static constexpr float speed[] = {70, 70, 50, 40, 30};
    static constexpr int direction[] = {1, -1, 1, -1, 1};
    static constexpr float firstLeg[] = {733, 777, 1402, 1402, 1402};
    // Each value is the first leg plus 640, for example 733 + 640 = 1373, because later clones
    // start 640 units further back. All clones of a cloud therefore start their successor at the
    // same point.
    static constexpr float laterLeg[] = {1373, 1417, 2042, 2042, 2042};
    for (int i = 0; i < 5; ++i) {
        auto cloud = ui::findByName<ui::Widget>(panel, "ImageYun" + std::to_string(i + 1));
        if (!cloud)
            continue;
        cloud->setVisible(false);
        engine::WeakPtr<ui::Widget> templ = cloud;
        auto spawn = std::make_shared<std::function<void(bool)>>();
        // The spawner refers to itself weakly; a strong reference inside its own function would
        // keep it alive forever.
        std::weak_ptr<std::function<void(bool)>> again = spawn;
        *spawn = [templ, again, i](bool first) {
            auto source = templ.lock();
            auto next = again.lock();
            // Ends the chain once the template is freed or has left its parent, as happens after
            // unInit().
            if (!source || !source->parent() || !next)
                return;
            auto copy = source->clone();
            copy->setVisible(true);
            const float dir = static_cast<float>(direction[i]);
            // Moves the start against the direction of travel: a cloud going right begins 640 to
            // the left of the template, one going left 640 to the right.
            if (!first)
                copy->setPositionX(source->getPositionX() - dir * 640);
            const float leg = first ? firstLeg[i] : laterLeg[i];
            auto keep = next;
            // Dividing each distance by the speed keeps the pace even over both legs. The first
            // cloud takes 733 / 70, about 10.5 s, then 640 / 70, about 9.1 s.
            copy->runAction(engine::Sequence::create(
                {engine::MoveBy::create(leg / speed[i], {dir * leg, 0}),
                 engine::CallFunc::create([keep] { (*keep)(false); }),
                 engine::MoveBy::create(640 / speed[i], {dir * 640, 0}), engine::RemoveSelf::create()}));
            source->parent()->addChild(copy, source->getLocalZOrder());
        };
        // The template holds the spawner for as long as it lives.
        cloud->setUserData(spawn);
        (*spawn)(true);
    }
}

void WorldBossExLayer::decorate()
{
    static constexpr float seconds[] = {1, 1.5f, 1.8f, 2, 2.2f};
    static constexpr float height[] = {0, 5, 7, 10, 12};
    for (int i = 1; i <= 5; ++i)
        for (const char* stem : {"ImageShan", "ImageBossCell"}) {
            auto node = ui::findByName(layout_, stem + std::to_string(i));
            if (!node)
                continue;
            // Even numbers move towards positive y first and odd ones towards negative. Number 4
            // goes up 10 in 2 s and back in 2 s; number 1 has height 0 and stays still. The
            // differing times keep the pieces out of step.
            const float up = (i % 2 == 0 ? 1.0f : -1.0f) * height[i - 1];
            node->runAction(engine::RepeatForever::create(engine::Sequence::create(
                {engine::MoveBy::create(seconds[i - 1], {0, up}), engine::MoveBy::create(seconds[i - 1], {0, -up})})));
        }
}
