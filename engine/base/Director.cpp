/*
 * Drives everything from stepFrame, which mainLoop, advance and drawFrame all end up in. Game time
 * moves by the dt handed in, not by the clock; the backend's clock only decides how long mainLoop
 * waits between frames. Scene changes are queued in nextScene_ and applied late in the frame,
 * while the first scene enters at once. Sizes, scales and the visible area are derived together in
 * updateResolution, which has to run after a change to the frame size, design size or policy.
 */
#include "engine/base/Director.h"

#include "engine/action/ActionManager.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "engine/base/Scheduler.h"
#include "engine/base/Wake.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/Scene.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <utility>

namespace engine {

Director& Director::instance()
{
    // Never destroyed: nodes still alive at exit unregister themselves here.
    static Director* director = new Director();
    return *director;
}

Director::Director()
    : scheduler_(std::make_unique<Scheduler>()),
      actionManager_(std::make_unique<ActionManager>()),
      eventDispatcher_(std::make_unique<EventDispatcher>()),
      backend_(std::make_unique<HeadlessBackend>())
{
    updateResolution();
}

Director::~Director() = default;

void Director::shutdownScene()
{
    nextScene_.reset();
    // The scene is moved into a local that keeps it alive through its three exit steps, while
    // runningScene() already reads null.
    if (auto scene = std::move(runningScene_)) {
        scene->exitTransitionDidStartGuarded();
        scene->exitGuarded();
        scene->cleanupGuarded();
    }
}

void Director::reset()
{
    Director& d = instance();
    d.shutdownScene();
    // Swap in fresh parts first: what the old ones free may call back into them.
    auto scheduler = std::exchange(d.scheduler_, std::make_unique<Scheduler>());
    auto actions = std::exchange(d.actionManager_, std::make_unique<ActionManager>());
    auto events = std::exchange(d.eventDispatcher_, std::make_unique<EventDispatcher>());
    auto backend = std::exchange(d.backend_, std::make_unique<HeadlessBackend>());
    // The old parts live in locals until reset returns, then go in reverse order, hooks first and
    // scheduler last, when the director is already set up again.
    auto hooks = std::move(d.pollHooks_);
    d.pollHooks_.clear();
    d.nextHookId_ = 1;
    d.animationInterval_ = 0.025;
    d.designSize_ = {640, 1136};
    d.frameSize_ = {640, 1136};
    d.policy_ = ResolutionPolicy::FixedHeight;
    d.ended_ = false;
    d.totalFrames_ = 0;
    d.elapsedTime_ = 0;
    d.updateResolution();
}

void Director::setBackend(std::unique_ptr<Backend> backend)
{
    backend_ = backend ? std::move(backend) : std::make_unique<HeadlessBackend>();
}

void Director::runWithScene(const Ptr<Scene>& scene)
{
    if (!scene)
        return;
    if (runningScene_ || nextScene_) {
        replaceScene(scene);
        return;
    }
    ended_ = false;
    // Set before entering, so a replaceScene made while the scene enters is queued for later and
    // not nested inside this call.
    runningScene_ = scene;
    scene->enterGuarded();
    scene->enterTransitionDidFinishGuarded();
}

void Director::replaceScene(const Ptr<Scene>& scene)
{
    if (!scene)
        return;
    if (!runningScene_ && !nextScene_) {
        runWithScene(scene);
        return;
    }
    // The last request before the switch wins; a scene queued earlier is dropped without ever
    // entering.
    nextScene_ = scene;
}

void Director::applyPendingScene()
{
    if (!nextScene_)
        return;
    // Emptied before the callbacks run, so a scene requested by the entering one stays queued
    // until the next switch.
    Ptr<Scene> next = std::move(nextScene_);
    nextScene_.reset();
    if (auto old = std::move(runningScene_)) {
        old->exitTransitionDidStartGuarded();
        old->exitGuarded();
        old->cleanupGuarded();
    }
    runningScene_ = next;
    next->enterGuarded();
    next->enterTransitionDidFinishGuarded();
}

void Director::setAnimationInterval(double seconds)
{
    // advance divides by the interval, so zero and negative values are ignored.
    if (seconds > 0)
        animationInterval_ = seconds;
}

void Director::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (width <= 0 || height <= 0)
        return;
    designSize_ = {width, height};
    policy_ = policy;
    updateResolution();
}

void Director::setFrameSize(float width, float height)
{
    if (width <= 0 || height <= 0)
        return;
    frameSize_ = {width, height};
    const Size before = visibleSize_;
    updateResolution();
    // Sent after the update, so listeners read the new sizes. With fixed height, doubling both
    // frame sides doubles the scale and leaves the visible size alone, so nothing is sent.
    if (visibleSize_.width != before.width || visibleSize_.height != before.height)
        eventDispatcher_->dispatchCustomEvent(kVisibleSizeChangedEvent);
}

