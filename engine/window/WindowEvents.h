// What the desktop window sends beyond touches, without tying the listeners
// to SDL: the back key as a custom event, and the text-entry hooks through
// which a higher layer (the widgets' focus) receives typing.
#pragma once

#include "engine/base/Types.h"

#include <functional>
#include <optional>
#include <string>

namespace engine {

// Dispatched (no payload) when the player presses Escape, the desktop's back key.
inline constexpr const char* kEventBackKey = "KEY_BACK";

// Set by the program that owns the text fields; an empty hook does nothing.
struct TextInputHooks {
    // True while a field takes typing: the window then turns on the IME.
    std::function<bool()> active;
    // Committed text, UTF-8 (an IME commits whole words).
    std::function<void(const std::string&)> insert;
    // Text the IME is still composing; "" when it ends.
    std::function<void(const std::string&)> composing;
    std::function<void()> backspace;
    // The return key.
    std::function<void()> submit;
    // Where the active field is (world design points), so the IME's word
    // list opens beside it; nullopt leaves it where the system puts it.
    std::function<std::optional<Rect>()> area;
};

} // namespace engine
