/*
 * Passes typed text, backspace and return to the target that last took the focus. The target is
 * held weakly, so typing after it is destroyed does nothing. hooks() wraps the same calls for the
 * window.
 */
#include "ui/TextInputFocus.h"

namespace ui {

TextInputFocus& TextInputFocus::instance()
{
    static TextInputFocus focus;
    return focus;
}

void TextInputFocus::focus(const std::shared_ptr<TextInputTarget>& target)
{
    auto old = target_.lock();
    if (old == target)
        return;
    // Stored before the old target hears of its loss, so a release() made from its onFocusLost()
    // no longer matches and leaves the new focus alone.
    target_ = target;
    if (old)
        old->onFocusLost();
}

void TextInputFocus::release(const TextInputTarget* target)
{
    auto current = target_.lock();
    if (current && current.get() == target)
        target_.reset();
}

TextInputTarget* TextInputFocus::focused() const { return target_.lock().get(); }

void TextInputFocus::typeText(const std::string& utf8)
{
    // The lock keeps the target alive until it has handled the input.
    if (auto t = target_.lock())
        t->insertText(utf8);
}

void TextInputFocus::pressBackspace()
{
    if (auto t = target_.lock())
        t->deleteBackward();
}

void TextInputFocus::pressReturn()
{
    if (auto t = target_.lock())
        t->submit();
}

engine::TextInputHooks TextInputFocus::hooks()
{
    engine::TextInputHooks h;
    h.active = [this] { return focused() != nullptr; };
    h.insert = [this](const std::string& text) { typeText(text); };
    // Text still being composed shows in the IME's own window, not in the field.
    h.composing = [](const std::string&) {};
    h.backspace = [this] { pressBackspace(); };
    h.submit = [this] { pressReturn(); };
    return h;
}

} // namespace ui
