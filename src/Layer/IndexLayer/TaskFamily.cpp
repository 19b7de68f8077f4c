// The task screen's part of the screen registry: content layer 16, reached
// through function 26, with the daily-task title in the top bar, and the
// task tip over the running scene.
#include "Layer/IndexLayer/EverydayTastTestUI.h"
#include "Layer/IndexLayer/EverydayTaskTipsUI.h"
#include "Layer/RootLayer.h"
#include "engine/base/Director.h"
#include "engine/scene/Scene.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/ZUVOData.h"

void registerTaskFamily(ScreenRegistry& r)
{
    r.screen({.id = ZUVO_MAINLAYER::Every_Tast, .className = "EverydayTastTestUI", .screen = "tasks",
              .create = [] { return EverydayTastTestUI::create(); }, .unload = true, .back = true,
              .title = {"text_top_meirirenwu.png"}, .jumps = {26}});
    // The task tip over the running scene, with the text of the data.
    r.popup("EverydayTaskTipsUI", PopupEntry::kAnyKind, [](RootLayer&, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        funcShowEveryDayTaskTipsUI(args.data.is_string() ? args.data.get<std::string>() : std::string());
        auto scene = engine::Director::instance().runningScene();
        return scene ? scene->getChildByTag(EverydayTaskTipsUI::kTag) : nullptr;
    }, {.data = "每日任务已完成"});
}
