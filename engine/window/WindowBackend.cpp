/*
 * Runs the director on an SDL window: installBackend opens it and hands it over, then pollInput
 * turns SDL events into touches, custom events and text hooks, and present draws the running
 * scene. Both refresh the pixel size before converting or drawing, as the coordinate conversions
 * and the screenshot rely on it. touching_ and background_ keep begin and end events paired, and
 * background_ also stops the drawing while minimised.
 */
#include "engine/window/WindowBackend.h"

#include "engine/audio/Audio.h"
#include "engine/audio/SdlAudioBackend.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "engine/base/Wake.h"
#include "engine/scene/Scene.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <utility>

namespace engine {

namespace {

// An unset hook is skipped. The lambda holds the arguments by reference, so guardedCall has to run
// it before returning.
template <class Fn, class... Args>
void callHook(const Fn& fn, Args&&... args)
{
    if (fn)
        guardedCall([&] { fn(std::forward<Args>(args)...); });
}

} // namespace

std::unique_ptr<WindowBackend> WindowBackend::open(const WindowOptions& options)
{
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return nullptr;
    }
    // From here on, an early return lets the destructor undo the SDL set-up; the failure above
    // returns before there is an object to do so. Plain new is used because the constructor is
    // private.
    std::unique_ptr<WindowBackend> b(new WindowBackend());
    b->options_ = options;
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    TTF_Init();
    // SDL reads this hint when a texture is created, so it is set before the renderer makes any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // Software all the way: otherwise SDL backs the window surface with GL.
    if (options.softwareRenderer)
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    b->window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                                  options.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b->window_) {
        std::fprintf(stderr, "no window: %s\n", SDL_GetError());
        return nullptr;
    }
    if (!options.softwareRenderer)
        b->sdlRenderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!b->sdlRenderer_)
        b->sdlRenderer_ = SDL_CreateRenderer(b->window_, -1, SDL_RENDERER_SOFTWARE);
    if (!b->sdlRenderer_) {
        std::fprintf(stderr, "no renderer: %s\n", SDL_GetError());
        return nullptr;
    }
    b->scene_ = std::make_unique<SceneRenderer>(b->sdlRenderer_);
    // Typing is off until a field asks for it, so the IME stays out of the way.
    SDL_StopTextInput();
    return b;
}

WindowBackend::~WindowBackend()
{
    // The scene renderer works on sdlRenderer_, so it goes first, then the renderer, then its
    // window. The null checks cover an open that gave up halfway.
    scene_.reset();
    if (sdlRenderer_)
        SDL_DestroyRenderer(sdlRenderer_);
    if (window_)
        SDL_DestroyWindow(window_);
    TTF_Quit();
    IMG_Quit();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void WindowBackend::updateFrameSize(Director& director)
{
    int w = 0, h = 0;
    // On failure or a zero size the last good size stays, so the director is not given an empty
    // frame.
    if (SDL_GetRendererOutputSize(sdlRenderer_, &w, &h) != 0 || w <= 0 || h <= 0)
        return;
    if (w == pixelWidth_ && h == pixelHeight_)
        return;
    pixelWidth_ = w;
    pixelHeight_ = h;
    director.setFrameSize(static_cast<float>(w), static_cast<float>(h));
}

// Mouse positions come in window points, while the director takes pixels: in a window 448 points
// wide with 896 pixels, x = 100 becomes 200. The factor is 1 if the window has no size.
Vec2 WindowBackend::toDesign(Director& director, int windowX, int windowY) const
{
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = ww > 0 ? static_cast<float>(pixelWidth_) / ww : 1;
    const float sy = wh > 0 ? static_cast<float>(pixelHeight_) / wh : 1;
    return director.convertToGL({windowX * sx, windowY * sy});
}

void WindowBackend::placeTextInput(Director& director)
{
    std::optional<Rect> area;
    if (hooks_.area)
        guardedCall([&] { area = hooks_.area(); });
    if (!area)
        return;
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    if (pixelWidth_ <= 0 || pixelHeight_ <= 0 || ww <= 0 || wh <= 0)
        return;
    // Design points to window points: scale to pixels, flip y, undo the pixel density.
    const float s = director.scaleY();
    const float kx = static_cast<float>(ww) / pixelWidth_, ky = static_cast<float>(wh) / pixelHeight_;
    // With 1590 pixels on a window 795 points high and a scale of 1.4, ky is 0.5 and an upper edge
    // at 200 lands at (1590 - 200 * 1.4) * 0.5 = 655 points from the top.
    SDL_Rect r{static_cast<int>(area->minX() * s * kx), static_cast<int>((pixelHeight_ - area->maxY() * s) * ky),
               static_cast<int>(area->size.width * s * kx), static_cast<int>(area->size.height * s * ky)};
    if (r.x == inputRect_.x && r.y == inputRect_.y && r.w == inputRect_.w && r.h == inputRect_.h)
        return;
    inputRect_ = {r.x, r.y, r.w, r.h};
    SDL_SetTextInputRect(&r);
}

void WindowBackend::pollInput(Director& director)
{
    updateFrameSize(director);
    // Read once, before the events: a field that opens or closes during the loop below takes
    // effect on the next poll.
    const bool wantText = hooks_.active && hooks_.active();
    if (wantText)
        placeTextInput(director);
    if (wantText != static_cast<bool>(SDL_IsTextInputActive())) {
        if (wantText)
            SDL_StartTextInput();
        else
            SDL_StopTextInput();
    }
    EventDispatcher& events = director.eventDispatcher();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
        case SDL_QUIT:
            director.end();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !touching_) {
                touching_ = true;
                events.dispatchTouch(TouchPhase::Began, toDesign(director, e.button.x, e.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (touching_)
                events.dispatchTouch(TouchPhase::Moved, toDesign(director, e.motion.x, e.motion.y));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.button == SDL_BUTTON_LEFT && touching_) {
                touching_ = false;
                events.dispatchTouch(TouchPhase::Ended, toDesign(director, e.button.x, e.button.y));
            }
            break;
        case SDL_KEYDOWN:
            // Holding Escape sends one back event, as repeats are ignored; backspace has no such
            // check and keeps calling its hook while held.
            if (e.key.keysym.sym == SDLK_ESCAPE && !e.key.repeat)
                events.dispatchCustomEvent(kEventBackKey);
            else if (wantText && e.key.keysym.sym == SDLK_BACKSPACE)
                callHook(hooks_.backspace);
            else if (wantText && (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER))
                callHook(hooks_.submit);
            break;
        case SDL_TEXTINPUT:
            callHook(hooks_.insert, std::string(e.text.text));
            break;
        case SDL_TEXTEDITING:
            callHook(hooks_.composing, std::string(e.edit.text));
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !background_) {
                background_ = true;
                // A press under way is closed with Cancelled, so the later release finds touching_
                // false and sends no Ended. The window event carries no mouse position, hence the
                // query.
                if (touching_) {
                    touching_ = false;
                    int x = 0, y = 0;
                    SDL_GetMouseState(&x, &y);
                    events.dispatchTouch(TouchPhase::Cancelled, toDesign(director, x, y));
                }
                events.dispatchCustomEvent("APP_BACKGROUND");
            } else if (e.window.event == SDL_WINDOWEVENT_RESTORED && background_) {
                background_ = false;
                events.dispatchCustomEvent("APP_FRONTGROUND");
            } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                updateFrameSize(director);
            }
            break;
        default:
            break;
        }
    }
}

