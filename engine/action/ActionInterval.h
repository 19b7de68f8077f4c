// Timed actions: movement, scale, rotation, fades, tints, blinking, delays,
// composition (Sequence, Spawn, Repeat, RepeatForever), progress, Bezier and
// jump paths. Moves, Bezier paths and jumps add their change to the node's
// position, so that two of them can run together (a rise and a drift).
#pragma once

#include "engine/action/Action.h"

#include <initializer_list>
#include <vector>

namespace engine {

class MoveBy : public ActionInterval {
public:
    static Ptr<MoveBy> create(float duration, Vec2 delta);
    explicit MoveBy(float duration, Vec2 delta = {}) : ActionInterval(duration), delta_(delta) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    Vec2 start_;
    Vec2 previous_;
};

class MoveTo : public MoveBy {
public:
    static Ptr<MoveTo> create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position) : MoveBy(duration), end_(position) {}
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

class ScaleTo : public ActionInterval {
public:
    static Ptr<ScaleTo> create(float duration, float scale);
    static Ptr<ScaleTo> create(float duration, float sx, float sy);
    ScaleTo(float duration, float sx, float sy) : ActionInterval(duration), endX_(sx), endY_(sy) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float endX_, endY_;
    float startX_ = 1, startY_ = 1;
};

class ScaleBy : public ScaleTo {
public:
    static Ptr<ScaleBy> create(float duration, float scale);
    static Ptr<ScaleBy> create(float duration, float sx, float sy);
    ScaleBy(float duration, float sx, float sy) : ScaleTo(duration, sx, sy), byX_(sx), byY_(sy) {}
    void startWithTarget(Node* target) override;

private:
    float byX_, byY_;
};

// Turns the short way to the angle.
class RotateTo : public ActionInterval {
public:
    static Ptr<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees) : ActionInterval(duration), end_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float end_;
    float start_ = 0;
    float diff_ = 0;
};

class RotateBy : public ActionInterval {
public:
    static Ptr<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees) : ActionInterval(duration), delta_(degrees) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    float delta_;
    float start_ = 0;
};

// From the node's opacity when the action starts.
class FadeTo : public ActionInterval {
public:
    static Ptr<FadeTo> create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : ActionInterval(duration), end_(opacity) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    uint8_t end_;
    uint8_t start_ = 255;
};

class FadeIn : public FadeTo {
public:
    static Ptr<FadeIn> create(float duration);
    explicit FadeIn(float duration) : FadeTo(duration, 255) {}
};

class FadeOut : public FadeTo {
public:
    static Ptr<FadeOut> create(float duration);
    explicit FadeOut(float duration) : FadeTo(duration, 0) {}
};

class TintTo : public ActionInterval {
public:
    static Ptr<TintTo> create(float duration, uint8_t r, uint8_t g, uint8_t b);
    TintTo(float duration, Color3B to) : ActionInterval(duration), end_(to) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    Color3B end_;
    Color3B start_;
};

class TintBy : public ActionInterval {
public:
    static Ptr<TintBy> create(float duration, int16_t dr, int16_t dg, int16_t db);
    TintBy(float duration, int16_t dr, int16_t dg, int16_t db) : ActionInterval(duration), dr_(dr), dg_(dg), db_(db) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

private:
    int16_t dr_, dg_, db_;
    Color3B start_;
};

// Hidden for the first half of each of `times` slices, shown for the second;
// the node's own visibility is put back when the action ends.
class Blink : public ActionInterval {
public:
    static Ptr<Blink> create(float duration, int times);
    Blink(float duration, int times) : ActionInterval(duration), times_(times < 1 ? 1 : times) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    int times_;
    bool originalVisible_ = true;
};

class DelayTime : public ActionInterval {
public:
    static Ptr<DelayTime> create(float duration);
    explicit DelayTime(float duration) : ActionInterval(duration) {}
};

