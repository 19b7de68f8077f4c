// The level-up popup's part of the screen registry: showLevelUp(old, new)
// replaces any level-up popup on the running scene by a new one, just
// below the guide's overlay and shifted by the wide-screen offset.
#include "Layer/AlterView/LevelUpLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"

void registerLevelUpFamily(ScreenRegistry& r)
{
    r.popup(
        "showLevelUp", PopupEntry::kAnyKind,
        [](RootLayer&, const PopupArgs& args) -> engine::Ptr<engine::Node> {
            auto scene = engine::Director::instance().runningScene();
            if (!scene)
                return nullptr;
            const auto level = [&](size_t i) {
                return args.data.is_array() && args.data.size() > i
                           ? tryServerWhole<int>(args.data[i], Whole::Floor).value_or(0)
                           : 0;
            };
            scene->removeChildByName("LevelUpLayer");
            auto popup = LevelUpLayer::create(level(0), level(1));
            popup->setPositionX(ZUVOGetLayerOffsetX());
            scene->addChild(popup, GUIDE_ZORDER - 2, std::string("LevelUpLayer"));
            return popup;
        },
        // A rise that opens no function: the rows would leave new marks on
        // their entries behind.
        {.data = {12, 13}});
}
