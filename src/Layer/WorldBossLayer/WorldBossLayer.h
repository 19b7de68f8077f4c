// An earlier world-boss screen that nothing in the client opens, on
// "WorldBossUI.json": it lists the bosses in rows rebuilt on every poll, polls
// at any hour as a repeating action of its own, and waits 300 s before a
// revive; its create makes no layer.
#pragma once

#include <cstdint>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class WorldBossLayer : public engine::Layer {
public:
    static constexpr int kPollTag = 24201;
    static constexpr int kReviveTag = 24202;
    // Makes no layer.
    static engine::Ptr<WorldBossLayer> create() { return nullptr; }

    void setLayer();
    void unInit();
    void refreshPaihang();
    void giftNewIcon();
    // Shows the revive panel while own ts + 300 is ahead of the server time.
    void setTimeShow();
    void joinWorldBoss(int64_t bossId);

    bool reviveShown() const { return isTimeShow; }
    engine::Ptr<engine::Node> layout() const { return layout_; }

private:
    void poll();
    void refreshList();
    void onChallenge(int64_t bossId);

    bool isTimeShow = false;
    int64_t leftTime = 0;
    engine::Ptr<engine::Node> layout_;
    engine::Ptr<ui::Widget> rank_;
};
