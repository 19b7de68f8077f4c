// A nine-slice picture: the corners keep their size, the edges stretch along
// one axis and the centre along both, so a small frame fills any preferred
// size. Cap insets give the centre rectangle in the picture's own pixels
// (origin top-left, as in the picture file); an empty one means the middle
// third. A preferred size smaller than the corners shrinks the corners.
#pragma once

#include "engine/scene/Node.h"

#include <array>
#include <string>

namespace engine {

class SpriteFrame;

class Scale9Sprite : public Node {
public:
    static Ptr<Scale9Sprite> create(const std::string& file, const Rect& rect = {}, const Rect& capInsets = {});
    static Ptr<Scale9Sprite> createWithSpriteFrame(const Ptr<SpriteFrame>& frame, const Rect& capInsets = {});
    // From the sprite-frame cache, else the picture file of that name.
    static Ptr<Scale9Sprite> createWithSpriteFrameName(const std::string& name, const Rect& capInsets = {});
    Scale9Sprite();

    void setSpriteFrame(const Ptr<SpriteFrame>& frame, const Rect& capInsets = {});
    const Ptr<SpriteFrame>& getSpriteFrame() const { return frame_; }
    Size getOriginalSize() const { return originalSize_; }

    void setCapInsets(const Rect& capInsets);
    // The centre rectangle in use (never empty).
    Rect getCapInsets() const { return centre_; }
    float getInsetLeft() const { return centre_.minX(); }
    float getInsetTop() const { return centre_.minY(); }
    float getInsetRight() const { return originalSize_.width - centre_.maxX(); }
    float getInsetBottom() const { return originalSize_.height - centre_.maxY(); }

    void setPreferredSize(Size size) { setContentSize(size); }
    Size getPreferredSize() const { return getContentSize(); }

    // Where the nine parts land in the content box, in node coordinates:
    // bottom row first, left to right.
    std::array<Rect, 9> sliceRects() const;

    const std::string& fileName() const { return fileName_; }
    std::string describe() const override;

private:
    Ptr<SpriteFrame> frame_;
    std::string fileName_;
    Size originalSize_;
    Rect centre_;
};

} // namespace engine
