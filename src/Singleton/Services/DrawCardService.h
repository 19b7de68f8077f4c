// The tavern (DrawCardLayer): the reveal of the generals a compose or a
// used item gave (DrawCardAction of kind 4). Without it none shows.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

class DrawCardService {
public:
    virtual ~DrawCardService() = default;

    // The reveal of those generals, not yet placed.
    virtual engine::Ptr<engine::Node> composeReveal(const nlohmann::json& /*generals*/) { return nullptr; }
};
