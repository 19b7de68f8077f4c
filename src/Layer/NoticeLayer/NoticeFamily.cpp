// The notice page's part of the screen registry.
#include "Layer/NoticeLayer/NoticeLayer.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"

void registerNoticeFamily(ScreenRegistry& r)
{
    // Kind 1 is the news notice; it fetches the news and shows them itself.
    r.popup("showNoticeLayerWithTag", 1, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto notice = NoticeLayer::create();
        root.addChild(notice, 10);
        return notice;
    });
}
