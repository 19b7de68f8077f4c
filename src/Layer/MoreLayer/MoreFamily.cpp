// The more corner's part of the screen registry: the menu and its popups
// (player card, friends, signature editor, title chooser, VIP privileges),
// the worship screen, the become-stronger guide and the open-server carnival
// (content layer 23).
#include "Layer/MoreLayer/ActivityOtherLayer.h"
#include "Layer/MoreLayer/BeComeStrongLayer.h"
#include "Layer/MoreLayer/ChangeSign.h"
#include "Layer/MoreLayer/ChangeTitle.h"
#include "Layer/MoreLayer/FriendsLayer.h"
#include "Layer/MoreLayer/MoreLayer.h"
#include "Layer/MoreLayer/PersonalInformation.h"
#include "Layer/MoreLayer/VIPLayer.h"
#include "Layer/MoreLayer/Worship.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/ZUVOData.h"

namespace {

// Each popup is named after its class, so scripts and tests find it.
template <class Make>
void morePopup(ScreenRegistry& r, int kind, int z, Make make)
{
    r.popup("showMoreLayerWithTag", kind, [make, z](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        engine::Ptr<engine::Node> layer = make();
        root.addChild(layer, z, layer->describe());
        return layer;
    });
}

} // namespace

void registerMoreFamily(ScreenRegistry& r)
{
    morePopup(r, 1, 10, [] { return MoreLayer::create(); });
    morePopup(r, 2, 11, [] { return PersonalInformation::create(); });
    morePopup(r, 4, 11, [] { return FriendsLayer::create(); });
    morePopup(r, 5, 11, [] { return ChangeSign::create(); });
    morePopup(r, 6, 11, [] { return ChangeTitle::create(); });
    morePopup(r, 7, 101, [] { return VIPLayer::create(); });
    r.popup("ShowWorship", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto layer = Worship::create(1);
        root.addChild(layer, 10, std::string("Worship"));
        return layer;
    });
    r.screen({.id = ZUVO_MAINLAYER::BECOME_STRONG, .className = "BeComeStrongLayer", .screen = "become-stronger advice",
              .create = [] { return BeComeStrongLayer::create(); }, .unload = true, .back = true,
              .title = {"text_top_woyaobianqiang.png"}, .jumps = {ZUVO_OpenIndex::BianQian}});
    r.screen({.id = ZUVO_MAINLAYER::Activity_OpenCrazy, .className = "ActivityOtherLayer",
              .screen = "open-server carnival", .create = [] { return ActivityOtherLayer::create(); },
              .unload = true, .back = true, .title = {"text_top_huodong.png"}});
}
