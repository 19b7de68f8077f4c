/*
 * Builds and animates one figure on the battlefield, and wraps the card that keeps a fighter's
 * numbers. ActionFighter::create() builds an armature or an empty body for the own side and a
 * fading picture for an enemy, then records where effects belong as offsets from the feet. A hit
 * runs from hurt() through a delay to struck(), which picks effect and sound by class and passes
 * them to showEffect(). deathAnimation() marks the figure dead after a second, and runAnimaton()
 * reads that mark to decide whether a revival comes before the walk. Fighter forwards its calls to
 * the card.
 */
#include "Layer/FightLayer/Fighter.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/FighterHud.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/scene/Sprite.h"
#include "ui/Armature.h"
#include "ui/ArmatureDataManager.h"

namespace {

using ACTION_FIGHT_ENUM::FighterBoss;
using ACTION_FIGHT_ENUM::FighterGenerals;
using ACTION_FIGHT_ENUM::FighterMonster;
using ACTION_FIGHT_ENUM::FighterUser;

// The body's offset from the feet: the role's by job and sex.
engine::Vec2 roleOffset(int job, int sex)
{
    // Pairs not listed share the last offset, for example job 1 with sex 2.
    if (job == 2 && sex == 2)
        return {-3, -73};
    if (job == 1 && sex == 1)
        return {-23, -80};
    if (job == 3 && sex == 1)
        return {0, -76};
    return {-8, -73};
}

// A general's by its armature and its cfg_partner row.
engine::Vec2 generalOffset(const std::string& picture, int64_t pid)
{
    engine::Vec2 offset = picture == "general_10002" ? engine::Vec2{0, -68} : engine::Vec2{0, -65};
    const auto* row = configures::designRow("cfg_partner", pid);
    if (!row)
        return offset;
    int gender = row->number("gender").value_or(0), mainp = row->number("mainp").value_or(0);
    // Tested before the gender rules so that this partner's own offset wins whatever its row says;
    // the row must still exist.
    if (pid == 129)
        return {-2, -67};
    if (gender == 1 && mainp == 2)
        return {12, -73};
    if (gender == 2 && mainp == 3)
        return {-5, -73};
    if (gender == 2 && mainp == 1)
        return {-9, -85};
    if (gender == 1 && mainp == 1)
        return {-6, -76};
    return offset;
}

// The skill effect's height on an enemy by class: warriors and archers
// strike high, strategists low.
float skillHeight(int job, float warriorOrArcher, float strategist) { return job == 3 ? strategist : warriorOrArcher; }
// Critical effects need three heights, since archers differ from warriors here, while
// skillHeight() treats the two alike.
float critSkillHeight(int job, float warrior, float archer, float other)
{
    return job == 1 ? warrior : job == 2 ? archer : other;
}

// Any job other than 1 or 2 takes the third sound, including the 0 that partnerJob() returns when
// there is no partner.
int soundByJob(int job, int warrior, int archer, int strategist)
{
    return job == 1 ? warrior : job == 2 ? archer : strategist;
}

void playSkillSound(int id) { ZUVOPlayFightSkillSound(std::to_string(id), false); }

} // namespace

// The record is stored before build(), which reads it throughout. With the anchor at the bottom
// middle, the given position is where the figure stands.
engine::Ptr<ActionFighter> ActionFighter::create(const Params& params)
{
    auto figure = std::make_shared<ActionFighter>();
    figure->record_ = params;
    figure->setName("ActionFighter");
    figure->build();
    figure->setAnchorPoint({0.5f, 0});
    figure->setPosition(params.position);
    return figure;
}

// Takes the partner's class from the last four digits of its picture number: 10002 % 10000 gives
// 2. No partner, an unknown one or an unreadable number gives 0, which callers treat as no class.
int ActionFighter::partnerJob()
{
    int64_t partner = User::getInstance().partnerid;
    if (partner == 0)
        return 0;
    auto it = ZUVO_Generals_Picture.find(partner);
    if (it == ZUVO_Generals_Picture.end())
        return 0;
    auto picindex = tryServerWhole(it->second, Whole::Truncate);
    return picindex ? static_cast<int>(*picindex % 10000) : 0;
}

