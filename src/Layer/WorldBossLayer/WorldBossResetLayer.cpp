/*
 * Shows the time left until a revive and offers to end the wait early. create() starts a countdown
 * that compares the end time with User's ts each second and removes the popup when it is reached.
 * Confirming sends the request through the shared worldboss helpers, and its follow-up updates the
 * screen behind before closing.
 */
#include "Layer/WorldBossLayer/WorldBossResetLayer.h"

#include "Layer/Shared/BattleLog.h"
#include "Singleton/Services/BattlePanelService.h"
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

Ptr<WorldBossResetLayer> WorldBossResetLayer::create(int64_t leftTime, const Ptr<WorldBossExLayer>& parent)
{
    auto layer = std::make_shared<WorldBossResetLayer>();
    layer->leftTime = leftTime;
    layer->parentLayer = parent;
    // Tells a popup that never had a parent from one whose parent has since been destroyed; the
    // weak pointer alone cannot.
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
    // A raw pointer, as a shared one held by the layer's own action would keep the layer alive.
    worldboss::everySecond(*layer, [raw = layer.get()] { raw->countdown(); });
    return layer;
}

void WorldBossResetLayer::countdown()
{
    const int64_t d = ZUVOSubCounts(leftTime, User::getInstance().ts);
    worldboss::setText(layout_, "LabelTime_5", worldboss::minuteText(d));
    // An end time already past counts as finished too: an end of 300 at a server time of 310 gives
    // -10.
    if (d <= 0) {
        // Ends the ticks before the removal is queued, so it is queued once.
        stopActionByTag(worldboss::kCountdownTag);
        // Closing inside the action's own step: after it returns.
        runAction(engine::Sequence::create({engine::DelayTime::create(0), engine::RemoveSelf::create()}));
    }
}

void WorldBossResetLayer::RequestResetWorldBoss()
{
    // Closing the popup while the request runs must not be undone by the handler, so it holds the
    // layer weakly.
    auto weak = weakSelf<WorldBossResetLayer>();
    worldboss::clearWait(this, [weak] {
        auto self = weak.lock();
        if (!self)
            return;
        // A living parent redraws its ranking. One that is gone leaves everything as it is, and
        // without any parent the world-boss screen is opened.
        if (auto screen = self->parentLayer.lock())
            screen->refreshPaihang();
        else if (!self->hasParent)
            if (auto main = ZUVOMainScreen())
                main->showWorldBossLayer();
        self->removeFromParent();
    });
}
