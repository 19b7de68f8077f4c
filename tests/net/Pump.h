// Drives the network layer's completions from the test's own thread, the
// way the main loop does, for a bounded time.
#pragma once

#include "net/NetLoop.h"

#include <chrono>
#include <functional>
#include <thread>

namespace nettest {

// Polls until done() holds or the time runs out; returns done().
inline bool pumpUntil(const std::function<bool()>& done, double seconds = 3.0)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        net::pollAll();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Waits without polling (to leave completions queued).
inline bool waitFor(const std::function<bool()>& done, double seconds = 3.0)
{
    auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

// Polls for the whole time (to show that something does not happen).
inline void pumpFor(double seconds)
{
    pumpUntil([] { return false; }, seconds);
}

} // namespace nettest
