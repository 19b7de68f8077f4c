// The old farm's strip of generals in "BattleNew_1.json" (its node 3): a row
// of heads that slides in from the right for one building, the building's
// own worker first, marked as the one to take off. A tap on a head hands it
// to the farm. The farm screen owns it; its nodes are the layout's.
#pragma once

#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace ui {
class ListView;
class Widget;
} // namespace ui

class FarmGeneralStrip {
public:
    // The general tapped, and whether it is the worker to take off.
    using Choose = std::function<void(const nlohmann::json& general, bool removal)>;

    // Waits one window width to the right; a tap on its panel slides it out.
    explicit FarmGeneralStrip(const engine::Ptr<ui::Widget>& strip);

    // Fills the row and slides it in; `arrived` is given the panel once it is in.
    void open(const std::vector<nlohmann::json>& entries, bool ownFirst, Choose choose,
              std::function<void(ui::Widget& panel)> arrived);
    void close();
    bool shown() const;

    const engine::Ptr<ui::Widget>& widget() const { return strip_; }
    const engine::Ptr<ui::ListView>& list() const { return list_; }

private:
    engine::Ptr<ui::Widget> strip_;
    engine::Ptr<ui::ListView> list_;
};
