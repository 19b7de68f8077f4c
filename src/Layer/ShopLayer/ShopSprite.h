// One row of a shop's list, from "ShopCellUI.json": a good with its
// picture, name and count, description, price, discount flag and sold
// mark, or the VIP row of the equipment shop, or a food pack. Tapping an
// unsold row (or its button) buys it: the cell sends the purchase itself
// (buyEquip, buyOneItem, buyOnePartnerItem, buysoucai) and tells its shop
// by event, or, for an honour good, hands the code to the shop.
#pragma once

#include <optional>

#include "Layer/ShopLayer/ShopRules.h"
#include "ui/Widget.h"

class ShopSprite : public ui::Widget {
public:
    // Kind none: the equipment shop; 3 honour; 4 food pack (no record); 5 generals.
    static engine::Ptr<ShopSprite> create(const shop::ShopGoodsRecord& data, int index, std::optional<int> kind);

    const shop::ShopGoodsRecord& record() const { return data_; }
    std::optional<int> kind() const { return kind_; }
    shop::CellLook look() const { return look_; }
    engine::Ptr<ui::Widget> buyButton() const { return buyButton_; }
    engine::Ptr<ui::Widget> part(const std::string& name) const;
    // What a release on the row or its button does.
    void buy();

private:
    void build();
    void fillGoods();
    void fillVip();
    void fillFood();
    void wireBuy(const engine::Ptr<ui::Widget>& target);
    void soulCrystalBuy();
    void sendSlot(const char* func);
    void sendEquip();

    shop::ShopGoodsRecord data_;
    int index_ = 0;
    std::optional<int> kind_;
    shop::CellLook look_ = shop::CellLook::Goods;
    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::Widget> buyButton_;
};
