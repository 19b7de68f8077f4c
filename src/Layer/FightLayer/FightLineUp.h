// The two teams on the loop's layer. Between fights the own side walks: the
// role and the generals on stage, each general's figure kept while its
// general stays. At a fight's start the log's teams line up: the player's
// generals get new figures, each enemy a figure of the fight type's kind and
// place, and every combatant a HUD card (the first of a side large, the
// others small in the side's card background); the enemies are announced
// in the text log and the type's music plays.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "Layer/Shared/BattleLog.h"
#include "engine/base/Types.h"

class ActionFighter;
class Fighter;
class FightTopLayer;

class FightLineUp {
public:
    explicit FightLineUp(FightTopLayer& layer) : layer_(layer) {}

    // The own side's figures: at the first call the role and the generals on
    // stage, walking; later the generals on stage now.
    void initActionFighter();
    // The own side rebuilt and every HUD card hidden.
    void modRole();
    // Both teams of the log lined up, with their cards.
    void setFighter();

    // HUD combatants and figures of each side, in the log's order.
    std::vector<engine::Ptr<Fighter>> leftFighterTable, rightFighterTable;
    std::vector<engine::Ptr<ActionFighter>> leftActionFighterTable, rightActionFighterTable;

private:
    engine::Ptr<ActionFighter> initRoleActionFighter();
    // A general's figure (cfg_partner id) at (x, 95), inserted at the place or appended.
    engine::Ptr<ActionFighter> initGeneralsActionFighter(int64_t generalId, float x, std::optional<size_t> place = std::nullopt);
    void replaceGeneralFigure(size_t place, int64_t generalId, float x);
    // The enemy's figure for the fight type: picture, kind and place among m members; none for a member the type has no place for.
    engine::Ptr<ActionFighter> enemyFigure(const battle::BattleMember& m, size_t i, size_t count);

    FightTopLayer& layer_;
};
