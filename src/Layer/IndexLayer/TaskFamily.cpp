// The task screen's part of the screen registry: content layer 16, reached
// through function 26, with the daily-task title in the top bar.
#include "Layer/IndexLayer/EverydayTastTestUI.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/ZUVOData.h"

void registerTaskFamily(ScreenRegistry& r)
{
    r.screen({.id = ZUVO_MAINLAYER::Every_Tast, .className = "EverydayTastTestUI", .screen = "tasks",
              .create = [] { return EverydayTastTestUI::create(); }, .unload = true, .back = true,
              .title = {"text_top_meirirenwu.png"}, .jumps = {26}});
}
