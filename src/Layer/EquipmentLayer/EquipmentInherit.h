// The inheritance screen of one artifact ("EquipmentUI_6.json"): the
// artifact property of the source passes onto a same-slot piece without
// one, picked on the pick list, for coins priced by both level bands and
// the artifact level. After transAdvp the two records are put in place,
// their wearers refreshed, and the target's detail popup replaces the screen.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class EquipmentSprite;
namespace ui {
class Widget;
}

class EquipmentInherit : public engine::Layer {
public:
    // Tags inside the panel 1001 of the layout.
    enum Tag : int64_t {
        PanelTag = 1001,
        ExitTag = 1002,
        HelpTag = 1003,
        SourceIconTag = 1004,
        InheritTag = 1005,
        TargetTag = 1006,
        CostFrameTag = 1008, // its label 3
        SourceNameTag = 5002,
        PropertyPanelTag = 5003, // its child 2 and label 3
    };

    static engine::Ptr<EquipmentInherit> create(const engine::Ptr<EquipmentSprite>& icon);

    // The picked record becomes the target and is priced.
    void refresh(const nlohmann::json& picked);
    void inherit();

    const nlohmann::json& source() const { return source_; }
    const nlohmann::json& target() const { return target_; }
    int64_t cost() const { return cost_; }
    // The source's property text: name "+" value, two joined by "；".
    static std::string propertyText(const nlohmann::json& source);
    engine::Ptr<ui::Widget> panel() const { return panel_; }
    std::string describe() const override { return "EquipmentInherit"; }

    engine::Ptr<EquipmentSprite> sprite;

private:
    bool init(const engine::Ptr<EquipmentSprite>& icon);
    void drawTarget();
    void inherited(const nlohmann::json& source, const nlohmann::json& target, const nlohmann::json& balance);

    engine::Ptr<ui::Widget> layout_, panel_;
    nlohmann::json source_, target_ = nlohmann::json::object();
    int64_t cost_ = 0;
};
