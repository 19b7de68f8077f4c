// The sell-by-colour popup, from "BackpackUI_2.json": white, green, blue
// and purple buttons with their counts; one request sells every plain
// piece (in the bag, no strengthening, enchantment, gems or artifact
// growth) of the marked colours. Orange pieces are never offered.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Button;
class Widget;
} // namespace ui

class BackpackSell : public engine::Layer {
public:
    static engine::Ptr<BackpackSell> create();

    void initLabel();
    // The marked colours, white to purple.
    std::vector<int> marked() const;
    void setMark(int star, bool shown);
    void sell();
    static void deleteEquipmentByStar(int star);
    engine::Ptr<ui::Button> colourButton(int star) const { return m_tabel.at(static_cast<size_t>(star)); }
    engine::Ptr<engine::Node> layout() const { return layout_; }
    std::string describe() const override { return "BackpackSell"; }

private:
    void build();

    engine::Ptr<engine::Node> layout_;
    std::vector<engine::Ptr<ui::Button>> m_tabel;
    std::vector<int> faceData;
};

// Whether a sale of its colour sells the piece.
bool ZUVOPlainPiece(const nlohmann::json& piece);
