// The desktop backend of the director: an SDL window, portrait, the design
// height fitted to the window's height (the director's fixed-height policy
// gives the visible width), resizable, drawn at the display's full pixel
// density. The mouse is the one finger, Escape the back key, minimise and
// restore raise "APP_BACKGROUND" / "APP_FRONTGROUND", and typing goes to the
// text-entry hooks with the IME on while a field takes it. Frames are paced by
// sleeping, not spinning. A screenshot can be saved after a set time.
#pragma once

#include "engine/base/Director.h"
#include "engine/window/SceneRenderer.h"
#include "engine/window/WindowEvents.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowOptions {
    std::string title = "Idle";
    // Window size in screen points; 640 x 1136 at 0.7.
    int width = 448;
    int height = 795;
    // The software renderer: the same pixels everywhere (tests, benchmarks).
    bool softwareRenderer = false;
    // Saved as PNG once the director has run this many seconds.
    std::string screenshotPath;
    double screenshotAfter = 0;
    // The director ends after the screenshot is saved (or failed).
    bool endAfterScreenshot = true;
};

class WindowBackend : public Backend {
public:
    // nullptr, with the reason on stderr, when no window can be opened.
    static std::unique_ptr<WindowBackend> open(const WindowOptions& options);
    ~WindowBackend() override;

    void pollInput(Director& director) override;
    void present(Director& director) override;
    double now() override;
    bool sleepUntil(double until) override;

    SceneRenderer& renderer() { return *scene_; }
    void setTextInputHooks(TextInputHooks hooks) { hooks_ = std::move(hooks); }

    // The last drawn frame as a PNG file; false when reading or writing fails.
    bool saveScreenshot(const std::string& path);
    // Set once the requested screenshot was attempted, with its outcome.
    bool screenshotDone() const { return screenshotDone_; }
    bool screenshotSaved() const { return screenshotSaved_; }

    // The drawable size in pixels (larger than the window on high-DPI screens).
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    SDL_Window* sdlWindow() const { return window_; }

private:
    WindowBackend() = default;
    void updateFrameSize(Director& director);
    Vec2 toDesign(Director& director, int windowX, int windowY) const;
    void placeTextInput(Director& director);

    WindowOptions options_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SceneRenderer> scene_;
    TextInputHooks hooks_;
    struct InputRect {
        int x = -1, y = -1, w = 0, h = 0;
    };
    InputRect inputRect_;
    int pixelWidth_ = 0;
    int pixelHeight_ = 0;
    bool touching_ = false;
    bool background_ = false;
    bool screenshotDone_ = false;
    bool screenshotSaved_ = false;
};

enum class BackendChoice { Auto, Window, Headless };

// True when a display server is named (DISPLAY or WAYLAND_DISPLAY).
bool displayAvailable();

// Installs the director's backend: a window when asked for, or on Auto when a
// display is there, and it opens; headless otherwise. A window also brings the
// mixer for sound when an audio device opens; headless stays silent.
// Returns the window backend, or nullptr when headless.
WindowBackend* installBackend(BackendChoice choice, const WindowOptions& options);

} // namespace engine
