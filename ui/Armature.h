// An animated figure made from an armature description: it plays named
// movements (picture sequences of a set length at the description's frame
// rate), reports their start, completion and loop ends, and named frame
// events. An armature that no loaded file describes is a visible placeholder
// box whose movements last one second each, so that whatever waits for a
// movement to end is never left waiting. Fading the figure fades its pictures.
#pragma once

#include "ui/ArmatureDescription.h"

#include "engine/scene/Node.h"

#include <functional>
#include <memory>
#include <string>

namespace engine {
class Sprite;
}

namespace ui {

class Armature;

enum class MovementEventType { Start, Complete, LoopComplete };

using MovementCallback = std::function<void(Armature* armature, MovementEventType type, const std::string& movement)>;
using FrameEventCallback = std::function<void(Armature* armature, const std::string& event, int frame)>;

// The playback of one armature; reached through Armature::getAnimation().
class ArmatureAnimation {
public:
    explicit ArmatureAnimation(Armature& owner) : owner_(owner) {}

    // loop: -1 the movement's own flag, 0 once, 1 again and again. Restarts a movement that plays.
    void play(const std::string& movement, int loop = -1);
    // Holds the current frame; no event.
    void stop();
    void pause();
    void resume();
    bool isPlaying() const { return playing_ && !paused_; }
    bool isComplete() const { return complete_; }
    const std::string& getCurrentMovementID() const { return movement_; }
    int getCurrentFrameIndex() const { return frame_; }
    // Length of the current movement in frames.
    int getDurationFrames() const { return duration_; }
    void setSpeedScale(float scale) { speed_ = scale > 0 ? scale : speed_; }
    float getSpeedScale() const { return speed_; }

    void setMovementEventCallFunc(MovementCallback fn) { onMovement_ = std::move(fn); }
    void setFrameEventCallFunc(FrameEventCallback fn) { onFrame_ = std::move(fn); }

    // Movements of a placeholder (or movements a description lacks) last this long.
    static constexpr int kStandInFrames = 24;

private:
    friend class Armature;
    void step(float dt);
    void showFrame(int frame);
    void fireFrameEvents(int from, int to);
    void fireMovement(MovementEventType type);

    Armature& owner_;
    const MovementDesc* current_ = nullptr;  // nullptr: a stand-in movement
    std::string movement_;
    bool playing_ = false, paused_ = false, complete_ = false, loop_ = false;
    int duration_ = 0;
    int frame_ = 0;
    int lastEventFrame_ = -1;
    unsigned generation_ = 0;  // changes at every play and stop, so a callback's restart is seen
    double elapsed_ = 0;
    float speed_ = 1;
    MovementCallback onMovement_;
    FrameEventCallback onFrame_;
};

class Armature : public engine::Node {
public:
    // The armature of that name from the loaded descriptions, or a placeholder.
    static engine::Ptr<Armature> create(const std::string& name);
    explicit Armature(const std::string& name);
    ~Armature() override;

    const std::string& getArmatureName() const { return name_; }
    bool isPlaceholder() const { return desc_ == nullptr; }
    ArmatureAnimation& getAnimation() { return animation_; }
    const ArmatureAnimation& getAnimation() const { return animation_; }
    // The picture shown now ("" for the placeholder).
    const std::string& getShownPicture() const { return picture_; }
    float frameRate() const { return desc_ ? desc_->frameRate : 24; }

    void onEnter() override;
    std::string describe() const override;

private:
    friend class ArmatureAnimation;
    void showPicture(const std::string& picture);
    void startTicking();
    void stopTicking();

    std::string name_;
    std::shared_ptr<const ArmatureDesc> desc_;
    ArmatureAnimation animation_;
    engine::Ptr<engine::Node> body_;
    std::string picture_;
};

} // namespace ui
