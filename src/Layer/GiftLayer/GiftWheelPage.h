// The container's spinning wheel (202), which no tab opens.
#pragma once

#include "Layer/GiftLayer/Activity_gift.h"

class GiftWheelPage : public GiftPage {
public:
    void drawRow(const nlohmann::json& row) override; // setLotteryUI
    // The wheel's turn towards sector 6 (r from 1 to 44).
    static float turnTo(float rotation, int r);
};
