#include "ui/Picture.h"

#include "engine/resource/SpriteFrame.h"
#include "engine/resource/Texture.h"
#include "engine/scene/Scale9Sprite.h"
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
    if (spec.scale9) {
        auto nine = spec.fromFrame ? engine::Scale9Sprite::createWithSpriteFrameName(spec.name, spec.capInsets)
                                   : engine::Scale9Sprite::create(spec.name, {}, spec.capInsets);
        nine->setAnchorPoint({0.5f, 0.5f});
        return nine;
    }
    Ptr<Sprite> sprite = spec.fromFrame ? Sprite::createWithSpriteFrameName(spec.name) : Sprite::create(spec.name);
    sprite->setAnchorPoint({0.5f, 0.5f});
    return sprite;
}

Size pictureSize(const Node& picture)
{
    if (auto* nine = dynamic_cast<const engine::Scale9Sprite*>(&picture))
        return nine->getOriginalSize();
    return picture.getContentSize();
}

void stretchPicture(Node& picture, Size size)
{
    if (auto* nine = dynamic_cast<engine::Scale9Sprite*>(&picture)) {
        nine->setPreferredSize(size);
        return;
    }
    Size own = pictureSize(picture);
    picture.setScale(own.width > 0 ? size.width / own.width : 1, own.height > 0 ? size.height / own.height : 1);
}

} // namespace ui
