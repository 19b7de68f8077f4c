// Shows part of a sprite by a percentage: a bar that grows from its midpoint
// along the axes whose change rate is 1 (midpoint (0,y) with rate (1,0) fills
// from the left, (1,y) from the right), or a radial sweep.
#pragma once

#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class ProgressTimer : public Node {
public:
    enum class Type { Radial, Bar };

    static Ptr<ProgressTimer> create(const Ptr<Sprite>& sprite);
    ProgressTimer();

    void setSprite(const Ptr<Sprite>& sprite);
    const Ptr<Sprite>& getSprite() const { return sprite_; }
    Type getType() const { return type_; }
    void setType(Type type) { type_ = type; }
    // Clamped to 0-100.
    void setPercentage(float percent);
    float getPercentage() const { return percentage_; }
    Vec2 getMidpoint() const { return midpoint_; }
    void setMidpoint(Vec2 midpoint);
    Vec2 getBarChangeRate() const { return barChangeRate_; }
    void setBarChangeRate(Vec2 rate);
    bool isReverseDirection() const { return reverse_; }
    void setReverseDirection(bool reverse) { reverse_ = reverse; }

    // For a bar: the part of the content box that shows.
    Rect barRect() const;
    std::string describe() const override;

private:
    Ptr<Sprite> sprite_;
    Type type_ = Type::Radial;
    float percentage_ = 0;
    Vec2 midpoint_{0.5f, 0.5f};
    Vec2 barChangeRate_{1, 1};
    bool reverse_ = false;
};

} // namespace engine
