// The guild altar ("AltarGuild.json"): the three buffs of cfg_guildbuff,
// each bought or prolonged for 1800 s of contribution, with its time left
// counting down while the popup is open. AltarGuildTime keeps the end
// times across openings, since a purchase does not reach the guild record.
#pragma once

#include <array>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class AltarGuild : public engine::Layer {
public:
    static constexpr int kBuffs = 3;
    static constexpr int64_t kBuyTime = 1800;

    static engine::Ptr<AltarGuild> create();
    void onExit() override;

    void buy(int k);
    bool active(int k) const { return left_[static_cast<size_t>(k - 1)] > 0; }
    int64_t secondsLeft(int k) const { return left_[static_cast<size_t>(k - 1)]; }
    engine::Ptr<ui::Widget> row(int k) const { return rows_[static_cast<size_t>(k - 1)]; }
    engine::Ptr<engine::Node> layout() const { return layout_; }

private:
    void requestRank();
    void showRow(int k);
    void expire(int k);
    void tick(int k);

    std::array<int64_t, kBuffs> left_{};
    std::array<engine::Ptr<ui::Widget>, kBuffs> rows_{};
    engine::Ptr<engine::Node> layout_;
};
