/*
 * Plays picture sequences on a scene node and reports their progress through callbacks. Starting a
 * movement resets the playback state, shows frame 0 and schedules a tick while the node is
 * running; a node not yet running gets its tick on entering. Each tick turns the elapsed time into
 * a frame number, shows that frame's picture and fires the events passed since the last tick.
 * Callbacks may start or stop movements themselves, so playback compares a generation counter
 * after calling out and gives up when it has changed. Without a description a coloured box stands
 * in for the pictures, with the same timing.
 */
#include "ui/Armature.h"

#include "engine/base/Guard.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Sprite.h"
#include "ui/ArmatureDataManager.h"

#include <cmath>

namespace ui {

using engine::Ptr;

namespace {
const char* const kTickKey = "ui.Armature.tick";
} // namespace

Ptr<Armature> Armature::create(const std::string& name) { return std::make_shared<Armature>(name); }

Armature::Armature(const std::string& name)
    : name_(name), desc_(ArmatureDataManager::instance().getArmatureData(name)), animation_(*this)
{
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
    engine::Size size = desc_ ? desc_->size : engine::Size{64, 64};
    setContentSize(size);
    setAnchorPoint(desc_ ? desc_->anchor : engine::Vec2{0.5f, 0});
    if (!desc_) {
        // Visible, so a missing file shows on screen and not only in the log.
        body_ = engine::LayerColor::create({255, 0, 255, 160}, size.width, size.height);
        addChild(body_, -1);
    }
}

Armature::~Armature() = default;

void Armature::onEnter()
{
    Node::onEnter();
    // A movement started before the node was running has its state set but no tick yet; this
    // supplies it.
    if (animation_.playing_)
        startTicking();
}

void Armature::startTicking()
{
    // The stored callback holds a weak pointer, since a strong one would keep the figure alive for
    // as long as it is scheduled. Locking it for the step keeps the figure alive even if an event
    // callback drops the last other reference.
    std::weak_ptr<Node> weak = self();
    schedule(
        [this, weak](float dt) {
            if (auto keep = weak.lock())
                animation_.step(dt);
        },
        kTickKey);
}

void Armature::stopTicking() { unschedule(kTickKey); }

void Armature::showPicture(const std::string& picture)
{
    // A placeholder leaves here, so its box is neither hidden nor replaced. For a described figure
    // this skips work on frames that repeat the picture.
    if (picture == picture_ || !desc_)
        return;
    picture_ = picture;
    if (picture.empty()) {
        if (body_)
            body_->setVisible(false);
        return;
    }
    // With a description, the body is null until the first non-empty picture, and the cast of null
    // leads to the sprite being made here, once.
    auto* sprite = dynamic_cast<engine::Sprite*>(body_.get());
    if (!sprite) {
        auto made = engine::Sprite::create();
        body_ = made;
        sprite = made.get();
        addChild(body_, -1);
    }
    body_->setVisible(true);
    // The name is tried as a sprite frame first and taken as a texture file only if no such frame
    // is known.
    if (auto frame = engine::SpriteFrameCache::instance().getSpriteFrameByName(picture))
        sprite->setSpriteFrame(frame);
    else
        sprite->setTexture(picture);
    body_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

std::string Armature::describe() const
{
    std::string s = isPlaceholder() ? "Armature (placeholder) \"" : "Armature \"";
    s += name_ + "\"";
    if (!animation_.movement_.empty())
        s += " " + animation_.movement_ + " frame " + std::to_string(animation_.frame_);
    return s;
}

void ArmatureAnimation::play(const std::string& movement, int loop)
{
    // A raw pointer into the description, which the owner's shared pointer keeps alive even when
    // the file is reloaded. It is null for a placeholder and for an unknown name; only the latter
    // is reported.
    current_ = owner_.desc_ ? owner_.desc_->movement(movement) : nullptr;
    if (owner_.desc_ && !current_)
        engine::reportError("armature \"" + owner_.name_ + "\" has no movement \"" + movement + "\"", "");
    movement_ = movement;
    // Tells a step() further up the call stack that its movement is over, even when the same
    // movement is started again.
    ++generation_;
    duration_ = current_ ? current_->duration : kStandInFrames;
    loop_ = loop < 0 ? (current_ && current_->loop) : loop > 0;
    playing_ = true;
    paused_ = false;
    complete_ = false;
    elapsed_ = 0;
    lastEventFrame_ = -1;
    showFrame(0);
    if (owner_.isRunning())
        owner_.startTicking();
    // Fired last, when all state is set, so a callback that calls play() again is not overwritten
    // on return.
    fireMovement(MovementEventType::Start);
}

void ArmatureAnimation::stop()
{
    ++generation_;
    playing_ = false;
    owner_.stopTicking();
}

// The tick stays scheduled, but step() returns before adding time, so playback goes on from the
// same point after resume().
void ArmatureAnimation::pause() { paused_ = true; }

void ArmatureAnimation::resume() { paused_ = false; }

void ArmatureAnimation::showFrame(int frame)
{
    frame_ = frame;
    owner_.showPicture(current_ ? current_->pictureAt(frame) : std::string());
}

// Fires the events after `from` up to and including `to`, in the order of the description.
// Starting from -1 takes in frame 0; a call with 3 and 5 fires those at 4 and 5.
void ArmatureAnimation::fireFrameEvents(int from, int to)
{
    if (!current_ || !onFrame_)
        return;
    for (const auto& e : current_->events) {
        if (e.frame <= from || e.frame > to)
            continue;
        // A copy, because the callback may set another function while this one is still running.
        auto fn = onFrame_;
        unsigned generation = generation_;
        engine::guardedCall([&] { fn(&owner_, e.name, e.frame); });
        if (generation != generation_)
            return;
    }
}

void ArmatureAnimation::fireMovement(MovementEventType type)
{
    if (auto fn = onMovement_) {
        // Copied because a callback that calls play() changes movement_ while it still holds the
        // reference it was passed.
        std::string id = movement_;
        engine::guardedCall([&] { fn(&owner_, type, id); });
    }
}

void ArmatureAnimation::step(float dt)
{
    if (!playing_ || paused_)
        return;
    auto keep = owner_.self();
    const unsigned generation = generation_;
    elapsed_ += static_cast<double>(dt) * speed_;
    double rate = owner_.frameRate();
    // A little slack so that sums of frame times land on whole frames.
    long frame = static_cast<long>(std::floor(elapsed_ * rate + 1e-4));
    // One long tick can cross several ends. With a looping movement of 10 frames, events fired up
    // to 7 and frame 23, the passes fire 8 to 9, then 0 to 9, and leave frame 3, with a
    // LoopComplete after each pass. The loop ends because a duration is at least 1.
    while (frame >= duration_) {
        fireFrameEvents(lastEventFrame_, duration_ - 1);
        if (generation != generation_)
            return;
        if (!loop_) {
            showFrame(duration_ - 1);
            playing_ = false;
            complete_ = true;
            // Unscheduled before Complete is reported; the other way round, a movement started by
            // the callback would lose its tick.
            owner_.stopTicking();
            fireMovement(MovementEventType::Complete);
            return;
        }
        // Takes off one full length instead of resetting to 0, so the time beyond the end counts
        // towards the next round.
        elapsed_ -= duration_ / rate;
        frame -= duration_;
        lastEventFrame_ = -1;
        fireMovement(MovementEventType::LoopComplete);
        // The callback may have started another movement or stopped this one.
        if (generation != generation_)
            return;
    }
    showFrame(static_cast<int>(frame));
    int from = lastEventFrame_;
    // Stored before the events fire: a callback that calls play() sets it back to -1, and a later
    // write here would undo that.
    lastEventFrame_ = static_cast<int>(frame);
    fireFrameEvents(from, static_cast<int>(frame));
}

} // namespace ui
