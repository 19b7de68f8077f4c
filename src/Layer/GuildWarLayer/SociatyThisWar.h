// The club war's list of this round's pairings, on "SociatyThisClubWar.json".
#pragma once

#include "Layer/GuildWarLayer/SociatyWarList.h"

class SociatyThisWar : public SociatyWarList {
public:
    static engine::Ptr<SociatyThisWar> create();
};
