// The military-rank table the camp panel's rank icon opens, on
// "JunxianShowUI.json": the current rank, the next rank and its threshold,
// the current rank's rewards and a help page. It sends no request and shows
// the camp record as it was when it opened.
#pragma once

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class JunxianShowLayer : public engine::Layer {
public:
    static engine::Ptr<JunxianShowLayer> create();
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    void init();
    engine::Ptr<ui::Widget> layout_;
};
