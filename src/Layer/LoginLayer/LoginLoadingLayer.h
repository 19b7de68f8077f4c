// The animated camp scene that covers the login screen while the loading
// chain runs, with a gameplay tip that changes every 3 s.
// Built from "LoadingUI.json".
#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace ui {
class Widget;
}

class LoginLoadingLayer : public engine::Layer {
public:
    static engine::Ptr<LoginLoadingLayer> create();

    // Builds the tip line and starts its change every 3 s.
    void setBottomTitle();
    // The tip shown now.
    const std::string& tipText() const { return tip_; }

private:
    void init();
    void birdFunc();
    void niaoshiFunc();
    void hopItems();
    void addFireflyAnimation();
    void showRandomTip();

    engine::Ptr<ui::Widget> pannel_;
    engine::Ptr<engine::Node> sceneNode_;
    engine::Ptr<engine::Node> bird_;
    engine::Ptr<engine::Node> ns_;
    engine::Ptr<engine::Node> shenglvehao_;
    engine::Ptr<engine::Node> fireflyLayer_;
    engine::Ptr<engine::Node> blackImage_;
    engine::Ptr<engine::Node> tipLine_;
    std::string tip_;
    int hopTurn_ = 0;
};
