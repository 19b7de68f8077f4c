// The camp's action-point popup ("ActionDetail.json"): the points left and
// the time to the next one, filled once when it opens.
#pragma once

#include "engine/scene/Layer.h"

namespace ui {
class Text;
class Widget;
} // namespace ui

class ActionDetail : public engine::Layer {
public:
    static constexpr int kCloseTag = 314, kLeftTag = 315, kNextTag = 316;
    static engine::Ptr<ActionDetail> create();
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    engine::Ptr<ui::Widget> layout_;
};
