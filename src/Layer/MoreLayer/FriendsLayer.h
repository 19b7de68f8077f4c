// The friends panel of the system menu, on "MoreUI_4.json": it holds only its
// close button.
#pragma once

#include <string>

#include "engine/scene/Layer.h"
#include "ui/Widget.h"

class FriendsLayer : public engine::Layer {
public:
    static engine::Ptr<FriendsLayer> create();
    engine::Ptr<ui::Widget> layout() const { return root_; }
    std::string describe() const override { return "FriendsLayer"; }

private:
    engine::Ptr<ui::Widget> root_;
};
