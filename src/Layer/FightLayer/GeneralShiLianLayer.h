// The trial screen, content layer 29, on "GeneralShilianUI.json": the four
// kinds with their attempts left and the drop preview; a kind's picture opens
// the grid of its difficulties. The server counts the attempts; each visit
// asks it again.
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
