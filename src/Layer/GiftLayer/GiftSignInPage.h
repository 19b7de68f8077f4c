// The container's daily sign-in calendar (100), which no tab opens: today's
// sign-in and the make-up of the days missed.
#pragma once

#include <vector>

#include "Layer/GiftLayer/Activity_gift.h"

namespace gifts {

struct SignInDay {
    int today = 1;
    int month = 1;
    bool todaySigned = false;
    int firstMissed = -1; // the make-up button's tag
    int missed = 0;
};
// The calendar of `des` flags (one per day) for the day of `ts` in the device's zone.
SignInDay signInDay(int64_t ts, const std::vector<std::string>& flags);

} // namespace gifts

class GiftSignInPage : public GiftPage {
public:
    // The endless frame animation on today's cell while today is unsigned.
    static constexpr const char* kTodayFrames = "today_frames";
    void drawPayload(const nlohmann::json& payload) override; // qiandaoPanl
    void QiandaoFunc(int day);
    const std::vector<engine::Ptr<ui::Widget>>& cells() const { return m_qiandaos; }
    engine::Ptr<ui::Widget> makeUpButton() const;

private:
    std::vector<engine::Ptr<ui::Widget>> m_qiandaos;
};
