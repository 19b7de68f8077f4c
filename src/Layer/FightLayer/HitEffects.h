// The flying figures over the battlefield: damage, skill damage, critical
// hits, dodges and heals rising from a combatant, the red burst an enemy
// boss's skill throws over the screen, and a coin drop on a figure. Every
// figure removes itself at the end of its sequence; nothing keeps it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/scene/Node.h"

// Where a combatant's figure stands and how tall its animation is: a
// quarter of that height lifts the figure above the feet.
struct HitPlacement {
    engine::Vec2 position;
    float animationHeight = 0;
};

class HitEffects {
public:
    static constexpr int kZOrder = 99;
    // One hit-point change: kind FIGHT_ENUM::HPAdd or HPCout. A heal always
    // shows its number; for damage a dodge beats a critical hit, which beats
    // the skill flag.
    static engine::Ptr<engine::Node> setHpAnimation(engine::Node& layer, HitPlacement at, int64_t value, int kind,
                                                    bool crit, bool dodge, bool skill);
    // One figure: the picture itself for a value of 0, else "/" and the
    // value in the picture's character atlas.
    static engine::Ptr<engine::Node> setNodeFly(engine::Node& layer, HitPlacement at, const std::string& picture,
                                                int64_t value);
    // The enemy boss's skill burst on the skill layer after the delay;
    // nothing when cancelled() holds by then (the fight was broken off).
    static void setatk(const engine::Ptr<engine::Node>& skillLayer, const engine::Ptr<engine::Node>& casterSprite,
                       const engine::Ptr<engine::Node>& casterAnimation, bool boss, float delay,
                       std::function<bool()> cancelled);
    // The coin drop inside a figure.
    static engine::Ptr<engine::Node> PlayGold(engine::Node& sprite);

private:
    static engine::Ptr<engine::Node> numberFly(engine::Node& layer, HitPlacement at, const std::string& atlas,
                                               int64_t value);
    static engine::Ptr<engine::Node> critBanner(engine::Node& layer, HitPlacement at, int64_t value);
    static void fly(engine::Node& layer, const engine::Ptr<engine::Node>& figure, HitPlacement at, bool crit);
};
