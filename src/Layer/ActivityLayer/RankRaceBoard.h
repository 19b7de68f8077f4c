// The rank race's board, drawn by its page and its content layer: the level
// board every day and the board of the day's race (power on days 1 to 3,
// arena on 4 and 5, cups on 6 and 7) as tabs, each with its reward tiers,
// board, own standing and a countdown (UTC+8) to the board's close, after
// which the race data is asked again.
#pragma once

#include <array>
#include <string>

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"
#include "Layer/MainLayer/ContentLayer.h"

namespace ui {
class Widget;
}

namespace rankrace {

// Whether tab 1 to 4 shows on that race day.
bool tabShown(int tab, int64_t day);
// Seconds until the tab's board closes at server time ts (UTC+8 days).
int64_t secondsLeft(int tab, int64_t day, int64_t ts);
// Hours not wrapped at 24: "%02d:%02d:%02d".
std::string clockText(int64_t seconds);
// "*%d" below 10000, else "*%dw".
std::string countText(int64_t count);

} // namespace rankrace

// The board both screens draw.
class RankRaceBoard {
public:
    virtual ~RankRaceBoard();
    int selectedTab() const { return selected_; }
    engine::Ptr<ui::Widget> tabPanel(int tab) const;
    engine::Ptr<ui::Widget> tabButton(int tab) const;
    bool countdownRunning(int tab) const { return timers_[static_cast<size_t>(tab - 1)] != 0; }
    void UninitListener();

protected:
    void initUI(const engine::Ptr<ui::Widget>& root, int tierRows, engine::Node* owner);
    void setRankSelect(int tab);
    void getData();
    void initPanelWithInfo();
    void initSubPanel(int tab, int64_t seconds, const nlohmann::json& list, const nlohmann::json& own);

    engine::Ptr<ui::Widget> root_;
    engine::Node* owner_ = nullptr;
    int tierRows_ = 16;
    int selected_ = 0;
    std::array<int, 4> timers_{};
    std::array<int64_t, 4> left_{};
};
