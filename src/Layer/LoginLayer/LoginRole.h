// A job figure of the older role-creation screen: a background, the job's
// picture and a border, tinted together.
#pragma once

#include "engine/scene/Sprite.h"

class LoginRole : public engine::Sprite {
public:
    static engine::Ptr<LoginRole> create(int job, int sex, engine::Vec2 position);

    void setRoleColor(uint8_t red, uint8_t green, uint8_t blue);
    void resetPosition(engine::Vec2 position) { setPosition(position); }
    int getJob() const { return job_; }
    int getSex() const { return sex_; }

private:
    int job_ = 1;
    int sex_ = 1;
};
