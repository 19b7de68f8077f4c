// One named animation of a layout file, bound to the widget tree of one load:
// tracks of key frames (position, scale, rotation, opacity, colour, visible)
// applied to widgets found by name or tag. Frames last 1/24 s unless another
// unit time is set. It runs as a schedule of the tree's root, so it moves only
// while that tree is on screen and stops when the tree goes.
#pragma once

#include "ui/LayoutDescription.h"
#include "ui/Widget.h"

#include <functional>
#include <string>
#include <vector>

namespace ui {

class LayoutTimeline : public std::enable_shared_from_this<LayoutTimeline> {
public:
    LayoutTimeline(TimelineDesc desc, const engine::Ptr<Widget>& root, IssueList& issues, const std::string& place);
    LayoutTimeline(const LayoutTimeline&) = delete;
    LayoutTimeline& operator=(const LayoutTimeline&) = delete;

    const std::string& name() const { return desc_.name; }
    int frameCount() const { return desc_.frames; }
    void setUnitTime(float seconds) { unit_ = seconds > 0 ? seconds : unit_; }
    float unitTime() const { return unit_; }

    // Starts from frame 0: once, or again and again. play() uses the file's loop flag.
    void play();
    void play(bool loop);
    // Holds the current frame.
    void stop();
    bool isPlaying() const { return playing_; }
    int currentFrame() const { return frame_; }
    // Shows one frame without playing.
    void gotoFrame(int frame);
    // Called when a play that does not loop reaches its last frame.
    void setCompletionCallback(std::function<void()> fn) { onComplete_ = std::move(fn); }

private:
    struct Bound {
        const TimelineTrack* track;
        std::weak_ptr<engine::Node> target;
    };

    void step(float dt);
    void apply(int frame);
    std::string scheduleKey() const { return "ui.timeline." + desc_.name; }

    TimelineDesc desc_;
    std::weak_ptr<Widget> root_;
    std::vector<Bound> bound_;
    float unit_ = 1.f / 24;
    bool playing_ = false;
    bool loop_ = false;
    double elapsed_ = 0;
    int frame_ = 0;
    std::function<void()> onComplete_;
};

} // namespace ui
