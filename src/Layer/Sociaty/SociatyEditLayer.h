// The guild notice editor, on "SociatyEditUI_8.json", a child of the
// officers' management popup.
#pragma once

#include "engine/scene/Layer.h"

namespace ui {
class EditBox;
class Widget;
} // namespace ui

class SociatyEditLayer : public engine::Layer {
public:
    static constexpr int kPanelTag = 1000, kHeadingTag = 7007, kTextBgTag = 7008, kCloseTag = 7006, kConfirmTag = 7010;
    static constexpr int kMaxLength = 400;

    static engine::Ptr<SociatyEditLayer> create();
    void confirm();
    engine::Ptr<ui::EditBox> field() const { return field_; }

private:
    engine::Ptr<ui::EditBox> field_;
};
