// The promotion popup the robbery result opens when the cup total reaches a
// higher military rank, on "JunXianUpUI.json": the new rank and its rewards.
// It sends no request.
#pragma once

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class JunxianUpLayer : public engine::Layer {
public:
    static engine::Ptr<JunxianUpLayer> create(double cups);
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    void init(double cups);
    engine::Ptr<ui::Widget> layout_;
};
