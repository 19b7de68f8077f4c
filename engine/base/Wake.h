// Wakes the main loop from another thread. Between frames the loop sleeps
// until the next frame is due; a thread that has handed the main thread work
// (a network completion, say) wakes it so that the work runs at once instead
// of at the next frame. Frames stay on their clock either way.
#pragma once

#include <chrono>

namespace engine {

// Any thread: the current or next wait of the main loop ends early.
void wakeMainLoop();

// Main thread: waits until `until` or a wake, whichever comes first; true
// when woken (the wake is used up).
bool waitForWake(std::chrono::steady_clock::time_point until);

} // namespace engine
