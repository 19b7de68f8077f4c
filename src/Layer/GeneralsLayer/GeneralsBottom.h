// The earlier generals screen's bottom strip, on "GeneralUI_2.json": the four
// pieces the shown general wears, each marked when the bag holds a better one.
#pragma once

#include <nlohmann/json.hpp>

#include "Layer/Shared/LegacyListeners.h"
#include "engine/scene/Layer.h"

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

class GeneralsBottom : public engine::Layer {
public:
    static engine::Ptr<GeneralsBottom> create(const nlohmann::json& record);
    void refreshEquipment(const nlohmann::json& record);
    void refresh();
    void refreshTip();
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
    LegacyListeners listeners_{*this};
};
