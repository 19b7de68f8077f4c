// What the campaign screens share beside their own widgets: the guide's
// questions and targets, the item tooltip held on an icon, colours written
// into markup, the food held, and the way into the battle panel's queue.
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

// Whether main guide id is open; false while there is no guide.
bool campaignGuideOpen(int id);
bool campaignSpecialGuideOpen(int id);
void campaignGuideNext();
void campaignGuideTarget(engine::Node* target);
// A fixed screen rectangle as the guide's next touch target.
void campaignGuideRect(float x, float y, float width, float height);

// While the icon is held its item's tooltip shows (the icon is made
// touchable; its touch handler is replaced).
void campaignTooltip(const engine::Ptr<ui::Widget>& icon, const std::string& itemId, const std::string& iconName);

// "r,g,b", as markup colours are written.
std::string campaignColourText(engine::Color3B colour);

// The camp's food (foodcnt of the camp record), 0 without a record.
int64_t campaignFood();

// Queues a fight of that type in the battle panel, when there is one.
void campaignQueueFight(int type, int64_t id);
// Shows the battle panel.
void campaignShowBattle();

// The two-button alert titled `title` whose confirming button runs
// confirm; without confirm it has one button and offers nothing.
void campaignAlert(const std::string& title, const std::string& text, std::function<void()> confirm,
                   bool markup = true);
