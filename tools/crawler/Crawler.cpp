// crawler: logs one sample account in against the bundled world, in this
// process with the bundled game and chat servers, and from the main screen
// reaches every state a tap reaches, breadth first from each of the six
// bottom tabs: each visible touchable control of a state is tapped once,
// from a fresh copy of that state (its popups closed, or the tab reopened
// and the taps that led there replayed, or the client started again). Each
// new state (a shown tree not seen before, StateKey.h) is judged by the
// screen rules, contrast included, and saved as a picture, a tree dump and
// its faults. At the end, what no tap reached is opened by name (every
// content screen and registered popup). Writes report.txt, states.tsv and
// faults.tsv (every fault judged, excused or not) in the output folder;
// with --strict the exit status is 1 when a fault is neither a meant
// exception nor a fault listed to mend.
#include "tools/crawler/StateKey.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "Layer/MainLayer/BottomLayer.h"
#include "Layer/LoginLayer/LoginLayer.h"
#include "Layer/MainLayer/ContentLayer.h"
#include "Layer/MainLayer/MainLayer.h"
#include "Layer/ScreenFamilies.h"
#include "Layer/ScreenRegistry.h"
#include "Network/ZUVORequest.h"
#include "Scene/LayerAccess.h"
#include "Scene/MainScene.h"
#include "Scene/StartUp.h"
#include "Singleton/Services/ChatPanelService.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOLogout.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "engine/base/SourceRoot.h"
#include "engine/resource/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/window/OffscreenCanvas.h"
#include "net/HttpClient.h"
#include "net/NetLoop.h"
#include "platform/Sdk.h"
#include "platform/Settings.h"
#include "Layer/LoginLayer/ClientCommandLine.h"
#include "ui/check/ScreenCheck.h"
#include "ui/check/ScreenContrast.h"
#include "tools/localserver/BundledHandlers.h"
#include "tools/localserver/ChatServer.h"
#include "tools/localserver/GameServer.h"
#include "tools/localserver/World.h"
#include "ui/Button.h"
#include "ui/Widget.h"

namespace fs = std::filesystem;
using engine::Node;
using engine::Ptr;
using crawler::stateKey;
using screen_check::Fault;

