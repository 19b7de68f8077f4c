// The resting screen slid over the battlefield while the fight loop waits
// for food (or for the idle switch, or the guide): two figures by a
// campfire, a crow crossing the sky that now and then drops something on
// the left figure, fireflies, and speech bubbles fed by the role-speech
// controller as its top talker. The flame, crow and fireflies run for the
// screen's whole life; it is shown and hidden only by sliding it.
// Built from "WaitFightUI.json".
#pragma once

#include <functional>

#include "engine/scene/Node.h"

class WaitForFightLayer : public engine::Node {
public:
    static constexpr int kZOrder = 100001;
    static constexpr float kHiddenY = 166, kShownY = 666, kAwayY = 1166;
    static constexpr int kBannerZOrder = 39;
    static constexpr float kBannerY = 676;

    static engine::Ptr<WaitForFightLayer> create();

    // Opens the top talker (nothing when it is open already) / closes it.
    void roleSay();
    void unRoleSay();

    // Resting starts: the resting banner on the battle tab, the slide in,
    // the bottom bar's fighting glow off, the talk on. Only from hidden.
    bool slideIn(engine::Node* battleTab);
    // Fighting resumes: talk off, glow on, the start banner, the slide
    // away; onHidden runs when the screen is back at rest. Only from shown.
    bool slideOut(engine::Node* battleTab, std::function<void()> onHidden = {});

    // True from the moment it is asked to show until it has slid away.
    bool _isShow = false;
    bool isLeaving() const { return leaving_; }

    engine::Ptr<engine::Node> stage() const { return stage_; }
    engine::Ptr<engine::Node> crow() const { return crow_; }
    engine::Ptr<engine::Node> dropping() const { return dropping_; }
    engine::Ptr<engine::Node> fireflies() const { return fireflies_; }
    // The pause after the crow's current pass and whether it drops something.
    float crowPause() const { return pause_; }
    bool dropsThisPass() const { return dropsThisPass_; }

private:
    void init();
    void crowPass();
    void drop();
    void react();
    void fireflyBatch();
    void say(bool first, const std::string& text, float delay);
    void hideBubbles();

    engine::Ptr<engine::Node> stage_, crow_, trail_, dropping_, fireflies_, overlay_;
    bool talking_ = false;
    bool leaving_ = false;
    float pause_ = 0;
    bool dropsThisPass_ = false;
};
