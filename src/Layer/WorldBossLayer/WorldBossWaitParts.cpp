/*
 * Gives the revive-wait popups a text setter, a one-second ticker and the paid end of the wait.
 * The ticker lives as an action on the node it is given, and clearWait changes the top bar and the
 * stored record only in the handler of a granted reply.
 */
#include "Layer/WorldBossLayer/WorldBossWaitParts.h"

#include "Layer/Shared/BattleLog.h"
#include "Singleton/Services/BattlePanelService.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Layer/WorldBossLayer/WorldBossCountLayer.h"
#include "Layer/WorldBossLayer/WorldBossExLayer.h"
#include "Layer/WorldBossLayer/WorldBossRules.h"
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

namespace worldboss {

void setText(const Ptr<engine::Node>& root, const std::string& name, const std::string& text)
{
    if (auto label = ui::findByName<ui::Text>(root, name))
        label->setString(text);
}

// Runs fn at once and then every second as an action of node.
void everySecond(engine::Node& node, std::function<void()> fn)
{
    // Called directly because the repeated sequence starts with its one-second delay; without this
    // the first text would come a second late.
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
        // Read before anything changes: an unreadable entry throws here, so neither the diamonds
        // shown nor the stored record is touched.
        const json entry = worldboss::readOwnEntry(reply[2][2]);
        if (auto* top = ZUVOTopLayer())
            top->setDiamondNum(-WorldBossCountLayer::kPrice);
        auto& record = User::getInstance().worldBossData;
        // Index 3 is the record's fourth element, the own entry; a shorter record is left alone,
        // and then() still runs.
        if (record.is_array() && record.size() >= 4)
            record[3] = entry;
        then();
    });
}

} // namespace worldboss
