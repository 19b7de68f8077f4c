// The holiday turntable (said 29): a single spin for a wheel ticket (item
// 30006) while one is held, else 20 diamonds; ten spins for 180 diamonds.
// The charge is booked when the server's prizes arrive, the wheel turns to
// the last prize's sector, and the prizes are booked after the turn.
#pragma once

#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/ActivityLayer/LotteryActivityLayer.h"

class LotteryActivityLayer_new : public ActivityPage {
public:
    static engine::Ptr<LotteryActivityLayer_new> create(const engine::Ptr<engine::Node>& icon);

    // The spin's parameter and payment mode (0 ticket, 1 20 diamonds, 2 180).
    struct Spin {
        const char* param;
        int mode;
    };
    static Spin spinFor(bool ten, double tickets);

    bool isRuning = false;
    nlohmann::json commData = {{"itemid", "30006"}, {"said", "29"}, {"itemCount", "0"}};
    engine::Ptr<ui::Widget> wheel() const { return wheel_; }
    engine::Ptr<ui::Widget> layout() const { return root_; }

private:
    void build();
    void setChargeUI();
    void spin(bool ten);
    void onSpin(int mode, const Reply& payload);
    void onExit() override;

    std::vector<lottery::Prize> data;
    bool turning_ = false;
    engine::Ptr<engine::Node> icon;
    engine::Ptr<ui::Widget> root_, wheel_;
};
