// The rules of the hub's recharge event pages and what they share: today's
// recharge, their layouts, their end dates and the lines a claim shows.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace engine {
class Node;
}
namespace ui {
class Text;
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

int64_t todayPay();

int64_t deviceNow();

engine::Ptr<ui::Widget> loadPage(engine::Node& page, const char* file);

// Three pieces side by side, centred as a group on the span's middle.
void placeGroup(const std::vector<engine::Ptr<engine::Node>>& pieces, float middle, float y);

engine::Ptr<ui::Text> bigText(const std::string& text);

void showLines(const std::vector<std::string>& lines);

// The endts label of an event: days, hours and minutes left, or the no-end text.
std::string endLabel(const nlohmann::json& definition, const char* noEnd, bool leadIn);

} // namespace recharge
