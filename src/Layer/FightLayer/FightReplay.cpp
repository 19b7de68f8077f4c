/*
 * Turns the battle log into steps queued with later(), one round at a time. startFire() arms the
 * end step and queues round 0; scheduleRound() walks the round's actions with a running time t,
 * lets scheduleAction() queue what belongs to a blow and then queues either the next round or the
 * end. Hit points change when a queued step reaches hpStep(), which calls death() for a fighter
 * that has just fallen. The layer's ispk_boss flag is the stop signal: cutShort() sets it and
 * scheduleRound() returns as soon as it sees it.
 */
#include "Layer/FightLayer/FightReplay.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/FightLayer.h"
#include "Layer/FightLayer/FightPresentation.h"
#include "Layer/FightLayer/FightRewardLines.h"
#include "Layer/FightLayer/FightTopLayer.h"
#include "Layer/RichText/KQRichText.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Guard.h"

using namespace FightType;
using namespace FightRewardLines;

namespace {

std::string lang(const char* id) { return ZUVOGetLanguage(id); }

} // namespace

// Needs fightEndFunc to be set, which startFire() does: it is called here without a test. The
// figures' running actions are stopped before the closing animations start, so that these are not
// mixed with a half-played attack.
void FightReplay::cutShort()
{
    FightTopLayer& top = layer_;
    for (auto& f : top.lineUp_.leftFighterTable) {
        f->stopAllActions();
        if (auto figure = f->getActionFighter()) {
            figure->stopAllActions();
            figure->runAnimaton();
        }
    }
    for (auto& f : top.lineUp_.rightFighterTable) {
        f->stopAllActions();
        if (auto figure = f->getActionFighter()) {
            figure->stopAllActions();
            figure->deathAnimation();
        }
    }
    FightPresentation::stopSkillBanner(top);
    top.stopAllActions();
    top.fightEndFunc(true);
    // With the counter at 999 and the flag set, a scheduleRound() call that still comes returns at
    // once, and pending banner and attack steps skip their work.
    top.atkboutnum = 999;
    top.ispk_boss = true;
}

// Gives null for an index that is negative or past the end of its side's table. scheduleRound()
// relies on that to detect a missing combatant before scheduleAction() uses the pointers
// unchecked.
engine::Ptr<Fighter> FightReplay::fighterAt(battle::Slot slot) const
{
    FightTopLayer& top = layer_;
    const auto& table = slot.side == battle::Side::Left ? top.lineUp_.leftFighterTable : top.lineUp_.rightFighterTable;
    return slot.index >= 0 && static_cast<size_t>(slot.index) < table.size() ? table[slot.index] : nullptr;
}

void FightReplay::startFire()
{
    FightTopLayer& top = layer_;
    top.atkboutnum = 0;
    bannerRule_.clearRound();
    firstLine_ = true;
    auto weak = top.weakSelf<FightTopLayer>();
    // The function is stored in the layer itself, so it holds a weak pointer; a strong one would
    // make the layer keep itself alive.
    top.fightEndFunc = [weak](bool cut) {
        if (auto self = weak.lock())
            self->endStep_.run(cut);
    };
    // The slots are filled before the first round is queued, because death() reports fallen
    // enemies to the loot while the rounds play.
    top.loot.fillSlots(top.log_);
    top.later(top.shared_from_this(), 1.0, [weak] {
        if (auto self = weak.lock())
            self->replay_.scheduleRound(0);
    });
}

