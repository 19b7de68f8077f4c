/*
 * Draws a node tree in two passes: drawTree has visit record nodes as commands, then sorts them by
 * global z if needed and replays them. A ClippingNode with a stencil is recorded as one command
 * for its whole subtree; on replay visit walks that subtree and draws at once, while drawStenciled
 * renders content and mask to textures and combines them pixel by pixel. The recording flag
 * decides between the two modes, and clips and stencilDepth carry state between nested calls.
 */
#include "engine/window/SceneRendererImpl.h"

#include "engine/scene/ClippingNode.h"

#include <algorithm>

namespace engine {

using namespace scene_draw;

void SceneRenderer::Impl::setTarget(SDL_Texture* target)
{
    SDL_SetRenderTarget(renderer, target);
    // A target switch resets the clip rectangle.
    SDL_RenderSetClipRect(renderer, clips.empty() ? nullptr : &clips.back());
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

void SceneRenderer::Impl::clearTarget()
{
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
}

SDL_Texture* SceneRenderer::Impl::makeTarget(int access)
{
    SDL_Texture* t = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, access, outW, outH);
    if (t)
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    return t;
}

// Returns false, before drawing anything, if the offscreen textures can't be used; visit then
// draws the content without the stencil. An empty visible region counts as done and returns true.
bool SceneRenderer::Impl::drawStenciled(const ClippingNode& clip, const AffineTransform& m, Tint tint,
                                        const std::function<void()>& drawContent)
{
    if (!SDL_RenderTargetSupported(renderer) || outW <= 0 || outH <= 0)
        return false;
    if (stencilLayers.size() <= stencilDepth)
        stencilLayers.resize(stencilDepth + 1);
    StencilLayer& layer = stencilLayers[stencilDepth];
    if (!layer.content)
        layer.content = makeTarget(SDL_TEXTUREACCESS_TARGET);
    if (!layer.mask)
        layer.mask = makeTarget(SDL_TEXTUREACCESS_TARGET);
    if (!composite)
        composite = makeTarget(SDL_TEXTUREACCESS_STREAMING);
    if (!layer.content || !layer.mask || !composite)
        return false;
    SDL_Rect region = clips.empty() ? SDL_Rect{0, 0, outW, outH} : clips.back();
    SDL_Rect whole{0, 0, outW, outH};
    if (!SDL_IntersectRect(&region, &whole, &region))
        return true;

    SDL_Texture* previous = SDL_GetRenderTarget(renderer);
    // Raised before any nested drawing, so a stencil inside the content or the mask gets its own
    // layer pair. The composite and the pixel buffers can be shared, as they are filled after the
    // nested drawing is done.
    ++stencilDepth;
    setTarget(layer.content);
    clearTarget();
    drawContent();
    setTarget(layer.mask);
    clearTarget();
    const bool solid = clip.getAlphaThreshold() >= 1;
    const bool wasSolid = std::exchange(solidStencil, solid || solidStencil);
    // With both cascades off, the clipping node's own tint doesn't reach the mask: fading the node
    // leaves its cut-out shape alone.
    visit(*clip.getStencil(), m, tint, false, false);
    solidStencil = wasSolid;
    --stencilDepth;

    const size_t count = static_cast<size_t>(region.w) * region.h;
    maskPixels.resize(count);
    contentPixels.resize(count);
    const int pitch = region.w * 4;
    SDL_RenderReadPixels(renderer, &region, SDL_PIXELFORMAT_ARGB8888, maskPixels.data(), pitch);
    setTarget(layer.content);
    SDL_RenderReadPixels(renderer, &region, SDL_PIXELFORMAT_ARGB8888, contentPixels.data(), pitch);
    setTarget(previous);

    // A threshold of 0.5 becomes 127, so alpha 128 and up is inside. For a solid stencil, alpha 1
    // is enough.
    const int threshold = solid ? 0 : static_cast<int>(clip.getAlphaThreshold() * 255);
    for (size_t i = 0; i < count; ++i) {
        const bool inside = static_cast<int>(maskPixels[i] >> 24) > threshold;
        Uint32& px = contentPixels[i];
        const Uint32 a = px >> 24;
        if (inside == clip.isInverted() || a == 0) {
            px = 0;
            continue;
        }
        // Drawn over transparent black, the colours are premultiplied: undo it.
        auto channel = [&](int shift) { return std::min<Uint32>(255, ((px >> shift) & 0xFF) * 255 / a) << shift; };
        // White at alpha 128 is stored as 128 and comes back as 128 * 255 / 128 = 255. Without
        // this, the blended copy below would apply alpha twice and darken soft edges.
        px = a << 24 | channel(16) | channel(8) | channel(0);
    }
    SDL_UpdateTexture(composite, &region, contentPixels.data(), pitch);
    SDL_RenderCopy(renderer, composite, &region, &region);
    drawCalls += 2;
    return true;
}

void SceneRenderer::Impl::visit(const Node& n, const AffineTransform& parentM, Tint parent, bool cascadeOpacity,
                                bool cascadeColor)
{
    if (!n.isVisible())
        return;
    const AffineTransform m = parentM * n.nodeToParentTransform();
    const Tint tint{cascadeColor ? mul(n.getColor(), parent.color) : n.getColor(),
                    cascadeOpacity ? mul(n.getOpacity(), parent.opacity) : n.getOpacity()};
    const auto& children = n.children();
    // Shared by both visitChildren calls: the first stops at the first child with z 0 or more, the
    // second goes on from there. So children must already be sorted by local z.
    size_t i = 0;
    const auto visitChildren = [&](bool negative) {
        for (; i < children.size() && (!negative || children[i]->getLocalZOrder() < 0); ++i)
            visit(*children[i], m, tint, n.isCascadeOpacityEnabled(), n.isCascadeColorEnabled());
    };
    if (auto* stenciled = dynamic_cast<const ClippingNode*>(&n); stenciled && stenciled->getStencil()) {
        // Replay calls visit on this node again, which applies its transform and tint anew, so the
        // command keeps the parent's values. Nodes inside the subtree are not sorted by their own
        // global z.
        if (recording) {
            Command c = command(n, m, tint);
            c.subtree = true;
            c.m = parentM;
            c.parentTint = parent;
            c.cascadeOpacity = cascadeOpacity;
            c.cascadeColor = cascadeColor;
            commands.push_back(c);
            return;
        }
        const auto content = [&] {
            visitChildren(true);
            drawSelf(n, m, tint);
            visitChildren(false);
        };
        if (!drawStenciled(*stenciled, m, tint, content))
            content();
        return;
    }
    const std::optional<Rect> clip = clipOf(n);
    // If pushClip fails, the children are skipped but the node itself is still emitted. popClip
    // isn't called on this path, so a failed pushClip must leave the stack as it was.
    if (clip && !pushClip(m, *clip)) {
        emit(n, m, tint);
        return;
    }
    visitChildren(true);
    emit(n, m, tint);
    visitChildren(false);
    if (clip)
        popClip();
}

SceneRenderer::Impl::Command SceneRenderer::Impl::command(const Node& n, const AffineTransform& m, Tint tint) const
{
    Command c;
    c.globalZ = n.getGlobalZOrder();
    c.node = &n;
    c.m = m;
    c.tint = tint;
    // The stack will have been unwound by replay time, so the top rectangle is copied; it alone
    // must stand for all the enclosing clips.
    if (!clips.empty())
        c.clip = clips.back();
    return c;
}

void SceneRenderer::Impl::emit(const Node& n, const AffineTransform& m, Tint tint)
{
    if (recording)
        commands.push_back(command(n, m, tint));
    else
        drawSelf(n, m, tint);
}

void SceneRenderer::Impl::drawTree(const Node& root)
{
    commands.clear();
    recording = true;
    visit(root, AffineTransform::identity(), {root.getColor(), root.getOpacity()}, false, false);
    // Has to be off before the replay, or visit would append to the vector being walked.
    recording = false;
    // The sort is stable, so equal values keep tree order: global z 0, -1, 0 draws the second node
    // first, then the first and the third.
    if (std::any_of(commands.begin(), commands.end(), [](const Command& c) { return c.globalZ != 0; }))
        std::stable_sort(commands.begin(), commands.end(),
                         [](const Command& a, const Command& b) { return a.globalZ < b.globalZ; });
    for (const Command& c : commands) {
        clips.clear();
        if (c.clip)
            clips.push_back(*c.clip);
        SDL_RenderSetClipRect(renderer, c.clip ? &*c.clip : nullptr);
        if (c.subtree)
            visit(*c.node, c.m, c.parentTint, c.cascadeOpacity, c.cascadeColor);
        else
            drawSelf(*c.node, c.m, c.tint);
    }
    clips.clear();
}

} // namespace engine
