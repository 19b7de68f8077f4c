// The trials: the trial screen, content layer 29 ("GeneralShilianUI.json"),
// shows the four kinds with their attempts left and the drop preview; a
// kind's picture opens TrialChose ("UITrial.json"), the grid of that kind's
// difficulties, which checks the level, the attempts and the food and
// queues the trial fight (type 8) in the battle panel. The server counts
// the attempts; each visit asks it again.
#pragma once

#include <cstdint>

#include "Layer/MainLayer/ContentLayer.h"

namespace ui {
class Widget;
}

class GeneralShiLianLayer : public ContentLayer {
public:
    static constexpr int kContentId = 29;
    static constexpr int kPanelTag = 1000;
    static constexpr int kKindImageTag = 1010; // + kind
    static constexpr int kTimesLabelTag = 1020; // + kind
    static constexpr int kPreviewTag = 1005;

    static engine::Ptr<GeneralShiLianLayer> create();

    void setLayer() override;
    void unInit() override;
    // Asks for the attempts again (also the re-show hook).
    void setData();
    // The four attempt labels.
    void setTimesNum();
    engine::Ptr<engine::Node> layout() const { return layout_; }

private:
    void setUI();
    void openKind(int kind);

    int generation_ = 0;
    engine::Ptr<engine::Node> layout_;
    engine::Ptr<ui::Widget> panel_;
};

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
