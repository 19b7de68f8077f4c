/*
 * Draws one list cell for each row of cfg_new_year_change and trades a row through
 * getRedPacketReward. create builds the page, build fills ZUVO_ChangeNums if it holds nothing yet,
 * and initListView draws the cells from the table and those counts. A tap calls exchange, whose
 * reply lowers the row's count and the stock of item 30005 and then draws the list again. Table
 * rows, counts and ids share one order: id n belongs to slot n - 1.
 */
#include "Layer/ActivityLayer/NewYearRedBag.h"

#include <algorithm>
#include <ctime>

#include "Configures/DesignTables.h"
#include "Layer/Shared/ActivityRecords.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace {

constexpr int kTicket = 30005;

// Walks the keys 1, 2, 3 and so on up to the first missing one, so the keys must run without a
// gap: with rows 1, 2 and 4, row 4 is not listed. The pointers lead into the design table and are
// not owned here.
std::vector<const configures::DesignRow*> exchangeRows()
{
    std::vector<const configures::DesignRow*> rows;
    for (int k = 1;; ++k) {
        const auto* row = configures::designRow("cfg_new_year_change", k);
        if (!row)
            break;
        rows.push_back(row);
    }
    return rows;
}

} // namespace

namespace redbag {

// Starts from the row limits and takes off the exchanges already made. Without a record, with one
// from another day, or when arg10 does not split, the full limits come back.
json remainingCounts(const json* record, int64_t ts)
{
    const auto rows = exchangeRows();
    json counts = json::array();
    for (const auto* row : rows)
        counts.push_back(row->number("limit").value_or(0));
    if (!record)
        return counts;
    // The whole date counts: a record of the same day of another month is
    // not today's.
    const std::tm now = ZUVOLocalTime(ts), last = ZUVOLocalTime(ZUVOActivityArg(record, "arg1"));
    if (now.tm_year != last.tm_year || now.tm_yday != last.tm_yday)
        return counts;
    const auto made = ZUVOSplit(ZUVORecordText(*record, "arg10"), ',');
    if (!made)
        return counts;
    // Field 0 of arg10 is skipped, so row k reads field k + 1. With limits 5 and 3 and arg10
    // "0,2,4" the counts become 5 - 2 = 3 and 3 - 4 held at 0. Rows past the end of arg10 keep
    // their limit.
    for (size_t k = 0; k < counts.size() && k + 1 < made->size(); ++k)
        counts[k] = std::max<int64_t>(0, ZUVOSubCounts(counts[k].get<int64_t>(), ZUVOWholeOr((*made)[k + 1], Whole::Floor)));
    return counts;
}

} // namespace redbag

Ptr<NewYearRedBag> NewYearRedBag::create()
{
    auto page = std::make_shared<NewYearRedBag>();
    // Runs after make_shared has finished, because initListView takes a weak pointer to the page.
    page->build();
    return page;
}

void NewYearRedBag::build()
{
    auto layout = ui::loadLayout("NewYearRedBag.json");
    addChild(layout);
    list_ = ui::requireByName<ui::ListView>(layout, "ListView_6_0");
    template_ = ui::requireByName<ui::Widget>(layout, "Panel_5_0");
    template_->setVisible(false);
    stock_ = ui::findByTag<ui::Text>(layout, 12);
    if (!ZUVO_ChangeNums.is_array() || ZUVO_ChangeNums.empty())
        ZUVO_ChangeNums = redbag::remainingCounts(ZUVOActivityProgress(30), User::getInstance().ts);
    initListView();
}

