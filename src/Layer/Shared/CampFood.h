// The food purchase and the idle switch, as the camp panel and the old farm
// both offer them: the day's limit of the player's VIP row and the price of
// the day's count, then buysoucai; setGuaJi with the new state, and the
// guide step that waits for the switch.
#pragma once

#include <cstdint>
#include <functional>

namespace engine {
class Node;
}
namespace ui {
class Button;
}

namespace camp {

// One purchase brings `food`; `bought` runs once the camp record took it.
void offerFoodPurchase(int64_t food, std::function<void()> bought);
// Switches idle mode over; while main guide `guide` runs, the guide moves on
// to the home button and the battle tab fights at once. `shown` runs once the
// record took the new state, while `owner` lives.
void switchIdle(engine::Node* owner, int guide, std::function<void()> shown);

// The idle button of the record's state: lit with its fire while on, else
// dark with marks 1 to 3 coming up one by one in a 1.5 s cycle.
void showIdleState(ui::Button& button, int fireTag);

} // namespace camp
