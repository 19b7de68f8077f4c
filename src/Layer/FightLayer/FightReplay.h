// The replay of a fight on the loop's layer: the server's battle log played
// round by round on a fixed schedule. Each action's banner, attack, hit
// points, mana and text line come at their times; a combatant whose hit
// points reach 0 dies once (its loot falls, a monster at the furthest stage
// raises the kill score), and 0.5 s before the last round's time is up the
// end step runs. A log naming a combatant that is not on the field ends the
// replay after what played so far.
#pragma once

#include <cstdint>
#include <string>

#include "Layer/Shared/BattleLog.h"
#include "Layer/FightLayer/SkillBanner.h"
#include "engine/base/Types.h"

class FightTopLayer;
class Fighter;

class FightReplay {
public:
    explicit FightReplay(FightTopLayer& layer) : layer_(layer) {}

    // Starts the replay of the log the loop took: the end step armed, the
    // loot slots filled, round 1 a second from now.
    void startFire();
    // Stops the replay at once: the own side walks, the enemies die, and the
    // end step runs with the cut-short flag; the rest stays silent.
    void cutShort();

private:
    void scheduleRound(size_t round);
    double scheduleAction(const battle::BattleAction& action, double t, int roundNumber);
    struct HurtBy {
        bool hurt = false, skill = false;
        int actorType = 0;
        bool crit = false;
        int actorJob = 0;
        bool dodge = false;
    };
    void hpStep(const engine::Ptr<Fighter>& target, int64_t amount, int kind, const HurtBy& by);
    void death(const engine::Ptr<Fighter>& fighter);
    engine::Ptr<Fighter> fighterAt(battle::Slot slot) const;

    FightTopLayer& layer_;
    bool firstLine_ = true;
    // The round's last banner.
    SkillBannerRule bannerRule_;
};
