// The common dialogs' part of the screen registry: the gift-code dialog,
// the players' details popup, the tutorial text overlay, and the explain
// box as the dialog service.
#include "Layer/AlterView/ExchangeCodeLayer.h"
#include "Layer/AlterView/ExplainBox.h"
#include "Layer/AlterView/GuideLayer.h"
#include "Layer/AlterView/InformationLayer.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/DialogService.h"
#include "Singleton/ZUVOServices.h"

namespace {

class Dialogs : public DialogService {
public:
    engine::Ptr<engine::Node> explainBox(const std::string& itemId, const std::string& iconName) override
    {
        return ExplainBox::create(itemId, iconName);
    }
};

} // namespace

void registerAlterViewFamily(ScreenRegistry& r)
{
    r.popup("exchangeCodeLayer", PopupEntry::kAnyKind,
            [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
                auto dialog = ExchangeCodeLayer::create();
                root.addChild(dialog, 50);
                return dialog;
            });
    // kind: the general's 1-based place in the opener's list, 0 for the role.
    r.popup("showInformationLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        const auto uid = tryServerWhole(args.id, Whole::Truncate);
        if (!uid)
            return nullptr;
        auto popup = InformationLayer::create(*uid, args.kind > 0 ? std::optional<int>(args.kind) : std::nullopt);
        root.addChild(popup, 11);
        return popup;
    }, {.id = 20001});
    ZUVOInstallService<DialogService>(std::make_shared<Dialogs>());
    // The tutorial text overlay, nothing opens it: the cfg_tutorial row of the id.
    r.popup("GuideLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        auto popup = GuideLayer::create(static_cast<int>(ZUVOWholeOr(args.id, Whole::Truncate, 1)));
        root.addChild(popup, 50);
        return popup;
    }, {.id = 1});
}
