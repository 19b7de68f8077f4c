// One row of the equipment lists ("EquipmentCell.json"): a piece with its
// icon, name, score, main, secondary and artifact lines, the row shrunk to
// the lines it shows, and by mode a wear button (wear on an empty slot or
// in place of the worn piece, on the role or a general), the inherit
// button or the smelting value. Wearing is sent from here; the lists and
// the slot icon change only after the server agreed.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"
#include "ui/Layout.h"

class EquipmentSprite;

// The modes of a row, also handed to the screens that host rows.
namespace EquipmentCellType {
inline constexpr int WearOn = 1, Change = 2, Streng = 3, Inherit = 4, Devour = 5, Smelt = 6, Shenqi = 7;
} // namespace EquipmentCellType

// Tags of the row layout.
namespace EQUIPMENT_CELL_TAG {
inline constexpr int EquipmentImage = 1, EquipmentPanel = 2, WearOnButton = 3, CheckBox = 5, NameLabel = 6,
                     NameBg = 7, RonglianPanel = 8, LevelNotEnaugh = 9;
} // namespace EQUIPMENT_CELL_TAG

class EquipmentCell : public ui::Layout {
public:
    static constexpr float kWidth = 531, kFullHeight = 310;

    // height: what the list computed (ZUVOCellHeight - 10); the row sizes
    // itself. sprite: the slot icon the list was opened for, or none.
    static engine::Ptr<EquipmentCell> create(float height, int cellType, const nlohmann::json& record,
                                             const engine::Ptr<EquipmentSprite>& sprite);

    void addAnimation() {}
    // The wear button's action (tap end).
    void wearTapped();
    void wearEquipment();
    void generalWearEquipment();

    // How far the row was shrunk (c).
    float collapse() const { return collapse_; }
    bool wrongJob() const { return wrongJob_; }
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    std::string describe() const override { return "EquipmentCell"; }

    engine::Ptr<EquipmentSprite> sprite;
    nlohmann::json Equipment;
    int equipmentType = 0;
    int cellType = 0;
    nlohmann::json currentEquipment; // the slot's piece at creation, null for an empty slot

private:
    void build();
    void fillLines();
    void addWearButton();
    void addInheritButton();
    void afterWear(const nlohmann::json& slotPieces, int64_t wearer);

    engine::Ptr<ui::Widget> layout_;
    float collapse_ = 0;
    bool wrongJob_ = false;
};
