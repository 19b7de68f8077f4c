// How the bag's and the mail's controls take a tap: on touch end, with the
// control's sound (none when not given) and, where asked, the press
// feedback on every touch event. The action runs with its screen held,
// and not at all once the screen has gone.
// Published for other families.
#pragma once

#include <functional>
#include <optional>

#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Widget.h"

struct TapStyle {
    std::optional<int> sound;
    bool feedback = false;
};

template <class Screen>
void ZUVOOnTap(const engine::Ptr<ui::Widget>& control, const engine::Ptr<Screen>& screen,
               std::function<void(Screen&)> action, TapStyle style = {})
{
    if (!control)
        return;
    engine::WeakPtr<Screen> weak = screen;
    control->setTouchEnabled(true);
    control->addTouchEventListener(
        [weak, style, action = std::move(action)](ui::Widget* sender, ui::TouchEventType type) {
            if (style.feedback)
                ZUVOButtonTouchCheckAction(sender);
            auto self = weak.lock();
            if (!self || type != ui::TouchEventType::Ended)
                return;
            if (style.sound)
                ZUVOPlaySoundId(*style.sound);
            action(*self);
        });
}
