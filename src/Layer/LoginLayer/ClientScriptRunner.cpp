// The script's runner: the screen a check judges, the guide steps and the
// steps of a script run frame by frame.
#include "Layer/LoginLayer/ClientCommandLine.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <iterator>
#include <cstdint>

#include "Layer/LoginLayer/LoginLayer.h"
#include "Layer/MainLayer/MainLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/ChatPanelService.h"
#include "Singleton/Services/GuideService.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Scene.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ImageView.h"
#include "ui/Widget.h"
#include "ui/TextInputFocus.h"

namespace {

// A popup: what closing every popup takes away (MainLayer::closeAllPopWindow),
// but prompts and the loading overlay that come and go by themselves; and the
// equipment chooser, which closing all keeps for its content layer's tag.
// `main` is the main layer the node lies on, if it does.
bool isPopup(const engine::Node& node, const MainLayer* main)
{
    // A hidden node or one without children shows nothing to judge, so an empty holder layer never
    // hides the screen beneath it from the check.
    if (!node.isVisible() || node.children().empty())
        return false;
    const int64_t tag = node.getTag();
    const std::string& name = node.getName();
    // On the main layer the test works by exclusion: whatever is not a content layer, a bar, the
    // chat, the background or the back button counts as a popup. A new permanent child of that
    // layer must be added here, or it is taken for a popup as soon as it is visible and has
    // children.
    if (main)
        return !main->isContentLayer(node) && tag != MainScreen::kTopBarTag && tag != MainScreen::kBottomBarTag &&
               tag != MainScreen::kChatTag && name != "MainBg" && name != "BackButton";
    // GuideLayer is left out because clientCheckedScreen tells of it in the screen's name and does
    // not make it the scope.
    return tag != RootLayer::kTag && tag != MainLayer::kLoadingTag && tag != MainLayer::kPromptTag &&
           name != "GuideLayer" && name != "TouchLayer" && name != "IPAD_BORDER";
}

std::string popupName(const engine::Node& popup)
{
    if (!popup.getName().empty())
        return popup.getName();
    const std::string d = popup.describe();
    // Without a name the first word of the description serves: "Layout tag 5" gives "Layout". With
    // no space in it, find returns npos and substr keeps the whole text.
    return d.substr(0, d.find(' '));
}

// A widget that takes the taps on it.
bool tapTaker(const engine::Node& node)
{
    auto* w = dynamic_cast<const ui::Widget*>(&node);
    return w && w->isTouchEnabled() && w->isEnabled() && node.isVisibleInTree();
}

// A control a player taps: a button, a check box or a touchable picture.
bool control(const engine::Node& node)
{
    // A plain touchable widget, such as a layout that only swallows taps, is no control, though it
    // can cover the frame. The shown box must exist too, so a button scrolled out of its clipping
    // view does not count.
    return tapTaker(node) && (dynamic_cast<const ui::Button*>(&node) || dynamic_cast<const ui::CheckBox*>(&node) ||
                              dynamic_cast<const ui::ImageView*>(&node)) && clientShownBox(node).has_value();
}

// Depth first, the node itself included, stopping at the first match. A hidden node ends its whole
// branch, whatever its children's own flags say.
bool anyUnder(const engine::Node& node, const std::function<bool(const engine::Node&)>& want)
{
    if (!node.isVisible())
        return false;
    if (want(node))
        return true;
    for (const auto& child : node.children())
        if (anyUnder(*child, want))
            return true;
    return false;
}

bool coversFrame(const engine::Node& n, engine::Rect frame)
{
    if (!tapTaker(n))
        return false;
    const auto box = clientShownBox(n);
    return box && box->origin.x <= frame.origin.x + 1 && box->origin.y <= frame.origin.y + 1 &&
           box->maxX() >= frame.maxX() - 1 && box->maxY() >= frame.maxY() - 1;
}

} // namespace

