// The base of every widget: a node that takes touches as one unit. While a
// finger that went down on it stays inside, the widget is highlighted; lifting
// it inside gives Ended and a click, lifting it outside gives Canceled. A
// scroll view above the widget may take the touch over (the finger started a
// drag), which also ends it as Canceled. Widgets are owned like any node.
#pragma once

#include "engine/base/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "ui/Margin.h"

#include <functional>
#include <optional>
#include <string>

namespace ui {

class Widget;

enum class TouchEventType { Began, Moved, Ended, Canceled };

using TouchCallback = std::function<void(Widget* sender, TouchEventType type)>;
using ClickCallback = std::function<void(Widget* sender)>;

class Widget : public engine::Node {
public:
    static engine::Ptr<Widget> create();
    Widget();
    ~Widget() override;

    // A touch goes to a widget only when it is touch enabled, enabled and
    // visible together with all its ancestors.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // Disabling also makes the widget not bright (its dimmed look).
    void setEnabled(bool enabled);
    bool isEnabled() const { return enabled_; }
    // Not bright: the widget shows its dimmed or disabled look; read back as a state.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    // Pressed: a finger is down on the widget and inside it.
    void setHighlighted(bool highlighted);
    bool isHighlighted() const { return highlighted_; }
    // When false, touches pass through to what lies below (default true).
    void setSwallowTouches(bool swallow);
    bool isSwallowTouches() const { return swallowTouches_; }
    // When true (default), scroll views above see this widget's touches and may take them over.
    void setPropagateTouchEvents(bool on) { propagateTouchEvents_ = on; }
    bool isPropagateTouchEvents() const { return propagateTouchEvents_; }

    void addTouchEventListener(TouchCallback callback) { touchCallback_ = std::move(callback); }
    void addClickEventListener(ClickCallback callback) { clickCallback_ = std::move(callback); }

    engine::Vec2 getTouchBeganPosition() const { return touchBeganPosition_; }
    engine::Vec2 getTouchMovePosition() const { return touchMovePosition_; }
    engine::Vec2 getTouchEndPosition() const { return touchEndPosition_; }

    // Whether a world point falls inside the widget's content rectangle.
    virtual bool hitTest(engine::Vec2 worldPoint) const;
    // Whether every clipping ancestor shows the world point.
    bool isClippingParentContainsPoint(engine::Vec2 worldPoint) const;

    void setMargin(const Margin& margin) { margin_ = margin; }
    const std::optional<Margin>& getMargin() const { return margin_; }

    // The nearest ancestor that is a widget, or nullptr.
    Widget* getWidgetParent() const;

    // A copy of the widget and its widget children, with names, tags, geometry,
    // looks, state, user data and callbacks. Nodes that are not widgets (the
    // widget's own pictures and texts, or nodes a screen added) are not copied.
    engine::Ptr<Widget> clone() const;

    // Called by a child widget's touch handling when the child propagates touches.
    virtual void interceptTouchEvent(TouchEventType type, Widget* sender, engine::Touch& touch);
    // Ends the current touch of this widget as Canceled; a scroll view calls it
    // when a drag that began on the widget becomes a scroll.
    void cancelTouchForScroll();

    // Clipping widgets (layouts with clipping, scroll views) report their clip rectangle.
    virtual bool isClippingEnabled() const { return false; }
    // The world rectangle this widget shows its children in.
    engine::Rect clippingWorldRect() const;

    // The widget's own pictures and texts always show its opacity; the switch
    // says whether its other children fade with it too. (Call it through a
    // widget: the engine's switch is not virtual.)
    void setCascadeOpacityEnabled(bool on);
    void setOpacity(uint8_t opacity) override;

    // A size set here is the widget's own: a picture loaded later keeps it
    // (stretched), where a fresh picture widget takes its picture's size.
    void setContentSize(engine::Size size) override;
    bool hasGivenSize() const { return givenSize_; }
    void onEnter() override;
    void onExit() override;
    std::string describe() const override;

    // z-orders of the widget's own pictures and title, below any child.
    static constexpr int kBackgroundZ = -1000000;
    static constexpr int kRendererZ = -999999;
    static constexpr int kTitleZ = -999998;
    // Children at these z-orders are the widget's own pictures and texts.
    static bool isOwnRenderer(const engine::Node& child);
    // While set, touches still light widgets up but run no touch or click
    // callback: the screen check's probe taps must not act (a hold that
    // sends on touch-down would cover the buttons probed after it).
    static void setCallbacksMuted(bool muted);

protected:
    // A fresh widget of the same class, for clone().
    virtual engine::Ptr<Widget> createCloneInstance() const;
    // Copies what the class adds; overrides call the base version first.
    virtual void copySpecialProperties(const Widget& from);
    // Copies the children that belong in a copy; the base copies widget children.
    virtual void copyClonedWidgetChildren(const Widget& from);
    virtual void onSizeChanged() {}
    // The size of the widget's own picture or text, unless a size was given.
    void takeNaturalSize(engine::Size size);
    // The opacity an own picture has at full widget opacity (a panel's colour layer has its own).
    virtual uint8_t rendererOpacity(const engine::Node& renderer) const;
    // Gives the own pictures and texts the widget's opacity where it does not cascade.
    void syncRendererOpacity();
    void onChildAdded(engine::Node& child) override;
    // Called when the highlighted, bright or enabled state changes.
    virtual void onPressStateChanged() {}
    virtual std::string className() const { return "Widget"; }

    virtual bool onTouchBegan(engine::Touch& touch);
    virtual void onTouchMoved(engine::Touch& touch);
    virtual void onTouchEnded(engine::Touch& touch);
    virtual void onTouchCancelled(engine::Touch& touch);
    // Runs the touch callback (and the click callback on Ended), guarded.
    void dispatchTouchEvent(TouchEventType type);
    void propagateTouchEvent(TouchEventType type, engine::Touch& touch);

private:
    void copyProperties(const Widget& from);
    void registerTouchListener();
    void unregisterTouchListener();

    bool touchEnabled_ = false;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
    bool swallowTouches_ = true;
    bool propagateTouchEvents_ = true;
    bool touchTakenOver_ = false;
    bool givenSize_ = false;
    bool touchActive_ = false;
    int listenerId_ = 0;
    engine::Vec2 touchBeganPosition_, touchMovePosition_, touchEndPosition_;
    std::optional<Margin> margin_;
    TouchCallback touchCallback_;
    ClickCallback clickCallback_;
};

// The rectangle (in the node's own coordinates) a widget clips its children
// to, or nullopt: the drawing backend's clip query for widget panels.
std::optional<engine::Rect> widgetClipRect(const engine::Node& node);

} // namespace ui