namespace {

constexpr float kWidth = 640, kHeight = 1136;
// The pictures are saved at half the design size: the contact sheets shrink
// them further, and a state's own picture still reads.
constexpr float kPictureScale = 0.5f;
const char* const kCreateRole = "9999/CreateNewRoleLayer/CreateRole/Panel_1/Panel_22/Button_28";
const char* const kTabNames[6] = {"home", "battle", "hero", "bag", "campaign", "tavern"};

struct Options {
    int account = 1;
    int depth = 3;
    int maxStates = 600;
    // New states taken from one state's taps; 0: all of them.
    int children = 0;
    double seconds = 600;
    std::string out = "crawl";
    std::string exceptions;
    std::string toMend;
    bool strict = false;
    bool open = true;
};

// What callbacks raised since the last state was judged.
std::vector<std::string> gCallbackErrors;

double wallNow()
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

// A control's place: child indices from the scene (exact when the tree is
// built the same way), and its path of names for messages and as a fallback.
struct Tap {
    std::vector<size_t> index;
    std::string path;
    std::string caption;
};

struct State {
    int id = 0;
    std::string key;
    int tab = -1; // -1: opened by name, not reached from a tab
    std::vector<Tap> taps;
    std::string name;
    std::string screen;
    // The screen as the check names it: " under the guide" after it while
    // the guide's mask shows, as the live check says.
    std::string judgedAs;
    std::vector<Fault> faults;
    std::vector<bool> excused;
    std::vector<std::string> errors;
    int depth = 0;
    // The paths of the controls it offers, one a line.
    std::string controls;
};

std::vector<size_t> indexPath(const Node& node)
{
    std::vector<size_t> out;
    for (const Node* n = &node; n->parent(); n = n->parent()) {
        const auto& kids = n->parent()->children();
        for (size_t i = 0; i < kids.size(); ++i)
            if (kids[i].get() == n) {
                out.push_back(i);
                break;
            }
    }
    std::reverse(out.begin(), out.end());
    return out;
}

Ptr<Node> atIndex(const Ptr<Node>& root, const std::vector<size_t>& index)
{
    Ptr<Node> node = root;
    for (size_t i : index) {
        if (!node || i >= node->children().size())
            return nullptr;
        node = node->children()[i];
    }
    return node;
}

// At most `bytes` bytes of a text, cut between characters.
std::string utf8Prefix(const std::string& text, size_t bytes)
{
    if (text.size() <= bytes)
        return text;
    while (bytes > 0 && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80)
        --bytes;
    return text.substr(0, bytes);
}

// What a player reads on a control: its title, the words its picture
// carries, else its first shown text, else its name.
std::string captionOf(const Node& node)
{
    if (auto* button = dynamic_cast<const ui::Button*>(&node); button && !button->getTitleText().empty())
        return button->getTitleText();
    std::vector<const Node*> stack{&node};
    while (!stack.empty()) {
        const Node* n = stack.back();
        stack.pop_back();
        if (!n->isVisible())
            continue;
        if (auto* label = dynamic_cast<const engine::Label*>(n); label && !label->getString().empty())
            return utf8Prefix(label->getString(), 30);
        if (auto* sprite = dynamic_cast<const engine::Sprite*>(n))
            if (auto words = screen_check::captionOf(sprite->fileName()); words && !words->words.empty())
                return words->words;
        for (auto it = n->children().rbegin(); it != n->children().rend(); ++it)
            stack.push_back(it->get());
    }
    if (!node.getName().empty())
        return node.getName();
    const std::string path = screen_check::pathOf(node);
    return path.substr(path.rfind('/') + 1);
}

// What shows of a node in the window.
std::optional<engine::Rect> shownBox(const Node& node)
{
    const auto box = clientShownBox(node);
    if (!box)
        return std::nullopt;
    const float x0 = std::max(box->origin.x, 0.f), y0 = std::max(box->origin.y, 0.f),
                x1 = std::min(box->maxX(), kWidth), y1 = std::min(box->maxY(), kHeight);
    if (x1 - x0 < 2 || y1 - y0 < 2)
        return std::nullopt;
    return engine::Rect(x0, y0, x1 - x0, y1 - y0);
}

// Every shown node under root (root too), parents before children.
void forShown(const Ptr<Node>& root, const std::function<void(const Ptr<Node>&)>& visit)
{
    if (!root->isVisible())
        return;
    visit(root);
    for (const auto& child : root->children())
        forShown(child, visit);
}

// A touch began and ended at the middle of what shows of a control.
void tapAt(const engine::Rect& box)
{
    auto& events = engine::Director::instance().eventDispatcher();
    const engine::Vec2 at{static_cast<float>(box.midX()), static_cast<float>(box.midY())};
    events.dispatchTouch(engine::TouchPhase::Began, at);
    events.dispatchTouch(engine::TouchPhase::Ended, at);
}

bool under(const Node& node, const Ptr<Node>& ancestor)
{
    for (const Node* p = &node; p; p = p->parent())
        if (p == ancestor.get())
            return true;
    return false;
}

// The main screen's own parts, kept when its popups close: the content
// layers, the bars, the chat panel, the background and the back button on
// the main layer; the main layer, the guide and the touch layer on the scene.
bool shellPart(const Node& node)
{
    const std::string& name = node.getName();
    const int64_t tag = node.getTag();
    // A popup may carry a tag in the content ids' range, or be a content
    // layer's class opened as a popup: the content layers are the main
    // layer's own.
    if (auto m = node.parent() ? std::dynamic_pointer_cast<MainLayer>(node.parent()->shared_from_this()) : nullptr) {
        return m->isContentLayer(node) || tag == MainLayer::kTopBarTag || tag == MainLayer::kBottomBarTag ||
               tag == MainLayer::kChatTag || tag == MainLayer::kLoadingTag || name == "MainBg" || name == "BackButton";
    }
    return tag == RootLayer::kTag || name == "GuideLayer" || name == "TouchLayer" || name == "IPAD_BORDER";
}

// Taps that leave the game or change who plays: their captions.
bool leavesTheGame(const std::string& caption, const std::string& path)
{
    static const char* const kLeaving[] = {"注销", "切换账号", "切换帐号", "退出游戏", "退出登录", "重新登录"};
    for (const char* word : kLeaving)
        if (caption.find(word) != std::string::npos)
            return true;
    return path.find("Button_logout") != std::string::npos || path.find("Button_exit") != std::string::npos;
}

class Crawler {
public:
    explicit Crawler(Options options)
        : o_(std::move(options))
    {
        const std::string root = engine::sourceRoot();
        if (o_.exceptions.empty())
            o_.exceptions = root + "/res/check/exceptions.txt";
        if (o_.toMend.empty())
            o_.toMend = root + "/res/check/to_mend.txt";
        for (const auto* file : {&o_.exceptions, &o_.toMend})
            for (auto& e : screen_check::readExceptions(*file))
                excuses_.push_back(std::move(e));
        fs::create_directories(o_.out + "/states");
        fs::remove(o_.out + "/faults.tsv");
        camera_.renderer().setClipQuery([](const Node& node) { return ui::widgetClipRect(node); });
    }

