// A picture on screen: a whole texture, a rectangle of one, or a sprite frame
// of a sheet. The content size is the frame's untrimmed size. A missing
// picture shows the texture cache's placeholder instead of failing.
#pragma once

#include "engine/scene/Node.h"

#include <string>

namespace engine {

class SpriteFrame;
class Texture;

class Sprite : public Node {
public:
    static Ptr<Sprite> create();
    static Ptr<Sprite> create(const std::string& file);
    static Ptr<Sprite> create(const std::string& file, const Rect& rect);
    static Ptr<Sprite> createWithTexture(const Ptr<Texture>& texture);
    static Ptr<Sprite> createWithTexture(const Ptr<Texture>& texture, const Rect& rect, bool rotated = false);
    static Ptr<Sprite> createWithSpriteFrame(const Ptr<SpriteFrame>& frame);
    // A frame of the sprite-frame cache; when the cache lacks it, the picture
    // file of that name (or the placeholder).
    static Ptr<Sprite> createWithSpriteFrameName(const std::string& name);
    Sprite();

    // Shows the whole new picture; the content size follows it.
    void setTexture(const std::string& file);
    void setTexture(const Ptr<Texture>& texture);
    const Ptr<Texture>& getTexture() const { return texture_; }
    void setTextureRect(const Rect& rect);
    void setTextureRect(const Rect& rect, bool rotated, Size untrimmedSize);
    const Rect& getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rectRotated_; }
    // Where the trimmed picture sits inside the content box.
    Vec2 getOffsetPosition() const { return offsetPosition_; }

    void setSpriteFrame(const Ptr<SpriteFrame>& frame);
    void setSpriteFrame(const std::string& name);
    Ptr<SpriteFrame> getSpriteFrame() const;
    bool isFrameDisplayed(const Ptr<SpriteFrame>& frame) const;

    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }

    // The picture's file name as it was asked for.
    const std::string& fileName() const { return fileName_; }
    std::string describe() const override;

private:
    Ptr<Texture> texture_;
    Ptr<SpriteFrame> frame_;
    std::string fileName_;
    Rect rect_;
    bool rectRotated_ = false;
    Vec2 offsetPosition_;
    bool flippedX_ = false;
    bool flippedY_ = false;
};

} // namespace engine
