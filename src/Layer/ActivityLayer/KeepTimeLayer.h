// The retention gift popup: the equipment set of cfg_giftreturn row 1 from
// the second login day, the general of row 2 from the third, and a
// countdown to the next local midnight while nothing can be claimed. The
// stage (gifts claimed) is giftData[2][10]. Built from "KeepTimeLayer.json".
#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/Layer.h"

namespace ui {
class Text;
class Widget;
}

class KeepTimeLayer : public engine::Layer {
public:
    // Layout tags: the views of gift 1 (cells 1001 to 1008, each with a
    // picture 1 and a name 3) and gift 2, the countdown, close and claim.
    static constexpr int64_t kGift1 = 10, kGift2 = 20, kCountdown = 30, kClose = 31, kClaim = 32, kCell = 1000;

    static engine::Ptr<KeepTimeLayer> create();
    // Gifts already claimed.
    static int64_t stage();

    void claim();
    void giftDraw();
    int64_t secondsLeft() const { return seconds_; }
    engine::Ptr<ui::Widget> layout() const { return root_; }
    std::string describe() const override { return "KeepTimeLayer"; }

private:
    void build();
    void tick();
    void onReward(const class Reply& rewards);

    engine::Ptr<ui::Widget> root_;
    int64_t seconds_ = 0;
};
