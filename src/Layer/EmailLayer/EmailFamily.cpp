// The mail's part of the screen registry: the mailbox the home page opens.
#include "Layer/EmailLayer/EmailLayer.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"

void registerEmailFamily(ScreenRegistry& r)
{
    r.popup("showEmailLayerWithTag", 1, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = EmailLayer::create();
        root.addChild(popup, 10);
        return popup;
    });
}
