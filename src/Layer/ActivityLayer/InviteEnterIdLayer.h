// The popup in which an invited player names the inviter's id; an accepted
// id pays the invited player's reward and announces kInviteSuccessed.
#pragma once

#include <string>

#include "engine/scene/Layer.h"

namespace ui {
class EditBox;
class Widget;
} // namespace ui

class InviteEnterIdLayer : public engine::Layer {
public:
    static engine::Ptr<InviteEnterIdLayer> create();
    engine::Ptr<ui::EditBox> idBox() const { return box_; }
    engine::Ptr<ui::Widget> root() const { return root_; }
    std::string describe() const override { return "InviteEnterIdLayer"; }

private:
    void build();
    void confirm();

    engine::Ptr<ui::Widget> root_;
    engine::Ptr<ui::EditBox> box_;
};
