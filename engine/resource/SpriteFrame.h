// A rectangle of a texture that sprites show: a frame of a sprite sheet or a
// whole picture. For a rotated frame the rectangle keeps the frame's upright
// width and height; in the texture it occupies height x width.
#pragma once

#include "engine/base/Types.h"
#include "engine/resource/Texture.h"

namespace engine {

class SpriteFrame {
public:
    static Ptr<SpriteFrame> create(Ptr<Texture> texture, Rect rect, bool rotated = false, Vec2 offset = {}, Size originalSize = {});

    const Ptr<Texture>& texture() const { return texture_; }
    // In texture pixels.
    const Rect& rect() const { return rect_; }
    bool rotated() const { return rotated_; }
    // Centre of the trimmed picture relative to the centre of the untrimmed one.
    Vec2 offset() const { return offset_; }
    // Untrimmed size; equals the rectangle's size when nothing was trimmed.
    Size originalSize() const { return originalSize_; }

    void setTexture(Ptr<Texture> texture) { texture_ = std::move(texture); }

private:
    Ptr<Texture> texture_;
    Rect rect_;
    bool rotated_ = false;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace engine
