// The guild-war city popup's part of the screen registry: the main layer's
// showCityInformationLayer, at z-order 10.
#include "Layer/GuildWarLayer/CityInformation.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"

void registerGuildWarFamily(ScreenRegistry& r)
{
    r.popup("showCityInformationLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = CityInformation::create();
        root.addChild(popup, 10);
        return popup;
    });
}
