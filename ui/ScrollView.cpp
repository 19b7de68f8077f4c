#include "ui/ScrollView.h"

#include "engine/base/Guard.h"

#include <algorithm>
#include <cmath>

namespace ui {

using engine::Ptr;
using engine::Size;
using engine::Vec2;

namespace {

const char* const kAutoScrollKey = "ui.ScrollView.autoscroll";

bool vertical(ScrollDirection d) { return d == ScrollDirection::Vertical || d == ScrollDirection::Both; }
bool horizontal(ScrollDirection d) { return d == ScrollDirection::Horizontal || d == ScrollDirection::Both; }

} // namespace

Ptr<ScrollView> ScrollView::create() { return std::make_shared<ScrollView>(); }

ScrollView::ScrollView()
{
    inner_ = Layout::create();
    Layout::addChild(inner_, 0);
    setClippingEnabled(true);
    setTouchEnabled(true);
}

void ScrollView::setDirection(ScrollDirection direction)
{
    direction_ = direction;
    setInnerContainerPosition(inner_->getPosition());
}

float ScrollView::minX() const { return std::min(0.f, getContentSize().width - inner_->getContentSize().width); }
float ScrollView::minY() const { return std::min(0.f, getContentSize().height - inner_->getContentSize().height); }

Vec2 ScrollView::clamp(Vec2 p) const
{
    return {std::clamp(p.x, minX(), 0.f), std::clamp(p.y, minY(), 0.f)};
}

void ScrollView::onSizeChanged()
{
    Layout::onSizeChanged();
    if (inner_)
        setInnerContainerSize(inner_->getContentSize());
}

void ScrollView::setInnerContainerSize(Size size)
{
    Size view = getContentSize();
    Size old = inner_->getContentSize();
    Vec2 pos = inner_->getPosition();
    // How far the content's top lies below the view's top; a fresh container starts at the top.
    float belowTop = old.height <= 0 ? 0 : viewHeight_ - (pos.y + old.height);
    viewHeight_ = view.height;
    Size grown{std::max(size.width, view.width), std::max(size.height, view.height)};
    inner_->setContentSize(grown);
    inner_->setPosition(clamp({pos.x, view.height - belowTop - grown.height}));
}

void ScrollView::setInnerContainerPosition(Vec2 position) { inner_->setPosition(clamp(position)); }

void ScrollView::moveInnerContainer(Vec2 position, bool overshoot)
{
    Vec2 old = inner_->getPosition();
    Vec2 p = position;
    if (!horizontal(direction_))
        p.x = old.x;
    if (!vertical(direction_))
        p.y = old.y;
    if (!overshoot)
        p = clamp(p);
    if (p == old)
        return;
    inner_->setPosition(p);
    dispatchScrollEvent(ScrollEventType::Scrolling);
    if (vertical(direction_)) {
        if (p.y <= minY() && old.y > minY())
            dispatchScrollEvent(ScrollEventType::ScrollToTop);
        if (p.y >= 0 && old.y < 0)
            dispatchScrollEvent(ScrollEventType::ScrollToBottom);
    }
    if (horizontal(direction_)) {
        if (p.x >= 0 && old.x < 0)
            dispatchScrollEvent(ScrollEventType::ScrollToLeft);
        if (p.x <= minX() && old.x > minX())
            dispatchScrollEvent(ScrollEventType::ScrollToRight);
    }
}

void ScrollView::dispatchScrollEvent(ScrollEventType type)
{
    auto keep = self();
    if (auto cb = scrollCallback_)
        engine::guardedCall([&] { cb(this, type); });
}

void ScrollView::jumpToTop()
{
    stopAutoScroll();
    moveInnerContainer({inner_->getPositionX(), minY()}, false);
}

void ScrollView::jumpToBottom()
{
    stopAutoScroll();
    moveInnerContainer({inner_->getPositionX(), 0}, false);
}

void ScrollView::jumpToLeft()
{
    stopAutoScroll();
    moveInnerContainer({0, inner_->getPositionY()}, false);
}

void ScrollView::jumpToRight()
{
    stopAutoScroll();
    moveInnerContainer({minX(), inner_->getPositionY()}, false);
}

void ScrollView::jumpToPercentVertical(float percent)
{
    stopAutoScroll();
    float p = std::clamp(percent, 0.f, 100.f) / 100.f;
    moveInnerContainer({inner_->getPositionX(), minY() * (1 - p)}, false);
}

void ScrollView::jumpToPercentHorizontal(float percent)
{
    stopAutoScroll();
    float p = std::clamp(percent, 0.f, 100.f) / 100.f;
    moveInnerContainer({minX() * p, inner_->getPositionY()}, false);
}

void ScrollView::scrollToTop(float seconds, bool attenuated)
{
    startAutoScroll({inner_->getPositionX(), minY()}, seconds, attenuated);
}

void ScrollView::scrollToBottom(float seconds, bool attenuated)
{
    startAutoScroll({inner_->getPositionX(), 0}, seconds, attenuated);
}

void ScrollView::scrollToLeft(float seconds, bool attenuated)
{
    startAutoScroll({0, inner_->getPositionY()}, seconds, attenuated);
}

void ScrollView::scrollToRight(float seconds, bool attenuated)
{
    startAutoScroll({minX(), inner_->getPositionY()}, seconds, attenuated);
}

void ScrollView::scrollToPercentVertical(float percent, float seconds, bool attenuated)
{
    float p = std::clamp(percent, 0.f, 100.f) / 100.f;
    startAutoScroll({inner_->getPositionX(), minY() * (1 - p)}, seconds, attenuated);
}

void ScrollView::scrollToPercentHorizontal(float percent, float seconds, bool attenuated)
{
    float p = std::clamp(percent, 0.f, 100.f) / 100.f;
    startAutoScroll({minX() * p, inner_->getPositionY()}, seconds, attenuated);
}

float ScrollView::getScrolledPercentVertical() const
{
    float range = minY();
    return range == 0 ? 0 : (1 - inner_->getPositionY() / range) * 100;
}

float ScrollView::getScrolledPercentHorizontal() const
{
    float range = minX();
    return range == 0 ? 0 : inner_->getPositionX() / range * 100;
}

void ScrollView::startAutoScroll(Vec2 target, float seconds, bool attenuated)
{
    stopAutoScroll();
    if (seconds <= 0) {
        moveInnerContainer(target, false);
        dispatchScrollEvent(ScrollEventType::AutoscrollEnded);
        return;
    }
    autoScrolling_ = true;
    autoFrom_ = inner_->getPosition();
    autoTo_ = target;
    autoTime_ = seconds;
    autoElapsed_ = 0;
    autoAttenuated_ = attenuated;
    schedule([this](float dt) { autoScrollStep(dt); }, kAutoScrollKey);
}

void ScrollView::autoScrollStep(float dt)
{
    autoElapsed_ += dt;
    float t = std::min(1.f, autoElapsed_ / autoTime_);
    float e = autoAttenuated_ ? 1 - (1 - t) * (1 - t) * (1 - t) : t;
    bool done = t >= 1;
    Vec2 p = done ? autoTo_ : autoFrom_ + (autoTo_ - autoFrom_) * e;
    // A bounce back starts outside the range: let it pass until it arrives.
    moveInnerContainer(p, !done);
    if (done) {
        stopAutoScroll();
        dispatchScrollEvent(ScrollEventType::AutoscrollEnded);
    }
}

void ScrollView::stopAutoScroll()
{
    if (!autoScrolling_)
        return;
    autoScrolling_ = false;
    unschedule(kAutoScrollKey);
}

void ScrollView::handlePress(engine::Touch& touch)
{
    stopAutoScroll();
    pressed_ = true;
    dragging_ = false;
    pressAt_ = touch.getLocation();
}

void ScrollView::handleMove(engine::Touch& touch, Widget* sender)
{
    if (!pressed_ || !isTouchEnabled() || direction_ == ScrollDirection::None)
        return;
    Vec2 travel = touch.getLocation() - pressAt_;
    if (!dragging_) {
        float along = vertical(direction_) && horizontal(direction_) ? std::hypot(travel.x, travel.y)
                      : vertical(direction_)                        ? std::fabs(travel.y)
                                                                    : std::fabs(travel.x);
        if (along < kDragThreshold)
            return;
        dragging_ = true;
        if (sender && sender != this)
            sender->cancelTouchForScroll();
    }
    // Past an edge the content follows the finger at half speed.
    Vec2 delta = touch.getDelta();
    Vec2 now = inner_->getPosition();
    Vec2 inRange = clamp(now);
    if (now.x != inRange.x)
        delta.x *= 0.5f;
    if (now.y != inRange.y)
        delta.y *= 0.5f;
    moveInnerContainer(now + delta, bounce_);
}

void ScrollView::handleRelease()
{
    pressed_ = false;
    dragging_ = false;
    Vec2 now = inner_->getPosition();
    Vec2 inRange = clamp(now);
    if (now != inRange)
        startAutoScroll(inRange, kBounceSeconds, true);
}

bool ScrollView::onTouchBegan(engine::Touch& touch)
{
    if (!Layout::onTouchBegan(touch))
        return false;
    handlePress(touch);
    return true;
}

void ScrollView::onTouchMoved(engine::Touch& touch)
{
    Layout::onTouchMoved(touch);
    handleMove(touch, this);
}

void ScrollView::onTouchEnded(engine::Touch& touch)
{
    Layout::onTouchEnded(touch);
    handleRelease();
}

void ScrollView::onTouchCancelled(engine::Touch& touch)
{
    Layout::onTouchCancelled(touch);
    handleRelease();
}

void ScrollView::interceptTouchEvent(TouchEventType type, Widget* sender, engine::Touch& touch)
{
    switch (type) {
    case TouchEventType::Began: handlePress(touch); break;
    case TouchEventType::Moved: handleMove(touch, sender); break;
    case TouchEventType::Ended:
    case TouchEventType::Canceled: handleRelease(); break;
    }
}

void ScrollView::addChild(const Ptr<engine::Node>& child) { inner_->addChild(child); }
void ScrollView::addChild(const Ptr<engine::Node>& child, int z) { inner_->addChild(child, z); }
void ScrollView::addChild(const Ptr<engine::Node>& child, int z, int64_t tag) { inner_->addChild(child, z, tag); }
void ScrollView::addChild(const Ptr<engine::Node>& child, int z, const std::string& name)
{
    inner_->addChild(child, z, name);
}
void ScrollView::removeChild(const Ptr<engine::Node>& child, bool cleanup) { inner_->removeChild(child, cleanup); }
void ScrollView::removeAllChildren() { inner_->removeAllChildren(); }
Ptr<engine::Node> ScrollView::getChildByTag(int64_t tag) const { return inner_->getChildByTag(tag); }
Ptr<engine::Node> ScrollView::getChildByName(const std::string& name) const { return inner_->getChildByName(name); }

Ptr<Widget> ScrollView::createCloneInstance() const { return ScrollView::create(); }

void ScrollView::copySpecialProperties(const Widget& from)
{
    Layout::copySpecialProperties(from);
    auto* s = dynamic_cast<const ScrollView*>(&from);
    if (!s)
        return;
    direction_ = s->direction_;
    bounce_ = s->bounce_;
    scrollCallback_ = s->scrollCallback_;
    setInnerContainerSize(s->getInnerContainerSize());
    setInnerContainerPosition(s->getInnerContainerPosition());
}

void ScrollView::copyClonedWidgetChildren(const Widget& from)
{
    auto* s = dynamic_cast<const ScrollView*>(&from);
    if (!s)
        return Layout::copyClonedWidgetChildren(from);
    for (const auto& child : s->inner_->children())
        if (auto w = std::dynamic_pointer_cast<Widget>(child))
            inner_->addChild(w->clone(), w->getLocalZOrder());
}

} // namespace ui
