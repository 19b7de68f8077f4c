/*
 * Gives the drawing and sound tests a scratch folder and pictures painted by a function.
 * writePicture fills a surface pixel by pixel and saves it under tempFolder, which creates the
 * folder on first use and keeps it on the resource search path. The folder carries the process id,
 * so runs side by side do not share files, and it is removed at normal exit.
 */
#include "Canvas.h"

#include "engine/resource/FileUtils.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace window_test {

std::string tempFolder()
{
    static const std::string dir = [] {
        auto d = std::filesystem::temp_directory_path() / ("window_tests_" + std::to_string(getpid()));
        std::filesystem::create_directories(d);
        // Static because the exit handler captures nothing and can name only objects that outlive
        // this call.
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
            // Rows are pitch bytes apart, which may be more than w x 4.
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
