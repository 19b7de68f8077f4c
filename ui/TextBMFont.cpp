#include "ui/TextBMFont.h"

namespace ui {

using engine::Label;
using engine::Ptr;

Ptr<TextBMFont> TextBMFont::create() { return std::make_shared<TextBMFont>(); }

Ptr<TextBMFont> TextBMFont::create(const std::string& text, const std::string& fntFile)
{
    auto t = create();
    t->text_ = text;
    t->setFntFile(fntFile);
    return t;
}

TextBMFont::TextBMFont() = default;

void TextBMFont::setFntFile(const std::string& fntFile)
{
    fnt_ = fntFile;
    rebuild();
}

void TextBMFont::setString(const std::string& text)
{
    text_ = text;
    if (label_) {
        label_->setString(text);
        Widget::setContentSize(label_->getContentSize());
    }
}

void TextBMFont::rebuild()
{
    if (label_)
        removeChild(label_);
    label_.reset();
    if (fnt_.empty())
        return;
    label_ = Label::createWithBMFont(fnt_, text_);
    label_->setAnchorPoint({0.5f, 0.5f});
    addChild(label_, kRendererZ);
    Widget::setContentSize(label_->getContentSize());
}

void TextBMFont::onSizeChanged()
{
    if (label_)
        label_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

std::string TextBMFont::describe() const { return Widget::describe() + " \"" + text_ + "\""; }

Ptr<Widget> TextBMFont::createCloneInstance() const { return TextBMFont::create(); }

void TextBMFont::copySpecialProperties(const Widget& from)
{
    Widget::copySpecialProperties(from);
    if (auto* t = dynamic_cast<const TextBMFont*>(&from)) {
        text_ = t->text_;
        setFntFile(t->fnt_);
    }
}

} // namespace ui
