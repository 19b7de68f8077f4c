// The bag family's views of an item: the one the client core places on a
// reward's placeholder (ItemShow), and the detail popup an item button
// opens on its tap. Without it no item is drawn and no popup opens.
#pragma once

#include <cstdint>
#include <string>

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
    // The detail popup with the item's actions, its picture at that scale.
    virtual void detail(int64_t /*itemId*/, const std::string& /*image*/, float /*scale*/) {}
};
