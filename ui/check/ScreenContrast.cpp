/*
 * Measures the contrast of labels by drawing the scene twice, with and without them, and comparing
 * the pixels, then joins this with the other rules into one run. checkAll gathers the faults of
 * layout, popup frame, contrast and taps in that order. checkScreen and findFaults both build on
 * it and log what it finds before any exception is applied. They differ in the result: checkScreen
 * returns only unexcused faults, while findFaults returns all of them, each tied to the exception
 * that covers it, if there is one.
 */
#include "ScreenContrast.h"

#include <algorithm>
#include <cmath>

#include "engine/resource/FileUtils.h"
#include "engine/window/OffscreenCanvas.h"
#include "engine/scene/Label.h"
#include "ui/Widget.h"

namespace screen_check {

namespace {

using Pixel = engine::CanvasPixel;

// Rounds the box outwards to whole pixels, so x from 10.2 to 12.5 reads columns 10, 11 and 12. The
// same box gives the same count and order each time, which lets check() compare two drawings by
// index.
std::vector<Pixel> pixelsIn(const engine::OffscreenCanvas& canvas, const engine::Rect& box)
{
    std::vector<Pixel> out;
    for (int y = static_cast<int>(std::floor(box.minY())); y < static_cast<int>(std::ceil(box.maxY())); ++y)
        for (int x = static_cast<int>(std::floor(box.minX())); x < static_cast<int>(std::ceil(box.maxX())); ++x)
            out.push_back(canvas.at(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f));
    return out;
}

// An empty list gives black, as the divisor is held at 1 or more.
engine::Color3B mean(const std::vector<const Pixel*>& pixels)
{
    long r = 0, g = 0, b = 0;
    for (const Pixel* p : pixels)
        r += p->r, g += p->g, b += p->b;
    const long n = std::max<long>(1, static_cast<long>(pixels.size()));
    return {static_cast<uint8_t>(r / n), static_cast<uint8_t>(g / n), static_cast<uint8_t>(b / n)};
}

// Lifts the texts of a tree that are fading, and their fading parents, to
// full strength while it lives.
class FadedTexts {
public:
    explicit FadedTexts(engine::Node& scope) { lift(scope); }
    // Puts the opacities back on every way out of the scope. The nodes are held by plain pointer
    // and must outlive this object.
    ~FadedTexts()
    {
        for (auto it = lifted_.rbegin(); it != lifted_.rend(); ++it)
            it->first->setOpacity(it->second);
    }
    // A copy would restore the same nodes a second time, at a moment of its own.
    FadedTexts(const FadedTexts&) = delete;
    FadedTexts& operator=(const FadedTexts&) = delete;

private:
    void lift(engine::Node& node)
    {
        if (!node.isVisible())
            return;
        // Climbs from each label to the root, beyond the scope itself, because a fading parent may
        // dim the text too. Only nodes with running actions are lifted: a text that is faint and
        // at rest is judged as faint.
        if (dynamic_cast<engine::Label*>(&node))
            for (engine::Node* n = &node; n; n = n->parent())
                if (n->getOpacity() < 255 && n->getNumberOfRunningActions() > 0 &&
                    std::none_of(lifted_.begin(), lifted_.end(), [n](const auto& l) { return l.first == n; })) {
                    lifted_.emplace_back(n, n->getOpacity());
                    n->setOpacity(255);
                }
        for (const auto& child : node.children())
            lift(*child);
    }
    std::vector<std::pair<engine::Node*, uint8_t>> lifted_;
};

} // namespace

ContrastCheck::ContrastCheck(int width, int height)
    : canvas_(std::make_unique<engine::OffscreenCanvas>(width, height)), width_(static_cast<float>(width)),
      height_(static_cast<float>(height))
{
    canvas_->renderer().setClipQuery([](const engine::Node& node) { return ui::widgetClipRect(node); });
}

ContrastCheck::~ContrastCheck() = default;

std::vector<Fault> ContrastCheck::check(const engine::Ptr<engine::Node>& scene, const engine::Ptr<engine::Node>& scope,
                                        double least)
{
    auto& canvas = *canvas_;
    // A text that fades in and out (a blink, a popup coming in) is read at
    // its full strength, not at the moment the check happens to catch.
    const FadedTexts faded(*scope);
    // Labels off the window are the frame rule's.
    std::vector<std::pair<engine::Ptr<engine::Node>, engine::Rect>> labels;
    // Boxes are cut to the canvas, so that pixels are read only where something was drawn.
    for (auto& [label, box] : visibleLabels(scope)) {
        const float x0 = std::max(box.minX(), 0.f), y0 = std::max(box.minY(), 0.f);
        const float x1 = std::min(box.maxX(), width_), y1 = std::min(box.maxY(), height_);
        // A line a scroll view's edge cuts to a sliver is read once scrolled.
        const float tall = std::abs(label->convertToWorldSpace({0, label->getContentSize().height}).y -
                                    label->convertToWorldSpace({0, 0}).y);
        if (y1 - y0 < tall / 3)
            continue;
        if (x1 > x0 && y1 > y0)
            labels.emplace_back(label, engine::Rect(x0, y0, x1 - x0, y1 - y0));
    }
    canvas.draw(*scene);
    // The pixels must be copied out before the second drawing replaces them on the canvas.
    std::vector<std::vector<Pixel>> with;
    for (const auto& [label, box] : labels)
        with.push_back(pixelsIn(canvas, box));
    // All labels are hidden together, so one second drawing serves them all, and a label lying
    // behind another does not count as its background.
    for (const auto& [label, box] : labels)
        label->setVisible(false);
    canvas.draw(*scene);
    // Restoring to visible is right for each of them, as the list came from visibleLabels.
    for (const auto& [label, box] : labels)
        label->setVisible(true);

    std::vector<Fault> faults;
    for (size_t i = 0; i < labels.size(); ++i) {
        const auto& [label, box] = labels[i];
        const auto behind = pixelsIn(canvas, box);
        // The text's pixels: those it changes, the most changed third of them.
        std::vector<std::pair<int, size_t>> changed;
        for (size_t p = 0; p < behind.size(); ++p) {
            const Pixel &a = with[i][p], &b = behind[p];
            // The difference is summed over three channels: 10 in each makes 30 and is still
            // ignored as noise, 31 counts.
            const int d = std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
            if (d > 30)
                changed.emplace_back(d, p);
        }
        const std::string text = "\"" + static_cast<const engine::Label&>(*label).getString().substr(0, 40) + "\"";
        // With fewer than 4 changed pixels there is no ink to measure, so this is a fault of its
        // own and no ratio is worked out.
        if (changed.size() < 4) {
            // A picture drawn over the text is named, as the cause to excuse or mend.
            std::string detail = text + " leaves no mark on what lies behind it";
            if (auto over = hiddenUnder(*label, {box.midX(), box.midY()}, nullptr))
                detail += ", under " + *over;
            faults.push_back({Rule::Contrast, pathOf(*label), detail});
            continue;
        }
        // An outlined text reads by its fill against its outline: the
        // lightest and the darkest of its pixels.
        std::vector<size_t> byLight;
        // Takes all changed pixels now, before `changed` is cut to a third below.
        for (const auto& [d, p] : changed)
            byLight.push_back(p);
        // A rough whole-number brightness, green weighing most. It only ranks the pixels; the
        // ratio itself comes from contrastRatio.
        auto light = [&](size_t p) { return with[i][p].r * 2 + with[i][p].g * 7 + with[i][p].b; };
        std::sort(byLight.begin(), byLight.end(), [&](size_t a, size_t b) { return light(a) > light(b); });
        // Of 60 changed pixels the 10 lightest and the 10 darkest are averaged, which keeps one
        // stray pixel from deciding. At least one is taken from each end.
        const size_t tail = std::max<size_t>(1, byLight.size() / 6);
        std::vector<const Pixel*> lightest, darkest;
        for (size_t k = 0; k < tail; ++k) {
            lightest.push_back(&with[i][byLight[k]]);
            darkest.push_back(&with[i][byLight[byLight.size() - 1 - k]]);
        }
        std::sort(changed.begin(), changed.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
        // The most changed pixels are the core of the strokes, while blended edges change less and
        // would pull the ink towards the ground. Of 60, 20 stay.
        changed.resize(std::max<size_t>(1, changed.size() / 3));
        std::vector<const Pixel*> fg, bg;
        for (const auto& [d, p] : changed) {
            fg.push_back(&with[i][p]);
            bg.push_back(&behind[p]);
        }
        const engine::Color3B ink = mean(fg), ground = mean(bg);
        // The better of the two readings counts, so a white text with a black outline passes on a
        // white ground, where fill against ground alone would fail.
        const double ratio = std::max(contrastRatio(ink, ground), contrastRatio(mean(lightest), mean(darkest)));
        if (ratio < least) {
            auto rgb = [](engine::Color3B c) {
                return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
            };
            char figure[16];
            std::snprintf(figure, sizeof figure, "%.2f", ratio);
            faults.push_back({Rule::Contrast, pathOf(*label),
                              text + " in " + rgb(ink) + " on " + rgb(ground) + ": " + figure + " : 1"});
        }
    }
    return faults;
}

const std::vector<Exception>& meantExceptions()
{
    // Read once, at the first call. Later changes to the file are not seen while the program runs,
    // and pointers into the list stay valid.
    static const std::vector<Exception> list =
        readExceptions(engine::FileUtils::instance().defaultResourceRoot() + "res/check/exceptions.txt");
    return list;
}

const std::vector<Exception>& toMend()
{
    static const std::vector<Exception> list =
        readExceptions(engine::FileUtils::instance().defaultResourceRoot() + "res/check/to_mend.txt");
    return list;
}

std::vector<Fault> checkAll(const engine::Ptr<engine::Node>& scope, engine::Rect frame, bool contrast, bool popup)
{
    auto faults = checkLayout(scope, frame);
    if (popup)
        for (auto& f : checkPopupFrame(scope, frame))
            faults.push_back(std::move(f));
    // Before the taps: a tap's touch began may already act (a prompt over
    // the screen), and the labels are read as the screen opens.
    if (contrast) {
        // One canvas is made at the first contrast check and reused by every later one.
        static ContrastCheck drawn(640, 1136);
        engine::Node* root = scope.get();
        while (root->parent())
            root = root->parent();
        // The frame drawn at the canvas's origin (a wide window puts it off
        // the world's).
        const engine::Vec2 at = root->getPosition();
        // With the frame's origin at x = -100 the root moves 100 to the right. The label boxes are
        // worked out inside check(), after this move, so they agree with the canvas. The old
        // position must be set back before the taps, which press at world points.
        root->setPosition({at.x - frame.origin.x, at.y - frame.origin.y});
        auto found = drawn.check(root->shared_from_this(), scope);
        root->setPosition(at);
        for (auto& f : found)
            faults.push_back(std::move(f));
    }
    for (auto& f : checkTaps(scope))
        faults.push_back(std::move(f));
    return faults;
}

std::vector<Fault> checkScreen(const engine::Ptr<engine::Node>& scope, engine::Rect frame, const std::string& screen,
                               const std::vector<Exception>& exceptions, bool contrast, bool popup)
{
    auto all = exceptions;
    all.insert(all.end(), toMend().begin(), toMend().end());
    const auto faults = checkAll(scope, frame, contrast, popup);
    // Logs the full list, excused faults too, so that an exception still in use can be told from a
    // stale one.
    logFaults(faults, screen);
    return unexcused(faults, screen, all);
}

std::vector<Finding> findFaults(const engine::Ptr<engine::Node>& scope, engine::Rect frame, const std::string& screen,
                                bool contrast, bool popup)
{
    std::vector<Finding> out;
    auto faults = checkAll(scope, frame, contrast, popup);
    logFaults(faults, screen);
    for (auto& f : faults) {
        Finding finding{std::move(f), screen};
        // Reads the fault from `finding`, as `f` has just been moved from. A fault covered by both
        // lists counts as meant, and `toMend` is looked up only when nothing in the first list
        // fits.
        finding.meant = excuse(finding.fault, screen, meantExceptions());
        if (!finding.meant)
            finding.toMend = excuse(finding.fault, screen, toMend());
        out.push_back(std::move(finding));
    }
    return out;
}

std::string describe(const Finding& finding)
{
    const Fault& f = finding.fault;
    std::string line = std::string("[") + ruleName(f.rule) + "] " + finding.screen + " | " + f.node + ": " + f.detail;
    // A finding that no exception covers gets no suffix.
    if (finding.meant)
        line += " (meant: " + finding.meant->reason + ")";
    else if (finding.toMend)
        line += " (to mend: " + finding.toMend->reason + ")";
    return line;
}

// The order of the colours does not matter. Black against white gives 1.05 / 0.05 = 21, and equal
// colours give 1. The added 0.05 also keeps the divisor above zero for black.
double contrastRatio(engine::Color3B a, engine::Color3B b)
{
    auto luminance = [](engine::Color3B c) {
        auto channel = [](uint8_t v) {
            const double s = v / 255.0;
            // Undoes the sRGB curve, since luminance has to be summed from linear light.
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace screen_check
