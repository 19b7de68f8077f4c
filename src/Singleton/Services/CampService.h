// The camp panel (PlunderMainLayer) in the battle tab's lower half: what
// the battle panel, the guide and the shell ask of it. Without it there is
// no panel, and nothing happens.
#pragma once

#include <string>

#include "engine/scene/Node.h"

class CampService {
public:
    virtual ~CampService() = default;

    // PlunderMainLayer.create(), once with the battle panel. The battle
    // panel's task-guide hands go on the children of its "_centerBg": the
    // robbery button (tag 20), the first barrack (4) and that barrack's
    // level-up button (16).
    virtual engine::Ptr<engine::Node> createPanel() { return nullptr; }
    // setBonfireVisible.
    virtual void setBonfireVisible(bool /*visible*/) {}
    // buyFood: the food purchase, when food runs short for a quick fight.
    virtual void buyFood() {}
    // addLueDuoList: the robbery target map inside the panel; none without a panel.
    virtual engine::Ptr<engine::Node> addLueDuoList() { return nullptr; }
    // getBtn: barrack 1's picture (1), the robbery button (2), the idle button (3).
    virtual engine::Ptr<engine::Node> getBtn(int /*n*/) { return nullptr; }
    // guideFight and closeGuideFight: the guide's scripted robbery from the
    // text of a recorded reply, and its end when the story is skipped.
    virtual void guideFight(const std::string& /*reply*/) {}
    virtual void closeGuideFight() {}
    // The battle tab became the shown content layer: the offline report of
    // the robberies suffered, once per run.
    virtual void battleScreenShown() {}
};