// Offsets count from the bottom middle of the figure: with a width of 100, {30, 22} becomes {80,
// 22}. The content size must be set before this is called.
engine::Vec2 ActionFighter::point(engine::Vec2 offset) const
{
    return {getContentSize().width / 2 + offset.x, offset.y};
}

// Also marks the place as set. struck() relies on that mark to tell whether a general's critical
// effect has a place on this figure.
void ActionFighter::setAnchor(Effect effect, engine::Vec2 at, float scale)
{
    anchors_[static_cast<size_t>(effect)] = {at, scale, true};
}

void ActionFighter::build()
{
    auto& data = ui::ArmatureDataManager::instance();
    const int type = record_.fighterType;
    engine::Vec2 offset{0, -65};
    if (ownSide() && type != FighterUser && record_.picture.empty()) {
        // A general the design tables lack has no figure to play: its place
        // stays, with its shadow and tombstone, and an empty body.
        body_ = engine::Sprite::create();
    } else if (ownSide()) {
        // A role's file follows from job and sex, so job 1 and sex 2 load role_1_2.csb; a
        // general's comes from its record. The file name is kept so that onExit() can release the
        // data.
        std::string name = type == FighterUser
                               ? "role_" + std::to_string(record_.job) + "_" + std::to_string(record_.sex)
                               : record_.picture;
        csbFile_ = name + ".csb";
        // The armature is created by name from loaded data, so the file has to be added first.
        data.addArmatureFileInfo(csbFile_);
        auto armature = ui::Armature::create(name);
        // The figure owns the armature that stores this callback, so a strong reference would keep
        // both alive for good.
        auto weak = weakSelf<ActionFighter>();
        armature->getAnimation().setMovementEventCallFunc(
            [weak](ui::Armature*, ui::MovementEventType kind, const std::string& movement) {
                // Only the later events matter. Reacting to the start of "attack" would replace it
                // with "loading" before it could be seen.
                if (kind == ui::MovementEventType::Start)
                    return;
                if (auto self = weak.lock())
                    self->onBodyMovement(movement);
            });
        body_ = armature;
        offset = type == FighterUser ? roleOffset(record_.job, record_.sex) : generalOffset(record_.picture, record_.pid);
    } else {
        body_ = engine::Sprite::create(record_.picture);
        // Starts transparent because enterAnimation() fades the enemy in at the end of build().
        body_->setOpacity(0);
    }
    // The size comes from the body and must be set before the first point() call, which depends on
    // the width.
    setContentSize(body_->getContentSize());
    body_->setPosition(point(offset));
    // Drawing order from back to front is shadow at -2, body at -1, tombstone at 0 and effects at
    // 1.
    addChild(body_, -1);

    if (ownSide()) {
        bool role = type == FighterUser;
        engine::Vec2 shadowAt = role ? engine::Vec2{record_.job == 2 ? -7.0f : record_.job == 1 ? 0.0f : 2.0f, -70}
                                     : engine::Vec2{5, -65};
        shadow_ = engine::Sprite::create("icon_shadow.png");
        shadow_->setPosition(point(shadowAt));
        addChild(shadow_, -2);
        tombstone_ = engine::Sprite::create("icon_mubei.png");
        tombstone_->setAnchorPoint({0.5f, 0});
        tombstone_->setPosition(point(role ? engine::Vec2{5, -73} : engine::Vec2{2, -65}));
        // Shown only once the "death" movement has ended, and hidden again by runAnimaton().
        tombstone_->setVisible(false);
        addChild(tombstone_, 0);
        // The own side needs just these two places: struck() uses a fixed offset for it and
        // returns before reading the attack and skill places.
        setAnchor(Effect::Revive, role ? engine::Vec2{0, -43} : engine::Vec2{0, -48});
        setAnchor(Effect::Buff, {0, -43});
        loadingAnimation();
    } else {
        buildEnemyAnchors();
        enterAnimation();
    }
}

