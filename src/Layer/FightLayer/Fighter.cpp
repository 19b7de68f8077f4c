#include "Layer/FightLayer/Fighter.h"

#include <algorithm>

#include "Configures/DesignTables.h"

engine::Ptr<ActionFighter> ActionFighter::create(int fighterType, std::string picture)
{
    auto figure = std::make_shared<ActionFighter>();
    figure->fighterType_ = fighterType;
    figure->picture_ = std::move(picture);
    figure->setName("ActionFighter");
    return figure;
}

void ActionFighter::runAnimaton()
{
    movement_ = "walk";
    setVisible(true);
}

void ActionFighter::attackAnimation()
{
    if (movement_ != "death")
        movement_ = "attack";
}

void ActionFighter::hurt()
{
    if (movement_ != "death")
        movement_ = "hurt";
}

void ActionFighter::buff() {}

void ActionFighter::deathAnimation()
{
    movement_ = "death";
    ++deaths_;
}

engine::Ptr<Fighter> Fighter::create(const battle::BattleMember& member, battle::Side side, int fighterType, int index)
{
    auto f = std::make_shared<Fighter>();
    f->name_ = member.name;
    f->side_ = side;
    f->fighterType_ = fighterType;
    f->index_ = index;
    f->job_ = member.job;
    f->hp_ = f->maxHp_ = member.hp;
    f->mp_ = f->maxMp_ = member.mp;
    f->setName("Fighter");
    return f;
}

bool Fighter::setHP(int64_t amount, int kind)
{
    bool wasAlive = hp_ > 0;
    if (kind == FIGHT_ENUM::HPAdd)
        hp_ = std::min(maxHp_, hp_ + amount);
    else
        hp_ = std::max<int64_t>(0, hp_ - amount);
    return wasAlive && hp_ <= 0;
}

void Fighter::setMP(int64_t amount, int kind)
{
    if (kind == FIGHT_ENUM::MPAdd)
        mp_ = std::min(maxMp_, mp_ + amount);
    else if (kind == FIGHT_ENUM::MPCout)
        mp_ = std::max<int64_t>(0, mp_ - amount);
}

void Fighter::setBuff(int64_t buffId, int64_t count)
{
    if (index_ != 1 || !configures::designRow("cfg_buff", buffId))
        return;
    if (count > 0)
        buffs_[buffId] = count;
    else
        buffs_.erase(buffId);
}
