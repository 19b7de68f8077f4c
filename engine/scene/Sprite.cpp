/*
 * Gives a node a picture to show, taken from a file, a texture or a sprite frame. The picture
 * setters end in the three-argument setTextureRect, which stores the rectangle and derives the
 * content size and the offset from it. The factories build a default sprite and then go through
 * those setters, while names are first looked up in the sprite-frame cache or the texture cache.
 */
#include "engine/scene/Sprite.h"

#include "engine/resource/SpriteFrame.h"
#include "engine/resource/SpriteFrameCache.h"
#include "engine/resource/Texture.h"
#include "engine/resource/TextureCache.h"

namespace engine {

namespace {

Rect wholeTexture(const Ptr<Texture>& texture)
{
    // No texture gives an empty rectangle, so setTexture with null leaves a sprite of size zero.
    if (!texture)
        return {};
    return {0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
}

} // namespace

Sprite::Sprite()
{
    setAnchorPoint({0.5f, 0.5f});
}

Ptr<Sprite> Sprite::create()
{
    return std::make_shared<Sprite>();
}

Ptr<Sprite> Sprite::create(const std::string& file)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->setTexture(file);
    return sprite;
}

Ptr<Sprite> Sprite::create(const std::string& file, const Rect& rect)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->fileName_ = file;
    // Stored directly, because setTexture would first select the whole picture, only for the
    // rectangle to replace it.
    sprite->texture_ = TextureCache::instance().addImage(file);
    sprite->setTextureRect(rect);
    return sprite;
}

Ptr<Sprite> Sprite::createWithTexture(const Ptr<Texture>& texture)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->setTexture(texture);
    return sprite;
}

Ptr<Sprite> Sprite::createWithTexture(const Ptr<Texture>& texture, const Rect& rect, bool rotated)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->texture_ = texture;
    sprite->setTextureRect(rect, rotated, rect.size);
    return sprite;
}

Ptr<Sprite> Sprite::createWithSpriteFrame(const Ptr<SpriteFrame>& frame)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->setSpriteFrame(frame);
    return sprite;
}

Ptr<Sprite> Sprite::createWithSpriteFrameName(const std::string& name)
{
    auto sprite = std::make_shared<Sprite>();
    sprite->setSpriteFrame(name);
    return sprite;
}

void Sprite::setTexture(const std::string& file)
{
    fileName_ = file;
    setTexture(TextureCache::instance().addImage(file));
}

void Sprite::setTexture(const Ptr<Texture>& texture)
{
    texture_ = texture;
    // Once the old frame is dropped, getSpriteFrame describes the new texture instead of returning
    // that frame.
    frame_.reset();
    const Rect r = wholeTexture(texture);
    setTextureRect(r, false, r.size);
}

void Sprite::setTextureRect(const Rect& rect)
{
    setTextureRect(rect, false, rect.size);
}

void Sprite::setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize)
{
    rect_ = rect;
    rectRotated_ = rotated;
    setContentSize(untrimmedSize);
    // Centres the trimmed picture in the content box: a 60x40 rectangle of a 100x80 original gets
    // the offset (20, 20).
    offsetPosition_ = {(untrimmedSize.width - rect.size.width) / 2, (untrimmedSize.height - rect.size.height) / 2};
}

void Sprite::setSpriteFrame(const Ptr<SpriteFrame>& frame)
{
    // A null frame leaves the present picture as it is.
    if (!frame)
        return;
    frame_ = frame;
    texture_ = frame->texture();
    Size original = frame->originalSize();
    // A frame without a usable original size counts as untrimmed.
    if (original.width <= 0 || original.height <= 0)
        original = frame->rect().size;
    setTextureRect(frame->rect(), frame->rotated(), original);
    // Must follow setTextureRect, which overwrites the offset. The frame's own offset counts from
    // the centred place: (3, -2) turns (20, 20) into (23, 18).
    offsetPosition_ += frame->offset();
}

void Sprite::setSpriteFrame(const std::string& name)
{
    if (auto frame = SpriteFrameCache::instance().getSpriteFrameByName(name)) {
        fileName_ = name;
        setSpriteFrame(frame);
        return;
    }
    setTexture(name);
}

Ptr<SpriteFrame> Sprite::getSpriteFrame() const
{
    if (frame_)
        return frame_;
    // Without a stored frame, one is made from the current texture and rectangle; it is not kept
    // in frame_.
    return SpriteFrame::create(texture_, rect_, rectRotated_, {}, getContentSize());
}

bool Sprite::isFrameDisplayed(const Ptr<SpriteFrame>& frame) const
{
    // Compares the texture and rectangle, not the frame pointers, so two frame objects for the
    // same area match.
    return frame && frame->texture() == texture_ && frame->rect() == rect_;
}

std::string Sprite::describe() const
{
    return fileName_.empty() ? "Sprite" : "Sprite \"" + fileName_ + "\"";
}

} // namespace engine
