// The battle log of a fight reply, decoded once into typed records. The
// server sends numbers as numbers or as decimal texts and packs every
// action into a comma-separated text; readers further on see only these
// records. A log whose shape cannot be read at all throws engine::GameError;
// a log that reads but names combatants that are not there keeps the
// offending actions with `sound` false, so the replay can stop at them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// The fight types of the battle loop.
namespace FightType {
constexpr int FightTopPve = 1;
constexpr int FightTopPvb = 2;
constexpr int FightTopPvp = 3;
constexpr int FightTopRework = 4;
constexpr int FightTopPvt = 5;
constexpr int FightJingYing = 6;
constexpr int FightWorldBoss = 7;
constexpr int FightTrial = 8;
constexpr int FightGuide = 11;
} // namespace FightType

namespace battle {

enum class Side { Left = 1, Right = 2 };

// A two-digit side-and-index code: tens digit 1 the left team, any other
// the right one; the units digit the 0-based place in the team.
struct Slot {
    Side side = Side::Left;
    int index = 0;
    bool operator==(const Slot&) const = default;
};
Slot decodeSlot(int64_t code);

struct BattleMember {
    std::string name;
    int64_t lv = 0;
    int64_t hp = 0; // integer part of the maximum
    int64_t mp = 0;
    int job = 0;
    int sex = 0;
    std::string picindex; // as sent; "0" is a player
    bool isPlayer() const;
};

enum class ActionKind { Action, Buff, Ignored };

enum class Effect { Hit = 1, Critical = 2, Dodge = 3, Heal = 4, HpLoss = 5, SkillOnly = 6, MpGain = 7, None = 0 };
// 7, 8 and 17 are all MP gains; codes outside the table mean nothing.
Effect effectOf(int64_t code);

struct BattleAction {
    std::string text; // as sent, for reports
    int64_t kindCode = 0;
    ActionKind kind = ActionKind::Ignored;
    // Actions: actor, skill id (compared as text), target, effect, value.
    Slot actor;
    std::string skill;
    Slot target;
    int64_t effectCode = 0;
    Effect effect = Effect::None;
    int64_t value = 0;
    // Buff changes: owner in `actor`, the buff id and the count.
    int64_t buffId = 0;
    int64_t buffCount = 0;
    // False when the action or buff names a combatant its team lacks.
    bool sound = true;
};

using BattleRound = std::vector<BattleAction>; // the texts of all its steps, in order

struct BattleLog {
    int64_t result = 0; // 1 won, 0 lost, other a draw
    bool won() const { return result == 1; }
    bool lost() const { return result == 0; }

    std::vector<BattleMember> left, right;
    std::vector<BattleRound> rounds;

    int64_t exp = 0;      // 4
    int64_t coin = 0;     // 5
    nlohmann::json equips; // 6 as received: [flag, record...]; null when absent
    bool hasEquipment() const;
    int64_t charms = 0;   // 7
    int64_t diamonds = 0; // 8 (0 when absent)
    // 9: the items won ({itemid, count} records), or in the arena the honour.
    nlohmann::json items; // null when absent or not a list
    int64_t honour = 0;
    int64_t element10 = 0; // arena: old rank; world boss: damage dealt
    int64_t newRank = 0;   // 11
    nlohmann::json rewardCards; // 12 as received
    int64_t rankNum = 0;   // 13

    const std::vector<BattleMember>& team(Side side) const { return side == Side::Left ? left : right; }
    const BattleMember* member(Slot slot) const;
    // The first action that names a missing combatant, or none.
    const BattleAction* firstUnsound() const;
};

// One action text. Throws engine::GameError when a field it needs is not a number.
BattleAction decodeAction(const std::string& text);

// The whole log for a fight of that type (the type decides what element 9 holds).
BattleLog decodeBattleLog(const nlohmann::json& log, int fightType);

// The tutorial fight's fix-ups on the raw log: the role's name and job in
// the first left member, and the job's version of the role skill 21020 in
// the first action of round 1.
void applyGuideFixups(nlohmann::json& log, const std::string& roleName, int roleJob);

} // namespace battle
