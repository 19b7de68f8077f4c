// The tavern's recruitment screens (DrawCardLayer's recruit tab and its
// reveals). Without them a composition shows no reveal.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

class TavernService {
public:
    virtual ~TavernService() = default;

    // DrawCardAction.create(generals, kind, seconds to the next free draw),
    // not yet placed; kind 4 is the reveal of generals composed from fragments.
    virtual engine::Ptr<engine::Node> drawCardAction(const nlohmann::json& /*data*/, int /*kind*/, int /*seconds*/)
    {
        return nullptr;
    }
};
