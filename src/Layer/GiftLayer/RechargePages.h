// The hub's recharge event pages: daily recharge tiers (event 4), daily
// red packets (12), recharge rebate (8), monthly-card promotion (26) and
// recharge-total rewards (39).
// Published for other families.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "Layer/ActivityLayer/ActivityPage.h"

namespace ui {
class ScrollView;
class Widget;
} // namespace ui

namespace recharge {

inline constexpr int64_t kDailyTiers[] = {100, 500, 1000, 3000, 5000};
inline constexpr int64_t kPacketThresholds[] = {100, 600, 1600};
inline constexpr int64_t kPromotionSteps[] = {500, 1000, 2888, 3888, 5888};

// A progress record of the day stamped at `stamp`: today's while stamp +
// 86400 is later than the device's time.
bool sameDay(int64_t stamp, int64_t deviceNow);

int reachedTiers(int64_t total);
// The tiers to claim: the reached ones not flagged today (arg2 to arg6).
std::vector<int64_t> dailyClaims(int64_t total, const nlohmann::json* record, int64_t deviceNow);

// Packets open today and the shortfall to the next threshold (none from 1600).
int packetsOpen(int64_t total);
std::optional<int64_t> packetShortfall(int64_t total);
struct PacketState {
    bool notice;  // the bottom notice shown
    bool canOpen; // the open button works
    bool shortfallLine;
};
PacketState packetState(int64_t total, const nlohmann::json* record, int64_t deviceNow);

int64_t rebate(int64_t amount);
std::optional<int64_t> nextPromotionStep(int64_t amount);

// days + ID2253 + hours + ID2254 + minutes + ID2255 of r seconds.
std::string timeLeft(int64_t seconds);

} // namespace recharge

class Activity_9 : public ActivityPage {
public:
    static engine::Ptr<Activity_9> create();
    const std::vector<int64_t>& claims() const { return claims_; }
    engine::Ptr<ui::Widget> claimButton() const { return button_; }
    std::string describe() const override { return "Activity_9"; }

private:
    void claim();
    engine::Ptr<ui::Widget> panel_, button_;
    std::vector<int64_t> claims_;
};

class Activity_7 : public ActivityPage {
public:
    static engine::Ptr<Activity_7> create(const nlohmann::json& definition);
    void updateBottom();
    engine::Ptr<ui::Widget> openButton() const { return button_; }
    engine::Ptr<ui::Widget> packet() const { return packet_; }
    engine::Ptr<ui::Widget> shortfallLine() const { return line_; }
    std::string describe() const override { return "Activity_7"; }

private:
    void open();
    engine::Ptr<ui::Widget> panel_, button_, packet_, notice_, line_;
};

class Activity_5 : public ActivityPage {
public:
    static engine::Ptr<Activity_5> create(const nlohmann::json& definition);
    engine::Ptr<ui::Widget> layout() const { return panel_; }
    std::string describe() const override { return "Activity_5"; }

private:
    engine::Ptr<ui::Widget> panel_;
};

class Activity_11 : public ActivityPage {
public:
    static engine::Ptr<Activity_11> create();
    engine::Ptr<ui::Widget> layout() const { return panel_; }
    std::string describe() const override { return "Activity_11"; }

private:
    engine::Ptr<ui::Widget> panel_;
};

class Activity_Lei : public ActivityPage {
public:
    static engine::Ptr<Activity_Lei> create();
    void initPanl();
    const std::vector<engine::Ptr<ui::Widget>>& rows() const { return rows_; }
    const std::vector<int64_t>& claimed() const { return claimed_; }
    std::string describe() const override { return "Activity_Lei"; }

private:
    void claim(int64_t pay);
    engine::Ptr<ui::Widget> panel_, template_;
    engine::Ptr<ui::ScrollView> list_;
    std::vector<engine::Ptr<ui::Widget>> rows_;
    nlohmann::json record_;
    std::vector<int64_t> claimed_;
    int64_t claiming_ = 0;
};
