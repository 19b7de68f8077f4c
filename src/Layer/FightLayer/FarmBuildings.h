// The old farm's four buildings on its background in "BattleNew_1.json"
// (its node 1): each one's button, stock bar, house with its worker, level
// plate, the sign that asks for a general or the head of the one at work,
// the hand that invites a harvest and the button to the manor once the
// stock is spent, before the season's picture. The farm screen owns it,
// says what to show and takes the taps.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace ui {
class ImageView;
class Widget;
} // namespace ui

class FarmBuildings {
public:
    static constexpr int kTutorialHandTag = 10000; // + n

    explicit FarmBuildings(const engine::Ptr<ui::ImageView>& background);

    // Building n grey behind its lock at level 0, else open with its house
    // and worker at play; true when open.
    bool showLockState(int n);
    void showLevel(int n);
    // The stock bar at what is left of `cap`; the manor button once nothing is.
    void showLeft(int n, std::optional<int64_t> cap, int64_t taken);
    // The sign of the class building n wants, or the head of its worker; a
    // tap on either runs `choose`.
    void showSign(int n, std::function<void()> choose);
    void showHead(int n, const nlohmann::json& general, std::function<void()> choose);
    // The house's or the worker's work, played once.
    void playIdle(int n);
    // Season 1..4 behind the buildings.
    void showSeason(int number);
    // The harvest tutorial's hands, one under each building.
    void putTutorialHands();
    // Takes building n's hand away; false when it had none.
    bool takeTutorialHand(int n);
    bool anyTutorialHand() const;

    const engine::Ptr<ui::ImageView>& background() const { return background_; }
    engine::Ptr<ui::Widget> building(int n) const { return buttons_[n - 1]; }
    engine::Ptr<ui::ImageView> bar(int n) const { return bars_[n - 1]; }
    engine::Ptr<ui::Widget> levelButton(int n) const { return levelButtons_[n - 1]; }
    engine::Ptr<ui::Widget> sign(int n) const { return signs_[n - 1]; }
    engine::Ptr<ui::Widget> head(int n) const { return heads_[n - 1]; }
    engine::Ptr<ui::Widget> hand(int n) const { return hands_[n - 1]; }

private:
    engine::Ptr<ui::ImageView> background_;
    std::array<engine::Ptr<ui::Widget>, 4> buttons_{}, signs_{}, plates_{}, heads_{}, hands_{}, levelButtons_{},
        decorations_{};
    std::array<engine::Ptr<ui::ImageView>, 4> bars_{}, houses_{};
    float fullBar_ = 100;
};
