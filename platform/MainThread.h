// Delivers platform results the way a phone SDK does: later, on the main
// thread, from the director's frame loop (a one-shot global schedule).
#pragma once

#include <functional>

namespace platform {

// fn runs at the next frame, through guardedCall.
void postToMainLoop(std::function<void()> fn);

} // namespace platform
