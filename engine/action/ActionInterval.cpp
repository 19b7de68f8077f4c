/*
 * Turns a time fraction t, 0 at the start and 1 at the end, into changes of a node's position,
 * scale, rotation, opacity, colour, visibility or progress. startWithTarget records the node's
 * present state and must come before update, which computes its values from that record and not
 * from the last step. Sequence, Spawn and Repeat turn their own t back into time and hand each
 * child its own fraction, starting and stopping it themselves. RepeatForever has no end, so it
 * works on step instead. A callback can stop a running composition from inside a child's update,
 * which is why the loops check stopped_ again after it.
 */
#include "engine/action/ActionInterval.h"

#include "engine/scene/Node.h"
#include "engine/scene/ProgressTimer.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The difference is taken as int, so it may be negative: 255 to 0 at t = 0.25 gives 191.25,
// rounded to 191. The clamp keeps a t outside 0 to 1 from wrapping the byte.
uint8_t lerpByte(uint8_t a, uint8_t b, float t)
{
    return static_cast<uint8_t>(std::clamp(std::lround(a + (b - a) * t), 0L, 255L));
}

// A sum can leave the byte range even with t within 0 to 1: 200 + 100 at t = 1 is 300 and is held
// at 255.
uint8_t addByte(uint8_t a, int16_t d, float t)
{
    return static_cast<uint8_t>(std::clamp(std::lround(a + d * t), 0L, 255L));
}

// Moves the node to start + offset, first taking in any change that others
// made to its position since our last step.
Vec2 stackedMove(Node* target, Vec2& start, Vec2& previous, Vec2 offset)
{
    // With start 0 and previous 10, a node found at 13 was moved 3 by something else; start
    // becomes 3, and an offset of 20 puts the node at 23.
    start += target->getPosition() - previous;
    const Vec2 now = start + offset;
    target->setPosition(now);
    previous = now;
    return now;
}

} // namespace

// ---- moves

Ptr<MoveBy> MoveBy::create(float duration, Vec2 delta)
{
    return std::make_shared<MoveBy>(duration, delta);
}

void MoveBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // With both equal, the first update takes in only what has moved the node since this point.
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t)
{
    if (target_)
        stackedMove(target_, start_, previous_, delta_ * t);
}

Ptr<MoveTo> MoveTo::create(float duration, Vec2 position)
{
    return std::make_shared<MoveTo>(duration, position);
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    // The distance is fixed here, so another move running at the same time shifts the end point:
    // from x 10 to 50 the delta is 40, and a drift of 5 leaves the node at 55.
    delta_ = end_ - target->getPosition();
}

// ---- scale

Ptr<ScaleTo> ScaleTo::create(float duration, float scale)
{
    return std::make_shared<ScaleTo>(duration, scale, scale);
}

Ptr<ScaleTo> ScaleTo::create(float duration, float sx, float sy)
{
    return std::make_shared<ScaleTo>(duration, sx, sy);
}

void ScaleTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

// Sets the scale outright from the recorded start, unlike the moves: of two scale actions on one
// node, the later one in a frame wins.
void ScaleTo::update(float t)
{
    if (target_)
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
}

Ptr<ScaleBy> ScaleBy::create(float duration, float scale)
{
    return std::make_shared<ScaleBy>(duration, scale, scale);
}

Ptr<ScaleBy> ScaleBy::create(float duration, float sx, float sy)
{
    return std::make_shared<ScaleBy>(duration, sx, sy);
}

void ScaleBy::startWithTarget(Node* target)
{
    ScaleTo::startWithTarget(target);
    // Needs the start scale that the call above has just read. The factors stay in byX_ and byY_
    // because the end values are worked out anew at each start: a factor of 2 on scale 1.5 ends at
    // 3, and a repeat then ends at 6.
    endX_ = startX_ * byX_;
    endY_ = startY_ * byY_;
}

// ---- rotation