// Goes down one level a turn, into the topmost child that holds a frame-covering tap taker, and
// remembers the last one that had controls beneath it. A null or hidden content skips the loop and
// gives null.
engine::Ptr<engine::Node> clientContentPanel(const engine::Ptr<engine::Node>& content, engine::Rect frame)
{
    auto covers = [&frame](const engine::Node& n) { return coversFrame(n, frame); };
    auto holdsControls = [](const auto& k) { return anyUnder(*k, control); };
    // The deepest such panel: one a panel opens over its own controls (the
    // camp panel's garrison editor on the battle screen) covers them too.
    engine::Ptr<engine::Node> found;
    for (engine::Ptr<engine::Node> scope = content; scope && scope->isVisible();) {
        // The topmost child that takes every tap; an effect drawn over it
        // (a guide's hand) holds no control.
        const auto& kids = scope->children();
        auto top = std::find_if(kids.rbegin(), kids.rend(), [&](const auto& k) { return anyUnder(*k, covers); });
        // A control drawn above the covering child can still be tapped, so the panel below it is
        // not all the player has, and the descent ends with what was found so far.
        if (top == kids.rend() || std::any_of(kids.rbegin(), top, holdsControls))
            break;
        // base() of a reverse iterator points one past its element, so prev brings it back. With
        // children page, panel, hand and top on the panel, base() is the hand, prev the panel, and
        // the range before it holds just the page.
        const auto panel = std::prev(top.base());
        // A covering child with no controls beneath it is only a wrapper: the walk goes through it
        // without taking it as the panel.
        if (std::any_of(kids.begin(), panel, holdsControls))
            found = *panel;
        scope = *panel;
    }
    return found ? clientCoveringPanel(found, frame) : nullptr;
}

// Stricter than the walk for content screens: only the last visible child is considered, so an
// effect drawn over the panel ends the search. The popup must not be null, as it is dereferenced
// at once; the result is then never null either.
engine::Ptr<engine::Node> clientCoveringPanel(const engine::Ptr<engine::Node>& popup, engine::Rect frame)
{
    auto covers = [&frame](const engine::Node& n) { return coversFrame(n, frame); };
    engine::Ptr<engine::Node> scope = popup;
    for (;;) {
        // Children are kept in drawing order.
        const auto& kids = scope->children();
        auto last = std::find_if(kids.rbegin(), kids.rend(), [](const auto& k) { return k->isVisible(); });
        if (last == kids.rend() || !anyUnder(**last, covers))
            return scope;
        const auto beneath = std::prev(last.base());
        // Hidden children beneath count for nothing here, as anyUnder drops them. With no control
        // left beneath, the child is just the popup's own body and the popup stays the scope.
        if (std::none_of(kids.begin(), beneath, [&](const auto& k) { return anyUnder(*k, control); }))
            return scope;
        scope = *last;
    }
}

std::optional<CheckedScreen> clientCheckedScreen()
{
    auto scene = engine::Director::instance().runningScene();
    auto root = ZUVORootLayer();
    if (!scene || !root || root->parent() != scene.get())
        return std::nullopt;
    // Only the origin is converted; the size stays the design's. A root at (20, 0) in the world
    // gives a frame from x 20 to 660.
    const engine::Rect frame{root->convertToWorldSpace({0, 0}), {640, 1136}};
    // The last drawn: the scene's own popups over the root layer's.
    auto* main = dynamic_cast<MainLayer*>(root.get());
    // Each match replaces the one before, so the last drawn wins, and the loop over the scene's
    // children comes second to let its popups win over the root layer's.
    engine::Ptr<engine::Node> top;
    if (main)
        for (const auto& child : root->children())
            if (isPopup(*child, main) || ZUVOService<ChatPanelService>().isPanelOpen(*child))
                top = child;
    // Children before the root are drawn beneath it and cannot be on top, so they are passed over
    // until the root's turn.
    bool pastRoot = false;
    for (const auto& child : scene->children()) {
        pastRoot = pastRoot || child == root;
        if (pastRoot && isPopup(*child, nullptr))
            top = child;
    }
    // The guide's mask takes every tap but the one its step points at.
    auto guide = scene->getChildByName("GuideLayer");
    const std::string under = guide && guide->isVisible() ? " under the guide" : "";
    if (top) {
        // The name is read after narrowing, so a panel opened inside a popup is reported under its
        // own name. A content screen's panel, further down, keeps the screen's name instead.
        top = clientCoveringPanel(top, frame);
        return CheckedScreen{top, popupName(*top) + under, frame, true};
    }
    if (main) {
        const int id = main->getLayerIndex();
        const ScreenEntry* entry = ZUVOScreens().find(id);
        const std::string name = std::to_string(id) + " " + (entry ? entry->className : "MainLayer") + under;
        // Without such a panel the scope is the whole root, which brings the bars into the check
        // along with the content screen.
        if (auto panel = clientContentPanel(main->contentLayer(id), frame))
            return CheckedScreen{panel, name, frame};
        return CheckedScreen{root, name, frame};
    }
    return CheckedScreen{root, (dynamic_cast<LoginLayer*>(root.get()) ? "LoginLayer" : popupName(*root)) + under, frame};
}

ClientScriptRunner::ClientScriptRunner(std::vector<ScriptStep> steps, Screenshot screenshot, Check check,
                                       bool checkScreenshots)
    : steps_(std::move(steps))
    , screenshot_(std::move(screenshot))
    , check_(std::move(check))
    , checkScreenshots_(checkScreenshots)
{
}

