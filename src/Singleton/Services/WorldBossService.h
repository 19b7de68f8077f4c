// The world-boss screens: the result popup the battle panel opens after a
// world-boss fight. Without them the popup is a plain node holding the
// fight's record.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

class WorldBossService {
public:
    virtual ~WorldBossService() = default;

    // The result popup of a world-boss fight; result holds "damage" and
    // "coin", and after a lost fight "endTime" (when the revive wait ends)
    // and "boss". The caller names it and adds it to the battle tab.
    virtual engine::Ptr<engine::Node> resultPopup(const nlohmann::json& result)
    {
        auto node = engine::Node::create();
        node->setUserData(result);
        return node;
    }
};
