// The window backend on SDL's offscreen video driver: the fixed-height fit,
// the mouse as the finger, keys and window events, typing, screenshots.
#include "Canvas.h"
#include "engine/audio/Audio.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/window/WindowBackend.h"
#include "tests/support/Harness.h"

#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <utility>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Drives a real window backend by feeding it made-up SDL events and checking what comes out on the
// engine's side. The fixture opens a 320x568 window, hands it to the director and draws one frame
// before each test body. The helpers put events on SDL's queue, where they wait until the next
// drawFrame; so a test queues its input, draws a frame and then looks at what its listeners or
// hooks collected. The backend choice test at the end stands apart from the fixture and installs a
// backend per case.
class WindowBackendTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL reads this variable when its video part starts, so it must be set before the window
        // is opened.
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        WindowOptions options;
        options.width = 320;
        options.height = 568;
        options.softwareRenderer = true;
        auto opened = WindowBackend::open(options);
        // A fatal failure in SetUp makes gtest skip the test body, so the bodies may use `window`
        // without a null check.
        ASSERT_TRUE(opened);
        // The plain pointer is taken before the move on the next line, which leaves `opened`
        // empty.
        window = opened.get();
        director().setBackend(std::move(opened));
        director().runWithScene(Scene::create());
        director().drawFrame();
    }

    Director& director() { return harness.director(); }

    // SDL_PushEvent wants a pointer to a changeable event, hence the local copy; SDL copies it
    // into its queue, so the copy may end with this call.
    static void push(const SDL_Event& e)
    {
        SDL_Event copy = e;
        SDL_PushEvent(&copy);
    }
    static void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
    {
        SDL_Event e{};
        e.type = type;
        // SDL_Event is a union: motion and button events keep their coordinates in different
        // members, so the type decides which one is filled. For a motion, `button` is ignored.
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
        } else {
            e.button.button = button;
            e.button.x = x;
            e.button.y = y;
        }
        push(e);
    }
    static void key(SDL_Keycode code)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = code;
        push(e);
    }
    static void windowEvent(Uint8 what)
    {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = what;
        push(e);
    }

    test_support::Harness harness;
    // Not owned: the director holds the backend. It is good only while that backend stays
    // installed.
    WindowBackend* window = nullptr;
};

TEST_F(WindowBackendTest, DesignHeightFitsTheWindowAndTheVisibleWidthFollowsIt)
{
    EXPECT_EQ(window->pixelWidth(), 320);
    EXPECT_EQ(window->pixelHeight(), 568);
    EXPECT_FLOAT_EQ(director().scaleY(), 0.5f);
    EXPECT_FLOAT_EQ(director().visibleSize().width, 640);
    struct Case {
        int w, h;
        float visibleWidth;
    };
    // The design height stays 1136 and the width follows the scale. 640x568 gives 568/1136 = 0.5,
    // so 640/0.5 = 1280 is visible; 284x284 gives 0.25, so 284/0.25 = 1136.
    for (const Case c : {Case{640, 568, 1280}, Case{284, 284, 1136}}) {
        SDL_SetWindowSize(window->sdlWindow(), c.w, c.h);
        director().drawFrame();
        EXPECT_FLOAT_EQ(director().visibleSize().height, 1136);
        EXPECT_FLOAT_EQ(director().visibleSize().width, c.visibleWidth) << c.w << "x" << c.h;
    }
}

TEST_F(WindowBackendTest, TheLeftButtonIsTheOneFingerInDesignCoordinates)
{
    struct Seen {
        TouchPhase phase;
        Vec2 at;
    };
    std::vector<Seen> seen;
    auto listener = EventListenerTouchOneByOne::create();
    // Returning true claims the touch, as this listener expects the Moved and Ended that follow.
    listener->onTouchBegan = [&](Touch& t, Event&) { seen.push_back({TouchPhase::Began, t.location}); return true; };
    listener->onTouchMoved = [&](Touch& t, Event&) { seen.push_back({TouchPhase::Moved, t.location}); };
    listener->onTouchEnded = [&](Touch& t, Event&) { seen.push_back({TouchPhase::Ended, t.location}); };
    director().eventDispatcher().addTouchListenerWithFixedPriority(listener, 1);

    mouse(SDL_MOUSEMOTION, 10, 10);                      // no button held: not a touch
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10, SDL_BUTTON_RIGHT); // other buttons are not the finger
    mouse(SDL_MOUSEBUTTONDOWN, 160, 284);
    mouse(SDL_MOUSEMOTION, 170, 274);
    mouse(SDL_MOUSEBUTTONUP, 0, 568);
    director().drawFrame();

    // Stops the test on a wrong count, as the loop below indexes three entries.
    ASSERT_EQ(seen.size(), 3u);
    // Window pixels are divided by the scale 0.5, and y is turned over because design coordinates
    // start at the bottom. (160, 284) becomes (320, (568 - 284) / 0.5 = 568); (170, 274) becomes
    // (340, 588); the bottom left corner (0, 568) becomes (0, 0).
    const Seen want[] = {{TouchPhase::Began, {320, 568}}, {TouchPhase::Moved, {340, 588}}, {TouchPhase::Ended, {0, 0}}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(seen[i].phase, want[i].phase) << i;
        EXPECT_FLOAT_EQ(seen[i].at.x, want[i].at.x) << i;
        EXPECT_FLOAT_EQ(seen[i].at.y, want[i].at.y) << i;
    }
}

