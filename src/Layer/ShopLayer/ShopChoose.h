// The shop hub, content layer 20: one tile per shop open to the player,
// each handing its function id to the main screen's jump. Built from the
// current unlocks and guild membership on every show.
// Built from "ShopChoose.json".
#pragma once

#include <vector>

#include "Layer/MainLayer/ContentLayer.h"

namespace ui {
class ListView;
class Widget;
} // namespace ui

class ShopChoose : public ContentLayer {
public:
    static constexpr int kContentId = 20;
    static constexpr int kHelpIndex = 9;
    static engine::Ptr<ShopChoose> create();
    void setLayer() override;
    void unInit() override;
    // The shop numbers of the tiles, in list order.
    std::vector<int> tiles() const;
    engine::Ptr<ui::ListView> list() const { return list_; }
    engine::Ptr<ui::Widget> helpButton() const { return help_; }

private:
    void tap(int shopNumber);

    engine::Ptr<ui::ListView> list_;
    engine::Ptr<ui::Widget> help_;
    int unloads_ = 0;
};
