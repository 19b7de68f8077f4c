// The club war's state panel, on "SociatyClubWarUI_12.json": rules, state
// with its countdown, sign-up, and the ways to the round's pairings and the
// last results. Nothing in the running client opens the panel.
#pragma once

#include "Layer/GuildWarLayer/ClubWarParts.h"
#include "engine/scene/Layer.h"

class SociatyClubWarLayer : public engine::Layer {
public:
    static engine::Ptr<SociatyClubWarLayer> create();
    std::string describe() const override { return "SociatyClubWarLayer"; }
    engine::Ptr<engine::Node> panel() const { return root_; }
    const CvcStatus& status() const { return status_; }
    int64_t rounds() const { return rounds_; }

private:
    void request();
    void refresh(const CvcStatus& status);
    void schedule();
    void tickCountdown();
    void list(int button);

    engine::Ptr<engine::Node> root_;
    engine::Ptr<engine::Node> base_;
    CvcStatus status_;
    int64_t rounds_ = -1;
    int touchBtn_ = -1;
    int64_t leftTime_ = 0;
};
