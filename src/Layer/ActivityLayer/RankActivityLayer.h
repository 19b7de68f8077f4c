// The rank race's content layer (layer 27), the page's twin.
#pragma once

#include "Layer/Shared/ActivityPage.h"
#include "Layer/ActivityLayer/RankRaceBoard.h"
#include "Layer/MainLayer/ContentLayer.h"

class RankActivityLayer : public ContentLayer, public RankRaceBoard {
public:
    static engine::Ptr<RankActivityLayer> create() { return std::make_shared<RankActivityLayer>(); }
    void setLayer() override;
    void unInit() override;
};
