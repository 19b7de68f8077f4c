// The container's boss-kill gift (104), which no tab opens.
#pragma once

#include "Layer/GiftLayer/Activity_gift.h"

class GiftBossPage : public GiftPage {
public:
    void drawRow(const nlohmann::json& row) override; // setJisha
};
