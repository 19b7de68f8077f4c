// The lower half of the battle panel: the camp panel (the camp service's,
// none without it), which the player mostly sees and uses there, and above
// it the battle text log. Made once with the battle panel and kept as long
// as it.
#pragma once

#include <string>

#include "engine/scene/Layer.h"

class FightDescribeLayer;
namespace ui {
class Widget;
}

class FightBottomLayer : public engine::Layer {
public:
    // Where the battle panel keeps the log layer.
    static constexpr engine::Vec2 kLogLayerAt{0, 500};
    // Where the panel puts this layer: at the panel's origin, so the camp
    // panel fills the lower half and the log view (at y 1270 of this layer)
    // waits above the screen with the strip, never over the camp panel's
    // controls, the popups or the guide.
    static constexpr engine::Vec2 kAt{0, 0};

    static engine::Ptr<FightBottomLayer> create();

    void addFighterText(const std::string& text, int gap);
    void refreshText();

    // The panel's strip picture moves the log: a touch that ends while the
    // strip is still brings the log to its place and lifts the strip.
    void onStripTouchEnded(ui::Widget* strip);

    engine::Ptr<engine::Node> blunderMainLayer() const { return blunderMainLayer_; }
    engine::Ptr<FightDescribeLayer> fightDescribeLayer() const { return fightDescribeLayer_; }

private:
    engine::Ptr<engine::Node> blunderMainLayer_;
    engine::Ptr<FightDescribeLayer> fightDescribeLayer_;
};
