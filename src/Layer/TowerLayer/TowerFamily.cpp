// The tower's part of the screen registry: content layer 11.
#include "Layer/ScreenRegistry.h"
#include "Layer/TowerLayer/TowerLayer.h"
#include "Singleton/ZUVOData.h"

void registerTowerFamily(ScreenRegistry& r)
{
    r.screen({.id = ZUVO_MAINLAYER::TOWER_LAYER, .className = "TowerLayer", .screen = "tower",
              .create = [] { return TowerLayer::create(); }, .unload = true, .back = true,
              .title = {"text_top_doushenta.png"}, .jumps = {ZUVO_OpenIndex::Tower}});
}
