// The network layer's hook into the main loop.
#pragma once

namespace net {

// Runs the finished HTTP completions and the queued socket events, on the
// calling (main) thread.
void pollAll();

} // namespace net
