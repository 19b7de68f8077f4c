// The club war's information panel, on "SociatyClubWarBoss1_1.json": fixed
// information, today's weekday and a status line. Nothing opens the panel.
#pragma once

#include <string>

#include "Layer/GuildWarLayer/ClubWarParts.h"
#include "engine/scene/Layer.h"

class SociatyWaring : public engine::Layer {
public:
    static engine::Ptr<SociatyWaring> create();
    std::string describe() const override { return "SociatyWaring"; }
    void onExit() override;
    engine::Ptr<engine::Node> panel() const { return root_; }
    // Colours the label of that weekday (0 Sunday to 6 Saturday).
    void markWeekday(int week);
    int week() const { return week_; }

private:
    void build();

    engine::Ptr<engine::Node> root_;
    CvcStatus status_;
    int week_ = -1;
};
