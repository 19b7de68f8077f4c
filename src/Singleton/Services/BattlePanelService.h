// The battle panel (content layer 1, FightLayer) as the other screens reach
// it: a fight of another mode queued into its loop, its title, its buttons
// as guide targets, the guild-war face over it and the guide's scripted
// fights. Without it, as without the panel, nothing happens and no button
// is found.
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Node.h"

class BattlePanelService {
public:
    virtual ~BattlePanelService() = default;

    // setFightType: queues a fight of another mode (FightType) into the loop.
    virtual void setFightType(int /*type*/, int64_t /*id*/) {}
    virtual void setTitle(const std::string& /*text*/) {}
    // setFastFightVisible: the quick-fight button shows while function 7 is open.
    virtual void setFastFightVisible() {}
    // getGuaJiBtn: the camp panel's idle button; getBattleFarmBtn: its n-th button.
    virtual engine::Ptr<engine::Node> getGuaJiBtn() { return nullptr; }
    virtual engine::Ptr<engine::Node> getBattleFarmBtn(int /*n*/) { return nullptr; }
    // setTeam: a new guild-war screen over the panel.
    virtual void setTeam() {}
    // The guide's scripted fight of a dialog row, with the camp panel's
    // scripted robbery from its recorded reply.
    virtual void guideFight(const std::string& /*dialog*/, const std::string& /*robberyReply*/) {}
    // The end of both when the story is skipped.
    virtual void stopGuideFight() {}
    // _guideFightRequest: the fight the idle switch's guide step asks for.
    virtual void guideFightRequest() {}
};
