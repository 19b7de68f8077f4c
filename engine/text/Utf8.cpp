/*
 * Walks UTF-8 text with a single decoder that the counting, cutting and offset helpers all step
 * through, so they agree on where a character starts, even in broken input. Code point indexes are
 * turned into byte offsets by scanning from the front, so their cost grows with the index.
 * Encoding goes the other way and takes no part in that walk.
 */
#include "engine/text/Utf8.h"

namespace engine::utf8 {

// Needs pos < text.size(), which the callers here test in their loops. Every path moves pos by at
// least one byte, so those loops end.
char32_t next(std::string_view text, size_t& pos)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(pos);
    if (lead < 0x80) {
        ++pos;
        return lead;
    }
    int extra;
    char32_t cp;
    char32_t minimum;
    // The lead's high bits give the number of bytes that follow, its low bits start the value.
    // 0xE2 takes the second case: two more bytes, value so far 2.
    if ((lead & 0xE0) == 0xC0) {
        extra = 1, cp = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2, cp = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3, cp = lead & 0x07, minimum = 0x10000;
    } else {
        ++pos;
        return kReplacement;
    }
    // A sequence cut off by the end of the text: only the lead is consumed, and what follows it is
    // judged afresh.
    if (pos + extra >= text.size()) {
        ++pos;
        return kReplacement;
    }
    for (int i = 1; i <= extra; ++i) {
        unsigned char c = byte(pos + i);
        if ((c & 0xC0) != 0x80) {
            ++pos;
            return kReplacement;
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    // Refuses overlong forms (C0 80 yields 0, below its minimum 0x80), surrogates and values past
    // the Unicode range.
    if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return kReplacement;
    }
    pos += extra + 1;
    return cp;
}

std::vector<char32_t> decode(std::string_view text)
{
    std::vector<char32_t> out;
    out.reserve(text.size());
    for (size_t pos = 0; pos < text.size();)
        out.push_back(next(text, pos));
    return out;
}

std::string encode(char32_t cp)
{
    std::string out;
    if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
        cp = kReplacement;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // U+20AC becomes E2 82 AC: the top 4 bits, then 6 and 6.
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
    return out;
}

std::string encode(const std::vector<char32_t>& cps)
{
    std::string out;
    for (char32_t cp : cps)
        out += encode(cp);
    return out;
}

size_t count(std::string_view text)
{
    size_t n = 0;
    for (size_t pos = 0; pos < text.size(); ++n)
        next(text, pos);
    return n;
}

size_t byteOffset(std::string_view text, size_t index)
{
    size_t pos = 0;
    for (size_t i = 0; i < index && pos < text.size(); ++i)
        next(text, pos);
    return pos;
}

std::string cut(std::string_view text, size_t n)
{
    return std::string(text.substr(0, byteOffset(text, n)));
}

std::string substr(std::string_view text, size_t start, size_t n)
{
    size_t from = byteOffset(text, start);
    // byteOffset stops at text.size(), so a start past the end leaves an empty rest instead of
    // making substr throw.
    std::string_view rest = text.substr(from);
    if (n == std::string::npos)
        return std::string(rest);
    return std::string(rest.substr(0, byteOffset(rest, n)));
}

std::string excerpt(std::string_view text, size_t n)
{
    const size_t end = byteOffset(text, n);
    // The end is reached exactly when the text has at most n code points.
    if (end >= text.size())
        return std::string(text);
    return std::string(text.substr(0, end)) + "...(" + std::to_string(text.size()) + " bytes)";
}

bool isCjk(char32_t cp)
{
    return (cp >= 0x2E80 && cp <= 0x9FFF)     // radicals, punctuation, kana, unified ideographs
        || (cp >= 0xAC00 && cp <= 0xD7AF)     // hangul
        || (cp >= 0xF900 && cp <= 0xFAFF)     // compatibility ideographs
        || (cp >= 0xFE30 && cp <= 0xFE4F)     // compatibility forms
        || (cp >= 0xFF00 && cp <= 0xFFEF)     // full-width forms
        || (cp >= 0x20000 && cp <= 0x3FFFF);  // extension planes
}

} // namespace engine::utf8
