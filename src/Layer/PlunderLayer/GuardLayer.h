// The camp's protection popup ("GuardUI.json"): the three protection
// options (setdefendTime), sent on a tap, with the countdown of a
// protection that runs.
#pragma once

#include <cstdint>

#include "engine/scene/Layer.h"

namespace ui {
class Text;
class Widget;
} // namespace ui

class GuardLayer : public engine::Layer {
public:
    // Hours and diamonds of options 1 to 3.
    static constexpr int64_t kHours[] = {2, 12, 24};
    static constexpr int64_t kPrices[] = {50, 280, 500};

    // longUpgrade: opened after starting a long barrack upgrade.
    static engine::Ptr<GuardLayer> create(bool longUpgrade = false);
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    int64_t left() const { return left_; }
    bool counting() const { return counting_; }

    void buy(int option);
    void onExit() override;

private:
    void init(bool longUpgrade);
    void showTime(bool longUpgrade);
    void step();
    void stopCountdown();
    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::Text> time_;
    int64_t left_ = 0;
    bool counting_ = false;
};
