/*
 * Keeps the entered text apart from what the label shows: refresh puts either the text or the
 * placeholder, with its own colour and size, into the one label. Typed input passes through
 * insertText, which filters and limits it, stores it, refreshes the label and sends Changed. The
 * editing_ flag pairs the events: openKeyboard sets it and sends Began, endEditing clears it and
 * sends Ended. Setters change the display without sending events.
 */
#include "ui/EditBox.h"

#include "engine/base/Guard.h"
#include "engine/text/Utf8.h"

namespace ui {

using engine::Label;
using engine::Ptr;
using engine::Size;
namespace utf8 = engine::utf8;

namespace {
// Room between the box's edge and its text.
constexpr float kPadding = 8;
} // namespace

Ptr<EditBox> EditBox::create() { return std::make_shared<EditBox>(); }

Ptr<EditBox> EditBox::create(Size size, const std::string& background, TextureType type)
{
    auto box = create();
    box->setBackground(background, type);
    box->setContentSize(size);
    return box;
}

EditBox::EditBox()
{
    setTouchEnabled(true);
    // Opacity goes to the background alone.
    setCascadeOpacityEnabled(false);
    // The label must exist before refresh or onSizeChanged runs, since both use it unchecked.
    label_ = Label::createWithTTF("", fontName_, fontSize_, {}, engine::TextHAlignment::Left,
                                  engine::TextVAlignment::Center);
    label_->setAnchorPoint({0, 0.5f});
    addChild(label_, kTitleZ + 1);
    refresh();
}

void EditBox::setBackground(const std::string& file, TextureType type)
{
    background_ = file;
    backgroundType_ = type;
    rebuildBackground();
}

void EditBox::setCapInsets(engine::Rect insets)
{
    capInsets_ = insets;
    rebuildBackground();
}

void EditBox::rebuildBackground()
{
    if (backgroundNode_)
        removeChild(backgroundNode_);
    // When no picture is made, the box simply goes on without a background.
    backgroundNode_ = makePicture({background_, backgroundType_ == TextureType::Frame, true, capInsets_});
    if (!backgroundNode_)
        return;
    addChild(backgroundNode_, kBackgroundZ);
    // The new picture has not been placed or stretched to the box yet.
    onSizeChanged();
}

void EditBox::onSizeChanged()
{
    Size size = getContentSize();
    if (backgroundNode_) {
        backgroundNode_->setPosition(size.width / 2, size.height / 2);
        stretchPicture(*backgroundNode_, size);
    }
    // A box 200 wide gets a label 184 wide starting at x = 8; one 10 wide gets 0 instead of -6.
    label_->setDimensions(std::max(0.f, size.width - 2 * kPadding), size.height);
    label_->setPosition(kPadding, size.height / 2);
}

void EditBox::setText(const std::string& text)
{
    text_ = maxLength_ > 0 ? utf8::cut(text, maxLength_) : text;
    refresh();
}

void EditBox::setFontName(const std::string& fontFile)
{
    fontName_ = fontFile;
    label_->setFontFile(fontFile);
}

void EditBox::setFontSize(float size)
{
    fontSize_ = size;
    refresh();
}

void EditBox::setFontColor(engine::Color3B color)
{
    fontColor_ = color;
    refresh();
}

void EditBox::setPlaceHolder(const std::string& text)
{
    placeholder_ = text;
    refresh();
}

void EditBox::setPlaceholderFontColor(engine::Color3B color)
{
    placeholderColor_ = color;
    refresh();
}

void EditBox::setPlaceholderFontSize(float size)
{
    placeholderFontSize_ = size;
    refresh();
}

void EditBox::setMaxLength(size_t characters)
{
    maxLength_ = characters;
    // Cuts the text already held to the new limit, without a Changed event.
    setText(text_);
}

void EditBox::refresh()
{
    bool empty = text_.empty();
    // A placeholder size of 0 means the placeholder uses the normal font size.
    label_->setFontSize(empty && placeholderFontSize_ > 0 ? placeholderFontSize_ : fontSize_);
    label_->setColor(empty ? placeholderColor_ : fontColor_);
    label_->setString(empty ? placeholder_ : text_);
}

void EditBox::dispatch(EditBoxEventType type)
{
    // The reference keeps the box alive during the callback, and the copied callback lets a
    // listener replace editCallback_ from inside the call.
    auto keep = self();
    if (auto cb = editCallback_)
        engine::guardedCall([&] { cb(this, type); });
}

void EditBox::openKeyboard()
{
    TextInputFocus::instance().focus(std::dynamic_pointer_cast<TextInputTarget>(self()));
    // Opening a box already being edited asks for the focus again but sends no second Began.
    if (editing_)
        return;
    editing_ = true;
    dispatch(EditBoxEventType::Began);
}

void EditBox::endEditing(bool byReturn)
{
    if (!editing_)
        return;
    // Cleared before the events go out, so a listener that calls closeKeyboard on Ended does not
    // cause another Ended.
    editing_ = false;
    dispatch(EditBoxEventType::Ended);
    if (byReturn)
        dispatch(EditBoxEventType::Return);
}

void EditBox::closeKeyboard()
{
    TextInputFocus::instance().release(this);
    endEditing(false);
}

void EditBox::submit()
{
    TextInputFocus::instance().release(this);
    endEditing(true);
}

void EditBox::onFocusLost() { endEditing(false); }

void EditBox::insertText(const std::string& typed)
{
    std::string add;
    for (char c : typed) {
        if (c == '\n' || c == '\r') {
            // A line break ends the input: "12\n34" inserts "12" with its own Changed, then
            // submits, and "34" is dropped. The inner call gets no line breaks, so it goes one
            // level deep at most.
            if (!add.empty())
                insertText(add);
            submit();
            return;
        }
        // Works byte by byte: "a1b2" becomes "12", and the bytes of multi-byte characters fall
        // outside 0-9 too.
        if (inputMode_ == EditBoxInputMode::Numeric && (c < '0' || c > '9'))
            continue;
        add += c;
    }
    if (maxLength_ > 0) {
        size_t have = utf8::count(text_);
        // With a limit of 5 and 3 characters held, "abcd" is cut to "ab". Testing have first keeps
        // the unsigned subtraction from wrapping.
        add = have >= maxLength_ ? std::string() : utf8::cut(add, maxLength_ - have);
    }
    // Input that was filtered out or had no room sends no Changed.
    if (add.empty())
        return;
    text_ += add;
    refresh();
    dispatch(EditBoxEventType::Changed);
}

void EditBox::deleteBackward()
{
    size_t n = utf8::count(text_);
    if (n == 0)
        return;
    // Drops the last whole character, which may be several bytes.
    text_ = utf8::cut(text_, n - 1);
    refresh();
    dispatch(EditBoxEventType::Changed);
}

void EditBox::onTouchEnded(engine::Touch& touch)
{
    // Read before the base class handles the touch, as that call may change the highlight.
    bool inside = isHighlighted();
    auto keep = self();
    Widget::onTouchEnded(touch);
    if (inside)
        openKeyboard();
}

std::string EditBox::describe() const { return Widget::describe() + " \"" + text_ + "\""; }

Ptr<Widget> EditBox::createCloneInstance() const { return EditBox::create(); }

void EditBox::copySpecialProperties(const Widget& from)
{
    Widget::copySpecialProperties(from);
    auto* e = dynamic_cast<const EditBox*>(&from);
    if (!e)
        return;
    placeholder_ = e->placeholder_;
    fontSize_ = e->fontSize_;
    placeholderFontSize_ = e->placeholderFontSize_;
    fontColor_ = e->fontColor_;
    placeholderColor_ = e->placeholderColor_;
    maxLength_ = e->maxLength_;
    inputMode_ = e->inputMode_;
    returnType_ = e->returnType_;
    capInsets_ = e->capInsets_;
    editCallback_ = e->editCallback_;
    setFontName(e->fontName_);
    setBackground(e->background_, e->backgroundType_);
    setOpacity(e->getOpacity());
    // Last, so that the cut uses the copied maxLength_ and the refresh uses the copied sizes,
    // colours and placeholder. editing_ is not copied.
    setText(e->text_);
}

} // namespace ui