Ptr<RotateTo> RotateTo::create(float duration, float degrees)
{
    return std::make_shared<RotateTo>(duration, degrees);
}

void RotateTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // Whole turns are dropped from both angles before they are compared. From 350 to 10 the
    // difference is -340, which becomes 20, so the node turns on through 360 and ends at 370, the
    // same direction as 10. A difference of exactly 180 is left as it is.
    start_ = std::fmod(target->getRotation(), 360.0f);
    diff_ = std::fmod(end_, 360.0f) - start_;
    if (diff_ > 180)
        diff_ -= 360;
    if (diff_ < -180)
        diff_ += 360;
}

void RotateTo::update(float t)
{
    if (target_)
        target_->setRotation(start_ + diff_ * t);
}

Ptr<RotateBy> RotateBy::create(float duration, float degrees)
{
    return std::make_shared<RotateBy>(duration, degrees);
}

void RotateBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    // The angle is not reduced to one turn, so a delta of 720 makes two full turns.
    start_ = target->getRotation();
}

void RotateBy::update(float t)
{
    if (target_)
        target_->setRotation(start_ + delta_ * t);
}

// ---- opacity and colour

Ptr<FadeTo> FadeTo::create(float duration, uint8_t opacity)
{
    return std::make_shared<FadeTo>(duration, opacity);
}

void FadeTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (target_)
        target_->setOpacity(lerpByte(start_, end_, t));
}

// Fades from the opacity the node has at the start, not from 0; a node already at 255 shows no
// change.
Ptr<FadeIn> FadeIn::create(float duration)
{
    return std::make_shared<FadeIn>(duration);
}

Ptr<FadeOut> FadeOut::create(float duration)
{
    return std::make_shared<FadeOut>(duration);
}

Ptr<TintTo> TintTo::create(float duration, uint8_t r, uint8_t g, uint8_t b)
{
    return std::make_shared<TintTo>(duration, Color3B{r, g, b});
}

void TintTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintTo::update(float t)
{
    if (target_)
        target_->setColor({lerpByte(start_.r, end_.r, t), lerpByte(start_.g, end_.g, t), lerpByte(start_.b, end_.b, t)});
}

Ptr<TintBy> TintBy::create(float duration, int16_t dr, int16_t dg, int16_t db)
{
    return std::make_shared<TintBy>(duration, dr, dg, db);
}

// Each start takes the present colour as the base, so repeated rounds add up until a channel
// reaches 0 or 255.
void TintBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = target->getColor();
}

void TintBy::update(float t)
{
    if (target_)
        target_->setColor({addByte(start_.r, dr_, t), addByte(start_.g, dg_, t), addByte(start_.b, db_, t)});
}

// ---- visibility and time

Ptr<Blink> Blink::create(float duration, int times)
{
    return std::make_shared<Blink>(duration, times);
}

void Blink::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    originalVisible_ = target->isVisible();
}

void Blink::update(float t)
{
    if (!target_ || isDone())
        return;
    // With times_ 2 a slice is 0.5: t = 0.6 gives m = 0.1, hidden, and t = 0.8 gives m = 0.3,
    // shown. At t = 1 m is 0, which would hide the node, so the final state has to come from
    // stop().
    const float slice = 1.0f / static_cast<float>(times_);
    const float m = std::fmod(t, slice);
    target_->setVisible(m > slice / 2);
}

// Also runs when the action is cut short, so a blink stopped in a hidden half does not leave a
// visible node hidden.
void Blink::stop()
{
    if (target_)
        target_->setVisible(originalVisible_);
    ActionInterval::stop();
}

// Changes nothing on the node; in a Sequence its duration pushes back the start of what follows.
Ptr<DelayTime> DelayTime::create(float duration)
{
    return std::make_shared<DelayTime>(duration);
}

// ---- composition

