// Draws a scene graph through an SDL renderer: children in z then insertion
// order (negative z behind the parent), hidden subtrees skipped, opacity and
// colour cascaded where the parents ask for it. A node with a global z-order
// draws itself before (below 0) or after (above 0) all nodes of global z 0,
// lowest first, wherever it sits in the tree; inside a stencil clipper the
// tree's order holds. Design points map to pixels
// by `scale` with y up; any affine node transform is drawn exactly.
//
// Node kinds: sprites (texture rectangles, rotated sheet frames, flips, tint),
// nine-slice sprites, colour layers, progress timers (bar and radial), all
// label kinds (TTF with outline and shadow, bitmap fonts, character maps).
// A missing picture draws as an outlined box with its file name inside.
// Clipping: rectangle clippers and ClipQuery nodes use the renderer's clip
// rectangle. A picture stencil is exact: the content and the stencil are drawn
// into textures and combined by the stencil's alpha (above the threshold, or
// not when inverted; threshold 1 takes the stencil's whole quads), which costs
// two read-backs of the clipped area per stencil and frame.
#pragma once

#include "engine/base/Types.h"

#include <functional>
#include <memory>
#include <optional>

struct SDL_Renderer;

namespace engine {

class Node;

class SceneRenderer {
public:
    explicit SceneRenderer(SDL_Renderer* renderer);
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Clears the output and draws the tree under root. `scale` is pixels per
    // design point; the output is `pixelHeight` pixels high.
    void draw(const Node& root, float scale, int pixelHeight);

    // Nodes of higher layers that clip their children to a rectangle of their
    // own coordinates (the widget panels); nullopt for nodes that do not clip.
    using ClipQuery = std::function<std::optional<Rect>(const Node&)>;
    void setClipQuery(ClipQuery query);

    // Pieces of geometry sent in the last draw (for benchmarks and tests).
    long drawCalls() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace engine
