// The camp's popup that adds action points ("AddAction.json"): buying 5
// points (buyXingJunLing, within the VIP level's purchases a day) or using
// an action-point item (useItem 11), never above 40 points.
#pragma once

#include <cstdint>

#include "engine/scene/Layer.h"

namespace ui {
class Text;
class Widget;
} // namespace ui

class AddActionLayer : public engine::Layer {
public:
    static constexpr int kBuyTag = 1006, kUseTag = 1007, kCloseTag = 1008, kLeftTag = 1004, kItemsTag = 1005;
    static engine::Ptr<AddActionLayer> create();
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    // Purchases left today (the VIP level's robtime less User.buyAction).
    static int64_t purchasesLeft();

    void buy();
    void use();

private:
    void init();
    void redraw();
    engine::Ptr<ui::Widget> layout_;
};
