/*
 * Builds window-sized nodes whose position means their bottom-left corner, plus coloured ones
 * whose alpha becomes the node's opacity.
 */
#include "engine/scene/Layer.h"

#include "engine/base/Director.h"

namespace engine {

Ptr<Layer> Layer::create()
{
    return std::make_shared<Layer>();
}

Layer::Layer()
{
    setIgnoreAnchorPointForPosition(true);
    setContentSize(Director::instance().winSize());
}

Ptr<LayerColor> LayerColor::create()
{
    return std::make_shared<LayerColor>();
}

Ptr<LayerColor> LayerColor::create(Color4B color)
{
    auto layer = std::make_shared<LayerColor>();
    layer->setColor({color.r, color.g, color.b});
    layer->setOpacity(color.a);
    return layer;
}

Ptr<LayerColor> LayerColor::create(Color4B color, float width, float height)
{
    // The size is set last so that it replaces the window size the Layer constructor gave.
    auto layer = create(color);
    layer->setContentSize({width, height});
    return layer;
}

LayerColor::LayerColor() = default;

} // namespace engine
