/*
 * Turns a built node tree into plain lists and world rectangles that the rules can compare.
 * Ancestors' clipping cuts a node's world box down, and a node with nothing left is dropped from
 * the label and button lists. Labels are picked from one flattened drawing order of the whole
 * scene, because labels outside the scope matter too, while buttons come from a walk of the scope
 * alone. The results hold raw node pointers and boxes measured at the time of the call, so the
 * tree must stay alive and unchanged while they are used.
 */
#include "CheckNodes.h"

#include <algorithm>
#include <cmath>

#include "CheckArt.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ImageView.h"

namespace screen_check {

namespace detail {

namespace {

// An empty string counts as blank too, since all_of holds on an empty range.
bool blank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

// Every node of the tree in drawing order, keyed by global z first.
void drawingOrder(const Node& node, std::vector<const Node*>& out)
{
    // A hidden node takes its whole subtree out of the order.
    if (!node.isVisible())
        return;
    const auto& kids = node.children();
    size_t i = 0;
    // Children below z 0 are drawn behind their parent. The scan stops at the first child at 0 or
    // above, so it relies on children() being in ascending local z.
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
        drawingOrder(*kids[i], out);
    out.push_back(&node);
    for (; i < kids.size(); ++i)
        drawingOrder(*kids[i], out);
}

Rect unite(const Rect& a, const Rect& b)
{
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return Rect(x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0);
}

// A picture the button carries as a child of its own (an ImageView or a
// sprite set on it, not a button of its own, nor an effect's light).
bool carriedPicture(const Node& child)
{
    // Nested buttons are left out here because buttonsUnder lists them as items of their own.
    if (!child.isVisible() || child.getDisplayedOpacity() == 0 || isLabel(child) || isButton(child) || isEffect(child))
        return false;
    return dynamic_cast<const ui::ImageView*>(&child) || dynamic_cast<const engine::Sprite*>(&child) ||
           dynamic_cast<const engine::Scale9Sprite*>(&child);
}

} // namespace

// Rectangles that only touch do not intersect: spans 0 to 10 and 10 to 20 give x0 = x1 = 10, hence
// none.
std::optional<Rect> intersection(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool inside(const Rect& inner, const Rect& outer, float slack)
{
    return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
           inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}

// The size stops at zero while the corner still moves by the full inset. A box 3 wide shrunk by 2
// becomes 0 wide, and intersection then finds nothing for it.
Rect shrunk(const Rect& r, float dx, float dy)
{
    return Rect(r.minX() + dx, r.minY() + dy, std::max(0.f, r.size.width - 2 * dx),
                std::max(0.f, r.size.height - 2 * dy));
}

std::string rectText(const Rect& r)
{
    auto n = [](float v) { return std::to_string(static_cast<int>(std::lround(v))); };
    return "(" + n(r.minX()) + ", " + n(r.minY()) + ") " + n(r.size.width) + " x " + n(r.size.height);
}

Rect worldBox(const Node& node, const Rect& local) { return node.nodeToWorldTransform().apply(local); }
Rect worldBox(const Node& node) { return worldBox(node, Rect({0, 0}, node.getContentSize())); }

// The walk starts at the parent, so a node's own clipping never cuts its own box. Each clipping
// ancestor narrows what the ones before it left.
std::optional<Rect> unclipped(const Node& node, Rect box)
{
    for (const Node* p = node.parent(); p; p = p->parent()) {
        std::optional<Rect> clip;
        if (auto* w = dynamic_cast<const ui::Widget*>(p); w && w->isClippingEnabled())
            clip = w->clippingWorldRect();
        else if (auto* c = dynamic_cast<const engine::ClippingRectangleNode*>(p); c && c->isClippingEnabled())
            clip = worldBox(*c, c->getClippingRegion());
        if (!clip)
            continue;
        auto shown = intersection(box, *clip);
        if (!shown)
            return std::nullopt;
        box = *shown;
    }
    return box;
}

// Code that casts a node to Label without a check relies on this test having passed first.
bool isLabel(const Node& node)
{
    auto* label = dynamic_cast<const Label*>(&node);
    return label && !blank(label->getString());
}

Rect textBox(const Label& label)
{
    const engine::Size content = label.getContentSize();
    const auto& lines = label.layout();
    if (lines.width <= 0 || lines.height <= 0)
        return Rect({0, 0}, content);
    const float w = std::min(lines.width, content.width), h = std::min(lines.height, content.height);
    float x = 0, y = content.height - h;
    if (label.getHorizontalAlignment() == engine::TextHAlignment::Center)
        x = (content.width - w) / 2;
    else if (label.getHorizontalAlignment() == engine::TextHAlignment::Right)
        x = content.width - w;
    if (label.getVerticalAlignment() == engine::TextVAlignment::Center)
        y = (content.height - h) / 2;
    else if (label.getVerticalAlignment() == engine::TextVAlignment::Bottom)
        y = 0;
    return Rect(x, y, w, h);
}

// A touchable ImageView counts as a button; any of these widgets with touch switched off does not.
bool isButton(const Node& node)
{
    auto* w = dynamic_cast<const ui::Widget*>(&node);
    if (!w || !w->isTouchEnabled())
        return false;
    return dynamic_cast<const ui::Button*>(w) || dynamic_cast<const ui::CheckBox*>(w) ||
           dynamic_cast<const ui::ImageView*>(w);
}

bool isAncestor(const Node& ancestor, const Node& node)
{
    for (const Node* p = node.parent(); p; p = p->parent())
        if (p == &ancestor)
            return true;
    return false;
}

std::string segment(const Node& node)
{
    if (!node.getName().empty())
        return node.getName();
    if (node.getTag() != Node::kInvalidTag)
        return std::to_string(node.getTag());
    std::string d = node.describe();
    return d.substr(0, d.find(' '));
}

std::vector<const Node*> sceneInDrawingOrder(const Node& scene)
{
    std::vector<const Node*> nodes;
    drawingOrder(scene, nodes);
    // The sort must be stable: nodes of equal global z keep the order the tree walk gave them.
    std::stable_sort(nodes.begin(), nodes.end(),
                     [](const Node* a, const Node* b) { return a->getGlobalZOrder() < b->getGlobalZOrder(); });
    return nodes;
}

const Node& sceneOf(const Node& node)
{
    const Node* n = &node;
    while (n->parent())
        n = n->parent();
    return *n;
}

// Hidden nodes have no entry, so look ranks up with find rather than assume one.
std::unordered_map<const Node*, size_t> drawingRanks(const Node& scene)
{
    std::unordered_map<const Node*, size_t> ranks;
    const auto order = sceneInDrawingOrder(scene);
    for (size_t i = 0; i < order.size(); ++i)
        ranks[order[i]] = i;
    return ranks;
}

std::vector<Item> labelsOver(const Ptr<Node>& scope)
{
    std::vector<Item> labels;
    const auto order = sceneInDrawingOrder(sceneOf(*scope));
    // If the scope's nodes are at places 3 to 7, a foreign label at 5 is dropped and one at 9 is
    // kept. With a hidden scope this stays 0, so no foreign label is dropped for its place.
    size_t lastOfScope = 0;
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == scope.get() || isAncestor(*scope, *order[i]))
            lastOfScope = i;
    for (size_t i = 0; i < order.size(); ++i) {
        const Node& n = *order[i];
        if (!isLabel(n) || !n.isVisibleInTree() || n.getDisplayedOpacity() == 0)
            continue;
        const bool mine = &n == scope.get() || isAncestor(*scope, n);
        if (!mine && i < lastOfScope)
            continue;
        auto box = unclipped(n, worldBox(n, textBox(static_cast<const Label&>(n))));
        if (box)
            labels.push_back({&n, *box, mine});
    }
    return labels;
}

// Goes parent first in child order, without regard to global z. Ancestors above the starting node
// are not tested for visibility.
void collect(const Node& node, const std::function<bool(const Node&)>& want, std::vector<const Node*>& out)
{
    if (!node.isVisible())
        return;
    if (want(node))
        out.push_back(&node);
    for (const auto& child : node.children())
        collect(*child, want, out);
}

std::vector<Item> buttonsUnder(const Ptr<Node>& scope)
{
    std::vector<const Node*> nodes;
    collect(*scope, isButton, nodes);
    std::vector<Item> buttons;
    for (const Node* n : nodes)
        if (auto box = unclipped(*n, worldBox(*n)))
            buttons.push_back({n, *box, true});
    return buttons;
}

// Takes the first visible renderer that is neither at the title's z nor a label. The box is not
// clipped yet; buttonReach does that.
std::optional<Rect> pictureBox(const Node& widget)
{
    for (const auto& child : widget.children())
        if (ui::Widget::isOwnRenderer(*child) && child->isVisible() && child->getLocalZOrder() != ui::Widget::kTitleZ &&
            !isLabel(*child))
            return worldBox(*child);
    return std::nullopt;
}

Rect buttonReach(const Item& button)
{
    Rect reach = button.box;
    // Clipping is taken from the button, not the renderer, so the button's own clipping is not
    // applied here. For carried pictures below it is, as their walk starts at the button.
    if (const auto picture = pictureBox(*button.node))
        if (const auto shown = unclipped(*button.node, *picture))
            reach = unite(reach, *shown);
    for (const auto& child : button.node->children())
        if (!ui::Widget::isOwnRenderer(*child) && carriedPicture(*child))
            if (const auto shown = unclipped(*child, worldBox(*child)))
                reach = unite(reach, *shown);
    return reach;
}

// Trims a fifth of the height off top and bottom, at most 6 each: a box 20 high keeps 12, one 50
// high keeps 38.
Rect core(const Item& label)
{
    const float dy = std::min(label.box.size.height * 0.2f, 6.f);
    return shrunk(label.box, 1, dy);
}

} // namespace detail

using namespace detail;

std::optional<Rect> shownBox(const Node& node)
{
    if (!node.isVisibleInTree())
        return std::nullopt;
    return unclipped(node, worldBox(node));
}

// The root is left out, so a node tagged 7 under "panel" gives "panel/7" and the root itself gives
// an empty path.
std::string pathOf(const Node& node)
{
    std::string path;
    for (const Node* n = &node; n && n->parent(); n = n->parent())
        path = segment(*n) + (path.empty() ? "" : "/" + path);
    return path;
}

std::vector<std::pair<Ptr<Node>, Rect>> visibleLabels(const Ptr<Node>& scope)
{
    std::vector<std::pair<Ptr<Node>, Rect>> out;
    for (const auto& l : labelsOver(scope))
        if (l.inScope)
            out.emplace_back(const_cast<Node*>(l.node)->shared_from_this(), l.box);
    return out;
}

} // namespace screen_check
