// The first-recharge teaser: the prizes and what is still to recharge for
// VIP 3.
#pragma once

#include <cstdint>
#include <string>

#include "Layer/Shared/ActivityPage.h"
#include "Layer/MainLayer/ContentLayer.h"

namespace ui {
class Button;
class Widget;
}

class GotoGift : public engine::Layer {
public:
    // Layout tags: the close button, the slots 31 to 35 (each with its
    // picture 1 and label 2), the digit places 21 to 23.
    static constexpr int64_t kClose = 10, kSlot = 30, kPicture = 1, kLabel = 2, kDigit = 20;

    static engine::Ptr<GotoGift> create();
    engine::Ptr<ui::Widget> layout() const { return root_; }
    std::string describe() const override { return "GotoGift"; }

private:
    void build();
    engine::Ptr<ui::Widget> root_;
};
