// The earlier generals screen: the top strip of the three legacy generals,
// the middle panel of the shown general and the strip of its four worn pieces
// (it has no layout file of its own). The screen loads the role and the
// roster when they are missing and, when a popup reports a changed general,
// loads the roster again and shows the figures that changed.
#pragma once

#include <nlohmann/json.hpp>

#include "Layer/Shared/LegacyListeners.h"
#include "Layer/GeneralsLayer/GeneralsBottom.h"
#include "Layer/GeneralsLayer/GeneralsModdle.h"
#include "Layer/GeneralsLayer/GeneralsTop.h"
#include "Layer/MainLayer/ContentLayer.h"

// Half of what the visible height exceeds 960 by, else 0.
float ZUVOLegacyHeightOffset(float height);

class GeneralsLayer : public ContentLayer {
public:
    static engine::Ptr<GeneralsLayer> create();
    void setLayer() override;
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
    LegacyListeners listeners_{*this};
};
