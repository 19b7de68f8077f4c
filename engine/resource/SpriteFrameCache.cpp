/*
 * Loads sprite sheets and serves their frames by name. A sheet's property list is parsed to JSON,
 * its picture is found and fetched through TextureCache, and each entry becomes a SpriteFrame
 * sharing that one texture. Three tables work together: the frames by name, the sheet each loaded
 * name belongs to, and the sheets already loaded. Sheets are known by their resolved path, so that
 * different spellings of one file count as one sheet. Removing a sheet uses the second table to
 * find the names that still belong to it.
 */
#include "engine/resource/SpriteFrameCache.h"

#include "engine/resource/FileUtils.h"
#include "engine/resource/Plist.h"
#include "engine/resource/TextureCache.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace engine {

namespace {

using nlohmann::json;

// The numbers of "{{1,2},{3,4}}" or "{5,6}", in order.
std::vector<float> numbersOf(const json& value)
{
    std::vector<float> out;
    if (!value.is_string())
        return out;
    const std::string& s = value.get_ref<const std::string&>();
    const char* p = s.c_str();
    while (*p) {
        // These are the characters a number may start with; braces, commas and spaces are stepped
        // over. "{-1.5,2}" gives -1.5 and 2.
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            // A lone '-' or '.' is no number and strtof does not advance; without the step past it
            // the loop would never end.
            if (end == p) {
                ++p;
                continue;
            }
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// With fewer than four numbers the whole rectangle is empty rather than partly filled; extra
// numbers are ignored.
Rect rectOf(const json& value)
{
    auto n = numbersOf(value);
    return n.size() >= 4 ? Rect(n[0], n[1], n[2], n[3]) : Rect();
}

Vec2 pointOf(const json& value)
{
    auto n = numbersOf(value);
    return n.size() >= 2 ? Vec2(n[0], n[1]) : Vec2();
}

Size sizeOf(const json& value)
{
    auto n = numbersOf(value);
    return n.size() >= 2 ? Size(n[0], n[1]) : Size();
}

// A missing key, or a value that is not a JSON number, such as the string "5", gives 0.
float num(const json& dict, const char* key)
{
    auto it = dict.find(key);
    return it != dict.end() && it->is_number() ? it->get<float>() : 0.0f;
}

// True only for a real boolean; a number or a string counts as false.
bool flag(const json& dict, const char* key)
{
    auto it = dict.find(key);
    return it != dict.end() && it->is_boolean() && it->get<bool>();
}

// Returns a reference into dict, or to a shared null value when the key is missing. This lets
// calls be chained without checks, but the result must not outlive dict. On a value that is no
// object, find also yields end(), so null comes back.
const json& field(const json& dict, const char* key)
{
    static const json none;
    auto it = dict.find(key);
    return it == dict.end() ? none : *it;
}

// Reads one entry by the sheet's format, since each format has its own key names. Missing fields
// fall back to zero, and SpriteFrame::create then replaces a missing original size with the
// rectangle's.
Ptr<SpriteFrame> frameFrom(const json& d, int format, const Ptr<Texture>& texture)
{
    switch (format) {
    case 0:
        // Format 0 keeps plain numbers instead of strings in braces and has no rotation. The
        // original size may be negative, so its absolute value is taken.
        return SpriteFrame::create(texture, Rect(num(d, "x"), num(d, "y"), num(d, "width"), num(d, "height")), false,
                                   Vec2(num(d, "offsetX"), num(d, "offsetY")),
                                   Size(std::abs(num(d, "originalWidth")), std::abs(num(d, "originalHeight"))));
    case 1:
    case 2:
        // Formats 1 and 2 share their keys, but a rotated flag is heeded only in format 2.
        return SpriteFrame::create(texture, rectOf(field(d, "frame")), format == 2 && flag(d, "rotated"), pointOf(field(d, "offset")),
                                   sizeOf(field(d, "sourceSize")));
    case 3: {
        Rect rect = rectOf(field(d, "textureRect"));
        Size spriteSize = sizeOf(field(d, "spriteSize"));
        // The sprite size, when given, replaces the size in textureRect while the origin stays:
        // {{10,20},{30,40}} with {28,38} becomes 28 x 38 at (10, 20).
        if (spriteSize.width > 0)
            rect.size = spriteSize;
        return SpriteFrame::create(texture, rect, flag(d, "textureRotated"), pointOf(field(d, "spriteOffset")),
                                   sizeOf(field(d, "spriteSourceSize")));
    }
    default:
        return nullptr;
    }
}

} // namespace

SpriteFrameCache& SpriteFrameCache::instance()
{
    static SpriteFrameCache cache;
    return cache;
}

// A file that cannot be resolved is known by the name as given, so content without a file on disk
// can be registered too.
std::string SpriteFrameCache::sheetKey(const std::string& plist) const
{
    std::string full = FileUtils::instance().fullPathForFilename(plist);
    return full.empty() ? plist : full;
}

bool SpriteFrameCache::isSheetLoaded(const std::string& plist) const
{
    return sheets_.count(sheetKey(plist)) != 0;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plist, const std::string& textureFile)
{
    std::string full = FileUtils::instance().fullPathForFilename(plist);
    std::string content;
    if (full.empty() || !FileUtils::readFile(full, content)) {
        std::fprintf(stderr, "sprite sheet missing: %s\n", plist.c_str());
        return false;
    }
    return addSpriteFramesWithContent(content, full, textureFile);
}

bool SpriteFrameCache::addSpriteFramesWithContent(const std::string& content, const std::string& plistPath, const std::string& textureFile)
{
    std::string key = sheetKey(plistPath);
    // A loaded sheet is not parsed again, even if the content passed now differs. It has to be
    // removed first to take new content.
    if (sheets_.count(key))
        return true;
    json doc;
    try {
        doc = parsePlist(content);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "sprite sheet %s damaged: %s\n", plistPath.c_str(), e.what());
        return false;
    }
    // This runs before the type check, which field allows: a document that is no object gives null
    // and is refused below.
    const json& frames = field(doc, "frames");
    if (!doc.is_object() || !frames.is_object()) {
        std::fprintf(stderr, "sprite sheet %s has no frames\n", plistPath.c_str());
        return false;
    }
    const json& meta = field(doc, "metadata");
    // Without metadata, or without a number under "format", the sheet is read as format 0.
    int format = meta.is_object() ? int(num(meta, "format")) : 0;
    if (format < 0 || format > 3) {
        std::fprintf(stderr, "sprite sheet %s: unknown format %d\n", plistPath.c_str(), format);
        return false;
    }

    // The picture: given, else named by the sheet, else the sheet's name with .png.
    std::string picture = textureFile;
    std::filesystem::path sheet(plistPath);
    if (picture.empty() && meta.is_object()) {
        // The first name that is a non-empty string wins, in this order.
        for (const char* k : {"realTextureFileName", "textureFileName"}) {
            const json& name = field(meta, k);
            if (name.is_string() && !name.get<std::string>().empty()) {
                picture = name.get<std::string>();
                break;
            }
        }
    }
    // For "ui/menu.plist" this gives "menu.png".
    if (picture.empty())
        picture = sheet.filename().replace_extension(".png").string();
    // A picture named by the sheet is looked for in the sheet's own folder first. If it is not
    // there, the bare name goes on to the texture cache. A textureFile from the caller is used
    // untouched.
    if (textureFile.empty() && sheet.has_parent_path() && picture.front() != '/') {
        std::string beside = (sheet.parent_path() / picture).string();
        if (FileUtils::instance().isFileExist(beside))
            picture = beside;
    }
    Ptr<Texture> texture = TextureCache::instance().addImage(picture);

    for (const auto& [name, d] : frames.items()) {
        if (!d.is_object())
            continue;
        auto frame = frameFrom(d, format, texture);
        if (!frame)
            continue;
        // addSpriteFrame clears the owner of the name, so the owner must be recorded after it; the
        // other way round, removing the sheet would leave the frame behind.
        addSpriteFrame(frame, name);
        sheetOfFrame_[name] = key;
        const json& aliases = field(d, "aliases");
        if (aliases.is_array()) {
            // An alias is one more name for the same frame object, with its own owner entry so
            // that it goes when the sheet goes.
            for (const auto& alias : aliases) {
                if (alias.is_string()) {
                    addSpriteFrame(frame, alias.get<std::string>());
                    sheetOfFrame_[alias.get<std::string>()] = key;
                }
            }
        }
    }
    // Marked last: a sheet that failed above is not listed and can be tried again.
    sheets_.insert(key);
    return true;
}

// Replaces a frame of the same name and detaches the name from its sheet, so a frame added by hand
// survives the removal of that sheet.
void SpriteFrameCache::addSpriteFrame(Ptr<SpriteFrame> frame, const std::string& name)
{
    frames_[name] = std::move(frame);
    sheetOfFrame_.erase(name);
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plist)
{
    std::string key = sheetKey(plist);
    sheets_.erase(key);
    for (auto it = sheetOfFrame_.begin(); it != sheetOfFrame_.end();) {
        // A name that a later sheet has taken over belongs to that sheet and stays.
        if (it->second == key) {
            // This must come first, as the name is read from the entry that the next line erases.
            frames_.erase(it->first);
            it = sheetOfFrame_.erase(it);
        } else {
            ++it;
        }
    }
}

// Removes just this name; aliases of the frame are entries of their own and stay.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name)
{
    frames_.erase(name);
    sheetOfFrame_.erase(name);
}

void SpriteFrameCache::removeAllSpriteFrames()
{
    frames_.clear();
    sheetOfFrame_.clear();
    // Without this, the sheets would still count as loaded and adding them again would bring back
    // no frames.
    sheets_.clear();
}

// Gives nullptr for an unknown name and loads nothing by itself.
Ptr<SpriteFrame> SpriteFrameCache::getSpriteFrameByName(const std::string& name) const
{
    auto it = frames_.find(name);
    return it == frames_.end() ? nullptr : it->second;
}

} // namespace engine
