// The honour shop, content layer 15: six fixed goods bought with honour
// (item 7) through buyHonorShopItem with the good's index; the time button
// leads to the arena. Built on every show; the server judges the price.
#pragma once

#include "Layer/MainLayer/ContentLayer.h"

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

private:
    void fillList();
    void showHonour();
    void buy(int index);

    engine::Ptr<ui::ListView> list_;
    engine::Ptr<ui::Widget> label_;
};
