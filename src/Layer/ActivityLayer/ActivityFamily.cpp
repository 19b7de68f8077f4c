// The activities' part of the screen registry: the hub (content layer 17)
// with the pages of its tabs, the ways in at a tab, the rank race's own
// layer (27), the buff popup and the inviter id popup.
#include "Layer/ActivityLayer/ActivityLayer.h"
#include "Layer/ActivityLayer/ActivityPages.h"
#include "Layer/ActivityLayer/Activity_InviteFriendsLayer.h"
#include "Layer/ActivityLayer/Activity_Rank.h"
#include "Layer/ActivityLayer/BuffTime.h"
#include "Layer/ActivityLayer/InviteEnterIdLayer.h"
#include "Layer/ActivityLayer/RankActivityLayer.h"
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOServices.h"

namespace {

engine::Ptr<ActivityLayer> hub()
{
    auto main = ZUVOMainScreen();
    return main ? std::dynamic_pointer_cast<ActivityLayer>(main->getLayer(ZUVO_MAINLAYER::Gift_Activity)) : nullptr;
}

class Hub : public ActivityService {
public:
    void showActivityLayer(int tabId) override
    {
        auto main = ZUVOMainScreen();
        if (!main)
            return;
        main->setLayer(ZUVO_MAINLAYER::Gift_Activity);
        if (auto layer = hub())
            layer->setinitlay(tabId);
    }
    void showGiftLayer(int tabId) override { showActivityLayer(tabId); }
    void refreshTopNew() override
    {
        if (auto layer = hub())
            layer->refreshTopNew();
    }
};

} // namespace

void registerActivityFamily(ScreenRegistry& r)
{
    r.screen({.id = ZUVO_MAINLAYER::Gift_Activity, .className = "ActicityLayer", .screen = "activity hub",
              .create = [] { return ActivityLayer::create(); }, .unload = true, .back = true,
              .title = {"text_top_libao.png"}, .jumps = {1}});
    // Nothing switches to the rank race's own layer.
    r.screen({.id = ZUVO_MAINLAYER::RankActivity_LAYER, .className = "RankActivityLayer", .screen = "rank race",
              .create = [] { return RankActivityLayer::create(); }, .unload = true,
              .title = {"text_top_huodong.png"}});
    r.screen({.id = ZUVO_MAINLAYER::XianshiJiban_LAYER, .screen = "limited-time bonds, no layer", .back = true,
              .title = {"text_top_huodong.png"}});
    registerActivityPages(r);
    // On the root layer, which already stands centred in wider windows.
    r.popup("showBuffLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = BuffTime::create();
        root.addChild(popup, 30, std::string("BuffTime"));
        return popup;
    });
    r.popup("showEnterIdLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = InviteEnterIdLayer::create();
        root.addChild(popup, 60, std::string("InviteEnterIdLayer"));
        return popup;
    });
    ZUVOInstallService<ActivityService>(std::make_shared<Hub>());
}
