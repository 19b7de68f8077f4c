/*
 * Runs two popups around the wait after a world-boss fight: one shows damage and coins, the other
 * just the wait. Both hold an end time and compare it each second with User's ts, driven by
 * everySecond(). Paying to end the wait goes through clearWait() for both; it stores the fresh own
 * entry first and then runs the popup's own follow-up. In the result popup, sec tells whether the
 * wait is still running and thereby what ButtonLife does.
 */
#include "Layer/WorldBossLayer/WorldBossPopups.h"

#include "Layer/FightLayer/BattleLog.h"
#include "Layer/FightLayer/FightLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Layer/WorldBossLayer/WorldBossExLayer.h"
#include "Layer/WorldBossLayer/WorldBossRules.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace {

// One value serves both popups, because an action is looked up by tag on the layer that runs it.
constexpr int kCountdownTag = 24101;

void setText(const Ptr<engine::Node>& root, const std::string& name, const std::string& text)
{
    if (auto label = ui::findByName<ui::Text>(root, name))
        label->setString(text);
}

// Runs fn at once and then every second as an action of node.
void everySecond(engine::Node& node, std::function<void()> fn)
{
    // The direct call fills the labels without a second of delay. It happens before the action
    // exists, so a stop by tag from within this first call finds nothing to stop.
    fn();
    auto repeat = engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(1), engine::CallFunc::create(fn)}));
    repeat->setTag(kCountdownTag);
    node.runAction(repeat);
}

// clearWorldBossTime: on agreement 10 diamonds leave the top bar and the
// fresh own entry replaces the stored one before then() runs.
void clearWait(engine::Node* owner, std::function<void()> then)
{
    ZUVOCall("clearWorldBossTime").promptFor(2).send(owner, [then = std::move(then)](const ServerResponse& reply) {
        const json entry = worldboss::readOwnEntry(reply[2][2]);
        if (auto* top = ZUVOTopLayer())
            top->setDiamondNum(-WorldBossCountLayer::kPrice);
        auto& record = User::getInstance().worldBossData;
        // A shorter record has no place for the own entry, so the entry is then dropped.
        if (record.is_array() && record.size() >= 4)
            record[3] = entry;
        // Runs last, because the follow-up may redraw a screen from the entry stored just above.
        then();
    });
}

} // namespace

// ---- result popup ----

Ptr<WorldBossCountLayer> WorldBossCountLayer::create()
{
    auto layer = std::make_shared<WorldBossCountLayer>();
    layer->layout_ = ui::loadLayout("WorldBossCountUI.json");
    layer->addChild(layer->layout_);
    auto panel = ui::requireByName<engine::Node>(layer->layout_, "Panel_Count");
    engine::WeakPtr<WorldBossCountLayer> weak = layer;
    auto close = [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    };
    // All three buttons close the popup. ButtonOK1 is the variant for a result without a wait and
    // stays hidden until setData() shows it.
    for (const char* name : {"ButtonOk", "ButtonOK1", "ButtonClose"})
        zuvo_ui::onRelease(ui::requireByName<ui::Widget>(panel, name), close, {.sound = ZUVO_Sound::faceclose});
    ui::requireByName<ui::Widget>(panel, "ButtonOK1")->setVisible(false);
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(panel, "ButtonLife"), [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // While the wait runs the button pays to end it; afterwards it leads to the world-boss
        // screen at no cost.
        if (self->sec) {
            self->RequestResetWorldBoss();
            return;
        }
        if (auto main = ZUVOMainScreen())
            main->setLayer(ZUVO_MAINLAYER::WorldBoss_LAYER);
        self->removeFromParent();
    }, {.sound = ZUVO_Sound::faceopen});
    return layer;
}

// Takes the fight's damage and coins, and optionally the end of the wait and the boss to return
// to. Without an end there is nothing to count or pay, so those widgets make way for the single OK
// button.
void WorldBossCountLayer::setData(int64_t damage, int64_t coin, std::optional<int64_t> end, std::optional<int64_t> boss)
{
    leftTime = end;
    bossId = boss;
    auto panel = ui::requireByName<engine::Node>(layout_, "Panel_Count");
    setText(panel, "LabelHit_0", std::to_string(damage));
    setText(panel, "LabelCoin_0", std::to_string(coin));
    if (!leftTime) {
        for (const char* name : {"LabelYuanbao", "LabelTime_0_0", "LabelTime", "ImageYunabao", "ButtonOk", "ButtonLife"})
            ui::requireByName<engine::Node>(panel, name)->setVisible(false);
        ui::requireByName<engine::Node>(panel, "ButtonOK1")->setVisible(true);
        return;
    }
    // A repeated call would otherwise leave two countdowns running. An end time is certain from
    // here on, which countdown() relies on when it dereferences leftTime.
    stopActionByTag(kCountdownTag);
    everySecond(*this, [this] { countdown(); });
}

