// The client program's command line and its step scripts: which server
// list to use, which developer account, headless or a window, how long to
// run, a screenshot and a tree dump at exit, and a file of simple steps
// (wait, wait for a node, tap a node, type, screenshot, dump, check) that
// drives any screen the way a player would.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/Node.h"

struct ClientOptions {
    // Empty: start the bundled local servers on loopback and use theirs.
    std::string serverListUrl;
    // 1-based developer account of the settings; 0 keeps the settings' own.
    int account = 0;
    enum class Display { Auto, Headless, Window } display = Display::Auto;
    // Run this long, then exit; none: until the window closes, or headless
    // until the main scene has shown for a moment (at most 30 s).
    std::optional<double> seconds;
    std::string screenshot;
    // "-" prints the tree on stdout.
    std::string dump;
    std::string script;
    // Every screenshot step fails, as a check step does, on a fault of the
    // screen check that nothing excuses.
    bool checkScreenshots = false;
    bool help = false;
};

// Parses argv (CLI11); on a bad argument returns nullopt and sets error to
// a message that names it. A repeated option keeps its last value.
std::optional<ClientOptions> parseClientOptions(const std::vector<std::string>& args, std::string& error);
// The --help text.
std::string clientUsage();

struct ScriptStep {
    enum class Kind { Wait, WaitFor, Tap, TapIfShown, Drag, Type, Return, Screenshot, Dump, Open, Guide, Check } kind;
    std::string argument; // path, text or file; "report" for a check that only prints
    double seconds = 0;   // wait time, or the time limit of WaitFor
    double dx = 0, dy = 0; // the move of Drag
    int line = 0;
    int popupKind = -1; // the popup kind of Open; -1: the opener for any kind
};

// One step a line: "wait 1.5", "waitfor PATH [seconds]", "tap PATH",
// "drag PATH DX DY" (a swipe from the node's centre, for scroll views),
// "type TEXT", "return", "screenshot FILE", "dump [FILE]", "open NAME [KIND]"
// (the registered popup of that name, of that kind when one is given, with
// the example it is registered with, else the content screen of that
// class: screens no tap reaches), "guide [M,S|done] [seconds]" (taps what the
// guide's step on screen waits for, as a player would: the dialog, or the
// control in the highlight's hole; alone once, with M,S until step (M,S)
// shows, with "done" until the main guides are finished; it fails when the
// guide shows no new step within the seconds, 60 by default), "check
// [report]" (the screen check on what shows; plain, it fails on a fault
// nothing excuses); blank lines and
// lines starting with "#" are skipped. nullopt with error "line N: ..."
// when a line is not understood.
std::optional<std::vector<ScriptStep>> parseClientScript(const std::string& text, std::string& error);

// The node at a path of child tags or names from root ("9999/LoginPanel/10005");
// a segment that is a whole number is tried as a tag first, then as a name.
engine::Ptr<engine::Node> clientNodeAtPath(const engine::Ptr<engine::Node>& root, const std::string& path);
// One line per node, indented by depth: description, tag, name, visibility,
// position and size.
std::string clientDumpTree(const engine::Node& root);
// The world box of a node as far as its clipping ancestors let it show;
// none when nothing shows.
std::optional<engine::Rect> clientShownBox(const engine::Node& node);
// Touch began and ended at the node's centre.
void clientTap(const engine::Node& node);
// Touch began at the node's centre, moved in steps by (dx, dy), ended there.
void clientDrag(const engine::Node& node, double dx, double dy);

// What the screen check looks at in the running scene: the main screen with
// its content screen and bars, or the login screen, or instead the topmost
// popup over either when one shows, or the panel a content screen opened
// over its own page (under the screen's name); named as the every-screen
// test names them (a content screen "ID Class", a popup by its name;
// " under the guide" after it while the guide's mask shows), in the design
// frame of the world. None before a root layer shows.
struct CheckedScreen {
    engine::Ptr<engine::Node> scope;
    std::string screen;
    engine::Rect frame;
    bool popup = false;
};
std::optional<CheckedScreen> clientCheckedScreen();

// What the player looks at in a popup: the panel it opened over its own
// page, when that panel takes every tap in the frame and the page beneath
// holds controls that no tap reaches (its last shown child; again inside
// that panel), else the popup itself.
engine::Ptr<engine::Node> clientCoveringPanel(const engine::Ptr<engine::Node>& popup, engine::Rect frame);
// The same for a content screen: the panel it opened over its own page as
// its child (the guild hall's altar), found down the screen's children that
// take every tap in the frame; none while the page is what the player taps.
engine::Ptr<engine::Node> clientContentPanel(const engine::Ptr<engine::Node>& content, engine::Rect frame);

// Runs the steps one frame at a time. A failed step (a path that finds no
// node, a wait that times out, a screenshot that cannot be saved, a check
// that finds a fault nothing excuses) is
// printed and fails the run; the rest of the steps are skipped.
class ClientScriptRunner {
public:
    using Screenshot = std::function<bool(const std::string& file)>;
    // Runs the screen check on what shows, prints each fault nothing
    // excuses on a line headed by `what` (with `report`, the excused ones
    // too, marked), and says how many faults nothing excuses.
    using Check = std::function<size_t(const std::string& what, bool report)>;
    // The faults of where a guide step points, judged on the control its
    // touch at `at` reaches, before the touch lands.
    using GuideCheck = std::function<std::vector<std::string>(const engine::Node& target, engine::Vec2 at)>;

    // Without a check, a check step fails; with `checkScreenshots`, so does
    // a screenshot whose picture shows a fault nothing excuses.
    ClientScriptRunner(std::vector<ScriptStep> steps, Screenshot screenshot, Check check = nullptr,
                       bool checkScreenshots = false);
    // Called once a frame with the time of the frame.
    void update(double dt);
    bool finished() const { return next_ >= steps_.size() || failed_; }
    bool failed() const { return failed_; }
    // With a guide check, a guide step whose pointing it faults fails.
    void setGuideCheck(GuideCheck check) { guideCheck_ = std::move(check); }

private:
    bool runStep(const ScriptStep& step, double dt);
    bool runGuideStep(const ScriptStep& step, double dt);
    bool fail(const ScriptStep& step, const std::string& why);

    std::vector<ScriptStep> steps_;
    Screenshot screenshot_;
    Check check_;
    GuideCheck guideCheck_;
    bool checkScreenshots_ = false;
    size_t next_ = 0;
    double waited_ = 0;
    bool failed_ = false;
    // The guide step tapped last, and the step shown and for how long.
    std::pair<int, int> guideTapped_{0, 0};
    std::pair<int, int> guideShown_{0, 0};
    double guideShownFor_ = 0;
};

// Opens the registered popup `name` of that kind (PopupEntry::kAnyKind: its
// opener for any kind) with the example it is registered with, else, for
// any kind, the content screen of that class name; false with the reason
// in error when nothing of that name opens.
bool clientOpen(const std::string& name, int kind, std::string& error);

// Writes the running scene's tree to file ("-": stdout); false when the
// file cannot be written.
bool clientWriteDump(const std::string& file);
