// A bitmap font in the text .fnt form: glyph rectangles and advances, kerning
// pairs, line height and the page pictures.
#pragma once

#include "engine/base/Types.h"
#include "engine/text/TextLayout.h"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

struct BMGlyph {
    Rect rect; // in the page picture
    float xOffset = 0;
    float yOffset = 0;
    float xAdvance = 0;
    int page = 0;
};

class BMFont {
public:
    // nullopt when the text has no "common" line or no glyph.
    static std::optional<BMFont> parse(const std::string& text, const std::string& fntPath = "");

    float lineHeight() const { return lineHeight_; }
    float base() const { return base_; }
    float size() const { return size_; }
    // Page pictures, full paths resolved beside the .fnt file.
    const std::vector<std::string>& pages() const { return pages_; }
    const BMGlyph* glyph(char32_t cp) const;
    float kerning(char32_t first, char32_t second) const;
    // Missing glyphs take no room.
    float advance(char32_t prev, char32_t cp) const;

    TextLayout layout(const std::string& utf8, float maxWidth = 0, float lineSpacing = 0) const;

private:
    float lineHeight_ = 0;
    float base_ = 0;
    float size_ = 0;
    std::vector<std::string> pages_;
    std::unordered_map<char32_t, BMGlyph> glyphs_;
    std::map<std::pair<char32_t, char32_t>, float> kerning_;
};

} // namespace engine
