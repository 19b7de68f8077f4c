/*
 * Shows a picture cropped or narrowed to a percentage of the bar's width. rebuild() makes the
 * picture and wraps a plain sprite in a bar timer that crops it; a nine-slice is drawn directly
 * and made narrower instead, so renderer_ and picture_ differ only in the cropped case.
 * onSizeChanged() fits the result to the widget and ends in applyPercent().
 */
#include "ui/LoadingBar.h"

#include "engine/scene/ProgressTimer.h"
#include "engine/scene/Sprite.h"

#include <algorithm>

namespace ui {

using engine::Ptr;
using engine::Size;

Ptr<LoadingBar> LoadingBar::create() { return std::make_shared<LoadingBar>(); }

Ptr<LoadingBar> LoadingBar::create(const std::string& file, float percent, TextureType type)
{
    auto bar = create();
    bar->loadTexture(file, type);
    bar->setPercent(percent);
    return bar;
}

LoadingBar::LoadingBar() = default;

void LoadingBar::loadTexture(const std::string& file, TextureType type)
{
    file_ = file;
    type_ = type;
    rebuild(true);
}

void LoadingBar::setPercent(float percent)
{
    percent_ = std::clamp(percent, 0.f, 100.f);
    applyPercent();
}

void LoadingBar::setDirection(LoadingBarDirection direction)
{
    direction_ = direction;
    rebuild(false);
}

void LoadingBar::setScale9Enabled(bool on)
{
    scale9_ = on;
    rebuild(false);
}

void LoadingBar::setCapInsets(engine::Rect insets)
{
    capInsets_ = insets;
    if (scale9_)
        rebuild(false);
}

// takeSize lets a newly loaded picture set the widget's size. Other changes keep the present size,
// unless it is still zero.
void LoadingBar::rebuild(bool takeSize)
{
    if (renderer_)
        removeChild(renderer_);
    renderer_.reset();
    picture_ = makePicture({file_, type_ == TextureType::Frame, scale9_, capInsets_});
    // Without a picture the percentage is only stored; a later rebuild applies it.
    if (!picture_)
        return;
    bool left = direction_ == LoadingBarDirection::Left;
    auto sprite = std::dynamic_pointer_cast<engine::Sprite>(picture_);
    if (sprite && !scale9_) {
        // A bar timer crops the picture from the growing side.
        auto timer = engine::ProgressTimer::create(sprite);
        timer->setType(engine::ProgressTimer::Type::Bar);
        timer->setMidpoint({left ? 0.f : 1.f, 0.5f});
        timer->setBarChangeRate({1, 0});
        renderer_ = timer;
    } else {
        renderer_ = picture_;
    }
    // Anchored at the edge the bar fills from, so that edge stays put while a nine-slice changes
    // width.
    renderer_->setAnchorPoint({left ? 0.f : 1.f, 0.5f});
    addChild(renderer_, kRendererZ);
    if (takeSize || getContentSize() == Size{})
        takeNaturalSize(pictureSize(*picture_));
    else
        onSizeChanged();
}

void LoadingBar::onSizeChanged()
{
    if (!renderer_)
        return;
    Size size = getContentSize();
    bool left = direction_ == LoadingBarDirection::Left;
    renderer_->setPosition(left ? 0 : size.width, size.height / 2);
    if (renderer_ != picture_) {
        Size own = pictureSize(*picture_);
        // The timer keeps the picture's own size and is scaled to the bar: a picture 200 wide in a
        // bar 100 wide gets 0.5. A zero side keeps scale 1.
        renderer_->setScale(own.width > 0 ? size.width / own.width : 1, own.height > 0 ? size.height / own.height : 1);
    }
    applyPercent();
}

void LoadingBar::applyPercent()
{
    if (!renderer_)
        return;
    if (auto* timer = dynamic_cast<engine::ProgressTimer*>(renderer_.get())) {
        timer->setPercentage(percent_);
    } else {
        Size size = getContentSize();
        // A bar 300 wide at 40 percent draws a nine-slice 120 wide at full height.
        stretchPicture(*picture_, {size.width * percent_ / 100, size.height});
    }
}

Ptr<Widget> LoadingBar::createCloneInstance() const { return LoadingBar::create(); }

void LoadingBar::copySpecialProperties(const Widget& from)
{
    Widget::copySpecialProperties(from);
    auto* b = dynamic_cast<const LoadingBar*>(&from);
    if (!b)
        return;
    file_ = b->file_;
    type_ = b->type_;
    direction_ = b->direction_;
    scale9_ = b->scale9_;
    capInsets_ = b->capInsets_;
    percent_ = b->percent_;
    rebuild(false);
    // Set after rebuild(), which takes the picture's size while the copy's own is still zero.
    setContentSize(b->getContentSize());
}

} // namespace ui
