/*
 * Stacks its pages at the same corner and shows the one at current_ by switching visibility.
 * Adding, removing or choosing a page ends in showCurrent(), which hides the others.
 */
#include "ui/PageView.h"

namespace ui {

using engine::Ptr;

Ptr<PageView> PageView::create() { return std::make_shared<PageView>(); }

PageView::PageView()
{
    setClippingEnabled(true);
    setTouchEnabled(true);
}

void PageView::addPage(const Ptr<Widget>& page)
{
    if (!page)
        return;
    page->setAnchorPoint({0, 0});
    page->setPosition(0, 0);
    addChild(page, page->getLocalZOrder());
    pages_.push_back(page);
    showCurrent();
}

void PageView::removePageAtIndex(size_t index)
{
    if (index >= pages_.size())
        return;
    removeChild(pages_[index]);
    pages_.erase(pages_.begin() + static_cast<long>(index));
    // Keeps the index inside the list: with three pages and index 2, removing the last page shows
    // index 1.
    if (current_ >= pages_.size())
        current_ = pages_.empty() ? 0 : pages_.size() - 1;
    showCurrent();
}

void PageView::removeAllPages()
{
    for (const auto& page : pages_)
        removeChild(page);
    pages_.clear();
    current_ = 0;
}

void PageView::setCurrentPageIndex(size_t index)
{
    // An index past the end is ignored and the present page stays.
    if (index < pages_.size())
        current_ = index;
    showCurrent();
}

void PageView::showCurrent()
{
    for (size_t i = 0; i < pages_.size(); ++i)
        pages_[i]->setVisible(i == current_);
}

Ptr<Widget> PageView::createCloneInstance() const { return PageView::create(); }

void PageView::copyClonedWidgetChildren(const Widget& from)
{
    auto* p = dynamic_cast<const PageView*>(&from);
    if (!p)
        return Layout::copyClonedWidgetChildren(from);
    for (const auto& page : p->pages_)
        addPage(page->clone());
    // Must follow the loop, since an index is accepted only once its page exists.
    setCurrentPageIndex(p->current_);
}

} // namespace ui
