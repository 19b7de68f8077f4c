// The equipment icon (EquipmentSprite, the equipment family) that the
// client core places. Without it there is no icon.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

class EquipmentIconService {
public:
    virtual ~EquipmentIconService() = default;

    // The interactive icon of a piece in that slot; pressable unless
    // pressable is false.
    virtual engine::Ptr<engine::Node> icon(int /*slot*/, const nlohmann::json& /*piece*/, bool /*pressable*/)
    {
        return nullptr;
    }
};
