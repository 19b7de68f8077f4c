/*
 * Raises a soul to its next grade for a fixed price that is held in code, not in a table. The
 * create call settles the soul id, loads the layout, wires the buttons and draws. Drawing derives
 * everything again from the soul id, the player's coins and the bag, so it can be repeated after
 * each purchase. A level-up goes out as one server call; its reply replaces the bag and the coin
 * total first, and only then is the popup redrawn and the effect played, if it is still open.
 */
#include "Layer/BackpackLayer/UpLevelSoulLay.h"

#include <nlohmann/json.hpp>

#include "Configures/DesignTables.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace {

const configures::DesignRow* itemRow(int64_t id) { return configures::designRow("cfg_item", id); }
int64_t held(int64_t id) { return wholeNumber(ZUVOItemCount(id), Whole::Floor); }
// Id 1 stands for coins, which get a language text and a fixed picture instead of a cfg_item row.
// An id without a row gives an empty name.
std::string itemName(int64_t id) { return id == 1 ? ZUVOGetLanguage("ID100220") : (itemRow(id) ? itemRow(id)->text("name").value_or("") : ""); }
std::string itemIcon(int64_t id) { return id == 1 ? "icon_tongqian_BIG.png" : (itemRow(id) ? itemRow(id)->text("picindex").value_or("") : "") + ".png"; }

// Serves two naming schemes in one layout. With cell set, it looks inside "icon_img_1" for "img",
// "name" and "num"; without it, the root itself is searched for "icon_1", "name_1" and "num_1". A
// missing node or label is skipped, and no colour means the layout's own is kept.
void fill(const Ptr<engine::Node>& root, const std::string& suffix, int64_t item, const std::string& number,
          std::optional<engine::Color3B> colour, bool cell)
{
    auto find = [&](const std::string& name) { return root ? ui::findByName(root, name) : nullptr; };
    Ptr<engine::Node> holder = cell ? find("icon_img_" + suffix) : root;
    if (!holder)
        return;
    if (cell) {
        if (auto frame = std::dynamic_pointer_cast<ui::ImageView>(holder))
            frame->loadTexture(ReturnQuility(item));
    }
    const std::string icon = cell ? "img" : "icon_" + suffix, name = cell ? "name" : "name_" + suffix,
                      num = cell ? "num" : "num_" + suffix;
    if (auto image = ui::findByName<ui::ImageView>(holder, icon))
        image->loadTexture(itemIcon(item));
    if (auto label = ui::findByName<ui::Text>(holder, name))
        label->setString(itemName(item));
    if (auto label = ui::findByName<ui::Text>(holder, num)) {
        label->setString(number);
        if (colour)
            label->setColor(*colour);
    }
}

} // namespace

// Soul 18002, for example, costs 3 of item 606 and 10 of itself, and gives one grade up, 18003.
// Any id without a row of its own falls through to the 18001 price, paid in coins.
UpLevelSoulLay::Price UpLevelSoulLay::priceOf(int64_t soulId)
{
    if (soulId == 18002)
        return {606, 3, 10, 18003};
    if (soulId == 18003)
        return {606, 5, 10, 18004};
    return {1, 20000, 10, 18002};
}

Ptr<UpLevelSoulLay> UpLevelSoulLay::create(int64_t soulId)
{
    auto popup = std::make_shared<UpLevelSoulLay>();
    popup->setName("UpLevelSoulLay");
    // Only 18001 to 18003 have a next grade, so 18004 opens as 18001. This keeps soul_ in step
    // with the row priceOf returns.
    popup->soul_ = soulId >= 18001 && soulId <= 18003 ? soulId : 18001;
    popup->build();
    return popup;
}

