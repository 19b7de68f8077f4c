// The login screen's prompt, dialog and busy overlay: plain widgets that
// stand in until the shared prompt box, alter view and loading layer of
// the main screen's modules are in the tree.
#pragma once

#include <string>
#include <vector>

#include "Layer/RootLayer.h"

namespace engine {
class Animation;
}
namespace ui {
class Widget;
}

// Node name "PromptBoxLayer": the lines, centred, gone after seconds.
engine::Ptr<engine::Node> makeLoginPrompt(const std::vector<std::string>& lines, float seconds);
// Node name "AlterView": the text "describe" and the buttons "rightButton"
// (confirm) and, in the two-button form, "leftButton". A tap runs the
// button's callback and closes the dialog.
engine::Ptr<ui::Widget> makeLoginAlterView(const AlertParams& params);
// Node name "LoadingLayer": a dim full-window layer that takes every touch.
engine::Ptr<engine::Node> makeLoginLoadingOverlay();

// The frames named by a printf pattern numbered 1 to count (sprite-frame
// cache names, else picture files), delay seconds each.
engine::Ptr<engine::Animation> makeLoginAnimation(const char* pattern, int count, float delay);
