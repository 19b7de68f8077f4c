/*
 * Builds one row per gift from the design table, then keeps buttons, stamps and the second gift's
 * title in step with activity record 40. Everything shown is derived by spring::states from that
 * record and User.ts, so a change takes effect by writing the record and calling setBtnState
 * again. build must fill the widget arrays before the first setBtnState, which also starts the
 * one-second clock. A claim goes from claim through the server to onClaim, which marks the record,
 * applies the rewards and refreshes both the page and the marks on the icon that opened it.
 */
#include "Layer/ActivityLayer/SpringLandingLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/Shared/ActivityRecords.h"
#include "Layer/MainScreen.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace spring {

// Claimed wins over time for the second gift: arg4 of 2 gives 2 whatever arg3 holds. Otherwise
// arg3 is compared inclusively, so opens 1000 gives 0 at ts 999 and 1 at ts 1000.
States states(const json* record, int64_t ts)
{
    States s;
    // Without a record the struct's defaults stand: first gift claimable, second not yet, opens 0.
    if (!record)
        return s;
    s.opens = ZUVOActivityArg(record, "arg3");
    s.first = ZUVOActivityArg(record, "arg2") == 1 ? 1 : 2;
    s.second = ZUVOActivityArg(record, "arg4") == 2 ? 2 : s.opens <= ts ? 1 : 0;
    return s;
}

// The first record with actid 40 decides alone and ends the scan. If there is none, a list holding
// other records gives true and an empty list gives false.
bool marksShown(const json& records, int64_t ts)
{
    bool flag = false;
    if (!records.is_array())
        return false;
    for (const json& r : records) {
        if (ZUVORecordWhole(r, "actid", Whole::Floor, -1) != 40) {
            flag = true;
            continue;
        }
        // Same tests as in states: the first gift is open while arg2 is 1, the second once arg3
        // has passed and arg4 is not 2.
        return ZUVORecordWhole(r, "arg2", Whole::Floor) == 1 ||
               (ZUVORecordWhole(r, "arg3", Whole::Floor) <= ts && ZUVORecordWhole(r, "arg4", Whole::Floor) != 2);
    }
    return flag;
}

} // namespace spring

// build runs after make_shared because it takes a weak pointer to the page, which needs an owning
// shared pointer.
Ptr<SpringLandingLayer> SpringLandingLayer::create(const Ptr<engine::Node>& icon)
{
    auto page = std::make_shared<SpringLandingLayer>();
    page->icon_ = icon;
    page->build();
    return page;
}

void SpringLandingLayer::build()
{
    auto layout = ui::loadLayout("SpringLandingUI.json");
    addChild(layout);
    auto list = ui::requireByName<ui::ListView>(layout, "ListView");
    auto templ = ui::requireByName<ui::Widget>(layout, "Panel_Row");
    templ->setVisible(false);
    // The page owns the buttons and they own their handlers, so a strong pointer captured here
    // would keep the page alive in a cycle.
    auto weak = weakSelf<SpringLandingLayer>();
    for (int gift = 1; gift <= 2; ++gift) {
        const auto* row = configures::designRow("cfg_new_year_login", gift);
        auto cell = templ->clone();
        cell->setVisible(true);
        cell->setTag(gift);
        list->pushBackCustomItem(cell);
        auto title = ui::requireByName<ui::Text>(cell, "LabelDay");
        title->setString(row ? row->text("name").value_or("") : "");
        auto stamp = ui::requireByName<ui::Widget>(cell, "ImageYLQ");
        stamp->setVisible(false);
        auto button = ui::requireByName<ui::Button>(cell, "ButtonTake");
        ZUVOButtonAddText(ZUVOGetLanguage("ID2077"), button.get());
        button->setVisible(false);
        button->setTag(gift);
        zuvo_ui::onRelease(button, [weak, gift] {
            if (auto self = weak.lock())
                self->claim(gift);
        });
        for (int k = 1; k <= 3; ++k) {
            auto place = ui::findByName<ui::Widget>(cell, "ImageItem" + std::to_string(k));
            if (!place || !row)
                continue;
            const int item = row->number("item" + std::to_string(k)).value_or(0);
            const int num = row->number("num" + std::to_string(k)).value_or(0);
            // For item 6 the num column names the prop and one is drawn: item 6 with num 7 draws
            // prop 7 once, while item 3 with num 7 draws prop 3 with count 7. Item 0 leaves the
            // place empty.
            if (item == 6)
                ZUVOCreateProp(place.get(), num, 1);
            else if (item != 0)
                ZUVOCreateProp(place.get(), item, num);
        }
        // Gift 1 goes to index 0 and gift 2 to index 1, the order setBtnState pairs with first and
        // second.
        buttons_[static_cast<size_t>(gift - 1)] = button;
        stamps_[static_cast<size_t>(gift - 1)] = stamp;
        titles_[static_cast<size_t>(gift - 1)] = title;
    }
    list->refreshView();
    setBtnState();
}

