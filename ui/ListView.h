// A scroll view that lays out its items in a column (vertical) or a row
// (horizontal), first item at the top (left), with a fixed gap between items.
// Positions are recomputed at every change, so they can be read at once.
// Tapping an item reports its index (OnSelectedItemStart on press,
// OnSelectedItemEnd on a release that did not become a scroll).
#pragma once

#include "ui/ScrollView.h"

#include <vector>

namespace ui {

enum class ListGravity { Left, Right, CenterHorizontal, Top, Bottom, CenterVertical };

enum class ListViewEventType { OnSelectedItemStart, OnSelectedItemEnd };

class ListView : public ScrollView {
public:
    using ListCallback = std::function<void(ListView* sender, ListViewEventType type)>;

    static engine::Ptr<ListView> create();
    ListView();

    void pushBackCustomItem(const engine::Ptr<Widget>& item);
    // At `index` (0-based); past the end appends.
    void insertCustomItem(const engine::Ptr<Widget>& item, size_t index);
    void removeItem(size_t index);
    void removeLastItem();
    void removeAllItems();
    engine::Ptr<Widget> getItem(size_t index) const;
    const std::vector<engine::Ptr<Widget>>& getItems() const { return items_; }
    size_t getItemCount() const { return items_.size(); }
    // -1 when the item is not in the list.
    long getIndex(const Widget* item) const;

    void setItemsMargin(float margin);
    float getItemsMargin() const { return itemsMargin_; }
    // Across the list: Left/Right/CenterHorizontal for vertical lists,
    // Top/Bottom/CenterVertical for horizontal ones.
    void setGravity(ListGravity gravity);
    ListGravity getGravity() const { return gravity_; }

    // Lays the items out again (after a screen resized one).
    void refreshView() { doLayout(); }
    void doLayout();

    // The scroll percentage that brings item `index` to the top (left), and a jump there.
    float percentForItem(size_t index) const;
    void jumpToItem(size_t index);

    void addEventListener(ListCallback callback) { listCallback_ = std::move(callback); }
    using ScrollView::addEventListener;
    long getCurSelectedIndex() const { return selectedIndex_; }

    void interceptTouchEvent(TouchEventType type, Widget* sender, engine::Touch& touch) override;

protected:
    engine::Ptr<Widget> createCloneInstance() const override;
    void copySpecialProperties(const Widget& from) override;
    void copyClonedWidgetChildren(const Widget& from) override;
    void onSizeChanged() override;
    std::string className() const override { return "ListView"; }
    bool onTouchBegan(engine::Touch& touch) override;
    void onTouchEnded(engine::Touch& touch) override;

private:
    void selectAt(engine::Vec2 worldPoint, Widget* sender);
    void finishSelection();
    void dispatchListEvent(ListViewEventType type);

    std::vector<engine::Ptr<Widget>> items_;
    float itemsMargin_ = 0;
    ListGravity gravity_ = ListGravity::CenterHorizontal;
    long selectedIndex_ = -1;
    bool selecting_ = false;
    ListCallback listCallback_;
};

} // namespace ui