    int run();

private:
    Ptr<Node> scene() const { return engine::Director::instance().runningScene(); }
    Ptr<MainLayer> main() const { return std::dynamic_pointer_cast<MainLayer>(ZUVORootLayer()); }
    bool atMain() const { return std::dynamic_pointer_cast<MainScene>(scene()) != nullptr && main(); }
    bool outOfTime() const { return wallNow() - started_ > o_.seconds; }

    void settle(double seconds = 1.0);
    // Settled until the shown tree holds still (a toast, a finished-task
    // flourish end first), at most a few seconds.
    void settleStill();
    bool login(bool keepStart = false);
    void followGuides();
    void closePopups();
    bool openTab(int tab);
    bool reach(const State& state);
    // A tree of this key is a fresh copy of the state: the one found, or
    // the one a fresh start gives since what the server keeps changed it.
    bool isCopyOf(const std::string& key, const State& state) const;
    // Same: the state found, or a copy of it that offers the same controls
    // on the same screen (what changed is a count, a dot, a name drawn by
    // lot); Drifted: the same screen, other controls.
    enum class Replay { Same, Drifted, Failed };
    Replay replay(const State& state);
    // The screen's name for the rules: the top popup's path, else the
    // content screen's id and class.
    std::string screenOf() const;
    std::vector<Tap> controlsOf(int depth);
    std::string controlPaths(int depth);
    const State* record(State state);
    void judge(State& state);
    void undo(const State& state);
    void openByName();
    // Taps each control of a state once, each from a fresh copy of it.
    void expand(const State& parent, std::deque<int>& queue);
    void writeReport();

