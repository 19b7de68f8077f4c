// The guild boss ("SociatyBoss1.json"): opened for the guild with its free
// openings first, then for diamonds, and encouraged for 20 diamonds a
// +20 % bonus while it is up; its HP bar, time left and bonus follow the
// guild records.
#pragma once

#include "engine/scene/Layer.h"

class SociatyBoss1 : public engine::Layer {
public:
    static constexpr int64_t kEncourageCost = 20;
    static constexpr int kEncouragePercent = 20;

    static engine::Ptr<SociatyBoss1> create();
    void onExit() override;

    void requestOpen();
    void requestEncourage();
    // Starts the clock and draws the bonus.
    void modificationPanel();
    void tick();
    bool up() const { return up_; }
    engine::Ptr<engine::Node> panel() const { return panel_; }

private:
    void requestServerData();
    void drawTime();
    void drawHp();
    void drawBonus();
    void showUp(bool up);

    bool up_ = false;
    bool reloaded_ = false;
    engine::Ptr<engine::Node> panel_;
};