void ClientScriptRunner::update(double dt)
{
    // Steps that take no time run together; a wait ends the frame.
    while (!finished()) {
        // False means either still waiting or failed. In both cases next_ stays on this step;
        // after a failure finished() is true through failed_, so later calls do nothing.
        if (!runStep(steps_[next_], dt))
            return;
        ++next_;
        waited_ = 0;
        // The frame's time is spent by the step that ended, and any excess is dropped. With frames
        // of 0.02 s, "wait 0.05" ends in the third frame, and a wait after it starts from 0, not
        // 0.01.
        dt = 0;
    }
}

namespace {

// The form "M,S" of the script's argument, which runGuideStep compares as text. With no step on
// screen it gives "0,0".
std::string stepName(std::pair<int, int> step) { return std::to_string(step.first) + "," + std::to_string(step.second); }

// Taps at that point; says what the touch reached (the first node whose
// listener claimed it, empty for none) and whether that is a usable control.
// The check judges that node before the touch ends.
std::string tapAt(engine::Vec2 at, bool overlayTakes, bool& usable, const ClientScriptRunner::GuideCheck& check,
                  std::vector<std::string>& faults)
{
    auto& dispatcher = engine::Director::instance().eventDispatcher();
    dispatcher.dispatchTouch(engine::TouchPhase::Began, at);
    // The claimers are read while the touch is down, and the description is copied into a string
    // before it ends, since the end of a touch can run handlers that remove the node.
    const std::vector<engine::Node*> claimers = dispatcher.touchClaimers();
    std::string what;
    usable = false;
    if (!claimers.empty()) {
        const engine::Node* first = claimers.front();
        what = first->describe() + " \"" + first->getName() + "\"";
        const auto* widget = dynamic_cast<const ui::Widget*>(first);
        // A claimer that is no widget has no enabled or bright state to test, so it passes here
        // and is judged only by whether it lies on the overlay.
        usable = !widget || (widget->isEnabled() && widget->isBright() && widget->isTouchEnabled());
        bool onOverlay = false;
        for (const engine::Node* n = first; n; n = n->parent())
            onOverlay = onOverlay || n->getName() == "GuideLayer";
        // A step that takes a tap anywhere must be claimed by the guide's own layer; otherwise the
        // touch must have gone through the hole to a node outside it.
        usable = usable && onOverlay == overlayTakes;
        if (check && usable && !overlayTakes)
            faults = check(*first, at);
    }
    dispatcher.dispatchTouch(engine::TouchPhase::Ended, at);
    return what;
}

} // namespace

bool ClientScriptRunner::runGuideStep(const ScriptStep& step, double dt)
{
    GuideService& guide = ZUVOService<GuideService>();
    const std::optional<GuideShownStep> shown = guide.shownStep();
    const std::pair<int, int> now = shown ? std::pair{shown->guide, shown->step} : std::pair{0, 0};
    // A change of step restarts both clocks, so the time limit holds for each step shown, not for
    // the whole run: with 60 s, ten steps of 20 s each pass. The guide going away, (0,0), counts
    // as a change too.
    if (now != guideShown_) {
        guideShown_ = now;
        guideShownFor_ = 0;
        waited_ = 0;
    } else {
        guideShownFor_ += dt;
    }
    // Every main guide finished (before the login the count is none of them).
    if (step.argument == "done" && !shown && guide.guideStep() == GuideService::kLastMainGuide &&
        guide.mainGuide() > GuideService::kLastMainGuide)
        return true;
    // Tested before the tap, so the step named is left on screen untapped for the script's next
    // line.
    if (!step.argument.empty() && step.argument == stepName(now))
        return true;
    // A player taps once the step has settled (popups and bars end their
    // entrance first).
    constexpr double kSettle = 0.5;
    // One tap for each step shown. guideTapped_ outlives the script step, so a second bare "guide"
    // does not tap the same step again but waits for a new one.
    if (shown && shown->waitsForTouch && now != guideTapped_ && guideShownFor_ >= kSettle) {
        guideTapped_ = now;
        bool usable = false;
        std::vector<std::string> faults;
        const std::string reached = tapAt(shown->touchAt, shown->anywhere, usable, guideCheck_, faults);
        std::printf("script: guide step %s tapped at (%g,%g)%s%s\n", stepName(now).c_str(), shown->touchAt.x,
                    shown->touchAt.y, reached.empty() ? "" : " on ", reached.c_str());
        std::fflush(stdout);
        if (reached.empty())
            return fail(step, "the touch of guide step " + stepName(now) + " reaches nothing");
        if (!usable)
            return fail(step, "the touch of guide step " + stepName(now) + " reaches no usable control: " + reached);
        for (const auto& fault : faults)
            std::fprintf(stderr, "script: guide step %s points amiss: %s\n", stepName(now).c_str(), fault.c_str());
        if (!faults.empty())
            return fail(step, "guide step " + stepName(now) + " points amiss at " + reached);
        waited_ = 0;
        // A bare "guide" is done with its tap; with a target it goes on next frame, its time limit
        // counted afresh from the tap.
        return step.argument.empty();
    }
    // Time spent settling counts as well, so a limit under kSettle runs out before a newly shown
    // step is tapped.
    waited_ += dt;
    if (waited_ > step.seconds)
        return fail(step, "the guide stays at step " + stepName(now) + (shown && !shown->waitsForTouch ? " (waiting for no touch)" : "") +
                              " for " + std::to_string(step.seconds) + " s; finished guides: " +
                              std::to_string(guide.guideStep()));
    return false;
}