void ActionFighter::buildEnemyAnchors()
{
    // A boss's picture is larger: its effects stand higher and grow by a quarter.
    const bool big = bigEnemy();
    const float scale = big ? 1.25f : 1.0f;
    const int job = User::getInstance().ujob;
    const float strike = big ? 157.0f : 22.0f;
    setAnchor(Effect::Attack, {30, strike}, scale);
    setAnchor(Effect::Crit, {30, strike}, scale);
    // Gives 87 for warriors and archers and 32 for strategists on a big enemy, against 27 and -13
    // on a normal one.
    auto skillAt = [big](int j) { return big ? skillHeight(j, 87, 32) : skillHeight(j, 27, -13); };
    auto critAt = [big](int j) { return big ? critSkillHeight(j, 107, 137, 42) : critSkillHeight(j, 47, 77, -8); };
    setAnchor(Effect::SkillE, {0, skillAt(job)}, scale);
    setAnchor(Effect::SkillCrit, {0, critAt(job)}, scale);
    const int partner = partnerJob();
    // A partner of the player's own class uses the player's effects, so the general's places stay
    // unset in that case.
    if (partner > 0 && partner != job) {
        roleId_ = partner;
        setAnchor(Effect::SkillG, {0, skillAt(partner)}, scale);
        setAnchor(Effect::SkillCritG, {0, critAt(partner)}, scale);
    }
}

// Remembers the class of the general who strikes. Jobs outside 1 to 3 are ignored and the earlier
// class stays.
void ActionFighter::setAtkType(int job)
{
    if (job < 1 || job > 3)
        return;
    roleId_ = job;
    if (ownSide())
        return;
    // Replaces the place given by buildEnemyAnchors() with one that differs by class: for an
    // archer on a normal enemy the height goes from 27 to 87. The general's critical place is not
    // changed.
    if (bigEnemy())
        setAnchor(Effect::SkillG, {0, critSkillHeight(job, 67, 127, 22)}, 1.25f);
    else
        setAnchor(Effect::SkillG, {0, critSkillHeight(job, 42, 87, 7)});
}

// Null for enemies and for the empty body of a general without a picture. play() then does nothing
// and movement() returns an empty string.
ui::Armature* ActionFighter::bodyArmature() const { return dynamic_cast<ui::Armature*>(body_.get()); }

std::string ActionFighter::movement() const
{
    auto* armature = bodyArmature();
    return armature ? armature->getAnimation().getCurrentMovementID() : std::string();
}

void ActionFighter::play(const std::string& movement)
{
    if (auto* armature = bodyArmature())
        armature->getAnimation().play(movement);
}

// The wait runs as an action on the figure, not on its body, so run() stopping the body's actions
// does not cancel it. Several waits can be pending at once.
void ActionFighter::later(float delay, std::function<void()> fn)
{
    runAction(engine::Sequence::create({engine::DelayTime::create(delay), engine::CallFunc::create(std::move(fn))}));
}

void ActionFighter::loadingAnimation()
{
    if (ownSide())
        play("loading");
}

// Sends the figure walking. A dead one first gets the revival sound and cloud, and its body
// returns half a second later, under the cloud.
void ActionFighter::runAnimaton()
{
    // Enemies have neither tombstone nor shadow, so both pointers are tested wherever they are
    // used.
    if (tombstone_)
        tombstone_->setVisible(false);
    if (!isDeath_) {
        run();
        return;
    }
    ZUVOPlayFightSoundEffect("reborn.mp3");
    showEffect("effect_resurrection_cloud", "revive", anchor(Effect::Revive));
    later(0.5f, [this] { run(); });
}

void ActionFighter::run()
{
    // A death fade still under way must not hide the figure that walks on.
    body_->stopAllActions();
    body_->setVisible(true);
    // A finished death fade leaves the opacity at 0 and a stopped one somewhere between, so it is
    // put back to full.
    body_->setOpacity(255);
    play("run");
    if (shadow_)
        shadow_->setVisible(true);
}

void ActionFighter::attackAnimation()
{
    if (ownSide())
        play("attack");
}

// The death is counted at once, but isDeath_ follows a second later, after the 0.4 second wait of
// a blow dealt at the same time. During that second runAnimaton() still treats the figure as
// living.
void ActionFighter::deathAnimation()
{
    ++deaths_;
    later(1.0f, [this] {
        isDeath_ = true;
        if (shadow_)
            shadow_->setVisible(false);
        // For the own side the fade, the sound and the tombstone wait for the end of the "death"
        // movement in onBodyMovement(). An enemy has no movements and fades here directly.
        if (ownSide()) {
            play("death");
            return;
        }
        body_->runAction(engine::FadeOut::create(0.5f));
        if (record_.fighterType == FighterBoss)
            ZUVOPlayFightSoundEffect("death_b.mp3");
    });
}

