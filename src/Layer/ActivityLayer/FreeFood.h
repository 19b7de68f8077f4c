// Free food: twice a day (hours 12-13 and 18-19 of User.ts in the device's
// time zone) the player collects the food the server grants. The hub page
// (said 99) and the popup with its close button behave alike.
#pragma once

#include <cstdint>
#include <string>

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class Text;
class Widget;
}

namespace freefood {
// Seconds to the next window's opening, less one, at this local time.
int64_t countdown(int hour, int minute, int second);
} // namespace freefood

class Activity_zaixian : public ActivityPage {
public:
    // Layout tags: countdown label, food picture, claim button, close button.
    static constexpr int64_t kCountdown = 10, kFood = 11, kClaim = 12, kClose = 13;

    static engine::Ptr<Activity_zaixian> create();

    void claim();
    void tick();
    engine::Ptr<ui::Widget> layout() const { return root_; }
    std::string describe() const override { return "Activity_zaixian"; }

protected:
    void build(const std::string& file, float foodX);
    void showClaim(bool shown);

    engine::Ptr<ui::Widget> root_;
    float foodX_ = 280;
    bool pending_ = false;
};

class FreeFood : public Activity_zaixian {
public:
    static engine::Ptr<FreeFood> create();
    std::string describe() const override { return "FreeFood"; }
};
