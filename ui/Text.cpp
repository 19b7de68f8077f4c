#include "ui/Text.h"

namespace ui {

using engine::Label;
using engine::Ptr;
using engine::Size;

Ptr<Text> Text::create() { return std::make_shared<Text>(); }

Ptr<Text> Text::create(const std::string& text, const std::string& fontFile, float fontSize)
{
    auto t = create();
    t->setFontName(fontFile);
    t->setFontSize(fontSize);
    t->setString(text);
    return t;
}

Text::Text()
{
    label_ = Label::createWithTTF("", fontName_, 20);
    label_->setAnchorPoint({0.5f, 0.5f});
    addChild(label_, kRendererZ);
    fitToText();
}

void Text::setString(const std::string& text)
{
    label_->setString(text);
    fitToText();
}

void Text::setFontName(const std::string& fontFile)
{
    fontName_ = fontFile;
    label_->setFontFile(fontFile);
    fitToText();
}

void Text::setFontSize(float size)
{
    label_->setFontSize(size);
    fitToText();
}

void Text::setTextAreaSize(Size size)
{
    area_ = size;
    label_->setDimensions(size.width, size.height);
    fitToText();
}

void Text::setTextHorizontalAlignment(engine::TextHAlignment a)
{
    label_->setHorizontalAlignment(a);
}

void Text::setTextVerticalAlignment(engine::TextVAlignment a)
{
    label_->setVerticalAlignment(a);
}

void Text::fitToText()
{
    Widget::setContentSize(label_->getContentSize());
}

void Text::onSizeChanged()
{
    Size size = getContentSize();
    label_->setPosition(size.width / 2, size.height / 2);
}

std::string Text::describe() const { return Widget::describe() + " \"" + getString() + "\""; }

Ptr<Widget> Text::createCloneInstance() const { return Text::create(); }

void Text::copySpecialProperties(const Widget& from)
{
    Widget::copySpecialProperties(from);
    auto* t = dynamic_cast<const Text*>(&from);
    if (!t)
        return;
    const Label& l = *t->label_;
    fontName_ = t->fontName_;
    label_->setFontFile(t->fontName_);
    label_->setFontSize(l.getFontSize());
    label_->setTextColor(l.getTextColor());
    label_->setAlignment(l.getHorizontalAlignment(), l.getVerticalAlignment());
    if (l.outlineWidth() > 0)
        label_->enableOutline(l.outlineColor(), l.outlineWidth());
    if (l.shadowEnabled())
        label_->enableShadow(l.shadowColor(), l.shadowOffset());
    area_ = t->area_;
    label_->setDimensions(area_.width, area_.height);
    setString(l.getString());
}

} // namespace ui
