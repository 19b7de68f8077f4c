// The gifts' part of the screen registry: the gift pages container under
// the hub's gift tabs, the pages of the gift and fund events, the older
// gift page, and the jumps of the monthly card (5), the sign-in (12) and
// the growth fund (28).
#include "Layer/GiftLayer/Acitivity_leichong.h"
#include "Layer/GiftLayer/Activity_11.h"
#include "Layer/GiftLayer/Activity_2.h"
#include "Layer/GiftLayer/Activity_5.h"
#include "Layer/GiftLayer/Activity_7.h"
#include "Layer/GiftLayer/Activity_9.h"
#include "Layer/GiftLayer/Activity_JiJin.h"
#include "Layer/GiftLayer/Activity_Lei.h"
#include "Layer/GiftLayer/Activity_gift.h"
#include "Layer/GiftLayer/GiftLayer.h"
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"

// Fills the registry with factories and jumps that run later, when a page or jump is asked for.
// Page keys and jump keys are separate sets: 12 as a page creates Activity_7, while 12 as a jump
// goes to an index. The numbers in class names do not follow the keys either, as key 3 creates
// Activity_2.
void registerGiftFamily(ScreenRegistry& r)
{
    r.activityPage(ScreenRegistry::kGiftPages, [](const nlohmann::json&, const engine::Ptr<engine::Node>&) {
        return Activity_gift::create();
    });
    // Keys 3, 8 and 12 build their page from the event's definition.
    r.activityPage(3, [](const nlohmann::json& definition, const engine::Ptr<engine::Node>&) {
        return Activity_2::create(definition);
    });
    // Keys 33 and 35 hand the tab's node to the page instead of the definition.
    r.activityPage(33, [](const nlohmann::json&, const engine::Ptr<engine::Node>& tab) { return Activity_JiJin::create(tab); });
    r.activityPage(4, [](const nlohmann::json&, const engine::Ptr<engine::Node>&) { return Activity_9::create(); });
    r.activityPage(8, [](const nlohmann::json& definition, const engine::Ptr<engine::Node>&) {
        return Activity_5::create(definition);
    });
    r.activityPage(12, [](const nlohmann::json& definition, const engine::Ptr<engine::Node>&) {
        return Activity_7::create(definition);
    });
    r.activityPage(26, [](const nlohmann::json&, const engine::Ptr<engine::Node>&) { return Activity_11::create(); });
    r.activityPage(39, [](const nlohmann::json&, const engine::Ptr<engine::Node>&) { return Activity_Lei::create(); });
    r.activityPage(35, [](const nlohmann::json&, const engine::Ptr<engine::Node>& tab) {
        return Acitivity_leichong::create(tab);
    });
    // The older gift page, which nothing opens.
    r.popup("GiftLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto page = GiftLayer::create();
        // The popup attaches itself to the root at order 10 and returns the page to the caller.
        root.addChild(page, 10);
        return page;
    });
    r.jump(5, [](MainScreen& main, const nlohmann::json&) {
        // The main layer is switched first, then the popup is opened over it.
        main.setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
        ZUVOOpenPopup("showBackpackLayerWithTag", {.kind = 5});
    });
    r.jump(12, [](MainScreen& main, const nlohmann::json&) { main.gotoIndex(ZUVO_OpenIndex::Skillzhuan); });
    // This jump only shows a message and leaves the current layer in place.
    r.jump(28, [](MainScreen&, const nlohmann::json&) { ZUVOPromptBox(ZUVOGetLanguage("ID8125")); });
}
