/*
 * Makes and sizes picture nodes so that widgets need not care which kind they hold: makePicture()
 * picks a sprite or a nine-slice, and the other two functions tell them apart by dynamic_cast.
 */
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

Ptr<Node> makePicture(const PictureSpec& picture)
{
    if (picture.name.empty())
        return nullptr;
    if (picture.scale9) {
        auto nine = picture.fromFrame ? engine::Scale9Sprite::createWithSpriteFrameName(picture.name, picture.capInsets)
                                   : engine::Scale9Sprite::create(picture.name, {}, picture.capInsets);
        nine->setAnchorPoint({0.5f, 0.5f});
        return nine;
    }
    Ptr<Sprite> sprite = picture.fromFrame ? Sprite::createWithSpriteFrameName(picture.name) : Sprite::create(picture.name);
    sprite->setAnchorPoint({0.5f, 0.5f});
    return sprite;
}

Size pictureSize(const Node& picture)
{
    // A nine-slice is asked for its original size, so the answer does not depend on an earlier
    // stretch.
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
    // The scale is set from the picture's own size, so repeated calls do not add up: 50 to 100
    // gives 2 each time. A zero side keeps scale 1.
    picture.setScale(own.width > 0 ? size.width / own.width : 1, own.height > 0 ? size.height / own.height : 1);
}

} // namespace ui
