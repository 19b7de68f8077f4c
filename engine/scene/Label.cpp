/*
 * Builds labels of four kinds and keeps their content size in step with the text. The factories
 * fill the fields directly and lay out once at the end, while later setters that affect measuring
 * call relayout, which rebuilds layout_ and then the content size. Alignment, text colour and
 * shadow play no part in measuring, so they change without a new layout.
 */
#include "engine/scene/Label.h"

#include "engine/text/Font.h"

namespace engine {

Label::Label()
{
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<Label> Label::createWithTTF(const std::string& text, const std::string& fontFile, float fontSize, Size dimensions,
                                TextHAlignment hAlign, TextVAlignment vAlign)
{
    auto label = std::make_shared<Label>();
    label->kind_ = Kind::TTF;
    label->text_ = text;
    label->fontFile_ = fontFile;
    label->fontSize_ = fontSize;
    label->dimensions_ = dimensions;
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    label->relayout();
    return label;
}

Ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                       Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign)
{
    auto label = createWithTTF(text, fontName, fontSize, dimensions, hAlign, vAlign);
    // Set after the layout is done, which makes no difference because relayout treats TTF and
    // System alike.
    label->kind_ = Kind::System;
    return label;
}

Ptr<Label> Label::createWithBMFont(const std::string& fntFile, const std::string& text, TextHAlignment hAlign,
                                   float maxLineWidth)
{
    auto label = std::make_shared<Label>();
    label->kind_ = Kind::BMFont;
    label->text_ = text;
    label->fontFile_ = fntFile;
    label->hAlign_ = hAlign;
    label->maxLineWidth_ = maxLineWidth;
    label->relayout();
    return label;
}

Ptr<Label> Label::createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar)
{
    // The text starts empty, so the label has no characters to show until setString is called.
    auto label = std::make_shared<Label>();
    label->kind_ = Kind::CharMap;
    label->fontFile_ = charMapFile;
    label->itemWidth_ = itemWidth;
    label->itemHeight_ = itemHeight;
    label->startChar_ = startChar;
    label->relayout();
    return label;
}

void Label::setString(const std::string& text)
{
    if (text == text_)
        return;
    text_ = text;
    relayout();
}

void Label::setFontSize(float size)
{
    fontSize_ = size;
    relayout();
}

void Label::setFontFile(const std::string& file)
{
    fontFile_ = file;
    relayout();
}

void Label::setDimensions(float width, float height)
{
    dimensions_ = {width, height};
    relayout();
}

void Label::setMaxLineWidth(float width)
{
    maxLineWidth_ = width;
    relayout();
}

void Label::setLineSpacing(float spacing)
{
    lineSpacing_ = spacing;
    relayout();
}

void Label::enableOutline(Color4B color, int width)
{
    outlineColor_ = color;
    // A negative width counts as no outline, so the padding never shrinks the box.
    outlineWidth_ = width > 0 ? width : 0;
    relayout();
}

void Label::enableShadow(Color4B color, Size offset, int)
{
    shadowEnabled_ = true;
    shadowColor_ = color;
    shadowOffset_ = offset;
}

void Label::disableEffect()
{
    shadowEnabled_ = false;
    if (outlineWidth_) {
        outlineWidth_ = 0;
        relayout();
    }
}

void Label::relayout()
{
    // A fixed width wins over the maximum line width.
    const float wrap = dimensions_.width > 0 ? dimensions_.width : maxLineWidth_;
    FontLibrary& fonts = FontLibrary::instance();
    switch (kind_) {
    case Kind::TTF:
    case Kind::System:
        layout_ = fonts.layout(fonts.resolveFont(fontFile_), fontSize_, text_, wrap, lineSpacing_);
        break;
    case Kind::BMFont:
        // fontSize_ is not used for a bitmap font. When the font cannot be had, the layout is
        // emptied so that no lines measured with an earlier font remain.
        if (auto font = fonts.bmFont(fontFile_))
            layout_ = font->layout(text_, wrap, lineSpacing_);
        else
            layout_ = {};
        break;
    case Kind::CharMap: {
        // The cells are all one size, and neither the wrap width nor the line spacing is used
        // here; the whole text is recorded as a single line.
        const Size s = measureCharMap(
            {static_cast<float>(itemWidth_), static_cast<float>(itemHeight_), static_cast<char32_t>(startChar_)}, text_);
        layout_ = {};
        layout_.width = s.width;
        layout_.height = s.height;
        layout_.lineHeight = static_cast<float>(itemHeight_);
        layout_.lines.push_back({text_, s.width});
        break;
    }
    }
    // Text measuring 70 x 40 with an outline of 2 gives 74 x 44; dimensions of 80 x 0 then replace
    // only the width, giving 80 x 44. A fixed side does not grow with the outline.
    const float pad = 2.0f * static_cast<float>(outlineWidth_);
    Size size{layout_.width + pad, layout_.height + pad};
    if (dimensions_.width > 0)
        size.width = dimensions_.width;
    if (dimensions_.height > 0)
        size.height = dimensions_.height;
    setContentSize(size);
}

std::string Label::describe() const
{
    return "Label \"" + text_ + "\"";
}

} // namespace engine
