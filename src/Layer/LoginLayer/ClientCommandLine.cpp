/*
 * Holds the client's command line, the parser of its test scripts and the actions the script steps
 * use on the running scene. Options and scripts are parsed whole into plain data before anything
 * is run, and a mistake comes back as text in error with an empty optional. The scene half finds a
 * node by path, works out its visible box, and taps or drags it through the same event dispatcher
 * that carries touches. Popups and screens that no tap reaches are opened through the screen
 * registry.
 */
#include "Layer/LoginLayer/ClientCommandLine.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdint>
#include <fstream>
#include <memory>
#include <sstream>

#include <CLI/CLI.hpp>

#include "Layer/LoginLayer/LoginLayer.h"
#include "Layer/MainLayer/MainLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/GuideService.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "ui/ScrollView.h"
#include "ui/Widget.h"
#include "ui/TextInputFocus.h"

namespace {

// A finite number; only distances may be negative.
bool parseNumber(const std::string& text, double& value, bool signedValue = false)
{
    // strtod reads nothing from an empty string and leaves end at its terminator, so without this
    // test "" would pass as 0.
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtod(text.c_str(), &end);
    // The whole text must be used up, so "1.5s" fails at the s. strtod also accepts "inf" and
    // "nan", which isfinite turns away. value is written even on failure, so callers go by the
    // result.
    return end && *end == '\0' && std::isfinite(value) && (signedValue || value >= 0);
}

bool parseWhole(const std::string& text, int64_t& value)
{
    // As in parseNumber, an empty text would otherwise count as 0.
    if (text.empty())
        return false;
    char* end = nullptr;
    value = std::strtoll(text.c_str(), &end, 10);
    return end && *end == '\0';
}

std::string trim(const std::string& text)
{
    // The carriage return is in the set so that script files with Windows line ends parse the
    // same.
    const size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return "";
    const size_t last = text.find_last_not_of(" \t\r");
    return text.substr(first, last - first + 1);
}

void dumpNode(const engine::Node& node, int depth, std::ostringstream& out)
{
    // Writes the node before its children, indented by two spaces a level. The position is the
    // node's own getPosition, not a place in the world; hidden nodes are listed and marked.
    const engine::Vec2 p = node.getPosition();
    const engine::Size s = node.getContentSize();
    out << std::string(static_cast<size_t>(depth) * 2, ' ') << node.describe() << " tag=" << node.getTag() << " name=\""
        << node.getName() << "\"" << (node.isVisible() ? "" : " hidden") << " pos=(" << p.x << "," << p.y << ") size=("
        << s.width << "," << s.height << ")\n";
    for (const auto& child : node.children())
        dumpNode(*child, depth + 1, out);
}

} // namespace

