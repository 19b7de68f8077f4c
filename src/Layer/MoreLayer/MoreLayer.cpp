/*
 * Wires the menu's buttons and does little work of its own: a tap opens another popup through the
 * registry, shows the help text, opens the suggestion page in the browser or logs out. The
 * handlers capture nothing from the layer, so they rely only on global access functions, and
 * logout is static for the same reason.
 */
#include "Layer/MoreLayer/MoreLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/MoreLayer/MoreButtons.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/AggregatorSDKControl.h"
#include "Singleton/ChatControlUtil.h"
#include "Singleton/NativeSDKControl.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/audio/Audio.h"
#include "engine/resource/UserDefault.h"
#include "platform/NativeBridge.h"
#include "platform/Settings.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

// ---- the menu ----

engine::Ptr<MoreLayer> MoreLayer::create()
{
    auto layer = std::make_shared<MoreLayer>();
    layer->init();
    return layer;
}

void MoreLayer::init()
{
    root_ = ui::loadLayout("MoreUI_1.json");
    addChild(root_);
    auto panel = ui::requireByTag<ui::Widget>(root_, kPanelTag);
    // The title may be absent from the layout, whereas the panel and the "ScrollView" holding the
    // buttons are required.
    if (auto title = ui::findByTag<ui::Text>(panel, kTitleTag)) {
        title->setString(ZUVOGetLanguage("ID100341"));
        title->setTextColor({255, 255, 255, 255});
    }
    more::closes(panel, kCloseTag, *this);
    auto list = ui::requireByName<ui::Widget>(panel, "ScrollView");
    // The kind picks the popup registered under that name; 2 is the player card.
    zuvo_ui::onClose(ui::findByTag<ui::Widget>(list, kInfoTag), [] { ZUVOOpenPopup("showMoreLayerWithTag", {.kind = 2}); });
    zuvo_ui::onClose(ui::findByTag<ui::Widget>(list, kSettingsTag), [] { ZUVOOpenPopup("showMoreLayerWithTag", {.kind = 3}); });
    zuvo_ui::onClose(ui::findByTag<ui::Widget>(list, kHelpTag), [] {
        auto main = ZUVOMainScreen();
        // Help is shown only when both the main screen and the design row exist; otherwise the tap
        // does nothing.
        const auto* help = configures::designRow("cfg_help", "HID18");
        if (main && help)
            main->showHelpLayer(ZUVOGetLanguage("ID8070"), nlohmann::json(help->lines()));
    });
    zuvo_ui::onClose(ui::findByTag<ui::Widget>(list, kLogoutTag), [] { logout(); });
    zuvo_ui::onClose(ui::findByTag<ui::Widget>(list, kAdviceTag), [] { platform::nativeOpenBrowser(platform::Settings::instance().getString("links.advice")); });
    zuvo_ui::onClose(ui::findByTag<ui::Widget>(list, kFriendsTag), [] {});
}

void MoreLayer::logout()
{
    // The order decides: the aggregator SDK is asked first, the normal SDK only if the first is
    // not in use. Without either there is no SDK to log out of, so the logout event is sent
    // directly.
    if (AggregatorSDKControl::checkIsPlatform())
        AggregatorSDKControl::logOut();
    else if (NormalSDKControl::checkIsPlatform())
        NormalSDKControl::logOut();
    else
        ZUVODispatchEvent(ZUVOEvent::LoginOutSuccessed);
}
