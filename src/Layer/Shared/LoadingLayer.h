// The busy overlay shown while a server request is out: it swallows every
// touch from its first frame, and after 0.2 s dims the window and shows a
// running figure beside a bouncing caption.
#pragma once

#include "engine/scene/Layer.h"

class LoadingLayer : public engine::Layer {
public:
    static constexpr float kVisualDelay = 0.2f;
    static engine::Ptr<LoadingLayer> create();
    bool visualsShown() const { return shade_ != nullptr; }

private:
    void buildVisuals();
    void jumpNext();

    engine::Ptr<engine::Node> shade_;
    std::vector<engine::Ptr<engine::Node>> caption_;
    float jumpHeight_ = 0;
};
