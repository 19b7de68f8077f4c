// The client program: the login screen and the game, against the server
// list given on the command line or, by default, the bundled local servers
// started on loopback. Headless without a display (or with --headless);
// headless runs log in on their own unless a script drives them.
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <poll.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include "Layer/LoginLayer/ClientCommandLine.h"
#include "Layer/LoginLayer/LoginLayer.h"
#include "Layer/MainLayer/MainLayer.h"
#include "Layer/ScreenFamilies.h"
#include "Network/ZUVORequest.h"
#include "Scene/LayerAccess.h"
#include "Scene/LoginScene.h"
#include "Scene/MainScene.h"
#include "Scene/StartUp.h"
#include "engine/base/Director.h"
#include "engine/base/SourceRoot.h"
#include "engine/resource/FileUtils.h"
#include "net/NetLoop.h"
#include "platform/Settings.h"
#include "platform/Sdk.h"

#ifdef IDLE_HAVE_WINDOW
#include "engine/window/WindowBackend.h"
#include "ui/Widget.h"
#include "ui/check/ScreenCheck.h"
#include "ui/check/ScreenContrast.h"
#endif

namespace {

// The bundled local servers, run as a child process for this run.
class LocalServers {
public:
    // Covers the early returns of main, such as a failed startClient. After an explicit stop it
    // finds pid_ at -1 and does nothing.
    ~LocalServers() { stop(); }

    // The server-list URL they print, or "" with the reason on stderr.
    std::string start()
    {
        char self[4096];
        // readlink adds no terminating zero, so one byte is held back for the one written below.
        const ssize_t n = readlink("/proc/self/exe", self, sizeof self - 1);
        if (n <= 0) {
            std::fprintf(stderr, "client: cannot find my own program file\n");
            return "";
        }
        self[n] = '\0';
        std::string dir(self);
        // The path is built from the program's own place, so the working directory does not
        // matter: /build/client/client gives /build/client and then
        // /build/client/../tools/local_servers.
        dir = dir.substr(0, dir.rfind('/'));
        const std::string program = dir + "/../tools/local_servers";
        if (access(program.c_str(), X_OK) != 0) {
            std::fprintf(stderr, "client: the local servers (%s) are not built; build target local_servers or pass --server-list\n",
                         program.c_str());
            return "";
        }
        int out[2];
        if (pipe(out) != 0)
            return "";
        pid_ = fork();
        if (pid_ == 0) {
            // The child's standard output becomes the pipe's write end, so what the servers print
            // reaches the read loop below. Both original descriptors are then spare.
            dup2(out[1], STDOUT_FILENO);
            close(out[0]);
            close(out[1]);
            execl(program.c_str(), program.c_str(), "--game-port", "0", "--chat-port", "0", static_cast<char*>(nullptr));
            // Reached only when execl fails. _exit skips the exit handlers and stdio buffers
            // copied from the parent, which would otherwise run and flush a second time.
            _exit(127);
        }
        // Without this the parent would hold the write end open itself, and a child that died
        // early would show up only as a ten-second wait instead of an end of file.
        close(out[1]);
        // fork failed and left pid_ at -1, so stop has nothing to signal; only the read end is
        // left to close.
        if (pid_ < 0) {
            close(out[0]);
            return "";
        }
        std::string text, url;
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        // Each poll waits at most 100 ms, so the ten-second limit is noticed even when the child
        // prints nothing.
        while (url.empty() && std::chrono::steady_clock::now() < until) {
            pollfd p{out[0], POLLIN, 0};
            if (::poll(&p, 1, 100) <= 0)
                continue;
            char buffer[512];
            const ssize_t got = read(out[0], buffer, sizeof buffer);
            // End of file or a read error: no URL can come any more, and the text gathered so far
            // goes into the message below.
            if (got <= 0)
                break;
            // The line may arrive in pieces, so the search covers all text so far and takes the
            // URL only once its newline is in. For "server list: abc" and a newline, at is 0, the
            // key is 13 long and end is 16, which leaves the 3 characters "abc".
            text.append(buffer, static_cast<size_t>(got));
            const std::string key = "server list: ";
            const size_t at = text.find(key);
            const size_t end = at == std::string::npos ? at : text.find('\n', at);
            if (end != std::string::npos)
                url = text.substr(at + key.size(), end - at - key.size());
        }
        close(out[0]);
        // pid_ is still set on this path, so the destructor ends a child that ran but never
        // printed its line.
        if (url.empty())
            std::fprintf(stderr, "client: the local servers did not start\n%s", text.c_str());
        else
            std::printf("local servers: %s", text.c_str());
        return url;
    }