namespace {

// Entries must not be null; the constructors filter the list first.
float totalDuration(const std::vector<Ptr<FiniteTimeAction>>& actions)
{
    float sum = 0;
    for (const auto& a : actions)
        sum += a->duration();
    return sum;
}

float longestDuration(const std::vector<Ptr<FiniteTimeAction>>& actions)
{
    float longest = 0;
    for (const auto& a : actions)
        longest = std::max(longest, a->duration());
    return longest;
}

std::vector<Ptr<FiniteTimeAction>> withoutNulls(std::vector<Ptr<FiniteTimeAction>> actions)
{
    actions.erase(std::remove(actions.begin(), actions.end(), nullptr), actions.end());
    return actions;
}

} // namespace

Ptr<Sequence> Sequence::create(std::vector<Ptr<FiniteTimeAction>> actions)
{
    return std::make_shared<Sequence>(std::move(actions));
}

Ptr<Sequence> Sequence::create(std::initializer_list<Ptr<FiniteTimeAction>> actions)
{
    return std::make_shared<Sequence>(std::vector<Ptr<FiniteTimeAction>>(actions));
}

// The base is built before actions_, so the duration comes from a filtered copy while the argument
// is still whole, and only then is the argument moved. Durations 1, 0 and 2 give a total of 3 and
// starts of 0, 1 and 1.
Sequence::Sequence(std::vector<Ptr<FiniteTimeAction>> actions)
    : ActionInterval(totalDuration(withoutNulls(actions))), actions_(withoutNulls(std::move(actions)))
{
    double t = 0;
    for (const auto& a : actions_) {
        starts_.push_back(t);
        t += a->duration();
    }
}

void Sequence::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    current_ = 0;
    started_ = false;
    stopped_ = false;
}

// One call may finish several children, so a long frame skips none. With durations 1, 0 and 2, t =
// 0.5 means now = 1.5: the first child gets its final update, the instant one fires, and the third
// is started and gets (1.5 - 1) / 2 = 0.25.
void Sequence::update(float t)
{
    const double now = static_cast<double>(t) * duration_;
    while (!stopped_ && current_ < actions_.size()) {
        auto& a = actions_[current_];
        if (!started_) {
            started_ = true;
            // A child is started only when its turn comes, so it reads the node as the children
            // before it left it.
            a->startWithTarget(target_);
        }
        const double end = starts_[current_] + a->duration();
        // The test on t lets the last child end even if rounding leaves now short of the total.
        if (t >= 1 || now + kTimeSlack >= end) {
            a->update(1);
            // If the child's update stopped this sequence, stop() has already stopped the child;
            // going on would stop it a second time.
            if (stopped_)
                return;
            a->stop();
            started_ = false;
            ++current_;
            continue;
        }
        // d is not zero here: a child of no length has its end at its start and was finished
        // above.
        const double d = a->duration();
        a->update(static_cast<float>((now - starts_[current_]) / d));
        return;
    }
}

void Sequence::stop()
{
    stopped_ = true;
    // Only the child in progress needs stopping. Earlier ones were stopped as they ended, and
    // later ones were never started.
    if (started_ && current_ < actions_.size())
        actions_[current_]->stop();
    started_ = false;
    ActionInterval::stop();
}

Ptr<Spawn> Spawn::create(std::vector<Ptr<FiniteTimeAction>> actions)
{
    return std::make_shared<Spawn>(std::move(actions));
}

Ptr<Spawn> Spawn::create(std::initializer_list<Ptr<FiniteTimeAction>> actions)
{
    return std::make_shared<Spawn>(std::vector<Ptr<FiniteTimeAction>>(actions));
}

Spawn::Spawn(std::vector<Ptr<FiniteTimeAction>> actions)
    : ActionInterval(longestDuration(withoutNulls(actions))), actions_(withoutNulls(std::move(actions)))
{
}

// All children start at once, in list order, before any is updated, so each records the state at
// the start of the group.
void Spawn::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    stopped_ = false;
    finished_.assign(actions_.size(), false);
    for (auto& a : actions_)
        a->startWithTarget(target);
}

