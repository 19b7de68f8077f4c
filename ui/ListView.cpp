/*
 * Keeps the items in order in items_, beside their place as children of the inner container, and
 * positions them again when the list, gap, gravity or size changes. doLayout() first adds up the
 * lengths to size the inner container, then places the items one after another; percentForItem()
 * reads those positions back to turn an index into a scroll percentage. Presses on the list or on
 * widgets inside it go through selectAt() and finishSelection(), which share selecting_ so that
 * one press gives at most one end event.
 */
#include "ui/ListView.h"

#include "engine/base/Guard.h"

#include <algorithm>
#include <cmath>

namespace ui {

using engine::Ptr;
using engine::Size;
using engine::Vec2;

namespace {

Size itemSize(const Widget& item)
{
    // The absolute scale lets a mirrored item take up room like any other: width 100 at scale -0.5
    // counts as 50.
    Size s = item.getContentSize();
    return {s.width * std::fabs(item.getScaleX()), s.height * std::fabs(item.getScaleY())};
}

Margin itemMargin(const Widget& item) { return item.getMargin().value_or(Margin{}); }

} // namespace

Ptr<ListView> ListView::create() { return std::make_shared<ListView>(); }

ListView::ListView() = default;

void ListView::pushBackCustomItem(const Ptr<Widget>& item) { insertCustomItem(item, items_.size()); }

void ListView::insertCustomItem(const Ptr<Widget>& item, size_t index)
{
    if (!item)
        throw engine::GameError("ListView: null item");
    index = std::min(index, items_.size());
    getInnerContainer()->addChild(item, item->getLocalZOrder());
    items_.insert(items_.begin() + static_cast<long>(index), item);
    doLayout();
}

void ListView::removeItem(size_t index)
{
    if (index >= items_.size())
        return;
    // This copy keeps the item alive between leaving items_ and being removed from the container.
    auto item = items_[index];
    items_.erase(items_.begin() + static_cast<long>(index));
    getInnerContainer()->removeChild(item);
    if (selectedIndex_ == static_cast<long>(index))
        selectedIndex_ = -1;
    doLayout();
}

void ListView::removeLastItem()
{
    if (!items_.empty())
        removeItem(items_.size() - 1);
}

void ListView::removeAllItems()
{
    // Removes the items one by one, so other children of the inner container stay.
    for (const auto& item : items_)
        getInnerContainer()->removeChild(item);
    items_.clear();
    selectedIndex_ = -1;
    doLayout();
}

Ptr<Widget> ListView::getItem(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }

long ListView::getIndex(const Widget* item) const
{
    for (size_t i = 0; i < items_.size(); ++i)
        if (items_[i].get() == item)
            return static_cast<long>(i);
    return -1;
}

void ListView::setItemsMargin(float margin)
{
    itemsMargin_ = margin;
    doLayout();
}

void ListView::setGravity(ListGravity gravity)
{
    gravity_ = gravity;
    doLayout();
}

void ListView::onSizeChanged()
{
    ScrollView::onSizeChanged();
    doLayout();
}

// In a vertical list, three items 50 high with a gap of 10 and no margins need 3 * 50 + 2 * 10 =
// 170. With an inner height of 170 their bottoms land at 120, 60 and 0, since y grows upwards and
// the first item is at the top.
void ListView::doLayout()
{
    Size view = getContentSize();
    bool across = getDirection() == ScrollDirection::Horizontal;
    float length = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        Size s = itemSize(*items_[i]);
        Margin m = itemMargin(*items_[i]);
        length += across ? s.width + m.left + m.right : s.height + m.top + m.bottom;
        if (i + 1 < items_.size())
            length += itemsMargin_;
    }
    setInnerContainerSize(across ? Size{length, view.height} : Size{view.width, length});
    // Read back rather than reused, so the items are placed by the size the scroll view really
    // has.
    Size inner = getInnerContainerSize();
    float cursor = across ? 0 : inner.height;
    for (const auto& item : items_) {
        Size s = itemSize(*item);
        Margin m = itemMargin(*item);
        float left, bottom;
        if (across) {
            left = cursor + m.left;
            // A gravity meant for the other direction falls to the default and centres. The
            // default CenterHorizontal therefore centres the items of a horizontal list too.
            switch (gravity_) {
            case ListGravity::Top: bottom = inner.height - s.height - m.top; break;
            case ListGravity::Bottom: bottom = m.bottom; break;
            default: bottom = (inner.height - s.height) / 2 + m.bottom - m.top; break;
            }
            cursor = left + s.width + m.right + itemsMargin_;
        } else {
            bottom = cursor - m.top - s.height;
            switch (gravity_) {
            case ListGravity::Left: left = m.left; break;
            case ListGravity::Right: left = inner.width - s.width - m.right; break;
            // Unequal margins move a centred item by their full difference: left 10 and right 4
            // shift it 6 to the right.
            default: left = (inner.width - s.width) / 2 + m.left - m.right; break;
            }
            cursor = bottom - m.bottom - itemsMargin_;
        }
        // setPosition() places the anchor point, not the corner. With left 20, width 100 and
        // anchor x 0.5 the position is 70.
        Vec2 a = item->getAnchorPoint();
        item->setPosition(left + a.x * s.width, bottom + a.y * s.height);
    }
}

