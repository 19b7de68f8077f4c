/*
 * Loads the widget tree of a shop page and fills single goods rows. loadShopPage collects the
 * page's widgets into a ShopPage, where a notice part or list that isn't found stays null. For a
 * row, itemRow turns a design-table item into plain strings and numbers, and plainCell then puts
 * them on a freshly loaded cell. show and hide skip null nodes, so optional parts need no test
 * before them.
 */
#include "Layer/Shared/ShopPage.h"

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/ZUVOIcons.h"
#include "ui/ListView.h"
#include "ui/LayoutReader.h"

using namespace zuvo_ui;

namespace shop {

ShopPage loadShopPage(engine::Node& parent)
{
    ShopPage page;
    page.layout = ui::loadLayout("ShopLayerUI_1.json");
    parent.addChild(page.layout);
    page.centre = child(page.layout, 1);
    page.buyAll = child(page.centre, 4);
    page.refresh = child(page.centre, 5);
    page.notice = child(page.centre, 6);
    // Tags count per parent: 1 is the centre under the layout but the luck widget under the
    // notice, so the search must start at the notice.
    page.luck = page.notice ? std::dynamic_pointer_cast<ui::Widget>(page.notice->getChildByTag(1)) : nullptr;
    page.label = page.notice ? std::dynamic_pointer_cast<ui::Widget>(page.notice->getChildByTag(2)) : nullptr;
    page.time = child(page.centre, 7);
    page.help = child(page.centre, 8);
    page.back = named(page.layout, "Button_back");
    auto listBg = child(page.centre, 3);
    // Null when the background is absent or its child is no ListView, so test it before use.
    page.list = listBg ? std::dynamic_pointer_cast<ui::ListView>(listBg->getChildByTag(1)) : nullptr;
    if (page.list)
        page.list->setBounceEnabled(false);
    return page;
}

void hide(const engine::Ptr<engine::Node>& node) { show(node, false); }

void show(const engine::Ptr<engine::Node>& node, bool visible)
{
    if (node)
        node->setVisible(visible);
}

bool knownItem(int64_t id) { return configures::designRow("cfg_item", id) != nullptr; }

std::string itemFrame(int64_t id) { return knownItem(id) ? ZUVOGetItemBgStr(id) : "table_equip_02.png"; }

PlainRow itemRow(int64_t item, int64_t count, const std::string& moneyIcon, float moneyScale, int64_t price)
{
    const auto* row = configures::designRow("cfg_item", item);
    PlainRow plain;
    plain.frame = itemFrame(item);
    plain.icon = row ? row->text("picindex").value_or("") + ".png" : "";
    // An item "Gem" with count 5 reads "Gem*5"; without a table row only "*5" is left.
    plain.name = (row ? row->text("name").value_or("") : "") + "*" + std::to_string(count);
    plain.desc = row ? row->text("desc").value_or("") : "";
    plain.moneyIcon = moneyIcon;
    plain.moneyScale = moneyScale;
    plain.price = price;
    return plain;
}

engine::Ptr<ui::Widget> plainCell(const PlainRow& row)
{
    auto cell = ui::loadLayout("ShopCellUI.json");
    loadImage(named(cell, "IconBg"), row.frame);
    // itemRow leaves the icon empty for an item without a row; the cell then keeps the picture of
    // its layout.
    if (!row.icon.empty())
        loadImage(named(cell, "Icon"), row.icon);
    hide(named(cell, "RateBg"));
    hide(named(cell, "VipBg"));
    hide(named(cell, "SellOver"));
    hide(named(cell, "Panel_16"));
    // The clouds ornament the VIP goods only.
    hide(named(cell, "Cloud1"));
    hide(named(cell, "Cloud2"));
    setText(named(cell, "LevelLabel"), row.name);
    setText(named(cell, "DesLabel"), row.desc);
    auto money = named(cell, "MoneyIcon");
    loadImage(money, row.moneyIcon);
    if (money)
        money->setScale(row.moneyScale);
    setText(named(cell, "MoneyLabel"), std::to_string(row.price));
    return cell;
}

} // namespace shop
