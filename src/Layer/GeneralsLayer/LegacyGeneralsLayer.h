// The earlier generals screen: a strip of the three legacy generals (entry
// k of ZUVO_Generals opens at role level 15, 20 or 25), the middle panel of
// the shown general (picture, figures, stars, skills, deploy or rest and the
// openers of its popups) and the strip of its four worn pieces. The screen
// loads the role and the roster when they are missing and, when a popup
// reports a changed general, loads the roster again and shows the figures
// that changed.
#pragma once

#include <nlohmann/json.hpp>

#include "Layer/EquipmentLayer/LegacyListeners.h"
#include "Layer/MainLayer/ContentLayer.h"

namespace ui {
class Widget;
}

// The worn pieces of a general: those of ZUVO_Equipment it wears.
nlohmann::json ZUVOLegacyWornPieces(const nlohmann::json& general);
// The last piece of that slot type in the list, or an empty record.
nlohmann::json ZUVOLegacyLastOfSlot(const nlohmann::json& pieces, int slot);
// Whether the bag holds a piece for that slot the general can use (for a
// weapon, of its job) and, when a piece is worn, of a higher score.
bool ZUVOLegacyBetterInBag(const nlohmann::json& worn, int slot, int job);
// Half of what the visible height exceeds 960 by, else 0.
float ZUVOLegacyHeightOffset(float height);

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

class GeneralsBottom : public engine::Layer {
public:
    static engine::Ptr<GeneralsBottom> create(const nlohmann::json& record);
    void refreshEquipment(const nlohmann::json& record);
    void refresh();
    void refreshTip();
    void onExit() override;
    // The record shown in holder 1 to 4 and whether it carries the mark.
    nlohmann::json shown(int holder) const;
    bool marked(int holder) const;
    engine::Ptr<ui::Widget> equipmentPanel;
    std::string describe() const override { return "GeneralsBottom"; }

private:
    void init(const nlohmann::json& record);
    void addEquipments();
    void clearHolders();
    nlohmann::json generalTable;
    engine::Ptr<ui::Widget> pannel;
    LegacyListeners listeners_;
};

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
    void onExit() override;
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
    LegacyListeners listeners_;
};

class GeneralsLayer : public ContentLayer {
public:
    static engine::Ptr<GeneralsLayer> create();
    void setLayer() override;
    void onExit() override;
    void refresh(const nlohmann::json& record);
    void refreshInformation(const nlohmann::json& record, int64_t index);
    void showTip(const nlohmann::json& fresh, const nlohmann::json& old);
    void getRoleInforamtion();
    void getPartnerInforamtion();
    std::string describe() const override { return "GeneralsLayer"; }

    engine::Ptr<GeneralsBottom> generalsbottom;
    engine::Ptr<GeneralsModdle> generalsmoddle;
    engine::Ptr<GeneralsTop> generalsTop;

private:
    void build(float equipmentTop);
    LegacyListeners listeners_;
};
