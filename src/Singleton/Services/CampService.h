// The camp panel (PlunderMainLayer) in the battle tab's lower half and its
// bonfire. Without it there is no panel.
#pragma once

#include "engine/scene/Node.h"

class CampService {
public:
    virtual ~CampService() = default;

    // PlunderMainLayer.create(). The battle panel's task-guide hands go on
    // the children of its "_centerBg": the robbery button (tag 20), the first
    // barrack (4) and that barrack's level-up button (16).
    virtual engine::Ptr<engine::Node> createPanel() { return nullptr; }
    // setBonfireVisible.
    virtual void setBonfireVisible(bool /*visible*/) {}
};