// Takes the round counted from 0. The actions of one round are all queued in this single call; the
// next round is queued only when this one's time is up.
void FightReplay::scheduleRound(size_t round)
{
    FightTopLayer& top = layer_;
    if (top.ispk_boss)
        return;
    if (round >= top.log_.rounds.size()) {
        // No rounds at all: the fight ends when its first round would start.
        if (top.fightEndFunc)
            top.fightEndFunc(false);
        return;
    }
    // Seconds from the start of this round at which the next action begins. Actions move it on,
    // buffs leave it as it is.
    double t = 0;
    bool broken = false;
    for (const auto& action : top.log_.rounds[round]) {
        // An ignored entry needs no fighter and a buff needs just its owner, while an action needs
        // both actor and target.
        bool cardless = action.kind != battle::ActionKind::Ignored &&
                        (!fighterAt(action.actor) || (action.kind == battle::ActionKind::Action && !fighterAt(action.target)));
        if (!action.sound || cardless) {
            // The server named a combatant that is not there (or one the
            // fight type fields no card for): end the replay after what
            // played so far, so the loop goes on.
            engine::reportError("battle log names a missing combatant: \"" + action.text + "\"", "");
            broken = true;
            break;
        }
        if (action.kind == battle::ActionKind::Action) {
            t = scheduleAction(action, t, static_cast<int>(round) + 1);
        } else if (action.kind == battle::ActionKind::Buff) {
            auto owner = fighterAt(action.actor);
            int64_t id = action.buffId, count = action.buffCount;
            // An action ends one second after its blow, so t - 1 is the moment of the preceding
            // blow. After a hit with a banner t is 2.6 and the buff appears at 1.6, together with
            // the damage.
            top.later(owner, t - 1, [owner, id, count] {
                owner->setBuff(id, count);
                if (auto figure = owner->getActionFighter())
                    figure->buff();
            });
        }
    }
    // The round's number counted from 1, which is also the index of the next round. In a log of
    // three rounds, index 0 gives 1 and queues round index 1; index 2 gives 3, which reaches the
    // size and ends the fight.
    int r = static_cast<int>(round) + 1;
    bannerRule_.clearRound();
    top.atkboutnum = std::max(top.atkboutnum, r);
    if (top.ispk_boss)
        return;
    auto weak = top.weakSelf<FightTopLayer>();
    if (broken || top.atkboutnum >= static_cast<int>(top.log_.rounds.size())) {
        // The last blow falls at t - 1, so the end step follows it by half a second. Two plain
        // hits give t = 2, the second blow at 1.0 and the end at 1.5.
        top.later(top.shared_from_this(), t - 0.5, [weak] {
            if (auto self = weak.lock(); self && self->fightEndFunc)
                self->fightEndFunc(false);
        });
    } else {
        top.later(top.shared_from_this(), t, [weak, r] {
            if (auto self = weak.lock())
                self->replay_.scheduleRound(static_cast<size_t>(r));
        });
    }
}

