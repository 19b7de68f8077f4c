#include "ui/Picture.h"

#include "engine/resource/SpriteFrame.h"
#include "engine/resource/Texture.h"
#include "engine/scene/Sprite.h"


namespace ui {

using engine::Node;
using engine::Ptr;
using engine::Rect;
using engine::Size;
using engine::Sprite;

Ptr<Node> makePicture(const PictureSpec& spec)
{
    if (spec.name.empty())
        return nullptr;
    Ptr<Sprite> sprite = spec.fromFrame ? Sprite::createWithSpriteFrameName(spec.name) : Sprite::create(spec.name);
    sprite->setAnchorPoint({0.5f, 0.5f});
    return sprite;
}

Size pictureSize(const Node& picture) { return picture.getContentSize(); }

void stretchPicture(Node& picture, Size size)
{
    Size own = pictureSize(picture);
    picture.setScale(own.width > 0 ? size.width / own.width : 1, own.height > 0 ? size.height / own.height : 1);
}

} // namespace ui
