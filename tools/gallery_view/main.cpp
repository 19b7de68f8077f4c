// Shows a layout file in a desktop window, for looking at widgets and for
// screenshot tests:
//   gallery_view [--layout FILE] [--size WxH] [--software] [--caption TEXT]
//                [--screenshot FILE.png --after SECONDS]
// With a screenshot it exits once the file is written (status 0, or 1 when it
// could not be). The caption is drawn in the CJK font on a black band at the top.
#include "engine/base/Director.h"
#include "engine/base/SourceRoot.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/window/WindowBackend.h"
#include "ui/LayoutReader.h"
#include "ui/TextInputFocus.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

constexpr float kDesignWidth = 640;
constexpr float kCaptionBand = 64;

int usage()
{
    std::fprintf(stderr, "usage: gallery_view [--layout FILE] [--size WxH] [--software] [--caption TEXT]\n"
                         "                    [--screenshot FILE.png --after SECONDS]\n");
    return 2;
}

// Typing and clipping reach the widgets through the window's hooks.
void connectWidgets(engine::WindowBackend& window)
{
    auto& focus = ui::TextInputFocus::instance();
    engine::TextInputHooks hooks;
    hooks.active = [&focus] { return focus.focused() != nullptr; };
    hooks.insert = [&focus](const std::string& text) { focus.typeText(text); };
    hooks.backspace = [&focus] { focus.pressBackspace(); };
    hooks.submit = [&focus] { focus.pressReturn(); };
    hooks.area = [&focus]() -> std::optional<engine::Rect> {
        auto* field = dynamic_cast<engine::Node*>(focus.focused());
        if (!field)
            return std::nullopt;
        const engine::Size size = field->getContentSize();
        return field->nodeToWorldTransform().apply(engine::Rect{0, 0, size.width, size.height});
    };
    window.setTextInputHooks(std::move(hooks));
    window.renderer().setClipQuery([](const engine::Node& n) -> std::optional<engine::Rect> {
        auto* w = dynamic_cast<const ui::Widget*>(&n);
        if (!w || !w->isClippingEnabled())
            return std::nullopt;
        return engine::Rect{{0, 0}, n.getContentSize()};
    });
}

} // namespace

int main(int argc, char** argv)
{
    std::string layout = "gallery.json";
    std::string caption;
    engine::WindowOptions options;
    options.title = "gallery";
    for (int i = 1; i < argc; ++i) {
        const bool hasValue = i + 1 < argc;
        if (std::strcmp(argv[i], "--layout") == 0 && hasValue) {
            layout = argv[++i];
        } else if (std::strcmp(argv[i], "--caption") == 0 && hasValue) {
            caption = argv[++i];
        } else if (std::strcmp(argv[i], "--screenshot") == 0 && hasValue) {
            options.screenshotPath = argv[++i];
        } else if (std::strcmp(argv[i], "--after") == 0 && hasValue) {
            char* end = nullptr;
            options.screenshotAfter = std::strtod(argv[++i], &end);
            if (!end || *end || options.screenshotAfter < 0)
                return usage();
        } else if (std::strcmp(argv[i], "--size") == 0 && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &options.width, &options.height) != 2 || options.width <= 0 ||
                options.height <= 0)
                return usage();
        } else if (std::strcmp(argv[i], "--software") == 0) {
            options.softwareRenderer = true;
        } else {
            return usage();
        }
    }

    auto& files = engine::FileUtils::instance();
    files.setDefaultResourceRoot(engine::sourceRoot());
    for (const char* dir : {"res/ui", "res/ui/image", "res"})
        files.addSearchPath(dir);

    engine::WindowBackend* window = engine::installBackend(engine::BackendChoice::Window, options);
    if (!window) {
        std::fprintf(stderr, "gallery_view: no window could be opened\n");
        return 1;
    }
    connectWidgets(*window);

    auto& director = engine::Director::instance();
    auto scene = engine::Scene::create();
    // A layout given by its path is looked up by name in its own folder:
    // the search path serves only the folders it knows.
    if (const size_t slash = layout.rfind('/'); slash != std::string::npos) {
        engine::FileUtils::instance().addSearchPath(layout.substr(0, slash + 1), true);
        layout = layout.substr(slash + 1);
    }
    auto root = ui::loadLayout(layout);
    scene->addChild(root);
    engine::Ptr<engine::LayerColor> band;
    if (!caption.empty()) {
        band = engine::LayerColor::create({0, 0, 0, 255}, kDesignWidth, kCaptionBand);
        band->setPosition(0, director.designResolutionSize().height - kCaptionBand);
        auto label = engine::Label::createWithTTF(caption, "STXINWEI.TTF", 36);
        label->setPosition(kDesignWidth / 2, kCaptionBand / 2);
        band->addChild(label);
        scene->addChild(band, 100);
    }
    // The 640-point game area stays centred however wide the window is.
    director.addPollHook([&director, root, band] {
        const float x = (director.visibleSize().width - kDesignWidth) / 2;
        root->setPositionX(x);
        if (band)
            band->setPositionX(x);
    });
    director.runWithScene(scene);
    director.mainLoop();
    if (!options.screenshotPath.empty())
        return window->screenshotSaved() ? 0 : 1;
    return 0;
}
