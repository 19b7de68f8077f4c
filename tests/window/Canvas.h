// Drawing tests without a display: the scene renderer on SDL's software
// renderer over a memory surface, pictures written as PNG files to a temp
// folder, and pixels read back in design coordinates (y up).
#pragma once

#include "engine/base/Types.h"
#include "engine/window/SceneRenderer.h"

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

namespace window_test {

struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
    bool near(int r_, int g_, int b_, int tolerance = 12) const
    {
        return std::abs(r - r_) <= tolerance && std::abs(g - g_) <= tolerance && std::abs(b - b_) <= tolerance;
    }
    bool black() const { return near(0, 0, 0, 4); }
};

class Canvas {
public:
    Canvas(int width, int height);
    ~Canvas();

    void draw(const engine::Node& root, float scale = 1);
    // The pixel under design point (x, y) at the last scale.
    Pixel at(float x, float y) const;
    // Distinct colours over a design rectangle.
    int distinctColours(const engine::Rect& r) const;
    bool anyPixel(const engine::Rect& r, const std::function<bool(const Pixel&)>& test) const;
    engine::SceneRenderer& renderer() { return *scene_; }

private:
    Pixel pixel(int px, int py) const;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<engine::SceneRenderer> scene_;
    float scale_ = 1;
};

// Writes a PNG (a JPEG when the name ends in .jpg) of w x h whose pixel (x, y), origin top-left, is colour(x, y); returns its path.
std::string writePicture(const std::string& name, int w, int h, const std::function<engine::Color4B(int x, int y)>& colour);
// A scratch folder of this run, served by the resource search path.
std::string tempFolder();

} // namespace window_test
