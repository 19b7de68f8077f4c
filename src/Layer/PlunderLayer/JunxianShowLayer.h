// The military-rank popups, from "JunxianShowUI.json" and "JunXianUpUI.json":
// the rank table the camp panel's rank icon opens (the current rank, the
// next rank and its threshold, the current rank's rewards, a help page),
// and the promotion the robbery result opens when the cup total reaches a
// higher rank (the new rank and its rewards). Neither sends a request;
// the rank table shows the camp record as it was when it opened.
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

class JunxianUpLayer : public engine::Layer {
public:
    static engine::Ptr<JunxianUpLayer> create(double cups);
    engine::Ptr<ui::Widget> layout() const { return layout_; }

private:
    void init(double cups);
    engine::Ptr<ui::Widget> layout_;
};
