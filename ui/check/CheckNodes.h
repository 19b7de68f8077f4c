// How the screen check reads a built tree: world boxes as far as clipping
// lets them show, the drawing order, and which nodes count as labels and
// buttons. The rule groups of the check share it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "ScreenCheck.h"
#include "engine/scene/Label.h"

namespace screen_check::detail {

using engine::Label;
using engine::Node;
using engine::Ptr;
using engine::Rect;
using engine::Vec2;

// Sizes are compared to the point; edges may touch.
constexpr float kSlack = 1;

std::optional<Rect> intersection(const Rect& a, const Rect& b);
bool inside(const Rect& inner, const Rect& outer, float slack = kSlack);
Rect shrunk(const Rect& r, float dx, float dy);
std::string rectText(const Rect& r);

Rect worldBox(const Node& node, const Rect& local);
Rect worldBox(const Node& node);
// What the clipping ancestors let show of a world rectangle; none when nothing.
std::optional<Rect> unclipped(const Node& node, Rect box);

bool isLabel(const Node& node);
// The box the label's lines fill, in its own coordinates.
Rect textBox(const Label& label);
bool isButton(const Node& node);
bool isAncestor(const Node& ancestor, const Node& node);
// A node's part of its path: its name, else its tag, else its class.
std::string segment(const Node& node);

struct Item {
    const Node* node;
    Rect box;    // in the world, as far as it shows
    bool inScope;
};

// Every visible node of the scene in drawing order, keyed by global z first.
std::vector<const Node*> sceneInDrawingOrder(const Node& scene);
const Node& sceneOf(const Node& node);
// Each visible node's place in the drawing order.
std::unordered_map<const Node*, size_t> drawingRanks(const Node& scene);

// The scope's labels and those drawn after every node of the scope.
std::vector<Item> labelsOver(const Ptr<Node>& scope);
// The visible nodes under `node` (itself included) that `want` takes.
void collect(const Node& node, const std::function<bool(const Node&)>& want, std::vector<const Node*>& out);
std::vector<Item> buttonsUnder(const Ptr<Node>& scope);

// The picture a widget shows, which may be smaller or larger than its box
// (a picture that keeps its own size); none when it shows no picture.
std::optional<Rect> pictureBox(const Node& widget);
// Where a button takes taps and what it draws, as far as it shows: its box,
// its own picture and the pictures it carries.
Rect buttonReach(const Item& button);
// The part of a label's box that can meet another's: glyphs do not fill the
// line height, and neighbouring lines touch.
Rect core(const Item& label);

} // namespace screen_check::detail
