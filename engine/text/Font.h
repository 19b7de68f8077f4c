// Text metrics from real fonts, headless: FreeType faces cached per (file,
// size), advances with kerning, line height. A font the data names but the
// machine lacks falls back to the installed CJK font. Labels and the native
// split-by-width helper measure through here.
#pragma once

#include "engine/base/Types.h"
#include "engine/text/BMFont.h"
#include "engine/text/TextLayout.h"

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace engine {

class FontFace;

class FontLibrary {
public:
    static FontLibrary& instance();
    ~FontLibrary();

    // The full path of the font file: found through the search path, else the
    // fallback CJK font. "" only when not even the fallback exists.
    // Answers are remembered until purge().
    std::string resolveFont(const std::string& name);

    // Lays out utf8 at fontSize (points = pixels at design scale). maxWidth 0
    // means no wrapping; lineSpacing is added between lines.
    TextLayout layout(const std::string& fontFile, float fontSize, const std::string& utf8, float maxWidth = 0, float lineSpacing = 0);
    // Width of one line of text, without wrapping.
    float measureWidth(const std::string& fontFile, float fontSize, const std::string& utf8);
    // Byte length of the longest start of utf8 that layout() measures no
    // wider than maxWidth (whole code points), in one pass over that start.
    size_t fittingPrefix(const std::string& fontFile, float fontSize, std::string_view utf8, float maxWidth);
    float lineHeight(const std::string& fontFile, float fontSize);

    // Bitmap fonts (.fnt, text form), cached by file; nullptr when missing or damaged.
    Ptr<const BMFont> bmFont(const std::string& file);

    void setFallbackFont(const std::string& path);
    // Forgets resolved names and open faces (after the search path changed).
    void purge();
    const std::string& fallbackFont() const { return fallback_; }

    static constexpr const char* kDefaultFallback = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc";

private:
    FontLibrary();
    FontFace* face(const std::string& fontFile, float fontSize);
    // The advance of a code point at fontSize, falling back to the fallback
    // font for missing glyphs; main is the face asked first. Called locked.
    AdvanceFn advances(const std::string& fontFile, float fontSize, FontFace*& main);
    std::string resolveLocked(const std::string& name);

    struct Library;
    std::unique_ptr<Library> ft_;
    std::string fallback_;
    std::mutex mutex_;
    std::map<std::pair<std::string, int>, std::unique_ptr<FontFace>> faces_;
    std::unordered_map<std::string, Ptr<const BMFont>> bmFonts_;
    std::unordered_map<std::string, std::string> resolved_;
    std::unordered_set<std::string> reported_;
};

// Character-map atlas labels: one picture of equal cells, first glyph given.
struct CharMapMetrics {
    float itemWidth = 0;
    float itemHeight = 0;
    char32_t startChar = '0';
};
// Each code point takes one cell; lines break at '\n'.
Size measureCharMap(const CharMapMetrics& map, const std::string& utf8);

} // namespace engine
