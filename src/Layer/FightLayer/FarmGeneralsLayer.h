// The old farm's list of the player's generals by class (1 warriors,
// 2 archers, 3 strategists, 0 all), built from "FameGenerals.json", each
// row the roster row of the tavern. Closed by its close button or the
// "farmGenerals" event.
#pragma once

#include "engine/scene/Layer.h"

namespace ui {
class ListView;
class Widget;
} // namespace ui

class FarmGeneralsLayer : public engine::Layer {
public:
    static constexpr int kAllButton = 4;

    static engine::Ptr<FarmGeneralsLayer> create(int classFilter);
    void refreshListView();
    void setButtonState(ui::Widget* button);

    int filter() const { return filter_; }
    engine::Ptr<ui::ListView> list() const { return list_; }
    engine::Ptr<ui::Widget> classButton(int tag) const;

private:
    void build(int classFilter);

    int filter_ = 0;
    engine::Ptr<engine::Node> layout_;
    engine::Ptr<ui::Widget> centre_;
    engine::Ptr<ui::ListView> list_;
};
