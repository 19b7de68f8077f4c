/*
 * Shows the player's generals in a scrolling list, narrowed to one class by a row of buttons. A
 * tap goes through setButtonState(), which records the choice in filter_, and then
 * refreshListView(), which reads filter_ to pick the rows, so the two must run in that order. The
 * layer removes itself on its close button or on a "farmGenerals" event.
 */
#include "Layer/FightLayer/FarmGeneralsLayer.h"

#include "Layer/Shared/DrawCardGeneralsCell.h"
#include "Layer/Shared/PanelParts.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Widget.h"

using engine::Ptr;
using nlohmann::json;

Ptr<FarmGeneralsLayer> FarmGeneralsLayer::create(int classFilter)
{
    auto layer = std::make_shared<FarmGeneralsLayer>();
    layer->setContentSize({640, 1136});
    // build() calls weakSelf(), so it runs here, once a shared pointer owns the layer, and not in
    // a constructor.
    layer->build(classFilter);
    return layer;
}

Ptr<ui::Widget> FarmGeneralsLayer::classButton(int tag) const { return camp::childAt<ui::Widget>(centre_, tag); }

void FarmGeneralsLayer::build(int classFilter)
{
    filter_ = classFilter;
    layout_ = ui::loadLayout("FameGenerals.json");
    addChild(layout_);
    auto top = camp::childAt<ui::Widget>(layout_, 1);
    centre_ = camp::childAt<ui::Widget>(layout_, 2);
    list_ = camp::childAt<ui::ListView>(layout_, 3);
    auto weak = weakSelf<FarmGeneralsLayer>();
    camp::childAt<ui::Widget>(top, 1)->setTouchEnabled(true);
    auto close = camp::childAt<ui::Widget>(top, 2);
    close->setTouchEnabled(true);
    zuvo_ui::onRelease(close, zuvo_ui::removing(*this), {.feedback = false});
    for (int tag = 1; tag <= kAllButton; ++tag)
        zuvo_ui::onRelease(classButton(tag), [weak](ui::Widget* w) {
            if (auto self = weak.lock()) {
                self->setButtonState(w);
                self->refreshListView();
            }
        }, {.feedback = false});
    // A class outside 1 to 3, such as 0 or 7, picks the button for all, and setButtonState() then
    // sets filter_ to 0.
    setButtonState(classButton(classFilter >= 1 && classFilter <= 3 ? classFilter : kAllButton).get());
    refreshListView();
    engine::Director::instance().eventDispatcher().addCustomListener(
        "farmGenerals", [remove = zuvo_ui::removing(*this)](engine::EventCustom&) { remove(); }, this);
}

// Locks the chosen button and frees the others, so a second tap on the current class does not
// rebuild the list. Buttons are compared by pointer: a widget that is none of them leaves filter_
// as it was.
void FarmGeneralsLayer::setButtonState(ui::Widget* button)
{
    for (int tag = 1; tag <= kAllButton; ++tag) {
        auto b = classButton(tag);
        const bool chosen = b.get() == button;
        b->setTouchEnabled(!chosen);
        b->setBright(!chosen);
        if (chosen)
            filter_ = tag == kAllButton ? 0 : tag;
    }
}

void FarmGeneralsLayer::refreshListView()
{
    std::vector<json> chosen;
    if (ZUVO_Generals.is_array())
        for (const auto& g : ZUVO_Generals)
            if (filter_ == 0 || ZUVORecordWhole<int64_t>(g, "mainp", Whole::Floor) == filter_)
                chosen.push_back(g);
    // Rows already in the list are refilled through init() instead of being built anew. With 12
    // rows and 5 matches, 5 are refilled and the other 7 removed below; with 5 rows and 12
    // matches, 7 are added.
    const auto items = list_->getItems();
    for (size_t i = 0; i < chosen.size(); ++i) {
        const int index = static_cast<int>(i) + 1;
        if (i < items.size() && !items[i]->children().empty()) {
            if (auto cell = std::dynamic_pointer_cast<DrawCardGeneralsCell>(items[i]->children().front())) {
                cell->init(chosen[i], index, false, true, nullptr, nullptr);
                continue;
            }
        }
        auto cell = DrawCardGeneralsCell::create(chosen[i], index, false, true, nullptr, nullptr);
        auto item = ui::Widget::create();
        item->setContentSize(cell->cellSize);
        item->addChild(cell);
        list_->pushBackCustomItem(item);
    }
    while (list_->getItems().size() > chosen.size())
        list_->removeLastItem();
    list_->doLayout();
    list_->jumpToTop();
}
