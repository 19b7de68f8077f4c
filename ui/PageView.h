// A holder of pages (panels) of which one is shown at a time. Pages change only
// through setCurrentPageIndex; there is no swiping.
#pragma once

#include "ui/Layout.h"

#include <vector>

namespace ui {

class PageView : public Layout {
public:
    static engine::Ptr<PageView> create();
    PageView();

    void addPage(const engine::Ptr<Widget>& page);
    void removePageAtIndex(size_t index);
    void removeAllPages();
    const std::vector<engine::Ptr<Widget>>& getPages() const { return pages_; }
    engine::Ptr<Widget> getPage(size_t index) const { return index < pages_.size() ? pages_[index] : nullptr; }

    void setCurrentPageIndex(size_t index);
    size_t getCurrentPageIndex() const { return current_; }

protected:
    engine::Ptr<Widget> createCloneInstance() const override;
    void copyClonedWidgetChildren(const Widget& from) override;
    std::string className() const override { return "PageView"; }

private:
    void showCurrent();

    std::vector<engine::Ptr<Widget>> pages_;
    size_t current_ = 0;
};

} // namespace ui
