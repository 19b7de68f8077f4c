// The bag's equipment filter, from "BackpackUI_3.json": a button per slot,
// per colour, for the artifacts and for the whole bag, each with its group's
// size; a choice narrows the bag's grid to that group until the next whole
// layout.
#pragma once

#include <cstdint>
#include <map>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class BackpackSelect : public engine::Layer {
public:
    static engine::Ptr<BackpackSelect> create();

    // The group of a button's tag (null for a tag without one).
    const nlohmann::json* group(int64_t tag) const;
    void choose(int64_t tag);
    engine::Ptr<engine::Node> layout() const { return layout_; }
    std::string describe() const override { return "BackpackSelect"; }

private:
    void build();
    void selectType(const engine::Ptr<ui::Widget>& button, const std::string& text);

    std::map<int64_t, nlohmann::json> groups_;
    engine::Ptr<engine::Node> layout_;
};
