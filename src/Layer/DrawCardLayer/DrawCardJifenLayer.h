// The recruit-points ranking: the players ranked by the points the
// recruit-points activity counts, best first, each with a button to that
// player's details. Opened from the tavern's points panel.
// Built from "DrawCardJifenUI.json".
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
class ListView;
} // namespace ui

class DrawCardJifenLayer : public engine::Layer {
public:
    // Builds the popup and asks for the ranking at once.
    static engine::Ptr<DrawCardJifenLayer> create();

    void fillList();
    engine::Ptr<ui::ListView> list() const { return list_; }
    std::string describe() const override { return "DrawCardJifenLayer"; }

    nlohmann::json payload;
    nlohmann::json ranking = nlohmann::json::array();

private:
    void init();

    engine::Ptr<ui::Widget> layout_, cell_;
    engine::Ptr<ui::ListView> list_;
};
