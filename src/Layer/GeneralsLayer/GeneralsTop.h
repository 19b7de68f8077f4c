// The earlier generals screen's top strip, on "GeneralUI_1.json": the three
// legacy generals (entry k of ZUVO_Generals opens at role level 15, 20 or 25);
// a tap on an open slot shows that general.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class GeneralsTop : public engine::Layer {
public:
    static engine::Ptr<GeneralsTop> create(const nlohmann::json& record, int index);
    // A tap on slot k (1 to 3).
    void tapSlot(int k);
    int selected() const;
    std::string describe() const override { return "GeneralsTop"; }
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    void addGenerals();
    nlohmann::json generalTable;
    int generalIndex = 1;
    engine::Ptr<ui::Widget> layout_;
};
