// A building popup nothing opens any more, on "skillschool.json": one
// building; it leads on to the college skills or the guild shop.
#pragma once

#include "engine/scene/Layer.h"

class SkillSchool : public engine::Layer {
public:
    // kind 1 the college, 2 the contribution shop.
    static engine::Ptr<SkillSchool> create(int kind);
    void fill();
    void upgrade();
    engine::Ptr<engine::Node> panel() const { return panel_; }

private:
    int kind_ = 1;
    engine::Ptr<engine::Node> panel_;
};
