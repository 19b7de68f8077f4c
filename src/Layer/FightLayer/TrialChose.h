// The grid of one trial kind's difficulties, on "UITrial.json": it checks
// the level, the attempts and the food and queues the trial fight (type 8) in
// the battle panel.
#pragma once

#include <cstdint>

#include "Layer/MainLayer/ContentLayer.h"

namespace ui {
class Widget;
}

class TrialChose : public engine::Layer {
public:
    // The popup of the kind chosen on the trial screen.
    static engine::Ptr<TrialChose> create();

    // The cells, in the order of the kind's rows.
    const std::vector<engine::Ptr<ui::Widget>>& cells() const { return cells_; }
    engine::Ptr<engine::Node> layout() const { return layout_; }
    // What a tap on the cell of that trial does: a prompt, or the fight queued.
    void choose(int64_t trialId);

private:
    int kind_ = 0;
    engine::Ptr<engine::Node> layout_;
    std::vector<engine::Ptr<ui::Widget>> cells_;
};