void Spawn::update(float t)
{
    const double now = static_cast<double>(t) * duration_;
    for (size_t i = 0; i < actions_.size() && !stopped_; ++i) {
        if (finished_[i])
            continue;
        auto& a = actions_[i];
        const double d = a->duration();
        // With durations 1 and 2, t = 0.5 gives now = 1: the first child ends and is stopped,
        // while the second gets 0.5. A child of no length ends on the first update, so now / d is
        // not reached with d = 0.
        const bool end = t >= 1 || now + kTimeSlack >= d;
        a->update(end ? 1.0f : static_cast<float>(now / d));
        // When the child's update has stopped the group, stop() has dealt with this child too.
        if (end && !stopped_) {
            finished_[i] = true;
            a->stop();
        }
    }
}

void Spawn::stop()
{
    stopped_ = true;
    for (size_t i = 0; i < actions_.size(); ++i) {
        // finished_ is empty until the first start, hence the size check. The flag is set before
        // the call so that a nested stop() does not reach the same child again.
        if (i < finished_.size() && !finished_[i]) {
            finished_[i] = true;
            actions_[i]->stop();
        }
    }
    ActionInterval::stop();
}

Ptr<Repeat> Repeat::create(Ptr<FiniteTimeAction> action, unsigned times)
{
    return std::make_shared<Repeat>(std::move(action), times);
}

// The duration is read from action before it is moved into inner_, since the base is built first.
// A null action or zero times gives a length of 0 and no rounds.
Repeat::Repeat(Ptr<FiniteTimeAction> action, unsigned times)
    : ActionInterval(action ? action->duration() * static_cast<float>(times) : 0), inner_(std::move(action)), times_(times)
{
}

void Repeat::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    completed_ = 0;
    stopped_ = false;
    innerRunning_ = false;
}

// With an inner duration of 2 and three rounds, t = 0.5 means now = 3: round one is finished, and
// round two is started and gets (3 - 2) / 2 = 0.5. An inner action of no length runs all its
// rounds in one call.
void Repeat::update(float t)
{
    if (!inner_)
        return;
    const double d = inner_->duration();
    const double now = static_cast<double>(t) * duration_;
    while (!stopped_ && completed_ < times_) {
        if (!innerRunning_) {
            // Starting again each round makes relative actions add up, because each records the
            // state the last round left.
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
        const double end = (completed_ + 1) * d;
        if (t >= 1 || now + kTimeSlack >= end) {
            inner_->update(1);
            if (stopped_)
                return;
            inner_->stop();
            innerRunning_ = false;
            ++completed_;
            continue;
        }
        inner_->update(static_cast<float>((now - completed_ * d) / d));
        return;
    }
}

void Repeat::stop()
{
    stopped_ = true;
    if (innerRunning_ && inner_)
        inner_->stop();
    innerRunning_ = false;
    ActionInterval::stop();
}

Ptr<RepeatForever> RepeatForever::create(Ptr<ActionInterval> action)
{
    return std::make_shared<RepeatForever>(std::move(action));
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    if (inner_)
        inner_->startWithTarget(target);
}

void RepeatForever::step(float dt)
{
    if (!inner_ || !target_)
        return;
    inner_->step(dt);
    // target_ is tested again because the inner step can run a callback that stops this action; it
    // must not restart after that.
    if (target_ && inner_->isDone()) {
        // Read before the restart, which begins a new round. A round of length 1 that has reached
        // 1.05 passes 0.05 on. There is at most one restart per call.
        const double over = std::max(0.0, inner_->elapsed() - inner_->duration());
        inner_->stop();
        inner_->startWithTarget(target_);
        if (over > ActionInterval::kTimeSlack)
            inner_->step(static_cast<float>(over));
    }
}

void RepeatForever::stop()
{
    if (inner_ && target_)
        inner_->stop();
    Action::stop();
}

// ---- progress

Ptr<ProgressFromTo> ProgressFromTo::create(float duration, float fromPercent, float toPercent)
{
    return std::make_shared<ProgressFromTo>(duration, fromPercent, toPercent);
}

void ProgressFromTo::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
}

