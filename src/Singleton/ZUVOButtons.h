// How buttons and item icons behave on every screen: press feedback, the
// item tooltip held under a finger, the property tooltip, two-part bitmap
// labels, the padlock of a locked entry and the "new" badge of a newly
// unlocked function. Called from the screens' touch listeners and set-up.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/base/Types.h"

namespace engine {
class Node;
}
namespace ui {
class Widget;
}

// Item tooltip: running-scene child tag and z-order.
inline constexpr int64_t kExplainBoxTag = 20150729;
inline constexpr int kExplainBoxZOrder = 9999;
inline constexpr int kPropertyTipZOrder = 1000;
// Action tags of the press feedback.
inline constexpr int kPressScaleActionTag = 1;
inline constexpr int kPressMoveActionTag = 2;

// Call on every touch event of an item icon: the tooltip shows while the
// icon is pressed. No button removes a tooltip left behind.
void ExplainBoxButton(ui::Widget* button, const std::string& itemId, const std::string& iconName = "");
// Makes the icon touchable with ExplainBoxButton as its touch listener.
void ExplainBoxOnPress(ui::Widget* icon, const std::string& itemId, const std::string& iconName = "");
void ExplainBoxView(engine::Node* button, const std::string& itemId, const std::string& iconName = "");
void RemoveExplainBoxLoading();
// The same for a box listing lines; an empty list does nothing at all.
void ZUVOShowPropertyTip(ui::Widget* button, const std::vector<std::string>& lines);

// Call on every touch event: pressed shrinks the target to 0.94 of its
// base scale over 1/6 s keeping its middle in place; released springs back.
// Repeated events with the same pressed state do nothing.
void ZUVOButtonTouchCheckAction(ui::Widget* button, engine::Node* target = nullptr, bool refreshPos = false);

// The text as two bitmap-font halves "font1" (left middle at leftPos) and
// "font2" (right middle at rightPos), split between characters.
void ZUVOButtonAddText(const std::string& text, engine::Node* button, std::optional<engine::Vec2> leftPos = std::nullopt,
                       std::optional<engine::Vec2> rightPos = std::nullopt,
                       std::optional<engine::Color3B> colour = std::nullopt);
// Removes (unlocked) or adds the padlock "open".
void ZUVOisBtnSuo(bool unlocked, engine::Node* node, std::optional<engine::Vec2> at = std::nullopt);
// Adds or removes the "new" badge of a ZUVO_MainFunction entry; with jump
// the badge counts as cleared and the function opens.
void ZUVOisBtnNew(int function, bool cleared = false, bool jump = false, int gotoId = 0,
                  const std::string& picture = "");
// The tips (or, with wantLevel, the active_count) of the cfg_function row
// of that fid; "" when none matches.
std::string ZUVOOpenTips(int fid, bool wantLevel = false);
