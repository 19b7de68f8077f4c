/*
 * Draws the boss rows and the damage ranking from User's worldBossData, and a separate popup that
 * counts down to the opening. setLayer() has to run first, as it loads the layout that the refresh
 * methods work on; they return early without it or while the stored record is too short. After
 * that each poll replaces the record and redraws both parts. In the record, index 1 holds the
 * bosses, 2 the ranking and 3 the player's own entry. The revive wait worked out from the own
 * entry decides what a tap on a boss does.
 */
#include "Layer/WorldBossLayer/WorldBossLayer.h"

#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/Shared/BattleLog.h"
#include "Singleton/Services/BattlePanelService.h"
#include "Singleton/ZUVOServices.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Layer/WorldBossLayer/WorldBossGiftLayer.h"
#include "Layer/WorldBossLayer/WorldBossResetLayer.h"
#include "Layer/WorldBossLayer/WorldBossRules.h"
#include "Layer/WorldBossLayer/WorldBossWaitLayer.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/LoadingBar.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace {

// A label that the layout lacks is skipped silently.
void setText(const Ptr<engine::Node>& root, const std::string& name, const std::string& text)
{
    if (auto label = ui::findByName<ui::Text>(root, name))
        label->setString(text);
}

// The delay comes first, so fn runs for the first time after the given seconds. Callers that need
// a result at once call their function themselves before starting this. The tag lets the action be
// stopped on its own.
Ptr<engine::Action> repeatEvery(float seconds, std::function<void()> fn, int tag)
{
    auto repeat = engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(seconds), engine::CallFunc::create(std::move(fn))}));
    repeat->setTag(tag);
    return repeat;
}

} // namespace

// ---- the earlier world-boss screen ----

void WorldBossLayer::setLayer()
{
    layout_ = ui::loadLayout("WorldBossUI.json");
    addChild(layout_);
    rank_ = ui::requireByName<ui::Widget>(layout_, "ImagePaihang");
    // Serves as the template that refreshList() clones, so it must not show itself.
    ui::requireByName<ui::Widget>(layout_, "ImageBossCell")->setVisible(false);
    // Closing hides the screen and keeps it in the tree. Stopping all actions ends the polling and
    // the revive countdown with it.
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(layout_, "ButtonClose"), [this] {
        setVisible(false);
        stopAllActions();
    }, {.sound = ZUVO_Sound::faceclose});
    // Both draw from the record already stored, before the first reply arrives.
    refreshList();
    refreshPaihang();
    poll();
    runAction(repeatEvery(5, [this] { poll(); }, kPollTag));
}

void WorldBossLayer::unInit()
{
    isTimeShow = false;
    leftTime = 0;
    stopAllActions();
    removeAllChildren();
    // The refresh methods test these two pointers, so clearing them turns later calls into no-ops
    // instead of work on removed widgets.
    layout_ = nullptr;
    rank_ = nullptr;
}

void WorldBossLayer::poll()
{
    ZUVOCall("getWorldBossInfo").noOverlay().send(this, [this](const ServerResponse& reply) {
        const json record = worldboss::readInfoRecord(reply[2]);
        auto& user = User::getInstance();
        // The old record is saved before it is overwritten, so the last two polls stay available
        // side by side.
        user.worldBossOldData = user.worldBossData;
        user.worldBossData = record;
        // The server time has to be taken over before the redraw, since setTimeShow() measures the
        // revive wait against user.ts. A record without nts leaves the clock as it was.
        if (record[3].contains("nts"))
            user.ts = tryRecordWhole(record[3], "nts", Whole::Truncate).value_or(0);
        refreshList();
        refreshPaihang();
    });
}