void ProgressFromTo::update(float t)
{
    // The cast gives null for a null target or another kind of node; the action then takes up its
    // time without effect.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target_))
        timer->setPercentage(from_ + (to_ - from_) * t);
}

Ptr<ProgressTo> ProgressTo::create(float duration, float percent)
{
    return std::make_shared<ProgressTo>(duration, percent);
}

void ProgressTo::startWithTarget(Node* target)
{
    ProgressFromTo::startWithTarget(target);
    // Replaces the 0 set by the constructor, so the bar goes on from where it stands.
    if (auto* timer = dynamic_cast<ProgressTimer*>(target))
        from_ = timer->getPercentage();
}

// ---- paths

namespace {

// The cubic Bernstein form for one coordinate: t = 0 gives a and t = 1 gives d. With 0, 10, 20 and
// 30, t = 0.5 gives 3.75 + 7.5 + 3.75 = 15.
float bezier(float a, float b, float c, float d, float t)
{
    const float u = 1 - t;
    return u * u * u * a + 3 * t * u * u * b + 3 * t * t * u * c + t * t * t * d;
}

} // namespace

Ptr<BezierBy> BezierBy::create(float duration, const BezierConfig& config)
{
    return std::make_shared<BezierBy>(duration, config);
}

void BezierBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void BezierBy::update(float t)
{
    if (!target_)
        return;
    const BezierConfig& c = config_;
    // The curve begins at 0 because it yields an offset from the start position, which stackedMove
    // then adds.
    const Vec2 offset{bezier(0, c.controlPoint1.x, c.controlPoint2.x, c.endPosition.x, t),
                      bezier(0, c.controlPoint1.y, c.controlPoint2.y, c.endPosition.y, t)};
    stackedMove(target_, start_, previous_, offset);
}

Ptr<BezierTo> BezierTo::create(float duration, const BezierConfig& config)
{
    return std::make_shared<BezierTo>(duration, config);
}

void BezierTo::startWithTarget(Node* target)
{
    BezierBy::startWithTarget(target);
    const Vec2 p = target->getPosition();
    // config_ is overwritten with offsets from the present position. absolute_ keeps the given
    // points, so a later start from another place still heads for the same end.
    config_ = {absolute_.controlPoint1 - p, absolute_.controlPoint2 - p, absolute_.endPosition - p};
}

Ptr<JumpBy> JumpBy::create(float duration, Vec2 delta, float height, int jumps)
{
    return std::make_shared<JumpBy>(duration, delta, height, jumps);
}

void JumpBy::startWithTarget(Node* target)
{
    ActionInterval::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void JumpBy::update(float t)
{
    if (!target_)
        return;
    // Each jump is a parabola over its own fraction of the time, with its peak of height_ at frac
    // 0.5. With two jumps and height 50, t = 0.25 gives frac 0.5 and a rise of 50, on top of a
    // quarter of delta_.y.
    float frac = std::fmod(t * static_cast<float>(jumps_), 1.0f);
    // Ends the last jump exactly on the path, even for a t above 1, where frac would start a new
    // arc.
    if (t >= 1)
        frac = 0;
    const float y = height_ * 4 * frac * (1 - frac) + delta_.y * t;
    stackedMove(target_, start_, previous_, {delta_.x * t, y});
}

Ptr<JumpTo> JumpTo::create(float duration, Vec2 position, float height, int jumps)
{
    return std::make_shared<JumpTo>(duration, position, height, jumps);
}

void JumpTo::startWithTarget(Node* target)
{
    JumpBy::startWithTarget(target);
    // As in MoveTo, the distance is taken at each start, so a repeat begun at the end point jumps
    // on the spot.
    delta_ = end_ - target->getPosition();
}

} // namespace engine
