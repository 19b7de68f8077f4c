#include "ScreenCheck.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <unordered_map>

#include <fcntl.h>
#include <unistd.h>

#include <SDL_image.h>
#include <nlohmann/json.hpp>

#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/resource/FileUtils.h"
#include "engine/resource/SpriteFrame.h"
#include "engine/resource/Texture.h"
#include "engine/scene/ClippingNode.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scale9Sprite.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Utf8.h"
#include "ui/Button.h"
#include "ui/CheckBox.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"
#include "ui/TextBMFont.h"

namespace screen_check {

using engine::Label;
using engine::Node;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;

namespace {

// Sizes are compared to the point; edges may touch.
constexpr float kSlack = 1;

std::optional<Rect> intersection(const Rect& a, const Rect& b)
{
    const float x0 = std::max(a.minX(), b.minX()), y0 = std::max(a.minY(), b.minY());
    const float x1 = std::min(a.maxX(), b.maxX()), y1 = std::min(a.maxY(), b.maxY());
    if (x1 <= x0 || y1 <= y0)
        return std::nullopt;
    return Rect(x0, y0, x1 - x0, y1 - y0);
}

bool inside(const Rect& inner, const Rect& outer, float slack = kSlack)
{
    return inner.minX() >= outer.minX() - slack && inner.maxX() <= outer.maxX() + slack &&
           inner.minY() >= outer.minY() - slack && inner.maxY() <= outer.maxY() + slack;
}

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

// What the clipping ancestors let show of a world rectangle; none when nothing.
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

bool blank(const std::string& text)
{
    return std::all_of(text.begin(), text.end(), [](char c) { return c == ' ' || c == '\n' || c == '\t'; });
}

bool isLabel(const Node& node)
{
    auto* label = dynamic_cast<const Label*>(&node);
    return label && !blank(label->getString());
}

// The box the label's lines fill, in its own coordinates.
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

struct Item {
    const Node* node;
    Rect box;    // in the world, as far as it shows
    bool inScope;
};

// Every node of the tree in drawing order, keyed by global z first.
void drawingOrder(const Node& node, std::vector<const Node*>& out)
{
    if (!node.isVisible())
        return;
    const auto& kids = node.children();
    size_t i = 0;
    for (; i < kids.size() && kids[i]->getLocalZOrder() < 0; ++i)
        drawingOrder(*kids[i], out);
    out.push_back(&node);
    for (; i < kids.size(); ++i)
        drawingOrder(*kids[i], out);
}

std::vector<const Node*> sceneInDrawingOrder(const Node& scene)
{
    std::vector<const Node*> nodes;
    drawingOrder(scene, nodes);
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

// Each visible node's place in the drawing order.
std::unordered_map<const Node*, size_t> drawingRanks(const Node& scene)
{
    std::unordered_map<const Node*, size_t> ranks;
    const auto order = sceneInDrawingOrder(scene);
    for (size_t i = 0; i < order.size(); ++i)
        ranks[order[i]] = i;
    return ranks;
}

// A touchable picture that holds a row or a panel (an ImageView, not a
// button or a check box).
bool isPlate(const Node& node) { return dynamic_cast<const ui::ImageView*>(&node) != nullptr; }

// The scope's labels and those drawn after every node of the scope.
std::vector<Item> labelsOver(const Ptr<Node>& scope)
{
    std::vector<Item> labels;
    const auto order = sceneInDrawingOrder(sceneOf(*scope));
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

// The picture a widget shows, which may be smaller or larger than its box
// (a picture that keeps its own size); none when it shows no picture.
std::optional<Rect> pictureBox(const Node& widget)
{
    for (const auto& child : widget.children())
        if (ui::Widget::isOwnRenderer(*child) && child->isVisible() && child->getLocalZOrder() != ui::Widget::kTitleZ &&
            !isLabel(*child))
            return worldBox(*child);
    return std::nullopt;
}

Rect unite(const Rect& a, const Rect& b)
{
    const float x0 = std::min(a.minX(), b.minX()), y0 = std::min(a.minY(), b.minY());
    return Rect(x0, y0, std::max(a.maxX(), b.maxX()) - x0, std::max(a.maxY(), b.maxY()) - y0);
}

bool isEffect(const Node& node);

// A picture the button carries as a child of its own (an ImageView or a
// sprite set on it, not a button of its own, nor an effect's light).
bool carriedPicture(const Node& child)
{
    if (!child.isVisible() || child.getDisplayedOpacity() == 0 || isLabel(child) || isButton(child) || isEffect(child))
        return false;
    return dynamic_cast<const ui::ImageView*>(&child) || dynamic_cast<const engine::Sprite*>(&child) ||
           dynamic_cast<const engine::Scale9Sprite*>(&child);
}

// Where a button takes taps and what it draws, as far as it shows: its box,
// its own picture and the pictures it carries.
Rect buttonReach(const Item& button)
{
    Rect reach = button.box;
    if (const auto picture = pictureBox(*button.node))
        if (const auto shown = unclipped(*button.node, *picture))
            reach = unite(reach, *shown);
    for (const auto& child : button.node->children())
        if (!ui::Widget::isOwnRenderer(*child) && carriedPicture(*child))
            if (const auto shown = unclipped(*child, worldBox(*child)))
                reach = unite(reach, *shown);
    return reach;
}

// Markup a plain label shows as it is, or a template's placeholder left unfilled.
std::optional<std::string> markupIn(const std::string& text)
{
    for (const char* mark : {"<font", "</", "<color", "<br", "<img", "<sprite", "%s", "%d"})
        if (text.find(mark) != std::string::npos)
            return std::string(mark);
    return std::nullopt;
}

// The part of a label's box that can meet another's: glyphs do not fill the
// line height, and neighbouring lines touch.
Rect core(const Item& label)
{
    const float dy = std::min(label.box.size.height * 0.2f, 6.f);
    return shrunk(label.box, 1, dy);
}

// The button whose caption the label is: its title, or a half of a
// two-part caption ("font1", "font2").
const ui::Button* captionOwner(const Node& label)
{
    auto* b = dynamic_cast<const ui::Button*>(label.parent());
    if (!b)
        return nullptr;
    const bool half = label.getName() == "font1" || label.getName() == "font2";
    return half || label.getLocalZOrder() == ui::Widget::kTitleZ ? b : nullptr;
}

bool placeholder(const Node& node)
{
    if (auto* s = dynamic_cast<const engine::Sprite*>(&node))
        return s->getTexture() && s->getTexture()->isPlaceholder();
    if (auto* nine = dynamic_cast<const engine::Scale9Sprite*>(&node)) {
        const auto& frame = nine->getSpriteFrame();
        return frame && frame->texture() && frame->texture()->isPlaceholder();
    }
    return false;
}

std::string pictureName(const Node& node)
{
    if (auto* s = dynamic_cast<const engine::Sprite*>(&node))
        return s->getTexture()->path();
    if (auto* nine = dynamic_cast<const engine::Scale9Sprite*>(&node))
        return nine->fileName();
    return "";
}

// The widgets of a row matched to its template's by name, tag and class,
// children in order; sized widgets of the template (not texts, whose size
// follows their text) must keep the template's size.
void compareWithTemplate(const ui::Widget& row, const ui::Widget& templ, const std::string& file,
                         std::vector<Fault>& faults)
{
    const bool text = dynamic_cast<const ui::Text*>(&templ) || dynamic_cast<const ui::TextBMFont*>(&templ) ||
                      dynamic_cast<const ui::TextAtlas*>(&templ);
    if (!text && templ.hasGivenSize() && row.isVisible()) {
        const auto want = templ.getContentSize(), have = row.getContentSize();
        if (std::abs(want.width - have.width) > kSlack || std::abs(want.height - have.height) > kSlack)
            faults.push_back({Rule::RowKeepsTemplate, pathOf(row),
                              "is " + rectText(Rect({0, 0}, have)) + " where its template (" + file + ") is " +
                                  rectText(Rect({0, 0}, want))});
    }
    std::vector<const ui::Widget*> used;
    for (const auto& t : templ.children()) {
        auto* tw = dynamic_cast<const ui::Widget*>(t.get());
        if (!tw)
            continue;
        for (const auto& r : row.children()) {
            auto* rw = dynamic_cast<const ui::Widget*>(r.get());
            if (!rw || std::find(used.begin(), used.end(), rw) != used.end() || rw->getName() != tw->getName() ||
                rw->getTag() != tw->getTag() || typeid(*rw) != typeid(*tw))
                continue;
            used.push_back(rw);
            compareWithTemplate(*rw, *tw, file, faults);
            break;
        }
    }
}

const ui::Widget* cloneTemplate(const Node& scope, const ui::Widget& row, const ui::ListView& list)
{
    if (row.getName().empty())
        return nullptr;
    // Hidden templates count too: they are what the rows are copied from.
    std::vector<const Node*> same;
    std::function<void(const Node&)> walk = [&](const Node& n) {
        if (n.getName() == row.getName())
            same.push_back(&n);
        for (const auto& c : n.children())
            walk(*c);
    };
    walk(scope);
    for (const Node* n : same)
        if (n != &row && !isAncestor(list, *n) && typeid(*n) == typeid(row))
            return static_cast<const ui::Widget*>(n);
    return nullptr;
}

void checkRows(const Ptr<Node>& scope, std::vector<Fault>& faults)
{
    std::vector<const Node*> lists;
    collect(*scope, [](const Node& n) { return dynamic_cast<const ui::ListView*>(&n) != nullptr; }, lists);
    static std::map<std::string, Ptr<ui::Widget>> templates;
    for (const Node* l : lists) {
        const auto& list = static_cast<const ui::ListView&>(*l);
        for (const auto& row : list.getItems()) {
            const std::string file = ui::layoutFileOf(*row);
            if (!file.empty()) {
                auto& templ = templates[file];
                if (!templ)
                    templ = ui::loadLayout(file);
                compareWithTemplate(*row, *templ, file, faults);
            } else if (auto* templ = cloneTemplate(*scope, *row, list)) {
                compareWithTemplate(*row, *templ, "the hidden " + templ->getName(), faults);
            } else if (row->isVisible()) {
                // Built by code: its visible parts lie on it.
                const Rect box = worldBox(*row);
                std::vector<const Node*> parts;
                collect(*row, [&](const Node& n) { return &n != row.get() && (isButton(n) || isLabel(n)); }, parts);
                for (const Node* p : parts) {
                    const Rect part = isLabel(*p) ? worldBox(*p, textBox(static_cast<const Label&>(*p)))
                                                  : worldBox(*p);
                    if (!inside(part, box, 4)) {
                        faults.push_back({Rule::RowKeepsTemplate, pathOf(*row),
                                          "is " + rectText(box) + " and its " + segment(*p) + " lies at " +
                                              rectText(part) + ", off the row"});
                        break;
                    }
                }
            }
        }
    }
}


// The file names a manifest entry stands for: its name, or its pattern
// over its range of values.
std::vector<std::string> pictureNames(const nlohmann::json& e)
{
    std::vector<std::string> names;
    if (e.contains("name") && e["name"].is_string()) {
        names.push_back(e["name"].get<std::string>());
    } else if (e.contains("pattern") && e["pattern"].is_string() && e.contains("values") && e["values"].is_array() &&
               e["values"].size() == 2 && e["values"][0].is_number_integer() && e["values"][1].is_number_integer()) {
        for (int v = e["values"][0].get<int>(); v <= e["values"][1].get<int>(); ++v) {
            char name[128];
            std::snprintf(name, sizeof name, e["pattern"].get<std::string>().c_str(), v);
            names.push_back(name);
        }
    }
    return names;
}

// The art set's captions: where tools/artgen writes a button picture's
// label (fitted into its "caption" box, else into the picture less its rim,
// at 0.42 of the height) or a words picture's text (at its font size, fitted
// into the picture), as the box its glyphs fill.
std::map<std::string, Caption> readCaptions()
{
    std::map<std::string, Caption> out;
    std::ifstream in(engine::FileUtils::instance().defaultResourceRoot() + "res/art/pictures.json");
    const auto manifest = nlohmann::json::parse(in, nullptr, false);
    if (manifest.is_discarded())
        return out;
    for (const auto& e : manifest.value("pictures", nlohmann::json::array())) {
        const std::string kind = e.value("kind", "");
        const bool button = kind == "button" && e.contains("label") && e["label"].is_string();
        // Words drawn as a picture, such as a fight's MISS (a title is often
        // a backdrop that a figure or a shine is meant to cross).
        const bool wordsPicture = kind == "text" && e.contains("text") && e["text"].is_string();
        if (!button && !wordsPicture)
            continue;
        const float w = e["size"][0].get<float>(), h = e["size"][1].get<float>();
        // Top-down, as the generator draws.
        float x0 = 8, y0 = 6, x1 = w - 8, y1 = h - 8, size = std::floor(h * 0.42f);
        if (wordsPicture) {
            x0 = 0, y0 = 0, x1 = w, y1 = h;
            size = e.contains("fontSize") && e["fontSize"].is_number() ? e["fontSize"].get<float>() : std::floor(h * 0.6f);
        } else if (e.contains("caption")) {
            const auto& c = e["caption"];
            x0 = c[0].get<float>(), y0 = c[1].get<float>(), x1 = c[2].get<float>(), y1 = c[3].get<float>();
            size = std::floor((y1 - y0) * 0.8f);
        }
        const std::string words = e[button ? "label" : "text"].get<std::string>();
        float ink = 0;
        for (char32_t c : engine::utf8::decode(words))
            ink += c < 0x2E80 ? size * 0.6f : size;
        const float outline = std::max(2.f, std::floor(size / 12)), pad = outline + 3;
        const float k = std::min({(x1 - x0) / (ink + 2 * pad), (y1 - y0) / (size * 1.22f + 2 * pad), 1.f});
        const float iw = (ink + 2 * outline) * k, ih = (size + 2 * outline) * k;
        const float cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
        const Rect box(cx - iw / 2, h - (cy + ih / 2), iw, ih);
        for (const auto& n : pictureNames(e))
            out[n] = {box, words};
    }
    return out;
}

std::string baseName(const std::string& path) { return path.substr(path.find_last_of('/') + 1); }

// The picture a sprite or nine-slice shows, by its file name.
std::string shownPicture(const Node& node)
{
    if (auto* s = dynamic_cast<const engine::Sprite*>(&node))
        return baseName(s->fileName());
    if (auto* nine = dynamic_cast<const engine::Scale9Sprite*>(&node))
        return baseName(nine->fileName());
    return "";
}

// What the art set's manifest tells of its pictures by file name: the kind
// ("effect", "button", ...), and which are closing buttons (a cross).
struct ArtFacts {
    std::map<std::string, std::string> kinds;
    std::set<std::string> closing;
};
const ArtFacts& artFacts()
{
    static const ArtFacts facts = [] {
        ArtFacts out;
        std::ifstream in(engine::FileUtils::instance().defaultResourceRoot() + "res/art/pictures.json");
        const auto manifest = nlohmann::json::parse(in, nullptr, false);
        if (manifest.is_discarded())
            return out;
        for (const auto& e : manifest.value("pictures", nlohmann::json::array())) {
            if (!e.contains("kind") || !e["kind"].is_string())
                continue;
            const bool cross = e.value("symbol", nlohmann::json()) == "cross";
            for (const auto& n : pictureNames(e)) {
                out.kinds[n] = e["kind"].get<std::string>();
                if (cross)
                    out.closing.insert(n);
            }
        }
        return out;
    }();
    return facts;
}
const std::map<std::string, std::string>& pictureKinds() { return artFacts().kinds; }

std::string kindOf(const Node& node)
{
    const auto& kinds = pictureKinds();
    const auto it = kinds.find(shownPicture(node));
    return it == kinds.end() ? std::string() : it->second;
}

bool isEffect(const Node& node)
{
    std::string picture = shownPicture(node);
    if (picture.empty())
        for (const auto& child : node.children())
            if (ui::Widget::isOwnRenderer(*child))
                picture = shownPicture(*child);
    const auto& kinds = pictureKinds();
    const auto it = kinds.find(picture);
    return it != kinds.end() && it->second == "effect";
}

bool isPicture(const Node& node)
{
    return dynamic_cast<const engine::Sprite*>(&node) || dynamic_cast<const engine::Scale9Sprite*>(&node);
}

bool shows(const Node& node) { return node.isVisibleInTree() && node.getDisplayedOpacity() > 0; }

// Pixels for the covering rule, decoded as the window renderer reads them.
void decodePictures()
{
    static const bool installed = [] {
        engine::Texture::setDecoder([](const std::string& path) -> std::optional<engine::PixelData> {
            SDL_Surface* file = IMG_Load(path.c_str());
            if (!file)
                return std::nullopt;
            SDL_Surface* rgba = SDL_ConvertSurfaceFormat(file, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(file);
            if (!rgba)
                return std::nullopt;
            engine::PixelData data{rgba->w, rgba->h, std::vector<uint8_t>(static_cast<size_t>(rgba->w * rgba->h) * 4)};
            for (int y = 0; y < rgba->h; ++y)
                std::memcpy(data.rgba.data() + static_cast<size_t>(y * rgba->w) * 4,
                            static_cast<const uint8_t*>(rgba->pixels) + y * rgba->pitch, static_cast<size_t>(rgba->w) * 4);
            SDL_FreeSurface(rgba);
            return data;
        });
        return true;
    }();
    (void)installed;
}

// The pixel of a picture under a world point (a nine-slice's as if
// stretched whole): none off the picture, and an empty pixel data pointer
// when its pixels cannot be read.
struct Texel {
    const uint8_t* rgba = nullptr;
};
std::optional<Texel> texelAt(const Node& node, Vec2 world)
{
    const Vec2 p = node.convertToNodeSpace(world);
    const engine::Size size = node.getContentSize();
    if (p.x < 0 || p.y < 0 || p.x >= size.width || p.y >= size.height)
        return std::nullopt;
    auto at = [](const engine::PixelData& pixels, int tx, int ty) {
        return Texel{pixels.rgba.data() + static_cast<size_t>(ty * pixels.width + tx) * 4};
    };
    if (auto* nine = dynamic_cast<const engine::Scale9Sprite*>(&node)) {
        const auto& frame = nine->getSpriteFrame();
        const auto* pixels = frame && frame->texture() && !frame->rotated() ? frame->texture()->pixels() : nullptr;
        if (!pixels)
            return Texel{};
        const Rect rect = frame->rect();
        // Texture rows run top down.
        const int tx = std::clamp(static_cast<int>(rect.minX() + p.x / size.width * rect.size.width), 0, pixels->width - 1);
        const int ty = std::clamp(static_cast<int>(rect.minY() + (1 - p.y / size.height) * rect.size.height), 0,
                                  pixels->height - 1);
        return at(*pixels, tx, ty);
    }
    auto* sprite = dynamic_cast<const engine::Sprite*>(&node);
    if (!sprite || !sprite->getTexture() || sprite->isTextureRectRotated())
        return Texel{};
    const Rect rect = sprite->getTextureRect();
    Rect dst{sprite->getOffsetPosition(), rect.size};
    if (sprite->isFlippedX())
        dst.origin.x = size.width - dst.maxX();
    if (sprite->isFlippedY())
        dst.origin.y = size.height - dst.maxY();
    if (!dst.contains(p) || dst.size.width <= 0 || dst.size.height <= 0)
        return std::nullopt;
    const auto* pixels = sprite->getTexture()->pixels();
    if (!pixels)
        return Texel{};
    float fx = (p.x - dst.minX()) / dst.size.width, fy = (p.y - dst.minY()) / dst.size.height;
    if (sprite->isFlippedX())
        fx = 1 - fx;
    if (sprite->isFlippedY())
        fy = 1 - fy;
    // Texture rows run top down.
    const int tx = std::clamp(static_cast<int>(rect.minX() + fx * rect.size.width), 0, pixels->width - 1);
    const int ty = std::clamp(static_cast<int>(rect.minY() + (1 - fy) * rect.size.height), 0, pixels->height - 1);
    return at(*pixels, tx, ty);
}

// How much a picture hides of what lies under a world point, 0 to 1: its
// pixel's alpha times its opacity. A picture whose pixels cannot be read
// hides its whole box.
float hiding(const Node& node, Vec2 world)
{
    const auto texel = texelAt(node, world);
    if (!texel)
        return 0;
    const float opacity = node.getDisplayedOpacity() / 255.f;
    return texel->rgba ? texel->rgba[3] / 255.f * opacity : opacity;
}

// The points of a grid of n x n over a world rectangle.
std::vector<Vec2> grid(const Rect& box, int n)
{
    std::vector<Vec2> points;
    for (int j = 0; j < n; ++j)
        for (int i = 0; i < n; ++i)
            points.push_back({box.minX() + box.size.width * (static_cast<float>(i) + 0.5f) / static_cast<float>(n),
                              box.minY() + box.size.height * (static_cast<float>(j) + 0.5f) / static_cast<float>(n)});
    return points;
}

// Pictures the rule on pictures judges: shown, of some size, and no
// effect's light, mask or shadow.
bool judgedPicture(const Node& node, const Rect& box)
{
    if (!isPicture(node) || !shows(node) || box.size.width < 24 || box.size.height < 24 || isEffect(node))
        return false;
    const auto& kinds = pictureKinds();
    const auto kind = kinds.find(shownPicture(node));
    return kind == kinds.end() || (kind->second != "mask" && kind->second != "shadow");
}

// A picture wholly hidden under one drawn after it that is no part of it
// (an opaque frame over a head).
void checkPictures(const Ptr<Node>& scope, const Rect& frame, std::vector<Fault>& faults)
{
    decodePictures();
    const auto order = sceneInDrawingOrder(sceneOf(*scope));
    struct Shown {
        const Node* node;
        Rect box;
        size_t at;
    };
    std::vector<Shown> pictures;
    for (size_t i = 0; i < order.size(); ++i) {
        const Node& n = *order[i];
        if (&n != scope.get() && !isAncestor(*scope, n))
            continue;
        const auto box = unclipped(n, worldBox(n));
        if (box && intersection(*box, frame) && judgedPicture(n, *box))
            pictures.push_back({&n, *box, i});
    }
    // The widget a picture is drawn for: the widget it renders, else itself.
    auto owner = [](const Node& picture) {
        const Node* n = &picture;
        if (ui::Widget::isOwnRenderer(picture) && picture.parent())
            n = picture.parent();
        return n;
    };
    // Frames and backdrops stacked on one another hide nothing a player misses.
    auto stacked = [](const Node& picture) {
        const auto& kinds = pictureKinds();
        const auto kind = kinds.find(shownPicture(picture));
        return kind != kinds.end() && (kind->second == "slot" || kind->second == "panel" ||
                                       kind->second == "background" || kind->second == "ring" ||
                                       kind->second == "bar" || kind->second == "scenery");
    };
    for (const auto& under : pictures)
        for (const auto& over : pictures) {
            if (stacked(*under.node))
                break;
            // A widget's pictures under those of its own parts are its own design.
            const Node* mine = owner(*under.node);
            // A frame of about its size, not a panel opened over the screen
            // (the screen under a panel is the panel's to judge).
            const float area = under.box.size.width * under.box.size.height;
            if (over.at <= under.at || !inside(under.box, over.box, 2) || isAncestor(*over.node, *under.node) ||
                mine == over.node || isAncestor(*mine, *over.node) ||
                over.box.size.width * over.box.size.height > 3 * area)
                continue;
            int opaque = 0, hidden = 0;
            for (const Vec2& at : grid(under.box, 6)) {
                if (hiding(*under.node, at) < 0.5f)
                    continue;
                ++opaque;
                hidden += hiding(*over.node, at) >= 0.9f;
            }
            if (opaque >= 9 && hidden == opaque) {
                faults.push_back({Rule::PictureUncovered, pathOf(*under.node),
                                  shownPicture(*under.node) + " at " + rectText(under.box) + " is wholly hidden under " +
                                      pathOf(*over.node) + " (" + shownPicture(*over.node) + ")"});
                break;
            }
        }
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
    const auto order = sceneInDrawingOrder(sceneOf(*scope));
    std::vector<CoverableText> texts;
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
            const auto picture = sprite ? sprite->getTextureRect().size : n.getContentSize();
            const auto content = n.getContentSize();
            const float kx = picture.width > 0 ? content.width / picture.width : 1;
            const float ky = picture.height > 0 ? content.height / picture.height : 1;
            const Rect& c = caption->box;
            box = unclipped(n, worldBox(n, Rect(c.minX() * kx, c.minY() * ky, c.size.width * kx, c.size.height * ky)));
            words = caption->words;
        }
        if (!box || box->size.width <= 0 || box->size.height <= 0)
            continue;
        texts.push_back({&n, *box, words, {}});
        at.push_back(i);
    }
    for (size_t t = 0; t < texts.size(); ++t) {
        const Node& text = *texts[t].node;
        for (size_t j = at[t] + 1; j < order.size(); ++j) {
            const Node& n = *order[j];
            if (!isPicture(n) || !shows(n) || isAncestor(n, text))
                continue;
            // The other pictures of the same widget are its own.
            if (n.parent() == text.parent() && ui::Widget::isOwnRenderer(n) && ui::Widget::isOwnRenderer(text))
                continue;
            auto box = unclipped(n, worldBox(n));
            if (box && intersection(*box, texts[t].box))
                texts[t].covers.push_back(&n);
        }
    }
    std::erase_if(texts, [](const CoverableText& t) { return t.covers.empty(); });
    return texts;
}

// The texts of which more than `most` lies under pictures that hide at
// least half of what is under them.
void checkCovers(const Ptr<Node>& scope, const Rect& frame, std::vector<Fault>& faults, double most = 0.15)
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
        t.box = *shown;
        size_t points = 0, hidden = 0;
        std::vector<size_t> by(t.covers.size());
        for (float y = t.box.minY() + 0.5f; y < t.box.maxY(); y += 1)
            for (float x = t.box.minX() + 0.5f; x < t.box.maxX(); x += 1) {
                ++points;
                float clear = 1;
                for (size_t c = 0; c < t.covers.size(); ++c) {
                    const float h = hiding(*t.covers[c], {x, y});
                    by[c] += h >= 0.5f;
                    clear *= 1 - h;
                }
                hidden += clear <= 0.5f;
            }
        const double share = points ? static_cast<double>(hidden) / static_cast<double>(points) : 0;
        if (share <= most)
            continue;
        std::string under;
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

} // namespace

const char* ruleName(Rule rule)
{
    switch (rule) {
    case Rule::ButtonInFrame: return "button in frame";
    case Rule::ButtonReached: return "button reached by a tap";
    case Rule::ButtonsApart: return "buttons apart";
    case Rule::LabelInFrame: return "label in frame";
    case Rule::CaptionOnButton: return "caption on its button";
    case Rule::LabelsApart: return "labels apart";
    case Rule::LabelOffButton: return "label off other buttons";
    case Rule::RowKeepsTemplate: return "row keeps its template's size";
    case Rule::NoPlaceholder: return "no placeholder picture";
    case Rule::Contrast: return "contrast 3:1";
    case Rule::TextUncovered: return "text not covered";
    case Rule::NoMarkup: return "no markup shown";
    case Rule::PictureUncovered: return "picture not hidden";
    case Rule::InPopupFrame: return "inside its popup's frame";
    case Rule::PictureNotFlat: return "picture shows its thing";
    }
    return "?";
}

std::string describe(const Fault& fault)
{
    return std::string("[") + ruleName(fault.rule) + "] " + fault.node + ": " + fault.detail;
}

const Exception* excuse(const Fault& fault, const std::string& screen, const std::vector<Exception>& exceptions)
{
    for (const auto& e : exceptions)
        if (e.rule == fault.rule && (e.screen.empty() || screen.find(e.screen) != std::string::npos) &&
            (fault.node.find(e.node) != std::string::npos || fault.detail.find(e.node) != std::string::npos))
            return &e;
    return nullptr;
}

std::vector<Fault> unexcused(const std::vector<Fault>& faults, const std::string& screen,
                             const std::vector<Exception>& exceptions)
{
    std::vector<Fault> left;
    for (const auto& f : faults)
        if (!excuse(f, screen, exceptions))
            left.push_back(f);
    return left;
}

void appendFaults(const std::string& path, const std::vector<Fault>& faults, const std::string& screen)
{
    if (faults.empty())
        return;
    auto field = [](std::string text) {
        std::replace_if(text.begin(), text.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
        return text;
    };
    std::string lines;
    for (const auto& f : faults)
        lines += std::string(ruleName(f.rule)) + '\t' + field(screen) + '\t' + field(f.node) + '\t' + field(f.detail) + '\n';
    // One appending write: test programs run side by side log to one file.
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (fd < 0)
        return;
    for (size_t at = 0; at < lines.size();) {
        const ssize_t n = ::write(fd, lines.data() + at, lines.size() - at);
        if (n <= 0)
            break;
        at += static_cast<size_t>(n);
    }
    ::close(fd);
}

void logFaults(const std::vector<Fault>& faults, const std::string& screen)
{
    if (const char* path = std::getenv("SCREEN_CHECK_FAULT_LOG"); path && *path)
        appendFaults(path, faults, screen);
}

std::vector<Exception> readExceptions(const std::string& path)
{
    std::vector<Exception> out;
    std::ifstream in(path);
    std::string line;
    const Rule rules[] = {Rule::ButtonInFrame, Rule::ButtonReached, Rule::ButtonsApart, Rule::LabelInFrame,
                          Rule::CaptionOnButton, Rule::LabelsApart,   Rule::LabelOffButton,
                          Rule::RowKeepsTemplate, Rule::NoPlaceholder, Rule::Contrast,
                          Rule::TextUncovered, Rule::NoMarkup, Rule::PictureUncovered,
                          Rule::InPopupFrame, Rule::PictureNotFlat};
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#')
            continue;
        std::vector<std::string> parts;
        for (size_t at = 0;;) {
            const size_t bar = line.find(" | ", at);
            parts.push_back(line.substr(at, bar == std::string::npos ? std::string::npos : bar - at));
            if (bar == std::string::npos)
                break;
            at = bar + 3;
        }
        if (parts.size() != 4)
            continue;
        for (Rule r : rules)
            if (parts[0] == ruleName(r))
                out.push_back({r, parts[1], parts[2], parts[3]});
    }
    return out;
}

std::optional<Rect> shownBox(const Node& node)
{
    if (!node.isVisibleInTree())
        return std::nullopt;
    return unclipped(node, worldBox(node));
}

std::optional<std::string> hiddenUnder(const Node& node, Vec2 at, const Node* above)
{
    decodePictures();
    const auto order = sceneInDrawingOrder(sceneOf(node));
    // After the node and every part of it.
    size_t last = order.size();
    for (size_t i = 0; i < order.size(); ++i)
        if (order[i] == &node || isAncestor(node, *order[i]))
            last = i;
    if (last == order.size())
        return std::nullopt;
    for (size_t i = last + 1; i < order.size(); ++i) {
        const Node& over = *order[i];
        if (!isPicture(over) || !shows(over) || isAncestor(node, over) ||
            (above && (&over == above || isAncestor(*above, over))))
            continue;
        const auto box = unclipped(over, worldBox(over));
        if (!box || !box->contains(at) || hiding(over, at) < 0.5f)
            continue;
        return pathOf(over) + " (" + shownPicture(over) + ")";
    }
    return std::nullopt;
}

std::string pathOf(const Node& node)
{
    std::string path;
    for (const Node* n = &node; n && n->parent(); n = n->parent())
        path = segment(*n) + (path.empty() ? "" : "/" + path);
    return path;
}

namespace {

// A picture set where a thing shows: a head, an item, a card, an icon (by
// the art set's kind), or a picture in a node its layout or its icon
// helper names for one. Frames, slots, clouds and strips are none.
bool thingPicture(const Node& picture)
{
    static const std::set<std::string> things = {"head", "item", "equip", "skill", "rune", "beast", "card",
                                                 "general_card", "function", "icon"};
    static const std::set<std::string> frames = {"slot", "panel", "ring", "mask", "shadow", "bar", "scenery",
                                                 "background", "effect", "ground", "button", "tab", "check"};
    const std::string kind = kindOf(picture);
    if (things.count(kind))
        return true;
    if (frames.count(kind))
        return false;
    // The widget the picture is drawn for carries the layout's name.
    const Node* named = ui::Widget::isOwnRenderer(picture) && picture.parent() ? picture.parent() : &picture;
    std::string name = named->getName();
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    if (name.find("_bg") != std::string::npos || name.find("bg_") != std::string::npos ||
        name.find("kuang") != std::string::npos || name.find("frame") != std::string::npos)
        return false;
    for (const char* word : {"head", "icon", "item", "face", "card", "equip"})
        if (name.find(word) != std::string::npos)
            return true;
    return false;
}

// A picture of a thing drawn in one flat colour: a blank card, a white disc
// where a member's head belongs, a black banner.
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
        int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
        bool unread = false;
        // Fine enough to meet an outline or a symbol's strokes.
        const int n = std::clamp(static_cast<int>(std::max(box->size.width, box->size.height) / 2), 8, 48);
        for (const Vec2& at : grid(*box, n)) {
            const auto texel = texelAt(*p, at);
            if (!texel)
                continue;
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

} // namespace

std::vector<Fault> checkPopupFrame(const Ptr<Node>& popup, Rect frame)
{
    std::vector<Fault> faults;
    const auto order = drawingRanks(sceneOf(*popup));
    // A closing button sits on the frame's rim, and what it carries with it.
    auto closing = [](const Node& n) {
        for (const Node* p = &n; p; p = p->parent()) {
            if (artFacts().closing.count(shownPicture(*p)))
                return true;
            for (const auto& child : p->children())
                if (ui::Widget::isOwnRenderer(*child) && artFacts().closing.count(shownPicture(*child)))
                    return true;
        }
        return false;
    };
    struct Judged {
        const Node* node;
        Rect box;
        std::string what;
    };
    std::vector<Judged> judged;
    auto add = [&](const Node& n, const Rect& box, std::string what) {
        if (!closing(n) && intersection(box, frame))
            judged.push_back({&n, box, std::move(what)});
    };
    for (const auto& l : labelsOver(popup))
        if (l.inScope)
            add(*l.node, l.box, "\"" + static_cast<const Label&>(*l.node).getString().substr(0, 40) + "\"");
    for (const auto& b : buttonsUnder(popup))
        add(*b.node, buttonReach(b), "the button");
    std::vector<const Node*> pictures;
    collect(*popup, isPicture, pictures);
    for (const Node* p : pictures)
        if (auto box = unclipped(*p, worldBox(*p)); box && shows(*p) && thingPicture(*p) && judgedPicture(*p, *box))
            add(*p, *box, shownPicture(*p));

    // The backdrop: the panel picture, short of a shade over the whole
    // window, that holds the most of what is drawn over it, and most of it.
    // A screen shown as a popup, of several panels side by side, has none.
    const float window = frame.size.width * frame.size.height;
    const Node* backdrop = nullptr;
    Rect back;
    std::vector<const Judged*> out;
    size_t bestIn = 0;
    for (const Node* p : pictures) {
        if (!shows(*p) || kindOf(*p) != "panel")
            continue;
        const auto box = unclipped(*p, worldBox(*p));
        const auto at = order.find(p);
        if (!box || at == order.end())
            continue;
        const float area = box->size.width * box->size.height;
        if (area > 0.85f * window || area < 0.1f * window)
            continue;
        size_t in = 0;
        std::vector<const Judged*> off;
        for (const auto& j : judged) {
            const auto jat = order.find(j.node);
            if (jat == order.end() || jat->second <= at->second || isAncestor(*j.node, *p))
                continue;
            if (inside(j.box, *box, 4))
                ++in;
            else
                off.push_back(&j);
        }
        if (in > bestIn && static_cast<double>(in) >= 0.6 * static_cast<double>(in + off.size()))
            backdrop = p, back = *box, out = std::move(off), bestIn = in;
    }
    if (!backdrop)
        return faults;
    // A plate drawn under the node that joins the backdrop (a strip below
    // the frame, a title board on its edge) is the frame's too.
    std::vector<std::pair<Rect, size_t>> plates;
    for (const Node* p : pictures)
        if (const auto at = order.find(p); at != order.end() && shows(*p) && kindOf(*p) == "panel" && p != backdrop)
            if (auto box = unclipped(*p, worldBox(*p)); box && intersection(*box, back) &&
                                                       box->size.width * box->size.height >= 0.02f * window)
                plates.emplace_back(*box, at->second);
    std::erase_if(out, [&](const Judged* j) {
        const size_t at = order.at(j->node);
        return std::any_of(plates.begin(), plates.end(),
                           [&](const auto& plate) { return plate.second < at && inside(j->box, plate.first, 4); });
    });
    for (const Judged* j : out)
        faults.push_back({Rule::InPopupFrame, pathOf(*j->node),
                          j->what + " at " + rectText(j->box) + " is drawn out of the popup's frame " +
                              pathOf(*backdrop) + " at " + rectText(back)});
    return faults;
}

std::vector<Fault> checkLayout(const Ptr<Node>& scope, Rect frame)
{
    std::vector<Fault> faults;
    const auto buttons = buttonsUnder(scope);
    // A button as far as it takes taps or draws its pictures.
    std::vector<Rect> reach;
    for (const auto& b : buttons)
        reach.push_back(buttonReach(b));
    for (size_t i = 0; i < buttons.size(); ++i)
        if (!inside(reach[i], frame))
            faults.push_back({Rule::ButtonInFrame, pathOf(*buttons[i].node),
                              "lies at " + rectText(buttons[i].box) +
                                  (inside(buttons[i].box, frame) ? ", drawn out to " + rectText(reach[i]) : "")});

    // Edges may touch, and the rounded corners of two pictures may meet.
    const auto order = drawingRanks(sceneOf(*scope));
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j) {
            const auto &a = buttons[i], &b = buttons[j];
            // A touchable icon on its slot is a part of it.
            if (isAncestor(*a.node, *b.node) || isAncestor(*b.node, *a.node))
                continue;
            const Rect &ra = reach[i], &rb = reach[j];
            if (!intersection(shrunk(ra, 2, 2), shrunk(rb, 2, 2)))
                continue;
            // A button wholly on a touchable plate drawn under it is on it, as
            // a caption is on its button; which of them a tap reaches is the
            // tap rule's.
            auto onPlate = [&](const Item& top, const Rect& rt, const Item& plate, const Rect& rp) {
                const auto under = order.find(plate.node), over = order.find(top.node);
                return isPlate(*plate.node) && inside(rt, rp, 2) && under != order.end() && over != order.end() &&
                       under->second < over->second;
            };
            if (onPlate(a, ra, b, rb) || onPlate(b, rb, a, ra))
                continue;
            faults.push_back({Rule::ButtonsApart, pathOf(*a.node),
                              "at " + rectText(ra) + " overlaps the button " + pathOf(*b.node) + " at " +
                                  rectText(rb)});
        }

