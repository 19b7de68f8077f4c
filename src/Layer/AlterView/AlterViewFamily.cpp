// The common dialogs' part of the screen registry: the gift-code dialog.
#include "Layer/AlterView/ExchangeCodeLayer.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"

void registerAlterViewFamily(ScreenRegistry& r)
{
    r.popup("exchangeCodeLayer", PopupEntry::kAnyKind,
            [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
                auto dialog = ExchangeCodeLayer::create();
                root.addChild(dialog, 50);
                return dialog;
            });
}
