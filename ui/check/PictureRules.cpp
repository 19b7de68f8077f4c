/*
 * Looks for text or pictures buried under later pictures, and for pictures of one colour, by
 * sampling pixels at points in world space. The index of a node in sceneInDrawingOrder stands for
 * its depth: a higher index is drawn later and lies on top. Each rule first narrows the nodes by
 * what shows and where their boxes meet, and only then asks hiding() or texelAt() about points.
 * decodePictures() therefore runs ahead of those pixel queries in each entry point. The check
 * functions append to the caller's fault list and leave what it holds, while hiddenUnder answers
 * for one node at one point.
 */
#include "PictureRules.h"

#include <algorithm>
#include <cstdio>

#include "CheckArt.h"
#include "engine/scene/Sprite.h"
#include "ui/Widget.h"

namespace screen_check {

namespace detail {

namespace {

// The points of a grid of n x n over a world rectangle.
std::vector<Vec2> grid(const Rect& box, int n)
{
    // Points sit at cell centres, never on the edge, where a pixel may be half blended. With n = 6
    // and a box 60 wide the columns fall 5, 15, ... 55 from its left side.
    std::vector<Vec2> points;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            points.push_back({box.minX() + box.size.width * (static_cast<float>(i) + 0.5f) / static_cast<float>(n),
                              box.minY() + box.size.height * (static_cast<float>(j) + 0.5f) / static_cast<float>(n)});
    return points;
}

// A text the player reads, a label or the caption a picture of the art set
// carries, with the pictures drawn after it over its box that are no part
// of it.
struct CoverableText {
    const Node* node; // the label, or the picture with the caption
    Rect box;         // world, as far as it shows
    std::string words;
    std::vector<const Node*> covers;
};

std::vector<CoverableText> coverableTexts(const Ptr<Node>& scope)
{
    // The order is taken over the whole scene, since a picture outside the scope may still be
    // drawn over a text inside it.
    const auto order = sceneInDrawingOrder(sceneOf(*scope));
    std::vector<CoverableText> texts;
    // Index in `order` of the text at the same place in `texts`. The two grow together, so a push
    // to one needs a push to the other.
    std::vector<size_t> at;
    for (size_t i = 0; i < order.size(); ++i) {
        const Node& n = *order[i];
        if ((&n != scope.get() && !isAncestor(*scope, n)) || !shows(n))
            continue;
        std::optional<Rect> box;
        std::string words;
        if (isLabel(n)) {
            const auto& label = static_cast<const Label&>(n);
            box = unclipped(n, worldBox(n, textBox(label)));
            if (box)
                box = core({&n, *box, true});
            words = label.getString();
        } else if (auto caption = isPicture(n) ? captionOf(shownPicture(n)) : std::nullopt) {
            // A stretched picture stretches its caption with it.
            auto* sprite = dynamic_cast<const engine::Sprite*>(&n);
            // The caption's box is in the picture's own coordinates. A picture 100 wide drawn 150
            // wide gives kx = 1.5, so a caption at x 20 and 40 wide lands at 30 and 60 wide. A
            // side of zero keeps the scale at 1 rather than dividing by it.
            const auto picture = sprite ? sprite->getTextureRect().size : n.getContentSize();
            const auto content = n.getContentSize();
            const float kx = picture.width > 0 ? content.width / picture.width : 1;
            const float ky = picture.height > 0 ? content.height / picture.height : 1;
            const Rect& c = caption->box;
            box = unclipped(n, worldBox(n, Rect(c.minX() * kx, c.minY() * ky, c.size.width * kx, c.size.height * ky)));
            words = caption->words;
        }
        // Also drops nodes that are neither a label nor a captioned picture, as their box was
        // never set.
        if (!box || box->size.width <= 0 || box->size.height <= 0)
            continue;
        texts.push_back({&n, *box, words, {}});
        at.push_back(i);
    }
    for (size_t t = 0; t < texts.size(); ++t) {
        const Node& text = *texts[t].node;
        // Only what is drawn later can cover the text, so the search starts just past its own
        // index.
        for (size_t j = at[t] + 1; j < order.size(); ++j) {
            const Node& n = *order[j];
            if (!isPicture(n) || !shows(n) || isAncestor(n, text))
                continue;
            // The other pictures of the same widget are its own.
            if (n.parent() == text.parent() && ui::Widget::isOwnRenderer(n) && ui::Widget::isOwnRenderer(text))
                continue;
            auto box = unclipped(n, worldBox(n));
            // Meeting boxes make a picture a candidate only. Its pixels may be clear there, which
            // checkCovers settles point by point.
            if (box && intersection(*box, texts[t].box))
                texts[t].covers.push_back(&n);
        }
    }
    // Uncovered texts go only now: erasing inside the loop would shift `texts` against `at`.
    std::erase_if(texts, [](const CoverableText& t) { return t.covers.empty(); });
    return texts;
}

} // namespace

void checkPictures(const Ptr<Node>& scope, const Rect& frame, std::vector<Fault>& faults)
{
    decodePictures();
    const auto order = sceneInDrawingOrder(sceneOf(*scope));
    struct Shown {
        const Node* node;
        Rect box;
        // Index in the drawing order of the scene, compared below to tell which of two pictures is
        // on top.
        size_t at;
    };
    std::vector<Shown> pictures;
    for (size_t i = 0; i < order.size(); ++i) {
        const Node& n = *order[i];
        if (&n != scope.get() && !isAncestor(*scope, n))
            continue;
        // Both sides of each later comparison come from this list, so a cover from outside the
        // scope is not seen by this rule.
        const auto box = unclipped(n, worldBox(n));
        if (box && intersection(*box, frame) && judgedPicture(n, *box))
            pictures.push_back({&n, *box, i});
    }
    // The widget a picture is drawn for: the widget it renders, else itself.
    auto owner = [](const Node& picture) {
        // Two pictures rendered by one widget get the same owner, which lets the test below see
        // them as parts of one design.
        const Node* n = &picture;
        if (ui::Widget::isOwnRenderer(picture) && picture.parent())
            n = picture.parent();
        return n;
    };
    // Frames and backdrops stacked on one another hide nothing a player misses.
    auto stacked = [](const Node& picture) {
        // A picture whose kind is not in the table counts as one worth seeing, and so is judged.
        const auto& kinds = pictureKinds();
        const auto kind = kinds.find(shownPicture(picture));
        return kind != kinds.end() && (kind->second == "slot" || kind->second == "panel" ||
                                       kind->second == "background" || kind->second == "ring" ||
                                       kind->second == "bar" || kind->second == "scenery");
    };
    for (const auto& under : pictures)
        for (const auto& over : pictures) {
            // The test depends on `under` alone, so it ends the inner loop at once and moves on to
            // the next picture.
            if (stacked(*under.node))
                break;
            // A widget's pictures under those of its own parts are its own design.
            const Node* mine = owner(*under.node);
            // A frame of about its size, not a panel opened over the screen
            // (the screen under a panel is the panel's to judge).
            const float area = under.box.size.width * under.box.size.height;
            // For a 40 x 40 picture the area is 1600, so a cover of up to 4800 is compared, while
            // one of 100 x 100 is passed over as a panel.
            if (over.at <= under.at || !inside(under.box, over.box, 2) || isAncestor(*over.node, *under.node) ||
                mine == over.node || isAncestor(*mine, *over.node) ||
                over.box.size.width * over.box.size.height > 3 * area)
                continue;
            int opaque = 0, hidden = 0;
            for (const Vec2& at : grid(under.box, 6)) {
                // Points where the lower picture itself is mostly clear prove nothing, so
                // transparent corners neither count for nor against it.
                if (hiding(*under.node, at) < 0.5f)
                    continue;
                ++opaque;
                hidden += hiding(*over.node, at) >= 0.9f;
            }
            // Of the 36 points at least 9 must be opaque, and the cover must hide every one of
            // them. A single opaque point showing through clears the picture.
            if (opaque >= 9 && hidden == opaque) {
                faults.push_back({Rule::PictureUncovered, pathOf(*under.node),
                                  shownPicture(*under.node) + " at " + rectText(under.box) + " is wholly hidden under " +
                                      pathOf(*over.node) + " (" + shownPicture(*over.node) + ")"});
                // One fault for a hidden picture is enough, even when several others cover it.
                break;
            }
        }
}

void checkCovers(const Ptr<Node>& scope, const Rect& frame, std::vector<Fault>& faults, double most)
{
    auto texts = coverableTexts(scope);
    if (texts.empty())
        return;
    decodePictures();
    for (auto& t : texts) {
        // What lies off the frame is the frame rules'.
        const auto shown = intersection(t.box, frame);
        if (!shown)
            continue;
        // From here the share and the message speak only of the part inside the frame.
        t.box = *shown;
        size_t points = 0, hidden = 0;
        // For each cover, the points where it hides half or more on its own. It serves the
        // message, not the verdict.
        std::vector<size_t> by(t.covers.size());
        // One sample for each world unit: a box from 0 to 10 is read at 0.5, 1.5, ... 9.5.
        for (float y = t.box.minY() + 0.5f; y < t.box.maxY(); y += 1)
            for (float x = t.box.minX() + 0.5f; x < t.box.maxX(); x += 1) {
                ++points;
                float clear = 1;
                for (size_t c = 0; c < t.covers.size(); ++c) {
                    const float h = hiding(*t.covers[c], {x, y});
                    by[c] += h >= 0.5f;
                    // Covers add up, as the parts they let through are multiplied. Two that each
                    // hide 0.3 leave 0.7 x 0.7 = 0.49, so the point is hidden though neither
                    // reaches 0.5 and `by` stays at zero for both.
                    clear *= 1 - h;
                }
                hidden += clear <= 0.5f;
            }
        // A box too thin to hold a sample point has a share of 0 and raises no fault.
        const double share = points ? static_cast<double>(hidden) / static_cast<double>(points) : 0;
        // A share equal to the limit still passes: at 0.15, 30 hidden points of 200 are let
        // through and 31 are not.
        if (share <= most)
            continue;
        std::string under;
        // Stops adding paths once the list holds 200 characters. It can stay empty when only the
        // covers together hide the text, hence the general wording used below.
        for (size_t c = 0; c < t.covers.size(); ++c)
            if (by[c] > 0 && under.size() < 200)
                under += (under.empty() ? "" : ", ") + pathOf(*t.covers[c]);
        char figure[16];
        std::snprintf(figure, sizeof figure, "%.0f%%", share * 100);
        faults.push_back({Rule::TextUncovered, pathOf(*t.node),
                          "\"" + t.words.substr(0, 40) + "\" at " + rectText(t.box) + " is " + figure + " hidden under " +
                              (under.empty() ? "pictures over it" : under)});
    }
}

void checkFlatPictures(const Ptr<Node>& scope, const Rect& frame, std::vector<Fault>& faults)
{
    decodePictures();
    std::vector<const Node*> pictures;
    collect(*scope, isPicture, pictures);
    for (const Node* p : pictures) {
        const auto box = unclipped(*p, worldBox(*p));
        if (!box || !intersection(*box, frame) || !judgedPicture(*p, *box) || !thingPicture(*p))
            continue;
        int opaque = 0;
        // Started at the opposite ends, so that the first opaque texel sets both bounds.
        int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
        bool unread = false;
        // Fine enough to meet an outline or a symbol's strokes.
        const int n = std::clamp(static_cast<int>(std::max(box->size.width, box->size.height) / 2), 8, 48);
        for (const Vec2& at : grid(*box, n)) {
            const auto texel = texelAt(*p, at);
            if (!texel)
                continue;
            // One texel without colour data drops the whole picture, since a verdict on the rest
            // could be wrong.
            if (!texel->rgba) {
                unread = true;
                break;
            }
            if (texel->rgba[3] < 128)
                continue;
            ++opaque;
            for (int c = 0; c < 3; ++c)
                low[c] = std::min<int>(low[c], texel->rgba[c]), high[c] = std::max<int>(high[c], texel->rgba[c]);
        }
        // A good part of the picture shows, all of it one colour.
        if (unread || opaque < n * n / 8)
            continue;
        // The widest range among the three channels. A range of up to 12 still counts as one
        // colour, so slight shading does not save a picture.
        int spread = 0;
        for (int c = 0; c < 3; ++c)
            spread = std::max(spread, high[c] - low[c]);
        if (spread > 12)
            continue;
        faults.push_back({Rule::PictureNotFlat, pathOf(*p),
                          shownPicture(*p) + " at " + rectText(*box) + " is one flat colour " + std::to_string(low[0]) +
                              "," + std::to_string(low[1]) + "," + std::to_string(low[2])});
    }
}

} // namespace detail

using namespace detail;

std::optional<std::string> hiddenUnder(const Node& node, Vec2 at, const Node* above)
{
    decodePictures();
    const auto order = sceneInDrawingOrder(sceneOf(node));
    // After the node and every part of it.
    size_t last = order.size();
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == &node || isAncestor(node, *order[i]))
            last = i;
    // `last` still at its starting value means the node was not found in the scene's order, so
    // nothing can be said to lie over it.
    if (last == order.size())
        return std::nullopt;
    // Goes upwards from the node, so the lowest picture that hides the point is named, not the
    // topmost. Each is judged alone here, without adding up faint covers as checkCovers does.
    for (size_t i = last + 1; i < order.size(); ++i) {
        const Node& over = *order[i];
        if (!isPicture(over) || !shows(over) || isAncestor(node, over) ||
            (above && (&over == above || isAncestor(*above, over))))
            continue;
        const auto box = unclipped(over, worldBox(over));
        // The box is tested before the pixels, so hiding() is asked only about pictures that reach
        // the point.
        if (!box || !box->contains(at) || hiding(over, at) < 0.5f)
            continue;
        return pathOf(over) + " (" + shownPicture(over) + ")";
    }
    return std::nullopt;
}

} // namespace screen_check
