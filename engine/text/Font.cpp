/*
 * Turns a font name, a size and a text into widths and line layouts by way of FreeType. A
 * measuring request takes the library's mutex, resolves the name to a path, finds or opens the
 * face for that path and size, and passes an advance function to the line breaker. The private
 * helpers expect the mutex to be held already, because it is not recursive. purge empties the
 * caches of names, faces and bitmap fonts but keeps reported_, so a complaint is not printed
 * again.
 */
#include "engine/text/Font.h"

#include "engine/resource/FileUtils.h"
#include "engine/text/Utf8.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_ADVANCES_H

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <optional>

namespace engine {

struct FontLibrary::Library {
    // While this is null, FontFace opens no file and estimates its metrics.
    FT_Library handle = nullptr;
    Library() { FT_Init_FreeType(&handle); }
    ~Library()
    {
        if (handle)
            FT_Done_FreeType(handle);
    }
};

// One font file at one size. Without a usable file it estimates: CJK
// characters one em wide, others half an em.
class FontFace {
public:
    FontFace(FT_Library lib, const std::string& path, float size) : size_(size)
    {
        if (lib && !path.empty() && FT_New_Face(lib, path.c_str(), 0, &face_) == 0) {
            // FreeType takes sizes in 1/64 point, so 12.5 becomes 800; at 72 dpi one point is one
            // pixel. A face that refuses the size is closed and treated like a missing file.
            if (FT_Set_Char_Size(face_, 0, FT_F26Dot6(std::lround(size * 64)), 72, 72) != 0) {
                FT_Done_Face(face_);
                face_ = nullptr;
            }
        } else {
            face_ = nullptr;
        }
        if (face_) {
            // FreeType reports these metrics in 1/64 pixel too.
            lineHeight_ = float(face_->size->metrics.height) / 64.0f;
            ascender_ = float(face_->size->metrics.ascender) / 64.0f;
            kerning_ = FT_HAS_KERNING(face_);
        } else {
            // Estimates rounded up to whole pixels: size 16 gives a line height of 20 and an
            // ascender of 15.
            lineHeight_ = std::ceil(size * 1.2f);
            ascender_ = std::ceil(size * 0.9f);
        }
    }
    ~FontFace()
    {
        if (face_)
            FT_Done_Face(face_);
    }
    // The destructor frees face_, so a copy would free it a second time.
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    bool usable() const { return face_ != nullptr; }
    float lineHeight() const { return lineHeight_; }
    float ascender() const { return ascender_; }

    // nullopt when the font has no glyph for cp.
    std::optional<float> advance(char32_t prev, char32_t cp)
    {
        if (!face_)
            return utf8::isCjk(cp) ? size_ : size_ * 0.5f;
        FT_UInt glyph = glyphIndex(cp);
        // FreeType uses index 0 for a character the font lacks. The empty result lets the caller
        // try the fallback font, which a width of 0 would not.
        if (glyph == 0)
            return std::nullopt;
        float width;
        if (auto it = advances_.find(glyph); it != advances_.end()) {
            width = it->second;
        } else {
            FT_Fixed adv = 0;
            FT_Get_Advance(face_, glyph, FT_LOAD_NO_HINTING, &adv);
            // FT_Get_Advance answers in 16.16 fixed point, where 65536 is one pixel.
            width = float(adv) / 65536.0f;
            advances_[glyph] = width;
        }
        // Kerning depends on the pair, so it is added after the cache, which holds the bare
        // advance of the glyph. Unfitted kerning is in 1/64 pixel: -32 narrows the advance by 0.5.
        if (kerning_ && prev != 0) {
            FT_UInt left = glyphIndex(prev);
            FT_Vector delta{0, 0};
            if (left != 0 && FT_Get_Kerning(face_, left, glyph, FT_KERNING_UNFITTED, &delta) == 0)
                width += float(delta.x) / 64.0f;
        }
        return width;
    }

private:
    FT_UInt glyphIndex(char32_t cp)
    {
        if (auto it = glyphs_.find(cp); it != glyphs_.end())
            return it->second;
        FT_UInt index = FT_Get_Char_Index(face_, FT_ULong(cp));
        // Index 0 is remembered too, so a missing character is looked up only once.
        glyphs_[cp] = index;
        return index;
    }

