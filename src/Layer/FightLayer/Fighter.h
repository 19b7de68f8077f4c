// The combatants of a fight on the field: the HUD combatant (name, level,
// HP, MP, buffs; Fighter) and its animated figure (ActionFighter). The
// replay's delayed steps run on these nodes, so stopping a node's actions
// or removing it cancels what was pending for it.
#pragma once

#include <functional>
#include <map>
#include <string>

#include "Layer/Shared/BattleLog.h"
#include "engine/scene/Node.h"

// Kinds of battlefield figure.
namespace ACTION_FIGHT_ENUM {
constexpr int FighterUser = 1;
constexpr int FighterBoss = 2;
constexpr int FighterMonster = 3;
constexpr int FighterGenerals = 4;
constexpr int FighterPvpUser = 5;
} // namespace ACTION_FIGHT_ENUM

namespace FIGHT_ENUM {
constexpr int LocationLeft = 1, LocationRight = 2;
constexpr int FighterRole = 5, FighterBoss = 6, FighterGeneral = 7, FighterMonster = 8;
constexpr int HPAdd = 9, HPCout = 10, MPAdd = 11, MPCout = 12;
} // namespace FIGHT_ENUM

namespace ui {
class Armature;
}

// The animated figure of one combatant. The role and the generals are
// armatures ("loading", "run", "attack", "death") with a shadow and a
// tombstone; enemies are still pictures that fade in and out. Being struck
// shows effect armatures on the figure, each removing itself when its
// movement ends. The figure is anchored at its bottom centre; every offset
// below is from that point.
class ActionFighter : public engine::Node {
public:
    // The creation record. picture: the armature of a general, the picture
    // file of an enemy (the role's armature comes from job and sex); pid and
    // partnerId: a general's cfg_partner id.
    struct Params {
        std::string picture;
        engine::Vec2 position;
        int fighterType = ACTION_FIGHT_ENUM::FighterMonster;
        int job = 0, sex = 0;
        int64_t id = 0, pid = 0, partnerId = 0;
    };
    static engine::Ptr<ActionFighter> create(const Params& params);

    // Where an effect stands on the figure, and its scale.
    struct Anchor {
        engine::Vec2 position;
        float scale = 1;
        bool set = false;
    };
    enum class Effect { Attack, Crit, SkillE, SkillCrit, SkillG, SkillCritG, Revive, Buff };

    void loadingAnimation();
    // Walks on; a fallen figure first rises in the revive cloud.
    void runAnimaton();
    void attackAnimation();
    void deathAnimation();
    void enterAnimation();
    // The effects of being struck, 0.4 s later. actorType: the acting HUD
    // combatant's kind (FIGHT_ENUM); actorJob 0 when not known.
    void hurt(bool skill, int actorType, bool crit, int actorJob);
    void shakeAction();
    void buff();
    // The class whose skill effect a general's skill shows; jobs outside 1-3 change nothing.
    void setAtkType(int job);

    void setDeath(bool death) { isDeath_ = death; }
    bool getDeath() const { return isDeath_; }
    int64_t getId() const { return record_.id; }
    int64_t pid() const { return record_.pid; }
    int getFighterType() const { return record_.fighterType; }
    // Where the line-up placed it, whatever it stands at now (shaking).
    float getActionPositionX() const { return record_.position.x; }
    const Params& record() const { return record_; }

    // The body (an armature or a sprite), the shadow and the tombstone (role and generals only).
    engine::Ptr<engine::Node> fighterAnimation() const { return body_; }
    ui::Armature* bodyArmature() const;
    engine::Ptr<engine::Node> shadow() const { return shadow_; }
    engine::Ptr<engine::Node> tombstone() const { return tombstone_; }
    // The armature file loaded for the body ("" for enemies).
    const std::string& csbFile() const { return csbFile_; }
    const Anchor& anchor(Effect effect) const { return anchors_[static_cast<size_t>(effect)]; }
    int roleId() const { return roleId_; }
    // The body's movement now ("" for an enemy's picture).
    std::string movement() const;
    // Times deathAnimation was asked for.
    int deaths() const { return deaths_; }

    // The partner general's class: 0 without a partner, else its picture index mod 10000.
    static int partnerJob();

    void onExit() override;

private:
    bool ownSide() const
    {
        return record_.fighterType == ACTION_FIGHT_ENUM::FighterUser ||
               record_.fighterType == ACTION_FIGHT_ENUM::FighterGenerals;
    }
    bool bigEnemy() const
    {
        return record_.fighterType == ACTION_FIGHT_ENUM::FighterBoss ||
               record_.fighterType == ACTION_FIGHT_ENUM::FighterPvpUser;
    }
    void build();
    void buildEnemyAnchors();
    void setAnchor(Effect effect, engine::Vec2 at, float scale = 1);
    engine::Vec2 point(engine::Vec2 offset) const;
    void play(const std::string& movement);
    void run();
    void onBodyMovement(const std::string& movement);
    void struck(bool skill, int actorType, bool crit, int actorJob);
    // Loads the effect's file afresh and plays the movement at the anchor.
    void showEffect(const std::string& armature, const std::string& movement, engine::Vec2 at, float scale);
    void showEffect(const std::string& armature, const std::string& movement, const Anchor& at);
    void later(float delay, std::function<void()> fn);

    Params record_;
    bool isDeath_ = false;
    int roleId_ = 0;
    int deaths_ = 0;
    std::string csbFile_;
    engine::Ptr<engine::Node> body_, shadow_, tombstone_;
    Anchor anchors_[8];
};

class FighterHud;

// A combatant of the fight on the field: its status card, which keeps the
// name, HP, MP and buffs and draws every change, and the link to its figure.
class Fighter : public engine::Node {
public:
    // The card becomes its child.
    static engine::Ptr<Fighter> create(engine::Ptr<FighterHud> card);
    FighterHud& card() const { return *card_; }

    const std::string& getName() const;
    int64_t getHP() const;
    int64_t getMP() const;
    int64_t maxHP() const;
    int getLocation() const;
    int getFighterType() const;
    int index() const;
    int job() const;
    // The combatant's id as the line-up reckons it (the card's m_id).
    int64_t id() const;

    void setActionFighter(engine::Ptr<ActionFighter> figure = nullptr) { figure_ = figure; }
    engine::Ptr<ActionFighter> getActionFighter() const { return figure_.lock(); }

    // Applies the change on the card; returns true when it took the
    // combatant from above 0 HP to 0, the one moment it dies.
    bool setHP(int64_t amount, int kind, bool crit = false, bool dodge = false);
    void setMP(int64_t amount, int kind);
    void setBuff(int64_t buffId, int64_t count);
    void died();
    bool isDead() const;
    const std::map<int64_t, int64_t>& buffs() const;

private:
    engine::Ptr<FighterHud> card_;
    engine::WeakPtr<ActionFighter> figure_;
};
