// The client program. For now it runs headless (there is no window yet)
// for a given number of seconds: client [--headless] [--seconds N]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>

#include "Scene/StartUp.h"
#include "engine/base/Director.h"
#include "engine/resource/FileUtils.h"
#include "net/NetLoop.h"

namespace {

int usage()
{
    std::fprintf(stderr, "usage: client [--headless] [--seconds N]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    double seconds = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--headless") == 0) {
            continue;
        } else if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
            char* end = nullptr;
            seconds = std::strtod(argv[++i], &end);
            if (!end || *end != '\0' || seconds < 0)
                return usage();
        } else {
            return usage();
        }
    }
    auto& director = engine::Director::instance();
    director.setBackend(std::make_unique<engine::HeadlessBackend>());
    engine::FileUtils::instance().setDefaultResourceRoot(IDLE_SOURCE_ROOT);
    net::attachToMainLoop();
    try {
        startClient(IDLE_SOURCE_ROOT);
    } catch (const std::exception&) {
        return 1;
    }

    // Frames at the animation interval, paced by the wall clock so that
    // network replies have time to arrive.
    const double interval = director.animationInterval();
    auto start = std::chrono::steady_clock::now();
    for (long frame = 0; frame * interval < seconds && director.isRunning(); ++frame) {
        director.drawFrame();
        std::this_thread::sleep_until(start + std::chrono::duration<double>((frame + 1) * interval));
    }
    director.end();
    std::printf("client ran %.1f s headless\n", seconds);
    return 0;
}
