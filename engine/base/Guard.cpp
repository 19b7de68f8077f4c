/*
 * Turns failures into a message with a readable stack trace and hands them to one process-wide
 * handler, or to stderr when none is set. captureTrace walks the stack and demangles the frames,
 * GameError stores such a trace on construction, and reportError calls the handler behind a flag
 * that stops re-entry.
 */
#include "engine/base/Guard.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <sstream>

namespace engine {

namespace {

ErrorHandler& handlerSlot()
{
    static ErrorHandler handler;
    return handler;
}

bool& reporting()
{
    static bool inside = false;
    return inside;
}

// "binary(_ZN3foo3barEv+0x1c) [0x...]" -> "binary(foo::bar()+0x1c) [0x...]"
std::string demangleFrame(const char* frame)
{
    std::string text(frame);
    auto open = text.find('(');
    auto plus = text.find('+', open == std::string::npos ? 0 : open);
    // A frame without a symbol name, such as "binary(+0x1c) [0x...]", is returned unchanged.
    if (open == std::string::npos || plus == std::string::npos || plus <= open + 1)
        return text;
    std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), std::free);
    // Plain C names such as main do not demangle and keep their text.
    if (status != 0 || !name)
        return text;
    return text.substr(0, open + 1) + name.get() + text.substr(plus);
}

} // namespace

// Skips two frames, captureTrace and this constructor.
GameError::GameError(const std::string& message)
    : std::runtime_error(message), trace_(captureTrace(2))
{
}

std::string captureTrace(int skipFrames)
{
    void* frames[64];
    int count = ::backtrace(frames, 64);
    std::unique_ptr<char*, void (*)(void*)> symbols(::backtrace_symbols(frames, count), std::free);
    std::ostringstream out;
    // backtrace_symbols returns null when it cannot allocate; each frame then prints as "?".
    for (int i = skipFrames; i < count; ++i)
        out << (symbols ? demangleFrame(symbols.get()[i]) : std::string("?")) << '\n';
    return out.str();
}

void setErrorHandler(ErrorHandler handler)
{
    handlerSlot() = std::move(handler);
}

void reportError(const std::string& message, const std::string& trace)
{
    // A handler that fails itself must not recurse forever.
    if (reporting() || !handlerSlot()) {
        std::fprintf(stderr, "error: %s\n%s", message.c_str(), trace.c_str());
        return;
    }
    reporting() = true;
    try {
        handlerSlot()(message, trace);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error handler failed: %s\n", e.what());
    } catch (...) {
        std::fprintf(stderr, "error handler failed\n");
    }
    // Reached after a failed handler too, so later errors are still delivered.
    reporting() = false;
}

} // namespace engine
