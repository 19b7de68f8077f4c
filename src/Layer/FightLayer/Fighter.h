// The combatants of a fight on the field: the HUD combatant (name, level,
// HP, MP, buffs; Fighter) and its animated figure (ActionFighter). The
// replay's delayed steps run on these nodes, so stopping a node's actions
// or removing it cancels what was pending for it.
#pragma once

#include <map>
#include <string>

#include "Layer/FightLayer/BattleLog.h"
#include "engine/scene/Node.h"

// Kinds of battlefield figure.
namespace ACTION_FIGHT_ENUM {
constexpr int FighterRole = 1;
constexpr int FighterBoss = 2;
constexpr int FighterMonster = 3;
constexpr int FighterGeneral = 4;
constexpr int FighterPvpUser = 5;
} // namespace ACTION_FIGHT_ENUM

namespace FIGHT_ENUM {
constexpr int LocationLeft = 1, LocationRight = 2;
constexpr int FighterRole = 5, FighterBoss = 6, FighterGeneral = 7, FighterMonster = 8;
constexpr int HPAdd = 9, HPCout = 10, MPAdd = 11, MPCout = 12;
} // namespace FIGHT_ENUM

class ActionFighter : public engine::Node {
public:
    static engine::Ptr<ActionFighter> create(int fighterType, std::string picture);

    int getFighterType() const { return fighterType_; }
    const std::string& picture() const { return picture_; }
    // The movement it plays now: "walk", "stand", "attack", "hurt", "death".
    const std::string& movement() const { return movement_; }
    int deaths() const { return deaths_; }

    void runAnimaton();
    void attackAnimation();
    void hurt();
    void buff();
    void deathAnimation();
    float getActionPositionX() const { return getPositionX(); }

private:
    int fighterType_ = 0;
    std::string picture_;
    std::string movement_ = "stand";
    int deaths_ = 0;
};

class Fighter : public engine::Node {
public:
    static engine::Ptr<Fighter> create(const battle::BattleMember& member, battle::Side side, int fighterType, int index);

    const std::string& getName() const { return name_; }
    int64_t getHP() const { return hp_; }
    int64_t getMP() const { return mp_; }
    int64_t maxHP() const { return maxHp_; }
    int getLocation() const { return side_ == battle::Side::Left ? FIGHT_ENUM::LocationLeft : FIGHT_ENUM::LocationRight; }
    int getFighterType() const { return fighterType_; }
    int index() const { return index_; }
    int job() const { return job_; }
    int64_t m_id = 0;

    void setActionFighter(engine::Ptr<ActionFighter> figure = nullptr) { figure_ = figure; }
    engine::Ptr<ActionFighter> getActionFighter() const { return figure_.lock(); }

    // Applies the change; returns true when it took the combatant from
    // above 0 HP to 0, the one moment it dies.
    bool setHP(int64_t amount, int kind);
    void setMP(int64_t amount, int kind);
    void setBuff(int64_t buffId, int64_t count);
    void died() { dead_ = true; }
    bool isDead() const { return dead_; }
    const std::map<int64_t, int64_t>& buffs() const { return buffs_; }

private:
    std::string name_;
    battle::Side side_ = battle::Side::Left;
    int fighterType_ = 0;
    int index_ = 1;
    int job_ = 0;
    int64_t hp_ = 0, maxHp_ = 0, mp_ = 0, maxMp_ = 0;
    bool dead_ = false;
    std::map<int64_t, int64_t> buffs_;
    engine::WeakPtr<ActionFighter> figure_;
};
