/*
 * Gives the screen check its knowledge of pictures. It reads res/art/pictures.json into caption
 * boxes, kinds and closing marks, and matches scene nodes to them by the base name of the picture
 * they show. It also samples texels to tell how strongly a node covers a world point. The tables
 * are built on first use and kept, so a manifest changed later is not seen. A manifest that can't
 * be read or parsed leaves them empty, and pictures then count as having no known kind.
 */
#include "CheckArt.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "engine/resource/FileUtils.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/resource/Texture.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Utf8.h"
#include "ui/Widget.h"

namespace screen_check {

namespace detail {

namespace {

// The file names a manifest entry stands for: its name, or its pattern
// over its range of values.
std::vector<std::string> pictureNames(const nlohmann::json& e)
{
    std::vector<std::string> names;
    if (e.contains("name") && e["name"].is_string()) {
        names.push_back(e["name"].get<std::string>());
    } else if (e.contains("pattern") && e["pattern"].is_string() && e.contains("values") && e["values"].is_array() &&
               e["values"].size() == 2 && e["values"][0].is_number_integer() && e["values"][1].is_number_integer()) {
        // Both ends are included: values [1, 3] give three names, and a reversed range gives none.
        for (int v = e["values"][0].get<int>(); v <= e["values"][1].get<int>(); ++v) {
            char name[128];
            std::snprintf(name, sizeof name, e["pattern"].get<std::string>().c_str(), v);
            names.push_back(name);
        }
    }
    return names;
}

// The art set's captions: where tools/artgen writes a button picture's
// label (fitted into its "caption" box, else into the picture less its rim,
// at 0.42 of the height) or a words picture's text (at its font size, fitted
// into the picture), as the box its glyphs fill.
std::map<std::string, Caption> readCaptions()
{
    std::map<std::string, Caption> out;
    std::ifstream in(engine::FileUtils::instance().defaultResourceRoot() + "res/art/pictures.json");
    // With exceptions turned off, a missing or broken file gives a discarded value, tested below.
    const auto manifest = nlohmann::json::parse(in, nullptr, false);
    if (manifest.is_discarded())
        return out;
    for (const auto& e : manifest.value("pictures", nlohmann::json::array())) {
        const std::string kind = e.value("kind", "");
        const bool button = kind == "button" && e.contains("label") && e["label"].is_string();
        // Words drawn as a picture, such as a fight's MISS (a title is often
        // a backdrop that a figure or a shine is meant to cross).
        const bool wordsPicture = kind == "text" && e.contains("text") && e["text"].is_string();
        if (!button && !wordsPicture)
            continue;
        const float w = e["size"][0].get<float>(), h = e["size"][1].get<float>();
        // Top-down, as the generator draws.
        float x0 = 8, y0 = 6, x1 = w - 8, y1 = h - 8, size = std::floor(h * 0.42f);
        if (wordsPicture) {
            x0 = 0, y0 = 0, x1 = w, y1 = h;
            size = e.contains("fontSize") && e["fontSize"].is_number() ? e["fontSize"].get<float>() : std::floor(h * 0.6f);
        } else if (e.contains("caption")) {
            // The box is left, top, right, bottom. One that is 40 high gives a font size of 32.
            const auto& c = e["caption"];
            x0 = c[0].get<float>(), y0 = c[1].get<float>(), x1 = c[2].get<float>(), y1 = c[3].get<float>();
            size = std::floor((y1 - y0) * 0.8f);
        }
        const std::string words = e[button ? "label" : "text"].get<std::string>();
        // Estimates the text width without a font. Characters below 0x2E80, such as Latin letters
        // and digits, count 0.6 of the size and the rest count all of it: at size 20, "OK" is 24
        // wide and two Chinese characters are 40.
        float ink = 0;
        for (char32_t c : engine::utf8::decode(words))
            ink += c < 0x2E80 ? size * 0.6f : size;
        const float outline = std::max(2.f, std::floor(size / 12)), pad = outline + 3;
        // Shrinks text that does not fit but never enlarges it. Two Chinese characters at size 40
        // in a 46 by 40 words picture have ink 80, outline 3 and pad 6. The width allows 46 / 92 =
        // 0.5 and the height about 0.66, so k is 0.5 and the box is 43 by 23.
        const float k = std::min({(x1 - x0) / (ink + 2 * pad), (y1 - y0) / (size * 1.22f + 2 * pad), 1.f});
        const float iw = (ink + 2 * outline) * k, ih = (size + 2 * outline) * k;
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        // Turns the top-down centre into a bottom-up origin, as nodes use. In a picture 40 high
        // with cy 20 and ih 23, the lower edge lies 31.5 from the top, so y is 8.5.
        const Rect box(cx - iw / 2, h - (cy + ih / 2), iw, ih);
        for (const auto& n : pictureNames(e))
            out[n] = {box, words};
    }
    return out;
}

// Without a slash find_last_of() gives npos, and npos + 1 wraps to 0, so the whole path is
// returned.
std::string baseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

} // namespace

std::string shownPicture(const Node& node)
{
    if (auto* s = dynamic_cast<const engine::Sprite*>(&node))
        return baseName(s->fileName());
    if (auto* nine = dynamic_cast<const engine::Scale9Sprite*>(&node))
        return baseName(nine->fileName());
    return "";
}

const ArtFacts& artFacts()
{
    static const ArtFacts facts = [] {
        ArtFacts out;
        std::ifstream in(engine::FileUtils::instance().defaultResourceRoot() + "res/art/pictures.json");
        const auto manifest = nlohmann::json::parse(in, nullptr, false);
        if (manifest.is_discarded())
            return out;
        for (const auto& e : manifest.value("pictures", nlohmann::json::array())) {
            if (!e.contains("kind") || !e["kind"].is_string())
                continue;
            // Compared as a JSON value, so a symbol that is absent or not a string is simply
            // unequal.
            const bool cross = e.value("symbol", nlohmann::json()) == "cross";
            for (const auto& n : pictureNames(e)) {
                out.kinds[n] = e["kind"].get<std::string>();
                if (cross)
                    out.closing.insert(n);
            }
        }
        return out;
    }();
    return facts;
}
const std::map<std::string, std::string>& pictureKinds() { return artFacts().kinds; }

std::string kindOf(const Node& node)
{
    const auto& kinds = pictureKinds();
    const auto it = kinds.find(shownPicture(node));
    return it == kinds.end() ? std::string() : it->second;
}

bool isEffect(const Node& node)
{
    // A widget shows no picture itself, so its own renderers are asked; with several, the last in
    // child order decides.
    std::string picture = shownPicture(node);
    if (picture.empty())
        for (const auto& child : node.children())
            if (ui::Widget::isOwnRenderer(*child))
                picture = shownPicture(*child);
    const auto& kinds = pictureKinds();
    const auto it = kinds.find(picture);
    return it != kinds.end() && it->second == "effect";
}

bool isPicture(const Node& node)
{
    return dynamic_cast<const engine::Sprite*>(&node) || dynamic_cast<const engine::Scale9Sprite*>(&node);
}

bool shows(const Node& node) { return node.isVisibleInTree() && node.getDisplayedOpacity() > 0; }

void decodePictures()
{
    // The static runs the installation once, however often this is called.
    static const bool installed = [] {
        engine::Texture::setDecoder([](const std::string& path) -> std::optional<engine::PixelData> {
            SDL_Surface* file = IMG_Load(path.c_str());
            if (!file)
                return std::nullopt;
            // SDL names this format by its packed 32-bit value. On a little-endian machine the
            // bytes lie as R, G, B, A, which puts alpha at index 3, where hiding() reads it.
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(file);
            if (!rgba)
                return std::nullopt;
            engine::PixelData data{rgba->w, rgba->h, std::vector<uint8_t>(static_cast<size_t>(rgba->w * rgba->h) * 4)};
            // Copied row by row because a surface's pitch may be larger than its width times 4.
            for (int y = 0; y < rgba->h; ++y)
                std::memcpy(data.rgba.data() + static_cast<size_t>(y * rgba->w) * 4,
                            static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
            SDL_FreeSurface(rgba);
            return data;
        });
        return true;
    }();
    (void)installed;
}

// Has three results: nullopt where the node draws nothing, an empty Texel where it draws but its
// pixels can't be read, and otherwise a pointer into the texture's pixels. The pointer is good
// only as long as those pixels are.
std::optional<Texel> texelAt(const Node& node, Vec2 world)
{
    const Vec2 p = node.convertToNodeSpace(world);
    const engine::Size size = node.getContentSize();
    if (p.x < 0 || p.y < 0 || p.x >= size.width || p.y >= size.height)
        return std::nullopt;
    auto at = [](const engine::PixelData& pixels, int tx, int ty) {
        return Texel{pixels.rgba.data() + static_cast<size_t>(ty * pixels.width + tx) * 4};
    };
    if (auto* nine = dynamic_cast<const engine::Scale9Sprite*>(&node)) {
        const auto& frame = nine->getSpriteFrame();
        const auto* pixels = frame && frame->texture() && !frame->rotated() ? frame->texture()->pixels() : nullptr;
        if (!pixels)
            return Texel{};
        // Maps the whole frame evenly onto the node and takes no account of the nine-slice
        // borders, so samples near them are approximate.
        const Rect rect = frame->rect();
        // Texture rows run top down.
        const int tx = std::clamp(static_cast<int>(rect.minX() + p.x / size.width * rect.size.width), 0, pixels->width - 1);
        // With a frame at y 10, 20 high, on a node 100 high, p.y 25 reads row 10 + 0.75 * 20 = 25.
        // The clamp covers p.y 0, which would fall just past the frame's last row.
        const int ty = std::clamp(static_cast<int>(rect.minY() + (1 - p.y / size.height) * rect.size.height), 0,
                                  pixels->height - 1);
        return at(*pixels, tx, ty);
    }
    auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (!sprite || !sprite->getTexture() || sprite->isTextureRectRotated())
        return Texel{};
    const Rect rect = sprite->getTextureRect();
    // The texture rectangle may fill only part of the node, starting at the offset.
    Rect dst{sprite->getOffsetPosition(), rect.size};
    // A flip mirrors that part within the node: in a width of 100, a part from 10 to 40 moves to
    // 60 to 90.
    if (sprite->isFlippedX())
        dst.origin.x = size.width - dst.maxX();
    if (sprite->isFlippedY())
        dst.origin.y = size.height - dst.maxY();
    // Inside the node but outside the drawn part there is nothing to see. The size tests also
    // protect the divisions below.
    if (!dst.contains(p) || dst.size.width <= 0 || dst.size.height <= 0)
        return std::nullopt;
    const auto* pixels = sprite->getTexture()->pixels();
    if (!pixels)
        return Texel{};
    float fx = (p.x - dst.minX()) / dst.size.width, fy = (p.y - dst.minY()) / dst.size.height;
    // The content is mirrored as well as its place, so a quarter of the way across reads the
    // texture at three quarters.
    if (sprite->isFlippedX())
        fx = 1 - fx;
    if (sprite->isFlippedY())
        fy = 1 - fy;
    // Texture rows run top down.
    const int tx = std::clamp(static_cast<int>(rect.minX() + fx * rect.size.width), 0, pixels->width - 1);
    const int ty = std::clamp(static_cast<int>(rect.minY() + (1 - fy) * rect.size.height), 0, pixels->height - 1);
    return at(*pixels, tx, ty);
}

// From 0, nothing hidden, to 1, fully covered. Alpha 51 at displayed opacity 102 gives 0.2 * 0.4 =
// 0.08. Where the pixels can't be read, the picture counts as solid.
float hiding(const Node& node, Vec2 world)
{
    const auto texel = texelAt(node, world);
    if (!texel)
        return 0;
    const float opacity = node.getDisplayedOpacity() / 255.f;
    return texel->rgba ? texel->rgba[3] / 255.f * opacity : opacity;
}

// Leaves out pictures under 24 in either direction, effects, masks and shadows. A picture the
// manifest does not list is still judged.
bool judgedPicture(const Node& node, const Rect& box)
{
    if (!isPicture(node) || !shows(node) || box.size.width < 24 || box.size.height < 24 || isEffect(node))
        return false;
    const auto& kinds = pictureKinds();
    const auto kind = kinds.find(shownPicture(node));
    return kind == kinds.end() || (kind->second != "mask" && kind->second != "shadow");
}

// The manifest's kind decides first. A kind in neither set, or none at all, leaves the decision to
// the node's name.
bool thingPicture(const Node& picture)
{
    static const std::set<std::string> things = {"head", "item", "equip", "skill", "rune", "beast", "card",
                                                 "general_card", "function", "icon"};
    static const std::set<std::string> frames = {"slot", "panel", "ring", "mask", "shadow", "bar", "scenery",
                                                 "background", "effect", "ground", "button", "tab", "check"};
    const std::string kind = kindOf(picture);
    if (things.count(kind))
        return true;
    if (frames.count(kind))
        return false;
    // The widget the picture is drawn for carries the layout's name.
    const Node* named = ui::Widget::isOwnRenderer(picture) && picture.parent() ? picture.parent() : &picture;
    std::string name = named->getName();
    // The unsigned char parameter matters: std::tolower() is undefined for negative values, which
    // bytes of non-ASCII names could give.
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    // Frame words are tested before thing words, because a name can hold both: "head_bg" is a
    // frame, although it contains "head".
    if (name.find("_bg") != std::string::npos || name.find("bg_") != std::string::npos ||
        name.find("kuang") != std::string::npos || name.find("frame") != std::string::npos)
        return false;
    for (const char* word : {"head", "icon", "item", "face", "card", "equip"})
        if (name.find(word) != std::string::npos)
            return true;
    return false;
}

} // namespace detail

using namespace detail;

std::optional<Caption> captionOf(const std::string& picture)
{
    static const auto captions = readCaptions();
    // Looked up by base name, so a full path and a bare file name find the same caption.
    auto it = captions.find(baseName(picture));
    if (it == captions.end())
        return std::nullopt;
    return it->second;
}

} // namespace screen_check