namespace {

// A check whose failure CLI11 reports as "--option: <text>".
CLI::Validator rule(std::function<std::string(const std::string&)> check)
{
    // In CLI11 an empty string from a check means the value is accepted, and other text is the
    // failure message. The wrapper passes the value on as const, so a rule cannot change it.
    return CLI::Validator([check = std::move(check)](std::string& value) { return check(value); }, "");
}

// The client's options bound to `options`; -h/--help sets options.help.
std::unique_ptr<CLI::App> clientApp(ClientOptions& options, double& seconds)
{
    // The app keeps references to options and seconds, so both must outlive it and parsing writes
    // straight into them.
    auto app = std::make_unique<CLI::App>(
        "The game client. Without --server-list it starts the bundled local game and chat servers on loopback\n"
        "and logs in there. Without --headless or --window it opens a window when a display is there\n"
        "(DISPLAY or WAYLAND_DISPLAY set) and runs headless otherwise.",
        "client");
    // Called without a name, this removes CLI11's built-in help option, whose use ends parsing
    // with an exception. The flag added next only sets options.help and leaves the printing to the
    // caller.
    app->set_help_flag();
    app->add_flag("-h,--help", options.help, "this text");
    // Unknown words are left over, to be named in the error.
    app->allow_extras();
    // Without this policy CLI11 refuses a repeated single-value option; with it, "--seconds 5
    // --seconds 9" means 9.
    auto last = [](CLI::Option* option) { return option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast); };
    last(app->add_option("--server-list", options.serverListUrl,
                         "ask this server-list endpoint for the servers (default: the bundled local servers)"))
        ->type_name("URL")
        ->check(rule([](const std::string& url) {
            // rfind with position 0 can match only at the start, so this is a prefix test.
            if (url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0)
                return std::string();
            return "needs an http:// or https:// URL, not \"" + url + "\"";
        }));
    last(app->add_option("--account", options.account, "log in as developer account N of res/settings.default.json (1-based; the README lists them)"))
        ->type_name("N")
        ->check(rule([](const std::string& text) {
            int64_t n = 0;
            // The upper bound also turns away numbers too long for int64_t, which strtoll pins at
            // the type's limit.
            if (parseWhole(text, n) && n >= 1 && n <= 1000)
                return std::string();
            return "needs an account number from 1, not \"" + text + "\"";
        }));
    app->add_flag_callback("--headless", [&options] { options.display = ClientOptions::Display::Headless; },
                           "no window; without --script the sample player logs in by itself, the server requests\n"
                           "and replies are printed, and the run ends a second after the main scene (at most 30 s)");
    app->add_flag_callback("--window", [&options] { options.display = ClientOptions::Display::Window; },
                           "open a window; exits with status 1 when there is no display");
    last(app->add_option("--seconds", seconds,
                         "end the run after N seconds of wall time (default: when the window closes; headless, as\n"
                         "--headless says; with a script, after its last step)"))
        ->type_name("N")
        ->check(rule([](const std::string& text) {
            double value = 0;
            if (parseNumber(text, value))
                return std::string();
            return "needs a number of seconds, not \"" + text + "\"";
        }));
    // Refuses an empty value, as in --dump "", on the command line rather than when the file is
    // opened.
    auto file = [](const std::string& text) { return text.empty() ? std::string("needs a value") : std::string(); };
    last(app->add_option("--screenshot", options.screenshot,
                         "save a PNG of the screen at exit (headless too: drawn where no display shows it), and\n"
                         "print the screen check's faults on it"))
        ->type_name("FILE")
        ->check(rule(file));
    last(app->add_option("--dump", options.dump, "write the scene tree at exit, one node a line (- for stdout)"))
        ->type_name("FILE")
        ->check(rule(file));
    app->add_flag("--check-screenshots", options.checkScreenshots,
                  "every screenshot step fails, as a check step does, on a fault of the screen check that\n"
                  "nothing excuses");
    last(app->add_option("--script", options.script,
                         "drive the client with the steps of FILE (below); the run ends after the last step"))
        ->type_name("FILE")
        ->check(rule(file));
    // This text is written by hand and not derived from the parser: a step added to or changed in
    // parseClientScript has to be changed here too.
    app->footer("Script steps, one a line; blank lines and lines starting with # are skipped:\n"
                "  wait S             wait S seconds\n"
                "  waitfor PATH [S]   wait until the node at PATH is shown, at most S seconds (default 10)\n"
                "  tap PATH           touch the node's centre and let go\n"
                "  tapif PATH         tap the node when it is shown; go on when it is not (a popup that\n"
                "                     may or may not have come up)\n"
                "  drag PATH DX DY    swipe from the node's centre by DX, DY points (scroll views)\n"
                "  type TEXT          type TEXT into the text field that has the focus\n"
                "  return             press return in that text field\n"
                "  screenshot FILE    save a PNG of the screen, and print the screen check's faults on it\n"
                "  dump [FILE]        write the scene tree (default: stdout)\n"
                "  open NAME [KIND]   show the registered popup NAME (of that kind) with its example, or the\n"
                "                     content screen of class NAME: screens no tap reaches\n"
                "  guide [M,S|done] [S]  tap what the new-player guide's step on screen waits for, then wait\n"
                "                     until step M,S (or the guide's end) shows, at most S seconds (default 60)\n"
                "  check [report]     run the screen check on the screen or the topmost popup that shows, in\n"
                "                     its design frame: each fault nothing excuses on a line (rule, screen,\n"
                "                     node path, what is wrong), and fail on one; \"report\" only prints, the\n"
                "                     faults res/check/exceptions.txt or to_mend.txt excuse too, marked\n"
                "A PATH is child tags or names from the running scene joined by /, e.g. 9999/LoginPanel/10005;\n"
                "a whole number is tried as a tag first, and a scroll view's items count as its children.\n"
                "A step that fails (no node, a wait that runs out, a file not written, a check that finds a\n"
                "fault nothing excuses) ends the run with status 3.\n"
                "Exit status: 0 done, 1 the servers, the window or an output file failed, 2 a bad command line,\n"
                "3 a script step failed (or, with --check-screenshots, the screenshot at exit shows a fault).");
    return app;
}

} // namespace

std::string clientUsage()
{
    // The app is built only to print its help, so the values it is bound to are never read.
    ClientOptions ignored;
    double seconds = 0;
    return clientApp(ignored, seconds)->help();
}

