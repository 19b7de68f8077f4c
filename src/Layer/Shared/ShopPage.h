// The widgets of "ShopLayerUI_1.json" that every shop page uses, and the
// plain goods row of "ShopCellUI.json" the common, honour and secret
// shops fill themselves.
#pragma once

#include <string>

#include "ui/Widget.h"

namespace ui {
class ListView;
}

namespace shop {

struct ShopPage {
    engine::Ptr<ui::Widget> layout;
    engine::Ptr<ui::Widget> centre;  // tag 1
    engine::Ptr<ui::Widget> buyAll;  // tag 4
    engine::Ptr<ui::Widget> refresh; // tag 5
    engine::Ptr<ui::Widget> notice;  // tag 6
    engine::Ptr<ui::Widget> luck;    // tag 1 of the notice
    engine::Ptr<ui::Widget> label;   // tag 2 of the notice
    engine::Ptr<ui::Widget> time;    // tag 7
    engine::Ptr<ui::Widget> help;    // tag 8
    engine::Ptr<ui::Widget> back;    // "Button_back"
    engine::Ptr<ui::ListView> list;  // tag 1 of tag 3
};

// Loads the page onto the parent, the list's bounce off.
ShopPage loadShopPage(engine::Node& parent);
void hide(const engine::Ptr<engine::Node>& node);
void show(const engine::Ptr<engine::Node>& node, bool visible);

struct PlainRow {
    std::string frame;
    std::string icon;
    std::string name;
    std::string desc;
    std::string moneyIcon;
    float moneyScale = 1;
    int64_t price = 0;
};
// Whether cfg_item has the item: goods naming an item the tables lack are
// left out of the lists.
bool knownItem(int64_t id);
// The item's frame, the plain one for an item without a row.
std::string itemFrame(int64_t id);

// The plain row of a design-table item: its frame, icon, name "*" count
// and description, priced in the given currency.
PlainRow itemRow(int64_t item, int64_t count, const std::string& moneyIcon, float moneyScale, int64_t price);

// A row with the discount flag hidden; its "BuyButton" is found by name.
engine::Ptr<ui::Widget> plainCell(const PlainRow& row);

} // namespace shop
