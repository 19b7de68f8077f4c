// The world-boss rewards popup, from "WorldBossGiftUI.json": one row per
// reward tier with its state (not earned, claimable, claimed) and up to
// three rewards; a claimable row's button claims it. Every reply of the
// states redraws the list and sets the badges of the world-boss buttons.
// A fresh list shows claimable tiers first; after a claim the rows keep
// their places.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class WorldBossExLayer;
namespace ui {
class ListView;
class Widget;
} // namespace ui

class WorldBossGiftLayer : public engine::Layer {
public:
    static engine::Ptr<WorldBossGiftLayer> create(const engine::Ptr<WorldBossExLayer>& parent = nullptr);

    // The tier ids of the rows, top to bottom.
    std::vector<int64_t> rowTiers() const;
    engine::Ptr<ui::ListView> list() const { return list_; }
    engine::Ptr<engine::Node> layout() const { return layout_; }

private:
    void draw(bool fresh);
    void drawRow(const engine::Ptr<ui::Widget>& row, const nlohmann::json& entry);
    void requestStates(bool fresh);
    void claim(int64_t tier);

    engine::WeakPtr<WorldBossExLayer> ParentLayer;
    std::vector<size_t> follow;
    nlohmann::json shown_ = nlohmann::json::array();
    engine::Ptr<engine::Node> layout_;
    engine::Ptr<ui::Widget> panel_, template_;
    engine::Ptr<ui::ListView> list_;
};
