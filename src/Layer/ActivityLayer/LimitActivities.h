// The limited-time discount shop (said 5): three goods for diamonds, each
// with a stock kept on the activity's definition and a limit of 10
// purchases per player (the progress record of activity 5), and a
// countdown to the activity's end.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class ListView;
class Text;
class Widget;
}

struct DiscountGoods {
    int item = 0, count = 0, oldprice = 0, newprice = 0, stock = 0, limit = 10;
};

class LimitActivities : public ActivityPage {
public:
    // Layout tags: the list, the cell template (stock 1, purchases left 2,
    // list price 3, price 4, icon 5, count 6, buy button 7), the countdown.
    static constexpr int64_t kList = 10, kTemplate = 11, kCountdown = 12, kStock = 1, kLeft = 2, kOldPrice = 3,
                             kNewPrice = 4, kIcon = 5, kCount = 6, kBuy = 7;

    static const DiscountGoods& goods(int sort);
    // "%d:%02d:%02d" of hours, minutes and seconds.
    static std::string clockText(int64_t seconds);

    static engine::Ptr<LimitActivities> create();
    // The local checks, then the request; the text of a local refusal.
    void buy(int sort);
    engine::Ptr<ui::ListView> list() const { return list_; }
    int64_t timeLeft() const { return time; }
    std::string describe() const override { return "LimitActivities"; }

private:
    void build();
    void initList();
    void tick();
    int64_t bought(int sort) const;

    std::array<int64_t, 3> stocks_{};
    nlohmann::json lingqu;
    int64_t time = 0;
    engine::Ptr<ui::ListView> list_;
    engine::Ptr<ui::Widget> template_;
    engine::Ptr<ui::Text> countdown_;
};
