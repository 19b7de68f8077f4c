// The bag (BackpackLayer, content layer 3) and its item icon. Without it the
// bag is not built and an item icon is a plain node.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

class BagService {
public:
    virtual ~BagService() = default;

    // Whether the bag screen is built (it rebuilds its item grid then).
    virtual bool isInit() { return false; }
    // ItemShow.create(id, more data); a null id for a general's head.
    virtual engine::Ptr<engine::Node> itemShow(const nlohmann::json& /*id*/, const nlohmann::json& /*more*/)
    {
        return engine::Node::create();
    }
};
