// The quick buy: one item in a count of 1 to 100, or the four level-6
// gems side by side, from "KuaisuBuy.json", bought with buyNormalShopItem
// at the common shop's unit price. Steppers repeat every 0.2 s while held.
// Stays open after a purchase; the reply books only shared state.
#pragma once

#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class FastBuy : public engine::Layer {
public:
    // A null id gives the four-gem mode.
    static engine::Ptr<FastBuy> create(const nlohmann::json& itemId);

    struct Panel {
        int64_t item = 0;
        int64_t unit = 0;
        int count = 1;
        bool sells = false;
        engine::Ptr<ui::Widget> widget;
    };
    const std::vector<Panel>& panels() const { return panels_; }
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    bool repeating() const { return repeatPanel_.has_value(); }

private:
    void build(const nlohmann::json& itemId);
    void fill(size_t at);
    void step(size_t at, int delta);
    void stopRepeat();
    void buy(size_t at);

    engine::Ptr<ui::Widget> layout_;
    std::vector<Panel> panels_;
    std::optional<size_t> repeatPanel_;
};
