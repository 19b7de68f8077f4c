// The spring-festival login gifts (said 40): the first gift claimable at
// once, the second from a time the server sets, counted down on the page.
// A claim credits the rewards and lights the turntable's red dot, since
// the gifts hold its tickets.
#pragma once

#include <array>

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"

class Reply;
namespace ui {
class Widget;
}

namespace spring {
// Button states: 1 claimable, 0 not yet, 2 claimed.
struct States {
    int first = 1, second = 0;
    int64_t opens = 0;
};
States states(const nlohmann::json* record, int64_t ts);
// Whether the tab's marks show (scanning the progress records in order).
bool marksShown(const nlohmann::json& records, int64_t ts);
} // namespace spring

class SpringLandingLayer : public ActivityPage {
public:
    static engine::Ptr<SpringLandingLayer> create(const engine::Ptr<engine::Node>& icon);
    engine::Ptr<ui::Widget> button(int gift) const { return buttons_[static_cast<size_t>(gift - 1)]; }
    engine::Ptr<ui::Widget> stamp(int gift) const { return stamps_[static_cast<size_t>(gift - 1)]; }
    engine::Ptr<ui::Widget> title(int gift) const { return titles_[static_cast<size_t>(gift - 1)]; }

private:
    void build();
    void setBtnState();
    void tick();
    void claim(int gift);
    void onClaim(int gift, const Reply& rewards);
    void springLandNewCheck();

    engine::Ptr<engine::Node> icon_;
    std::array<engine::Ptr<ui::Widget>, 2> buttons_, stamps_, titles_;
    bool isFirst = true;
    bool clock_ = false;
    int64_t left_ = 0;
};
