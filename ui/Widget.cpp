/*
 * Turns touches from the engine's dispatcher into a highlight, touch callbacks and clicks, and
 * keeps a widget's own renderers in step with its opacity and size. A listener exists only between
 * entering and leaving the scene, while touch is enabled. A touch that passes the tests in
 * onTouchBegan() sets touchActive_, which the later handlers require. At each step the widget
 * ancestors hear of the touch before the widget's own callback runs, so a scroll view can take it
 * over first. Cloning copies the base state, then what the subclass adds, then the child widgets.
 */
#include "ui/Widget.h"

#include "engine/base/Director.h"
#include "engine/base/Guard.h"

namespace ui {

using engine::Node;
using engine::Ptr;
using engine::Rect;
using engine::Size;
using engine::Touch;
using engine::Vec2;

Ptr<Widget> Widget::create() { return std::make_shared<Widget>(); }

Widget::Widget()
{
    setAnchorPoint({0.5f, 0.5f});
    // A widget's look is its own picture and text nodes: fading or tinting the
    // widget fades or tints them (and its child widgets) too.
    setCascadeOpacityEnabled(true);
    setCascadeColorEnabled(true);
}

Widget::~Widget() = default;

void Widget::setTouchEnabled(bool enabled)
{
    if (touchEnabled_ == enabled)
        return;
    touchEnabled_ = enabled;
    // Outside a running scene only the flag changes; onEnter() registers the listener later.
    if (enabled && isRunning()) {
        registerTouchListener();
    } else if (!enabled) {
        unregisterTouchListener();
        // A touch in progress ends here: the widget hears nothing more of it.
        if (touchActive_) {
            touchActive_ = false;
            setHighlighted(false);
        }
    }
}

void Widget::setEnabled(bool enabled)
{
    enabled_ = enabled;
    bright_ = enabled;
    // Written directly, not through setHighlighted(), so onPressStateChanged() runs once, after
    // all three flags are settled.
    if (!enabled)
        highlighted_ = false;
    onPressStateChanged();
}

void Widget::setBright(bool bright)
{
    bright_ = bright;
    onPressStateChanged();
}

void Widget::setHighlighted(bool highlighted)
{
    if (highlighted_ == highlighted)
        return;
    highlighted_ = highlighted;
    onPressStateChanged();
}

void Widget::setSwallowTouches(bool swallow)
{
    if (swallowTouches_ == swallow)
        return;
    swallowTouches_ = swallow;
    // The listener is given the swallow flag when it is created, so a live one has to be replaced.
    if (listenerId_ != 0) {
        unregisterTouchListener();
        registerTouchListener();
    }
}

bool Widget::isOwnRenderer(const Node& child)
{
    // The test is a range, so any child from kBackgroundZ to kTitleZ counts, whoever added it.
    return child.getLocalZOrder() >= kBackgroundZ && child.getLocalZOrder() <= kTitleZ;
}

uint8_t Widget::rendererOpacity(const Node&) const { return 255; }

namespace {

// Without cascading, a base of 200 at widget opacity 128 gives 200 * 128 / 255 = 100, rounded
// down.
uint8_t rendererShare(uint8_t base, bool cascades, uint8_t widgetOpacity)
{
    // A cascading widget fades its renderers itself; otherwise they carry its opacity.
    return cascades ? base : static_cast<uint8_t>(base * widgetOpacity / 255);
}

} // namespace

void Widget::syncRendererOpacity()
{
    for (const auto& child : children())
        if (isOwnRenderer(*child))
            child->setOpacity(rendererShare(rendererOpacity(*child), isCascadeOpacityEnabled(), getOpacity()));
}

void Widget::onChildAdded(Node& child)
{
    // A renderer added after the opacity was set takes it here, without waiting for the next
    // setOpacity().
    if (isOwnRenderer(child))
        child.setOpacity(rendererShare(rendererOpacity(child), isCascadeOpacityEnabled(), getOpacity()));
}

void Widget::setCascadeOpacityEnabled(bool on)
{
    // The base call comes first because the sync reads the switch back.
    Node::setCascadeOpacityEnabled(on);
    syncRendererOpacity();
}

void Widget::setOpacity(uint8_t opacity)
{
    Node::setOpacity(opacity);
    syncRendererOpacity();
}

void Widget::setContentSize(engine::Size size)
{
    givenSize_ = true;
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::takeNaturalSize(engine::Size size)
{
    // The size stays, but the hook still runs so that a subclass can fit its new picture or text
    // into it.
    if (givenSize_) {
        onSizeChanged();
        return;
    }
    // Calls the Node version on purpose: the widget's own setContentSize() would mark this size as
    // given, and later pictures could not change it.
    Node::setContentSize(size);
    onSizeChanged();
}

void Widget::onEnter()
{
    Node::onEnter();
    if (touchEnabled_)
        registerTouchListener();
}

void Widget::onExit()
{
    unregisterTouchListener();
    // A touch cut off by leaving the scene loses its highlight, but no Canceled callback is sent.
    if (touchActive_) {
        touchActive_ = false;
        setHighlighted(false);
    }
    Node::onExit();
}

void Widget::registerTouchListener()
{
    // An id of 0 means no listener. This check keeps a second call from adding another one whose
    // id would replace the first.
    if (listenerId_ != 0)
        return;
    auto listener = engine::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(swallowTouches_);
    // The closures hold the widget weakly, so the listener does not keep it alive, and an event
    // that comes after its end is ignored.
    auto weak = weakSelf<Widget>();
    listener->onTouchBegan = [weak](Touch& t, engine::Event&) {
        auto w = weak.lock();
        return w && w->onTouchBegan(t);
    };
    listener->onTouchMoved = [weak](Touch& t, engine::Event&) {
        if (auto w = weak.lock())
            w->onTouchMoved(t);
    };
    listener->onTouchEnded = [weak](Touch& t, engine::Event&) {
        if (auto w = weak.lock())
            w->onTouchEnded(t);
    };
    listener->onTouchCancelled = [weak](Touch& t, engine::Event&) {
        if (auto w = weak.lock())
            w->onTouchCancelled(t);
    };
    listenerId_ = engine::Director::instance().eventDispatcher().addTouchListener(listener, this);
}

void Widget::unregisterTouchListener()
{
    if (listenerId_ == 0)
        return;
    engine::Director::instance().eventDispatcher().removeListener(listenerId_);
    listenerId_ = 0;
}

bool Widget::hitTest(Vec2 worldPoint) const
{
    Vec2 p = convertToNodeSpace(worldPoint);
    Size size = getContentSize();
    return Rect(0, 0, size.width, size.height).contains(p);
}

Rect Widget::clippingWorldRect() const
{
    Size size = getContentSize();
    // Negative scale can swap the two corners, hence min and abs: corners at x 300 and 100 give an
    // origin of 100 and a width of 200.
    Vec2 a = convertToWorldSpace({0, 0});
    Vec2 b = convertToWorldSpace({size.width, size.height});
    return Rect(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

bool Widget::isClippingParentContainsPoint(Vec2 worldPoint) const
{
    // Starts at the parent, since a widget's own clipping limits its children and not itself.
    for (Node* p = parent(); p; p = p->parent()) {
        auto* w = dynamic_cast<Widget*>(p);
        if (w && w->isClippingEnabled() && !w->clippingWorldRect().contains(worldPoint))
            return false;
    }
    return true;
}

Widget* Widget::getWidgetParent() const
{
    // Plain nodes in between (a clipper, a holder a screen made) are passed over.
    for (Node* p = parent(); p; p = p->parent())
        if (auto* w = dynamic_cast<Widget*>(p))
            return w;
    return nullptr;
}

std::optional<Rect> widgetClipRect(const Node& node)
{
    auto* w = dynamic_cast<const Widget*>(&node);
    if (!w || !w->isClippingEnabled())
        return std::nullopt;
    return Rect({0, 0}, w->getContentSize());
}

bool Widget::onTouchBegan(Touch& touch)
{
    Vec2 at = touch.getLocation();
    if (!isVisibleInTree() || !enabled_ || !touchEnabled_ || !hitTest(at) || !isClippingParentContainsPoint(at))
        return false;
    // Holds the widget until the handler returns, as a callback may remove it from its parent.
    auto keep = self();
    touchActive_ = true;
    touchTakenOver_ = false;
    touchBeganPosition_ = touchMovePosition_ = at;
    setHighlighted(true);
    propagateTouchEvent(TouchEventType::Began, touch);
    dispatchTouchEvent(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(Touch& touch)
{
    if (!touchActive_)
        return;
    auto keep = self();
    touchMovePosition_ = touch.getLocation();
    // Once a scroll view has taken the touch, a finger still inside must not light the widget
    // again.
    if (!touchTakenOver_)
        setHighlighted(hitTest(touchMovePosition_));
    propagateTouchEvent(TouchEventType::Moved, touch);
    dispatchTouchEvent(TouchEventType::Moved);
}

void Widget::onTouchEnded(Touch& touch)
{
    if (!touchActive_)
        return;
    auto keep = self();
    // Cleared before any callback, so one that disables touch or removes the widget does not end
    // the same touch a second time.
    touchActive_ = false;
    touchEndPosition_ = touch.getLocation();
    propagateTouchEvent(TouchEventType::Ended, touch);
    // Read after the ancestors were told, since they may take the touch over in that call, and
    // before the highlight is cleared, since a click depends on it.
    bool inside = highlighted_ && !touchTakenOver_;
    setHighlighted(false);
    dispatchTouchEvent(inside ? TouchEventType::Ended : TouchEventType::Canceled);
}

void Widget::onTouchCancelled(Touch& touch)
{
    if (!touchActive_)
        return;
    auto keep = self();
    touchActive_ = false;
    touchEndPosition_ = touch.getLocation();
    propagateTouchEvent(TouchEventType::Canceled, touch);
    setHighlighted(false);
    dispatchTouchEvent(TouchEventType::Canceled);
}

void Widget::cancelTouchForScroll()
{
    // touchActive_ stays set, so the ancestors go on receiving this touch's moves through the
    // widget. Lifting the finger then reports Canceled, even inside.
    touchTakenOver_ = true;
    setHighlighted(false);
}

namespace {
bool callbacksMuted = false;
}

void Widget::setCallbacksMuted(bool muted) { callbacksMuted = muted; }

void Widget::dispatchTouchEvent(TouchEventType type)
{
    if (callbacksMuted)
        return;
    // Copies: a callback may replace the callbacks or remove the widget.
    auto keep = self();
    if (auto cb = touchCallback_)
        engine::guardedCall([&] { cb(this, type); });
    if (type == TouchEventType::Ended) {
        // Read only now, so a click callback that the touch callback has just set or cleared
        // already counts for this touch.
        if (auto click = clickCallback_)
            engine::guardedCall([&] { click(this); });
    }
}

void Widget::propagateTouchEvent(TouchEventType type, Touch& touch)
{
    if (!propagateTouchEvents_)
        return;
    // Goes from the nearest widget ancestor to the farthest; each one is told, and none can stop
    // the walk.
    for (Widget* p = getWidgetParent(); p; p = p->getWidgetParent())
        p->interceptTouchEvent(type, this, touch);
}

void Widget::interceptTouchEvent(TouchEventType, Widget*, Touch&) {}

Ptr<Widget> Widget::clone() const
{
    auto copy = createCloneInstance();
    // copyProperties() sets the size and so marks it as given, which keeps it while the subclass
    // copies its pictures or texts. The source's own flag is put back only after that.
    copy->copyProperties(*this);
    copy->copySpecialProperties(*this);
    copy->givenSize_ = givenSize_;
    copy->copyClonedWidgetChildren(*this);
    return copy;
}

Ptr<Widget> Widget::createCloneInstance() const { return Widget::create(); }

void Widget::copyProperties(const Widget& from)
{
    setName(from.getName());
    setTag(from.getTag());
    setLocalZOrder(from.getLocalZOrder());
    setGlobalZOrder(from.getGlobalZOrder());
    setAnchorPoint(from.getAnchorPoint());
    setIgnoreAnchorPointForPosition(from.isIgnoreAnchorPointForPosition());
    setPosition(from.getPosition());
    setScale(from.getScaleX(), from.getScaleY());
    setRotation(from.getRotation());
    setVisible(from.isVisible());
    setCascadeOpacityEnabled(from.isCascadeOpacityEnabled());
    setCascadeColorEnabled(from.isCascadeColorEnabled());
    setOpacity(from.getOpacity());
    setColor(from.getColor());
    setUserData(from.userData());
    setContentSize(from.getContentSize());
    // Assigned as fields because setEnabled() would overwrite bright_, and the listener can wait
    // for onEnter(). The highlight and a touch in progress are not copied.
    touchEnabled_ = from.touchEnabled_;
    enabled_ = from.enabled_;
    bright_ = from.bright_;
    swallowTouches_ = from.swallowTouches_;
    propagateTouchEvents_ = from.propagateTouchEvents_;
    margin_ = from.margin_;
    touchCallback_ = from.touchCallback_;
    clickCallback_ = from.clickCallback_;
}

void Widget::copySpecialProperties(const Widget&) {}

void Widget::copyClonedWidgetChildren(const Widget& from)
{
    // Takes direct widget children only; each copies its own subtree through clone(), so its class
    // decides what is added.
    for (const auto& child : from.children())
        if (auto w = std::dynamic_pointer_cast<Widget>(child))
            addChild(w->clone(), w->getLocalZOrder());
}

std::string Widget::describe() const
{
    std::string s = className();
    if (!getName().empty())
        s += " \"" + getName() + "\"";
    if (getTag() != kInvalidTag)
        s += " tag " + std::to_string(getTag());
    return s;
}

} // namespace ui
