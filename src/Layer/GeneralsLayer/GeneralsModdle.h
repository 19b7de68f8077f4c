// The earlier generals screen's middle panel, on "GeneralUI_7.json": the
// shown general's picture, figures, stars, skills, deploy or rest and the
// openers of its popups.
#pragma once

#include <nlohmann/json.hpp>

#include "Layer/Shared/LegacyListeners.h"
#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class GeneralsModdle : public engine::Layer {
public:
    static engine::Ptr<GeneralsModdle> create(const nlohmann::json& record);
    void refresh(const nlohmann::json& record);
    void addStar();
    void setState();
    void showMore();
    void openSkills();
    void openStarUp();
    void openHalo();
    void openDeveloper();
    // The lower area: the host's equipment strip, or the panel's skill row.
    void showEquipmentTab();
    void showSkillTab();
    const nlohmann::json& shown() const { return generalTable; }
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    engine::Ptr<ui::Widget> skillPanel, buttnChangPanel, equipmentBtn, skillBtn;
    std::string describe() const override { return "GeneralsModdle"; }

private:
    void init();
    void draw(bool created);
    void drawSkills();
    void drawState();
    engine::Ptr<engine::Node> equipmentStrip() const;
    nlohmann::json generalTable;
    engine::Ptr<ui::Widget> layout_;
    LegacyListeners listeners_{*this};
};
