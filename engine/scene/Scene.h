// The root of a displayed tree; the Director runs one at a time. Its size is
// the window's design size and its position places its bottom-left corner.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Ptr<Scene> create();
    Scene();
    std::string describe() const override { return "Scene"; }
};

} // namespace engine
