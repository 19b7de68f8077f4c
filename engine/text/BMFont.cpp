/*
 * Reads the text form of a bitmap font line by line and answers metric queries from the resulting
 * tables. parse splits a line into a tag and its fields, then files them as pages, glyphs or
 * kerning pairs. Afterwards layout hands advance to the shared line breaker, which asks it for one
 * code point at a time.
 */
#include "engine/text/BMFont.h"

#include <filesystem>
#include <sstream>

namespace engine {

namespace {

// "char id=65 x=1 ..." or "page id=0 file=\"a.png\"" -> tag and key/value pairs.
std::string parseLine(const std::string& line, std::unordered_map<std::string, std::string>& fields)
{
    // The caller reuses one map for the whole file, so fields of the previous line must not leak
    // into this one.
    fields.clear();
    size_t pos = line.find_first_not_of(" \t");
    if (pos == std::string::npos)
        return "";
    size_t end = line.find_first_of(" \t", pos);
    std::string tag = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
    pos = end;
    while (pos != std::string::npos && pos < line.size()) {
        pos = line.find_first_not_of(" \t\r", pos);
        if (pos == std::string::npos)
            break;
        size_t eq = line.find('=', pos);
        if (eq == std::string::npos)
            break;
        std::string key = line.substr(pos, eq - pos);
        std::string value;
        pos = eq + 1;
        // A quoted value may hold spaces: file="a b.png" gives a b.png. If the closing quote is
        // missing, the value is the rest of the line.
        if (pos < line.size() && line[pos] == '"') {
            size_t close = line.find('"', pos + 1);
            value = line.substr(pos + 1, close == std::string::npos ? std::string::npos : close - pos - 1);
            pos = close == std::string::npos ? std::string::npos : close + 1;
        } else {
            size_t stop = line.find_first_of(" \t\r", pos);
            value = line.substr(pos, stop == std::string::npos ? std::string::npos : stop - pos);
            pos = stop;
        }
        fields[key] = value;
    }
    return tag;
}

float number(const std::unordered_map<std::string, std::string>& fields, const char* key)
{
    // A field that is absent, not numeric or out of range for a float counts as 0, so one bad
    // value does not reject the font.
    auto it = fields.find(key);
    if (it == fields.end())
        return 0;
    try {
        return std::stof(it->second);
    } catch (const std::exception&) {
        return 0;
    }
}

} // namespace

std::optional<BMFont> BMFont::parse(const std::string& text, const std::string& fntPath)
{
    BMFont font;
    bool common = false;
    // Page names are relative to the .fnt file; without a folder they stay as written.
    std::string folder = std::filesystem::path(fntPath).parent_path().string();
    if (!folder.empty())
        folder += '/';
    std::istringstream in(text);
    std::string line;
    std::unordered_map<std::string, std::string> f;
    while (std::getline(in, line)) {
        std::string tag = parseLine(line, f);
        if (tag == "info") {
            font.size_ = std::abs(number(f, "size"));
        } else if (tag == "common") {
            font.lineHeight_ = number(f, "lineHeight");
            font.base_ = number(f, "base");
            common = true;
        } else if (tag == "page") {
            size_t id = size_t(std::max(0.0f, number(f, "id")));
            // Page ids index the vector directly, so the limit keeps a wild id from growing it
            // past 256 entries. Ids may come in any order, and skipped ones leave empty names.
            if (id > 255)
                continue;
            if (font.pages_.size() <= id)
                font.pages_.resize(id + 1);
            font.pages_[id] = folder + f["file"];
        } else if (tag == "char") {
            BMGlyph g;
            g.rect = Rect(number(f, "x"), number(f, "y"), number(f, "width"), number(f, "height"));
            g.xOffset = number(f, "xoffset");
            g.yOffset = number(f, "yoffset");
            g.xAdvance = number(f, "xadvance");
            g.page = int(number(f, "page"));
            // Ids pass through a float, which holds whole numbers exactly up to 16,777,216, well
            // above the last Unicode code point. A repeated id replaces the earlier glyph.
            font.glyphs_[char32_t(number(f, "id"))] = g;
        } else if (tag == "kerning") {
            font.kerning_[{char32_t(number(f, "first")), char32_t(number(f, "second"))}] = number(f, "amount");
        }
    }
    // The info, page and kerning lines are optional; without them the size is 0 and the tables
    // stay empty.
    if (!common || font.glyphs_.empty())
        return std::nullopt;
    return font;
}

const BMGlyph* BMFont::glyph(char32_t cp) const
{
    auto it = glyphs_.find(cp);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float BMFont::kerning(char32_t first, char32_t second) const
{
    auto it = kerning_.find({first, second});
    return it == kerning_.end() ? 0 : it->second;
}

float BMFont::advance(char32_t prev, char32_t cp) const
{
    const BMGlyph* g = glyph(cp);
    if (!g)
        return 0;
    // A prev of 0 marks a line start, where no kerning applies.
    return g->xAdvance + (prev ? kerning(prev, cp) : 0);
}

TextLayout BMFont::layout(const std::string& utf8, float maxWidth, float lineSpacing) const
{
    TextLayout result = layoutText(utf8, maxWidth, lineHeight_, lineSpacing, [this](char32_t prev, char32_t cp) { return advance(prev, cp); });
    // layoutText knows only the line height, so the ascender is filled in here.
    result.ascender = base_;
    return result;
}

} // namespace engine
