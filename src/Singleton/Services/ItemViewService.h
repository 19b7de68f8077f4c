// The view of an item (ItemShow, the bag family) that the client core
// places on a reward's placeholder. Without it no item is drawn.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

class ItemViewService {
public:
    virtual ~ItemViewService() = default;

    // The view of an item by its id, with more of its record.
    virtual engine::Ptr<engine::Node> view(const nlohmann::json& /*id*/, const nlohmann::json& /*data*/)
    {
        return nullptr;
    }
};
