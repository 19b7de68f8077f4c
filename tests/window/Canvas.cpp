#include "Canvas.h"

#include "engine/resource/FileUtils.h"

#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <stdexcept>
#include <unistd.h>

namespace window_test {

Canvas::Canvas(int width, int height)
{
    TTF_Init();
    IMG_Init(IMG_INIT_PNG);
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    renderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    if (!renderer_)
        throw std::runtime_error(SDL_GetError());
    scene_ = std::make_unique<engine::SceneRenderer>(renderer_);
}

Canvas::~Canvas()
{
    scene_.reset();
    SDL_DestroyRenderer(renderer_);
    SDL_FreeSurface(surface_);
    IMG_Quit();
    TTF_Quit();
}

void Canvas::draw(const engine::Node& root, float scale)
{
    scale_ = scale;
    scene_->draw(root, scale, surface_->h);
    SDL_RenderFlush(renderer_);
}

Pixel Canvas::pixel(int px, int py) const
{
    if (px < 0 || py < 0 || px >= surface_->w || py >= surface_->h)
        return {};
    const auto* row = static_cast<const uint8_t*>(surface_->pixels) + py * surface_->pitch;
    Uint32 v = reinterpret_cast<const Uint32*>(row)[px];
    Uint8 r, g, b, a;
    SDL_GetRGBA(v, surface_->format, &r, &g, &b, &a);
    return {r, g, b, a};
}

Pixel Canvas::at(float x, float y) const
{
    return pixel(static_cast<int>(x * scale_), static_cast<int>(surface_->h - y * scale_));
}

bool Canvas::anyPixel(const engine::Rect& r, const std::function<bool(const Pixel&)>& test) const
{
    for (int py = static_cast<int>(surface_->h - r.maxY() * scale_); py < surface_->h - r.minY() * scale_; ++py)
        for (int px = static_cast<int>(r.minX() * scale_); px < r.maxX() * scale_; ++px)
            if (test(pixel(px, py)))
                return true;
    return false;
}

int Canvas::distinctColours(const engine::Rect& r) const
{
    std::set<int> seen;
    anyPixel(r, [&](const Pixel& p) {
        seen.insert(p.r << 16 | p.g << 8 | p.b);
        return false;
    });
    return static_cast<int>(seen.size());
}

std::string tempFolder()
{
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("window_tests_" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        static const std::filesystem::path made = d;
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(made, ignored);
        });
        return d.string() + "/";
    }();
    // Resources are read only from served folders: the pictures and sounds
    // written here are found by their full path once it is one.
    engine::FileUtils::instance().addSearchPath(dir);
    return dir;
}

std::string writePicture(const std::string& name, int w, int h, const std::function<engine::Color4B(int x, int y)>& colour)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const engine::Color4B c = colour(x, y);
            auto* row = static_cast<uint8_t*>(s->pixels) + y * s->pitch;
            reinterpret_cast<Uint32*>(row)[x] = SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a);
        }
    const std::string path = tempFolder() + name;
    if (path.size() > 4 && path.compare(path.size() - 4, 4, ".jpg") == 0)
        IMG_SaveJPG(s, path.c_str(), 95);
    else
        IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
    return path;
}

} // namespace window_test