    void stop()
    {
        // kill reads 0 as the caller's own process group and -1 as every process it may signal, so
        // neither may get past this test.
        if (pid_ <= 0)
            return;
        kill(pid_, SIGTERM);
        // Reaps the child so that no zombie stays behind; this blocks until the child has ended.
        waitpid(pid_, nullptr, 0);
        pid_ = -1;
    }

private:
    pid_t pid_ = -1;
};

// Stores the chosen account number in the settings, before startClient runs. Numbers count from 1:
// with three accounts listed, 3 is accepted and 4 is refused. main calls this only for numbers
// above 0, so the cast to size_t never meets a negative value.
bool useAccount(int account)
{
    auto& settings = platform::Settings::instance();
    const size_t count = platform::sdk::developerAccounts().size();
    if (static_cast<size_t>(account) > count) {
        std::fprintf(stderr, "client: --account %d: the settings list %zu developer accounts\n", account, count);
        return false;
    }
    // A copy is edited and handed back whole, so every other setting keeps its value.
    nlohmann::json doc = settings.document();
    doc["sdk"]["loginAccount"] = account;
    settings.setDocument(doc);
    return true;
}

#ifdef IDLE_HAVE_WINDOW
// The screen check on what shows: each fault on a line, then a count.
size_t checkShownScreen(const std::string& what, bool report)
{
    const auto shown = clientCheckedScreen();
    if (!shown) {
        std::printf("%s: no screen shows to check\n", what.c_str());
        std::fflush(stdout);
        // No screen counts as no faults, so main leaves its exit status alone.
        return 0;
    }
    size_t left = 0, excused = 0;
    for (const auto& finding : screen_check::findFaults(shown->scope, shown->frame, shown->screen, true, shown->popup)) {
        // Excused findings are printed only on request but are counted either way; the count
        // returned holds the unexcused ones alone.
        if (report || !finding.excused())
            std::printf("%s: %s\n", what.c_str(), screen_check::describe(finding).c_str());
        (finding.excused() ? excused : left) += 1;
    }
    std::printf("%s: %s: %zu faults nothing excuses, %zu excused\n", what.c_str(), shown->screen.c_str(), left, excused);
    std::fflush(stdout);
    return left;
}
// Where a guide step points: its hand and lit circle lie whole in the
// window, the finger's ripple and the circle's centre on the control the
// touch reaches, and nothing is drawn over that control at the touch.
std::vector<std::string> guidePointingFaults(const engine::Node& target, engine::Vec2 at)
{
    std::vector<std::string> faults;
    auto scene = engine::Director::instance().runningScene();
    auto overlay = scene ? scene->getChildByName("GuideLayer") : nullptr;
    auto content = overlay ? overlay->getChildByName("GuideContent") : nullptr;
    // An empty list means that nothing was found wrong, and that is also the answer while no guide
    // overlay is up.
    if (!content)
        return faults;
    // The later tests all compare with this box, so without one its fault is returned alone.
    const auto box = screen_check::shownBox(target);
    if (!box) {
        faults.push_back("the control does not show");
        return faults;
    }
    const engine::Size win = engine::Director::instance().winSize();
    // Parts may stick out of the window by up to 2 units on each side: a window 640 wide is tested
    // as -2 to 642.
    constexpr float kSlack = 2;
    const engine::Rect window{-kSlack, -kSlack, win.width + 2 * kSlack, win.height + 2 * kSlack};
    auto describe = [](const engine::Rect& r) {
        return "(" + std::to_string(int(r.origin.x)) + ", " + std::to_string(int(r.origin.y)) + ") " +
               std::to_string(int(r.size.width)) + " x " + std::to_string(int(r.size.height));
    };
    auto worldOf = [](const engine::Node& n) {
        return n.nodeToWorldTransform().apply(engine::Rect({0, 0}, n.getContentSize()));
    };
    auto inWindow = [&](const engine::Rect& r) {
        // For upright rectangles, two opposite corners inside the window prove that the whole
        // rectangle is inside.
        return window.contains(r.origin) && window.contains({r.maxX(), r.maxY()});
    };
    const std::string onBox = " " + describe(*box);
    auto hand = content->getChildByName("GuideHand");
    if (hand && hand->isVisibleInTree() && !inWindow(worldOf(*hand)))
        faults.push_back("the hand at " + describe(worldOf(*hand)) + " leaves the window");
    // The ripple is judged only while the hand shows. Its position is in its parent's coordinates,
    // so the parent does the conversion to world space.
    if (auto ripple = content->getChildByName("GuideRipple"); ripple && hand && hand->isVisibleInTree()) {
        const engine::Vec2 tip = ripple->parent()->convertToWorldSpace(ripple->getPosition());
        if (!box->contains(tip))
            faults.push_back("the finger's ripple at (" + std::to_string(int(tip.x)) + ", " + std::to_string(int(tip.y)) +
                             ") is off the control" + onBox);
    }
    auto tipNode = content->getChildByName("GuideTip");
    auto circle = tipNode ? tipNode->getChildByName("GuideTipPicture") : nullptr;
    if (circle && circle->isVisible()) {
        // The whole circle must lie in the window but only its centre on the control, so a circle
        // wider than the button it surrounds passes.
        const engine::Rect lit = worldOf(*circle);
        if (!inWindow(lit))
            faults.push_back("the lit circle at " + describe(lit) + " leaves the window");
        if (!box->contains({lit.midX(), lit.midY()}))
            faults.push_back("the lit circle at " + describe(lit) + " is off the control" + onBox);
    }
    // The control with the parts it is made of: a slot's frame button
    // under the slot's own label is one control.
    // A holder of no size of its own (a sprite's node) goes with its parts.
    const engine::Node* control = &target;
    // Climbs while the parent's box holds the touch and its area stays within a factor of 1.5 of
    // the target's. For a 100 x 100 button, a 120 x 120 slot (ratio 1.44) is taken in and a 130 x
    // 130 panel (ratio 1.69) ends the climb. The ratio is always taken against the target, so
    // small steps cannot add up to a large panel.
    for (const engine::Node* up = target.parent(); up; up = up->parent()) {
        const auto outer = screen_check::shownBox(*up);
        if (!outer)
            break;
        const float area = outer->size.width * outer->size.height;
        if (area <= 0)
            continue;
        const float ratio = area / (box->size.width * box->size.height);
        if (!outer->contains(at) || ratio > 1.5f || ratio < 1 / 1.5f)
            break;
        control = up;
    }
    if (auto over = screen_check::hiddenUnder(*control, at, overlay.get()))
        faults.push_back("the control is drawn under " + *over);
    return faults;
}

#endif

// Reads the file in binary, so its bytes arrive unchanged. Only the opening is tested: an empty
// file succeeds with an empty text, and a file that cannot be opened leaves text as it was.
bool readFile(const std::string& path, std::string& text)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return false;
    std::stringstream all;
    all << in.rdbuf();
    text = all.str();
    return true;
}

} // namespace

