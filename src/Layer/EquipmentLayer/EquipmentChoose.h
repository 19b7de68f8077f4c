// The choose list of one equipment slot ("EquipmentUI_9.json"): the bag
// pieces that fit the slot of the role or a general, one wear row each,
// in the WearOn mode for an empty slot and in the Change mode, with the
// worn piece on top, for a worn one. Rows are built three in the first
// frame and one a frame after that, until the list is done or the popup
// leaves the scene. A successful wear closes it.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class EquipmentSprite;
namespace ui {
class Widget;
class ListView;
}

class EquipmentChoose : public engine::Layer {
public:
    static engine::Ptr<EquipmentChoose> create(const engine::Ptr<EquipmentSprite>& sprite, int cellType);
    ~EquipmentChoose() override;

    // True when the piece does not suit the wearer: a weapon of another job.
    static bool isRight(const nlohmann::json& record, int cellType, const engine::Ptr<EquipmentSprite>& icon);

    // The top panel of the layout for that piece: icon, name, slot, score
    // and up to eight lines, the list growing by the box's empty lines.
    static void fillTop(const engine::Ptr<ui::Widget>& layout, const engine::Ptr<ui::ListView>& list,
                        const nlohmann::json& piece, int slot, std::vector<std::string> lines);

    void onExit() override;
    bool building() const { return building_; }
    const nlohmann::json& pieces() const { return pieces_; }
    engine::Ptr<ui::ListView> listView() const { return list_; }
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    std::string describe() const override { return "EquipmentChoose"; }

    engine::Ptr<EquipmentSprite> sprite;
    nlohmann::json Equipment; // the worn piece in the Change mode
    int equipmentType = 0;
    int cellType = 0;

private:
    void init();
    void startList();
    void buildRows(float);
    void stopRows();
    void fillTopPanel();

    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::ListView> list_;
    nlohmann::json pieces_ = nlohmann::json::array();
    size_t next_ = 0;
    bool building_ = false;
    bool firstRun_ = true;
};
