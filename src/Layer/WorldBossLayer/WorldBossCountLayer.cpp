/*
 * Builds a popup from a layout file and runs it through two states. create() wires the buttons,
 * setData() fills in the figures and decides whether there is a wait, and countdown() then runs
 * every second until the end time is reached. The flag sec joins them: while it is true ButtonLife
 * asks to clear the wait, and once countdown() turns it off the same button changes screens.
 * setData() must come after create(), because it looks its labels up in the loaded layout.
 */
#include "Layer/WorldBossLayer/WorldBossCountLayer.h"

#include "Layer/Shared/BattleLog.h"
#include "Singleton/Services/BattlePanelService.h"
#include "Singleton/ZUVOServices.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Layer/WorldBossLayer/WorldBossExLayer.h"
#include "Layer/WorldBossLayer/WorldBossRules.h"
#include "Layer/WorldBossLayer/WorldBossWaitParts.h"
#include "Network/ZUVOCall.h"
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

Ptr<WorldBossCountLayer> WorldBossCountLayer::create()
{
    auto layer = std::make_shared<WorldBossCountLayer>();
    layer->layout_ = ui::loadLayout("WorldBossCountUI.json");
    layer->addChild(layer->layout_);
    auto panel = ui::requireByName<engine::Node>(layer->layout_, "Panel_Count");
    // The layer owns the widgets and the widgets keep these handlers, so a strong pointer here
    // would form a cycle and the popup would never be freed.
    engine::WeakPtr<WorldBossCountLayer> weak = layer;
    auto close = [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    };
    for (const char* name : {"ButtonOk", "ButtonOK1", "ButtonClose"})
        zuvo_ui::onRelease(ui::requireByName<ui::Widget>(panel, name), close, {.sound = ZUVO_Sound::faceclose});
    ui::requireByName<ui::Widget>(panel, "ButtonOK1")->setVisible(false);
    zuvo_ui::onRelease(ui::requireByName<ui::Widget>(panel, "ButtonLife"), [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // sec is read at the moment of the tap, so this one handler serves both states.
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

void WorldBossCountLayer::setData(int64_t damage, int64_t coin, std::optional<int64_t> end, std::optional<int64_t> boss)
{
    leftTime = end;
    bossId = boss;
    auto panel = ui::requireByName<engine::Node>(layout_, "Panel_Count");
    worldboss::setText(panel, "LabelHit_0", std::to_string(damage));
    worldboss::setText(panel, "LabelCoin_0", std::to_string(coin));
    // Without an end time the return comes before the timer starts, so countdown() never reads an
    // empty leftTime.
    if (!leftTime) {
        for (const char* name : {"LabelYuanbao", "LabelTime_0_0", "LabelTime", "ImageYunabao", "ButtonOk", "ButtonLife"})
            ui::requireByName<engine::Node>(panel, name)->setVisible(false);
        ui::requireByName<engine::Node>(panel, "ButtonOK1")->setVisible(true);
        return;
    }
    // Whatever runs under this tag goes first, so a repeated setData() does not stack a second
    // countdown.
    stopActionByTag(worldboss::kCountdownTag);
    worldboss::everySecond(*this, [this] { countdown(); });
}

void WorldBossCountLayer::countdown()
{
    if (!sec)
        return;
    auto panel = ui::requireByName<engine::Node>(layout_, "Panel_Count");
    const int64_t d = ZUVOSubCounts(*leftTime, User::getInstance().ts);
    if (d > 0) {
        worldboss::setText(panel, "LabelTime", worldboss::minuteText(d));
        return;
    }
    worldboss::setText(panel, "LabelTime", "00:00");
    ui::requireByName<engine::Node>(panel, "LabelYuanbao")->setVisible(false);
    ui::requireByName<engine::Node>(panel, "ImageYunabao")->setVisible(false);
    ui::requireByName<ui::Button>(panel, "ButtonLife")->setTitleText(ZUVOGetLanguage("ID14008"));
    // From here ButtonLife takes its other branch, and the check at the top turns a late tick into
    // a no-op.
    sec = false;
    stopActionByTag(worldboss::kCountdownTag);
}

void WorldBossCountLayer::RequestResetWorldBoss()
{
    auto weak = weakSelf<WorldBossCountLayer>();
    // The popup may be closed before this callback runs, hence the weak pointer. Without a bossId
    // no fight is queued, but the popup still closes.
    worldboss::clearWait(this, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        if (self->bossId) {
            const int64_t boss = *self->bossId;
            if (auto main = ZUVOMainScreen())
                main->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
            ZUVOService<BattlePanelService>().setFightType(FightType::FightWorldBoss, boss);
        }
        self->removeFromParent();
    });
}
