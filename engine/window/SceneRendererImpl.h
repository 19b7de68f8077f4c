// The scene renderer's state and its steps, shared by the files that draw:
// resources (SceneRenderer.cpp), geometry and clipping, node kinds, text,
// and the tree walk with its stencils.
#pragma once

#include "engine/base/AffineTransform.h"
#include "engine/window/SceneRenderer.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace engine {

class ClippingNode;
class Label;
class ProgressTimer;
class Scale9Sprite;
class Sprite;
class Texture;

namespace scene_draw {

struct Tint {
    Color3B color;
    uint8_t opacity = 255;
};

inline SDL_Color sdlColor(Color3B c, uint8_t alpha)
{
    return {c.r, c.g, c.b, alpha};
}

inline uint8_t mul(uint8_t a, uint8_t b)
{
    return static_cast<uint8_t>(a * b / 255);
}

inline Color3B mul(Color3B a, Color3B b)
{
    return {mul(a.r, b.r), mul(a.g, b.g), mul(a.b, b.b)};
}

// Where upright picture pixels (origin top-left) of a frame lie in its texture,
// normalised. A rotated frame is stored turned a quarter clockwise.
struct FrameMap {
    Rect rect;
    bool rotated = false;
    float texW = 1;
    float texH = 1;

    SDL_FPoint uv(float ux, float uy) const
    {
        if (rotated)
            return {(rect.minX() + rect.size.height - uy) / texW, (rect.minY() + ux) / texH};
        return {(rect.minX() + ux) / texW, (rect.minY() + uy) / texH};
    }
};

} // namespace scene_draw

struct SceneRenderer::Impl {
    using Tint = scene_draw::Tint;
    using FrameMap = scene_draw::FrameMap;

    SDL_Renderer* renderer;
    float scale = 1;
    AffineTransform view;
    ClipQuery clipQuery;
    std::vector<SDL_Rect> clips;
    long frame = 0;
    long drawCalls = 0;

    // A loaded picture or a rendered line of text; texture null when it failed.
    struct Tex {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        long lastUsed = 0;
    };
    std::unordered_map<std::string, Tex> textures;
    std::unordered_map<std::string, Tex> texts;

    std::map<std::pair<std::string, int>, TTF_Font*> fonts;

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    // Picture stencils: per nesting level, the children and the stencil are
    // drawn into output-sized targets, combined on the CPU, and laid back.
    struct StencilLayer {
        SDL_Texture* content = nullptr;
        SDL_Texture* mask = nullptr;
    };
    std::vector<StencilLayer> stencilLayers;
    size_t stencilDepth = 0;
    SDL_Texture* composite = nullptr;
    int outW = 0;
    int outH = 0;
    std::vector<Uint32> contentPixels;
    std::vector<Uint32> maskPixels;
    // While a stencil of threshold 1 draws: every quad counts, however transparent.
    bool solidStencil = false;

    // The tree is walked once into commands, which then run in global z order
    // (stable, so equal global z keeps the tree's order). A stencil clipper is
    // one command that draws its whole subtree in tree order.
    struct Command {
        float globalZ = 0;
        const Node* node = nullptr;
        AffineTransform m;
        scene_draw::Tint tint;
        std::optional<SDL_Rect> clip;
        bool subtree = false;
        scene_draw::Tint parentTint;
        bool cascadeOpacity = false;
        bool cascadeColor = false;
    };
    std::vector<Command> commands;
    bool recording = false;

    explicit Impl(SDL_Renderer* r) : renderer(r) {}

    ~Impl();
    void dropStencilTargets();

    // ---- resources

    const Tex& texture(const std::string& path);
    const Tex* textureOf(const Ptr<Texture>& tex);
    TTF_Font* font(const std::string& path, int pixels, int outline);

    // One line of text rendered white (tinted when drawn); nullptr when it cannot be.
    const Tex* text(const std::string& fontPath, int pixels, int outline, const std::string& line);

    // Drops entries not used for `keep` frames. Failed ones stay listed when
    // keepFailed, so an unreadable picture is not retried and reported each frame.
    void dropStale(std::unordered_map<std::string, Tex>& cache, long keep, bool keepFailed);

    // ---- geometry

    SDL_FPoint toPixel(const AffineTransform& m, Vec2 p) const;

    // A rectangle of node space with texture coordinates at its corners
    // (bottom-left, bottom-right, top-right, top-left).
    void quad(SDL_Texture* tex, const AffineTransform& m, const Rect& r, const SDL_FPoint uv[4], SDL_Color c);

    // An unrotated quad as a plain copy or fill, which the software renderer
    // does far faster than triangles. False when the texture part is turned.
    bool copy(SDL_Texture* tex, const AffineTransform& t, const Rect& r, const SDL_FPoint uv[4], SDL_Color c);
    void fill(const AffineTransform& m, const Rect& r, SDL_Color c);

    // The part `part` (upright pixels, origin top-left) of a frame drawn over `dst`.
    void framePart(const Tex& tex, const FrameMap& map, const Rect& part, const AffineTransform& m, const Rect& dst,
                   bool flipX, bool flipY, SDL_Color c);

    void outline(const AffineTransform& m, const Rect& r, SDL_Color c);

    // A missing picture: a faint outlined box with the file name small inside.
    void placeholder(const AffineTransform& m, Size size, const std::string& name, uint8_t opacity);

    // ---- clipping

    // Clips to a rectangle of node space; false when nothing can show.
    bool pushClip(const AffineTransform& m, const Rect& r);
    void popClip();

    // ---- node kinds

    void drawSprite(const Sprite& s, const AffineTransform& m, Tint tint, const Rect* region);
    void drawScale9(const Scale9Sprite& s, const AffineTransform& m, Tint tint);
    void drawRadial(const ProgressTimer& p, const Sprite& s, const AffineTransform& m, Tint tint);
    void drawProgress(const ProgressTimer& p, const AffineTransform& m, Tint tint);

    // The top of the text block and the left of each line, in node space.
    float textTop(const Label& l, float pad) const;
    float lineLeft(const Label& l, float lineWidth, float pad) const;
    void drawTtf(const Label& l, const AffineTransform& m, Tint tint);
    void drawBmFont(const Label& l, const AffineTransform& m, Tint tint);
    void drawCharMap(const Label& l, const AffineTransform& m, Tint tint);
    void drawLabel(const Label& l, const AffineTransform& m, Tint tint);
    void drawSelf(const Node& n, const AffineTransform& m, Tint tint);

    // The rectangle (node space) a node clips its children to, if it clips.
    std::optional<Rect> clipOf(const Node& n) const;
    void setTarget(SDL_Texture* target);
    void clearTarget();
    SDL_Texture* makeTarget(int access);

    // Draws the clipping node's content where its stencil's pixels are above
    // the alpha threshold (or where they are not, inverted). False when the
    // renderer cannot draw into textures.
    bool drawStenciled(const ClippingNode& clip, const AffineTransform& m, Tint tint,
                       const std::function<void()>& drawContent);

    // parent: the parent's displayed tint and whether it passes it on.
    void visit(const Node& n, const AffineTransform& parentM, Tint parent, bool cascadeOpacity, bool cascadeColor);
    Command command(const Node& n, const AffineTransform& m, Tint tint) const;
    void emit(const Node& n, const AffineTransform& m, Tint tint);
    void drawTree(const Node& root);

};

} // namespace engine
