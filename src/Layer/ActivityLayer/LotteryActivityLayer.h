// The prize wheel of eight sectors (cfg_wheel rows 1 to 8) that both
// turntable pages spin, with the booking of its prizes, and the older
// turntable whose spins are earned by recharging within the event's window
// (one per 10 of the sum). The server picks the prizes; the wheel turns 5 s
// and stops on the prize's sector, then the prizes are booked and flown in.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"

class Reply;
namespace ui {
class Widget;
}

namespace lottery {

inline constexpr float kTurnSeconds = 5.0f;

struct Prize {
    int64_t item = 0, count = 0;
};
// A prize list read whole: a damaged entry raises a GameError; the list
// ends before the first prize whose item id is no number.
std::vector<Prize> readPrizes(const Reply& list);
// The first sector showing that item, 1 when none does.
int stopSector(const std::optional<int64_t>& item);
// The item of the list's first or last prize, empty when it is no number.
std::optional<int64_t> prizeItem(const Reply& list, bool last);
// The offset within the sector, drawn from the generator seeded with the
// device time: turns in the same second draw the same.
int drawOffset(int64_t seedSeconds);
// The clockwise turn from rotation `current` that stops sector `sector`
// under the pointer: 3960 + (360 - c + t), t = offset + 45 (sector - 1).
float turnDegrees(float current, int sector, int offset);

// Draws the sectors; `older` names the count label and picture by tags 1, 2.
void fillSectors(const engine::Ptr<ui::Widget>& wheel, bool older);
// Turns the wheel to the sector, then runs done.
void turn(const engine::Ptr<engine::Node>& wheel, int sector, std::function<void()> done);
// Books the prizes and flies them in; `older` books equipment as an item.
void applyPrizes(const std::vector<Prize>& prizes, bool older);

} // namespace lottery

class LotteryActivityLayer : public ActivityPage {
public:
    static engine::Ptr<LotteryActivityLayer> create();

    bool isRuning = false;
    int64_t lotteryNum = 0;
    int64_t time = 0;
    engine::Ptr<ui::Widget> wheel() const { return wheel_; }
    engine::Ptr<ui::Widget> layout() const { return root_; }

private:
    void build();
    void onRecharge(const Reply& payload);
    void tick();
    void spin();
    void onSpin(const Reply& payload);
    void onExit() override;

    std::vector<lottery::Prize> data;
    bool turning_ = false;
    engine::Ptr<ui::Widget> root_, wheel_;
};
