/*
 * Owns a memory surface, the software renderer that draws into it and the scene renderer on top,
 * and reads the drawn pixels back. Each drawing stores its scale, which the later lookups use to
 * turn design points into pixels, so they describe the last drawing only.
 */
#include "engine/window/OffscreenCanvas.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <set>
#include <stdexcept>

namespace engine {

OffscreenCanvas::OffscreenCanvas(int width, int height)
{
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_)
        throw std::runtime_error(SDL_GetError());
    scene_ = std::make_unique<SceneRenderer>(renderer_);
}

OffscreenCanvas::~OffscreenCanvas()
{
    // Order matters: the scene's textures belong to the renderer and its fonts need SDL_ttf, so it
    // goes first; the renderer draws into the surface, so it goes before that.
    scene_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    IMG_Quit();
    TTF_Quit();
}

void OffscreenCanvas::draw(const Node& root, float scale)
{
    scale_ = scale;
    scene_->draw(root, scale, surface_->h);
    // SDL may queue draw commands; the flush puts them into the surface before its pixels are
    // read.
    SDL_RenderFlush(renderer_);
}

bool OffscreenCanvas::savePng(const std::string& path) const
{
    return IMG_SavePNG(surface_, path.c_str()) == 0;
}

CanvasPixel OffscreenCanvas::pixel(int px, int py) const
{
    if (px < 0 || py < 0 || px >= surface_->w || py >= surface_->h)
        return {};
    // The pitch counts bytes and may exceed 4 * w, so the row is found with a byte pointer.
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + py * surface_->pitch;
    Uint32 v = reinterpret_cast<const Uint32*>(row)[px];
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, surface_->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

CanvasPixel OffscreenCanvas::at(float x, float y) const
{
    // Rows count from the top: on a surface 600 high at scale 2, y = 100 is row 400.
    return pixel(static_cast<int>(x * scale_), static_cast<int>(surface_->h - y * scale_));
}

bool OffscreenCanvas::anyPixel(const Rect& r, const std::function<bool(const CanvasPixel&)>& test) const
{
    for (int py = static_cast<int>(surface_->h - r.maxY() * scale_); py < surface_->h - r.minY() * scale_; ++py)
        for (int px = static_cast<int>(r.minX() * scale_); px < r.maxX() * scale_; ++px)
            if (test(pixel(px, py)))
                return true;
    return false;
}

int OffscreenCanvas::distinctColours(const Rect& r) const
{
    std::set<int> seen;
    anyPixel(r, [&](const CanvasPixel& p) {
        seen.insert(p.r << 16 | p.g << 8 | p.b);
        // Returning false keeps anyPixel going over the whole rectangle. Alpha is left out of the
        // key.
        return false;
    });
    return static_cast<int>(seen.size());
}

} // namespace engine
