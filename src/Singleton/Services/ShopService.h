// The shops: the quick-buy popup of the common shop. Without the shops it
// opens nothing.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

class ShopService {
public:
    virtual ~ShopService() = default;

    // FastBuy.create(item id or null, extra), not yet placed.
    virtual engine::Ptr<engine::Node> fastBuy(const nlohmann::json& /*itemId*/, const nlohmann::json& /*extra*/)
    {
        return nullptr;
    }
};
