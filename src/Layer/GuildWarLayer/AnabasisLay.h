// The club war's sign-up panel: it counts down the sign-up's seconds and
// signs the guild up.
#pragma once

#include "engine/scene/Layer.h"

class AnabasisLay : public engine::Layer {
public:
    static engine::Ptr<AnabasisLay> create();
    std::string describe() const override { return "AnabasisLay"; }
    engine::Ptr<engine::Node> panel() const { return panel_; }
    void openBoss();
    void openClubWar();

private:
    engine::Ptr<engine::Node> panel_;
};
