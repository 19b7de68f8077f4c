// The slot shops of content layers 10 and 14. Type 1, the equipment shop:
// goods rolled by the server as packed codes (equipment pieces and item
// packs for coins or diamonds), VIP goods first, buy-all and a paid roll.
// Type 2, the secret shop: ten slots of item packs for diamonds or coins,
// buy one, buy all, a paid roll, the running-buff button and a countdown
// to the server's renewal that reloads the slots.
#pragma once

#include <optional>

#include "Layer/ShopLayer/ShopRules.h"
#include "Layer/ShopLayer/SlotShopBase.h"

class ShopLayer : public SlotShopBase {
public:
    static constexpr int kEquipmentShop = 1;
    static constexpr int kSecretShop = 2;
    static engine::Ptr<ShopLayer> create(int type);
    void setLayer() override;
    void load() override;

    int type() const { return type_; }
    // The rows' goods in list order (the VIP row as an empty record).
    const std::vector<shop::ShopGoodsRecord>& goods() const { return goods_; }
    int64_t diamondTotal() const { return diamonds_; }
    int64_t coinTotal() const { return coins_; }
    int64_t refreshCount() const { return reset_; }

private:
    void wireButtons();
    // Secret shop.
    void showSlots(const nlohmann::json& record, const std::vector<std::string>& slots);
    void buySlot(const shop::ShopGoodsRecord& good);
    void buyAllSlots();
    void rollSlots();
    // Equipment shop.
    void showCodes(const std::vector<int64_t>& codes, const std::vector<int64_t>& buys);
    void buyAllGoods();
    void rollGoods();
    void reloadBag();

    int type_ = 2;
    int64_t diamonds_ = 0;
    int64_t coins_ = 0;
    int64_t reset_ = 0;
    nlohmann::json flyIds_ = nlohmann::json::array();
    nlohmann::json flyCounts_ = nlohmann::json::array();
};
