// The first-recharge and diamond-offer part of the screen registry: the
// first-recharge layer (28) and its teaser, the hub pages of the VIP packs,
// the discount shop, the soul gifts, the first-recharge banner and free
// food, and the retention and free-food popups.
#include "Layer/ActivityLayer/ActivityFirstRechargeLayer.h"
#include "Layer/ActivityLayer/Activity_1.h"
#include "Layer/ActivityLayer/Activity_10.h"
#include "Layer/ActivityLayer/FreeFood.h"
#include "Layer/ActivityLayer/GiftShopLines.h"
#include "Layer/ActivityLayer/GiftVip.h"
#include "Layer/ActivityLayer/GotoGift.h"
#include "Layer/ActivityLayer/KeepTimeLayer.h"
#include "Layer/ActivityLayer/LimitActivities.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/ZUVOData.h"

namespace {

using Tab = engine::Ptr<engine::Node>;

} // namespace

void registerFirstPayFamily(ScreenRegistry& r)
{
    r.screen({.id = ZUVO_MAINLAYER::FirstRecharge_LAYER, .className = "ActivityFirstRechargeLayer",
              .screen = "first-recharge gift page", .create = [] { return ActivityFirstRechargeLayer::create(); },
              .unload = true, .back = true, .title = {"text_top_libao.png"}});
    r.activityPage(2, [](const nlohmann::json&, const Tab&) { return Activity_1::create(); });
    r.activityPage(5, [](const nlohmann::json&, const Tab&) { return LimitActivities::create(); });
    // The shared row, which a purchase keeps up to date, before the tab's copy.
    r.activityPage(6, [](const nlohmann::json& definition, const Tab&) {
        const nlohmann::json* shared = ZUVOLastActivityDefinition(6);
        return Activity_10::create(shared ? *shared : definition);
    });
    r.activityPage(10, [](const nlohmann::json&, const Tab&) { return GiftVip::create(); });
    r.activityPage(99, [](const nlohmann::json&, const Tab&) { return Activity_zaixian::create(); });
    r.popup("showKeepTimeLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = KeepTimeLayer::create();
        root.addChild(popup, 10, std::string("KeepTimeLayer"));
        return popup;
    });
    r.popup("GotoVip", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = GotoGift::create();
        root.addChild(popup, 13, std::string("GotoGift"));
        return popup;
    });
    r.popup("showFreeFood", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = FreeFood::create();
        root.addChild(popup, 10, std::string("FreeFood"));
        return popup;
    });
}
