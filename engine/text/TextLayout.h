// The measured shape of a text: its lines and their widths. Labels place and
// align lines from this; it does not depend on alignment.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct TextLine {
    std::string text;
    float width = 0;
};

struct TextLayout {
    std::vector<TextLine> lines;
    float width = 0;      // the widest line
    float height = 0;     // lines * lineHeight + gaps of lineSpacing
    float lineHeight = 0;
    float ascender = 0;   // above the baseline, for vertical placement
};

// Advance in points of cp after prev (0 at a line start), kerning included.
using AdvanceFn = std::function<float(char32_t prev, char32_t cp)>;

// Breaks at '\n', and where a line would pass maxWidth (> 0): between words of
// Latin text, between any two CJK characters, and inside a word only when the
// word alone is wider than a line. Spaces at a break are dropped.
TextLayout layoutText(std::string_view utf8, float maxWidth, float lineHeight, float lineSpacing, const AdvanceFn& advance);

} // namespace engine
