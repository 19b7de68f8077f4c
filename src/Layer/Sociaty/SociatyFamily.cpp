// The guild's part of the screen registry: content layer 7, the guild
// popups of showSociatyAlertView (1 the buildings, 2 the college, 3 the
// members, 4 the guild shop) and the jumps 30 to 32.
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/Sociaty/SociatyBuildLayer.h"
#include "Layer/Sociaty/SociatyContributeLayer.h"
#include "Layer/Sociaty/SociatyDonate.h"
#include "Layer/Sociaty/SociatyLayer.h"
#include "Layer/Sociaty/SociatyMemberLayer.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"

namespace {

constexpr int kPopupZ = 10;

engine::Ptr<engine::Node> contribute(RootLayer& root, int type)
{
    auto popup = SociatyContributeLayer::create();
    popup->settype(type);
    root.addChild(popup, kPopupZ);
    return popup;
}

} // namespace

void registerSociatyFamily(ScreenRegistry& r)
{
    using namespace ZUVO_MAINLAYER;
    r.screen({.id = SOCIATY_LAYER, .className = "SociatyLayer", .screen = "guild",
              .create = [] { return SociatyLayer::create(); }, .unload = true, .back = true,
              .title = {"text_top_gonghui.png"}, .jumps = {3, ZUVO_OpenIndex::Sociaty}});
    // Kind 1, the older buildings popup, which no caller asks for.
    r.popup("showSociatyAlertView", 1, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = SociatyBuildLayer::create();
        root.addChild(popup, kPopupZ);
        return popup;
    });
    r.popup("showSociatyAlertView", 2, [](RootLayer& root, const PopupArgs&) { return contribute(root, 1); });
    r.popup("showSociatyAlertView", 4, [](RootLayer& root, const PopupArgs&) { return contribute(root, 2); });
    r.popup(
        "showSociatyAlertView", 3,
        [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
            auto popup = SociatyMemberLayer::create(ZUVOWholeOr(args.id, Whole::Floor));
            root.addChild(popup, kPopupZ);
            return popup;
        },
        {.id = 7});
    // The guild hall's entry shows the guild once the guild function is open.
    r.jump(2, [](MainScreen& main, const nlohmann::json&) {
        if (main.isOpenfunction(ZUVO_OpenIndex::Sociaty))
            main.setLayer(SOCIATY_LAYER);
    });
    r.jump(ZUVO_OpenIndex::SociatyShop, [](MainScreen&, const nlohmann::json&) {
        ZUVOOpenPopup("showSociatyAlertView", {.kind = 4});
    });
    r.jump(31, [](MainScreen&, const nlohmann::json&) { ZUVOOpenPopup("showSociatyAlertView", {.kind = 2}); });
    r.jump(32, [](MainScreen&, const nlohmann::json&) {
        if (auto root = ZUVORootLayer())
            root->addChild(SociatyDonate::create(), kPopupZ);
    });
}
