// The more corner's part of the screen registry: the open-server carnival
// (content layer 23).
#include "Layer/MoreLayer/ActivityOtherLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/ZUVOData.h"

void registerMoreFamily(ScreenRegistry& r)
{
    r.screen({.id = ZUVO_MAINLAYER::Activity_OpenCrazy, .className = "ActivityOtherLayer",
              .screen = "open-server carnival", .create = [] { return ActivityOtherLayer::create(); },
              .unload = true, .back = true, .title = {"text_top_huodong.png"}});
}