void NewYearRedBag::initListView()
{
    list_->removeAllItems();
    const auto rows = exchangeRows();
    auto weak = weakSelf<NewYearRedBag>();
    for (size_t k = 0; k < rows.size(); ++k) {
        const auto* row = rows[k];
        auto cell = template_->clone();
        // The clone comes from a hidden template, so it has to be shown again.
        cell->setVisible(true);
        cell->setTag(static_cast<int64_t>(k) + 1);
        const int id = row->number("id").value_or(static_cast<int>(k) + 1);
        if (auto button = ui::findByName<ui::Widget>(cell, "Button_Exchange")) {
            button->setTag(id);
            // The weak pointer keeps the button from owning the page that holds it, and a tap
            // after the page is gone does nothing.
            zuvo_ui::onRelease(button, [weak, id] {
                if (auto self = weak.lock())
                    self->exchange(id);
            });
        }
        const int limit = row->number("limit").value_or(0);
        // A count list shorter than the table falls back to the row's own limit.
        const int64_t left = k < ZUVO_ChangeNums.size() ? ZUVOWholeOr(ZUVO_ChangeNums[k], Whole::Floor) : limit;
        if (auto label = ui::findByName<ui::Text>(cell, "Label_Left")) {
            // A row with limit 0 has no daily limit; its count stays at 0 and would mislead, so
            // the label is hidden.
            label->setVisible(limit > 0);
            label->setString(ZUVOFormatText(ZUVOGetLanguage("ID14013"), {left}));
        }
        if (auto place = ui::findByName<ui::Widget>(cell, "Image_Item"))
            ZUVOCreateProp(place.get(), row->number("item").value_or(0), nullptr);
        if (auto label = ui::findByName<ui::Text>(cell, "Label_Num"))
            label->setString("x" + std::to_string(row->number("num1").value_or(0)));
        if (auto label = ui::findByName<ui::Text>(cell, "Label_Price"))
            label->setString("x" + std::to_string(row->number("num2").value_or(0)));
        if (auto label = ui::findByName<ui::Text>(cell, "Label_Name"))
            label->setString(row->text("name").value_or(""));
        if (auto icon = ui::findByName<ui::ImageView>(cell, "Image_Price"))
            icon->loadTexture(ZUVOGetItemIconStr(row->number("tickets").value_or(kTicket)));
        list_->pushBackCustomItem(cell);
    }
    list_->setVisible(true);
    list_->refreshView();
    if (stock_)
        stock_->setString(std::to_string(wholeNumber(ZUVOItemCount(kTicket), Whole::Truncate)));
}

void NewYearRedBag::exchange(int id)
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    ZUVOCall("getRedPacketReward", json::array({id}).dump()).send(this, [this, id](const ServerResponse& reply) {
        const Reply reward = reply[2][2];
        if (!reward.isObject())
            reward["item"].asInt(); // names the damaged reward in the error
        const int64_t item = ZUVORecordWhole(reward.json(), "item", Whole::Floor);
        const int64_t count = ZUVORecordWhole(reward.json(), "count", Whole::Floor);
        // Looked up before anything is booked, so a missing row throws while the counts and the
        // stock are still unchanged.
        const auto* row = configures::designRow("cfg_new_year_change", id);
        if (!row)
            throw engine::GameError("getRedPacketReward: no exchange row " + std::to_string(id));
        const size_t k = static_cast<size_t>(id - 1);
        // Id 3 lowers slot 2. Rows without a limit are left alone, and the count stops at 0.
        if (row->number("limit").value_or(0) > 0 && k < ZUVO_ChangeNums.size())
            ZUVO_ChangeNums[k] = std::max<int64_t>(0, ZUVOSubCounts(ZUVOWholeOr(ZUVO_ChangeNums[k], Whole::Floor), 1));
        ZUVOItemSpend(kTicket, static_cast<int64_t>(row->number("num2").value_or(0)));
        if (item > 0 && count > 0) {
            ZUVOItemDeduct(item, count);
            ZUVOFlyProp(0, json::array({item}), json::array({count}));
        } else {
            ZUVOFlyProp(0, json::array(), json::array());
        }
        // Comes last, so that the new cells and the stock label read the values booked above.
        initListView();
    });
}