    const auto labels = labelsOver(scope);
    for (const auto& l : labels) {
        if (!l.inScope)
            continue;
        const auto& label = static_cast<const Label&>(*l.node);
        const std::string text = " \"" + label.getString().substr(0, 40) + "\"";
        if (!inside(l.box, frame))
            faults.push_back({Rule::LabelInFrame, pathOf(label), "lies at " + rectText(l.box) + text});
        if (const auto mark = markupIn(label.getString()))
            faults.push_back({Rule::NoMarkup, pathOf(label), "shows " + *mark + " as it is:" + text});
        if (auto* owner = captionOwner(label)) {
            // On the picture it shows, which may be smaller than its box.
            const Rect box = pictureBox(*owner).value_or(worldBox(*owner));
            if (!inside(l.box, box, 2))
                faults.push_back({Rule::CaptionOnButton, pathOf(label),
                                  "lies at " + rectText(l.box) + text + ", its button at " + rectText(box)});
        }
    }
    for (size_t i = 0; i < labels.size(); ++i)
        for (size_t j = i + 1; j < labels.size(); ++j) {
            const auto &a = labels[i], &b = labels[j];
            if (!a.inScope && !b.inScope)
                continue;
            if (!intersection(core(a), core(b)))
                continue;
            const auto& la = static_cast<const Label&>(*a.node);
            const auto& lb = static_cast<const Label&>(*b.node);
            faults.push_back({Rule::LabelsApart, pathOf(la),
                              "\"" + la.getString().substr(0, 40) + "\" at " + rectText(a.box) + " overlaps " +
                                  pathOf(lb) + " \"" + lb.getString().substr(0, 40) + "\" at " + rectText(b.box)});
        }
    for (const auto& l : labels)
        for (size_t k = 0; k < buttons.size(); ++k) {
            const auto& b = buttons[k];
            const Rect& box = reach[k];
            if (isAncestor(*b.node, *l.node) || !intersection(core(l), box) || inside(l.box, box, 2))
                continue;
            // A badge set on its sibling button, or on the icon of a composite
            // item view (a plain node holding picture, icon and count).
            const Vec2 mid{l.box.midX(), l.box.midY()};
            const Node* composite = b.node->parent();
            const bool itemView = composite && !dynamic_cast<const ui::Widget*>(composite) &&
                                  !dynamic_cast<const engine::Layer*>(composite) && composite->parent();
            if (composite && isAncestor(*composite, *l.node) && (b.box.contains(mid) || itemView))
                continue;
            const auto& label = static_cast<const Label&>(*l.node);
            faults.push_back({Rule::LabelOffButton, pathOf(label),
                              "\"" + label.getString().substr(0, 40) + "\" at " + rectText(l.box) + " overlaps the button " +
                                  pathOf(*b.node) + " at " + rectText(box)});
        }

