// The VIP welfare list: for each VIP level 1 to 15 the rewards of
// cfg_vipfuli, the player's own level highlighted, and one claim of that
// level's rewards. No screen opens it.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class ListView;
class Widget;
}

class Activity_6 : public ActivityPage {
public:
    // Layout tags: the list, the claim button and the row template (with
    // its level label 1 and reward slots 11 to 14).
    static constexpr int64_t kList = 10, kClaim = 11, kTemplate = 12, kLevel = 1, kSlot = 10;

    static engine::Ptr<Activity_6> create();

    void claim();
    engine::Ptr<ui::ListView> list() const { return list_; }
    // The rewards of the player's level (soul fragments apart).
    const std::map<int64_t, int64_t>& rewards() const { return rewards_; }
    std::optional<int64_t> soulReward() const { return soul_; }
    std::string describe() const override { return "Activity_6"; }

private:
    void build();

    engine::Ptr<ui::ListView> list_;
    std::map<int64_t, int64_t> rewards_;
    std::optional<int64_t> soul_;
};
