// Actions that act once, on their first step: callbacks, visibility, a jump
// to a place, removal of the node.
#pragma once

#include "engine/action/Action.h"

#include <functional>

namespace engine {

// The callback runs through guardedCall: a failure is reported and the
// actions around it go on.
class CallFunc : public ActionInstant {
public:
    static Ptr<CallFunc> create(std::function<void()> fn);
    explicit CallFunc(std::function<void()> fn) : fn_(std::move(fn)) {}
    void update(float t) override;

private:
    std::function<void()> fn_;
};

class Show : public ActionInstant {
public:
    static Ptr<Show> create() { return std::make_shared<Show>(); }
    void update(float t) override;
};

class Hide : public ActionInstant {
public:
    static Ptr<Hide> create() { return std::make_shared<Hide>(); }
    void update(float t) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static Ptr<ToggleVisibility> create() { return std::make_shared<ToggleVisibility>(); }
    void update(float t) override;
};

class Place : public ActionInstant {
public:
    static Ptr<Place> create(Vec2 position) { return std::make_shared<Place>(position); }
    explicit Place(Vec2 position) : position_(position) {}
    void update(float t) override;

private:
    Vec2 position_;
};

// Removes the node from its parent (with cleanup by default, which also
// stops the action that holds this one).
class RemoveSelf : public ActionInstant {
public:
    static Ptr<RemoveSelf> create(bool cleanup = true) { return std::make_shared<RemoveSelf>(cleanup); }
    explicit RemoveSelf(bool cleanup) : cleanup_(cleanup) {}
    void update(float t) override;

private:
    bool cleanup_;
};

} // namespace engine
