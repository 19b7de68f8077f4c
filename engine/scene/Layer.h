// Full-window containers. A Layer is a plain node the size of the window whose
// position places its bottom-left corner; a LayerColor also has a colour and
// opacity (a dimming backdrop or a flash) and may be given any size.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Ptr<Layer> create();
    Layer();
    std::string describe() const override { return "Layer"; }
};

class LayerColor : public Layer {
public:
    static Ptr<LayerColor> create();
    static Ptr<LayerColor> create(Color4B color);
    static Ptr<LayerColor> create(Color4B color, float width, float height);
    LayerColor();
    std::string describe() const override { return "LayerColor"; }
};

} // namespace engine
