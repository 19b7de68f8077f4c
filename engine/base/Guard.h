// Every callback the main loop runs (touch, schedule, action, custom event,
// network completion, socket message) goes through guardedCall, so that a
// failure inside one abandons only that callback: the installed error handler
// is told the message and the trace, and the loop goes on.
#pragma once

#include <functional>
#include <stdexcept>
#include <string>
#include <utility>

namespace engine {

// An error raised by game code; it records the call stack where it was made.
class GameError : public std::runtime_error {
public:
    explicit GameError(const std::string& message);
    const std::string& trace() const { return trace_; }

private:
    std::string trace_;
};

// The current call stack as text, one frame a line.
std::string captureTrace(int skipFrames = 1);

using ErrorHandler = std::function<void(const std::string& message, const std::string& trace)>;

// Replaces the handler; without one, failures are printed to stderr.
void setErrorHandler(ErrorHandler handler);

// Reports a failure as if a callback had raised it.
void reportError(const std::string& message, const std::string& trace);

// Runs fn; returns false when it raised. Never lets an exception out.
template <class F>
bool guardedCall(F&& fn) noexcept
{
    try {
        std::forward<F>(fn)();
        return true;
    } catch (const GameError& e) {
        reportError(e.what(), e.trace());
    } catch (const std::exception& e) {
        reportError(e.what(), captureTrace());
    } catch (...) {
        reportError("unknown error", captureTrace());
    }
    return false;
}

} // namespace engine