void SpringLandingLayer::setBtnState()
{
    const auto s = spring::states(ZUVOActivityProgress(40), User::getInstance().ts);
    const int states[2] = {s.first, s.second};
    for (size_t i = 0; i < 2; ++i) {
        auto button = std::static_pointer_cast<ui::Button>(buttons_[i]);
        button->setVisible(states[i] != 2);
        button->setTouchEnabled(states[i] == 1);
        button->setBright(states[i] == 1);
        stamps_[i]->setVisible(states[i] == 2);
    }
    left_ = ZUVOSubCounts(s.opens, User::getInstance().ts);
    // Runs once per page. Clearing isFirst first matters because tick can call setBtnState again.
    // With 90 seconds left, left_ goes to 91 and tick brings it back to 90; with 0 left, tick
    // writes the zero title and no clock is scheduled.
    if (isFirst) {
        isFirst = false;
        ++left_; // the first value shows at once, as after a tick
        tick();
        if (left_ > 0 && !clock_) {
            clock_ = true;
            schedule([this](float) { tick(); }, 1.0f, "springClock");
        }
    }
}

// Counts down locally between calls of setBtnState. When left_ goes from 1 to 0 the clock stops
// and setBtnState compares the opening time with User.ts again.
void SpringLandingLayer::tick()
{
    --left_;
    const auto* row = configures::designRow("cfg_new_year_login", 2);
    const std::string name = row ? row->text("name").value_or("") : "";
    auto title = std::static_pointer_cast<ui::Text>(titles_[1]);
    if (left_ > 0) {
        title->setString(name + "(" + ZUVOReturnTimeStr(left_, true) + "后领取)");
        return;
    }
    title->setString(name + "(00:00:00后领取)");
    // clock_ is still false during the direct call from setBtnState, so that call neither
    // unschedules nor re-enters it.
    if (clock_) {
        unschedule("springClock");
        setBtnState();
    }
}

void SpringLandingLayer::claim(int gift)
{
    ZUVOCall("getNewYearLoginReward", json::array({gift}).dump()).send(this, [this, gift](const ServerResponse& reply) {
        onClaim(gift, reply[2][2]);
    });
}

void SpringLandingLayer::onClaim(int gift, const Reply& rewards)
{
    rewards.list();
    User& user = User::getInstance();
    user.ActivityHongdian["29"] = true;
    json* record = ZUVOActivityProgress(40);
    // A player without a record gets one here, so that the claim below has a place to be stored.
    // The pointer is taken after push_back, which may move the array's elements.
    if (!record && ZUVO_Activity.is_array() && ZUVO_Activity.size() > 2 && ZUVO_Activity[2].is_array()) {
        ZUVO_Activity[2].push_back({{"actid", "40"}});
        record = &ZUVO_Activity[2].back();
    }
    // The value 2 reads as claimed for both gifts: states takes anything but 1 in arg2 as claimed,
    // and exactly 2 in arg4.
    if (record)
        (*record)[gift == 1 ? "arg2" : "arg4"] = "2";
    auto main = ZUVOMainScreen();
    TopBar* top = main ? main->topLayer() : nullptr;
    json ids = json::array(), counts = json::array();
    for (const json& r : rewards.json()) {
        // An entry whose itemid can't be read ends the loop, so later entries are neither applied
        // nor shown; itemid 0 skips just that entry.
        const auto item = tryServerWhole(ZUVORecordField(r, "itemid"), Whole::Floor);
        if (!item)
            break;
        if (*item == 0)
            continue;
        const int64_t count = ZUVORecordWhole(r, "count", Whole::Floor);
        // For ids 1, 2 and 5 the count goes to the top bar's setters as it came, with no adding
        // here. Without a top bar they fall through the whole chain unapplied, yet still join the
        // flying props.
        if (*item == 1 && top)
            top->setUserCoin(count);
        else if (*item == 2 && top)
            top->setDiamondNum(count);
        else if (*item == 5 && top)
            top->setUserLvProgress(count);
        else if (*item >= 18001 && *item <= 18004) {
            ZUVOItemDeduct(*item, count);
            ZUVORefreshItem();
        } else if (*item >= 90001) {
            ZUVOItemDeduct(*item, count);
            ZUVORefreshFragment();
        } else if (*item != 1 && *item != 2 && *item != 5) {
            ZUVOItemDeduct(*item, count);
        }
        // ids and counts grow together, so equal positions belong to one reward.
        ids.push_back(*item);
        counts.push_back(count);
    }
    ZUVOFlyProp(0, ids, counts);
    setBtnState();
    springLandNewCheck();
}

// Takes the shown state from the stored records, so it must run after onClaim has updated them. If
// the icon has no child with tag 121, the "new" dot is left as it is too.
void SpringLandingLayer::springLandNewCheck()
{
    if (!icon_)
        return;
    auto mark = icon_->getChildByTag(121);
    if (!mark)
        return;
    const bool lit = ZUVO_Activity.is_array() && ZUVO_Activity.size() > 2 &&
                     spring::marksShown(ZUVO_Activity[2], User::getInstance().ts);
    mark->setVisible(lit);
    if (auto dot = icon_->getChildByName("new"))
        dot->setVisible(lit);
}
