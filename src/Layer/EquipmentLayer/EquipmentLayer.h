// The earlier equipment screen of the role: a black backdrop and the slot
// panel of EquipmentTop (it has no layout file of its own). No path of the
// running client shows it.
#pragma once

#include <vector>

#include "Layer/Shared/LegacyListeners.h"
#include "Layer/MainLayer/ContentLayer.h"
#include "engine/base/Types.h"

class KQRichText;
namespace ui {
class Text;
class TextAtlas;
class Widget;
} // namespace ui

class EquipmentLayer : public ContentLayer {
public:
    static engine::Ptr<EquipmentLayer> create();
    void setLayer() override;
    void getRoleInforamtion();
    std::string describe() const override { return "EquipmentLayer"; }

    // Where the slot panel stands in a window of that height.
    static float bottomY(float height);
};
