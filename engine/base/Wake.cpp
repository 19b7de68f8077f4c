#include "engine/base/Wake.h"

#include <condition_variable>
#include <mutex>

namespace engine {

namespace {

struct WakeState {
    std::mutex mutex;
    std::condition_variable woken;
    bool pending = false;
};

// Never destroyed: network threads may still wake the loop late in the exit.
WakeState& state()
{
    static auto* s = new WakeState;
    return *s;
}

} // namespace

void wakeMainLoop()
{
    WakeState& s = state();
    {
        std::lock_guard lock(s.mutex);
        s.pending = true;
    }
    s.woken.notify_one();
}

bool waitForWake(std::chrono::steady_clock::time_point until)
{
    // Past the deadline a wake waits for the frame: the frame polls anyway,
    // and a busy network cannot hold frames back.
    if (std::chrono::steady_clock::now() >= until)
        return false;
    WakeState& s = state();
    std::unique_lock lock(s.mutex);
    if (!s.woken.wait_until(lock, until, [&] { return s.pending; }))
        return false;
    s.pending = false;
    return true;
}

} // namespace engine
