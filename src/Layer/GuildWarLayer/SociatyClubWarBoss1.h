// The guild expedition chooser: the guild boss or the club war. Nothing
// opens it.
#pragma once

#include "Layer/GuildWarLayer/ClubWarParts.h"
#include "engine/scene/Layer.h"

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