void WindowBackend::present(Director& director)
{
    // Nothing to see while minimised: the frames go on, the drawing rests.
    if (background_)
        return;
    updateFrameSize(director);
    if (auto scene = director.runningScene()) {
        scene_->draw(*scene, director.scaleY(), pixelHeight_);
    } else {
        SDL_SetRenderDrawColor(sdlRenderer_, 0, 0, 0, 255);
        SDL_RenderClear(sdlRenderer_);
    }
    // The small margin absorbs rounding: ten steps of 0.1 add up to 0.9999999999999999, which
    // counts as 1 here. The picture is taken before SDL_RenderPresent, after which the drawn
    // buffer's contents are no longer dependable.
    if (!options_.screenshotPath.empty() && !screenshotDone_ &&
        director.elapsedTime() + 1e-9 >= options_.screenshotAfter) {
        // Set before the attempt, so a failed screenshot is not tried again.
        screenshotDone_ = true;
        screenshotSaved_ = saveScreenshot(options_.screenshotPath);
        std::fprintf(stderr, screenshotSaved_ ? "screenshot saved: %s\n" : "screenshot failed: %s\n",
                     options_.screenshotPath.c_str());
        if (options_.endAfterScreenshot)
            director.end();
    }
    SDL_RenderPresent(sdlRenderer_);
}

bool WindowBackend::saveScreenshot(const std::string& path)
{
    if (pixelWidth_ <= 0 || pixelHeight_ <= 0)
        return false;
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, pixelWidth_, pixelHeight_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot)
        return false;
    bool ok = SDL_RenderReadPixels(sdlRenderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
              IMG_SavePNG(shot, path.c_str()) == 0;
    SDL_FreeSurface(shot);
    return ok;
}

double WindowBackend::now()
{
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The argument is on now()'s clock, whose zero need not match steady_clock's, so just the
// remaining time is carried over: 12.5 asked for at 12.0 becomes a deadline 0.5 s ahead. A time
// already past returns false at once.
bool WindowBackend::sleepUntil(double until)
{
    const double wait = until - now();
    if (wait <= 0)
        return false;
    return waitForWake(std::chrono::steady_clock::now() +
                       std::chrono::duration_cast<std::chrono::steady_clock::duration>(std::chrono::duration<double>(wait)));
}

bool displayAvailable()
{
    auto set = [](const char* name) {
        const char* v = std::getenv(name);
        // A variable that is set but empty counts as missing.
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
}

WindowBackend* installBackend(BackendChoice choice, const WindowOptions& options)
{
    Director& director = Director::instance();
    if (choice == BackendChoice::Headless || (choice == BackendChoice::Auto && !displayAvailable())) {
        director.setBackend(nullptr);
        return nullptr;
    }
    auto window = WindowBackend::open(options);
    if (!window) {
        director.setBackend(nullptr);
        return nullptr;
    }
    // Taken before the move, since the director then owns the window; the pointer is good only as
    // long as the director keeps this backend.
    WindowBackend* raw = window.get();
    director.setBackend(std::move(window));
    // If no mixer opens, the window is still returned and Audio is left with the backend it had.
    if (auto mixer = SdlAudioBackend::open())
        Audio::instance().setBackend(std::move(mixer));
    return raw;
}

} // namespace engine
