#include "engine/window/SceneRenderer.h"

#include "engine/base/AffineTransform.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/resource/TextureCache.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <utility>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979f;
// Rendered text lines not drawn for this many frames are dropped.
constexpr long kTextKeepFrames = 120;
// Pictures not drawn for this many frames (30 s) give their texture back.
constexpr long kPictureKeepFrames = 1200;
constexpr float kPlaceholderFontSize = 10;

struct Tint {
    Color3B color;
    uint8_t opacity = 255;
};

SDL_Color sdlColor(Color3B c, uint8_t alpha)
{
    return {c.r, c.g, c.b, alpha};
}

uint8_t mul(uint8_t a, uint8_t b)
{
    return static_cast<uint8_t>(a * b / 255);
}

Color3B mul(Color3B a, Color3B b)
{
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b)};
}

// Where upright picture pixels (origin top-left) of a frame lie in its texture,
// normalised. A rotated frame is stored turned a quarter clockwise.
struct FrameMap {
    Rect rect;
    bool rotated = false;
    float texW = 1;
    float texH = 1;

    SDL_FPoint uv(float ux, float uy) const
    {
        if (rotated)
            return {(rect.minX() + rect.size.height - uy) / texW, (rect.minY() + ux) / texH};
        return {(rect.minX() + ux) / texW, (rect.minY() + uy) / texH};
    }
};

} // namespace

struct SceneRenderer::Impl {
    SDL_Renderer* renderer;
    float scale = 1;
    AffineTransform view;
    ClipQuery clipQuery;
    std::vector<SDL_Rect> clips;
    long frame = 0;
    long drawCalls = 0;

    // A loaded picture or a rendered line of text; texture null when it failed.
    struct Tex {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };
    std::unordered_map<std::string, Tex> textures;
    std::unordered_map<std::string, Tex> texts;

    std::map<std::pair<std::string, int>, TTF_Font*> fonts;

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    // Picture stencils: per nesting level, the children and the stencil are
    // drawn into output-sized targets, combined on the CPU, and laid back.
    struct StencilLayer {
        SDL_Texture* content = nullptr;
        SDL_Texture* mask = nullptr;
    };
    std::vector<StencilLayer> stencilLayers;
    size_t stencilDepth = 0;
    SDL_Texture* composite = nullptr;
    int outW = 0;
    int outH = 0;
    std::vector<Uint32> contentPixels;
    std::vector<Uint32> maskPixels;
    // While a stencil of threshold 1 draws: every quad counts, however transparent.
    bool solidStencil = false;

    // The tree is walked once into commands, which then run in global z order
    // (stable, so equal global z keeps the tree's order). A stencil clipper is
    // one command that draws its whole subtree in tree order.
    struct Command {
        float globalZ = 0;
        const Node* node = nullptr;
        AffineTransform m;
        Tint tint;
        std::optional<SDL_Rect> clip;
        bool subtree = false;
        Tint parentTint;
        bool cascadeOpacity = false;
        bool cascadeColor = false;
    };
    std::vector<Command> commands;
    bool recording = false;

    explicit Impl(SDL_Renderer* r) : renderer(r) {}

    ~Impl()
    {
        for (auto& [path, t] : textures)
            if (t.texture)
                SDL_DestroyTexture(t.texture);
        for (auto& [key, t] : texts)
            if (t.texture)
                SDL_DestroyTexture(t.texture);
        for (auto& [key, f] : fonts)
            if (f)
                TTF_CloseFont(f);
        dropStencilTargets();
    }

    void dropStencilTargets()
    {
        for (StencilLayer& l : stencilLayers) {
            if (l.content)
                SDL_DestroyTexture(l.content);
            if (l.mask)
                SDL_DestroyTexture(l.mask);
        }
        stencilLayers.clear();
        if (composite)
            SDL_DestroyTexture(composite);
        composite = nullptr;
    }

    // ---- resources

    const Tex& texture(const std::string& path)
    {
        auto it = textures.find(path);
        if (it != textures.end()) {
            it->second.lastUsed = frame;
            return it->second;
        }
        Tex t;
        t.lastUsed = frame;
        t.texture = IMG_LoadTexture(renderer, path.c_str());
        if (t.texture) {
            SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            SDL_QueryTexture(t.texture, nullptr, nullptr, &t.width, &t.height);
        } else {
            std::fprintf(stderr, "picture not drawable: %s (%s)\n", path.c_str(), IMG_GetError());
        }
        return textures.emplace(path, t).first->second;
    }

