// A building popup nothing opens any more, on "SociatyBuildUI_2.json": the
// college and the contribution shop with their next levels; it leads to the
// older donation panel and the donation ranking.
#pragma once

#include "engine/scene/Layer.h"

class SociatyBuildLayer : public engine::Layer {
public:
    static constexpr int64_t kPanelTag = 700301, kFundsTag = 700314, kGuildLevelTag = 700315, kCollegeLevelTag = 700316,
                             kCollegeCaptionTag = 700318, kNextSkillTag = 700322, kCollegeCostTag = 700324,
                             kCollegeNeedTag = 700325, kShopCaptionTag = 700320, kShopLevelTag = 700317,
                             kNextShopTag = 700326, kShopCostTag = 700327, kShopNeedTag = 700328, kCollegeUpTag = 700308,
                             kShopUpTag = 700309, kDonateTag = 700310, kRankTag = 700311, kCloseTag = 700319,
                             kHelpTag = 700321;

    static engine::Ptr<SociatyBuildLayer> create();
    void initLabel();
    void upgrade(bool shop);
    engine::Ptr<engine::Node> panel() const { return panel_; }

private:
    engine::Ptr<engine::Node> panel_;
};
