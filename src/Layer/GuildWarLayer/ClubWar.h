// The club war's entry screens: the guild expedition chooser (the guild
// boss or the club war) and the club war's sign-up panel, which counts
// down the sign-up's seconds and signs the guild up. Nothing opens the
// chooser.
#pragma once

#include <array>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/scene/Layer.h"

class ServerResponse;

// The guild's club-war status of a getCvcInfo reply: state, count, seconds.
struct CvcStatus {
    int64_t isJoin = 0;
    int64_t joinNum = 0;
    int64_t timeLeft = 0;
    static std::optional<CvcStatus> read(const ServerResponse& r);
};

class SociatyClubWarBoss1 : public engine::Layer {
public:
    static engine::Ptr<SociatyClubWarBoss1> create();
    std::string describe() const override { return "SociatyClubWarBoss1"; }
    void onExit() override;
    engine::Ptr<engine::Node> panel() const { return root_; }
    const CvcStatus& status() const { return status_; }
    // The countdown's one-second step.
    void tick();

private:
    void build();
    void join();

    engine::Ptr<engine::Node> root_;
    CvcStatus status_;
};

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
