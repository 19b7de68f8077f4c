// Text on screen, measured from real font metrics so that layouts computed
// from label sizes come out right headless. Kinds: a TrueType font file, a
// system font (found like a font file, else the installed CJK font), a bitmap
// font (.fnt) and a character-map atlas (one picture of equal cells, the
// first cell showing startChar). With fixed dimensions the content size is
// those dimensions (a zero height grows with the wrapped text); otherwise it
// is the measured text. An outline widens the box by its width on each side.
#pragma once

#include "engine/scene/Node.h"
#include "engine/text/TextLayout.h"

#include <string>

namespace engine {

enum class TextHAlignment { Left, Center, Right };
enum class TextVAlignment { Top, Center, Bottom };

class Label : public Node {
public:
    enum class Kind { TTF, System, BMFont, CharMap };

    static Ptr<Label> createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                    Size dimensions = {}, TextHAlignment hAlign = TextHAlignment::Left,
                                    TextVAlignment vAlign = TextVAlignment::Top);
    static Ptr<Label> createWithSystemFont(const std::string& text, const std::string& fontName, float fontSize,
                                           Size dimensions = {}, TextHAlignment hAlign = TextHAlignment::Left,
                                           TextVAlignment vAlign = TextVAlignment::Top);
    static Ptr<Label> createWithBMFont(const std::string& fntFile, const std::string& text,
                                       TextHAlignment hAlign = TextHAlignment::Left, float maxLineWidth = 0);
    static Ptr<Label> createWithCharMap(const std::string& charMapFile, int itemWidth, int itemHeight, int startChar);
    Label();

    Kind kind() const { return kind_; }
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    const std::string& fontFile() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }
    void setFontSize(float size);
    void setFontFile(const std::string& file);

    Size getDimensions() const { return dimensions_; }
    void setDimensions(float width, float height);
    // Wrap width without a fixed height (0 = no wrapping).
    void setMaxLineWidth(float width);
    float getMaxLineWidth() const { return maxLineWidth_; }
    TextHAlignment getHorizontalAlignment() const { return hAlign_; }
    TextVAlignment getVerticalAlignment() const { return vAlign_; }
    void setHorizontalAlignment(TextHAlignment a) { hAlign_ = a; }
    void setVerticalAlignment(TextVAlignment a) { vAlign_ = a; }
    void setAlignment(TextHAlignment h, TextVAlignment v) { hAlign_ = h; vAlign_ = v; }
    void setLineSpacing(float spacing);
    float getLineSpacing() const { return lineSpacing_; }

    // The glyph colour; the node colour tints on top of it.
    void setTextColor(Color4B color) { textColor_ = color; }
    Color4B getTextColor() const { return textColor_; }
    void enableOutline(Color4B color, int width);
    void enableShadow(Color4B color = {0, 0, 0, 128}, Size offset = {2, -2}, int blur = 0);
    void disableEffect();
    int outlineWidth() const { return outlineWidth_; }
    Color4B outlineColor() const { return outlineColor_; }
    bool shadowEnabled() const { return shadowEnabled_; }
    Size shadowOffset() const { return shadowOffset_; }
    Color4B shadowColor() const { return shadowColor_; }

    // The measured lines of the current text.
    const TextLayout& layout() const { return layout_; }
    // Character-map cells: their size and the code point of the first one.
    int charMapItemWidth() const { return itemWidth_; }
    int charMapItemHeight() const { return itemHeight_; }
    int charMapStartChar() const { return startChar_; }
    size_t getStringNumLines() const { return layout_.lines.size(); }

    std::string describe() const override;

private:
    void relayout();

    Kind kind_ = Kind::TTF;
    std::string text_;
    std::string fontFile_;
    float fontSize_ = 12;
    Size dimensions_;
    float maxLineWidth_ = 0;
    float lineSpacing_ = 0;
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Color4B textColor_{255, 255, 255, 255};
    int outlineWidth_ = 0;
    Color4B outlineColor_{0, 0, 0, 255};
    bool shadowEnabled_ = false;
    Color4B shadowColor_{0, 0, 0, 128};
    Size shadowOffset_;
    int itemWidth_ = 0;
    int itemHeight_ = 0;
    int startChar_ = 0;
    TextLayout layout_;
};

} // namespace engine
