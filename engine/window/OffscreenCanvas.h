// The scene renderer on SDL's software renderer over a memory surface: a
// frame drawn without a display, its pixels read back in design
// coordinates (y up).
#pragma once

#include <cstdlib>
#include <functional>
#include <memory>
#include <string>

#include "engine/base/Types.h"
#include "engine/window/SceneRenderer.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine {

struct CanvasPixel {
    int r = 0, g = 0, b = 0, a = 0;
    bool near(int r_, int g_, int b_, int tolerance = 12) const
    {
        return std::abs(r - r_) <= tolerance && std::abs(g - g_) <= tolerance && std::abs(b - b_) <= tolerance;
    }
    bool black() const { return near(0, 0, 0, 4); }
};

class OffscreenCanvas {
public:
    OffscreenCanvas(int width, int height);
    ~OffscreenCanvas();
    OffscreenCanvas(const OffscreenCanvas&) = delete;
    OffscreenCanvas& operator=(const OffscreenCanvas&) = delete;

    void draw(const Node& root, float scale = 1);
    // The pixel under design point (x, y) at the last scale.
    CanvasPixel at(float x, float y) const;
    // Distinct colours over a design rectangle.
    int distinctColours(const Rect& r) const;
    bool anyPixel(const Rect& r, const std::function<bool(const CanvasPixel&)>& test) const;
    SceneRenderer& renderer() { return *scene_; }
    // The last drawing as a PNG file; false when it cannot be written.
    bool savePng(const std::string& path) const;

private:
    CanvasPixel pixel(int px, int py) const;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    float scale_ = 1;
};

} // namespace engine
