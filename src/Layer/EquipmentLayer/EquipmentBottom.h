// The slot panel of the earlier equipment screen: the role's portrait for
// its job and sex over its job's backdrop and beast emblem, the ten slots
// as equipment icons with a mark where the bag holds a better (or, for an
// empty slot, any fitting) piece, and the one-key wear: the best piece per
// slot put on by setEquip, the list reloaded by getBag, the change of the
// role's attributes shown, and the attribute panel told to refresh.
// Built from "NewEquipmentUi_2.json".
#pragma once

#include <array>
#include <map>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/Shared/LegacyListeners.h"
#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class EquipmentBottom : public engine::Layer {
public:
    static constexpr int64_t kTag = 1;
    static constexpr int64_t kMarkTag = 10;
    // Main weapon, secondary weapon, helmet, ring, belt, breastplate,
    // necklace, gloves, shoe, leggings.
    static constexpr std::array<int, 10> kSlots = {1, 2, 3, 14, 6, 5, 12, 10, 8, 7};

    static engine::Ptr<EquipmentBottom> create();
    void refresh();
    void refreshTip();
    void oneKeyWear();
    void getBag();
    // The stat-difference toast between Role and a role-attribute reply.
    void showTips(const nlohmann::json& reply);
    std::string describe() const override { return "EquipmentBottom"; }

    // The pieces the one-key wear would send, in slot order.
    static nlohmann::json oneKeyChoice();
    // The slots whose holder should carry a mark.
    static std::vector<int> markedSlots();

    engine::Ptr<ui::Widget> holder(int slot) const;
    engine::Ptr<ui::Widget> layout() const { return bottomPannel; }
    const nlohmann::json& heldReply() const { return roleTable; }

private:
    void init();
    void initBackground();
    void addEquipments();

    engine::Ptr<ui::Widget> bottomPannel;
    // Found once, before any icon or mark is added: a mark carries the
    // gloves holder's tag and must never be taken for it.
    std::map<int, engine::Ptr<ui::Widget>> holders_;
    nlohmann::json roleTable;
    LegacyListeners listeners_{*this};
};
