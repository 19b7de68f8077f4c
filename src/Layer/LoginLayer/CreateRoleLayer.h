// The older role-creation screen: three job figures side by side, a choice
// of man or woman, a name proposed by the game server and the same role
// request as the live screen. Nothing opens it; it is built to be a child of
// the login layer. Built from "SetRoleUI_1.json".
#pragma once

#include <array>
#include <string>

#include "engine/scene/Layer.h"

namespace ui {
class EditBox;
class Widget;
} // namespace ui
class LoginRole;

class CreateRoleLayer : public engine::Layer {
public:
    static constexpr int ChildPanelTag = 104;
    static constexpr int BtnCreateTag = 111;
    static constexpr int BtnRandomTag = 112;
    static constexpr int BtnWomanTag = 113;
    static constexpr int BtnManTag = 114;
    static constexpr int BtnLeftTag = 115;
    static constexpr int BtnRightTag = 116;
    static constexpr int ImgChooseBgTag = 117;

    static engine::Ptr<CreateRoleLayer> create();

    void chooseSex(int sex);
    // The left figure comes to the centre.
    void leftButton();
    // The right figure comes to the centre.
    void rightButton();
    void randomName();
    void createRole();
    void setName(const std::string& name);

    int centreJob() const { return jobs_[1]; }
    int sex() const { return sex_; }
    const std::string& textString() const { return textString_; }

private:
    void init();
    void buildFigures();
    void showDescription();
    void prompt(const std::string& text, engine::Node* on);

    engine::Ptr<ui::Widget> panel_;
    engine::Ptr<ui::EditBox> nameField_;
    engine::Ptr<engine::Node> description_;
    std::array<engine::Ptr<LoginRole>, 3> figures_{};
    std::array<int, 3> jobs_{2, 1, 3};
    int sex_ = 1;
    std::string textString_;
};
