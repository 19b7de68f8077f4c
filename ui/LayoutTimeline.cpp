/*
 * Plays key-frame tracks on a widget tree. The constructor looks up each track's target once;
 * play() then puts a schedule on the root, step() turns the elapsed time into a whole frame
 * number, and apply() writes that frame's values to the nodes. Root and targets are held weakly,
 * so a timeline does not keep a tree alive, and a track whose node is gone is skipped.
 */
#include "ui/LayoutTimeline.h"

#include "engine/base/Guard.h"
#include "ui/Find.h"

#include <cmath>

namespace ui {

using engine::Node;
using engine::Ptr;

LayoutTimeline::LayoutTimeline(TimelineDesc desc, const Ptr<Widget>& root, IssueList& issues,
                               const std::string& place)
    : desc_(std::move(desc)), root_(root)
{
    for (size_t i = 0; i < desc_.tracks.size(); ++i) {
        const auto& track = desc_.tracks[i];
        Ptr<Node> target = track.targetTag ? findByTag(root, *track.targetTag) : findByName(root, track.targetName);
        if (!target) {
            std::string what = track.targetTag ? "tag " + std::to_string(*track.targetTag)
                                               : "name \"" + track.targetName + "\"";
            issues.add(place + "/tracks[" + std::to_string(i) + "]/target", "no widget with " + what);
            continue;
        }
        // Points into desc_.tracks, so that vector must not change after construction.
        bound_.push_back({&track, target});
    }
}

void LayoutTimeline::play() { play(desc_.loop); }

void LayoutTimeline::play(bool loop)
{
    auto root = root_.lock();
    if (!root)
        return;
    loop_ = loop;
    playing_ = true;
    elapsed_ = 0;
    apply(0);
    // The schedule holds a weak reference, so it does not keep the timeline alive.
    // shared_from_this() needs the timeline to be owned by a shared_ptr already.
    std::weak_ptr<LayoutTimeline> weak = shared_from_this();
    root->schedule(
        [weak](float dt) {
            if (auto self = weak.lock())
                self->step(dt);
        },
        scheduleKey());
}

void LayoutTimeline::stop()
{
    playing_ = false;
    if (auto root = root_.lock())
        root->unschedule(scheduleKey());
}

// Leaves elapsed_ alone, so during a play the next step returns to the played frame.
void LayoutTimeline::gotoFrame(int frame) { apply(std::clamp(frame, 0, desc_.frames)); }

void LayoutTimeline::step(float dt)
{
    if (!playing_)
        return;
    elapsed_ += dt;
    // A little slack so that sums of frame times land on whole frames.
    long frame = static_cast<long>(std::floor(elapsed_ / unit_ + 1e-4));
    // A timeline without frames ends on its first step even when looping, which also keeps the
    // modulo below from dividing by zero.
    if (desc_.frames <= 0 || (!loop_ && frame >= desc_.frames)) {
        apply(desc_.frames);
        // Stopping comes before the callback, so a callback that calls play() does not have its
        // new schedule removed.
        stop();
        if (auto done = onComplete_)
            engine::guardedCall(done);
        return;
    }
    apply(static_cast<int>(loop_ ? frame % desc_.frames : frame));
}

void LayoutTimeline::apply(int frame)
{
    frame_ = frame;
    for (const auto& b : bound_) {
        auto node = b.target.lock();
        if (!node)
            continue;
        const auto& keys = b.track->keys;
        // The key at or before the frame, and the one after it.
        size_t i = 0;
        while (i + 1 < keys.size() && keys[i + 1].frame <= frame)
            ++i;
        const TimelineKey& k0 = keys[i];
        float v[3] = {k0.value[0], k0.value[1], k0.value[2]};
        bool tween = k0.tween && b.track->property != TimelineProperty::Visible;
        if (tween && i + 1 < keys.size() && frame > k0.frame) {
            const TimelineKey& k1 = keys[i + 1];
            // The next key lies after the frame, so the divisor is positive. Keys at frames 10 and
            // 20 with values 0 and 100 give t = 0.5 and the value 50 at frame 15.
            float t = static_cast<float>(frame - k0.frame) / static_cast<float>(k1.frame - k0.frame);
            for (int c = 0; c < 3; ++c)
                v[c] = k0.value[c] + (k1.value[c] - k0.value[c]) * t;
        }
        // Clamps before narrowing, so 260 becomes 255 instead of wrapping to 4.
        auto byte = [](float x) { return static_cast<uint8_t>(std::clamp(std::lround(x), 0L, 255L)); };
        switch (b.track->property) {
        case TimelineProperty::Position: node->setPosition(v[0], v[1]); break;
        case TimelineProperty::Scale: node->setScale(v[0], v[1]); break;
        case TimelineProperty::Rotation: node->setRotation(v[0]); break;
        case TimelineProperty::Opacity: node->setOpacity(byte(v[0])); break;
        case TimelineProperty::Color: node->setColor({byte(v[0]), byte(v[1]), byte(v[2])}); break;
        case TimelineProperty::Visible: node->setVisible(v[0] != 0); break;
        }
    }
}

} // namespace ui
