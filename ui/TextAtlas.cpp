#include "ui/TextAtlas.h"

#include "engine/text/Utf8.h"

namespace ui {

using engine::Label;
using engine::Ptr;

Ptr<TextAtlas> TextAtlas::create() { return std::make_shared<TextAtlas>(); }

Ptr<TextAtlas> TextAtlas::create(const std::string& text, const std::string& charMapFile, int itemWidth,
                                 int itemHeight, const std::string& startChar)
{
    auto t = create();
    t->setProperty(text, charMapFile, itemWidth, itemHeight, startChar);
    return t;
}

TextAtlas::TextAtlas() = default;

void TextAtlas::setProperty(const std::string& text, const std::string& charMapFile, int itemWidth, int itemHeight,
                            const std::string& startChar)
{
    text_ = text;
    charMap_ = charMapFile;
    itemWidth_ = itemWidth;
    itemHeight_ = itemHeight;
    startChar_ = startChar.empty() ? "0" : startChar;
    if (label_)
        removeChild(label_);
    label_.reset();
    if (itemWidth_ <= 0 || itemHeight_ <= 0 || charMap_.empty()) {
        Widget::setContentSize({});
        return;
    }
    size_t pos = 0;
    int first = static_cast<int>(engine::utf8::next(startChar_, pos));
    label_ = Label::createWithCharMap(charMap_, itemWidth_, itemHeight_, first);
    label_->setAnchorPoint({0.5f, 0.5f});
    addChild(label_, kRendererZ);
    setString(text);
}

void TextAtlas::setString(const std::string& text)
{
    text_ = text;
    if (!label_)
        return;
    label_->setString(text);
    Widget::setContentSize(label_->getContentSize());
}

void TextAtlas::onSizeChanged()
{
    if (label_)
        label_->setPosition(getContentSize().width / 2, getContentSize().height / 2);
}

std::string TextAtlas::describe() const { return Widget::describe() + " \"" + text_ + "\""; }

Ptr<Widget> TextAtlas::createCloneInstance() const { return TextAtlas::create(); }

void TextAtlas::copySpecialProperties(const Widget& from)
{
    Widget::copySpecialProperties(from);
    if (auto* t = dynamic_cast<const TextAtlas*>(&from))
        setProperty(t->text_, t->charMap_, t->itemWidth_, t->itemHeight_, t->startChar_);
}

} // namespace ui
