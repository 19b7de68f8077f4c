// What the arena's screens and popups share on their widgets: the action at
// the end of a tap, the job icon, a button's caption, the buy dialog and
// handing an opponent to the battle panel.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/Types.h"

namespace ui {
class Widget;
}
namespace engine {
class Node;
}

namespace arena {

// The action when a tap on the widget ends (no press feedback, no sound).
void onTouchEnd(const engine::Ptr<ui::Widget>& widget, std::function<void()> action);
// "icon_zhiye_jian.png", "icon_zhiye_gong.png", "icon_zhiye_fa.png" for jobs 1 to 3, else none.
const char* jobIcon(int64_t job);
// The language text of id written on the button in two halves.
void caption(const engine::Ptr<engine::Node>& button, const char* id);
// The plain dialog "购买挑战次数" with the text; confirm runs on its confirm button.
void openBuyDialog(const std::string& text, std::function<void()> confirm);
// An arena fight against the player as the battle panel's next fight, the panel shown.
void startArenaFight(int64_t uid);

} // namespace arena
