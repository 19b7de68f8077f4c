// The camp's part of the screen registry: the camp panel as the camp
// service the battle panel and the guide reach, and its popups (the target
// map in the panel, protection, action points, the rank promotion).
#include "Layer/PlunderLayer/ActionDetail.h"
#include "Layer/PlunderLayer/AddActionLayer.h"
#include "Layer/PlunderLayer/GuardLayer.h"
#include "Layer/PlunderLayer/JunxianUpLayer.h"
#include "Layer/PlunderLayer/PlunderMainLayer.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/Services/CampService.h"
#include "Singleton/ZUVOServices.h"

namespace {

// The one camp panel of the running battle panel.
class Camp : public CampService {
public:
    engine::Ptr<engine::Node> createPanel() override
    {
        auto panel = PlunderMainLayer::create();
        panel_ = panel;
        return panel;
    }
    void setBonfireVisible(bool visible) override
    {
        if (auto panel = panel_.lock())
            panel->setBonfireVisible(visible);
    }
    void buyFood() override
    {
        if (auto panel = panel_.lock())
            panel->buyFood();
    }
    engine::Ptr<engine::Node> addLueDuoList() override
    {
        auto panel = panel_.lock();
        return panel ? panel->addLueDuoList() : nullptr;
    }
    engine::Ptr<engine::Node> getBtn(int n) override
    {
        auto panel = panel_.lock();
        return panel ? panel->getBtn(n) : nullptr;
    }
    void guideFight(const std::string& reply) override
    {
        if (auto panel = panel_.lock())
            panel->guideFight(reply);
    }
    void closeGuideFight() override
    {
        if (auto panel = panel_.lock())
            panel->closeGuideFight();
    }
    void battleScreenShown() override
    {
        if (auto panel = panel_.lock())
            panel->checkOutLine();
    }

private:
    engine::WeakPtr<PlunderMainLayer> panel_;
};

template <class Popup>
engine::Ptr<engine::Node> onRoot(RootLayer& root, engine::Ptr<Popup> popup, int z)
{
    root.addChild(popup, z);
    return popup;
}

} // namespace

void registerCampFamily(ScreenRegistry& r)
{
    ZUVOInstallService<CampService>(std::make_shared<Camp>());
    // The target map opens inside the camp panel of the battle tab.
    r.popup("showLueDuoListLayer", PopupEntry::kAnyKind,
            [](RootLayer&, const PopupArgs&) { return ZUVOService<CampService>().addLueDuoList(); });
    // Kind 1: opened right after a long barrack upgrade began.
    r.popup("GuardLayerlay", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs& args) {
        return onRoot(root, GuardLayer::create(args.kind == 1), 12);
    });
    r.popup("showAddActionLayer", PopupEntry::kAnyKind,
            [](RootLayer& root, const PopupArgs&) { return onRoot(root, AddActionLayer::create(), 10); });
    // The promotion a robbery's result opens over itself, for the cup total
    // in the id; by name it stands alone on the root.
    r.popup(
        "JunxianUpLayer", PopupEntry::kAnyKind,
        [](RootLayer& root, const PopupArgs& args) {
            return onRoot(root, JunxianUpLayer::create(args.id.is_number() ? args.id.get<double>() : 0), 12);
        },
        {.id = 205});
}
