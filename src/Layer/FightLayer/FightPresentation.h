// What the fight shows besides the combatants' own cards and figures: the
// countdown, the status cards' records and places by fight type, the flying
// hit figures, and the skill banners with their boss burst. The replay calls
// these at the moments it applies the changes; they only draw.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "Layer/Shared/BattleLog.h"
#include "Layer/FightLayer/Fighter.h"
#include "Layer/FightLayer/FighterHud.h"

class SkillBanner;

namespace FightPresentation {

// The countdown to the next request on the loop's layer: the holder at
// (320, 861) with the digits "num_qiandao_<d>.png" at scale 0.6 and the
// search picture "text_souxun.png" at (320, 821), both at z-order 10. They
// follow shown() every frame: its digits, or both hidden when it is empty.
void addCountdown(engine::Node& layer, std::function<std::string()> shown);
engine::Ptr<engine::Node> countdownHolder(const engine::Node& layer);
engine::Ptr<engine::Node> searchPicture(const engine::Node& layer);

// A HUD combatant's creation record and where it stands: the large card of
// a side on the loop's layer, the small ones in the side's actor background.
struct HudPlace {
    FighterHud::Params record;
    bool inActorBg = false;
    int zOrder = 101;
};
// Member `index` (from 1) of the player's side; roleJob picks the role's portrait.
HudPlace ownHud(const battle::BattleMember& member, int index, int roleJob);
// Member `index` of `count` on the enemy side, completed by the fight type;
// nowFightId picks the fight's cfg_boss, cfg_tower or cfg_worldboss row.
HudPlace enemyHud(const battle::BattleMember& member, int index, int count, int fightType, int64_t nowFightId);

// The flying figure of one hit-point change on the layer, where the
// line-up placed the target's figure.
void showHp(engine::Node& layer, const Fighter& target, int64_t amount, int kind, battle::Effect effect, bool skillHit);

// The kill credit of a monster at the furthest stage: an orb leaves the
// fallen figure at x, 365 below the top of the screen, and five sparks fly
// up to the boss-progress ball at the top centre (about 1 s in all).
void orbFlight(engine::Node& layer, float x);

// The layer's one skill banner (made on first use, at z-order 200).
SkillBanner& skillBanner(engine::Node& layer);
// Cuts the running banner and its burst short: the layer's skill layout
// stops, and its "skillplay" and "aktplay" go. Nothing when none was made.
void stopSkillBanner(engine::Node& layer);
// A skill cast by the actor; an enemy boss's banner ends with the burst
// around its figure. Nothing shows once brokenOff() holds.
void castSkill(engine::Node& layer, const Fighter& actor, const std::string& skillId, int fightType, bool isGuide,
               std::function<bool()> brokenOff, const std::vector<engine::Ptr<ActionFighter>>& enemyFigures);

} // namespace FightPresentation
