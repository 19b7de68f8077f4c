// The robbery screens' part of the screen registry: the robbery logs and
// the walking soldiers.
#include "Layer/PlunderLayer/LueDuoLogLayer.h"
#include "Layer/Shared/PerpleActionLayer.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"

void registerLueDuoFamily(ScreenRegistry& r)
{
    r.popup("showLueDuoLoging", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto logs = LueDuoLogLayer::create();
        root.addChild(logs, LueDuoLogLayer::kZOrder);
        return logs;
    });
    // The soldiers walking across the screen, which nothing shows.
    r.popup("PerpleActionLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto soldiers = PerpleActionLayer::create();
        root.addChild(soldiers, 30);
        return soldiers;
    });
}