// Reads the options and script, picks a backend, starts the servers if needed, registers the
// screens, and then draws frames until a limit, the script or the window ends the run. The exit
// status is 2 for bad options, an unusable script or an unknown account, 1 when a window, the
// servers, the start or an output file fails, and 3 when a script fails or a checked screenshot
// has faults.
int main(int argc, char** argv)
{
    std::string error;
    auto parsed = parseClientOptions(std::vector<std::string>(argv + 1, argv + argc), error);
    if (!parsed) {
        std::fprintf(stderr, "client: %s\n%s", error.c_str(), clientUsage().c_str());
        return 2;
    }
    const ClientOptions options = *parsed;
    if (options.help) {
        std::printf("%s", clientUsage().c_str());
        return 0;
    }
    // No value means that no script was asked for. The script is parsed before any window or
    // server exists, so a bad one ends the run with nothing to undo.
    std::optional<std::vector<ScriptStep>> steps;
    if (!options.script.empty()) {
        std::string text;
        if (!readFile(options.script, text)) {
            std::fprintf(stderr, "client: cannot read the script %s\n", options.script.c_str());
            return 2;
        }
        steps = parseClientScript(text, error);
        if (!steps) {
            std::fprintf(stderr, "client: %s: %s\n", options.script.c_str(), error.c_str());
            return 2;
        }
    }
    // Needed before the backend is chosen, since even a headless run must have something to draw
    // into if a script step takes a picture.
    bool scriptShoots = false;
    if (steps)
        for (const auto& step : *steps)
            scriptShoots = scriptShoots || step.kind == ScriptStep::Kind::Screenshot;

    auto& director = engine::Director::instance();
    // Stays empty unless a window is installed; the end of main then reports a requested
    // screenshot as not saved.
    std::function<bool(const std::string&)> screenshot;
    // Decides the default time limit and whether the run logs in on its own.
    bool headless = true;
#ifdef IDLE_HAVE_WINDOW
    if (options.display == ClientOptions::Display::Window && !engine::displayAvailable()) {
        std::fprintf(stderr, "client: --window: no display (DISPLAY and WAYLAND_DISPLAY are unset); use --headless\n");
        return 1;
    }
    engine::WindowBackend* window = nullptr;
    const bool wantPicture = !options.screenshot.empty() || scriptShoots;
    // A headless run that takes no picture skips this block, leaves window null and gets the paced
    // headless backend below.
    if (options.display != ClientOptions::Display::Headless || wantPicture) {
        engine::WindowOptions windowOptions;
        windowOptions.endAfterScreenshot = false;
        engine::BackendChoice choice = options.display == ClientOptions::Display::Window ? engine::BackendChoice::Window
                                                                                         : engine::BackendChoice::Auto;
        // A headless screenshot draws into a window that no display shows.
        if (options.display == ClientOptions::Display::Headless || (!engine::displayAvailable() && wantPicture)) {
            // The final 0 keeps a driver already set in the environment. This comes before
            // installBackend because SDL reads the variable when its video starts.
            setenv("SDL_VIDEODRIVER", "dummy", 0);
            windowOptions.softwareRenderer = true;
            choice = engine::BackendChoice::Window;
        }
        window = engine::installBackend(choice, windowOptions);
        if (!window && options.display == ClientOptions::Display::Window) {
            std::fprintf(stderr, "client: --window: no window could be opened\n");
            return 1;
        }
        // A window that no display shows still counts as headless, so a run that only wants a
        // picture logs in and ends by itself too.
        headless = !window || options.display == ClientOptions::Display::Headless || !engine::displayAvailable();
    }
    if (window) {
        screenshot = [window](const std::string& file) { return window->saveScreenshot(file); };
        // Scroll views and clipping panels show their content inside their own rectangle only.
        window->renderer().setClipQuery([](const engine::Node& node) { return ui::widgetClipRect(node); });
    } else
        director.setBackend(std::make_unique<engine::PacedHeadlessBackend>());
#else
    if (options.display == ClientOptions::Display::Window) {
        std::fprintf(stderr, "client: --window: this build has no window backend\n");
        return 1;
    }
    director.setBackend(std::make_unique<engine::PacedHeadlessBackend>());
#endif
    ClientScriptRunner::Check check;
#ifdef IDLE_HAVE_WINDOW
    check = checkShownScreen;
#endif
    std::unique_ptr<ClientScriptRunner> script;
    // The steps are moved out here, so the code below asks script, not steps, whether a script
    // runs.
    if (steps)
        script = std::make_unique<ClientScriptRunner>(std::move(*steps), screenshot, check, options.checkScreenshots);
#ifdef IDLE_HAVE_WINDOW
    if (script)
        script->setGuideCheck(guidePointingFaults);
#endif
    if (options.account > 0 && !useAccount(options.account))
        return 2;

    LocalServers servers;
    std::string listUrl = options.serverListUrl;
    // With a list given on the command line no child is started, and stopping servers later does
    // nothing.
    if (listUrl.empty()) {
        listUrl = servers.start();
        if (listUrl.empty())
            return 1;
    }
    LoginLayer::setServerListURL(listUrl);
    // Must come before startClient, because a service lookup before the registration stops the
    // program.
    ZUVORegisterScreenFamilies();
    ZUVORegisterMainLayer();
    std::printf("client: server requests and replies follow, one a line: \"=FUNC/requestData=:FIELDS\" as sent, "
                "\"=FUNC/responseData=:BODY\" as received (login secrets masked)\n");
    std::fflush(stdout);

    engine::FileUtils::instance().setDefaultResourceRoot(engine::sourceRoot());
    net::attachToMainLoop();
    try {
        startClient(engine::sourceRoot());
    } catch (const std::exception&) {
        return 1;
    }

    // Frames at the animation interval, paced by the backend's clock;
    // network replies that arrive between frames are handled at once.
    const double interval = director.animationInterval();
    // A script ends the run when its last step is done; its waits bound it.
    const double limit = options.seconds.value_or(headless && !script ? 30.0 : 1e12);
    const bool autoLogin = headless && !script;
    bool tappedEnter = false;
    double mainSince = -1;
    const double start = director.backend().now();
    int status = 0;
    // The limit counts frames, not clock time: at an interval of 1/60 s, 30 seconds are about 1800
    // frames, however long each took to draw.
    for (long frame = 0; frame * interval < limit && director.isRunning(); ++frame) {
        director.drawFrame();
        const double now = double(frame + 1) * interval;
        if (script) {
            script->update(interval);
            // Failure is tested first, so a script that failed sets status 3 before the finished
            // test can end the loop.
            if (script->failed()) {
                status = 3;
                break;
            }
            // With a time set, a finished script does not end the run; frames go on until the
            // limit.
            if (script->finished() && !options.seconds)
                break;
        }
        // Tried again on each frame until the login layer has its server list; the flag then keeps
        // enterGame to a single call.
        if (autoLogin && !tappedEnter) {
            auto login = std::dynamic_pointer_cast<LoginLayer>(ZUVORootLayer());
            if (login && login->hasServerList()) {
                tappedEnter = true;
                login->enterGame();
            }
        }
        if (std::dynamic_pointer_cast<MainScene>(director.runningScene())) {
            // A negative value means not reached yet, so only the first arrival is stored and
            // printed. Reached at 4.0 s, the main scene lets the run end at about 5.0 s.
            if (mainSince < 0) {
                mainSince = now;
                std::printf("client: main scene reached after %.1f s\n", now);
                std::fflush(stdout);
            }
            // Headless runs without a set time end a moment after arriving.
            if (autoLogin && !options.seconds && now - mainSince >= 1.0)
                break;
        }
        // The wait aims at a time counted from start, so one slow frame does not push back the
        // later ones: at 1/60 s, frame 59 waits for start plus one second.
        director.waitUntil(start + double(frame + 1) * interval);
    }
    if (!options.screenshot.empty() && !(screenshot && screenshot(options.screenshot))) {
        std::fprintf(stderr, "client: cannot save the screenshot %s\n", options.screenshot.c_str());
        // An earlier failure keeps its status: a script that ended with 3 still gives 3 when the
        // picture cannot be saved.
        status = status ? status : 1;
    } else if (!options.screenshot.empty() && check) {
        const size_t left = check("screenshot " + options.screenshot, false);
        // The faults are printed in any case, but they change the exit status only when the
        // options ask for checked screenshots.
        if (options.checkScreenshots && left > 0) {
            std::fprintf(stderr, "client: the screenshot %s shows %zu faults nothing excuses\n",
                         options.screenshot.c_str(), left);
            status = status ? status : 3;
        }
    }
    // Written before director.end, while the last scene is still the running one.
    if (!options.dump.empty() && !clientWriteDump(options.dump)) {
        std::fprintf(stderr, "client: cannot write the dump %s\n", options.dump.c_str());
        status = status ? status : 1;
    }
    auto scene = director.runningScene();
    std::printf("client: scene at exit: %s\n", std::dynamic_pointer_cast<MainScene>(scene)    ? "MainScene"
                                               : std::dynamic_pointer_cast<LoginScene>(scene) ? "LoginScene"
                                                                                              : "other");
    // Requests still in flight are dropped while the HTTP client exists.
    ZUVORequest::resetInstance();
    director.end();
    // The servers go last, after the requests and the director that could still be using them.
    servers.stop();
    return status;
}
