#include "ui/Layout.h"

#include "engine/scene/Layer.h"
#include "ui/Picture.h"

namespace ui {

using engine::Ptr;

Ptr<Layout> Layout::create() { return std::make_shared<Layout>(); }

Layout::Layout() { setAnchorPoint({0, 0}); }

void Layout::setBackGroundColor(engine::Color3B color, uint8_t opacity)
{
    hasBackgroundColor_ = true;
    backgroundColor_ = color;
    backgroundOpacity_ = opacity;
    if (!colorLayer_) {
        colorLayer_ = engine::LayerColor::create(engine::Color4B(color, opacity), getContentSize().width,
                                                 getContentSize().height);
        addChild(colorLayer_, kBackgroundZ);
    }
    colorLayer_->setColor(color);
    syncRendererOpacity();
}

uint8_t Layout::rendererOpacity(const engine::Node& renderer) const
{
    return &renderer == colorLayer_.get() ? backgroundOpacity_ : 255;
}

void Layout::removeBackGroundColor()
{
    hasBackgroundColor_ = false;
    if (colorLayer_)
        removeChild(colorLayer_);
    colorLayer_.reset();
}

void Layout::setBackGroundImage(const std::string& file, bool fromFrame)
{
    backgroundImage_ = file;
    backgroundFromFrame_ = fromFrame;
    rebuildBackgroundImage();
}

void Layout::setBackGroundImageScale9Enabled(bool on)
{
    backgroundScale9_ = on;
    rebuildBackgroundImage();
}

void Layout::setBackGroundImageCapInsets(engine::Rect insets)
{
    capInsets_ = insets;
    rebuildBackgroundImage();
}

void Layout::rebuildBackgroundImage()
{
    if (imageNode_)
        removeChild(imageNode_);
    imageNode_ = makePicture({backgroundImage_, backgroundFromFrame_, backgroundScale9_, capInsets_});
    if (!imageNode_)
        return;
    imageNode_->setAnchorPoint({0.5f, 0.5f});
    addChild(imageNode_, kBackgroundZ + 1);
    onSizeChanged();
}

void Layout::onSizeChanged()
{
    auto size = getContentSize();
    if (colorLayer_)
        colorLayer_->setContentSize(size);
    if (imageNode_) {
        imageNode_->setPosition(size.width / 2, size.height / 2);
        // A plain picture keeps its own size, as the editor showed it; a nine-slice fills the panel.
        if (backgroundScale9_)
            stretchPicture(*imageNode_, size);
    }
}

Ptr<Widget> Layout::createCloneInstance() const { return Layout::create(); }

void Layout::copySpecialProperties(const Widget& from)
{
    Widget::copySpecialProperties(from);
    auto* l = dynamic_cast<const Layout*>(&from);
    if (!l)
        return;
    if (l->hasBackgroundColor_)
        setBackGroundColor(l->backgroundColor_, l->backgroundOpacity_);
    backgroundScale9_ = l->backgroundScale9_;
    capInsets_ = l->capInsets_;
    setBackGroundImage(l->backgroundImage_, l->backgroundFromFrame_);
    clipping_ = l->clipping_;
    clippingType_ = l->clippingType_;
}

} // namespace ui
