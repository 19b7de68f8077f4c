#include "ui/TextField.h"

#include "engine/base/Guard.h"
#include "engine/text/Utf8.h"

namespace ui {

using engine::Label;
using engine::Ptr;
using engine::Size;
namespace utf8 = engine::utf8;

Ptr<TextField> TextField::create() { return std::make_shared<TextField>(); }

Ptr<TextField> TextField::create(const std::string& placeholder, const std::string& fontFile, float fontSize)
{
    auto f = create();
    f->fontName_ = fontFile;
    f->fontSize_ = fontSize;
    f->setPlaceHolder(placeholder);
    return f;
}

TextField::TextField()
{
    setTouchEnabled(true);
    label_ = Label::createWithTTF("", fontName_, fontSize_);
    label_->setAnchorPoint({0.5f, 0.5f});
    addChild(label_, kRendererZ);
    refresh();
}

size_t TextField::getStringLength() const { return utf8::count(text_); }

void TextField::setString(const std::string& text)
{
    text_ = maxLength_ > 0 ? utf8::cut(text, maxLength_) : text;
    refresh();
}

void TextField::setPlaceHolder(const std::string& text)
{
    placeholder_ = text;
    refresh();
}

void TextField::setPlaceHolderColor(engine::Color4B color)
{
    placeholderColor_ = color;
    refresh();
}

void TextField::setPlaceHolderFontSize(float size)
{
    placeholderFontSize_ = size;
    refresh();
}

void TextField::setTextColor(engine::Color4B color)
{
    textColor_ = color;
    refresh();
}

void TextField::setFontName(const std::string& fontFile)
{
    fontName_ = fontFile;
    label_->setFontFile(fontFile);
    refresh();
}

void TextField::setFontSize(float size)
{
    fontSize_ = size;
    refresh();
}

void TextField::setMaxLength(size_t characters)
{
    maxLength_ = characters;
    if (maxLength_ > 0 && utf8::count(text_) > maxLength_)
        setString(text_);
}

void TextField::setPasswordEnabled(bool on)
{
    password_ = on;
    refresh();
}

void TextField::setPasswordStyleText(const std::string& mask)
{
    mask_ = mask.empty() ? "*" : utf8::cut(mask, 1);
    refresh();
}

void TextField::setTextAreaSize(Size size)
{
    area_ = size;
    label_->setDimensions(size.width, size.height);
    refresh();
}

void TextField::refresh()
{
    bool empty = text_.empty();
    std::string shown;
    if (empty) {
        shown = placeholder_;
    } else if (password_) {
        for (size_t i = utf8::count(text_); i > 0; --i)
            shown += mask_;
    } else {
        shown = text_;
    }
    label_->setFontSize(empty && placeholderFontSize_ > 0 ? placeholderFontSize_ : fontSize_);
    label_->setTextColor(empty ? placeholderColor_ : textColor_);
    label_->setString(shown);
    Widget::setContentSize(area_ == Size{} ? label_->getContentSize() : area_);
}

void TextField::onSizeChanged()
{
    label_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

void TextField::dispatch(TextFieldEventType type)
{
    auto keep = self();
    if (auto cb = fieldCallback_)
        engine::guardedCall([&] { cb(this, type); });
}

void TextField::attachWithIME()
{
    TextInputFocus::instance().focus(std::dynamic_pointer_cast<TextInputTarget>(self()));
    if (attached_)
        return;
    attached_ = true;
    dispatch(TextFieldEventType::AttachWithIME);
}

void TextField::detachWithIME()
{
    TextInputFocus::instance().release(this);
    if (!attached_)
        return;
    attached_ = false;
    dispatch(TextFieldEventType::DetachWithIME);
}

void TextField::onFocusLost()
{
    if (!attached_)
        return;
    attached_ = false;
    dispatch(TextFieldEventType::DetachWithIME);
}

void TextField::insertText(const std::string& typed)
{
    std::string add;
    for (char c : typed) {
        if (c == '\n' || c == '\r') {
            // The return key ends the input; what was typed before it stays.
            if (!add.empty())
                insertText(add);
            detachWithIME();
            return;
        }
        add += c;
    }
    if (maxLength_ > 0) {
        size_t have = utf8::count(text_);
        if (have >= maxLength_)
            return;
        add = utf8::cut(add, maxLength_ - have);
    }
    if (add.empty())
        return;
    text_ += add;
    refresh();
    dispatch(TextFieldEventType::InsertText);
}

void TextField::deleteBackward()
{
    size_t n = utf8::count(text_);
    if (n == 0)
        return;
    text_ = utf8::cut(text_, n - 1);
    refresh();
    dispatch(TextFieldEventType::DeleteBackward);
}

void TextField::onTouchEnded(engine::Touch& touch)
{
    bool inside = isHighlighted();
    auto keep = self();
    Widget::onTouchEnded(touch);
    if (inside)
        attachWithIME();
}

std::string TextField::describe() const { return Widget::describe() + " \"" + text_ + "\""; }

Ptr<Widget> TextField::createCloneInstance() const { return TextField::create(); }

void TextField::copySpecialProperties(const Widget& from)
{
    Widget::copySpecialProperties(from);
    auto* f = dynamic_cast<const TextField*>(&from);
    if (!f)
        return;
    placeholder_ = f->placeholder_;
    fontName_ = f->fontName_;
    label_->setFontFile(fontName_);
    mask_ = f->mask_;
    fontSize_ = f->fontSize_;
    placeholderFontSize_ = f->placeholderFontSize_;
    textColor_ = f->textColor_;
    placeholderColor_ = f->placeholderColor_;
    maxLength_ = f->maxLength_;
    password_ = f->password_;
    area_ = f->area_;
    label_->setDimensions(area_.width, area_.height);
    fieldCallback_ = f->fieldCallback_;
    setString(f->text_);
}

} // namespace ui