    Options o_;
    std::vector<screen_check::Exception> excuses_;
    std::vector<State> states_;
    std::map<std::string, int> seen_;
    // The key a state's fresh copy has now, where what the server keeps
    // changed it since it was found.
    std::map<int, std::string> drift_;
    // The controls tapped on each screen: another state of the same screen
    // does not tap them again.
    std::set<std::pair<std::string, std::string>> tapped_;
    std::set<int> shownLayers_;
    std::map<std::string, int> popupsOpened_;
    double started_ = wallNow();
    // The opening guides are followed at the first login only; a later
    // login finds them where they stopped.
    bool guided_ = false;
    int taps_ = 0, replays_ = 0, restarts_ = 0, logins_ = 0, drifted_ = 0;
    std::unique_ptr<screen_check::ContrastCheck> contrast_ = std::make_unique<screen_check::ContrastCheck>(640, 1136);
    engine::OffscreenCanvas camera_{static_cast<int>(kWidth * kPictureScale), static_cast<int>(kHeight * kPictureScale)};
};

// Replies answered and their callbacks run, then time for the entry
// animations and fades; again while a callback sent more.
void Crawler::settle(double seconds)
{
    auto& director = engine::Director::instance();
    auto& http = net::HttpClient::instance();
    const double interval = director.animationInterval();
    const double until = wallNow() + 15;
    double stepped = 0;
    while (wallNow() < until) {
        while (http.pending() > 0 && wallNow() < until) {
            net::pollAll();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        director.drawFrame();
        stepped += interval;
        auto m = main();
        const bool loading = m && m->loadingCount() > 0;
        if (stepped >= seconds && http.pending() == 0 && !loading)
            break;
    }
}

void Crawler::settleStill()
{
    settle(1.0);
    std::string key = stateKey(*scene());
    for (int i = 0; i < 8; ++i) {
        settle(0.5);
        std::string now = stateKey(*scene());
        if (now == key)
            return;
        key = std::move(now);
    }
}

// A step is tapped once it has settled and its replies are in, and again
// while it stays, as a player taps again, until no guide shows (at most
// 40 s).
void Crawler::followGuides()
{
    GuideService& guide = ZUVOService<GuideService>();
    auto& director = engine::Director::instance();
    auto& http = net::HttpClient::instance();
    const double guideUntil = wallNow() + 40;
    std::pair<int, int> last{0, 0};
    double shownFor = 0;
    while (wallNow() < guideUntil && !(guide.mainGuide() > GuideService::kLastMainGuide && !guide.shownStep())) {
        while (http.pending() > 0 && wallNow() < guideUntil) {
            net::pollAll();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        director.drawFrame();
        const auto shown = guide.shownStep();
        const std::pair<int, int> now = shown ? std::pair{shown->guide, shown->step} : std::pair{0, 0};
        shownFor = now == last ? shownFor + director.animationInterval() : 0;
        last = now;
        if (shown && shown->waitsForTouch && shownFor >= 0.5) {
            auto& events = director.eventDispatcher();
            events.dispatchTouch(engine::TouchPhase::Began, shown->touchAt);
            events.dispatchTouch(engine::TouchPhase::Ended, shown->touchAt);
            shownFor = -1.5;
        }
    }
    if (guide.mainGuide() <= GuideService::kLastMainGuide || guide.shownStep())
        std::fprintf(stderr, "crawler: account %d: the guides stay at %d,%d\n", o_.account, last.first, last.second);
    settleStill();
}

bool Crawler::login(bool keepStart)
{
    ++logins_;
    Logout();
    startClient(engine::sourceRoot());
    auto& director = engine::Director::instance();
    // The old main scene runs until the login scene replaces it.
    for (int i = 0; i < 100 && atMain(); ++i)
        director.drawFrame();
    director.setDesignResolutionSize(kWidth, kHeight, engine::ResolutionPolicy::FixedHeight);
    director.setFrameSize(kWidth, kHeight);
    const double until = wallNow() + 30;
    bool entered = false;
    bool created = false;
    while (wallNow() < until && !atMain()) {
        net::pollAll();
        director.drawFrame();
        auto login = std::dynamic_pointer_cast<LoginLayer>(ZUVORootLayer());
        if (!entered && login && login->hasServerList()) {
            entered = true;
            login->enterGame();
        }
        // A new account makes its role with the proposed name.
        if (auto create = clientNodeAtPath(scene(), kCreateRole); !created && create && create->isVisibleInTree()) {
            created = true;
            settle(0.5);
            clientTap(*create);
        }
        std::this_thread::sleep_for(std::chrono::microseconds(300));
    }
    if (!atMain()) {
        std::fprintf(stderr, "crawler: account %d did not reach the main screen\n", o_.account);
        return false;
    }
    // The offline summary comes a moment after the main screen.
    for (int i = 0; i < 16 && !scene()->getChildByName("HelpLayer"); ++i)
        settle(0.5);
    settleStill();
    // A new role is led through the opening guides first, as a player
    // follows them; the crawl starts where they end.
    if (!guided_ && ZUVOService<GuideService>().mainGuide() <= GuideService::kLastMainGuide) {
        guided_ = true;
        followGuides();
    }
    // What the start shows (the offline summary, a help page) goes.
    if (!keepStart) {
        closePopups();
        settle(0.5);
    }
    return true;
}

void Crawler::closePopups()
{
    auto m = main();
    if (!m)
        return;
    m->closeAllPopWindow();
    // What the main layer keeps for a tag in the content ids' range goes too.
    for (const auto& parent : {Ptr<Node>(scene()), Ptr<Node>(m)})
        for (const auto& child : std::vector<Ptr<Node>>(parent->children()))
            if (!shellPart(*child))
                child->removeFromParent();
}

bool Crawler::openTab(int tab)
{
    auto m = main();
    if (!m)
        return false;
    closePopups();
    // Away first, so the tab opens afresh as its button opens it.
    m->setLayer(tab == ZUVO_MAINLAYER::INDEX_LAYER ? ZUVO_MAINLAYER::FIGHT_LAYER : ZUVO_MAINLAYER::INDEX_LAYER);
    settle(0.1);
    auto bottom = m->bottom();
    if (!bottom)
        return false;
    auto button = bottom->button(tab);
    auto box = shownBox(*button);
    if (!box)
        return false;
    tapAt(*box);
    settleStill();
    return atMain();
}

// Taps a recorded control, found where it was or by its path of names.
bool tapRecorded(const Ptr<Node>& sc, const Tap& tap)
{
    auto node = atIndex(sc, tap.index);
    if (!node || screen_check::pathOf(*node) != tap.path || !node->isVisibleInTree()) {
        node = nullptr;
        // The same path of names, the first one shown.
        forShown(sc, [&](const Ptr<Node>& n) {
            if (!node && screen_check::pathOf(*n) == tap.path)
                node = n;
        });
    }
    if (!node)
        return false;
    auto box = shownBox(*node);
    if (!box)
        return false;
    tapAt(*box);
    return true;
}

Crawler::Replay Crawler::replay(const State& state)
{
    ++replays_;
    // What was opened by name is not crawled further.
    if (state.tab < 0 || !openTab(state.tab))
        return Replay::Failed;
    for (const auto& tap : state.taps) {
        if (!atMain() || !tapRecorded(scene(), tap))
            return Replay::Failed;
        settleStill();
    }
    if (!atMain())
        return Replay::Failed;
    if (isCopyOf(stateKey(*scene()), state))
        return Replay::Same;
    if (screenOf() == state.screen && controlPaths(state.depth) == state.controls) {
        ++drifted_;
        return Replay::Same;
    }
    if (std::getenv("CRAWLER_DEBUG"))
        std::ofstream(o_.out + "/mismatch-" + std::to_string(state.id) + ".txt") << crawler::shownTree(*scene());
    return screenOf() == state.screen ? Replay::Drifted : Replay::Failed;
}

bool Crawler::isCopyOf(const std::string& key, const State& state) const
{
    auto changed = drift_.find(state.id);
    return key == state.key || (changed != drift_.end() && key == changed->second);
}

bool Crawler::reach(const State& state)
{
    if (atMain() && isCopyOf(stateKey(*scene()), state))
        return true;
    const Replay first = replay(state);
    if (first == Replay::Same)
        return true;
    // A state a fresh start has already changed (a random opponent, a
    // clock's text) changes again on each: the same screen is its copy.
    if (first == Replay::Drifted && drift_.count(state.id)) {
        drift_[state.id] = stateKey(*scene());
        return true;
    }
    // Something the screens keep (a tab page left open) differs: start
    // again. What the server keeps (a piece worn, a reward taken) may still
    // change the screen a little: the same screen then is the fresh copy.
    ++restarts_;
    if (!login())
        return false;
    const Replay again = replay(state);
    if (again == Replay::Drifted) {
        ++drifted_;
        drift_[state.id] = stateKey(*scene());
    }
    return again != Replay::Failed;
}

// The popup the player looks at: what was opened above the screen last,
// the scene's own popups above the main layer's; in it, the panel that
// covers its page.
Ptr<Node> topPopup(const Ptr<Node>& sc, const Ptr<MainLayer>& m)
{
    const engine::Rect frame{m ? m->convertToWorldSpace({0, 0}) : engine::Vec2{0, 0}, {kWidth, kHeight}};
    const Ptr<Node> parents[2] = {sc, m};
    for (const auto& parent : parents) {
        if (!parent)
            continue;
        Ptr<Node> best;
        for (const auto& c : parent->children())
            if (c->isVisible() && (!shellPart(*c) || ZUVOService<ChatPanelService>().isPanelOpen(*c)) &&
                (!best || c->getLocalZOrder() >= best->getLocalZOrder()))
                best = c;
        if (best)
            return clientCoveringPanel(best, frame);
    }
    return nullptr;
}

std::vector<Tap> Crawler::controlsOf(int depth)
{
    std::vector<Tap> out;
    auto sc = scene();
    auto m = main();
    Ptr<Node> top = m ? m->getChildByTag(MainLayer::kTopBarTag) : nullptr;
    Ptr<Node> bottom = m ? m->getChildByTag(MainLayer::kBottomBarTag) : nullptr;
    Ptr<Node> chat = m ? m->getChildByTag(MainLayer::kChatTag) : nullptr;
    // With a popup open, the player taps the popup.
    const auto popup = topPopup(sc, m);
    std::vector<Ptr<Node>> found;
    forShown(popup ? popup : sc, [&](const Ptr<Node>& n) {
        if (auto* w = dynamic_cast<ui::Widget*>(n.get()); w && w->isTouchEnabled() && w->isEnabled())
            found.push_back(n);
    });
    for (const auto& n : found) {
        // The bars and the chat panel are the same on every screen: their
        // controls are tapped from the tabs alone; the tabs are the roots.
        if (bottom && under(*n, bottom))
            continue;
        if (depth > 0 && ((top && under(*n, top)) || (chat && under(*n, chat))))
            continue;
        if (!shownBox(*n))
            continue;
        Tap tap{indexPath(*n), screen_check::pathOf(*n), captionOf(*n)};
        if (leavesTheGame(tap.caption, tap.path))
            continue;
        out.push_back(std::move(tap));
    }
    return out;
}

std::string Crawler::controlPaths(int depth)
{
    std::string out;
    for (const auto& tap : controlsOf(depth))
        out += tap.path + '\n';
    return out;
}

std::string Crawler::screenOf() const
{
    auto m = main();
    if (auto popup = topPopup(scene(), m)) {
        std::string path = screen_check::pathOf(*popup);
        // A popup of no name is known by the first name inside it.
        if (popup->getName().empty() && popup->getTag() == Node::kInvalidTag) {
            std::string inner;
            forShown(popup, [&](const Ptr<Node>& n) {
                if (inner.empty() && n != popup && !n->getName().empty())
                    inner = n->getName();
            });
            if (!inner.empty())
                path += " " + inner;
        }
        return path;
    }
    const int layer = m->getLayerIndex();
    if (const auto* entry = ZUVOScreens().find(layer))
        return std::to_string(layer) + " " + entry->className;
    return std::to_string(layer);
}

void Crawler::judge(State& state)
{
    auto sc = scene();
    auto m = main();
    const engine::Rect frame{m->convertToWorldSpace({0, 0}), {kWidth, kHeight}};
    auto popup = topPopup(sc, m);
    // Without a popup, the panel the content screen opened over its page, if any.
    Ptr<Node> scope = popup ? popup : clientContentPanel(m->contentLayer(m->getLayerIndex()), frame);
    if (!scope)
        scope = m;
    shownLayers_.insert(m->getLayerIndex());
    state.screen = screenOf();
    auto guide = sc->getChildByName("GuideLayer");
    state.judgedAs = state.screen + (guide && guide->isVisible() ? " under the guide" : "");

    char base[32];
    std::snprintf(base, sizeof base, "%03d", state.id);
    const std::string stem = o_.out + "/states/" + base;
    camera_.draw(*sc, kPictureScale);
    camera_.savePng(stem + ".png");
    const std::string dump = clientDumpTree(*sc);
    state.faults = screen_check::checkLayout(scope, frame);
    if (popup)
        for (auto& f : screen_check::checkPopupFrame(popup, frame))
            state.faults.push_back(std::move(f));
    for (auto& f : contrast_->check(sc, scope))
        state.faults.push_back(std::move(f));
    // The tap probes come last: a touch began may already act.
    for (auto& f : screen_check::checkTaps(scope))
        state.faults.push_back(std::move(f));
    screen_check::appendFaults(o_.out + "/faults.tsv", state.faults, state.judgedAs);
    screen_check::logFaults(state.faults, state.judgedAs);
    const auto left = screen_check::unexcused(state.faults, state.judgedAs, excuses_);
    for (const auto& f : state.faults)
        state.excused.push_back(std::none_of(left.begin(), left.end(), [&](const Fault& l) {
            return l.rule == f.rule && l.node == f.node && l.detail == f.detail;
        }));
    state.errors = std::move(gCallbackErrors);
    gCallbackErrors.clear();

    std::ofstream out(stem + ".txt");
    out << "state " << base << ": " << state.name << "\nscreen: " << state.screen << "\ndepth: " << state.depth
        << "\ntaps:";
    for (const auto& t : state.taps)
        out << "\n  " << t.path << " (" << t.caption << ")";
    out << "\nfaults:\n";
    for (size_t i = 0; i < state.faults.size(); ++i)
        out << (state.excused[i] ? "  excused: " : "  FAULT: ") << screen_check::describe(state.faults[i]) << "\n";
    for (const auto& e : state.errors)
        out << "  error: " << e << "\n";
    out << "tree:\n" << dump;
}

const State* Crawler::record(State state)
{
    state.key = stateKey(*scene());
    if (std::getenv("CRAWLER_DEBUG"))
        std::ofstream(o_.out + "/shown-" + std::to_string(states_.size() + 1) + ".txt") << crawler::shownTree(*scene());
    if (seen_.count(state.key))
        return nullptr;
    state.id = static_cast<int>(states_.size()) + 1;
    state.controls = controlPaths(state.depth);
    seen_[state.key] = state.id;
    judge(state);
    size_t left = 0;
    for (bool e : state.excused)
        left += !e;
    std::fprintf(stderr, "crawler: account %d state %03d depth %d: %s [%s] %zu faults, %zu not excused\n", o_.account, state.id,
                state.depth, state.name.c_str(), state.screen.c_str(), state.faults.size(), left);
    states_.push_back(std::move(state));
    return &states_.back();
}

// Back to the state a tap left: the popups it opened closed again.
void Crawler::undo(const State& state)
{
    (void)state;
    closePopups();
    settle(0.3);
}

void Crawler::openByName()
{
    const auto& registry = ZUVOScreens();
    // Each content screen no tap showed, by its class, and each popup of the
    // registry, by its name and kind, with its example.
    std::vector<std::pair<std::string, int>> names;
    for (const auto& [id, entry] : registry.screens())
        if (entry.create && !shownLayers_.count(id))
            names.emplace_back(entry.className, PopupEntry::kAnyKind);
    for (const auto& entry : registry.popups())
        names.emplace_back(entry.name, entry.kind);
    std::set<int> followed;
    for (const auto& [name, kind] : names) {
        if (outOfTime() || !atMain())
            break;
        const std::string called = kind == PopupEntry::kAnyKind ? name : name + " " + std::to_string(kind);
        State state;
        state.name = "open " + called;
        closePopups();
        main()->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
        settle(0.1);
        std::string why;
        if (!clientOpen(name, kind, why)) {
            std::fprintf(stderr, "crawler: open %s: %s\n", called.c_str(), why.c_str());
            popupsOpened_[called] = 0;
            continue;
        }
        settleStill();
        if (!atMain()) {
            if (!login())
                break;
            continue;
        }
        const State* got = record(std::move(state));
        popupsOpened_[called] = got ? got->id : -1;
        // A screen's first opening may start its guide: followed, as a
        // player follows it, so that the next screens open without its mask.
        if (auto step = ZUVOService<GuideService>().shownStep(); step && followed.insert(step->guide).second) {
            followGuides();
            if (!atMain() && !login())
                break;
        }
    }
}

void Crawler::expand(const State& parent, std::deque<int>& queue)
{
    if (!reach(parent)) {
        std::fprintf(stderr, "crawler: state %03d could not be reached again\n", parent.id);
        return;
    }
    int found = 0;
    for (const auto& control : controlsOf(parent.depth)) {
        if (outOfTime() || static_cast<int>(states_.size()) >= o_.maxStates)
            return;
        if (o_.children > 0 && found >= o_.children)
            return;
        if (!tapped_.insert({parent.screen, control.path}).second)
            continue;
        if (!reach(parent))
            return;
        if (!tapRecorded(scene(), control))
            continue;
        ++taps_;
        settleStill();
        if (!atMain()) {
            std::fprintf(stderr, "crawler: %s left the main screen\n", control.path.c_str());
            continue; // reach() starts the client again
        }
        State child;
        child.tab = parent.tab;
        child.taps = parent.taps;
        child.taps.push_back(control);
        child.depth = parent.depth + 1;
        child.name = parent.name + " > " + control.caption;
        if (const State* s = record(std::move(child))) {
            queue.push_back(s->id);
            ++found;
        }
        undo(parent);
    }
}

int Crawler::run()
{
    if (!login(true))
        return 2;
    // What the start shows (the offline summary, a help page) is a state
    // of its own; the screen without it is where the tabs start.
    {
        State start;
        start.name = "after login";
        record(std::move(start));
    }
    closePopups();
    settle(0.5);

    // A queue per tab, taken in turn, so that every tab goes as deep.
    std::deque<int> queues[6];
    for (int tab = 0; tab < 6; ++tab) {
        if (!openTab(tab))
            continue;
        State root;
        root.tab = tab;
        root.name = kTabNames[tab];
        if (const State* s = record(std::move(root)))
            queues[tab].push_back(s->id);
    }
    auto full = [&] { return outOfTime() || static_cast<int>(states_.size()) >= o_.maxStates; };
    for (bool any = true; any && !full();) {
        any = false;
        for (auto& queue : queues) {
            if (queue.empty() || full())
                continue;
            any = true;
            const State parent = states_[static_cast<size_t>(queue.front() - 1)];
            queue.pop_front();
            if (parent.depth >= o_.depth)
                continue;
            expand(parent, queue);
        }
    }
    if (o_.open)
        openByName();
    writeReport();
    size_t left = 0;
    for (const auto& s : states_)
        for (bool e : s.excused)
            left += !e;
    return o_.strict && left > 0 ? 1 : 0;
}

// A text as one field of a tab-separated line.
std::string oneField(std::string text)
{
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return text;
}

void Crawler::writeReport()
{
    std::map<std::string, std::map<std::string, int>> byRule; // rule -> screen -> count
    std::map<std::string, int> ruleTotals, ruleLeft;
    std::ofstream tsv(o_.out + "/states.tsv");
    tsv << "id\tname\tdepth\tscreen\tfaults\tnot_excused\tpicture\n";
    size_t faults = 0, left = 0;
    for (const auto& s : states_) {
        size_t n = 0;
        for (size_t i = 0; i < s.faults.size(); ++i) {
            const std::string rule = screen_check::ruleName(s.faults[i].rule);
            ++ruleTotals[rule];
            if (!s.excused[i]) {
                ++ruleLeft[rule];
                ++byRule[rule][s.judgedAs];
                ++n;
            }
        }
        faults += s.faults.size();
        left += n;
        char base[32];
        std::snprintf(base, sizeof base, "%03d", s.id);
        tsv << base << '\t' << oneField(s.name) << '\t' << s.depth << '\t' << oneField(s.screen) << '\t' << s.faults.size() << '\t' << n
            << "\tstates/" << base << ".png\n";
    }
    std::ofstream out(o_.out + "/report.txt");
    out << "account " << o_.account << ": " << states_.size() << " states (depth up to " << o_.depth << ", at most "
        << o_.maxStates << "), " << taps_ << " taps, " << replays_ << " replays (" << drifted_ << " to a changed copy), " << restarts_ << " restarts, "
        << logins_ << " logins, " << static_cast<int>(wallNow() - started_) << " s\n";
    out << "faults: " << faults << ", not excused: " << left << "\n";
    for (const auto& [rule, total] : ruleTotals)
        out << "  " << rule << ": " << total << " (" << ruleLeft[rule] << " not excused)\n";
    out << "not excused, by rule and screen:\n";
    for (const auto& [rule, screens] : byRule)
        for (const auto& [screen, count] : screens)
            out << "  " << rule << " | " << screen << ": " << count << "\n";
    out << "content screens shown:";
    for (int id : shownLayers_)
        out << ' ' << id;
    out << "\nopened by name (state, or - when it was seen before):";
    for (const auto& [name, id] : popupsOpened_)
        out << "\n  " << name << ": " << (id == 0 ? "opened nothing" : id < 0 ? "-" : std::to_string(id));
    out << "\nnot excused, as lines for the list to mend:\n";
    for (const auto& s : states_)
        for (size_t i = 0; i < s.faults.size(); ++i)
            if (!s.excused[i])
                out << screen_check::ruleName(s.faults[i].rule) << " | " << s.judgedAs << " | " << s.faults[i].node
                    << " | " << s.faults[i].detail << "\n";
    out.close();
    std::ifstream back(o_.out + "/report.txt");
    std::fprintf(stderr, "%s", std::string(std::istreambuf_iterator<char>(back), {}).c_str());
}

int usage()
{
    std::fprintf(stderr,
                 "usage: crawler [--account N] [--depth D] [--max-states S] [--children K] [--seconds T] [--out DIR]\n"
                 "               [--exceptions FILE] [--to-mend FILE] [--no-open] [--strict]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
        const char* v = nullptr;
        if (arg == "--strict")
            o.strict = true;
        else if (arg == "--no-open")
            o.open = false;
        else if (!(v = value()))
            return usage();
        else if (arg == "--account")
            o.account = std::atoi(v);
        else if (arg == "--depth")
            o.depth = std::atoi(v);
        else if (arg == "--max-states")
            o.maxStates = std::atoi(v);
        else if (arg == "--children")
            o.children = std::atoi(v);
        else if (arg == "--seconds")
            o.seconds = std::atof(v);
        else if (arg == "--out")
            o.out = v;
        else if (arg == "--exceptions")
            o.exceptions = v;
        else if (arg == "--to-mend")
            o.toMend = v;
        else
            return usage();
    }
    if (o.account < 1 || static_cast<size_t>(o.account) > platform::sdk::developerAccounts().size())
        return usage();

    // Preferences and downloads go to a folder of the run's own.
    const fs::path home = fs::absolute(o.out) / "home";
    fs::create_directories(home);
    setenv("XDG_DATA_HOME", home.c_str(), 1);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    auto& settings = platform::Settings::instance();
    nlohmann::json doc = settings.document();
    doc["sdk"]["loginAccount"] = o.account;
    settings.setDocument(doc);

    // The client prints every request and reply: they go to a log of the run.
    fs::create_directories(o.out);
    if (!std::freopen((o.out + "/client.log").c_str(), "w", stdout))
        return 1;
    const std::string root = engine::sourceRoot();
    auto world = localserver::World::load(root + "/res/server/world.json");
    localserver::ChatServer chat;
    chat.enableWorld(world->chatOptions());
    chat.start(0);
    localserver::GameServer game;
    game.start(0);
    localserver::installBundledHandlers(game, world, {game.baseUrl(), chat.address()}, root);

    auto& director = engine::Director::instance();
    director.setBackend(std::make_unique<engine::HeadlessBackend>());
    net::attachToMainLoop();
    engine::FileUtils::instance().setDefaultResourceRoot(root);
    LoginLayer::setServerListURL(game.serverListUrl());
    ZUVORegisterScreenFamilies();
    ZUVORegisterMainLayer();

    int status = 0;
    {
        Crawler crawler(o);
        engine::setErrorHandler([](const std::string& message, const std::string&) {
            std::fprintf(stderr, "crawler: a callback failed: %s\n", message.c_str());
            gCallbackErrors.push_back(message);
        });
        status = crawler.run();
    }
    ZUVORequest::resetInstance();
    director.end();
    return status;
}
