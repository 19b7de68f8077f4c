// The guild hall ("SociatyUI_1.json"): the guild's name, id, level,
// experience, members and notice, the daily sign-in and the buttons to
// every guild feature. Each new hall loads the guild on the guild channel
// before it shows anything; its 1-second clock advances the player's
// server time and the guild boss's countdown.
#pragma once

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class SociatyLayer_1 : public engine::Layer {
public:
    static constexpr int kExpBarTag = 7010, kExpTag = 7011, kNoticeTag = 7012, kMembersTag = 7014, kNameTag = 7015,
                         kIdTag = 7016, kLevelBoxTag = 7001;
    static constexpr int kCollegeTag = 7003, kMemberBtnTag = 7004, kShopTag = 7005, kDonateTag = 7006, kAltarTag = 7007,
                         kSignInTag = 7008, kHelpTag = 7013, kExpeditionTag = 5001, kRankTag = 5002;
    static constexpr int kHelpIndex = 10;
    static constexpr int64_t kSignMarkTag = 7108;
    static constexpr int kAltarZ = 10;

    static engine::Ptr<SociatyLayer_1> create();
    void onExit() override;

    // The labels from the records (also on "updateInfo").
    void fillLabels();
    void signIn();

    engine::Ptr<engine::Node> panel() const { return panel_; }
    engine::Ptr<ui::Widget> button(int tag) const;

private:
    void load();
    void fillPanel();
    void wireButtons();
    void onButton(int tag);
    void tick();

    bool wired_ = false;
    engine::Ptr<engine::Node> panel_;
};
