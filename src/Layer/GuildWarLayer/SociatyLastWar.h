// The club war's list of the last round's results, on
// "SociatyLastClubWar.json"; a touch of a row opens its members.
#pragma once

#include "Layer/GuildWarLayer/SociatyWarList.h"

class SociatyLastWar : public SociatyWarList {
public:
    static engine::Ptr<SociatyLastWar> create();
};
