/*
 * Turns rectangles of node space into SDL draw calls and keeps the stack of clip rectangles. A
 * node's transform is joined with the view, which leads straight to pixels. Filled and textured
 * rectangles meet in one function that tries a plain copy first and falls back to two triangles
 * when the rectangle or its texture part is turned. Sprite parts, colour fills and placeholder
 * boxes all end there, so the solid stencil mode is applied to them in one place.
 */
#include "engine/window/SceneRendererImpl.h"

#include "engine/text/Font.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace engine {

using namespace scene_draw;

namespace {

constexpr float kPlaceholderFontSize = 10;

} // namespace

SDL_FPoint SceneRenderer::Impl::toPixel(const AffineTransform& m, Vec2 p) const
{
    const Vec2 q = (view * m).apply(p);
    return {q.x, q.y};
}

// uv may be null only when tex is null, since copy reads the corners of any textured quad.
void SceneRenderer::Impl::quad(SDL_Texture* tex, const AffineTransform& m, const Rect& r, const SDL_FPoint uv[4],
                               SDL_Color c)
{
    // Dropping the texture makes the whole quad opaque white, so the stencil takes its shape and
    // not the picture's alpha.
    if (solidStencil) {
        tex = nullptr;
        c = {255, 255, 255, 255};
    }
    const AffineTransform t = view * m;
    // With b and c zero the sides stay parallel to the axes. A true result also covers quads with
    // nothing to show, so they do not reach the triangles.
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

bool SceneRenderer::Impl::copy(SDL_Texture* tex, const AffineTransform& t, const Rect& r, const SDL_FPoint uv[4],
                               SDL_Color c)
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
    // These settings stay on the texture, which is cached and shared, so they are set before every
    // copy.
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    SDL_RenderCopyExF(renderer, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    ++drawCalls;
    return true;
}

void SceneRenderer::Impl::fill(const AffineTransform& m, const Rect& r, SDL_Color c)
{
    if (c.a == 0 || r.size.width <= 0 || r.size.height <= 0)
        return;
    quad(nullptr, m, r, nullptr, c);
}

void SceneRenderer::Impl::framePart(const Tex& tex, const FrameMap& map, const Rect& part, const AffineTransform& m,
                                    const Rect& dst, bool flipX, bool flipY, SDL_Color c)
{
    if (dst.size.width <= 0 || dst.size.height <= 0 || part.size.width <= 0 || part.size.height <= 0)
        return;
    float x0 = part.minX(), x1 = part.maxX(), yTop = part.minY(), yBottom = part.maxY();
    if (flipX)
        std::swap(x0, x1);
    if (flipY)
        std::swap(yTop, yBottom);
    // Picture rows count downward while dst has y up, so the bottom corners take yBottom. A flip
    // only swaps the ends: for a part from 0 to 32, flipX puts 32 at the left corner.
    const SDL_FPoint uv[4] = {map.uv(x0, yBottom), map.uv(x1, yBottom), map.uv(x1, yTop), map.uv(x0, yTop)};
    quad(tex.texture, m, dst, uv, c);
}

void SceneRenderer::Impl::outline(const AffineTransform& m, const Rect& r, SDL_Color c)
{
    // The first corner is repeated to close the line.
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

void SceneRenderer::Impl::placeholder(const AffineTransform& m, Size size, const std::string& name, uint8_t opacity)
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
    // The text was rendered in pixels and is placed in node units. At scale 2 a label 120 pixels
    // wide is 60 units; in a box 40 wide, fit is at most 2/3. It never exceeds 1, so small names
    // are not enlarged.
    float w = t->width / scale;
    float h = t->height / scale;
    const float fit = std::min({1.0f, size.width / w, size.height / h});
    w *= fit;
    h *= fit;
    const Rect dst{(size.width - w) / 2, (size.height - h) / 2, w, h};
    const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    quad(t->texture, m, dst, uv, {220, 220, 220, mul(220, opacity)});
}

// Pushes nothing when it returns false, so popClip may be called only after a true result.
bool SceneRenderer::Impl::pushClip(const AffineTransform& m, const Rect& r)
{
    const Rect px = (view * m).apply(r);
    // Rounded outward so that partly covered pixels stay visible: 10.3 to 20.2 becomes 10 to 21, a
    // width of 11.
    SDL_Rect want{static_cast<int>(std::floor(px.minX())), static_cast<int>(std::floor(px.minY())), 0, 0};
    want.w = static_cast<int>(std::ceil(px.maxX())) - want.x;
    want.h = static_cast<int>(std::ceil(px.maxY())) - want.y;
    SDL_Rect clip = want;
    // Each entry is already cut by those below it, so the top of the stack alone is the clip in
    // force.
    if (!clips.empty() && !SDL_IntersectRect(&clips.back(), &want, &clip))
        clip = {0, 0, 0, 0};
    if (clip.w <= 0 || clip.h <= 0)
        return false;
    clips.push_back(clip);
    SDL_RenderSetClipRect(renderer, &clips.back());
    return true;
}

void SceneRenderer::Impl::popClip()
{
    // Needs a non-empty stack. With nothing left, null turns clipping off.
    clips.pop_back();
    SDL_RenderSetClipRect(renderer, clips.empty() ? nullptr : &clips.back());
}

} // namespace engine
