// Steps the running actions of every node, once a frame, in the order the
// nodes first ran an action. Owned by the Director; a node's actions pause
// when it leaves the running scene and resume when it enters again.
#pragma once

#include "engine/base/Types.h"

#include <memory>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void addAction(Ptr<Action> action, Node* target, bool paused);
    void removeAction(const Action* action);
    void removeActionByTag(int tag, Node* target);
    void removeAllActionsByTag(int tag, Node* target);
    void removeAllActionsFromTarget(Node* target);
    Ptr<Action> getActionByTag(int tag, const Node* target) const;
    size_t numberOfRunningActions(const Node* target) const;
    size_t numberOfRunningActions() const;

    void pauseTarget(Node* target);
    void resumeTarget(Node* target);

    void update(float dt);

private:
    struct Element {
        Node* target = nullptr;
        bool paused = false;
        bool removed = false;
        std::vector<Ptr<Action>> actions;
    };

    void detach(Element& element, size_t index);
    void dropElement(Node* target);

    std::unordered_map<const Node*, std::shared_ptr<Element>> elements_;
    std::vector<std::shared_ptr<Element>> order_;
    bool updating_ = false;
};

} // namespace engine
