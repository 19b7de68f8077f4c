// The trials' part of the screen registry: content layer 29.
#include "Layer/FightLayer/GeneralShiLianLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/ZUVOData.h"

// No layer is built here: the lambda given as create makes a GeneralShiLianLayer only when it is
// called, so registering costs no layout loading.
void registerTrialFamily(ScreenRegistry& r)
{
    r.screen({.id = ZUVO_MAINLAYER::GeneralShiLian_LAYER, .className = "GeneralShiLianLayer", .screen = "trials",
              .create = [] { return GeneralShiLianLayer::create(); }, .unload = true, .back = true,
              .title = {"text_top_liliangshil.png"}, .jumps = {ZUVO_OpenIndex::trial}});
}
