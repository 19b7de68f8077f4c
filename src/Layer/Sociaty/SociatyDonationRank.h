// The guild's donation ranking, on "SociatyDonationRankUI_11.json"; the
// buildings popup opens it.
#pragma once

#include "engine/scene/Layer.h"

class SociatyDonationRank : public engine::Layer {
public:
    static constexpr int kPanelTag = 1000, kCloseTag = 7007, kListTag = 7013, kOwnRankTag = 7015, kOwnMoneyTag = 7016;

    static engine::Ptr<SociatyDonationRank> create();
    engine::Ptr<engine::Node> panel() const { return panel_; }

private:
    void build(const nlohmann::json& rows);

    engine::Ptr<engine::Node> panel_;
};
