// The home page (IndexLayer) and the campaign hub: the entries of the
// functions that carry "new" badges, and the world-boss button's badge.
// Without them there is no entry and no badge.
#pragma once

#include "engine/scene/Node.h"

class HomeService {
public:
    virtual ~HomeService() = default;

    // The entry node of a ZUVO_MainFunction, or none while its screen has not built it.
    virtual engine::Ptr<engine::Node> functionEntry(int /*function*/) { return nullptr; }
    // The world-boss button's badge follows worldBossGiftHave of User.
    virtual void worldBossNewIcon() {}
};
