/*
 * Builds sprite frames from a texture and its placement data.
 */
#include "engine/resource/SpriteFrame.h"

namespace engine {

Ptr<SpriteFrame> SpriteFrame::create(Ptr<Texture> texture, Rect rect, bool rotated, Vec2 offset, Size originalSize)
{
    auto frame = std::make_shared<SpriteFrame>();
    frame->texture_ = std::move(texture);
    frame->rect_ = rect;
    frame->rotated_ = rotated;
    frame->offset_ = offset;
    // If either side is zero or less the size counts as not given: 0 x 20 gives way to the
    // rectangle's size.
    frame->originalSize_ = (originalSize.width > 0 && originalSize.height > 0) ? originalSize : rect.size;
    return frame;
}

} // namespace engine
