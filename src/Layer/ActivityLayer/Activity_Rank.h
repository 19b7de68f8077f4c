// The rank race page of the hub (said 38).
#pragma once

#include "Layer/Shared/ActivityPage.h"
#include "Layer/ActivityLayer/RankRaceBoard.h"
#include "Layer/MainLayer/ContentLayer.h"

class Activity_Rank : public ActivityPage, public RankRaceBoard {
public:
    static engine::Ptr<Activity_Rank> create();
    void setLayer();
    bool isInit() const { return ready_; }
    void unInit() override;

private:
    bool ready_ = false;
};