    FT_Face face_ = nullptr;
    float size_;
    float lineHeight_ = 0;
    float ascender_ = 0;
    bool kerning_ = false;
    std::unordered_map<char32_t, FT_UInt> glyphs_;
    std::unordered_map<FT_UInt, float> advances_;
};

FontLibrary& FontLibrary::instance()
{
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary() : ft_(std::make_unique<Library>()), fallback_(kDefaultFallback) {}

FontLibrary::~FontLibrary()
{
    faces_.clear(); // faces before the library that made them
}

void FontLibrary::setFallbackFont(const std::string& path)
{
    // Names may have been resolved to the old fallback, so the answers and the faces opened from
    // them go together. Bitmap fonts do not depend on it and stay.
    std::lock_guard lock(mutex_);
    fallback_ = path;
    faces_.clear();
    resolved_.clear();
}

void FontLibrary::purge()
{
    std::lock_guard lock(mutex_);
    // This destroys the faces that face() handed out as raw pointers, so such a pointer must not
    // be used after the lock is released.
    faces_.clear();
    bmFonts_.clear();
    resolved_.clear();
}

std::string FontLibrary::resolveFont(const std::string& name)
{
    std::lock_guard lock(mutex_);
    return resolveLocked(name);
}

std::string FontLibrary::resolveLocked(const std::string& name)
{
    // Labels measure often; a missing name would search the whole path each time.
    if (auto it = resolved_.find(name); it != resolved_.end())
        return it->second;
    std::string path;
    // The fallback is the engine's own font, outside the resource folders.
    if (name == fallback_)
        path = fallback_;
    else if (!name.empty())
        path = FileUtils::instance().fullPathForFilename(name);
    if (path.empty()) {
        // Said once a name: the cache above forgets on purge.
        if (!name.empty() && reported_.insert(name).second)
            std::fprintf(stderr, "font: \"%s\" is not among the resources; its texts are drawn in %s\n", name.c_str(),
                         fallback_.c_str());
        // If the fallback file is absent as well, the path stays empty and the face made from it
        // only estimates.
        std::error_code ec;
        if (std::filesystem::is_regular_file(fallback_, ec))
            path = fallback_;
    }
    // Stored under the name asked for, even when the path is empty, so a failed search is not
    // repeated either.
    resolved_[name] = path;
    return path;
}

FontFace* FontLibrary::face(const std::string& fontFile, float fontSize)
{
    std::string path = resolveLocked(fontFile);
    // Keyed by the resolved path, so two names for one file share a face, as do sizes that round
    // to the same 1/64 point.
    auto key = std::make_pair(path, int(std::lround(fontSize * 64)));
    auto it = faces_.find(key);
    if (it != faces_.end())
        return it->second.get();
    auto made = std::make_unique<FontFace>(ft_->handle, path, fontSize);
    // An unreadable file hands over to the fallback and is not cached. The recursion ends there,
    // because the fallback is excluded by this test: if it cannot be read either, its estimating
    // face is kept.
    if (!made->usable() && !path.empty() && path != fallback_) {
        if (reported_.insert(path).second)
            std::fprintf(stderr, "font %s cannot be read, using %s\n", path.c_str(), fallback_.c_str());
        return face(fallback_, fontSize);
    }
    // The map owns the face through a unique_ptr, so this pointer survives later insertions, until
    // faces_ is cleared.
    FontFace* raw = made.get();
    faces_.emplace(key, std::move(made));
    return raw;
}

AdvanceFn FontLibrary::advances(const std::string& fontFile, float fontSize, FontFace*& main)
{
    fontSize = std::max(fontSize, 1.0f); // a zero or negative size from data measures as the smallest
    main = face(fontFile, fontSize);
    // Shared by all copies of the returned function, so the fallback face is looked up once, and
    // only when a glyph is missing.
    auto backup = std::make_shared<FontFace*>(nullptr);
    return [this, main, backup, fallback = fallback_, fontSize](char32_t prev, char32_t cp) -> float {
        if (auto w = main->advance(prev, cp))
            return *w;
        // A glyph the font lacks is measured in the fallback font.
        if (!*backup)
            *backup = face(fallback, fontSize);
        // Kerning is left out, since the previous character may have come from the other font.
        if (auto w = (*backup)->advance(0, cp))
            return *w;
        return 0.0f;
    };
}

TextLayout FontLibrary::layout(const std::string& fontFile, float fontSize, const std::string& text, float maxWidth, float lineSpacing)
{
    std::lock_guard lock(mutex_);
    FontFace* main = nullptr;
    // This call also sets main, so it must come before main is read below.
    const AdvanceFn advance = advances(fontFile, fontSize, main);
    TextLayout result = layoutText(text, maxWidth, main->lineHeight(), lineSpacing, advance);
    result.ascender = main->ascender();
    return result;
}

size_t FontLibrary::fittingPrefix(const std::string& fontFile, float fontSize, std::string_view text, float maxWidth)
{
    std::lock_guard lock(mutex_);
    FontFace* main = nullptr;
    const AdvanceFn advance = advances(fontFile, fontSize, main);
    // Widths add up as layout() adds them on one line; a '\n' starts a new
    // line, and a carriage return takes no room.
    float width = 0;
    char32_t prev = 0;
    size_t pos = 0;
    while (pos < text.size()) {
        // Remembered before next() moves pos on, so the cut falls in front of the character that
        // does not fit: with advances of 10 and a maxWidth of 25, "abc" gives 2.
        const size_t at = pos;
        const char32_t cp = utf8::next(text, pos);
        if (cp == '\n') {
            width = 0;
            prev = 0;
            continue;
        }
        if (cp == '\r')
            continue;
        width += advance(prev, cp);
        prev = cp;
        if (width > maxWidth)
            return at;
    }
    return text.size();
}

float FontLibrary::measureWidth(const std::string& fontFile, float fontSize, const std::string& text)
{
    // No lock here, since layout takes it. A text with line breaks gives the width of its widest
    // line.
    return layout(fontFile, fontSize, text).width;
}

float FontLibrary::lineHeight(const std::string& fontFile, float fontSize)
{
    std::lock_guard lock(mutex_);
    return face(fontFile, fontSize)->lineHeight();
}

Ptr<const BMFont> FontLibrary::bmFont(const std::string& file)
{
    std::lock_guard lock(mutex_);
    std::string full = FileUtils::instance().fullPathForFilename(file);
    // Fonts are stored under their full path only. Failures are not stored, so a later call tries
    // the file again, though the message appears once.
    if (auto it = bmFonts_.find(full.empty() ? file : full); it != bmFonts_.end())
        return it->second;
    std::string text;
    std::optional<BMFont> font;
    if (!full.empty() && FileUtils::readFile(full, text))
        font = BMFont::parse(text, full);
    if (!font) {
        if (reported_.insert(file).second)
            std::fprintf(stderr, "bitmap font %s missing or damaged\n", file.c_str());
        return nullptr;
    }
    // Callers share ownership, so a font in use outlives purge().
    auto shared = std::make_shared<const BMFont>(std::move(*font));
    bmFonts_[full] = shared;
    return shared;
}

Size measureCharMap(const CharMapMetrics& map, const std::string& text)
{
    // Only an empty text has no lines; a trailing '\n' adds one. "ab\nabcd" in cells of 10x20
    // measures 40x40.
    size_t lines = text.empty() ? 0 : 1, longest = 0, current = 0;
    for (char32_t cp : utf8::decode(text)) {
        if (cp == '\n') {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    return {float(longest) * map.itemWidth, float(lines) * map.itemHeight};
}

} // namespace engine
