// Small helpers the screens use on the widgets of their layouts: texts,
// colours and pictures set whatever the widget's class, a widget found by
// tag or name below a node, the press feedback with the action on release,
// the chosen look of a tab, and a prompt box on the root layer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace engine {
class Node;
}
namespace ui {
class Widget;
}

namespace zuvo_ui {
void setText(const engine::Ptr<engine::Node>& node, const std::string& text);
void setTextColour(const engine::Ptr<engine::Node>& node, uint8_t r, uint8_t g, uint8_t b);
void loadImage(const engine::Ptr<engine::Node>& node, const std::string& file);
// Press feedback on every touch event and the action on release.
void onRelease(const engine::Ptr<engine::Node>& node, std::function<void()> action);
// A popup's close control: the closing sound and the action on release.
void onClose(const engine::Ptr<engine::Node>& node, std::function<void()> action);
// A direct child or a descendant of that tag.
engine::Ptr<ui::Widget> child(const engine::Ptr<engine::Node>& node, int64_t tag);
engine::Ptr<ui::Widget> named(const engine::Ptr<engine::Node>& node, const std::string& name);
// Enabled and bright, or disabled and dimmed, as tabs show their choice.
void setChosen(const engine::Ptr<engine::Node>& button, bool chosen);
void prompt(const std::string& text, float seconds = 1.5f);
} // namespace zuvo_ui
