// Runs the frame loop: polls input and the registered poll hooks (the network
// pump), steps actions and schedules, switches scenes, and presents the frame
// through a Backend. The default backend is headless: time moves only when a
// test or tool steps it, whole frames of the animation interval at a time.
// Between frames the loop waits for the next one; work another thread hands
// over (wakeMainLoop) runs during that wait through the hooks that ask for
// it, without a frame, so game time does not move.
// Director::reset() gives tests a fresh director, scheduler and dispatchers.
#pragma once

#include "engine/base/Types.h"

#include <functional>
#include <memory>
#include <vector>

namespace engine {

class ActionManager;
class EventDispatcher;
class Scene;
class Scheduler;
class Director;

enum class ResolutionPolicy { ExactFit, NoBorder, ShowAll, FixedHeight, FixedWidth };

// What a window system provides; the headless one does nothing.
class Backend {
public:
    virtual ~Backend() = default;
    // Feeds pending input (touches, quit requests) to the director.
    virtual void pollInput(Director& director) = 0;
    virtual void present(Director& director) = 0;
    // Seconds on a monotonic clock; the frame loop paces itself with it.
    virtual double now() = 0;
    // Waits until the clock reads `until` (or returns at once); returns true
    // early when the main loop is woken (wakeMainLoop), to be called again.
    virtual bool sleepUntil(double until) = 0;
};

// No window, and a clock that only moves when the loop waits: frames run
// back to back.
class HeadlessBackend : public Backend {
public:
    void pollInput(Director&) override {}
    void present(Director&) override { ++presented_; }
    double now() override { return clock_; }
    bool sleepUntil(double until) override
    {
        clock_ = std::max(clock_, until);
        return false;
    }
    long presented() const { return presented_; }

private:
    double clock_ = 0;
    long presented_ = 0;
};

// No window, frames paced by the steady clock (the headless client program).
class PacedHeadlessBackend : public HeadlessBackend {
public:
    double now() override;
    bool sleepUntil(double until) override;
};

class Director {
public:
    static Director& instance();
    // Ends the running scene and replaces the director by a fresh one.
    static void reset();

    Scheduler& scheduler() { return *scheduler_; }
    ActionManager& actionManager() { return *actionManager_; }
    EventDispatcher& eventDispatcher() { return *eventDispatcher_; }

    void setBackend(std::unique_ptr<Backend> backend);
    Backend& backend() { return *backend_; }

    // The first scene enters at once; later calls act like replaceScene.
    void runWithScene(const Ptr<Scene>& scene);
    // The old scene exits and the new one enters at the end of the current
    // frame (or at the next frame when called outside one).
    void replaceScene(const Ptr<Scene>& scene);
    Ptr<Scene> runningScene() const { return runningScene_; }
    // Switches to a pending scene now; the frame loop calls it itself.
    void applyPendingScene();

    void setAnimationInterval(double seconds);
    double animationInterval() const { return animationInterval_; }

    // Dispatched (no payload) when a new frame size changes the visible size.
    static constexpr const char* kVisibleSizeChangedEvent = "director_visible_size_changed";
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    void setFrameSize(float width, float height);
    Size frameSize() const { return frameSize_; }
    Size designResolutionSize() const { return designSize_; }
    ResolutionPolicy resolutionPolicy() const { return policy_; }
    // The design size after the policy (for fixed height: the visible width).
    Size winSize() const;
    Size visibleSize() const;
    Vec2 visibleOrigin() const;
    float scaleX() const { return scaleX_; }
    float scaleY() const { return scaleY_; }
    // A window point (pixels, origin top-left) in design coordinates.
    Vec2 convertToGL(Vec2 framePoint) const;

    // Called every frame before the scheduler step, and with alsoWhenWoken
    // also each time the loop is woken between frames; returns an id for
    // removal.
    int addPollHook(std::function<void()> hook, bool alsoWhenWoken = false);
    void removePollHook(int id);

    // One frame of dt seconds: poll input, texture completions and hooks,
    // actions, schedules, pending scene switch, present.
    void stepFrame(double dt);
    // One frame of the animation interval.
    void drawFrame();
    // Whole frames of the animation interval covering `seconds`.
    void advance(double seconds);
    // Waits for the backend's clock to read `until`; each wake meanwhile runs
    // the alsoWhenWoken poll hooks at once, without a frame.
    void waitUntil(double until);
    // Runs frames paced by the backend's clock until end().
    void mainLoop();
    void end();
    bool isRunning() const { return !ended_; }
    long totalFrames() const { return totalFrames_; }
    // Simulated seconds stepped so far.
    double elapsedTime() const { return elapsedTime_; }

private:
    Director();
    ~Director();
    void updateResolution();
    void shutdownScene();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<Backend> backend_;

    Ptr<Scene> runningScene_;
    Ptr<Scene> nextScene_;
    double animationInterval_ = 0.025;
    Size designSize_{640, 1136};
    Size frameSize_{640, 1136};
    ResolutionPolicy policy_ = ResolutionPolicy::FixedHeight;
    Size winSize_{640, 1136};
    Size visibleSize_{640, 1136};
    Vec2 visibleOrigin_;
    float scaleX_ = 1;
    float scaleY_ = 1;

    struct PollHook {
        int id;
        std::function<void()> fn;
        bool alsoWhenWoken;
    };
    void runPollHooks(bool woken);
    std::vector<PollHook> pollHooks_;
    int nextHookId_ = 1;
    bool ended_ = false;
    long totalFrames_ = 0;
    double elapsedTime_ = 0;
};

} // namespace engine