    const Tex* textureOf(const Ptr<Texture>& tex)
    {
        if (!tex || tex->isPlaceholder())
            return nullptr;
        const Tex& t = texture(tex->path());
        return t.texture ? &t : nullptr;
    }

    TTF_Font* font(const std::string& path, int pixels, int outline)
    {
        const auto key = std::make_pair(path + "#" + std::to_string(outline), pixels);
        auto it = fonts.find(key);
        if (it != fonts.end())
            return it->second;
        TTF_Font* f = TTF_OpenFont(path.c_str(), pixels);
        if (f && outline > 0)
            TTF_SetFontOutline(f, outline);
        if (!f)
            std::fprintf(stderr, "font not usable: %s (%s)\n", path.c_str(), TTF_GetError());
        fonts.emplace(key, f);
        return f;
    }

    // One line of text rendered white (tinted when drawn); nullptr when it cannot be.
    const Tex* text(const std::string& fontPath, int pixels, int outline, const std::string& line)
    {
        std::string key = fontPath;
        key += '\x1f' + std::to_string(pixels) + '\x1f' + std::to_string(outline) + '\x1f' + line;
        auto it = texts.find(key);
        if (it == texts.end()) {
            Tex t;
            if (TTF_Font* f = font(fontPath, pixels, outline)) {
                if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255})) {
                    t.texture = SDL_CreateTextureFromSurface(renderer, s);
                    t.width = s->w;
                    t.height = s->h;
                    SDL_FreeSurface(s);
                    if (t.texture)
                        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
                }
            }
            it = texts.emplace(std::move(key), t).first;
        }
        it->second.lastUsed = frame;
        return it->second.texture ? &it->second : nullptr;
    }

    // Drops entries not used for `keep` frames. Failed ones stay listed when
    // keepFailed, so an unreadable picture is not retried and reported each frame.
    void dropStale(std::unordered_map<std::string, Tex>& cache, long keep, bool keepFailed)
    {
        for (auto it = cache.begin(); it != cache.end();) {
            const bool failed = !it->second.texture;
            if (frame - it->second.lastUsed > keep && !(failed && keepFailed)) {
                if (!failed)
                    SDL_DestroyTexture(it->second.texture);
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    }

    // ---- geometry

    SDL_FPoint toPixel(const AffineTransform& m, Vec2 p) const
    {
        const Vec2 q = (view * m).apply(p);
        return {q.x, q.y};
    }

    // A rectangle of node space with texture coordinates at its corners
    // (bottom-left, bottom-right, top-right, top-left).
    void quad(SDL_Texture* tex, const AffineTransform& m, const Rect& r, const SDL_FPoint uv[4], SDL_Color c)
    {
        if (solidStencil) {
            tex = nullptr;
            c = {255, 255, 255, 255};
        }
        const AffineTransform t = view * m;
        if (t.b == 0 && t.c == 0 && copy(tex, t, r, uv, c))
            return;
        const Vec2 corners[4] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()}, {r.minX(), r.maxY()}};
        SDL_Vertex v[4];
        for (int i = 0; i < 4; ++i) {
            const Vec2 p = t.apply(corners[i]);
            v[i].position = {p.x, p.y};
            v[i].color = c;
            v[i].tex_coord = uv ? uv[i] : SDL_FPoint{0, 0};
        }
        static const int idx[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer, tex, v, 4, idx, 6);
        ++drawCalls;
    }

    // An unrotated quad as a plain copy or fill, which the software renderer
    // does far faster than triangles. False when the texture part is turned.
    bool copy(SDL_Texture* tex, const AffineTransform& t, const Rect& r, const SDL_FPoint uv[4], SDL_Color c)
    {
        const Vec2 p0 = t.apply(Vec2{r.minX(), r.minY()}), p1 = t.apply(Vec2{r.maxX(), r.maxY()});
        // Edges snapped to whole pixels, so that neighbours (nine-slice parts)
        // meet without a seam; the renderer would cut position and size apart.
        const float x0 = std::round(std::min(p0.x, p1.x)), x1 = std::round(std::max(p0.x, p1.x));
        const float y0 = std::round(std::min(p0.y, p1.y)), y1 = std::round(std::max(p0.y, p1.y));
        if (x1 <= x0 || y1 <= y0)
            return true;
        const SDL_FRect dst{x0, y0, x1 - x0, y1 - y0};
        if (!tex) {
            SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer, &dst);
            ++drawCalls;
            return true;
        }
        // uv: bottom-left, bottom-right, top-right, top-left of r.
        if (uv[0].x != uv[3].x || uv[1].x != uv[2].x || uv[0].y != uv[1].y || uv[2].y != uv[3].y)
            return false;
        int tw = 0, th = 0;
        SDL_QueryTexture(tex, nullptr, nullptr, &tw, &th);
        const float u0 = std::min(uv[0].x, uv[1].x), u1 = std::max(uv[0].x, uv[1].x);
        const float v0 = std::min(uv[0].y, uv[3].y), v1 = std::max(uv[0].y, uv[3].y);
        const SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                           static_cast<int>(std::lround((u1 - u0) * tw)), static_cast<int>(std::lround((v1 - v0) * th))};
        if (src.w <= 0 || src.h <= 0)
            return true;
        // Mirrored when the picture's left lands right of its right (texture
        // or node flip), or its top below its bottom (y grows downward here).
        const bool mirrorX = (uv[0].x > uv[1].x) != (p0.x > p1.x);
        const bool mirrorY = (uv[3].y > uv[0].y) != (p1.y > p0.y);
        const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_RenderCopyExF(renderer, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        ++drawCalls;
        return true;
    }

    void fill(const AffineTransform& m, const Rect& r, SDL_Color c)
    {
        if (c.a == 0 || r.size.width <= 0 || r.size.height <= 0)
            return;
        quad(nullptr, m, r, nullptr, c);
    }

    // The part `part` (upright pixels, origin top-left) of a frame drawn over `dst`.
    void framePart(const Tex& tex, const FrameMap& map, const Rect& part, const AffineTransform& m, const Rect& dst,
                   bool flipX, bool flipY, SDL_Color c)
    {
        if (dst.size.width <= 0 || dst.size.height <= 0 || part.size.width <= 0 || part.size.height <= 0)
            return;
        float x0 = part.minX(), x1 = part.maxX(), yTop = part.minY(), yBottom = part.maxY();
        if (flipX)
            std::swap(x0, x1);
        if (flipY)
            std::swap(yTop, yBottom);
        const SDL_FPoint uv[4] = {map.uv(x0, yBottom), map.uv(x1, yBottom), map.uv(x1, yTop), map.uv(x0, yTop)};
        quad(tex.texture, m, dst, uv, c);
    }

    void outline(const AffineTransform& m, const Rect& r, SDL_Color c)
    {
        const Vec2 corners[5] = {{r.minX(), r.minY()}, {r.maxX(), r.minY()}, {r.maxX(), r.maxY()},
                                 {r.minX(), r.maxY()}, {r.minX(), r.minY()}};
        SDL_FPoint p[5];
        for (int i = 0; i < 5; ++i)
            p[i] = toPixel(m, corners[i]);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, c.a);
        SDL_RenderDrawLinesF(renderer, p, 5);
        ++drawCalls;
    }

    // A missing picture: a faint outlined box with the file name small inside.
    void placeholder(const AffineTransform& m, Size size, const std::string& name, uint8_t opacity)
    {
        if (size.width <= 0 || size.height <= 0 || opacity == 0)
            return;
        const Rect box{0, 0, size.width, size.height};
        fill(m, box, {128, 128, 128, mul(48, opacity)});
        outline(m, box, {200, 200, 200, mul(200, opacity)});
        const std::string fontPath = FontLibrary::instance().fallbackFont();
        const int px = std::max(6, static_cast<int>(std::lround(kPlaceholderFontSize * scale)));
        const std::string label = std::filesystem::path(name).filename().string();
        if (label.empty() || fontPath.empty())
            return;
        const Tex* t = text(fontPath, px, 0, label);
        if (!t)
            return;
        float w = t->width / scale;
        float h = t->height / scale;
        const float fit = std::min({1.0f, size.width / w, size.height / h});
        w *= fit;
        h *= fit;
        const Rect dst{(size.width - w) / 2, (size.height - h) / 2, w, h};
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        quad(t->texture, m, dst, uv, {220, 220, 220, mul(220, opacity)});
    }

    // ---- clipping

    // Clips to a rectangle of node space; false when nothing can show.
    bool pushClip(const AffineTransform& m, const Rect& r)
    {
        const Rect px = (view * m).apply(r);
        SDL_Rect want{static_cast<int>(std::floor(px.minX())), static_cast<int>(std::floor(px.minY())), 0, 0};
        want.w = static_cast<int>(std::ceil(px.maxX())) - want.x;
        want.h = static_cast<int>(std::ceil(px.maxY())) - want.y;
        SDL_Rect clip = want;
        if (!clips.empty() && !SDL_IntersectRect(&clips.back(), &want, &clip))
            clip = {0, 0, 0, 0};
        if (clip.w <= 0 || clip.h <= 0)
            return false;
        clips.push_back(clip);
        SDL_RenderSetClipRect(renderer, &clips.back());
        return true;
    }

    void popClip()
    {
        clips.pop_back();
        SDL_RenderSetClipRect(renderer, clips.empty() ? nullptr : &clips.back());
    }

    // ---- node kinds

    void drawSprite(const Sprite& s, const AffineTransform& m, Tint tint, const Rect* region)
    {
        const Size size = s.getContentSize();
        const Tex* tex = textureOf(s.getTexture());
        if (!tex) {
            placeholder(m, size, s.fileName().empty() && s.getTexture() ? s.getTexture()->path() : s.fileName(),
                        tint.opacity);
            return;
        }
        const Rect rect = s.getTextureRect();
        const FrameMap map{rect, s.isTextureRectRotated(), static_cast<float>(tex->width), static_cast<float>(tex->height)};
        Rect dst{s.getOffsetPosition(), rect.size};
        if (s.isFlippedX())
            dst.origin.x = size.width - dst.maxX();
        if (s.isFlippedY())
            dst.origin.y = size.height - dst.maxY();
        Rect part{0, 0, rect.size.width, rect.size.height};
        if (region) {
            // Keep only the part of the picture inside region, in the same proportion.
            const float x0 = std::max(dst.minX(), region->minX()), x1 = std::min(dst.maxX(), region->maxX());
            const float y0 = std::max(dst.minY(), region->minY()), y1 = std::min(dst.maxY(), region->maxY());
            if (x1 <= x0 || y1 <= y0 || dst.size.width <= 0 || dst.size.height <= 0)
                return;
            const float fx0 = (x0 - dst.minX()) / dst.size.width, fx1 = (x1 - dst.minX()) / dst.size.width;
            const float fy0 = (y0 - dst.minY()) / dst.size.height, fy1 = (y1 - dst.minY()) / dst.size.height;
            const float px0 = s.isFlippedX() ? 1 - fx1 : fx0, px1 = s.isFlippedX() ? 1 - fx0 : fx1;
            const float pyTop = s.isFlippedY() ? fy0 : 1 - fy1, pyBottom = s.isFlippedY() ? fy1 : 1 - fy0;
            part = {px0 * rect.size.width, pyTop * rect.size.height, (px1 - px0) * rect.size.width,
                    (pyBottom - pyTop) * rect.size.height};
            dst = {x0, y0, x1 - x0, y1 - y0};
        }
        framePart(*tex, map, part, m, dst, s.isFlippedX(), s.isFlippedY(), sdlColor(tint.color, tint.opacity));
    }

    void drawScale9(const Scale9Sprite& s, const AffineTransform& m, Tint tint)
    {
        const auto& frame = s.getSpriteFrame();
        const Tex* tex = frame ? textureOf(frame->texture()) : nullptr;
        if (!tex) {
            placeholder(m, s.getContentSize(), s.fileName(), tint.opacity);
            return;
        }
        const FrameMap map{frame->rect(), frame->rotated(), static_cast<float>(tex->width), static_cast<float>(tex->height)};
        const Size orig = s.getOriginalSize();
        const Rect centre = s.getCapInsets();
        const float xs[4] = {0, centre.minX(), centre.maxX(), orig.width};
        const float ys[4] = {0, centre.minY(), centre.maxY(), orig.height};
        const auto slices = s.sliceRects();
        const SDL_Color c = sdlColor(tint.color, tint.opacity);
        for (int row = 0; row < 3; ++row) {
            const int band = 2 - row; // slices go bottom row first, picture rows top first
            for (int col = 0; col < 3; ++col) {
                const Rect part{xs[col], ys[band], xs[col + 1] - xs[col], ys[band + 1] - ys[band]};
                framePart(*tex, map, part, m, slices[row * 3 + col], false, false, c);
            }
        }
    }

    void drawRadial(const ProgressTimer& p, const Sprite& s, const AffineTransform& m, Tint tint)
    {
        const Tex* tex = textureOf(s.getTexture());
        const Size size = p.getContentSize();
        if (!tex) {
            placeholder(m, size, s.fileName(), tint.opacity);
            return;
        }
        const float sweep = p.getPercentage() / 100.0f * 2 * kPi;
        if (sweep <= 0 || size.width <= 0 || size.height <= 0)
            return;
        const Vec2 c{p.getMidpoint().x * size.width, p.getMidpoint().y * size.height};
        const float dir = p.isReverseDirection() ? -1.0f : 1.0f;
        // Angles clockwise from straight up; the box corners are kept exactly.
        std::vector<float> angles{0};
        const Vec2 corners[4] = {{0, 0}, {size.width, 0}, {size.width, size.height}, {0, size.height}};
        for (const Vec2& k : corners) {
            float a = std::atan2(dir * (k.x - c.x), k.y - c.y);
            if (a < 0)
                a += 2 * kPi;
            if (a > 0 && a < sweep)
                angles.push_back(a);
        }
        angles.push_back(sweep);
        std::sort(angles.begin(), angles.end());
        auto edge = [&](float a) {
            const float dx = dir * std::sin(a), dy = std::cos(a);
            float t = 1e9f;
            if (dx > 1e-6f) t = std::min(t, (size.width - c.x) / dx);
            if (dx < -1e-6f) t = std::min(t, -c.x / dx);
            if (dy > 1e-6f) t = std::min(t, (size.height - c.y) / dy);
            if (dy < -1e-6f) t = std::min(t, -c.y / dy);
            return Vec2{c.x + dx * t, c.y + dy * t};
        };
        const Rect rect = s.getTextureRect();
        const FrameMap map{rect, s.isTextureRectRotated(), static_cast<float>(tex->width), static_cast<float>(tex->height)};
        const AffineTransform t = view * m;
        const SDL_Color col = sdlColor(tint.color, tint.opacity);
        auto vertex = [&](Vec2 q) {
            SDL_Vertex v;
            const Vec2 px = t.apply(q);
            v.position = {px.x, px.y};
            v.color = col;
            v.tex_coord = map.uv(q.x / size.width * rect.size.width, (1 - q.y / size.height) * rect.size.height);
            return v;
        };
        vertices.clear();
        indices.clear();
        vertices.push_back(vertex(c));
        for (float a : angles)
            vertices.push_back(vertex(edge(a)));
        for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
            indices.push_back(0);
            indices.push_back(i);
            indices.push_back(i + 1);
        }
        if (solidStencil)
            for (SDL_Vertex& v : vertices)
                v.color = {255, 255, 255, 255};
        SDL_RenderGeometry(renderer, solidStencil ? nullptr : tex->texture, vertices.data(),
                           static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
        ++drawCalls;
    }

    void drawProgress(const ProgressTimer& p, const AffineTransform& m, Tint tint)
    {
        const auto& sprite = p.getSprite();
        if (!sprite)
            return;
        const Tint t{mul(tint.color, sprite->getColor()), mul(tint.opacity, sprite->getOpacity())};
        if (p.getType() == ProgressTimer::Type::Bar) {
            const Rect bar = p.barRect();
            drawSprite(*sprite, m, t, &bar);
        } else {
            drawRadial(p, *sprite, m, t);
        }
    }

    // The top of the text block and the left of each line, in node space.
    float textTop(const Label& l, float pad) const
    {
        const Size size = l.getContentSize();
        const float h = l.layout().height;
        switch (l.getVerticalAlignment()) {
        case TextVAlignment::Top: return size.height - pad;
        case TextVAlignment::Center: return (size.height + h) / 2;
        case TextVAlignment::Bottom: return pad + h;
        }
        return size.height - pad;
    }

    float lineLeft(const Label& l, float lineWidth, float pad) const
    {
        const float w = l.getContentSize().width;
        switch (l.getHorizontalAlignment()) {
        case TextHAlignment::Left: return pad;
        case TextHAlignment::Center: return (w - lineWidth) / 2;
        case TextHAlignment::Right: return w - pad - lineWidth;
        }
        return pad;
    }

    void drawTtf(const Label& l, const AffineTransform& m, Tint tint)
    {
        FontLibrary& fonts = FontLibrary::instance();
        const std::string path = fonts.resolveFont(l.fontFile());
        if (path.empty())
            return;
        const TextLayout& layout = l.layout();
        const float pad = static_cast<float>(l.outlineWidth());
        const int px = std::max(1, static_cast<int>(std::lround(l.getFontSize() * scale)));
        const int outlinePx = l.outlineWidth() > 0 ? std::max(1, static_cast<int>(std::lround(pad * scale))) : 0;
        // The text is drawn at a whole pixel size: its pictures are brought
        // back to the label's own size, so runs laid side by side meet and
        // do not overlap.
        const float toDesign = l.getFontSize() > 0 ? l.getFontSize() / static_cast<float>(px) : 1 / scale;
        const Color4B tc = l.getTextColor();
        const SDL_Color fillColor = sdlColor(mul(tint.color, Color3B{tc.r, tc.g, tc.b}), mul(tint.opacity, tc.a));
        const Color4B oc = l.outlineColor();
        const SDL_Color outlineColor{oc.r, oc.g, oc.b, mul(tint.opacity, oc.a)};
        const Color4B sc = l.shadowColor();
        const SDL_Color shadowColor{sc.r, sc.g, sc.b, mul(tint.opacity, sc.a)};
        const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        float top = textTop(l, pad);
        for (const TextLine& line : layout.lines) {
            if (!line.text.empty()) {
                const float left = lineLeft(l, line.width, pad);
                if (const Tex* t = text(path, px, 0, line.text)) {
                    const float w = t->width * toDesign, h = t->height * toDesign;
                    const Rect dst{left, top - h, w, h};
                    if (l.shadowEnabled()) {
                        const Rect sh{dst.minX() + l.shadowOffset().width, dst.minY() + l.shadowOffset().height, w, h};
                        quad(t->texture, m, sh, uv, shadowColor);
                    }
                    if (outlinePx > 0) {
                        if (const Tex* o = text(path, px, outlinePx, line.text)) {
                            const float ow = o->width * toDesign, oh = o->height * toDesign;
                            const float grow = outlinePx * toDesign;
                            quad(o->texture, m, {left - grow, top + grow - oh, ow, oh}, uv, outlineColor);
                        }
                    }
                    quad(t->texture, m, dst, uv, fillColor);
                }
            }
            top -= layout.lineHeight + l.getLineSpacing();
        }
    }

    void drawBmFont(const Label& l, const AffineTransform& m, Tint tint)
    {
        auto font = FontLibrary::instance().bmFont(l.fontFile());
        if (!font)
            return;
        const TextLayout& layout = l.layout();
        const Color4B tc = l.getTextColor();
        const SDL_Color c = sdlColor(mul(tint.color, Color3B{tc.r, tc.g, tc.b}), mul(tint.opacity, tc.a));
        std::vector<const Tex*> pages;
        for (const std::string& page : font->pages())
            pages.push_back(textureOf(TextureCache::instance().addImage(page)));
        float top = textTop(l, 0);
        for (const TextLine& line : layout.lines) {
            float pen = lineLeft(l, line.width, 0);
            char32_t prev = 0;
            for (char32_t cp : utf8::decode(line.text)) {
                pen += font->advance(prev, cp) - (font->glyph(cp) ? font->glyph(cp)->xAdvance : 0);
                if (const BMGlyph* g = font->glyph(cp)) {
                    const Tex* page = g->page >= 0 && g->page < static_cast<int>(pages.size()) ? pages[g->page] : nullptr;
                    if (page) {
                        const FrameMap map{g->rect, false, static_cast<float>(page->width), static_cast<float>(page->height)};
                        const Rect part{0, 0, g->rect.size.width, g->rect.size.height};
                        const Rect dst{pen + g->xOffset, top - g->yOffset - g->rect.size.height, g->rect.size.width,
                                       g->rect.size.height};
                        framePart(*page, map, part, m, dst, false, false, c);
                    }
                    pen += g->xAdvance;
                }
                prev = cp;
            }
            top -= layout.lineHeight + l.getLineSpacing();
        }
    }

    void drawCharMap(const Label& l, const AffineTransform& m, Tint tint)
    {
        const Tex* tex = textureOf(TextureCache::instance().addImage(l.fontFile()));
        const float iw = static_cast<float>(l.charMapItemWidth()), ih = static_cast<float>(l.charMapItemHeight());
        if (!tex || iw <= 0 || ih <= 0)
            return;
        const int cols = std::max(1, static_cast<int>(tex->width / iw));
        const int cells = cols * std::max(1, static_cast<int>(tex->height / ih));
        const FrameMap map{{0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)}, false,
                           static_cast<float>(tex->width), static_cast<float>(tex->height)};
        const SDL_Color c = sdlColor(tint.color, tint.opacity);
        float top = l.getContentSize().height;
        float pen = 0;
        for (char32_t cp : utf8::decode(l.getString())) {
            if (cp == '\n') {
                top -= ih;
                pen = 0;
                continue;
            }
            const long index = static_cast<long>(cp) - l.charMapStartChar();
            if (index >= 0 && index < cells) {
                const Rect part{(index % cols) * iw, (index / cols) * ih, iw, ih};
                framePart(*tex, map, part, m, {pen, top - ih, iw, ih}, false, false, c);
            }
            pen += iw;
        }
    }

    void drawLabel(const Label& l, const AffineTransform& m, Tint tint)
    {
        switch (l.kind()) {
        case Label::Kind::TTF:
        case Label::Kind::System: drawTtf(l, m, tint); break;
        case Label::Kind::BMFont: drawBmFont(l, m, tint); break;
        case Label::Kind::CharMap: drawCharMap(l, m, tint); break;
        }
    }

    void drawSelf(const Node& n, const AffineTransform& m, Tint tint)
    {
        if (auto* label = dynamic_cast<const Label*>(&n))
            drawLabel(*label, m, tint);
        else if (auto* sprite = dynamic_cast<const Sprite*>(&n))
            drawSprite(*sprite, m, tint, nullptr);
        else if (auto* nine = dynamic_cast<const Scale9Sprite*>(&n))
            drawScale9(*nine, m, tint);
        else if (dynamic_cast<const LayerColor*>(&n))
            fill(m, {0, 0, n.getContentSize().width, n.getContentSize().height}, sdlColor(tint.color, tint.opacity));
        else if (auto* progress = dynamic_cast<const ProgressTimer*>(&n))
            drawProgress(*progress, m, tint);
    }

    // The rectangle (node space) a node clips its children to, if it clips.
    std::optional<Rect> clipOf(const Node& n) const
    {
        if (auto* rect = dynamic_cast<const ClippingRectangleNode*>(&n))
            return rect->isClippingEnabled() ? std::optional<Rect>(rect->getClippingRegion()) : std::nullopt;
        if (clipQuery)
            return clipQuery(n);
        return std::nullopt;
    }

    void setTarget(SDL_Texture* target)
    {
        SDL_SetRenderTarget(renderer, target);
        // A target switch resets the clip rectangle.
        SDL_RenderSetClipRect(renderer, clips.empty() ? nullptr : &clips.back());
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    void clearTarget()
    {
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
        SDL_RenderClear(renderer);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }

    SDL_Texture* makeTarget(int access)
    {
        SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, outW, outH);
        if (t)
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        return t;
    }

    // Draws the clipping node's content where its stencil's pixels are above
    // the alpha threshold (or where they are not, inverted). False when the
    // renderer cannot draw into textures.
    bool drawStenciled(const ClippingNode& clip, const AffineTransform& m, Tint tint,
                       const std::function<void()>& drawContent)
    {
        if (!SDL_RenderTargetSupported(renderer) || outW <= 0 || outH <= 0)
            return false;
        if (stencilLayers.size() <= stencilDepth)
            stencilLayers.resize(stencilDepth + 1);
        StencilLayer& layer = stencilLayers[stencilDepth];
        if (!layer.content)
            layer.content = makeTarget(SDL_TEXTUREACCESS_TARGET);
        if (!layer.mask)
            layer.mask = makeTarget(SDL_TEXTUREACCESS_TARGET);
        if (!composite)
            composite = makeTarget(SDL_TEXTUREACCESS_STREAMING);
        if (!layer.content || !layer.mask || !composite)
            return false;
        SDL_Rect region = clips.empty() ? SDL_Rect{0, 0, outW, outH} : clips.back();
        SDL_Rect whole{0, 0, outW, outH};
        if (!SDL_IntersectRect(&region, &whole, &region))
            return true;

        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        ++stencilDepth;
        setTarget(layer.content);
        clearTarget();
        drawContent();
        setTarget(layer.mask);
        clearTarget();
        const bool solid = clip.getAlphaThreshold() >= 1;
        const bool wasSolid = std::exchange(solidStencil, solid || solidStencil);
        visit(*clip.getStencil(), m, tint, false, false);
        solidStencil = wasSolid;
        --stencilDepth;

        const size_t count = static_cast<size_t>(region.w) * region.h;
        maskPixels.resize(count);
        contentPixels.resize(count);
        const int pitch = region.w * 4;
        SDL_RenderReadPixels(renderer, &region, SDL_PIXELFORMAT_ARGB8888, maskPixels.data(), pitch);
        setTarget(layer.content);
        SDL_RenderReadPixels(renderer, &region, SDL_PIXELFORMAT_ARGB8888, contentPixels.data(), pitch);
        setTarget(previous);

        const int threshold = solid ? 0 : static_cast<int>(clip.getAlphaThreshold() * 255);
        for (size_t i = 0; i < count; ++i) {
            const bool inside = static_cast<int>(maskPixels[i] >> 24) > threshold;
            Uint32& px = contentPixels[i];
            const Uint32 a = px >> 24;
            if (inside == clip.isInverted() || a == 0) {
                px = 0;
                continue;
            }
            // Drawn over transparent black, the colours are premultiplied: undo it.
            auto channel = [&](int shift) { return std::min<Uint32>(255, ((px >> shift) & 0xFF) * 255 / a) << shift; };
            px = a << 24 | channel(16) | channel(8) | channel(0);
        }
        SDL_UpdateTexture(composite, &region, contentPixels.data(), pitch);
        SDL_RenderCopy(renderer, composite, &region, &region);
        drawCalls += 2;
        return true;
    }

    // parent: the parent's displayed tint and whether it passes it on.
    void visit(const Node& n, const AffineTransform& parentM, Tint parent, bool cascadeOpacity, bool cascadeColor)
    {
        if (!n.isVisible())
            return;
        const AffineTransform m = parentM * n.nodeToParentTransform();
        const Tint tint{cascadeColor ? mul(n.getColor(), parent.color) : n.getColor(),
                        cascadeOpacity ? mul(n.getOpacity(), parent.opacity) : n.getOpacity()};
        const auto& children = n.children();
        size_t i = 0;
        const auto visitChildren = [&](bool negative) {
            for (; i < children.size() && (!negative || children[i]->getLocalZOrder() < 0); ++i)
                visit(*children[i], m, tint, n.isCascadeOpacityEnabled(), n.isCascadeColorEnabled());
        };
        if (auto* stenciled = dynamic_cast<const ClippingNode*>(&n); stenciled && stenciled->getStencil()) {
            if (recording) {
                Command c = command(n, m, tint);
                c.subtree = true;
                c.m = parentM;
                c.parentTint = parent;
                c.cascadeOpacity = cascadeOpacity;
                c.cascadeColor = cascadeColor;
                commands.push_back(c);
                return;
            }
            const auto content = [&] {
                visitChildren(true);
                drawSelf(n, m, tint);
                visitChildren(false);
            };
            if (!drawStenciled(*stenciled, m, tint, content))
                content();
            return;
        }
        const std::optional<Rect> clip = clipOf(n);
        if (clip && !pushClip(m, *clip)) {
            emit(n, m, tint);
            return;
        }
        visitChildren(true);
        emit(n, m, tint);
        visitChildren(false);
        if (clip)
            popClip();
    }

    Command command(const Node& n, const AffineTransform& m, Tint tint) const
    {
        Command c;
        c.globalZ = n.getGlobalZOrder();
        c.node = &n;
        c.m = m;
        c.tint = tint;
        if (!clips.empty())
            c.clip = clips.back();
        return c;
    }

    void emit(const Node& n, const AffineTransform& m, Tint tint)
    {
        if (recording)
            commands.push_back(command(n, m, tint));
        else
            drawSelf(n, m, tint);
    }

    void drawTree(const Node& root)
    {
        commands.clear();
        recording = true;
        visit(root, AffineTransform::identity(), {root.getColor(), root.getOpacity()}, false, false);
        recording = false;
        if (std::any_of(commands.begin(), commands.end(), [](const Command& c) { return c.globalZ != 0; }))
            std::stable_sort(commands.begin(), commands.end(),
                             [](const Command& a, const Command& b) { return a.globalZ < b.globalZ; });
        for (const Command& c : commands) {
            clips.clear();
            if (c.clip)
                clips.push_back(*c.clip);
            SDL_RenderSetClipRect(renderer, c.clip ? &*c.clip : nullptr);
            if (c.subtree)
                visit(*c.node, c.m, c.parentTint, c.cascadeOpacity, c.cascadeColor);
            else
                drawSelf(*c.node, c.m, c.tint);
        }
        clips.clear();
    }
};

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>(renderer)) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::setClipQuery(ClipQuery query)
{
    impl_->clipQuery = std::move(query);
}

long SceneRenderer::drawCalls() const
{
    return impl_->drawCalls;
}

void SceneRenderer::draw(const Node& root, float scale, int pixelHeight)
{
    Impl& d = *impl_;
    ++d.frame;
    d.drawCalls = 0;
    d.scale = scale;
    d.view = {scale, 0, 0, -scale, 0, static_cast<float>(pixelHeight)};
    d.clips.clear();
    d.stencilDepth = 0;
    d.solidStencil = false;
    int w = 0, h = 0;
    SDL_SetRenderTarget(d.renderer, nullptr);
    SDL_GetRendererOutputSize(d.renderer, &w, &h);
    if (w != d.outW || h != d.outH) {
        d.dropStencilTargets();
        d.outW = w;
        d.outH = h;
    }
    SDL_RenderSetClipRect(d.renderer, nullptr);
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
    // Untextured geometry (colour layers) blends by the draw mode.
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
    d.drawTree(root);
    SDL_RenderSetClipRect(d.renderer, nullptr);
    d.dropStale(d.texts, kTextKeepFrames, false);
    d.dropStale(d.textures, kPictureKeepFrames, true);
}

} // namespace engine