std::optional<ClientOptions> parseClientOptions(const std::vector<std::string>& args, std::string& error)
{
    ClientOptions options;
    double seconds = 0;
    auto app = clientApp(options, seconds);
    // CLI11 takes the words last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        app->parse(reversed);
    } catch (const CLI::ParseError& e) {
        // Covers both CLI11's own complaints, such as a missing value, and the texts returned by
        // the rules above.
        error = e.what();
        return std::nullopt;
    }
    // Because extras are allowed, parse succeeds with unknown words, and this test is what refuses
    // them. The first one is named.
    if (!app->remaining().empty()) {
        error = "unknown argument \"" + app->remaining().front() + "\"";
        return std::nullopt;
    }
    // Copied only when the option was given, so that "--seconds 0" differs from no limit being
    // set.
    if (app->count("--seconds"))
        options.seconds = seconds;
    return options;
}

std::optional<std::vector<ScriptStep>> parseClientScript(const std::string& text, std::string& error)
{
    // The first bad line refuses the whole script, so no step is handed out from a script with a
    // mistake in it. A script of blank lines and comments gives an empty list, not an error.
    std::vector<ScriptStep> steps;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Counted before blank lines and comments are skipped, so the number in an error is the
        // line's number in the file.
        ++line;
        const std::string entry = trim(raw);
        if (entry.empty() || entry[0] == '#')
            continue;
        const size_t space = entry.find_first_of(" \t");
        const std::string word = entry.substr(0, space);
        // substr throws when its start is npos, hence the test for a step without arguments. entry
        // is already trimmed, so a blank found in it means that something follows.
        const std::string rest = space == std::string::npos ? "" : trim(entry.substr(space));
        // Returning nullopt from the lambda lets each failure be a single return, with the line
        // number put in front of its text.
        auto fail = [&](const std::string& why) {
            error = "line " + std::to_string(line) + ": " + why;
            return std::nullopt;
        };
        // Starts out as a wait; the other branches overwrite the kind. The line number travels
        // with the step.
        ScriptStep step{ScriptStep::Kind::Wait, "", 0, 0, 0, line};
        if (word == "wait") {
            // A bare "wait" fails here too, since parseNumber refuses an empty text.
            if (!parseNumber(rest, step.seconds))
                return fail("wait needs a number of seconds");
        } else if (word == "waitfor") {
            step.kind = ScriptStep::Kind::WaitFor;
            const size_t gap = rest.find_first_of(" \t");
            // The path ends at the first blank: "waitfor a/b 3" waits for a/b at most 3 seconds.
            // The default of 10 is set first and stays when no number follows.
            step.argument = rest.substr(0, gap);
            step.seconds = 10;
            if (gap != std::string::npos && !parseNumber(trim(rest.substr(gap)), step.seconds))
                return fail("waitfor takes a path and a number of seconds");
            if (step.argument.empty())
                return fail("waitfor needs a path");
        } else if (word == "tap" || word == "tapif") {
            step.kind = word == "tap" ? ScriptStep::Kind::Tap : ScriptStep::Kind::TapIfShown;
            // The rest of the line is the path, blanks included, unlike in waitfor and drag, where
            // a blank ends it.
            step.argument = rest;
            if (rest.empty())
                return fail(word + " needs a path");
        } else if (word == "drag") {
            step.kind = ScriptStep::Kind::Drag;
            std::istringstream in(rest);
            std::string dx, dy, more;
            in >> step.argument >> dx >> dy;
            // A missing distance leaves its string empty, which parseNumber refuses, and a fourth
            // word is refused by the last test. Distances may be negative, as in "drag a/b 0
            // -200".
            if (step.argument.empty() || !parseNumber(dx, step.dx, true) || !parseNumber(dy, step.dy, true) || (in >> more))
                return fail("drag takes a path and two distances");
        } else if (word == "type") {
            step.kind = ScriptStep::Kind::Type;
            // An empty text is accepted. Blanks at either end are already gone, so a step cannot
            // type them there.
            step.argument = rest;
        } else if (word == "return") {
            step.kind = ScriptStep::Kind::Return;
        } else if (word == "screenshot") {
            step.kind = ScriptStep::Kind::Screenshot;
            step.argument = rest;
            if (rest.empty())
                return fail("screenshot needs a file");
        } else if (word == "open") {
            step.kind = ScriptStep::Kind::Open;
            std::istringstream in(rest);
            std::string kind, more;
            in >> step.argument >> kind;
            int64_t number = 0;
            if (step.argument.empty())
                return fail("open needs a popup name");
            // Words after the kind are looked for only when there is a kind; without one,
            // popupKind keeps its default.
            if (!kind.empty() && (!parseWhole(kind, number) || number < 0 || (in >> more)))
                return fail("open takes a popup name and a kind");
            if (!kind.empty())
                step.popupKind = static_cast<int>(number);
        } else if (word == "guide") {
            step.kind = ScriptStep::Kind::Guide;
            step.seconds = 60;
            std::istringstream in(rest);
            std::vector<std::string> words;
            for (std::string w; in >> w;)
                words.push_back(w);
            // [M,S | done] [seconds]
            size_t next = 0;
            int m = 0, s = 0;
            char comma = 0, extra = 0;
            std::istringstream until(words.empty() ? "" : words[0]);
            // Decides whether the first word is a step or already the seconds. "2,3" gives m 2 and
            // s 3 with nothing left over, so it is a step. "30" has no comma, so it is read below
            // as a limit of 30 seconds. "2,3x" leaves the x over, is no step, and then fails as a
            // number.
            const bool isStep = (until >> m >> comma >> s) && comma == ',' && !(until >> extra) && m > 0 && s > 0;
            if (!words.empty() && (isStep || words[0] == "done"))
                step.argument = words[next++];
            // next moves past each word as it is used, so a word still left after this one makes
            // the step an error.
            if (next < words.size() && !parseNumber(words[next++], step.seconds))
                return fail("guide takes M,S or done and a number of seconds");
            if (next < words.size())
                return fail("guide takes M,S or done and a number of seconds");
        } else if (word == "check") {
            step.kind = ScriptStep::Kind::Check;
            step.argument = rest;
            if (!rest.empty() && rest != "report")
                return fail("check takes nothing or \"report\"");
        } else if (word == "dump") {
            step.kind = ScriptStep::Kind::Dump;
            // "-" is the name clientWriteDump takes for stdout.
            step.argument = rest.empty() ? "-" : rest;
        } else {
            return fail("unknown step \"" + word + "\"");
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

namespace {

// The child of that tag or name; of several, the first one shown (a hidden
// template and its shown copies share a name).
engine::Ptr<engine::Node> childAt(const engine::Node& node, const std::string& part, bool numeric, int64_t tag)
{
    // Remembers the first match that is hidden. It is returned when no shown one turns up, so a
    // caller can tell a hidden node from one that does not exist.
    engine::Ptr<engine::Node> first;
    for (const auto& child : node.children()) {
        if (!(numeric && child->getTag() == tag) && child->getName() != part)
            continue;
        if (child->isVisible())
            return child;
        if (!first)
            first = child;
    }
    return first;
}

} // namespace

engine::Ptr<engine::Node> clientNodeAtPath(const engine::Ptr<engine::Node>& root, const std::string& path)
{
    // Each part goes one level down, and a part without a match ends the walk with null. Empty
    // parts are skipped, so "/a//b" equals "a/b" and an empty path gives the root itself.
    engine::Ptr<engine::Node> node = root;
    std::istringstream in(path);
    std::string part;
    while (node && std::getline(in, part, '/')) {
        if (part.empty())
            continue;
        engine::Ptr<engine::Node> next;
        int64_t tag = 0;
        // parseWhole writes tag even when it fails: "3a" leaves 3 there. numeric therefore has to
        // go along with it, so that such a name is not matched as a tag.
        const bool numeric = parseWhole(part, tag);
        next = childAt(*node, part, numeric, tag);
        // A scroll view's items lie in its inner container, reached by name
        // or straight past it.
        if (auto scroll = std::dynamic_pointer_cast<ui::ScrollView>(node); scroll && !next) {
            if (numeric)
                next = scroll->getChildByTag(tag);
            if (!next)
                next = scroll->getChildByName(part);
        }
        node = next;
    }
    return node;
}

std::string clientDumpTree(const engine::Node& root)
{
    std::ostringstream out;
    dumpNode(root, 0, out);
    return out.str();
}

std::optional<engine::Rect> clientShownBox(const engine::Node& node)
{
    // Gives the part of the node's box, in world coordinates, that its clipping ancestors leave
    // visible, or nothing when none is left. The visible flags of the node and its ancestors are
    // not looked at.
    const engine::Size s = node.getContentSize();
    const engine::Vec2 a = node.convertToWorldSpace({0, 0}), b = node.convertToWorldSpace({s.width, s.height});
    // The corners are sorted because a flipped node can map its origin to the right of or above
    // its far corner.
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y), x1 = std::max(a.x, b.x), y1 = std::max(a.y, b.y);
    // Starts at the parent, since a node's own clip limits its children and not itself.
    for (const engine::Node* p = node.parent(); p; p = p->parent())
        if (auto clip = ui::widgetClipRect(*p)) {
            const engine::Vec2 c0 = p->convertToWorldSpace(clip->origin),
                               c1 = p->convertToWorldSpace({clip->maxX(), clip->maxY()});
            // Each clip can only shrink the box: a node from x 0 to 100 under a clip from 40 to
            // 300 keeps 40 to 100, and the next ancestor cuts from there.
            x0 = std::max(x0, std::min(c0.x, c1.x)), y0 = std::max(y0, std::min(c0.y, c1.y));
            x1 = std::min(x1, std::max(c0.x, c1.x)), y1 = std::min(y1, std::max(c0.y, c1.y));
        }
    // Equal edges count as empty, so a node without width or height has no shown box either.
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

void clientTap(const engine::Node& node)
{
    const engine::Size s = node.getContentSize();
    // The dispatcher is given a point, not the node, so whatever takes touches at that place gets
    // the tap. The point is worked out before the first dispatch, and the node is not used after
    // it, as a handler may change the scene.
    const engine::Vec2 centre = node.convertToWorldSpace({s.width / 2, s.height / 2});
    auto& dispatcher = engine::Director::instance().eventDispatcher();
    dispatcher.dispatchTouch(engine::TouchPhase::Began, centre);
    dispatcher.dispatchTouch(engine::TouchPhase::Ended, centre);
}

void clientDrag(const engine::Node& node, double dx, double dy)
{
    const engine::Size s = node.getContentSize();
    const engine::Vec2 from = node.convertToWorldSpace({s.width / 2, s.height / 2});
    auto& dispatcher = engine::Director::instance().eventDispatcher();
    dispatcher.dispatchTouch(engine::TouchPhase::Began, from);
    constexpr int kSteps = 10;
    // The way is cut into ten equal moves, as a finger would send them: a dx of 50 moves by 5 each
    // time. dx is a double, so the division by kSteps loses nothing. The touch ends at the point
    // of the last move.
    for (int i = 1; i <= kSteps; ++i)
        dispatcher.dispatchTouch(engine::TouchPhase::Moved,
                                 {from.x + static_cast<float>(dx * i / kSteps), from.y + static_cast<float>(dy * i / kSteps)});
    dispatcher.dispatchTouch(engine::TouchPhase::Ended, {from.x + static_cast<float>(dx), from.y + static_cast<float>(dy)});
}

bool clientOpen(const std::string& name, int kind, std::string& error)
{
    const auto& registry = ZUVOScreens();
    const PopupEntry* entry = registry.findPopup(name, kind);
    // The entry found counts when no kind was asked for, when its kind is the one asked for, or
    // when it takes any kind. Otherwise the code goes on to the error that lists the kinds there
    // are.
    if (entry && (kind == PopupEntry::kAnyKind || entry->kind == kind || entry->kind == PopupEntry::kAnyKind)) {
        PopupArgs args = entry->example;
        // An entry with a fixed kind puts it into the example arguments; an entry for any kind
        // leaves the example's kind as it is.
        if (entry->kind != PopupEntry::kAnyKind)
            args.kind = entry->kind;
        if (ZUVOOpenPopup(name, args))
            return true;
        error = "the popup \"" + name + "\" opened nothing";
        return false;
    }
    // Content screens have no kind, so they are tried only when none was given, and by class name
    // rather than id. Screens without a create function are passed over.
    if (kind == PopupEntry::kAnyKind)
        for (const auto& [id, screen] : registry.screens())
            if (screen.className == name && screen.create) {
                if (auto main = ZUVOMainScreen()) {
                    main->setLayer(id);
                    return true;
                }
                error = "the screen \"" + name + "\" needs the main screen";
                return false;
            }
    // Gathers the kinds registered under this name for the message, for example: no popup "x" of
    // kind 4; its kinds: 1 2.
    std::string kinds;
    for (const auto& popup : registry.popups())
        if (popup.name == name)
            kinds += " " + std::to_string(popup.kind);
    error = "no popup \"" + name + "\"" + (kind == PopupEntry::kAnyKind ? "" : " of kind " + std::to_string(kind)) +
            (kinds.empty() ? "" : "; its kinds:" + kinds);
    return false;
}

bool clientWriteDump(const std::string& file)
{
    auto scene = engine::Director::instance().runningScene();
    // With no running scene a line saying so is written instead, and that does not count as a
    // failure.
    const std::string tree = scene ? clientDumpTree(*scene) : std::string("(no running scene)\n");
    if (file == "-") {
        std::fputs(tree.c_str(), stdout);
        // Flushed at once so that the tree is out before anything the client does next.
        std::fflush(stdout);
        return true;
    }
    std::ofstream out(file, std::ios::binary);
    out << tree;
    return static_cast<bool>(out);
}