// Runs its actions one after another; an instant action fires on the frame
// the time before it runs out.
class Sequence : public ActionInterval {
public:
    static Ptr<Sequence> create(std::vector<Ptr<FiniteTimeAction>> actions);
    static Ptr<Sequence> create(std::initializer_list<Ptr<FiniteTimeAction>> actions);
    explicit Sequence(std::vector<Ptr<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<Ptr<FiniteTimeAction>> actions_;
    std::vector<double> starts_;
    size_t current_ = 0;
    bool started_ = false;
    bool stopped_ = false;
};

// Runs its actions together; it lasts as long as the longest.
class Spawn : public ActionInterval {
public:
    static Ptr<Spawn> create(std::vector<Ptr<FiniteTimeAction>> actions);
    static Ptr<Spawn> create(std::initializer_list<Ptr<FiniteTimeAction>> actions);
    explicit Spawn(std::vector<Ptr<FiniteTimeAction>> actions);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    std::vector<Ptr<FiniteTimeAction>> actions_;
    std::vector<bool> finished_;
    bool stopped_ = false;
};

class Repeat : public ActionInterval {
public:
    static Ptr<Repeat> create(Ptr<FiniteTimeAction> action, unsigned times);
    Repeat(Ptr<FiniteTimeAction> action, unsigned times);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

private:
    Ptr<FiniteTimeAction> inner_;
    unsigned times_;
    unsigned completed_ = 0;
    bool innerRunning_ = false;
    bool stopped_ = false;
};

// Restarts its action each time it ends; never done. The time past the end
// of one round carries into the next.
class RepeatForever : public Action {
public:
    static Ptr<RepeatForever> create(Ptr<ActionInterval> action);
    explicit RepeatForever(Ptr<ActionInterval> action) : inner_(std::move(action)) {}
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    bool isDone() const override { return false; }

private:
    Ptr<ActionInterval> inner_;
};

// For a ProgressTimer target; percentages 0-100.
class ProgressFromTo : public ActionInterval {
public:
    static Ptr<ProgressFromTo> create(float duration, float fromPercent, float toPercent);
    ProgressFromTo(float duration, float from, float to) : ActionInterval(duration), from_(from), to_(to) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    float from_, to_;
};

// From the timer's percentage when the action starts.
class ProgressTo : public ProgressFromTo {
public:
    static Ptr<ProgressTo> create(float duration, float percent);
    ProgressTo(float duration, float percent) : ProgressFromTo(duration, 0, percent) {}
    void startWithTarget(Node* target) override;
};

struct BezierConfig {
    Vec2 controlPoint1;
    Vec2 controlPoint2;
    Vec2 endPosition;
};

// A cubic Bezier path relative to the start position.
class BezierBy : public ActionInterval {
public:
    static Ptr<BezierBy> create(float duration, const BezierConfig& config);
    BezierBy(float duration, const BezierConfig& config) : ActionInterval(duration), config_(config) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    BezierConfig config_;
    Vec2 start_;
    Vec2 previous_;
};

// Control points and end in the parent's coordinates.
class BezierTo : public BezierBy {
public:
    static Ptr<BezierTo> create(float duration, const BezierConfig& config);
    BezierTo(float duration, const BezierConfig& config) : BezierBy(duration, config), absolute_(config) {}
    void startWithTarget(Node* target) override;

private:
    BezierConfig absolute_;
};

class JumpBy : public ActionInterval {
public:
    static Ptr<JumpBy> create(float duration, Vec2 delta, float height, int jumps);
    JumpBy(float duration, Vec2 delta, float height, int jumps)
        : ActionInterval(duration), delta_(delta), height_(height), jumps_(jumps < 1 ? 1 : jumps) {}
    void startWithTarget(Node* target) override;
    void update(float t) override;

protected:
    Vec2 delta_;
    float height_;
    int jumps_;
    Vec2 start_;
    Vec2 previous_;
};

class JumpTo : public JumpBy {
public:
    static Ptr<JumpTo> create(float duration, Vec2 position, float height, int jumps);
    JumpTo(float duration, Vec2 position, float height, int jumps) : JumpBy(duration, {}, height, jumps), end_(position) {}
    void startWithTarget(Node* target) override;

private:
    Vec2 end_;
};

} // namespace engine
