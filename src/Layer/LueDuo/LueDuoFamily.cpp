// The robbery screens' part of the screen registry: the robbery logs.
#include "Layer/LueDuo/LueDuoLogLayer.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"

void registerLueDuoFamily(ScreenRegistry& r)
{
    r.popup("showLueDuoLoging", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto logs = LueDuoLogLayer::create();
        root.addChild(logs, LueDuoLogLayer::kZOrder);
        return logs;
    });
}
