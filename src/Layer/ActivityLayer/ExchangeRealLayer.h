// The hub's character-collection page (42): its rows lead to the screens
// where the characters are found.
#pragma once

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class Widget;
}

class ExchangeRealLayer : public ActivityPage {
public:
    static engine::Ptr<ExchangeRealLayer> create();
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    void build();
    void go(int row);
    engine::Ptr<ui::Widget> layout_;
};
