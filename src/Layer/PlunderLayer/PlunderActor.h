// One fighter of a robbery playback: its body (run, attack and victory
// frames from the "Plunder_Role" sheet by job and sex), its hp bar, shown
// from its first blow on, and for generals of rarity 3 and 4 a looping
// aura. A left-team actor faces right: its body, aura offset, the hit
// effects it deals and its bubbles are mirrored.
#pragma once

#include <functional>
#include <string>

#include "Layer/PlunderLayer/RobFight.h"
#include "engine/scene/Node.h"

namespace engine {
class LayerColor;
class Sprite;
} // namespace engine

class PlunderActor : public engine::Node {
public:
    using Callback = std::function<void()>;
    // Horizontal speed of a run.
    static constexpr float kRunSpeed = 240;
    static constexpr float kBarWidth = 50, kBarHeight = 10;

    // side 0 the left team, 1 the right team.
    static engine::Ptr<PlunderActor> create(const camp::RobUnit& unit, int side);

    // Runs to the point, then stops and calls back.
    void move(engine::Vec2 to, Callback done = nullptr);
    // One blow on the target: the attack, the hit effect and bubbles, the
    // damage, then the target's hp after the blow (its death at 0).
    void attack(const engine::Ptr<PlunderActor>& target, Callback done, int64_t hpAfter, int kind, int64_t damage);
    // Marked dead at once (done runs), then spins off the field.
    void death(Callback done);
    void setHp(int64_t value);
    int64_t getCurHp() const { return _curHp; }
    int64_t maxHp() const { return _maxHp; }
    bool isDeath() const { return _isDeath; }
    void playWin();
    // The striker job's hit effect on every odd hit.
    void doBeAttacked(int strikerJob);

    int job() const { return _job; }
    int sex() const { return _sex; }
    int side() const { return _actorType; }
    int beAttackedNum() const { return _beAttackedNum; }
    engine::Ptr<engine::Sprite> body() const { return body_; }
    engine::Ptr<engine::LayerColor> hpBar() const { return bar_; }
    engine::Ptr<engine::Node> aura() const { return aura_; }
    // +1 for the right team, -1 for the left.
    float facing() const { return _actorType == 0 ? -1.f : 1.f; }

    std::string describe() const override { return "PlunderActor"; }

private:
    void stopBody();
    void init(const camp::RobUnit& unit, int side);
    void showBubble(const std::string& text);
    void showHitOn(PlunderActor& target) const;
    void showDamage(int64_t damage, int kind);

    int _sex = 0;
    int _job = 1;
    int _actorType = 0;
    int64_t _maxHp = 0, _curHp = 0;
    bool _isDeath = false;
    int _beAttackedNum = 0;
    std::string _pngStr, _winStr;
    engine::Ptr<engine::Sprite> body_;
    engine::Ptr<engine::LayerColor> bar_;
    engine::Ptr<engine::Sprite> frame_;
    engine::Ptr<engine::Node> aura_;
};
