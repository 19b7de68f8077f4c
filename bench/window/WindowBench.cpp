// One drawn frame on SDL's software renderer at the design size (640 x 1136):
// the widget gallery, and a tree of 5,000 nodes (pictures, labels, colour
// panels). The software renderer is the one the screenshot tests use under
// Xvfb; here it draws into a memory surface so no display is needed.
#include "engine/base/SourceRoot.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/window/SceneRenderer.h"
#include "ui/LayoutReader.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr int kWidth = 640, kHeight = 1136;

struct Surface {
    Surface()
    {
        TTF_Init();
        IMG_Init(IMG_INIT_PNG);
        surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        scene = std::make_unique<engine::SceneRenderer>(renderer);
    }
    ~Surface()
    {
        scene.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        IMG_Quit();
        TTF_Quit();
    }
    void frame(const engine::Node& root)
    {
        scene->draw(root, 1, kHeight);
        SDL_RenderFlush(renderer);
    }
    SDL_Surface* surface;
    SDL_Renderer* renderer;
    std::unique_ptr<engine::SceneRenderer> scene;
};

void useResources()
{
    auto& files = engine::FileUtils::instance();
    files.setDefaultResourceRoot(engine::sourceRoot());
    for (const char* dir : {"res/ui", "res/ui/image", "res"})
        files.addSearchPath(dir);
}

void runFrames(benchmark::State& state, const engine::Ptr<engine::Node>& root)
{
    Surface out;
    out.frame(*root); // pictures and glyphs load on the first frame
    for (auto _ : state)
        out.frame(*root);
    state.counters["draw_calls"] = static_cast<double>(out.scene->drawCalls());
}

void BM_GalleryFrame(benchmark::State& state)
{
    useResources();
    auto scene = engine::Scene::create();
    scene->addChild(ui::loadLayout("gallery.json"));
    runFrames(state, scene);
}
BENCHMARK(BM_GalleryFrame)->Unit(benchmark::kMillisecond);

// 100 panels of 50 nodes: a colour panel holding 40 pictures and 9 labels.
void BM_FiveThousandNodeFrame(benchmark::State& state)
{
    useResources();
    auto scene = engine::Scene::create();
    int nodes = 0;
    for (int p = 0; p < 100; ++p) {
        auto panel = engine::LayerColor::create({40, 40, 60, 160}, 120, 100);
        panel->setPosition(static_cast<float>((p % 5) * 128), static_cast<float>((p / 5) * 56));
        ++nodes;
        for (int i = 0; i < 40; ++i) {
            auto s = engine::Sprite::create("gallery_picture.png");
            s->setScale(0.2f);
            s->setPosition(static_cast<float>(8 + (i % 10) * 11), static_cast<float>(8 + (i / 10) * 20));
            panel->addChild(s);
            ++nodes;
        }
        for (int i = 0; i < 9; ++i) {
            auto l = engine::Label::createWithTTF("第" + std::to_string(i) + "行", "STXINWEI.TTF", 12);
            l->setPosition(static_cast<float>(12 + i * 12), 90);
            panel->addChild(l);
            ++nodes;
        }
        scene->addChild(panel);
    }
    if (nodes != 5000)
        state.SkipWithError("the tree is not 5,000 nodes");
    runFrames(state, scene);
}
BENCHMARK(BM_FiveThousandNodeFrame)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