// Queues the steps of one action beginning at t and returns the time at which the next may begin.
// Both fighters must exist; scheduleRound() has checked that. The banner runs at t, the blow and
// its text at t + e, where e is the lead left for the banner.
double FightReplay::scheduleAction(const battle::BattleAction& a, double t, int roundNumber)
{
    FightTopLayer& top = layer_;
    using battle::Effect;
    auto actor = fighterAt(a.actor);
    auto target = fighterAt(a.target);
    const auto* skill = configures::designRow("cfg_skill", a.skill);
    // Skills 1 and 11 count as ordinary attacks. A skill without a design row is neither normal
    // nor special in effect: special stays false and no mana is taken.
    bool normal = a.skill == "1" || a.skill == "11";
    bool special = skill && !normal;
    int side = actor->getLocation() == FIGHT_ENUM::LocationLeft ? 1 : 2;
    double e = 0;
    auto weak = top.weakSelf<FightTopLayer>();
    auto banner = [&] {
        top.later(actor, t, [weak, actor, skillId = a.skill] {
            if (auto self = weak.lock(); self && !self->ispk_boss) {
                ++self->bannersShown;
                FightPresentation::castSkill(*self, *actor, skillId, self->fightType, self->fightType == FightGuide,
                                             [weak] { auto s = weak.lock(); return !s || s->ispk_boss; },
                                             self->lineUp_.rightActionFighterTable);
            }
        });
    };
    // Reads e at the moment of the call, so e has to be final before hp() is used; setting it
    // afterwards would let the hit points change while the banner is still up.
    auto hp = [&](int64_t amount, int kind, bool hurt) {
        // What the target's figure shows of the blow: the actor's kind and class, a skill, a critical hit.
        HurtBy by{hurt, special, actor->getFighterType(), a.effect == Effect::Critical, actor->job(), a.effect == Effect::Dodge};
        top.later(target, t + e, [weak, target, amount, kind, by, effect = a.effect, special] {
            if (auto self = weak.lock()) {
                self->replay_.hpStep(target, amount, kind, by);
                FightPresentation::showHp(*self, *target, amount, kind, effect, special);
            }
        });
    };
    std::string skillName = skill ? skill->text("sname").value_or("") : lang("ID3094");
    // Combatants' names come from the log (other players' names in arena
    // fights): they are drawn as written.
    auto nameOf = [](const engine::Ptr<Fighter>& f, bool ownColour, bool leftColour) {
        bool left = ownColour ? f->getLocation() == FIGHT_ENUM::LocationLeft : leftColour;
        const std::string name = KQRichText::escape(f->getName()) + " ";
        return left ? markupRun("166,132,189", name) : markupRun("46,160,219", name);
    };
    std::string prefix = markupRun("239,179,50", "[" + std::to_string(roundNumber) + "]");
    std::string line;

    switch (a.effect) {
    case Effect::Hit:
    case Effect::Critical:
    case Effect::Dodge: {
        if (bannerRule_.shouldPlay(actor->id(), a.skill, side)) {
            banner();
            e = 1.6;
        }
        // The shake gets its delay now, at scheduling time, and is not queued through later(). It
        // accompanies blows from the right side only.
        if (side == 2 && top.panel_)
            top.panel_->setshake(static_cast<float>(t + e));
        top.later(actor, t + e, [weak, actor] {
            if (auto self = weak.lock(); self && !self->ispk_boss)
                if (auto figure = actor->getActionFighter())
                    figure->attackAnimation();
        });
        hp(a.effect == Effect::Dodge ? 0 : a.value, FIGHT_ENUM::HPCout, true);
        const char* w4 = a.effect == Effect::Hit ? "ID3098" : a.effect == Effect::Critical ? "ID3099" : "ID3100";
        // With a design row, special skills are yellow and ordinary ones white. Without one the
        // name is the ID3094 text, white for a plain hit and yellow for a critical hit or a dodge.
        std::string skillText = skill ? (special ? yellowRun(skillName + " ") : whiteRun(skillName + " "))
                                      : (a.effect == Effect::Hit ? whiteRun(skillName + " ") : yellowRun(skillName + " "));
        bool actorLeft = side == 1;
        line = prefix + nameOf(actor, false, actorLeft) + whiteRun(lang("ID3095") + " ") + skillText + whiteRun(lang("ID3096") + " ") +
               nameOf(target, false, !actorLeft) + whiteRun(lang("ID3097")) +
               (a.effect == Effect::Critical ? markupRun("239,179,50", std::to_string(a.value)) : redRun(std::to_string(a.value))) +
               whiteRun(lang(w4));
        break;
    }
    case Effect::Heal: {
        // A heal waits the 1.6 s whether or not a banner is shown. Without a design row it still
        // restores hit points, but writes no line and shows no banner.
        e = 1.6;
        hp(a.value, FIGHT_ENUM::HPAdd, false);
        if (skill) {
            bool self = actor->getName() == target->getName() && actor->getLocation() == target->getLocation();
            std::string targetName = self ? whiteRun(lang("ID3101") + " ") : nameOf(target, true, false);
            line = prefix + nameOf(actor, true, false) + whiteRun(lang("ID3095") + " ") + yellowRun(skillName + " ") +
                   whiteRun(lang("ID3102") + " ") + targetName + whiteRun(lang("ID3103")) + greenRun(std::to_string(a.value)) +
                   whiteRun(lang("ID3104"));
            if (SkillBannerRule::healHasBanner(a.skill)) {
                banner();
                // The heal banner is shown without asking shouldPlay(), so it is recorded by hand
                // for the hits that ask later in the round.
                bannerRule_.remember(actor->id(), a.skill, side);
            }
        }
        break;
    }
    case Effect::HpLoss: hp(a.value, FIGHT_ENUM::HPCout, false); break;
    case Effect::SkillOnly:
        if (skill) {
            bool self = actor->getName() == target->getName();
            std::string targetName = self ? whiteRun(lang("ID3101") + " ") : nameOf(target, true, false);
            line = prefix + nameOf(actor, true, false) + whiteRun(lang("ID3096") + " ") + targetName + whiteRun(lang("ID3095") + " ") +
                   yellowRun(skillName + " ") + whiteRun(lang("ID3105"));
        }
        break;
    case Effect::MpGain: {
        int64_t amount = a.value;
        top.later(target, t + e, [target, amount] {
            target->setMP(amount, FIGHT_ENUM::MPAdd);
        });
        break;
    }
    case Effect::None: break;
    }
    // The mana cost is taken for whatever effect the action has, as long as its skill has a design
    // row.
    if (skill) {
        int64_t cost = skill->number("mp").value_or(0);
        top.later(actor, t + e, [actor, cost] {
            actor->setMP(cost, FIGHT_ENUM::MPCout);
        });
    }
    if (!line.empty()) {
        top.later(top.shared_from_this(), t + e, [weak, line] {
            if (auto self = weak.lock()) {
                // firstLine_ is read when the step runs. A round's lines are queued before any of
                // them plays, so a value taken while queuing would mark them all as first.
                self->text(line, self->replay_.firstLine_ ? 1 : 0);
                self->replay_.firstLine_ = false;
            }
        });
    }
    // A plain hit at t = 0 returns 1; one with a banner lands at 1.6 and returns 2.6.
    return t + 1 + e;
}

