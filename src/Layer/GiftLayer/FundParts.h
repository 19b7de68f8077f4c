// The fund's rules and what its two event pages share: both sell the one
// fund, show its rows' states and stack them in their lists.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Types.h"

namespace engine {
class Node;
}
namespace ui {
class ScrollView;
class Widget;
} // namespace ui

namespace funds {

inline constexpr int kVipNeeded = 2;
inline constexpr int64_t kPrice = 1000;

// The welfare tiers' states (0 not met, 1 claimable, 2 claimed) from the
// server's arg10 and the buyer count against each tier's pnum.
std::vector<int> welfareStates(const nlohmann::json& arg10, int64_t buyers, const std::vector<int64_t>& pnums);
// The buyer count as its four digit places show it.
int64_t shownBuyers(int64_t count);

enum class Gate { NeedVip, NeedDiamonds, Buy };
Gate purchaseGate(int64_t vip, int64_t diamonds);

struct GrowthRow {
    int level;
    int64_t diamonds;
};
inline constexpr std::array<GrowthRow, 6> kGrowthRows = {
    {{10, 500}, {20, 1000}, {25, 1500}, {30, 2000}, {35, 2500}, {40, 2500}}};
// Row states shown: 0 claimable, 1 not available, 2 claimed.
std::vector<int> growthStates(const nlohmann::json& record, int64_t ulv);

// The position of the first row not claimed, minus 1, at most cap.
int firstOpen(const std::vector<int>& states, int cap);
// The list's vertical percent that brings row f to the top; 0 while the
// rows do not fill the list.
float jumpPercent(int f, float rowH, size_t n, float listH);

// The purchase: VIP 2 and 1000 diamonds, then buyOpenFund; bought runs on success.
void buyFund(engine::Node* owner, std::function<void()> bought);

void setDot(const engine::WeakPtr<engine::Node>& tab, const char* key, bool lit);

void stack(const engine::Ptr<ui::ScrollView>& list, const std::vector<engine::Ptr<ui::Widget>>& rows, float rowH);

void showState(const engine::Ptr<ui::Widget>& row, int state);

} // namespace funds
