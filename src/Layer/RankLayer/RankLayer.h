// The leaderboards' overview, on "RankLayerUI_1.json" with rows of
// "RankCellUI.json": the leader of each of the seven boards, one row each
// opening that board. A row's head opens that player's details. It asks the
// server once, when made.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class ListView;
class Widget;
} // namespace ui

class RankLayer : public engine::Layer {
public:
    static constexpr int kTitleTag = 4019, kListTag = 4002, kCloseTag = 1002;
    static engine::Ptr<RankLayer> create();
    engine::Ptr<ui::ListView> list() const { return list_; }
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    void init();
    void fill(const nlohmann::json& boards);

    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::ListView> list_;
};
