/*
 * Fills the shared shop page with one row per normal-goods entry and wires each row's button to
 * ZUVOBuyGoods. Only the item id is handed on, so no count, balance or price is checked here. The
 * page's other controls are hidden first, and built_ is set last, once the rows are in the list.
 */
#include "Layer/ShopLayer/CommonShop.h"

#include "Configures/DesignTables.h"
#include "Layer/Shared/ShopPage.h"
#include "Layer/ShopLayer/ShopRules.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVOSound.h"
#include "ui/ListView.h"

using engine::Ptr;
using namespace zuvo_ui;

Ptr<CommonShop> CommonShop::create() { return std::make_shared<CommonShop>(); }

void CommonShop::setLayer()
{
    auto page = shop::loadShopPage(*this);
    for (const auto& w : {page.buyAll, page.help, page.refresh, page.luck, page.time, page.back})
        shop::hide(w);
    if (page.label)
        page.label->setAnchorPoint({0.5f, 0.5f});
    list_ = page.list;
    for (const auto& good : shop::normalGoods()) {
        auto cell = shop::plainCell(shop::itemRow(good.itemid, good.itemnum, "icon_yuanbao_BIG.png", 0.5f, good.unit));
        auto button = named(cell, "BuyButton");
        setText(button, ZUVOGetLanguage("ID2037"));
        // Copied out because the click handler runs long after the loop's good is gone.
        const int64_t itemid = good.itemid;
        if (auto widget = std::dynamic_pointer_cast<ui::Widget>(button)) {
            widget->setTouchEnabled(true);
            zuvo_ui::onRelease(widget, [itemid] {
                ZUVOBuyGoods(itemid);
            }, {.feedback = false, .sound = ZUVO_Sound::faceopen});
        }
        // The count is read before the push, so the first row becomes row_1.
        cell->setName("row_" + std::to_string(list_ ? list_->getItemCount() + 1 : 0));
        if (list_)
            list_->pushBackCustomItem(cell);
    }
    if (list_)
        list_->refreshView();
    built_ = true;
}
