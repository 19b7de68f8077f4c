// The press feedback of the activity screens' buttons, and their action on
// release.
// Published for other families.
#pragma once

#include <functional>

#include "Singleton/ZUVOButtons.h"
#include "ui/Widget.h"

inline void ZUVOActivityOnRelease(const engine::Ptr<ui::Widget>& w, std::function<void()> action)
{
    w->setTouchEnabled(true);
    w->addTouchEventListener([action = std::move(action)](ui::Widget* sender, ui::TouchEventType type) {
        ZUVOButtonTouchCheckAction(sender);
        if (type == ui::TouchEventType::Ended)
            action();
    });
}