// Take a 640x1136 design in a 1280x1136 frame, with raw scales 2 and 1. NoBorder uses 2 and shows
// 640x568 of the design from origin (0, 284). ShowAll uses 1 and leaves 320 pixels free on each
// side. FixedHeight uses 1 and widens winSize to 1280.
void Director::updateResolution()
{
    scaleX_ = frameSize_.width / designSize_.width;
    scaleY_ = frameSize_.height / designSize_.height;
    winSize_ = designSize_;
    switch (policy_) {
    case ResolutionPolicy::ExactFit:
        break;
    case ResolutionPolicy::NoBorder:
        scaleX_ = scaleY_ = std::max(scaleX_, scaleY_);
        break;
    case ResolutionPolicy::ShowAll:
        scaleX_ = scaleY_ = std::min(scaleX_, scaleY_);
        break;
    case ResolutionPolicy::FixedHeight:
        scaleX_ = scaleY_;
        winSize_.width = frameSize_.width / scaleX_;
        break;
    case ResolutionPolicy::FixedWidth:
        scaleY_ = scaleX_;
        winSize_.height = frameSize_.height / scaleY_;
        break;
    }
    if (policy_ == ResolutionPolicy::NoBorder) {
        visibleSize_ = {frameSize_.width / scaleX_, frameSize_.height / scaleY_};
        visibleOrigin_ = {(winSize_.width - visibleSize_.width) / 2, (winSize_.height - visibleSize_.height) / 2};
    } else {
        visibleSize_ = winSize_;
        visibleOrigin_ = {};
    }
}

Size Director::winSize() const
{
    return winSize_;
}

Size Director::visibleSize() const
{
    return visibleSize_;
}

Vec2 Director::visibleOrigin() const
{
    return visibleOrigin_;
}

Vec2 Director::convertToGL(Vec2 p) const
{
    // The border on each side, or a negative amount where NoBorder pushes the design past the
    // frame. It is taken off before scaling, and y is flipped to count from the bottom.
    const float vx = (frameSize_.width - winSize_.width * scaleX_) / 2;
    const float vy = (frameSize_.height - winSize_.height * scaleY_) / 2;
    return {(p.x - vx) / scaleX_, (frameSize_.height - p.y - vy) / scaleY_};
}

int Director::addPollHook(std::function<void()> hook, bool alsoWhenWoken)
{
    if (!hook)
        return 0;
    // Real ids start at 1, so the 0 returned for an empty hook matches none.
    const int id = nextHookId_++;
    pollHooks_.push_back({id, std::move(hook), alsoWhenWoken});
    return id;
}

void Director::removePollHook(int id)
{
    pollHooks_.erase(std::remove_if(pollHooks_.begin(), pollHooks_.end(), [id](const auto& h) { return h.id == id; }),
                     pollHooks_.end());
}

void Director::stepFrame(double dt)
{
    // Callbacks of this frame see its time already counted.
    ++totalFrames_;
    elapsedTime_ += dt;
    backend_->pollInput(*this);
    // Pictures read off the main thread complete here, before anything else runs.
    TextureCache::instance().poll();
    runPollHooks(false);
    actionManager_->update(static_cast<float>(dt));
    scheduler_->update(dt);
    // Switching after actions and schedules lets them finish the frame with the old scene; present
    // then already sees the new one.
    applyPendingScene();
    backend_->present(*this);
}

void Director::runPollHooks(bool woken)
{
    // Hooks may add or remove hooks while running, so the loop walks a copy. One added now waits
    // for the next round, and one removed by an earlier hook is skipped by the id check below.
    const auto hooks = pollHooks_;
    for (const auto& h : hooks) {
        if (woken && !h.alsoWhenWoken)
            continue;
        const bool stillThere = std::any_of(pollHooks_.begin(), pollHooks_.end(), [&](const auto& x) { return x.id == h.id; });
        if (stillThere)
            guardedCall(h.fn);
    }
}

void Director::drawFrame()
{
    stepFrame(animationInterval_);
}

void Director::advance(double seconds)
{
    if (seconds <= 0)
        return;
    // At 0.025 s a frame, 0.06 s is 2.4 frames and runs 3. A quotient within 1e-6 of a whole
    // number is rounded to it, so an error in the division does not add a frame.
    const double n = seconds / animationInterval_;
    const double nearest = std::round(n);
    const long frames = static_cast<long>(std::fabs(n - nearest) < 1e-6 ? nearest : std::ceil(n));
    for (long i = 0; i < frames; ++i)
        drawFrame();
}

void Director::waitUntil(double until)
{
    // True means woken early: the hooks run and the wait goes on to the same deadline, so wakes do
    // not delay the next frame.
    while (backend_->sleepUntil(until))
        runPollHooks(true);
}

void Director::mainLoop()
{
    ended_ = false;
    while (!ended_) {
        const double start = backend_->now();
        drawFrame();
        // Counted from the start of the frame, so the time spent drawing is part of the interval.
        // A slow frame is not made up for later. After end() the current frame and this wait still
        // complete before the scene shuts down.
        waitUntil(start + animationInterval_);
    }
    shutdownScene();
}

double PacedHeadlessBackend::now()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool PacedHeadlessBackend::sleepUntil(double until)
{
    // Turns the seconds back into a point on the steady clock, so now() must keep reading that
    // same clock.
    const auto deadline = std::chrono::steady_clock::time_point(
        std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(until)));
    return waitForWake(deadline);
}

void Director::end()
{
    ended_ = true;
}

} // namespace engine
