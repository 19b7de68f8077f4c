// The old farm's top bar in "BattleNew_1.json" (its node 2): the four
// ingredient counts over their icon plates, the food count, the help and
// add-food buttons, and the gain of a compose played over the food icon.
// The farm screen owns it; its nodes are the layout's.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "engine/base/Types.h"

namespace ui {
class Text;
class Widget;
} // namespace ui
namespace engine {
class Node;
}

class FarmTopBar {
public:
    // `farm` guards the animations' late steps; `buyFood` answers the
    // add-food button.
    FarmTopBar(const engine::Ptr<ui::Widget>& top, engine::WeakPtr<engine::Node> farm, std::function<void()> buyFood);

    void showCount(int n, int64_t value);
    void showFood(int64_t food);
    // Building n's icon swells and shrinks back as an ingredient arrives.
    void pulseIcon(int n);
    // Two stars play beside the food icon; after 25/24 s the lower one
    // gathers at the icon and sets off the burst, whose "+gain" rises while
    // the food label swells; `landed` runs at its largest.
    void playGain(int64_t gain, std::function<void()> landed);

    engine::Ptr<ui::Widget> button(int tag) const;
    engine::Ptr<ui::Text> countLabel(int n) const { return counts_[n - 1]; }
    engine::Ptr<ui::Text> foodLabel() const { return foodLabel_; }

private:
    void burst(int64_t gain, const std::function<void()>& landed);

    engine::Ptr<ui::Widget> top_;
    engine::WeakPtr<engine::Node> farm_;
    std::array<engine::Ptr<ui::Text>, 4> counts_{};
    std::array<engine::Ptr<ui::Widget>, 4> iconPlates_{};
    engine::Ptr<ui::Text> foodLabel_;
};
