/*
 * Builds the shop hub by cloning a hidden template once for each shop number the rules let
 * through, with that number as the clone's tag. A tap carries the number back, turns it into a
 * function id and hands it to the main screen's jump. Teardown drops the references at once and
 * removes the nodes later, so a new build starts from fresh unlocks and guild membership.
 */
#include "Layer/ShopLayer/ShopChoose.h"

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/ShopLayer/ShopRules.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOHelpControl.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "ui/ListView.h"
#include "ui/LayoutReader.h"

using engine::Ptr;
using namespace zuvo_ui;

Ptr<ShopChoose> ShopChoose::create() { return std::make_shared<ShopChoose>(); }

void ShopChoose::setLayer()
{
    auto layout = ui::loadLayout("ShopChoose.json");
    addChild(layout);
    auto panel = named(layout, "Panel_3");
    help_ = named(panel, "Button_35_0_0");
    auto buttons = named(panel, "Panel_30");
    auto templ = named(buttons, "img_lay");
    list_ = std::dynamic_pointer_cast<ui::ListView>(named(buttons, "List_View"));
    if (templ)
        templ->setVisible(false);
    if (help_) {
        // A raw pointer, so that the handler does not own the button it is attached to.
        auto* button = help_.get();
        onRelease(help_, [button] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto main = ZUVOMainScreen()) {
                const auto* page = configures::designRow("cfg_help", "HID32");
                main->showHelpLayer(ZUVOGetLanguage("ID8070"),
                                    page ? nlohmann::json(page->lines()) : nlohmann::json::array());
            }
            ZUVOHelpControl::setHelpStatus(kHelpIndex, button);
        });
        ZUVOHelpControl::addHelpButtonEffect(kHelpIndex, help_.get());
    }
    // Without a main screen no function counts as open, which leaves only shop 7, the one listed
    // unconditionally.
    auto main = ZUVOMainScreen();
    const auto shops = shop::hubTiles([&](int fid) { return main && main->isOpenfunction(fid, true); },
                                      User::getInstance().joinClub);
    auto weak = weakSelf<ShopChoose>();
    for (int shopNumber : shops) {
        if (!templ || !list_)
            break;
        auto tile = templ->clone();
        tile->setTag(shopNumber);
        tile->setName("tile_" + std::to_string(shopNumber));
        loadImage(named(tile, "img"), shop::tilePicture(shopNumber));
        tile->setVisible(true);
        tile->setTouchEnabled(true);
        zuvo_ui::onRelease(tile, [weak, shopNumber] {
            if (auto self = weak.lock())
                self->tap(shopNumber);
        }, {.feedback = false});
        list_->pushBackCustomItem(tile);
    }
    if (list_)
        list_->refreshView();
    ZUVOisBtnNew(ZUVO_MainFunction::Shop, true);
    built_ = true;
}

std::vector<int> ShopChoose::tiles() const
{
    std::vector<int> shown;
    if (list_)
        for (const auto& item : list_->getItems())
            shown.push_back(static_cast<int>(item->getTag()));
    return shown;
}

void ShopChoose::tap(int shopNumber)
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    // Asked again on the tap: the tile stands for the membership at build time, which may have
    // changed since.
    if (shopNumber == 6 && !User::getInstance().joinClub) {
        ZUVOPromptBox(ZUVOGetLanguage("ID8026"));
        return;
    }
    if (auto main = ZUVOMainScreen())
        main->gotoIndex(shop::tileFunction(shopNumber));
}

void ShopChoose::unInit()
{
    // The old tiles go 0.01 s later; a show within that time builds anew
    // at once, and the delayed clearing takes only what the old build made.
    built_ = false;
    list_ = nullptr;
    help_ = nullptr;
    std::vector<engine::WeakPtr<engine::Node>> old;
    // Weak references, so the wait keeps no child alive and one already gone is skipped.
    for (const auto& c : children())
        old.push_back(c);
    // The counter gives each teardown its own name, so two within the delay do not share one.
    scheduleOnce(
        [old](float) {
            for (const auto& weakChild : old)
                if (auto c = weakChild.lock())
                    c->removeFromParent();
        },
        0.01f, "unload" + std::to_string(++unloads_));
}