// Chains what follows a finished movement: "attack" falls back to the idle "loading", and "death"
// brings the fade and the tombstone. Other movements have no follow-up here.
void ActionFighter::onBodyMovement(const std::string& movement)
{
    if (movement == "attack") {
        play("loading");
    } else if (movement == "death") {
        body_->runAction(engine::FadeOut::create(0.5f));
        ZUVOPlayFightSoundEffect("death.mp3");
        if (tombstone_) {
            tombstone_->setVisible(true);
            tombstone_->setOpacity(0);
            tombstone_->runAction(engine::FadeIn::create(0.5f));
        }
    }
}

void ActionFighter::enterAnimation() { body_->runAction(engine::FadeTo::create(1.0f, 255)); }

// The blow lands 0.4 seconds after the call, leaving time for the attacker's movement. The
// arguments are copied, so they describe the hit as it was when called.
void ActionFighter::hurt(bool skill, int actorType, bool crit, int actorJob)
{
    later(0.4f, [this, skill, actorType, crit, actorJob] { struck(skill, actorType, crit, actorJob); });
}

void ActionFighter::struck(bool skill, int actorType, bool crit, int actorJob)
{
    const int type = record_.fighterType;
    // The own side shows one kind of blow whatever the skill or critical flag, and it does not
    // shake.
    if (ownSide()) {
        showEffect("effect_same_for_all_smitten", "smitten", {0, -33}, 1);
        ZUVOPlayFightSoundEffect("blow.mp3");
        return;
    }
    if (type == FighterMonster)
        showEffect("effect_same_for_all_smitten", "smitten", {0, 22}, 1);
    else
        showEffect("effect_same_for_all_smitten", "smitten", {0, 107}, 1.25f);

    const int job = User::getInstance().ujob;
    if (skill) {
        // A job of 0 means the caller gave no class, so the one remembered before is used.
        if (actorJob != 0)
            setAtkType(actorJob);
        const int partner = partnerJob();
        // A general whose class equals the player's looks like the player's role. With player job
        // 1 and partner job 2, a general's skill instead uses the effect numbered by roleId_.
        const bool roleLook = actorType == FIGHT_ENUM::FighterRole ||
                              (actorType == FIGHT_ENUM::FighterGeneral && job == partner);
        const bool generalClass = roleId_ >= 1 && roleId_ <= 3;
        if (crit) {
            if (roleLook)
                showEffect("effect_crit_role_" + std::to_string(job), "effect", anchor(Effect::SkillCrit));
            // A general of another class shows its own class's critical
            // effect where the figure has a place for it.
            else if (generalClass && anchor(Effect::SkillCritG).set)
                showEffect("effect_crit_role_" + std::to_string(roleId_), "effect", anchor(Effect::SkillCritG));
            // The critical sound plays even when no effect fitted above. The return skips the
            // normal skill effect and the shake.
            ZUVOPlayFightSoundEffect("crit.mp3");
            return;
        }
        if (roleLook)
            showEffect("effect_skill_role_" + std::to_string(job), "skill", anchor(Effect::SkillE));
        else if (generalClass)
            showEffect("effect_skill_role_" + std::to_string(roleId_), "skill", anchor(Effect::SkillG));
        // The player's own skill sounds by the player's class, and any other actor's by the
        // partner's.
        int soundJob = actorType == FIGHT_ENUM::FighterRole ? job : partner;
        playSkillSound(soundByJob(soundJob, ZUVO_Sound::zs_skill, ZUVO_Sound::gs_skill, ZUVO_Sound::cs_skill));
        return;
    }
    if (crit) {
        ZUVOPlayFightSoundEffect("crit.mp3");
        showEffect("effect_crit_common", "effect", anchor(Effect::Crit));
    } else {
        playSkillSound(soundByJob(partnerJob(), ZUVO_Sound::zs_atk, ZUVO_Sound::gs_atk, ZUVO_Sound::cs_atk));
        showEffect("effect_same_for_all_attack", "attack", anchor(Effect::Attack));
    }
    // Only ordinary blows on an enemy get here, critical or not; skill hits have already returned.
    shakeAction();
}