TEST_F(WindowBackendTest, EscapeAndMinimiseBecomeTheEnginesEvents)
{
    std::vector<std::string> events;
    for (const char* name : {kEventBackKey, "APP_BACKGROUND", "APP_FRONTGROUND"})
        director().eventDispatcher().addCustomListener(name, [&events, name](EventCustom&) { events.push_back(name); }, 1);
    bool cancelled = false;
    auto listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [](Touch&, Event&) { return true; };
    listener->onTouchCancelled = [&](Touch&, Event&) { cancelled = true; };
    director().eventDispatcher().addTouchListenerWithFixedPriority(listener, 1);

    key(SDLK_ESCAPE);
    key(SDLK_a);
    // Pressed and not released, so that a finger is down when the window is minimised.
    mouse(SDL_MOUSEBUTTONDOWN, 10, 10);
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    // The repeats of minimise and restore must add nothing: the list expected below holds one of
    // each, and nothing for the key `a`.
    windowEvent(SDL_WINDOWEVENT_MINIMIZED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    windowEvent(SDL_WINDOWEVENT_RESTORED);
    director().drawFrame();

    EXPECT_EQ(events, (std::vector<std::string>{kEventBackKey, "APP_BACKGROUND", "APP_FRONTGROUND"}));
    EXPECT_TRUE(cancelled) << "a finger held while the window goes away must be cancelled";
}

TEST_F(WindowBackendTest, TypingReachesTheHooksOnlyWhileAFieldTakesIt)
{
    bool active = false;
    std::vector<std::string> got;
    TextInputHooks hooks;
    // Reads the local by reference, so the test switches the field on and off between frames by
    // setting `active`.
    hooks.active = [&] { return active; };
    hooks.insert = [&](const std::string& s) { got.push_back("insert " + s); };
    hooks.backspace = [&] { got.push_back("backspace"); };
    hooks.submit = [&] { got.push_back("submit"); };
    window->setTextInputHooks(hooks);

    // Pressed while no field is active: the key must be dropped, not kept for the field that opens
    // later.
    key(SDLK_BACKSPACE);
    director().drawFrame();
    EXPECT_FALSE(SDL_IsTextInputActive());
    EXPECT_TRUE(got.empty());

    active = true;
    // The change of `active` shows in SDL's text input only after a frame, so one is drawn before
    // the typing.
    director().drawFrame();
    EXPECT_TRUE(SDL_IsTextInputActive());
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The event holds its text in a fixed array; SDL_strlcpy keeps within it and ends it with a
    // null. These two characters take 6 bytes in UTF-8, plus the null.
    SDL_strlcpy(text.text.text, "中文", sizeof text.text.text);
    push(text);
    key(SDLK_BACKSPACE);
    key(SDLK_RETURN);
    director().drawFrame();
    EXPECT_EQ(got, (std::vector<std::string>{"insert 中文", "backspace", "submit"}));

    active = false;
    director().drawFrame();
    EXPECT_FALSE(SDL_IsTextInputActive());
}

TEST_F(WindowBackendTest, AThrowingHookIsReportedAndTheFrameGoesOn)
{
    TextInputHooks hooks;
    hooks.active = [] { return true; };
    hooks.submit = [] { throw GameError("broken field"); };
    window->setTextInputHooks(hooks);
    bool backSeen = false;
    director().eventDispatcher().addCustomListener(kEventBackKey, [&](EventCustom&) { backSeen = true; }, 1);
    key(SDLK_RETURN);
    // Queued behind the Return whose hook throws: seeing it in the same frame shows that the rest
    // of the queue is still handled.
    key(SDLK_ESCAPE);
    // Counted from here, since SetUp has already drawn.
    const long frames = director().totalFrames();
    director().drawFrame();
    EXPECT_EQ(director().totalFrames(), frames + 1);
    EXPECT_TRUE(backSeen);
    ASSERT_EQ(harness.errors().size(), 1u);
    EXPECT_NE(harness.errors()[0].find("broken field"), std::string::npos);
}

TEST_F(WindowBackendTest, ScreenshotIsAPngOfTheWindowTakenAfterTheSetTime)
{
    const std::string path = window_test::tempFolder() + "window_backend_shot.png";
    WindowOptions options;
    options.width = 200;
    // 355/1136 = 0.3125 and 200/0.3125 = 640, so the 640x1136 red layer added below covers the
    // whole window.
    options.height = 355;
    options.softwareRenderer = true;
    options.screenshotPath = path;
    options.screenshotAfter = 0.1;
    director().setBackend(nullptr); // one window at a time
    auto opened = WindowBackend::open(options);
    ASSERT_TRUE(opened);
    // From here the test uses `w`; the fixture's `window` pointed to the backend just replaced.
    WindowBackend* w = opened.get();
    director().setBackend(std::move(opened));
    auto scene = Scene::create();
    scene->addChild(LayerColor::create({255, 0, 0, 255}, 640, 1136));
    director().replaceScene(scene);

    // Half of the 0.1 s set above, so no picture may be taken yet.
    director().advance(0.05);
    EXPECT_FALSE(w->screenshotDone());
    director().mainLoop(); // ends itself once the screenshot is taken
    ASSERT_TRUE(w->screenshotSaved());
    // The small allowance is for rounding in a time added up from frame steps.
    EXPECT_GE(director().elapsedTime(), 0.1 - 1e-9);

    SDL_Surface* shot = IMG_Load(path.c_str());
    ASSERT_TRUE(shot) << IMG_GetError();
    EXPECT_EQ(shot->w, 200);
    EXPECT_EQ(shot->h, 355);
    Uint8 r, g, b;
    // Row 100, column 50: 200 * 100 + 50 = 20050. The index counts whole pixels, so it relies on
    // four bytes a pixel and rows without padding.
    SDL_GetRGB(reinterpret_cast<Uint32*>(shot->pixels)[shot->w * 100 + 50], shot->format, &r, &g, &b);
    SDL_FreeSurface(shot);
    EXPECT_EQ(r, 255);
    EXPECT_EQ(g, 0);
}

TEST(BackendChoiceTest, AWindowWhenAskedOrWhenADisplayIsThereElseHeadless)
{
    test_support::Harness harness;
    // With the offscreen driver a window opens without a real display, so the display variables
    // below can be made up and serve only the choice.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    struct Case {
        BackendChoice choice;
        const char* display;
        const char* wayland;
        bool window;
    };
    // An empty DISPLAY counts as no display, either variable is enough for Auto, and an explicit
    // choice overrules both.
    const Case cases[] = {
        {BackendChoice::Auto, nullptr, nullptr, false},
        {BackendChoice::Auto, "", nullptr, false},
        {BackendChoice::Auto, ":99", nullptr, true},
        {BackendChoice::Auto, nullptr, "wayland-0", true},
        {BackendChoice::Headless, ":99", nullptr, false},
        {BackendChoice::Window, nullptr, nullptr, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << static_cast<int>(c.choice) << " " << (c.display ? c.display : "-") << " "
                                        << (c.wayland ? c.wayland : "-"));
        for (auto [name, value] : {std::pair{"DISPLAY", c.display}, std::pair{"WAYLAND_DISPLAY", c.wayland}}) {
            // Null stands for a variable that is not set, which differs from an empty one, and
            // setenv cannot take null. Both variables are set or removed for each case, so neither
            // the machine's own values nor the last case's remain.
            if (value)
                setenv(name, value, 1);
            else
                unsetenv(name);
        }
        WindowOptions options;
        options.softwareRenderer = true;
        WindowBackend* window = installBackend(c.choice, options);
        EXPECT_EQ(window != nullptr, c.window);
        // Asks the director too, so that the returned pointer and the backend really installed
        // must agree.
        EXPECT_EQ(dynamic_cast<WindowBackend*>(&Director::instance().backend()) != nullptr, c.window);
        EXPECT_EQ(Audio::instance().silentBackend() == nullptr, c.window) << "sound only with a window";
        // Both backends are taken out again, so that the next case is judged by what it installs
        // itself.
        Director::instance().setBackend(nullptr);
        Audio::instance().setBackend(nullptr);
    }
}

} // namespace
