// Small helpers the screens use on the widgets of their layouts: texts,
// colours and pictures set whatever the widget's class, a widget found by
// tag or name below a node, the one way a control takes a tap (its press
// feedback and sound as options),
// the chosen look of a tab, and a prompt box on the root layer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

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
// How a control answers a tap: the press feedback (it shrinks while held)
// and a sound on release, a row of the music table (0 for none).
struct Tap {
    bool feedback = true;
    int sound = 0;
};
// Makes the control touchable and runs the action on release, after the
// tap's sound; the feedback follows every touch event.
void onRelease(const engine::Ptr<engine::Node>& node, std::function<void()> action, Tap tap = {});
// The same with the action given the control tapped: a clone of the
// control carries the listener and is its own sender.
void onRelease(const engine::Ptr<engine::Node>& node, std::function<void(ui::Widget*)> action, Tap tap = {});
// The same with the action given its screen, which is held while the
// action runs; nothing happens once the screen has gone.
template <class Screen>
void onRelease(const engine::Ptr<engine::Node>& node, Screen& screen,
               std::type_identity_t<std::function<void(Screen&)>> action, Tap tap = {})
{
    onRelease(
        node,
        [weak = screen.template weakSelf<Screen>(), action = std::move(action)] {
            if (auto self = weak.lock())
                action(*self);
        },
        tap);
}
// The closing click on release, without the press feedback: the popups'
// close controls and the many plain taps that click the same.
void onClose(const engine::Ptr<engine::Node>& node, std::function<void()> action);
// The action that takes the node from its parent; nothing once it is gone.
std::function<void()> removing(engine::Node& node);
// A direct child or a descendant of that tag.
engine::Ptr<ui::Widget> child(const engine::Ptr<engine::Node>& node, int64_t tag);
engine::Ptr<ui::Widget> named(const engine::Ptr<engine::Node>& node, const std::string& name);
// Enabled and bright, or disabled and dimmed, as tabs show their choice.
void setChosen(const engine::Ptr<engine::Node>& button, bool chosen);
void prompt(const std::string& text, float seconds = 1.5f);
} // namespace zuvo_ui
