// The fight-start banner of the line-up: two halves slide in from the sides,
// the sword and its glow fade in and the start sound plays; when the replay
// begins, the banner leaves and the fight's cost (food spent, or a boss
// token) floats up. Pictures are made on first use and kept.
#pragma once

#include <cstdint>

#include "engine/scene/Sprite.h"

class FightStartBanner {
public:
    // Slides the banner in on the layer (z-order 99); the caller starts the
    // replay 2 s later and then calls leave.
    void StartAtk(engine::Node& layer);
    // Puts the pieces back out of view and floats the cost up: food spent
    // (above 0) in red digits, -1 the boss token, 0 nothing.
    void leave(engine::Node& layer, int64_t ishay);
    // Stops and hides every piece made so far (the fight stopped).
    void stop();

    engine::Ptr<engine::Sprite> left_img, reight_img, atk_img, bg_img, hayXiaohao, pvbLing;
};
