// The hub's recharge-total rewards page (event 39): a row a total, each
// claimed once.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/Shared/ActivityPage.h"

namespace ui {
class ScrollView;
class Widget;
} // namespace ui

class Activity_Lei : public ActivityPage {
public:
    static engine::Ptr<Activity_Lei> create();
    // Rebuilds every row from record_ and claimed_, so both must be set first.
    void initPanl();
    const std::vector<engine::Ptr<ui::Widget>>& rows() const { return rows_; }
    const std::vector<int64_t>& claimed() const { return claimed_; }
    std::string describe() const override { return "Activity_Lei"; }

private:
    void claim(int64_t pay);
    // template_ stays hidden and is cloned for each row.
    engine::Ptr<ui::Widget> panel_, template_;
    engine::Ptr<ui::ScrollView> list_;
    std::vector<engine::Ptr<ui::Widget>> rows_;
    // The record as received: arg2 holds the total, arg10 the claimed tiers.
    nlohmann::json record_;
    std::vector<int64_t> claimed_;
    // The tier whose reply is awaited; 0 after each rebuild.
    int64_t claiming_ = 0;
};
