// The generals shop, content layer 21: up to ten slots of general
// fragments and items for diamonds or soul crystals (item 512), as goods
// cells of kind 5; buy all, a renewal for diamonds, and a countdown to the
// server's renewal that asks for the goods again.
#pragma once

#include "Layer/ShopLayer/ShopRules.h"
#include "Layer/ShopLayer/SlotShopBase.h"

namespace ui {
class Widget;
}

class ShopWuJiang : public SlotShopBase {
public:
    static constexpr int kContentId = 21;
    static constexpr int _type = 5;
    static engine::Ptr<ShopWuJiang> create();
    void setLayer() override;
    void load() override;

    const std::vector<shop::ShopGoodsRecord>& goods() const { return goods_; }
    int64_t diamondTotal() const { return allCostDiamondBlack; }
    int64_t crystalTotal() const { return SoulCrystal; }
    engine::Ptr<ui::Widget> crystalCount() const { return crystalCount_; }

private:
    void show(const nlohmann::json& record, const std::vector<std::string>& slots);
    void showCrystals();
    void buyAll();
    void renew();
    void afterBulk() override;

    int64_t resetBlack = 0;
    int64_t allCostDiamondBlack = 0;
    int64_t SoulCrystal = 0;
    engine::Ptr<ui::Widget> crystalCount_;
};