// The four moves of -3, 3, 3 and -3 add up to 0 and the last turn ends at 0 degrees, so the figure
// finishes where it began. Three rounds of four steps at 0.04 seconds take 0.48 seconds.
void ActionFighter::shakeAction()
{
    auto part = [](float dy, float degrees) {
        return engine::Spawn::create({engine::MoveBy::create(0.04f, {0, dy}), engine::RotateTo::create(0.04f, degrees)});
    };
    runAction(engine::Repeat::create(engine::Sequence::create({part(-3, -3), part(3, 0), part(3, 3), part(-3, 0)}), 3));
}

void ActionFighter::buff()
{
    if (!ownSide())
        return;
    // Borrows the attack movement, so onBodyMovement() brings the figure back to "loading"
    // afterwards.
    play("attack");
    showEffect("effect_same_for_all_buff", "buff", anchor(Effect::Buff));
}

void ActionFighter::showEffect(const std::string& armature, const std::string& movement, const Anchor& at)
{
    showEffect(armature, movement, at.position, at.scale);
}

void ActionFighter::showEffect(const std::string& armature, const std::string& movement, engine::Vec2 at, float scale)
{
    // Loaded afresh each time; an effect still playing keeps the data it was made with.
    auto& data = ui::ArmatureDataManager::instance();
    const std::string file = armature + ".csb";
    data.removeArmatureFileInfo(file);
    data.addArmatureFileInfo(file);
    auto effect = ui::Armature::create(armature);
    effect->setName(armature);
    effect->setPosition(point(at));
    effect->setScale(scale);
    // The effect removes itself at the first event other than its start, so nobody has to keep
    // track of it. Using the pointer handed in avoids an armature that holds itself alive. The
    // callback is set before play() so that no event is missed.
    effect->getAnimation().setMovementEventCallFunc([](ui::Armature* self, ui::MovementEventType kind, const std::string&) {
        if (kind != ui::MovementEventType::Start)
            self->removeFromParent();
    });
    // As a child of the figure, the effect shakes along with it and goes when the figure does.
    addChild(effect, 1);
    effect->getAnimation().play(movement);
}

void ActionFighter::onExit()
{
    // Enemies and empty bodies loaded no file, so there is nothing to release for them.
    if (!csbFile_.empty())
        ui::ArmatureDataManager::instance().removeArmatureFileInfo(csbFile_);
    engine::Node::onExit();
}

// The card must not be null: the methods below use it without a test. It is both a child, so that
// it is drawn, and a member, for direct access.
engine::Ptr<Fighter> Fighter::create(engine::Ptr<FighterHud> card)
{
    auto f = std::make_shared<Fighter>();
    f->setName("Fighter");
    f->card_ = card;
    f->addChild(card, 0, "hud");
    return f;
}

// Returns the card's name, not the node name "Fighter" set in create().
const std::string& Fighter::getName() const { return card_->getName(); }
int64_t Fighter::getHP() const { return card_->getHP(); }
int64_t Fighter::getMP() const { return card_->getMP(); }
int64_t Fighter::maxHP() const { return card_->getMaxHP(); }
int Fighter::getLocation() const { return card_->getLocation(); }
int Fighter::getFighterType() const { return card_->getFighterType(); }
int Fighter::index() const { return card_->index(); }
int Fighter::job() const { return card_->m_job; }
int64_t Fighter::id() const { return card_->m_id; }

// True only for the change that takes the fighter from above zero to zero or below. Going from 30
// to 0 returns true, and a further hit at 0 returns false, so a caller can start the death exactly
// once.
bool Fighter::setHP(int64_t amount, int kind, bool crit, bool dodge)
{
    bool wasAlive = card_->getHP() > 0;
    card_->setHP(amount, kind, crit, dodge);
    return wasAlive && card_->getHP() <= 0;
}

void Fighter::setMP(int64_t amount, int kind) { card_->setMP(amount, kind); }
void Fighter::setBuff(int64_t buffId, int64_t count) { card_->setBuff(buffId, count); }
void Fighter::died() { card_->died(); }
// Looks at the card's death mark and not at its HP, so a fighter at 0 HP is not reported dead
// until the mark exists.
bool Fighter::isDead() const { return card_->deathMark() != nullptr; }
const std::map<int64_t, int64_t>& Fighter::buffs() const { return card_->buffs(); }
