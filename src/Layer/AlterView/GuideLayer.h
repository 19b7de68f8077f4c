// The tutorial text overlay: one sentence of cfg_tutorial beside a picture
// over a dimmed window; a tap anywhere closes it and reaches nothing below.
#pragma once

#include "engine/scene/Layer.h"

namespace engine {
class Label;
}

class GuideLayer : public engine::Layer {
public:
    // Shows the cfg_tutorial row whose id is type (no row: no text).
    static engine::Ptr<GuideLayer> create(int type);
    // Saves the guide step with setGuide; on the reply User.guideInfo takes
    // the step, the loading overlay goes, a failure's message shows for
    // 1.5 s on the root layer and the layer closes.
    void setGuide(int step);

    int type() const { return type_; }
    const engine::Ptr<engine::Label>& text() const { return text_; }
    std::string describe() const override { return "GuideLayer " + std::to_string(type_); }

private:
    void init(int type);

    int type_ = 0;
    engine::Ptr<engine::Label> text_;
};
