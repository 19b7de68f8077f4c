// The one text input that receives typing. A text field or edit box takes the
// focus when it opens for input; the window backend sends keyboard and IME text
// to focused(), and tests type through the same calls.
#pragma once

#include "engine/window/WindowEvents.h"

#include <memory>
#include <string>

namespace ui {

class TextInputTarget {
public:
    virtual ~TextInputTarget() = default;
    virtual void insertText(const std::string& utf8) = 0;
    virtual void deleteBackward() = 0;
    // The return key.
    virtual void submit() = 0;
    // Called when the focus moves elsewhere.
    virtual void onFocusLost() = 0;
};

class TextInputFocus {
public:
    static TextInputFocus& instance();

    // The previous target loses the focus first. The target is held weakly.
    void focus(const std::shared_ptr<TextInputTarget>& target);
    // Drops the focus if `target` has it.
    void release(const TextInputTarget* target);
    // nullptr when nothing has the focus (or it is gone).
    TextInputTarget* focused() const;

    // Typing routed to the focused target; nothing happens without one.
    void typeText(const std::string& utf8);
    void pressBackspace();
    void pressReturn();

    // The window's text-entry hooks, routed to the focused field
    // (window.setTextInputHooks(TextInputFocus::instance().hooks())).
    engine::TextInputHooks hooks();

private:
    TextInputFocus() = default;
    std::weak_ptr<TextInputTarget> target_;
};

} // namespace ui
