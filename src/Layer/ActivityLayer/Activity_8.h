// The diamond lucky draw (said 11): a single draw, free three times and
// then 50 diamonds, or ten draws for 480, at most 200 draws in all. The
// server picks the rewards and keeps the counts; the page charges the
// diamonds, books the rewards and lists them in a prompt.
#pragma once

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class Text;
class Widget;
} // namespace ui

namespace luckydraw {
inline constexpr int kFreeDraws = 3, kAllowance = 200, kSinglePrice = 50, kTenPrice = 480;
struct Counters {
    int64_t freeLeft = kFreeDraws, drawsLeft = kAllowance;
};
// From the progress record of event 11 (null: none yet).
Counters counters(const nlohmann::json* record);
// The diamonds a draw costs with that many free draws left before it.
int64_t charge(int touchId, int64_t freeLeft);
// "剩余X天X时X分" to the end, or the open-ended text for end 0.
std::string timeLeft(int64_t endts, int64_t now);
} // namespace luckydraw

class Activity_8 : public ActivityPage {
public:
    static engine::Ptr<Activity_8> create(const nlohmann::json& definition);

    engine::Ptr<ui::Widget> widget(const std::string& name) const;
    engine::Ptr<ui::Widget> preview() const { return preview_; }
    int touchId = -1;
    int touchId2 = 1;
    int64_t onceFreeTimes = luckydraw::kFreeDraws;

private:
    void build();
    void updateLabel();
    void draw(int kind);

    nlohmann::json data;
    engine::Ptr<ui::Widget> root_, preview_;
};
