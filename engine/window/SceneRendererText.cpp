/*
 * Draws a label's text as textured quads in the label's own space, where y grows upward. drawLabel
 * picks a routine by label kind. The TTF and bitmap font routines walk the lines of the label's
 * layout, with textTop giving the block's upper edge and lineLeft a line's start; the character
 * map routine instead steps through the string cell by cell. Fonts and textures that can't be had
 * are passed over without an error.
 */
#include "engine/window/SceneRendererImpl.h"

#include "engine/resource/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/text/Font.h"
#include "engine/text/Utf8.h"

#include <algorithm>
#include <cmath>

namespace engine {

using namespace scene_draw;

// Gives the y from which callers step down line by line. With a height of 100 and a layout 40
// high, Center gives (100 + 40) / 2 = 70, so the block covers 70 down to 30.
float SceneRenderer::Impl::textTop(const Label& l, float pad) const
{
    const Size size = l.getContentSize();
    const float h = l.layout().height;
    switch (l.getVerticalAlignment()) {
    case TextVAlignment::Top: return size.height - pad;
    case TextVAlignment::Center: return (size.height + h) / 2;
    case TextVAlignment::Bottom: return pad + h;
    }
    return size.height - pad;
}

// In a label 200 wide, a line of 50 starts at 75 when centred and at 148 when right-aligned with a
// pad of 2.
float SceneRenderer::Impl::lineLeft(const Label& l, float lineWidth, float pad) const
{
    const float w = l.getContentSize().width;
    switch (l.getHorizontalAlignment()) {
    case TextHAlignment::Left: return pad;
    case TextHAlignment::Center: return (w - lineWidth) / 2;
    case TextHAlignment::Right: return w - pad - lineWidth;
    }
    return pad;
}

void SceneRenderer::Impl::drawTtf(const Label& l, const AffineTransform& m, Tint tint)
{
    FontLibrary& fonts = FontLibrary::instance();
    const std::string path = fonts.resolveFont(l.fontFile());
    if (path.empty())
        return;
    const TextLayout& layout = l.layout();
    const float pad = static_cast<float>(l.outlineWidth());
    // Size 24 at scale 0.7 is 16.8 and becomes 17 pixels, so toDesign below is 24 / 17, about
    // 1.41, rather than 1 / 0.7; a picture 170 pixels wide then comes out at 240.
    const int px = std::max(1, static_cast<int>(std::lround(l.getFontSize() * scale)));
    const int outlinePx = l.outlineWidth() > 0 ? std::max(1, static_cast<int>(std::lround(pad * scale))) : 0;
    // The text is drawn at a whole pixel size: its pictures are brought
    // back to the label's own size, so runs laid side by side meet and
    // do not overlap.
    const float toDesign = l.getFontSize() > 0 ? l.getFontSize() / static_cast<float>(px) : 1 / scale;
    const Color4B tc = l.getTextColor();
    const SDL_Color fillColor = sdlColor(mul(tint.color, Color3B{tc.r, tc.g, tc.b}), mul(tint.opacity, tc.a));
    const Color4B oc = l.outlineColor();
    const SDL_Color outlineColor{oc.r, oc.g, oc.b, mul(tint.opacity, oc.a)};
    const Color4B sc = l.shadowColor();
    const SDL_Color shadowColor{sc.r, sc.g, sc.b, mul(tint.opacity, sc.a)};
    const SDL_FPoint uv[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
    float top = textTop(l, pad);
    for (const TextLine& line : layout.lines) {
        if (!line.text.empty()) {
            const float left = lineLeft(l, line.width, pad);
            if (const Tex* t = text(path, px, 0, line.text)) {
                const float w = t->width * toDesign, h = t->height * toDesign;
                const Rect dst{left, top - h, w, h};
                if (l.shadowEnabled()) {
                    const Rect sh{dst.minX() + l.shadowOffset().width, dst.minY() + l.shadowOffset().height, w, h};
                    quad(t->texture, m, sh, uv, shadowColor);
                }
                if (outlinePx > 0) {
                    if (const Tex* o = text(path, px, outlinePx, line.text)) {
                        const float ow = o->width * toDesign, oh = o->height * toDesign;
                        // The outlined picture has a border of this width around the letters, so
                        // it starts that much further left and higher. The fill has to be drawn
                        // after it, or the outline would cover the letters.
                        const float grow = outlinePx * toDesign;
                        quad(o->texture, m, {left - grow, top + grow - oh, ow, oh}, uv, outlineColor);
                    }
                }
                quad(t->texture, m, dst, uv, fillColor);
            }
        }
        top -= layout.lineHeight + l.getLineSpacing();
    }
}

void SceneRenderer::Impl::drawBmFont(const Label& l, const AffineTransform& m, Tint tint)
{
    auto font = FontLibrary::instance().bmFont(l.fontFile());
    if (!font)
        return;
    const TextLayout& layout = l.layout();
    const Color4B tc = l.getTextColor();
    const SDL_Color c = sdlColor(mul(tint.color, Color3B{tc.r, tc.g, tc.b}), mul(tint.opacity, tc.a));
    std::vector<const Tex*> pages;
    // A page that yields no texture stays in the list as null, so the glyphs' page numbers still
    // match the positions.
    for (const std::string& page : font->pages())
        pages.push_back(textureOf(TextureCache::instance().addImage(page)));
    float top = textTop(l, 0);
    for (const TextLine& line : layout.lines) {
        float pen = lineLeft(l, line.width, 0);
        char32_t prev = 0;
        for (char32_t cp : utf8::decode(line.text)) {
            // Moves the pen by what advance gives beyond the glyph's own xAdvance, such as kerning
            // with prev. If advance gives 18 and xAdvance is 20, the pen steps back 2 before
            // drawing and forward 20 after. A character with no glyph takes its whole advance here
            // and draws nothing.
            pen += font->advance(prev, cp) - (font->glyph(cp) ? font->glyph(cp)->xAdvance : 0);
            if (const BMGlyph* g = font->glyph(cp)) {
                const Tex* page = g->page >= 0 && g->page < static_cast<int>(pages.size()) ? pages[g->page] : nullptr;
                if (page) {
                    const FrameMap map{g->rect, false, static_cast<float>(page->width), static_cast<float>(page->height)};
                    const Rect part{0, 0, g->rect.size.width, g->rect.size.height};
                    const Rect dst{pen + g->xOffset, top - g->yOffset - g->rect.size.height, g->rect.size.width,
                                   g->rect.size.height};
                    framePart(*page, map, part, m, dst, false, false, c);
                }
                pen += g->xAdvance;
            }
            prev = cp;
        }
        top -= layout.lineHeight + l.getLineSpacing();
    }
}

void SceneRenderer::Impl::drawCharMap(const Label& l, const AffineTransform& m, Tint tint)
{
    const Tex* tex = textureOf(TextureCache::instance().addImage(l.fontFile()));
    const float iw = static_cast<float>(l.charMapItemWidth()), ih = static_cast<float>(l.charMapItemHeight());
    if (!tex || iw <= 0 || ih <= 0)
        return;
    // Partial cells at the edges are dropped: 130 pixels at 16 a cell make 8 columns. The floor of
    // 1 keeps the division by cols below valid.
    const int cols = std::max(1, static_cast<int>(tex->width / iw));
    const int cells = cols * std::max(1, static_cast<int>(tex->height / ih));
    const FrameMap map{{0, 0, static_cast<float>(tex->width), static_cast<float>(tex->height)}, false,
                       static_cast<float>(tex->width), static_cast<float>(tex->height)};
    const SDL_Color c = sdlColor(tint.color, tint.opacity);
    float top = l.getContentSize().height;
    float pen = 0;
    for (char32_t cp : utf8::decode(l.getString())) {
        if (cp == '\n') {
            top -= ih;
            pen = 0;
            continue;
        }
        const long index = static_cast<long>(cp) - l.charMapStartChar();
        // With 8 columns of 16 by 20 cells, index 10 is column 2 of row 1, at 32, 20. A character
        // outside the grid draws nothing but still uses up a cell's width.
        if (index >= 0 && index < cells) {
            const Rect part{(index % cols) * iw, (index / cols) * ih, iw, ih};
            framePart(*tex, map, part, m, {pen, top - ih, iw, ih}, false, false, c);
        }
        pen += iw;
    }
}

void SceneRenderer::Impl::drawLabel(const Label& l, const AffineTransform& m, Tint tint)
{
    switch (l.kind()) {
    case Label::Kind::TTF:
    case Label::Kind::System: drawTtf(l, m, tint); break;
    case Label::Kind::BMFont: drawBmFont(l, m, tint); break;
    case Label::Kind::CharMap: drawCharMap(l, m, tint); break;
    }
}

} // namespace engine
