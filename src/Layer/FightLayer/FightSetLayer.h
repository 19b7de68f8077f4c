// The settings popup: the auto-sell level the server keeps and the four
// switches kept on the device (chat, system messages, music, sound). It
// works on copies and applies them all when left through confirm, save or
// close. Built from "FightSetUI_1.json".
#pragma once

#include "engine/scene/Layer.h"

namespace ui {
class CheckBox;
}

class FightSetLayer : public engine::Layer {
public:
    static engine::Ptr<FightSetLayer> create();

    int sellStar = 0;
    bool isShowChat = true;
    bool isShowMessage = true;
    bool isyinyue = true;
    bool isyinxiao = true;

    // Quality box n (1 white .. 4 purple): clears it and all above when marked, else marks it and all below.
    void changeStar(int n);
    void apply();
    void showBtn();
    engine::Ptr<engine::Node> layout() const { return layout_; }

private:
    void initPanel();
    void initButton();
    engine::Ptr<ui::CheckBox> box(int64_t tag) const;
    engine::Ptr<engine::Node> layout_;
};