// Throws all rows away and clones new ones, so nothing set on a row survives a poll. The record
// must reach at least index 1, where the bosses are.
void WorldBossLayer::refreshList()
{
    const auto& data = User::getInstance().worldBossData;
    if (!layout_ || !data.is_array() || data.size() < 2)
        return;
    auto list = ui::requireByName<ui::ListView>(layout_, "ListView");
    auto templ = ui::requireByName<ui::Widget>(layout_, "ImageBossCell");
    list->removeAllItems();
    const json& bosses = data[1];
    const int current = worldboss::currentBoss(bosses);
    for (size_t i = 0; i < bosses.size(); ++i) {
        const json& boss = bosses[i];
        const int64_t id = tryRecordWhole(boss, "bossid", Whole::Truncate).value_or(0);
        const auto* row = configures::designRow("cfg_worldboss", id);
        auto cell = templ->clone();
        cell->setVisible(true);
        if (auto picture = ui::findByName<ui::ImageView>(cell, "ImageBoss")) {
            picture->loadTexture((row ? row->text("picindex").value_or("") : "") + ".png");
            picture->setScale(1.15f);
        }
        setText(cell, "LabelBossName", row ? row->text("name").value_or("") : "");
        const double left = ZUVORecordNumber(boss, "temphp"), full = ZUVORecordNumber(boss, "sumhp");
        // A boss with no full health shows an empty bar instead of dividing by zero; 50 of 200
        // gives 25.
        if (auto bar = ui::findByName<ui::LoadingBar>(cell, "ProgressBar"))
            bar->setPercent(full > 0 ? static_cast<float>(left / full * 100) : 0);
        char percent[32];
        // Printed without decimals, so 24.6 reads "25%".
        std::snprintf(percent, sizeof percent, "%0.0f%%", worldboss::healthPercent(left, full));
        setText(cell, "LabelPH", percent);
        auto button = ui::requireByName<ui::Button>(cell, "ButtonTZ");
        button->setTitleText(ZUVOGetLanguage("ID3069"));
        // Boss positions count from 1, hence the shift of i. A killed boss loses its button, the
        // current one gets a live button, and those still to come keep a dimmed one.
        const auto state = worldboss::bossState(static_cast<int>(i) + 1, current);
        button->setVisible(state != worldboss::BossState::Killed);
        button->setEnabled(state == worldboss::BossState::Current);
        button->setBright(state == worldboss::BossState::Current);
        if (auto kill = ui::findByName(cell, "ImageKill"))
            kill->setVisible(state == worldboss::BossState::Killed);
        // The current boss alone gets the animated frame, centred above the cell's content, and a
        // tap handler.
        if (state == worldboss::BossState::Current) {
            auto frame = engine::Sprite::create("effect_mowangzailin_kuang_01.png");
            frame->setPosition(cell->getContentSize().width / 2, cell->getContentSize().height / 2);
            frame->runAction(engine::RepeatForever::create(engine::Animate::create(
                ZUVOCreateAnimationByNumAndStr(11, "effect_mowangzailin_kuang_%02d.png", 0.1f))));
            cell->addChild(frame, 10);
            // id is captured by value; the boss entry it came from is replaced by the next poll.
            zuvo_ui::onRelease(button, [this, id] { onChallenge(id); }, {.sound = ZUVO_Sound::faceclose});
        }
        list->pushBackCustomItem(cell);
    }
    list->refreshView();
}

// While the event is open, a running revive wait opens the revive popup over this screen,
// otherwise the fight tab is set up for this boss. While it is closed, the tap leads to the main
// screen's world-boss layer. Both ways out hide this screen and stop its polling.
void WorldBossLayer::onChallenge(int64_t bossId)
{
    if (worldboss::isOpen(User::getInstance().ts)) {
        if (isTimeShow) {
            addChild(WorldBossResetLayer::create(leftTime), 50);
            return;
        }
        setVisible(false);
        stopAllActions();
        if (auto main = ZUVOMainScreen())
            main->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
        ZUVOService<BattlePanelService>().setFightType(FightType::FightWorldBoss, bossId);
        return;
    }
    setVisible(false);
    stopAllActions();
    if (auto main = ZUVOMainScreen())
        main->showWorldBossLayer();
}

// Fills the three top places and the player's own line, then sets the badge and the revive
// countdown. It needs all four parts of the record.
void WorldBossLayer::refreshPaihang()
{
    const auto& data = User::getInstance().worldBossData;
    if (!rank_ || !data.is_array() || data.size() < 4)
        return;
    const json& ranking = data[2];
    for (int k = 1; k <= 3; ++k) {
        // Places that the ranking does not reach get empty texts, which also clears names of an
        // earlier poll: with two entries the third line is blank.
        const bool has = ranking.is_array() && ranking.size() >= static_cast<size_t>(k);
        const json place = has ? ranking[static_cast<size_t>(k - 1)] : json::object();
        setText(rank_, "LabelHeroName" + std::to_string(k), has ? ZUVORecordText(place, "uname") : "");
        setText(rank_, "LabelHitNum" + std::to_string(k), has ? ZUVORecordText(place, "atk") : "");
    }
    const json& own = data[3];
    // The number is needed for the test and for placeText(), while the label shows the text as
    // sent. No damage leaves the hit label blank.
    const auto damage = tryRecordWhole(own, "atk", Whole::Truncate).value_or(0);
    setText(rank_, "LabelMyHit", damage == 0 ? "" : ZUVORecordText(own, "atk"));
    setText(rank_, "LabelMyTask", worldboss::placeText(damage, tryRecordWhole(own, "myrank", Whole::Truncate).value_or(0),
                                                       ZUVOGetLanguage("ID12007")));
    // The popup is created without a parent, so it does not call giftNewIcon() here; this badge
    // follows with the next refresh.
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(rank_, "ButtonTake"), [] {
        if (auto root = ZUVORootLayer())
            root->addChild(WorldBossGiftLayer::create(), 30);
    }, {.sound = ZUVO_Sound::faceclose});
    // leftTime is read from the member at the moment of the tap, so the popup gets the latest end
    // time.
    if (auto revive = ui::findByName(rank_, "ImageDaojishi"))
        if (auto fuhuo = ui::findByName<ui::Widget>(revive, "ButtonFuhuo"))
            zuvo_ui::onRelease(fuhuo, [this] { addChild(WorldBossResetLayer::create(leftTime), 50); }, {.sound = ZUVO_Sound::faceclose});
    giftNewIcon();
    setTimeShow();
}