void UpLevelSoulLay::build()
{
    layout_ = ui::loadLayout("JingPoLevl.json");
    addChild(layout_);
    auto panel = ui::findByTag(layout_, 1000);
    // The reference capture is fine because this helper is used only while build runs; the stored
    // action receives the popup as its argument instead.
    auto onEnd = [&](int64_t tag, std::function<void(UpLevelSoulLay&)> action) {
        zuvo_ui::onRelease(panel ? ui::findByTag<ui::Widget>(panel, tag) : nullptr, *this, std::move(action), {.feedback = false});
    };
    onEnd(1001, [](UpLevelSoulLay& p) { p.removeFromParent(); });
    onEnd(1002, [](UpLevelSoulLay&) { ZUVOShowGrowthHelp("HID31"); });
    onEnd(1003, [](UpLevelSoulLay& p) { p.levelUp(); });
    if (auto button = panel ? ui::findByTag(panel, 1003) : nullptr)
        ZUVOGrowthButtonText(ZUVOGetLanguage("ID3217"), button.get());
    display();
}

void UpLevelSoulLay::display()
{
    const Price p = priceOf(soul_);
    // Coins are kept on the User, not in the bag, so item 1 is read from there.
    const int64_t have = p.item == 1 ? User::getInstance().ucoin : held(p.item);
    fill(layout_, "1", p.item, p.item == 1 ? ZUVOGetUserCoin() : std::to_string(have), std::nullopt, false);
    fill(layout_, "2", soul_, std::to_string(held(soul_)), std::nullopt, false);
    // These cells show what is needed, while the two calls above show what is held. With 2 charms
    // against a price of 3 the number turns red.
    fill(layout_, "1", p.item, std::to_string(p.number), have < p.number ? ZUVO_FontRed : ZUVO_FontColoer, true);
    fill(layout_, "2", soul_, std::to_string(p.souls), held(soul_) < p.souls ? ZUVO_FontRed : ZUVO_FontColoer, true);
    fill(layout_, "3", p.product, "", std::nullopt, true);
}

void UpLevelSoulLay::levelUp()
{
    const Price p = priceOf(soul_);
    // Only the 606 price is tested before sending. On a shortage the popup closes, even when no
    // root layer is there to offer the way to the shop.
    if (p.item == 606 && held(606) < p.number) {
        if (auto root = ZUVORootLayer()) {
            AlertParams params;
            params.titleString = "游戏提示";
            params.describe = ZUVOGetLanguage("ID3196");
            params.buttonCount = 1;
            params.rightButton = "前往购买";
            params.rightButtonCallBack = [] {
                if (auto main = ZUVOMainScreen())
                    main->setLayer(ZUVO_MAINLAYER::BLACK_LAYER);
            };
            root->addAlterView(params, false);
        }
        removeFromParent();
        return;
    }
    // The popup may be closed before the reply comes. The coins and bag are booked regardless; the
    // weak pointer guards only the drawing.
    auto weak = weakSelf<UpLevelSoulLay>();
    // Without owner, and booked at once: the effect only shows what was booked.
    ZUVOCall("upPartnerSoul", json::array({soul_}).dump()).send([weak](const ServerResponse& reply) {
        // The list and the total are both taken from the reply before either is stored.
        const Reply items = reply[2][2].list();
        const json total = reply[2][3].json();
        (void)serverWhole(total, Whole::Truncate, reply[2][3].path());
        ZUVOsetUserCoin(total);
        ZUVO_Item = items.json();
        ZUVORefreshItem();
        auto self = weak.lock();
        if (!self)
            return;
        // Must follow the booking, since it reads the held counts anew.
        self->display();
        if (auto stamp = ZUVOCommonSuccessAction(self.get(), "text_hecheng_chenggong.png"))
            stamp->runAction(engine::Sequence::create({engine::DelayTime::create(1), engine::RemoveSelf::create()}));
        if (auto cell = ui::findByName(self->layout_, "icon_img_3")) {
            auto effect = engine::Sprite::create("effect_fumo_01.png");
            effect->setPosition(cell->getContentSize().width / 2, cell->getContentSize().height / 2);
            cell->addChild(effect, 10);
            // RemoveSelf ends the sequence so that repeated level-ups don't pile sprites up in the
            // product cell.
            effect->runAction(engine::Sequence::create(
                {engine::Animate::create(ZUVOCreateAnimationByNumAndStr(8, "effect_fumo_%02d.png", 0.1f, 1)),
                 engine::RemoveSelf::create()}));
        }
    });
}
