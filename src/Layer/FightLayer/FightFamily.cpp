// The battle family's part of the screen registry: the battle panel, the
// settings popup and the old farm.
#include "Layer/FightLayer/BattleFarm.h"
#include "Layer/FightLayer/FightLayer.h"
#include "Layer/FightLayer/FightSetLayer.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"

void registerFightFamily(ScreenRegistry& r)
{
    // The old farm, which nothing opens.
    r.popup("BattleFarm", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto farm = BattleFarm::create();
        root.addChild(farm, 1);
        return farm;
    });
    r.screen({.id = ZUVO_MAINLAYER::FIGHT_LAYER, .className = "FightLayer", .screen = "battle panel",
              .create = [] { return FightLayer::create(); }, .panel = TopPanel::Hidden,
              .title = {"text_top_zhandou.png"}, .jumps = {7, 59, 61}});
    // Kind 3 of the more-menu opener is the settings popup.
    r.popup("showMoreLayerWithTag", 3, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = FightSetLayer::create();
        root.addChild(popup, 51);
        return popup;
    });
}