void WorldBossLayer::giftNewIcon()
{
    if (!rank_)
        return;
    // worldBossGiftHave is set by the reply in the rewards popup; this just displays it.
    if (auto take = ui::findByName(rank_, "ButtonTake"))
        if (auto badge = ui::findByName(take, "ImageNewTag"))
            badge->setVisible(User::getInstance().worldBossGiftHave);
}

void WorldBossLayer::setTimeShow()
{
    const auto& data = User::getInstance().worldBossData;
    auto revive = rank_ ? ui::findByName(rank_, "ImageDaojishi") : nullptr;
    if (!revive || !data.is_array() || data.size() < 4)
        return;
    // Despite its name leftTime is the moment the wait ends: own ts of 1000 gives 1300, and at a
    // server time of 1240 there are 60 seconds left.
    leftTime = ZUVOAddCounts(tryRecordWhole(data[3], "ts", Whole::Truncate).value_or(0), 300);
    // This runs on every poll; without the stop a further countdown would be added each time.
    stopActionByTag(kReviveTag);
    auto tick = [this, revive] {
        const int64_t d = ZUVOSubCounts(leftTime, User::getInstance().ts);
        isTimeShow = d > 0;
        revive->setVisible(isTimeShow);
        if (isTimeShow)
            setText(revive, "LabelTime", worldboss::minuteText(d));
        else
            stopActionByTag(kReviveTag);
    };
    // The direct call settles isTimeShow and the panel at once. The repeating action is started
    // just when time is left, and tick stops it when the wait is over.
    tick();
    if (isTimeShow)
        runAction(repeatEvery(1, tick, kReviveTag));
}

void WorldBossLayer::joinWorldBoss(int64_t bossId)
{
    ZUVOCall("joinWorldBoss", json::array({bossId}).dump()).noOverlay().send(this, [](const ServerResponse&) {});
}

// ---- the earlier waiting popup ----

Ptr<WorldBossWaitLayer> WorldBossWaitLayer::create()
{
    auto layer = std::make_shared<WorldBossWaitLayer>();
    layer->layout_ = ui::loadLayout("WorldBossWaitUI.json");
    layer->addChild(layer->layout_);
    auto panel = ui::requireByName<ui::Widget>(layer->layout_, "Panel_Wait");
    engine::WeakPtr<WorldBossWaitLayer> weak = layer;
    // Shared by the OK and the close button. The weak pointer keeps the buttons from owning the
    // layer that owns them.
    auto close = [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    };
    auto ok = ui::requireByName<ui::Widget>(panel, "ButtonOk");
    ZUVOButtonAddText(ZUVOGetLanguage("ID1001"), ok.get());
    zuvo_ui::onRelease(ok, close, {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(panel, "ButtonClose"), close, {.sound = ZUVO_Sound::faceclose});
    auto take = ui::requireByName<ui::Widget>(panel, "ButtonTake");
    ZUVOButtonAddText(ZUVOGetLanguage("ID12006"), take.get());
    if (auto badge = ui::findByName(take, "ImageNewTag"))
        badge->setVisible(User::getInstance().worldBossGiftHave);
    zuvo_ui::onRelease(take, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // Ends the countdown. It has to come before runAction(), or it would cancel the delayed
        // removal as well.
        self->stopAllActions();
        self->setVisible(false);
        self->runAction(engine::Sequence::create({engine::DelayTime::create(1), engine::RemoveSelf::create()}));
        ZUVOOpenPopup("showWorldBossGiftLayer");
    }, {.sound = ZUVO_Sound::faceclose});
    layer->countdown();
    // The action belongs to the layer and goes with it, so the raw pointer stays valid; a shared
    // one would make the layer own itself.
    layer->runAction(repeatEvery(1, [raw = layer.get()] { raw->countdown(); }, 1));
    return layer;
}

void WorldBossWaitLayer::setData(const std::string& text) { setText(layout_, "LabelTime_5", text); }

// Shows the time to the opening. Once the event is open the popup removes itself, whichever tick
// notices it.
void WorldBossWaitLayer::countdown()
{
    const int64_t ts = User::getInstance().ts;
    if (worldboss::isOpen(ts)) {
        stopAllActions();
        // Removal through a new action keeps the layer alive until the countdown's own step has
        // returned. The old actions are stopped first, since stopping afterwards would drop this
        // one too.
        runAction(engine::Sequence::create({engine::DelayTime::create(0), engine::RemoveSelf::create()}));
        return;
    }
    setData(worldboss::spacedClockText(worldboss::secondsToOpen(ts)));
}