// The hurt animation is started before death() runs, so the death animation is the later of the
// two.
void FightReplay::hpStep(const engine::Ptr<Fighter>& target, int64_t amount, int kind, const HurtBy& by)
{
    bool killed = target->setHP(amount, kind, by.crit, by.dodge);
    if (by.hurt)
        if (auto figure = target->getActionFighter())
            figure->hurt(by.skill, by.actorType, by.crit, by.actorJob);
    // Death comes once, when the HP first reaches 0: a later hit or dodge
    // on the fallen combatant neither kills it again nor drops more loot.
    if (killed)
        death(target);
}

void FightReplay::death(const engine::Ptr<Fighter>& fighter)
{
    FightTopLayer& top = layer_;
    auto figure = fighter->getActionFighter();
    // Without a figure the kind is 0. The branches below use figure unchecked, which relies on
    // neither FighterMonster nor FighterBoss being 0.
    int kind = figure ? figure->getFighterType() : 0;
    if (top.fightType == FightTopPve && top.furthestStage() && kind == ACTION_FIGHT_ENUM::FighterMonster) {
        FightPresentation::orbFlight(top, figure->getPositionX());
        auto weak = top.weakSelf<FightTopLayer>();
        top.later(top.shared_from_this(), 1.0, [weak] {
            if (auto self = weak.lock()) {
                // An empty score counts as 0, so the first kill makes it 1. The number changes a
                // second after the orb sets off.
                self->m_Score = self->m_Score.value_or(0) + 1;
                self->setFightNum(self->m_Score);
            }
        });
    }
    fighter->died();
    if (figure)
        figure->deathAnimation();
    if (kind == ACTION_FIGHT_ENUM::FighterBoss || kind == ACTION_FIGHT_ENUM::FighterMonster) {
        // Stored before enemyDied() is called, so that the position is already this enemy's when
        // the loot is told.
        top.boxPointX = figure->getPositionX();
        top.loot.enemyDied();
    }
}