void WorldBossCountLayer::countdown()
{
    // Once the wait is over, further ticks must leave the finished labels alone.
    if (!sec)
        return;
    auto panel = ui::requireByName<engine::Node>(layout_, "Panel_Count");
    // An end at 500 and a server time of 440 leave 60 seconds; zero or less falls through to the
    // finished state.
    const int64_t d = ZUVOSubCounts(*leftTime, User::getInstance().ts);
    if (d > 0) {
        setText(panel, "LabelTime", worldboss::minuteText(d));
        return;
    }
    setText(panel, "LabelTime", "00:00");
    // The price disappears with the wait, since the button no longer costs anything.
    ui::requireByName<engine::Node>(panel, "LabelYuanbao")->setVisible(false);
    ui::requireByName<engine::Node>(panel, "ImageYunabao")->setVisible(false);
    ui::requireByName<ui::Button>(panel, "ButtonLife")->setTitleText(ZUVOGetLanguage("ID14008"));
    // Switches ButtonLife from paying to opening the world-boss screen.
    sec = false;
    stopActionByTag(kCountdownTag);
}

void WorldBossCountLayer::RequestResetWorldBoss()
{
    // The popup may be closed before the reply arrives; the follow-up then does nothing.
    engine::WeakPtr<WorldBossCountLayer> weak = std::static_pointer_cast<WorldBossCountLayer>(shared_from_this());
    clearWait(this, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // With a known boss the player goes straight back to fighting it. Without one the popup
        // just closes.
        if (self->bossId) {
            const int64_t boss = *self->bossId;
            if (auto main = ZUVOMainScreen())
                main->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
            // The fight type is set on the tab itself, and skipped if that tab does not exist or
            // is of another type.
            if (auto tab = std::dynamic_pointer_cast<FightLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::FIGHT_LAYER)))
                tab->setFightType(FightType::FightWorldBoss, boss);
        }
        self->removeFromParent();
    });
}

// ---- revive popup ----

Ptr<WorldBossResetLayer> WorldBossResetLayer::create(int64_t leftTime, const Ptr<WorldBossExLayer>& parent)
{
    auto layer = std::make_shared<WorldBossResetLayer>();
    // An end time on the server's clock, not a duration.
    layer->leftTime = leftTime;
    layer->parentLayer = parent;
    // Remembered separately, because a weak pointer whose parent is gone looks the same as one
    // that never had a parent.
    layer->hasParent = parent != nullptr;
    layer->layout_ = ui::loadLayout("WorldBossResetUI.json");
    layer->addChild(layer->layout_);
    auto panel = ui::requireByName<engine::Node>(layer->layout_, "Panel_Reset");
    engine::WeakPtr<WorldBossResetLayer> weak = layer;
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(panel, "ButtonClose"), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
    auto take = ui::requireByName<ui::Widget>(panel, "ButtonTake");
    ZUVOButtonAddText(ZUVOGetLanguage("ID1001"), take.get());
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(panel, "ButtonTake"), [weak] {
        if (auto self = weak.lock())
            self->RequestResetWorldBoss();
    }, {.sound = ZUVO_Sound::faceclose});
    // The repeating action is owned by the layer, so the raw pointer cannot outlive it.
    everySecond(*layer, [raw = layer.get()] { raw->countdown(); });
    return layer;
}

void WorldBossResetLayer::countdown()
{
    const int64_t d = ZUVOSubCounts(leftTime, User::getInstance().ts);
    setText(layout_, "LabelTime_5", worldboss::minuteText(d));
    if (d <= 0) {
        // Stopped first, so that no further tick can queue a second removal.
        stopActionByTag(kCountdownTag);
        // Closing inside the action's own step: after it returns.
        runAction(engine::Sequence::create({engine::DelayTime::create(0), engine::RemoveSelf::create()}));
    }
}

void WorldBossResetLayer::RequestResetWorldBoss()
{
    engine::WeakPtr<WorldBossResetLayer> weak = std::static_pointer_cast<WorldBossResetLayer>(shared_from_this());
    clearWait(this, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // A living parent is redrawn with the new entry. If the parent has gone, nothing is
        // opened; a popup created without one opens the world-boss screen.
        if (auto screen = self->parentLayer.lock())
            screen->refreshPaihang();
        else if (!self->hasParent)
            if (auto main = ZUVOMainScreen())
                main->showWorldBossLayer();
        self->removeFromParent();
    });
}
