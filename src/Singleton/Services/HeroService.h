// The hero screen (HeroMainLayer, content layer 2) and its equipment cells.
// Without it nothing is built and an equipment cell is a plain node.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/scene/Node.h"

class HeroService {
public:
    virtual ~HeroService() = default;

    // Whether the hero screen is built; redrawing its red dots.
    virtual bool isInit() { return false; }
    virtual void setImgNew() {}
    // EquipmentSprite.create(touchable, own piece, slot, record).
    virtual engine::Ptr<engine::Node> equipmentSprite(int /*touchable*/, int /*own*/, int /*slot*/,
                                                      const nlohmann::json& /*record*/)
    {
        return engine::Node::create();
    }
};
