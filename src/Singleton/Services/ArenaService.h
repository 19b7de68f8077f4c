// The arena (MatchLayer): its result popups and its next-challenge clock.
// Without it there is no popup and no clock.
#pragma once

#include "Singleton/Services/FightResults.h"
#include "engine/scene/Node.h"

class ArenaService {
public:
    virtual ~ArenaService() = default;

    // MatchWinLayer with setWinData, MatchLostLayer with setLostDate and the
    // rank-up popup MatchOverRankLayer; none leaves a plain node holding the record.
    virtual engine::Ptr<engine::Node> matchWinLayer(const FightWinData& /*data*/) { return nullptr; }
    virtual engine::Ptr<engine::Node> matchLostLayer(const FightLostData& /*data*/) { return nullptr; }
    virtual engine::Ptr<engine::Node> matchOverRankLayer(const FightWinData& /*data*/) { return nullptr; }
    // setNextTime.
    virtual void setNextTime() {}
};
