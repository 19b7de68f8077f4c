// The bonds popup of the hero screen ("JiBanXinxi_1.json"): for the role
// its four fixed bonds with their progress (gold pieces worn, artifacts
// worn, rare and high-quality generals on stage), for a general its bonds
// with the portraits of their members, covered while a member is absent.
// Built once from the state of its opening; its close button removes it.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class JiBanXinxi : public engine::Layer {
public:
    // A general's record, or null for the role.
    static engine::Ptr<JiBanXinxi> create(const nlohmann::json& general);

    engine::Ptr<ui::Widget> layout() const { return layout_; }
    std::string describe() const override { return "JiBanXinxi"; }

private:
    void initRole();
    void initGeneral(const nlohmann::json& general);

    engine::Ptr<ui::Widget> layout_;
};