    checkRows(scope, faults);
    checkCovers(scope, frame, faults);
    checkPictures(scope, frame, faults);
    checkFlatPictures(scope, frame, faults);

    std::vector<const Node*> pictures;
    collect(*scope, placeholder, pictures);
    for (const Node* p : pictures)
        faults.push_back({Rule::NoPlaceholder, pathOf(*p), "shows the placeholder for " + pictureName(*p)});
    return faults;
}

std::vector<Fault> checkTaps(const Ptr<Node>& scope)
{
    std::vector<Fault> faults;
    auto& events = engine::Director::instance().eventDispatcher();
    std::vector<std::weak_ptr<Node>> buttons;
    for (const auto& b : buttonsUnder(scope))
        buttons.push_back(const_cast<Node*>(b.node)->weak_from_this());
    for (const auto& weak : buttons) {
        auto node = weak.lock();
        auto* button = node ? dynamic_cast<ui::Widget*>(node.get()) : nullptr;
        if (!button || !button->isVisibleInTree() || !button->isEnabled() || !button->isTouchEnabled())
            continue;
        auto box = unclipped(*button, worldBox(*button));
        if (!box)
            continue;
        const Vec2 at{box->midX(), box->midY()};
        events.dispatchTouch(engine::TouchPhase::Began, at);
        // The button, or a part of it (an icon on a slot), lights up.
        std::vector<const Node*> lit;
        collect(sceneOf(*button), [](const Node& n) {
            auto* w = dynamic_cast<const ui::Widget*>(&n);
            return w && w->isHighlighted();
        }, lit);
        const bool reached = std::any_of(lit.begin(), lit.end(), [&](const Node* n) {
            return n == button || isAncestor(*button, *n);
        });
        std::string taker;
        if (!reached)
            taker = lit.empty() ? "a touch listener above it" : pathOf(*lit.front());
        events.dispatchTouch(engine::TouchPhase::Cancelled, at);
        if (!reached)
            faults.push_back({Rule::ButtonReached, pathOf(*button),
                              "a tap at (" + std::to_string(static_cast<int>(at.x)) + ", " +
                                  std::to_string(static_cast<int>(at.y)) + ") reaches " + taker});
    }
    return faults;
}

std::vector<std::pair<Ptr<Node>, Rect>> visibleLabels(const Ptr<Node>& scope)
{
    std::vector<std::pair<Ptr<Node>, Rect>> out;
    for (const auto& l : labelsOver(scope))
        if (l.inScope)
            out.emplace_back(const_cast<Node*>(l.node)->shared_from_this(), l.box);
    return out;
}

std::optional<Caption> captionOf(const std::string& picture)
{
    static const auto captions = readCaptions();
    auto it = captions.find(baseName(picture));
    if (it == captions.end())
        return std::nullopt;
    return it->second;
}

double contrastRatio(engine::Color3B a, engine::Color3B b)
{
    auto luminance = [](engine::Color3B c) {
        auto channel = [](uint8_t v) {
            const double s = v / 255.0;
            return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
    };
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace screen_check
