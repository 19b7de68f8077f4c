// What the replay shows on top of its bookkeeping: each combatant's status
// card, the flying hit figures, MP, buffs and death marks on the cards, and
// the skill banners with their boss burst. The replay calls these at the
// moments it applies the changes; they only draw.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Layer/FightLayer/BattleLog.h"
#include "Layer/FightLayer/Fighter.h"

class FighterHud;
class SkillBanner;

namespace FightPresentation {

// Adds the status card to the combatant, placed by side and place.
void attachHud(Fighter& fighter, const battle::BattleMember& member);
FighterHud* hudOf(const Fighter& fighter);

// One hit-point change reaching the target: the card's numbers and bar,
// then the flying figure on the layer.
void showHp(engine::Node& layer, Fighter& target, int64_t amount, int kind, battle::Effect effect, bool skillHit);
void showMp(Fighter& fighter, int64_t amount, int kind);
void showBuff(Fighter& fighter, int64_t buffId, int64_t value);
void showDeath(Fighter& fighter);

// The layer's one skill banner (made on first use, at z-order 200).
SkillBanner& skillBanner(engine::Node& layer);
// A skill cast by the actor; an enemy boss's banner ends with the burst
// around its figure. Nothing shows once brokenOff() holds.
void castSkill(engine::Node& layer, const Fighter& actor, const std::string& skillId, int fightType, bool isGuide,
               std::function<bool()> brokenOff, const std::vector<engine::Ptr<ActionFighter>>& enemyFigures);

} // namespace FightPresentation
