// The screen on which a player without a role picks one of three jobs on a
// carousel, takes the proposed random name or types one, and creates the
// role; the login chain then goes on with its generals step.
// Built from "CreateRole.json".
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "engine/scene/Layer.h"

namespace ui {
class EditBox;
class Widget;
} // namespace ui
namespace engine {
class Sprite;
}

class CreateNewRoleLayer : public engine::Layer {
public:
    static engine::Ptr<CreateNewRoleLayer> create();

    // Display width: one unit a byte below 0x80, two for a three-byte character.
    static int nameWidth(const std::string& text);

    void LeftMoveRole();
    void RightMoveRole();
    // Draws a new name from cfg_autopre + cfg_autoname.
    void randomName();
    // The name field's text confirmed (the return key); false when the name
    // rule refused it and the last good name came back.
    bool confirmTypedName(const std::string& text);
    // Whether the name field's fonts draw every character (emoji they do
    // not: a typed one is refused at once with the name rule's prompt).
    static bool drawable(std::string_view text);
    void checkTyped(const std::string& text);
    // Checks the shown name and sends setUinfo; a tap while one is out does
    // nothing.
    void createRole();
    bool isCreating() const { return creating_; }

    int centreJob() const;
    int centreSex() const;
    const std::string& textString() const { return textString_; }
    engine::Ptr<ui::EditBox> nameField() const { return nameField_; }
    engine::Ptr<ui::Widget> childPanel() const { return panel_; }
    // The figures in the left, centre and right slots.
    std::array<engine::Ptr<engine::Sprite>, 3> figures() const { return {role_1, role_2, role_3}; }

private:
    void init();
    void moveRoles(bool left);
    void placeFigures(bool animate);
    void showDescription();
    void plateEffect();
    void prompt(const std::string& text, engine::Node* on);

    engine::Ptr<ui::Widget> layout_;
    engine::Ptr<ui::Widget> panel_;
    engine::Ptr<ui::EditBox> nameField_;
    engine::Ptr<engine::Node> description_;
    engine::Ptr<engine::Sprite> role_1, role_2, role_3;
    std::string textString_;
    std::string oldString_;
    std::string typed_; // the field's text before the last key
    size_t Countpre = 0;
    size_t Countname = 0;
    bool creating_ = false;
};
