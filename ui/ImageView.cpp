/*
 * Shows one picture fitted to the widget's size. Changes of file, nine-slice mode or active insets
 * go through rebuild, which replaces the picture node and reapplies the stored flips;
 * onSizeChanged then centres and stretches it.
 */
#include "ui/ImageView.h"

#include "engine/scene/Sprite.h"

namespace ui {

using engine::Ptr;
using engine::Size;

Ptr<ImageView> ImageView::create() { return std::make_shared<ImageView>(); }

Ptr<ImageView> ImageView::create(const std::string& file, TextureType type)
{
    auto v = create();
    v->loadTexture(file, type);
    return v;
}

ImageView::ImageView() = default;

void ImageView::loadTexture(const std::string& file, TextureType type)
{
    file_ = file;
    type_ = type;
    rebuild(true);
}

void ImageView::setScale9Enabled(bool on)
{
    scale9_ = on;
    rebuild(false);
}

void ImageView::setCapInsets(engine::Rect insets)
{
    capInsets_ = insets;
    // Without nine-slice the insets are only stored, and are used once setScale9Enabled rebuilds
    // the picture.
    if (scale9_)
        rebuild(false);
}

void ImageView::setFlippedX(bool on)
{
    flipX_ = on;
    // Only a Sprite is flipped here; for another kind of node, or none, the flag just waits for
    // the next rebuild.
    if (auto* s = dynamic_cast<engine::Sprite*>(picture_.get()))
        s->setFlippedX(on);
}

void ImageView::setFlippedY(bool on)
{
    flipY_ = on;
    if (auto* s = dynamic_cast<engine::Sprite*>(picture_.get()))
        s->setFlippedY(on);
}

void ImageView::rebuild(bool takeSize)
{
    if (picture_)
        removeChild(picture_);
    picture_ = makePicture({file_, type_ == TextureType::Frame, scale9_, capInsets_});
    if (!picture_)
        return;
    addChild(picture_, kRendererZ);
    setFlippedX(flipX_);
    setFlippedY(flipY_);
    // A widget still at zero size takes the picture's size even when takeSize is false, or the
    // picture would be stretched to nothing.
    if (takeSize || getContentSize() == Size{})
        takeNaturalSize(pictureSize(*picture_));
    else
        onSizeChanged();
}

void ImageView::onSizeChanged()
{
    if (!picture_)
        return;
    Size size = getContentSize();
    picture_->setPosition(size.width / 2, size.height / 2);
    stretchPicture(*picture_, size);
}

Ptr<Widget> ImageView::createCloneInstance() const { return ImageView::create(); }

void ImageView::copySpecialProperties(const Widget& from)
{
    Widget::copySpecialProperties(from);
    auto* v = dynamic_cast<const ImageView*>(&from);
    if (!v)
        return;
    scale9_ = v->scale9_;
    capInsets_ = v->capInsets_;
    flipX_ = v->flipX_;
    flipY_ = v->flipY_;
    file_ = v->file_;
    type_ = v->type_;
    rebuild(false);
    // After rebuild, which may have given a still unsized clone the picture's own size.
    setContentSize(v->getContentSize());
}

} // namespace ui
