// The result the battle panel shows after a world-boss fight: the damage
// and coins, and after a loss the 60 s wait with the offer to end it for 10
// diamonds, which queues the next fight against the same boss; once the
// wait is over its button leads to the world-boss screen.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/scene/Layer.h"

class WorldBossCountLayer : public engine::Layer {
public:
    static constexpr int kPrice = 10;
    static engine::Ptr<WorldBossCountLayer> create();

    // leftTime and bossId come after a lost fight only.
    void setData(int64_t damage, int64_t coin, std::optional<int64_t> leftTime = std::nullopt,
                 std::optional<int64_t> bossId = std::nullopt);
    void RequestResetWorldBoss();

    // True while the wait runs and "ButtonLife" pays for ending it.
    bool paysToRevive() const { return sec; }
    engine::Ptr<engine::Node> layout() const { return layout_; }

private:
    void countdown();
    engine::Ptr<engine::Node> layout_;
    std::optional<int64_t> leftTime;
    std::optional<int64_t> bossId;
    bool sec = true;
};
