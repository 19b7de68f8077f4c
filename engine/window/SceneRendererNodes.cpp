/*
 * Draws the single node handed to it, choosing the routine by the node's runtime type. Sprites,
 * nine-slice sprites and bar timers work out which part of a picture goes over which rectangle and
 * pass that on to the shared frame drawing; radial timers build their own triangle fan. Node space
 * has y up while picture pixels count down from the top, so each routine turns y over once. A
 * picture without a usable texture becomes a placeholder box.
 */
#include "engine/window/SceneRendererImpl.h"

#include "engine/resource/SpriteFrame.h"
#include "engine/resource/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"

#include <algorithm>
#include <cmath>

namespace engine {

using namespace scene_draw;

namespace {

constexpr float kPi = 3.14159265358979f;

} // namespace

void SceneRenderer::Impl::drawSprite(const Sprite& s, const AffineTransform& m, Tint tint, const Rect* region)
{
    const Size size = s.getContentSize();
    const Tex* tex = textureOf(s.getTexture());
    if (!tex) {
        // The texture's path names the box when the sprite has no file name of its own.
        placeholder(m, size, s.fileName().empty() && s.getTexture() ? s.getTexture()->path() : s.fileName(),
                    tint.opacity);
        return;
    }
    const Rect rect = s.getTextureRect();
    const FrameMap map{rect, s.isTextureRectRotated(), static_cast<float>(tex->width), static_cast<float>(tex->height)};
    // The picture may fill only part of the content box, so a flip must mirror its place as well.
    // With content width 100, offset 10 and picture width 60, maxX is 70 and the flipped picture
    // starts at 30.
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
        // The visible range as fractions of the drawn rectangle, still in node directions (x to
        // the right, y up).
        const float fx0 = (x0 - dst.minX()) / dst.size.width, fx1 = (x1 - dst.minX()) / dst.size.width;
        const float fy0 = (y0 - dst.minY()) / dst.size.height, fy1 = (y1 - dst.minY()) / dst.size.height;
        // Picks the picture columns that show there. For the left quarter, fx runs from 0 to 0.25:
        // unflipped that is columns 0 to 0.25, flipped 0.75 to 1. framePart then reverses the
        // direction within the part, so both steps are needed.
        const float px0 = s.isFlippedX() ? 1 - fx1 : fx0, px1 = s.isFlippedX() ? 1 - fx0 : fx1;
        // Picture rows start at the top, so the bottom quarter (fy from 0 to 0.25) is rows 0.75 to
        // 1, unless the sprite is flipped.
        const float pyTop = s.isFlippedY() ? fy0 : 1 - fy1, pyBottom = s.isFlippedY() ? fy1 : 1 - fy0;
        part = {px0 * rect.size.width, pyTop * rect.size.height, (px1 - px0) * rect.size.width,
                (pyBottom - pyTop) * rect.size.height};
        dst = {x0, y0, x1 - x0, y1 - y0};
    }
    framePart(*tex, map, part, m, dst, s.isFlippedX(), s.isFlippedY(), sdlColor(tint.color, tint.opacity));
}

void SceneRenderer::Impl::drawScale9(const Scale9Sprite& s, const AffineTransform& m, Tint tint)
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
    // The cut lines of the picture: width 30 with a centre from 10 to 20 gives three columns of
    // 10. Parts or slices without area are skipped by framePart.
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

// Builds a fan of triangles from the midpoint to points on the box's border, from straight up
// round to the sweep angle. In a square with a central midpoint, 25 percent gives the angles 0, 45
// and 90 degrees: three border points and two triangles.
void SceneRenderer::Impl::drawRadial(const ProgressTimer& p, const Sprite& s, const AffineTransform& m, Tint tint)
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
        // The arguments are x first, then y, which makes 0 point up and angles grow clockwise.
        // With dir -1 x is mirrored and they grow the other way.
        float a = std::atan2(dir * (k.x - c.x), k.y - c.y);
        if (a < 0)
            a += 2 * kPi;
        // Only corners strictly inside the sweep are added, since 0 and the sweep itself are in
        // the list anyway. Without them a triangle would cut straight across a corner of the box.
        if (a > 0 && a < sweep)
            angles.push_back(a);
    }
    angles.push_back(sweep);
    std::sort(angles.begin(), angles.end());
    // Follows a ray from the midpoint to the first side it meets, so the midpoint is expected
    // within the box. Sides almost parallel to the ray are left out to avoid dividing by nearly 0.
    // At angle 0 only the top side counts, and t is height - c.y.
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
    // Vertex 0 is the midpoint; each triangle joins it to two neighbouring border points, which
    // works because the angles were sorted.
    for (int i = 1; i + 1 < static_cast<int>(vertices.size()); ++i) {
        indices.push_back(0);
        indices.push_back(i);
        indices.push_back(i + 1);
    }
    // The fan does not pass through quad, so the solid stencil rule is repeated here: no texture,
    // opaque white.
    if (solidStencil)
        for (SDL_Vertex& v : vertices)
            v.color = {255, 255, 255, 255};
    SDL_RenderGeometry(renderer, solidStencil ? nullptr : tex->texture, vertices.data(),
                       static_cast<int>(vertices.size()), indices.data(), static_cast<int>(indices.size()));
    ++drawCalls;
}

void SceneRenderer::Impl::drawProgress(const ProgressTimer& p, const AffineTransform& m, Tint tint)
{
    const auto& sprite = p.getSprite();
    if (!sprite)
        return;
    // The inner sprite's own colour and opacity are multiplied in here, because it is drawn
    // directly with the timer's transform. Opacity 128 on both gives 128 * 128 / 255 = 64.
    const Tint t{mul(tint.color, sprite->getColor()), mul(tint.opacity, sprite->getOpacity())};
    if (p.getType() == ProgressTimer::Type::Bar) {
        const Rect bar = p.barRect();
        drawSprite(*sprite, m, t, &bar);
    } else {
        drawRadial(p, *sprite, m, t);
    }
}

// The first matching cast wins, and a cast also accepts derived classes, so a kind derived from
// another listed here has to be tested before it. A node of no listed kind draws nothing itself.
void SceneRenderer::Impl::drawSelf(const Node& n, const AffineTransform& m, Tint tint)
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

std::optional<Rect> SceneRenderer::Impl::clipOf(const Node& n) const
{
    // A rectangle clipper decides for itself: when its clipping is off the answer is no clip, and
    // the query is not asked.
    if (auto* rect = dynamic_cast<const ClippingRectangleNode*>(&n))
        return rect->isClippingEnabled() ? std::optional<Rect>(rect->getClippingRegion()) : std::nullopt;
    if (clipQuery)
        return clipQuery(n);
    return std::nullopt;
}

} // namespace engine