// Divides the item's distance from the start by the distance the list can scroll. With inner
// height 500, view height 200 and an item whose top is at y 350, that is 150 / 300, or 50 percent.
// Items near the end are clamped to 100, so they may not reach the top. An unknown index, or
// content that fits the view, gives 0.
float ListView::percentForItem(size_t index) const
{
    auto item = getItem(index);
    if (!item)
        return 0;
    Size view = getContentSize();
    Size inner = getInnerContainerSize();
    Size s = itemSize(*item);
    Vec2 a = item->getAnchorPoint();
    Vec2 p = item->getPosition();
    float offset, range;
    if (getDirection() == ScrollDirection::Horizontal) {
        offset = p.x - a.x * s.width;
        range = inner.width - view.width;
    } else {
        offset = inner.height - (p.y - a.y * s.height + s.height);
        range = inner.height - view.height;
    }
    return range <= 0 ? 0 : std::clamp(offset / range * 100, 0.f, 100.f);
}

void ListView::jumpToItem(size_t index)
{
    if (getDirection() == ScrollDirection::Horizontal)
        jumpToPercentHorizontal(percentForItem(index));
    else
        jumpToPercentVertical(percentForItem(index));
}

void ListView::dispatchListEvent(ListViewEventType type)
{
    // The callback may drop the last outside reference to this list or set another callback; the
    // kept pointer and the copied function let the running call finish.
    auto keep = self();
    if (auto cb = listCallback_)
        engine::guardedCall([&] { cb(this, type); });
}

void ListView::selectAt(Vec2 worldPoint, Widget* sender)
{
    // Climbs from the sender towards the list; the ancestor directly under the inner container is
    // the item, so a press on a button deep inside an item still counts for that item.
    selectedIndex_ = -1;
    // The item holding the sender, else the item under the finger.
    for (engine::Node* n = sender; n && n != this; n = n->parent())
        if (n->parent() == getInnerContainer().get())
            selectedIndex_ = getIndex(dynamic_cast<Widget*>(n));
    if (selectedIndex_ < 0) {
        // The loop runs to the end, so where visible items overlap the last one wins.
        for (size_t i = 0; i < items_.size(); ++i)
            if (items_[i]->isVisible() && items_[i]->hitTest(worldPoint))
                selectedIndex_ = static_cast<long>(i);
    }
    // A press between items leaves the index at -1 and sends neither a start nor an end event.
    selecting_ = selectedIndex_ >= 0;
    if (selecting_)
        dispatchListEvent(ListViewEventType::OnSelectedItemStart);
}

void ListView::finishSelection()
{
    // The drag state is read here, before the callers pass the release to ScrollView, which may
    // reset it.
    bool fire = selecting_ && !isDragging();
    selecting_ = false;
    if (fire)
        dispatchListEvent(ListViewEventType::OnSelectedItemEnd);
}

void ListView::interceptTouchEvent(TouchEventType type, Widget* sender, engine::Touch& touch)
{
    if (type == TouchEventType::Began)
        selectAt(touch.getLocation(), sender);
    else if (type == TouchEventType::Ended || type == TouchEventType::Canceled)
        finishSelection();
    ScrollView::interceptTouchEvent(type, sender, touch);
}

bool ListView::onTouchBegan(engine::Touch& touch)
{
    if (!ScrollView::onTouchBegan(touch))
        return false;
    // The touch landed on the list itself, so there is no sender and the item is found by hit test
    // alone.
    selectAt(touch.getLocation(), nullptr);
    return true;
}

void ListView::onTouchEnded(engine::Touch& touch)
{
    finishSelection();
    ScrollView::onTouchEnded(touch);
}

Ptr<Widget> ListView::createCloneInstance() const { return ListView::create(); }

void ListView::copySpecialProperties(const Widget& from)
{
    ScrollView::copySpecialProperties(from);
    auto* l = dynamic_cast<const ListView*>(&from);
    if (!l)
        return;
    itemsMargin_ = l->itemsMargin_;
    gravity_ = l->gravity_;
    // The copy calls the same function, with itself as sender. The selection is not copied.
    listCallback_ = l->listCallback_;
}

void ListView::copyClonedWidgetChildren(const Widget& from)
{
    auto* l = dynamic_cast<const ListView*>(&from);
    if (!l)
        return ScrollView::copyClonedWidgetChildren(from);
    // Goes through pushBackCustomItem() so that the copy's items_ is filled as well as its
    // container.
    for (const auto& item : l->items_)
        pushBackCustomItem(item->clone());
}

} // namespace ui
