// The guild war (GuildPersonInfor). Without it the login's records of the
// player's guild-war generals and teams are not kept.
#pragma once

#include <nlohmann/json.hpp>

class GuildWarService {
public:
    virtual ~GuildWarService() = default;

    // GuildPersonInfor.MyGeneral and MyTeam, sorted by the login chain.
    virtual void setMyTeam(const nlohmann::json& /*generals*/, const nlohmann::json& /*teams*/) {}
    // GuildPersonInfor.RefreshGenerel: the generals list changed.
    virtual void RefreshGenerel() {}
    // The guild-war face over the battle tab (FightLayer.setTeam).
    virtual void openWarFace() {}
    // The player left the guild: MyTeam is emptied.
    virtual void clearMyTeam() {}
};
