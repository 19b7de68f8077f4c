// The training chooser of the earlier generals screen: normal or special
// training for one of the three legacy generals.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class GeneralsDeveloper : public engine::Layer {
public:
    static engine::Ptr<GeneralsDeveloper> create(const nlohmann::json& record);
    void openNormal();
    void openSpecial();
    std::string describe() const override { return "GeneralsDeveloper"; }
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    void init();
    nlohmann::json generalTable;
    engine::Ptr<ui::Widget> layout_;
};
