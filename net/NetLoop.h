// The network layer's hook into the main loop.
#pragma once

namespace net {

// Runs the finished HTTP completions and the queued socket events, on the
// calling (main) thread.
void pollAll();

// Makes the director run pollAll() every frame, before its scheduler step,
// and whenever a completion wakes the loop between frames (Director::waitUntil).
// Call again after the director was replaced; the latest call's hook is the
// only one that polls.
void attachToMainLoop();

} // namespace net
