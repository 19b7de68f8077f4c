/*
 * Keeps the actions of each node and steps them on every update. A node's actions sit in one
 * Element, found by node through elements_ and walked in order of creation through order_. Actions
 * may add or remove others while they are stepped, so during update a dropped Element is only
 * marked as removed and its place in order_ is kept until the sweep at the end. An action leaves
 * its list before stop() is called on it.
 */
#include "engine/action/ActionManager.h"

#include "engine/action/Action.h"
#include "engine/scene/Node.h"

#include <algorithm>

namespace engine {

ActionManager::~ActionManager()
{
    // Actions may hold the last reference to nodes that call back here when freed.
    auto elements = std::move(elements_);
    // The actions are released with these locals, without a call to stop().
    auto order = std::move(order_);
    for (auto& e : order)
        e->removed = true;
}

// The paused argument counts only when the node has no Element yet; otherwise the Element's
// present state holds. An action already in this node's list is not started again.
void ActionManager::addAction(Ptr<Action> action, Node* target, bool paused)
{
    if (!action || !target)
        return;
    auto& slot = elements_[target];
    if (!slot) {
        slot = std::make_shared<Element>();
        slot->target = target;
        slot->paused = paused;
        order_.push_back(slot);
    }
    if (std::find(slot->actions.begin(), slot->actions.end(), action) != slot->actions.end())
        return;
    slot->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::detach(Element& element, size_t index)
{
    // Keeps the action alive through stop() after the list has let go of it.
    Ptr<Action> action = element.actions[index];
    element.actions.erase(element.actions.begin() + static_cast<std::ptrdiff_t>(index));
    action->stop();
    // A paused Element stays even when empty, so that actions added later wait as well. During
    // update the sweep does the dropping.
    if (element.actions.empty() && !element.paused && !updating_)
        dropElement(element.target);
}

void ActionManager::dropElement(Node* target)
{
    auto it = elements_.find(target);
    if (it == elements_.end())
        return;
    it->second->removed = true;
    elements_.erase(it);
    // Erasing during update would shift the indexes its loop walks by.
    if (!updating_)
        order_.erase(std::remove_if(order_.begin(), order_.end(), [](const auto& e) { return e->removed; }),
                     order_.end());
}

void ActionManager::removeAction(const Action* action)
{
    if (!action)
        return;
    auto it = elements_.find(action->originalTarget());
    if (it == elements_.end())
        return;
    // Holds the Element while detach may drop it from both containers.
    auto element = it->second;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i].get() == action) {
            detach(*element, i);
            return;
        }
    }
}

void ActionManager::removeActionByTag(int tag, Node* target)
{
    auto it = elements_.find(target);
    if (it == elements_.end())
        return;
    auto element = it->second;
    for (size_t i = 0; i < element->actions.size(); ++i) {
        if (element->actions[i]->getTag() == tag) {
            detach(*element, i);
            return;
        }
    }
}

void ActionManager::removeAllActionsByTag(int tag, Node* target)
{
    auto it = elements_.find(target);
    if (it == elements_.end())
        return;
    auto element = it->second;
    // Goes backwards so that an erase does not shift entries still to be visited. The index is
    // checked again because a stop() may have shortened the list.
    for (size_t i = element->actions.size(); i-- > 0;) {
        if (i < element->actions.size() && element->actions[i]->getTag() == tag)
            detach(*element, i);
    }
}

void ActionManager::removeAllActionsFromTarget(Node* target)
{
    auto it = elements_.find(target);
    if (it == elements_.end())
        return;
    auto element = it->second;
    // The list is emptied and the Element dropped first, so code run by stop() no longer finds
    // these actions. The paused state goes with the Element.
    auto actions = std::move(element->actions);
    element->actions.clear();
    dropElement(target);
    for (auto& a : actions)
        a->stop();
}

Ptr<Action> ActionManager::getActionByTag(int tag, const Node* target) const
{
    auto it = elements_.find(target);
    if (it == elements_.end())
        return nullptr;
    for (const auto& a : it->second->actions) {
        if (a->getTag() == tag)
            return a;
    }
    return nullptr;
}

size_t ActionManager::numberOfRunningActions(const Node* target) const
{
    auto it = elements_.find(target);
    return it == elements_.end() ? 0 : it->second->actions.size();
}

// Actions of paused nodes are counted too.
size_t ActionManager::numberOfRunningActions() const
{
    size_t n = 0;
    for (const auto& [target, element] : elements_)
        n += element->actions.size();
    return n;
}

// Without an Element nothing is remembered: a node that has no actions yet is not paused by this.
void ActionManager::pauseTarget(Node* target)
{
    auto it = elements_.find(target);
    if (it != elements_.end())
        it->second->paused = true;
}

void ActionManager::resumeTarget(Node* target)
{
    auto it = elements_.find(target);
    if (it != elements_.end())
        it->second->paused = false;
}

void ActionManager::update(float dt)
{
    updating_ = true;
    // Elements added during the pass lie beyond count and wait for the next update.
    const size_t count = order_.size();
    std::vector<Ptr<Action>> snapshot;
    for (size_t i = 0; i < count && i < order_.size(); ++i) {
        auto element = order_[i];
        if (element->removed || element->paused || element->actions.empty())
            continue;
        // An action may free its own node (RemoveSelf, a callback); keep it for the step.
        auto keep = element->target->weak_from_this().lock();
        // Stepping a copy lets actions change the real list; one added meanwhile is first stepped
        // in the next update, and one removed is skipped by the search below.
        snapshot = element->actions;
        for (auto& action : snapshot) {
            if (element->removed || element->paused)
                break;
            auto& list = element->actions;
            if (std::find(list.begin(), list.end(), action) == list.end())
                continue;
            action->step(dt);
            if (action->isDone()) {
                // Searched again because the step may have removed the action, in which case it
                // has already been stopped.
                auto it = std::find(list.begin(), list.end(), action);
                if (it != list.end()) {
                    list.erase(it);
                    action->stop();
                }
            }
        }
    }
    updating_ = false;
    // Drops the Elements that ran empty during the pass, then clears the marked entries from
    // order_.
    for (auto it = elements_.begin(); it != elements_.end();) {
        if (it->second->actions.empty() && !it->second->paused) {
            it->second->removed = true;
            it = elements_.erase(it);
        } else {
            ++it;
        }
    }
    order_.erase(std::remove_if(order_.begin(), order_.end(), [](const auto& e) { return e->removed; }),
                 order_.end());
}

} // namespace engine
