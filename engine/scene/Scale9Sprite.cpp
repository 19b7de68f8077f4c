/*
 * Divides a picture into nine parts by a centre rectangle and lays them out over the node's
 * current size. The factories end in setSpriteFrame, which fixes the picture size and then the
 * centre. sliceRects then combines the insets around that centre with the content size, which may
 * have changed since.
 */
#include "engine/scene/Scale9Sprite.h"

#include "engine/resource/SpriteFrame.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/TextureCache.h"

#include <algorithm>

namespace engine {

Scale9Sprite::Scale9Sprite()
{
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<Scale9Sprite> Scale9Sprite::create(const std::string& file, const Rect& rect, const Rect& capInsets)
{
    auto texture = TextureCache::instance().addImage(file);
    Rect r = rect;
    // An empty rectangle stands for the whole texture.
    if (r.size.width <= 0 || r.size.height <= 0)
        r = {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    auto sprite = std::make_shared<Scale9Sprite>();
    sprite->fileName_ = file;
    sprite->setSpriteFrame(SpriteFrame::create(texture, r), capInsets);
    return sprite;
}

Ptr<Scale9Sprite> Scale9Sprite::createWithSpriteFrame(const Ptr<SpriteFrame>& frame, const Rect& capInsets)
{
    auto sprite = std::make_shared<Scale9Sprite>();
    sprite->setSpriteFrame(frame, capInsets);
    return sprite;
}

Ptr<Scale9Sprite> Scale9Sprite::createWithSpriteFrameName(const std::string& name, const Rect& capInsets)
{
    if (auto frame = SpriteFrameCache::instance().getSpriteFrameByName(name)) {
        auto sprite = createWithSpriteFrame(frame, capInsets);
        sprite->fileName_ = name;
        return sprite;
    }
    // A name with no cached frame is taken as an image file.
    return create(name, {}, capInsets);
}

void Scale9Sprite::setSpriteFrame(const Ptr<SpriteFrame>& frame, const Rect& capInsets)
{
    if (!frame)
        return;
    frame_ = frame;
    originalSize_ = frame->originalSize();
    if (originalSize_.width <= 0 || originalSize_.height <= 0)
        originalSize_ = frame->rect().size;
    // A new frame resets the content size, so a custom size has to be set again afterwards.
    // originalSize_ must be settled before setCapInsets, which measures against it.
    setContentSize(originalSize_);
    setCapInsets(capInsets);
}

void Scale9Sprite::setCapInsets(const Rect& capInsets)
{
    const float w = originalSize_.width, h = originalSize_.height;
    // Insets left at zero give a centre of the middle third: a 30x30 picture gets {10, 10, 10,
    // 10}.
    if (capInsets.size.width <= 0 && capInsets.size.height <= 0 && capInsets.origin == Vec2{}) {
        centre_ = {w / 3, h / 3, w / 3, h / 3};
        return;
    }
    // Keep the centre inside the picture whatever the data says.
    const float x = std::clamp(capInsets.minX(), 0.0f, w);
    const float y = std::clamp(capInsets.minY(), 0.0f, h);
    // The size is limited to what remains past the corner: with w 30, x 10 and a width of 50, the
    // centre is 20 wide.
    centre_ = {x, y, std::clamp(capInsets.size.width, 0.0f, w - x), std::clamp(capInsets.size.height, 0.0f, h - y)};
}

std::array<Rect, 9> Scale9Sprite::sliceRects() const
{
    const Size size = getContentSize();
    auto split = [](float total, float lowCap, float highCap, float out[3]) {
        const float caps = lowCap + highCap;
        // Caps keep their size until they no longer fit, then shrink in proportion. Caps of 20 and
        // 20 in a total of 100 give 20, 60, 20; in a total of 30, k is 0.75 and they give 15, 0,
        // 15.
        const float k = caps > total && caps > 0 ? total / caps : 1.0f;
        out[0] = lowCap * k;
        out[2] = highCap * k;
        out[1] = std::max(0.0f, total - out[0] - out[2]);
    };
    float cols[3], rows[3];
    split(size.width, getInsetLeft(), getInsetRight(), cols);
    split(size.height, getInsetBottom(), getInsetTop(), rows);
    std::array<Rect, 9> out;
    float y = 0;
    for (int r = 0; r < 3; ++r) {
        float x = 0;
        for (int c = 0; c < 3; ++c) {
            // Rows run from the bottom up and columns from the left, so index 0 is the bottom-left
            // corner and 4 the centre.
            out[static_cast<size_t>(r * 3 + c)] = {x, y, cols[c], rows[r]};
            x += cols[c];
        }
        y += rows[r];
    }
    return out;
}

std::string Scale9Sprite::describe() const
{
    return fileName_.empty() ? "Scale9Sprite" : "Scale9Sprite \"" + fileName_ + "\"";
}

} // namespace engine
