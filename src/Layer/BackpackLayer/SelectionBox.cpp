/*
 * Offers three rewards of a box and claims the one picked. build() reads the choices from the
 * package table once and wires a button to each; receive() sends the chosen pair and books it when
 * the server answers. The buttons and receive() share the same numbering from 1 to 3.
 */
#include "Layer/BackpackLayer/SelectionBox.h"

#include <nlohmann/json.hpp>

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVORewards.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"

using nlohmann::json;
using engine::Ptr;

Ptr<SelectionBox> SelectionBox::create(int64_t boxId)
{
    auto box = std::make_shared<SelectionBox>();
    box->setName("SelectionBox");
    box->boxId_ = boxId;
    box->build();
    return box;
}

// k counts from 1 while the vector counts from 0; any other k gives the empty pair instead of
// reading past the end.
std::pair<int64_t, int64_t> SelectionBox::choice(int k) const
{
    return k >= 1 && k <= 3 ? choices_[static_cast<size_t>(k - 1)] : std::pair<int64_t, int64_t>{0, 0};
}

void SelectionBox::build()
{
    const auto* row = configures::designRow("cfg_package", boxId_);
    rowId_ = row ? row->number("id").value_or(0) : 0;
    // Three entries are added even when the row is missing, as (0, 0), so the indexing by k - 1
    // here and in choice() stays in range.
    for (int k = 1; k <= 3; ++k) {
        const std::string n = std::to_string(k);
        choices_.emplace_back(row ? row->number("item" + n).value_or(0) : 0, row ? row->number("num" + n).value_or(0) : 0);
    }
    layout_ = ui::loadLayout("SelectionBox.json");
    addChild(layout_);
    zuvo_ui::onRelease<SelectionBox>(ui::findByTag<ui::Widget>(layout_, 1001), *this, [](SelectionBox& b) { b.removeFromParent(); }, {.feedback = false});
    auto panel = ui::findByName(layout_, "Panel_5");
    for (int k = 1; k <= 3; ++k) {
        const auto [item, count] = choices_[static_cast<size_t>(k - 1)];
        // An empty choice, with item 0, gets no picture.
        if (auto holder = panel ? ui::findByTag(panel, 1005 + k) : nullptr; holder && item != 0)
            ZUVOCreateProp(holder.get(), item, count);
        zuvo_ui::onRelease<SelectionBox>(panel ? ui::findByTag<ui::Widget>(panel, 1002 + k) : nullptr, *this,
                                [k](SelectionBox& b) { b.receive(k); }, {.feedback = false});
    }
}

void SelectionBox::receive(int k)
{
    const auto [item, count] = choice(k);
    const int64_t box = boxId_;
    auto weak = weakSelf<SelectionBox>();
    // All four values travel as strings, in this order; the first is the row's id, not the box's
    // item id.
    const json param = json::array({std::to_string(rowId_), "1", std::to_string(item), std::to_string(count)});
    // Without owner: a granted claim is booked even if the popup has gone.
    ZUVOCall("getBaoxiangReward", param.dump()).send([weak, box, item, count](const ServerResponse&) {
        // The sign tells the two bookings apart: the box goes in as -1, the reward with its
        // positive count.
        ZUVOItemDeduct(box, -1);
        ZUVOItemDeduct(item, count);
        ZUVOFlyProp(1, item, count);
        ZUVORefreshFragment();
        if (auto self = weak.lock())
            self->removeFromParent();
    });
}
