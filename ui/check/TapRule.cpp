/*
 * Begins a touch at the middle of each usable button's visible box, then reads the highlights
 * across the whole scene to see which widget took it. Each touch is cancelled, never ended, and
 * widget callbacks stay muted throughout.
 */
#include <algorithm>

#include "CheckNodes.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "ui/Widget.h"

namespace screen_check {

using namespace detail;

std::vector<Fault> checkTaps(const Ptr<Node>& scope)
{
    std::vector<Fault> faults;
    auto& events = engine::Director::instance().eventDispatcher();
    // Weak, since a dispatched touch may run listeners that remove nodes; a button gone by its
    // turn is skipped.
    std::vector<std::weak_ptr<Node>> buttons;
    for (const auto& b : buttonsUnder(scope))
        buttons.push_back(const_cast<Node*>(b.node)->weak_from_this());
    ui::Widget::setCallbacksMuted(true);
    // Unmutes on every way out, an exception included.
    struct Unmute {
        ~Unmute() { ui::Widget::setCallbacksMuted(false); }
    } unmute;
    for (const auto& weak : buttons) {
        // The lock keeps the button alive through both dispatches, so its path can still be read
        // after the cancel.
        auto node = weak.lock();
        auto* button = node ? dynamic_cast<ui::Widget*>(node.get()) : nullptr;
        if (!button || !button->isVisibleInTree() || !button->isEnabled() || !button->isTouchEnabled())
            continue;
        auto box = unclipped(*button, worldBox(*button));
        if (!box)
            continue;
        const Vec2 at{box->midX(), box->midY()};
        events.dispatchTouch(engine::TouchPhase::Began, at);
        // The button, or a part of it (an icon on a slot), lights up.
        std::vector<const Node*> lit;
        collect(sceneOf(*button), [](const Node& n) {
            auto* w = dynamic_cast<const ui::Widget*>(&n);
            return w && w->isHighlighted();
        }, lit);
        // A lit descendant counts as reached, a lit ancestor does not.
        const bool reached = std::any_of(lit.begin(), lit.end(), [&](const Node* n) {
            return n == button || isAncestor(*button, *n);
        });
        // Named before the cancel, while the raw pointers in `lit` are fresh.
        std::string taker;
        if (!reached)
            taker = lit.empty() ? "a touch listener above it" : pathOf(*lit.front());
        events.dispatchTouch(engine::TouchPhase::Cancelled, at);
        if (!reached)
            faults.push_back({Rule::ButtonReached, pathOf(*button),
                              "a tap at (" + std::to_string(static_cast<int>(at.x)) + ", " +
                                  std::to_string(static_cast<int>(at.y)) + ") reaches " + taker});
    }
    return faults;
}

} // namespace screen_check
