// The banner the battle panel plays at each switch of the fight loop:
// kind 1 announces that fighting starts again, kind 2 that the party rests.
// Built from "StartFightUI.json".
#pragma once

#include "ui/Widget.h"

class StartFightUI : public engine::Node {
public:
    static constexpr int kFightAgain = 1, kResting = 2;
    static engine::Ptr<StartFightUI> create(int kind);

    // The entrance of the three pieces; a resting banner's pieces leave
    // together 1.5 s after it starts.
    void startAction();

    engine::Ptr<engine::Node> figure() const { return figure_; }
    engine::Ptr<engine::Node> horn() const { return horn_; }
    engine::Ptr<engine::Node> text() const { return text_; }

private:
    int kind_ = kFightAgain;
    engine::Ptr<engine::Node> figure_, horn_, text_;
};