// Returns false so that a caller can fail and leave in one statement; failed_ is what ends the
// run.
bool ClientScriptRunner::fail(const ScriptStep& step, const std::string& why)
{
    std::fprintf(stderr, "script line %d: %s\n", step.line, why.c_str());
    failed_ = true;
    return false;
}

bool ClientScriptRunner::runStep(const ScriptStep& step, double dt)
{
    // Hides the member of the same name and binds the step, so the cases below pass only the
    // reason.
    auto fail = [&](const std::string& why) {
        std::fprintf(stderr, "script line %d: %s\n", step.line, why.c_str());
        failed_ = true;
        return false;
    };
    // Fetched anew for each step, so paths follow a change of scene made by an earlier step.
    auto scene = engine::Director::instance().runningScene();
    // Only Wait, WaitFor and Guide may return false without failing; the other kinds finish or
    // fail within one call.
    switch (step.kind) {
    case ScriptStep::Kind::Wait:
        waited_ += dt;
        return waited_ >= step.seconds;
    case ScriptStep::Kind::WaitFor: {
        auto node = clientNodeAtPath(scene, step.argument);
        if (node && node->isVisible())
            return true;
        // The node is looked for before the time is counted, so even a limit of 0 gives it one
        // look.
        waited_ += dt;
        if (waited_ > step.seconds)
            return fail("no visible node at \"" + step.argument + "\" after " + std::to_string(step.seconds) + " s");
        return false;
    }
    case ScriptStep::Kind::Tap: {
        auto node = clientNodeAtPath(scene, step.argument);
        if (!node)
            return fail("no node at \"" + step.argument + "\"");
        clientTap(*node);
        return true;
    }
    // One look and no waiting: a missing or hidden node is passed over, for dialogs that may or
    // may not come up.
    case ScriptStep::Kind::TapIfShown: {
        auto node = clientNodeAtPath(scene, step.argument);
        if (node && node->isVisible())
            clientTap(*node);
        return true;
    }
    case ScriptStep::Kind::Drag: {
        auto node = clientNodeAtPath(scene, step.argument);
        if (!node)
            return fail("no node at \"" + step.argument + "\"");
        clientDrag(*node, step.dx, step.dy);
        return true;
    }
    case ScriptStep::Kind::Type:
        ui::TextInputFocus::instance().typeText(step.argument);
        return true;
    case ScriptStep::Kind::Return:
        ui::TextInputFocus::instance().pressReturn();
        return true;
    case ScriptStep::Kind::Screenshot: {
        if (!screenshot_ || !screenshot_(step.argument))
            return fail("cannot save the screenshot \"" + step.argument + "\"");
        // The check runs after the picture is saved, so a failing screen still leaves its file. It
        // prints its faults even when checkScreenshots_ does not let them fail the step.
        const size_t left = check_ ? check_("screenshot " + step.argument, false) : 0;
        if (checkScreenshots_ && left > 0)
            return fail("the screenshot \"" + step.argument + "\" shows " + std::to_string(left) +
                        " faults nothing excuses");
        return true;
    }
    case ScriptStep::Kind::Check: {
        if (!check_)
            return fail("this build has no screen check");
        const size_t left = check_("check", step.argument == "report");
        if (step.argument != "report" && left > 0)
            return fail("the screen check finds " + std::to_string(left) + " faults nothing excuses");
        return true;
    }
    case ScriptStep::Kind::Dump:
        if (!clientWriteDump(step.argument))
            return fail("cannot write the dump \"" + step.argument + "\"");
        return true;
    case ScriptStep::Kind::Guide: return runGuideStep(step, dt);
    case ScriptStep::Kind::Open: {
        std::string why;
        if (!clientOpen(step.argument, step.popupKind, why))
            return fail(why);
        return true;
    }
    }
    return true;
}
