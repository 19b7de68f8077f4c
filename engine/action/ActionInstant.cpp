/*
 * Applies one change to the target node, or runs a callback, each time update is called, whatever
 * t is. A node action without a target, and a callback action with an empty function, do nothing.
 */
#include "engine/action/ActionInstant.h"

#include "engine/base/Guard.h"
#include "engine/scene/Node.h"

namespace engine {

Ptr<CallFunc> CallFunc::create(std::function<void()> fn)
{
    return std::make_shared<CallFunc>(std::move(fn));
}

void CallFunc::update(float)
{
    if (!fn_)
        return;
    // Keep the callback alive even if it stops the action that holds it.
    const auto fn = fn_;
    guardedCall(fn);
}

void Show::update(float)
{
    if (target_)
        target_->setVisible(true);
}

void Hide::update(float)
{
    if (target_)
        target_->setVisible(false);
}

void ToggleVisibility::update(float)
{
    // Reads the state at the moment it fires, so two in a row cancel out.
    if (target_)
        target_->setVisible(!target_->isVisible());
}

void Place::update(float)
{
    if (target_)
        target_->setPosition(position_);
}

void RemoveSelf::update(float)
{
    if (target_)
        target_->removeFromParentAndCleanup(cleanup_);
}

} // namespace engine
