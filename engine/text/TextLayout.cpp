/*
 * Breaks a text into measured lines, using only the advances its caller supplies. layoutText
 * decodes the text and cuts it into paragraphs at '\n'; a LineBuilder then fills lines with one
 * run of spaces, word or CJK character at a time and appends them to the shared list. The total
 * size is worked out last, from the finished lines.
 */
#include "engine/text/TextLayout.h"

#include "engine/text/Utf8.h"

namespace engine {

namespace {

bool isSpace(char32_t cp)
{
    return cp == ' ' || cp == '\t';
}

// Builds lines of one paragraph (no '\n' inside) greedily.
class LineBuilder {
public:
    LineBuilder(float maxWidth, const AdvanceFn& advance, std::vector<TextLine>& out)
        : maxWidth_(maxWidth), advance_(advance), out_(out)
    {
    }

    void paragraph(const std::vector<char32_t>& cps)
    {
        size_t i = 0;
        while (i < cps.size()) {
            size_t end = i + 1;
            // A run is all spaces, a single CJK character, or a word up to the next space or CJK
            // character. Single CJK characters are what allow a break between any two of them.
            if (isSpace(cps[i])) {
                while (end < cps.size() && isSpace(cps[end]))
                    ++end;
                addSpaces(cps, i, end);
            } else if (utf8::isCjk(cps[i])) {
                addWord(cps, i, end);
            } else {
                while (end < cps.size() && !isSpace(cps[end]) && !utf8::isCjk(cps[end]))
                    ++end;
                addWord(cps, i, end);
            }
            i = end;
        }
        // Runs even when nothing was added, so an empty paragraph still yields an empty line.
        finishLine(false);
    }

private:
    float advanceOf(char32_t cp) const { return advance_(line_.empty() ? 0 : line_.back(), cp); }

    void append(char32_t cp, bool space)
    {
        width_ += advanceOf(cp);
        line_.push_back(cp);
        // Marks the end of the last non-space character, the point to which finishLine cuts back
        // at a wrap.
        if (!space) {
            contentWidth_ = width_;
            contentLength_ = line_.size();
        }
    }

    void addSpaces(const std::vector<char32_t>& cps, size_t from, size_t to)
    {
        if (wrapped_ && contentLength_ == 0)
            return; // a wrapped line does not start with spaces
        for (size_t k = from; k < to; ++k)
            append(cps[k], true);
    }

    void addWord(const std::vector<char32_t>& cps, size_t from, size_t to)
    {
        // Measures the whole word before placing it. With advances of 10 and a maxWidth of 50,
        // "abc def" would reach 70, so "abc" is closed at width 30 and "def" starts the next line.
        // A line without content is never broken, so a character wider than maxWidth still gets
        // placed.
        if (maxWidth_ > 0 && contentLength_ > 0) {
            float w = width_;
            char32_t prev = line_.back();
            for (size_t k = from; k < to; ++k) {
                w += advance_(prev, cps[k]);
                prev = cps[k];
            }
            if (w > maxWidth_ + kTolerance) {
                finishLine(true);
            }
        }
        for (size_t k = from; k < to; ++k) {
            // A word longer than a whole line breaks between its characters.
            if (maxWidth_ > 0 && contentLength_ > 0 && width_ + advanceOf(cps[k]) > maxWidth_ + kTolerance) {
                finishLine(true);
            }
            append(cps[k], false);
        }
    }

    // At a wrap break the spaces that end the line are dropped; the last line
    // of a paragraph keeps them.
    void finishLine(bool atBreak)
    {
        if (atBreak) {
            line_.resize(contentLength_);
            width_ = contentWidth_;
        }
        out_.push_back({utf8::encode(line_), width_});
        line_.clear();
        width_ = contentWidth_ = 0;
        contentLength_ = 0;
        // Tells addSpaces whether the next line continues a wrapped one; a paragraph's own leading
        // spaces are kept.
        wrapped_ = atBreak;
    }

    // Absorbs rounding in the summed floats, so text that exactly fits is not wrapped.
    static constexpr float kTolerance = 0.01f;
    float maxWidth_;
    const AdvanceFn& advance_;
    std::vector<TextLine>& out_;
    std::vector<char32_t> line_;
    float width_ = 0;
    float contentWidth_ = 0;
    size_t contentLength_ = 0;
    bool wrapped_ = false;
};

} // namespace

TextLayout layoutText(std::string_view text, float maxWidth, float lineHeight, float lineSpacing, const AdvanceFn& advance)
{
    TextLayout layout;
    layout.lineHeight = lineHeight;
    if (text.empty())
        return layout;
    std::vector<char32_t> cps = utf8::decode(text);
    std::vector<char32_t> paragraph;
    // The extra step at i == cps.size() closes the last paragraph, so "a\n" gives two lines.
    for (size_t i = 0; i <= cps.size(); ++i) {
        if (i == cps.size() || cps[i] == '\n') {
            // Drops the carriage return of a "\r\n" ending, which would otherwise be measured and
            // kept in the line.
            if (!paragraph.empty() && paragraph.back() == '\r')
                paragraph.pop_back();
            LineBuilder(maxWidth, advance, layout.lines).paragraph(paragraph);
            paragraph.clear();
        } else {
            paragraph.push_back(cps[i]);
        }
    }
    for (const auto& line : layout.lines)
        layout.width = std::max(layout.width, line.width);
    size_t n = layout.lines.size();
    // Spacing counts only between lines: three lines of 20 with a spacing of 4 make 68.
    layout.height = n * lineHeight + (n > 1 ? (n - 1) * lineSpacing : 0);
    return layout;
}

} // namespace engine
