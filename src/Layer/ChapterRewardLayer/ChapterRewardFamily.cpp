// The chapter rewards' part of the screen registry: the popup of the home
// page's chapter-reward button.
#include "Layer/ChapterRewardLayer/ChapterRewardLayer.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"

void registerChapterRewardFamily(ScreenRegistry& r)
{
    r.popup("showChapterReward", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = ChapterRewardLayer::create();
        root.addChild(popup, ChapterRewardLayer::kZOrder);
        return popup;
    });
}
