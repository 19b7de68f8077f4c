/*
 * Keeps the resources that drawing needs and runs one frame. Pictures, text lines and fonts are
 * loaded on first use and cached, failures included, so a bad file is not opened again each time
 * it is asked for. A frame counter that rises with each draw stamps the pictures and lines in use.
 * After the tree is drawn, entries whose stamp is too old are dropped, never during it, since
 * drawing code holds pointers into these caches.
 */
#include "engine/window/SceneRendererImpl.h"

#include "engine/resource/Texture.h"

#include <SDL_image.h>

#include <cstdio>

namespace engine {

using namespace scene_draw;

namespace {

// Rendered text lines not drawn for this many frames are dropped.
constexpr long kTextKeepFrames = 120;
// Pictures not drawn for this many frames (30 s) give their texture back.
constexpr long kPictureKeepFrames = 1200;

} // namespace

// The textures belong to the SDL renderer and the fonts to SDL_ttf, so both must still be alive
// here. Failed entries hold null and are skipped.
SceneRenderer::Impl::~Impl()
{
    for (auto& [path, t] : textures)
        if (t.texture)
            SDL_DestroyTexture(t.texture);
    for (auto& [key, t] : texts)
        if (t.texture)
            SDL_DestroyTexture(t.texture);
    for (auto& [key, f] : fonts)
        if (f)
            TTF_CloseFont(f);
    dropStencilTargets();
}

void SceneRenderer::Impl::dropStencilTargets()
{
    for (StencilLayer& l : stencilLayers) {
        if (l.content)
            SDL_DestroyTexture(l.content);
        if (l.mask)
            SDL_DestroyTexture(l.mask);
    }
    // Clearing the list and the composite leaves no dangling pointers, so this may run again, as
    // it does on a size change and then in the destructor.
    stencilLayers.clear();
    if (composite)
        SDL_DestroyTexture(composite);
    composite = nullptr;
}

const SceneRenderer::Impl::Tex& SceneRenderer::Impl::texture(const std::string& path)
{
    auto it = textures.find(path);
    if (it != textures.end()) {
        it->second.lastUsed = frame;
        return it->second;
    }
    Tex t;
    t.lastUsed = frame;
    t.texture = IMG_LoadTexture(renderer, path.c_str());
    if (t.texture) {
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_QueryTexture(t.texture, nullptr, nullptr, &t.width, &t.height);
    } else {
        // Reported once per cached entry, because the failed entry is stored below and found by
        // the next call.
        std::fprintf(stderr, "picture not drawable: %s (%s)\n", path.c_str(), IMG_GetError());
    }
    return textures.emplace(path, t).first->second;
}

// Returns null for no texture, a placeholder and a failed load alike, so callers need one test
// before they draw a placeholder box.
const SceneRenderer::Impl::Tex* SceneRenderer::Impl::textureOf(const Ptr<Texture>& tex)
{
    if (!tex || tex->isPlaceholder())
        return nullptr;
    const Tex& t = texture(tex->path());
    return t.texture ? &t : nullptr;
}

TTF_Font* SceneRenderer::Impl::font(const std::string& path, int pixels, int outline)
{
    // The outline is a setting of the opened font itself, so each outline width gets its own
    // TTF_Font. Sharing one would change the glyphs of the other users.
    const auto key = std::make_pair(path + "#" + std::to_string(outline), pixels);
    auto it = fonts.find(key);
    if (it != fonts.end())
        return it->second;
    TTF_Font* f = TTF_OpenFont(path.c_str(), pixels);
    if (f && outline > 0)
        TTF_SetFontOutline(f, outline);
    if (!f)
        std::fprintf(stderr, "font not usable: %s (%s)\n", path.c_str(), TTF_GetError());
    fonts.emplace(key, f);
    return f;
}

const SceneRenderer::Impl::Tex* SceneRenderer::Impl::text(const std::string& fontPath, int pixels, int outline,
                                                      const std::string& line)
{
    std::string key = fontPath;
    // The separators keep the numbers apart: without them, size 1 with outline 23 and size 12 with
    // outline 3 would give the same key.
    key += '\x1f' + std::to_string(pixels) + '\x1f' + std::to_string(outline) + '\x1f' + line;
    auto it = texts.find(key);
    if (it == texts.end()) {
        Tex t;
        if (TTF_Font* f = font(fontPath, pixels, outline)) {
            // White, so that the colour given when the texture is drawn becomes the text colour
            // and one entry serves every tint.
            if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, line.c_str(), SDL_Color{255, 255, 255, 255})) {
                t.texture = SDL_CreateTextureFromSurface(renderer, s);
                t.width = s->w;
                t.height = s->h;
                SDL_FreeSurface(s);
                if (t.texture)
                    SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
            }
        }
        it = texts.emplace(std::move(key), t).first;
    }
    it->second.lastUsed = frame;
    return it->second.texture ? &it->second : nullptr;
}

void SceneRenderer::Impl::dropStale(std::unordered_map<std::string, Tex>& cache, long keep, bool keepFailed)
{
    for (auto it = cache.begin(); it != cache.end();) {
        const bool failed = !it->second.texture;
        // With keep = 120, an entry last used in frame 100 survives frame 220 and goes in frame
        // 221.
        if (frame - it->second.lastUsed > keep && !(failed && keepFailed)) {
            if (!failed)
                SDL_DestroyTexture(it->second.texture);
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
}

SceneRenderer::SceneRenderer(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>(renderer)) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::setClipQuery(ClipQuery query)
{
    impl_->clipQuery = std::move(query);
}

long SceneRenderer::drawCalls() const
{
    return impl_->drawCalls;
}

void SceneRenderer::draw(const Node& root, float scale, int pixelHeight)
{
    Impl& d = *impl_;
    ++d.frame;
    d.drawCalls = 0;
    d.scale = scale;
    // Design space to pixels, with y turned over: at scale 2 and height 600 the point (10, 100)
    // lands at (20, 400).
    d.view = {scale, 0, 0, -scale, 0, static_cast<float>(pixelHeight)};
    d.clips.clear();
    d.stencilDepth = 0;
    d.solidStencil = false;
    int w = 0, h = 0;
    // Back to the default target first, so that the size queried is that of the output and not of
    // a stencil texture.
    SDL_SetRenderTarget(d.renderer, nullptr);
    SDL_GetRendererOutputSize(d.renderer, &w, &h);
    // Stencil targets are as large as the output, so a new size makes them useless.
    if (w != d.outW || h != d.outH) {
        d.dropStencilTargets();
        d.outW = w;
        d.outH = h;
    }
    SDL_RenderSetClipRect(d.renderer, nullptr);
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(d.renderer, 0, 0, 0, 255);
    SDL_RenderClear(d.renderer);
    // Untextured geometry (colour layers) blends by the draw mode.
    SDL_SetRenderDrawBlendMode(d.renderer, SDL_BLENDMODE_BLEND);
    d.drawTree(root);
    SDL_RenderSetClipRect(d.renderer, nullptr);
    d.dropStale(d.texts, kTextKeepFrames, false);
    d.dropStale(d.textures, kPictureKeepFrames, true);
}

} // namespace engine
