/*
 * Holds a sprite and a percentage and works out which part of the content box a bar shows. The
 * setters clamp their input, and barRect relies on those ranges to stay inside the box.
 */
#include "engine/scene/ProgressTimer.h"

#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cstdio>

namespace engine {

ProgressTimer::ProgressTimer()
{
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<ProgressTimer> ProgressTimer::create(const Ptr<Sprite>& sprite)
{
    auto timer = std::make_shared<ProgressTimer>();
    timer->setSprite(sprite);
    return timer;
}

void ProgressTimer::setSprite(const Ptr<Sprite>& sprite)
{
    sprite_ = sprite;
    // The size is copied at this moment; resizing the sprite later does not change the timer.
    setContentSize(sprite ? sprite->getContentSize() : Size{});
}

void ProgressTimer::setPercentage(float percent)
{
    percentage_ = std::clamp(percent, 0.0f, 100.0f);
}

void ProgressTimer::setMidpoint(Vec2 midpoint)
{
    midpoint_ = {std::clamp(midpoint.x, 0.0f, 1.0f), std::clamp(midpoint.y, 0.0f, 1.0f)};
}

void ProgressTimer::setBarChangeRate(Vec2 rate)
{
    barChangeRate_ = {std::clamp(rate.x, 0.0f, 1.0f), std::clamp(rate.y, 0.0f, 1.0f)};
}

Rect ProgressTimer::barRect() const
{
    const float alpha = percentage_ / 100.0f;
    const Size size = getContentSize();
    auto axis = [alpha](float mid, float rate, float length, float& start, float& extent) {
        // The shown fraction e is 1 at rate 0, whatever the percentage. At 25% with rate 1 and
        // length 200, e is 0.25 and extent 50; start is 0 for mid 0, 75 for mid 0.5 and 150 for
        // mid 1.
        const float e = 1 - rate * (1 - alpha);
        start = mid * (1 - e) * length;
        extent = e * length;
    };
    Rect r;
    axis(midpoint_.x, barChangeRate_.x, size.width, r.origin.x, r.size.width);
    axis(midpoint_.y, barChangeRate_.y, size.height, r.origin.y, r.size.height);
    return r;
}

std::string ProgressTimer::describe() const
{
    char text[48];
    std::snprintf(text, sizeof text, "ProgressTimer %.1f%%", static_cast<double>(percentage_));
    return text;
}

} // namespace engine
