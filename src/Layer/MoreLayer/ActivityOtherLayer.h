// The seven-day open-server carnival (content layer 23): the tasks of each
// day with their states, claims of the current day's finished tasks, and
// the countdown to the day's end, after which the state is asked again.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/MainLayer/ContentLayer.h"

class Reply;
namespace ui {
class ListView;
class Widget;
}

namespace carnival {

// What a task row shows.
struct RowLook {
    bool button = false;    // the claim button is shown
    bool touchable = false; // ... and can be touched
    bool pastMark = false;
    bool claimedMark = false;
};
// Row of day `day` with state s while the current day is `current`.
RowLook rowLook(int day, int current, int64_t state);

// The header over day `day`.
struct HeaderLook {
    bool countdown = false;
    const char* title = nullptr; // language id, none: hidden
    bool endedMark = false;
};
HeaderLook headerLook(int day, int current);

// "%02d:%02d:%02d" of seconds.
std::string clockText(int64_t seconds);

} // namespace carnival

class ActivityOtherLayer : public ContentLayer {
public:
    static constexpr int64_t kPanelTag = 1000;
    static constexpr int64_t kListTag = 2001;
    static constexpr int64_t kTitleTag = 1002;
    static constexpr int64_t kCountdownTag = 6001;
    static constexpr int64_t kEndedTag = 6002;
    static constexpr int64_t kFirstDayTag = 1003;
    static constexpr int64_t kRowTag = 3000;

    static engine::Ptr<ActivityOtherLayer> create();

    void setLayer() override;
    void unInit() override;

    int selectedDay() const { return day_; }
    int64_t secondsLeft() const { return seconds_; }
    engine::Ptr<ui::Widget> layout() const { return layout_; }
    engine::Ptr<ui::ListView> list() const { return list_; }
    void selectDay(int day);

private:
    void requestInfo();
    void onInfo(const Reply& payload);
    void fill(int day);
    void claim(const engine::Ptr<ui::Widget>& button, int task);
    void tick();

    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::Widget> panel_;
    engine::Ptr<ui::ListView> list_;
    nlohmann::json record_;
    int day_ = 1;
    int64_t seconds_ = 0;
    bool clock_ = false;
    engine::WeakPtr<ui::Widget> claiming_;
};
