// The honour shop, content layer 15: six fixed goods bought with honour
// (item 7) through buyHonorShopItem with the good's index; the time button
// leads to the arena. Built on every show; the server judges the price.
// It also holds the rotating goods drawn by the server (getHonorShop,
// resetHonorShop, buyHonorShop), whose refresh button works only once
// initHonorShop has been called; no control of the running client calls it.
#pragma once

#include <vector>

#include "Layer/MainLayer/ContentLayer.h"
#include "Layer/ShopLayer/ShopRules.h"

namespace ui {
class ListView;
class Widget;
} // namespace ui

class HonorConvertLayer : public ContentLayer {
public:
    static constexpr int kContentId = 15;
    static engine::Ptr<HonorConvertLayer> create();
    void setLayer() override;
    void unInit() override;
    engine::Ptr<ui::ListView> list() const { return list_; }
    engine::Ptr<ui::Widget> honourLabel() const { return label_; }

    // The rotating goods: shows the refresh button and loads them.
    void initHonorShop();
    // The refresh button: asks when the honour covers the refresh cost.
    void refreshHonorShop();
    // The refresh itself, refused locally when the honour is short.
    void resetHonorShop();
    // A rotating good's buy button, by its code.
    void buyHonorShop(int64_t code);
    bool honorShopLoaded() const { return loaded_; }
    int64_t refreshCount() const { return reset_; }
    const std::vector<shop::ShopGoodsRecord>& rotatingGoods() const { return goods_; }
    engine::Ptr<ui::Widget> refreshButton() const { return refresh_; }

private:
    void fillList();
    void showHonour();
    void buy(int index);
    // A goods record of getHonorShop or resetHonorShop; a refresh costs
    // what it cost before the reply.
    void takeHonorShop(const nlohmann::json& record, int64_t cost);
    void showRotating();

    engine::Ptr<ui::ListView> list_;
    engine::Ptr<ui::Widget> label_;
    engine::Ptr<ui::Widget> refresh_;
    bool loaded_ = false;
    int64_t reset_ = 0;
    std::vector<shop::ShopGoodsRecord> goods_;
};
