// A clipping panel whose content lives in an inner container that the finger
// drags. The inner container's anchor is its bottom-left corner and its size
// is never smaller than the view:
//   vertical:   at the top y = view height - inner height (<= 0); moving toward
//               later content raises y, up to 0 at the bottom;
//   horizontal: at the left x = 0; moving toward later content lowers x, down
//               to view width - inner width at the right.
// Children added through a ScrollView go into the inner container.
//
// Every move made by a drag, an automatic scroll or a jump/scroll call fires a
// Scrolling event (and ScrollTo* when it reaches an edge). setInnerContainerPosition
// and setInnerContainerSize move the container without events, so code that
// lays out content from inside a scrolling listener is not re-entered.
#pragma once

#include "ui/Layout.h"

namespace ui {

enum class ScrollDirection { None, Vertical, Horizontal, Both };

enum class ScrollEventType { ScrollToTop, ScrollToBottom, ScrollToLeft, ScrollToRight, Scrolling, AutoscrollEnded };

class ScrollView : public Layout {
public:
    using ScrollCallback = std::function<void(ScrollView* sender, ScrollEventType type)>;

    static engine::Ptr<ScrollView> create();
    ScrollView();

    void setDirection(ScrollDirection direction);
    ScrollDirection getDirection() const { return direction_; }
    // With bounce on, a drag may pull the content past an edge; it springs back on release.
    void setBounceEnabled(bool on) { bounce_ = on; }
    bool isBounceEnabled() const { return bounce_; }
    // Touch scrolling is the scroll view's touch switch: setTouchEnabled(false) stops drags.

    engine::Ptr<Layout> getInnerContainer() const { return inner_; }
    // Grows to at least the view's size; keeps the content's top-left corner
    // where it is in the view (also when the view itself is resized) as far as
    // the new range allows.
    void setInnerContainerSize(engine::Size size);
    engine::Size getInnerContainerSize() const { return inner_->getContentSize(); }
    // Clamped to the scroll range (no events).
    void setInnerContainerPosition(engine::Vec2 position);
    engine::Vec2 getInnerContainerPosition() const { return inner_->getPosition(); }

    void jumpToTop();
    void jumpToBottom();
    void jumpToLeft();
    void jumpToRight();
    // 0 = top (left), 100 = bottom (right); outside 0-100 is clamped.
    void jumpToPercentVertical(float percent);
    void jumpToPercentHorizontal(float percent);
    // Moves there over `seconds`, slowing down at the end when attenuated.
    void scrollToTop(float seconds, bool attenuated = true);
    void scrollToBottom(float seconds, bool attenuated = true);
    void scrollToLeft(float seconds, bool attenuated = true);
    void scrollToRight(float seconds, bool attenuated = true);
    void scrollToPercentVertical(float percent, float seconds, bool attenuated = true);
    void scrollToPercentHorizontal(float percent, float seconds, bool attenuated = true);
    bool isAutoScrolling() const { return autoScrolling_; }
    void stopAutoScroll();

    // The scrolled fraction as a percentage, 0 at the top (left).
    float getScrolledPercentVertical() const;
    float getScrolledPercentHorizontal() const;

    void addEventListener(ScrollCallback callback) { scrollCallback_ = std::move(callback); }

    // Children go into the inner container.
    void addChild(const engine::Ptr<engine::Node>& child);
    void addChild(const engine::Ptr<engine::Node>& child, int localZOrder);
    void addChild(const engine::Ptr<engine::Node>& child, int localZOrder, int64_t tag);
    void addChild(const engine::Ptr<engine::Node>& child, int localZOrder, const std::string& name);
    void removeChild(const engine::Ptr<engine::Node>& child, bool cleanup = true);
    void removeAllChildren();
    engine::Ptr<engine::Node> getChildByTag(int64_t tag) const;
    engine::Ptr<engine::Node> getChildByName(const std::string& name) const;
    const std::vector<engine::Ptr<engine::Node>>& getChildren() const { return inner_->children(); }

    void interceptTouchEvent(TouchEventType type, Widget* sender, engine::Touch& touch) override;
    bool isClippingEnabled() const override { return Layout::isClippingEnabled(); }

    // Finger travel before a press on a child becomes a drag.
    static constexpr float kDragThreshold = 8;
    static constexpr float kBounceSeconds = 0.3f;

protected:
    engine::Ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& from) override;
    void copyClonedWidgetChildren(const Widget& from) override;
    void onSizeChanged() override;
    std::string className() const override { return "ScrollView"; }
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchMoved(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;
    void onTouchCancelled(engine::Touch& touch) override;

    float minX() const;
    float minY() const;
    engine::Vec2 clamp(engine::Vec2 p) const;
    // Moves the container and fires the events; `overshoot` lets a drag pass the edges.
    void moveInnerContainer(engine::Vec2 position, bool overshoot);
    void startAutoScroll(engine::Vec2 target, float seconds, bool attenuated);
    void dispatchScrollEvent(ScrollEventType type);
    // The drag logic, shared by own touches and touches of child widgets.
    void handlePress(engine::Touch& touch);
    void handleMove(engine::Touch& touch, Widget* sender);
    void handleRelease();

    bool isDragging() const { return dragging_; }

private:
    void autoScrollStep(float dt);

    engine::Ptr<Layout> inner_;
    float viewHeight_ = 0;  // the view's height when the container was last sized
    ScrollDirection direction_ = ScrollDirection::Vertical;
    bool bounce_ = false;
    bool pressed_ = false;
    bool dragging_ = false;
    engine::Vec2 pressAt_;
    bool autoScrolling_ = false;
    engine::Vec2 autoFrom_, autoTo_;
    float autoTime_ = 0, autoElapsed_ = 0;
    bool autoAttenuated_ = true;
    ScrollCallback scrollCallback_;
};

} // namespace ui
