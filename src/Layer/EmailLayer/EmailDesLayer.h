// One mail's detail, from "EmailDesLayer.json": its title, its text and its
// attachments in one of four displays, with one button that claims them
// (action 1) or, for a mail without any, closes and deletes it (action 2).
// It reports the choice to the mailbox through "EmailMessage" and closes.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

// What EmailMessage carries.
struct EmailMessage {
    int type = 0; // 1 claim, 2 delete
    nlohmann::json _table;
    engine::Ptr<ui::Widget> node;
};

class EmailDesLayer : public engine::Layer {
public:
    enum class Display { Currencies, Items, Mixed, None };

    static engine::Ptr<EmailDesLayer> create(const engine::Ptr<ui::Widget>& row, const nlohmann::json& mail);

    Display display() const { return display_; }
    int action() const { return action_; }
    engine::Ptr<engine::Node> layout() const { return layout_; }
    // The item cells shown, left to right.
    const std::vector<engine::Ptr<ui::Widget>>& itemCells() const { return cells_; }
    void pressButton();
    std::string describe() const override { return "EmailDesLayer"; }

private:
    void build();

    engine::Ptr<ui::Widget> row_;
    nlohmann::json mail_;
    Display display_ = Display::None;
    int action_ = 2;
    engine::Ptr<engine::Node> layout_;
    std::vector<engine::Ptr<ui::Widget>> cells_;
};
