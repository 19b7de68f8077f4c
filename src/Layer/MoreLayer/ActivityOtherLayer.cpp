/*
 * Runs a seven-day event screen with day tabs, reward rows and a countdown. setLayer builds the
 * widgets and asks the server; onInfo stores the record and selects the current day, and selectDay
 * has fill rebuild the rows from it. A claim grants its rewards and then asks again, so row states
 * come from the server. The one-second tick asks once more when the countdown runs out. unInit
 * drops the widgets and the record, after which setLayer can build the screen anew.
 */
#include "Layer/MoreLayer/ActivityOtherLayer.h"

#include <algorithm>
#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "engine/base/Guard.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace carnival {

// The day is compared before the state, so a past day shows the past mark even for a claimed row.
// Only today's rows with state 1 can be touched; today, a state other than 0 or 1 counts as
// claimed.
RowLook rowLook(int day, int current, int64_t state)
{
    if (day < current)
        return {.pastMark = true};
    if (day > current)
        return {.button = true};
    if (state == 0)
        return {.button = true};
    if (state == 1)
        return {.button = true, .touchable = true};
    return {.claimedMark = true};
}

HeaderLook headerLook(int day, int current)
{
    if (current < day)
        return {.title = "ID12013"};
    // The title stays null here, which tells fill to hide the title text.
    if (current > day)
        return {.endedMark = true};
    return {.countdown = true, .title = "ID12015"};
}

std::string clockText(int64_t s) { return ZUVOReturnTimeStr(s, true); }

} // namespace carnival

namespace {

// The rows of one day, by ascending id.
std::vector<const configures::DesignRow*> rowsOfDay(int day)
{
    std::vector<const configures::DesignRow*> rows;
    for (const auto& row : configures::designTable("cfg_openserver").rows())
        if (row.number("day") == day)
            rows.push_back(&row);
    // The order matters beyond looks: fill pairs the first row with "arg1", the second with "arg2"
    // and so on.
    std::sort(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->number("id") < b->number("id"); });
    return rows;
}

} // namespace

Ptr<ActivityOtherLayer> ActivityOtherLayer::create() { return std::make_shared<ActivityOtherLayer>(); }

void ActivityOtherLayer::setLayer()
{
    built_ = true;
    requestInfo();
    layout_ = ui::loadLayout("ActivityOpenCrazyUI.json");
    addChild(layout_);
    panel_ = ui::requireByTag<ui::Widget>(layout_, kPanelTag);
    // Stays hidden until fill has a record to show.
    panel_->setVisible(false);
    list_ = ui::requireByTag<ui::ListView>(panel_, kListTag);
    for (int day = 1; day <= 7; ++day)
        if (auto button = ui::findByTag<ui::Widget>(panel_, kFirstDayTag + day - 1)) {
            auto weak = weakSelf<ActivityOtherLayer>();
            zuvo_ui::onRelease(button, [weak, day] {
                // A tap on the day already open does nothing, which spares a rebuild of the list.
                if (auto self = weak.lock(); self && self->day_ != day)
                    self->selectDay(day);
            });
        }
    // unInit leaves clock_ set and the schedule running, so building the screen again does not add
    // a second clock that would count twice as fast. While the screen is down, tick stops at
    // built_.
    if (!clock_) {
        clock_ = true;
        schedule([this](float) { tick(); }, 1.0f, "carnivalClock");
    }
}

void ActivityOtherLayer::requestInfo()
{
    ZUVOCall("getOpenServerInfo").anyPayload().send(this, [this](const ServerResponse& reply) { onInfo(reply[2]); });
}

void ActivityOtherLayer::onInfo(const Reply& payload)
{
    if (!payload.isArray())
        payload[1].asInt(); // names the damaged payload in the error
    User& user = User::getInstance();
    // Reply counts from 1 and raw json from 0, so this is the same field as payload[1] above. Any
    // value but 1 means the event is not running: the data is kept, the flag cleared and the
    // screen left as it is.
    if (tryServerWhole(payload.json()[0], Whole::Floor) != 1) {
        user.OpenServerData = payload.json();
        user.isOpening = false;
        return;
    }
    const Reply record = payload[3];
    if (!record.isObject())
        record["arg6"].asInt();
    // Both numbers are read before anything is stored, so a damaged record raises its error while
    // the old data is still in place.
    const int64_t start = record["arg6"].asInt();
    const int64_t current = record["arg7"].asInt();
    user.OpenServerData = payload.json();
    record_ = record.json();
    // What is left of the 86400 s after start: with start 1000000 and user.ts 1080000, 6400 s. A
    // result of zero or below leaves the clock idle.
    seconds_ = ZUVOSubCounts(ZUVOAddCounts(start, 86400), user.ts);
    // Clamped before the cast, so a huge value cannot overflow int. Day 9 opens tab 7, but fill
    // reads the unclamped day and marks those rows as past.
    selectDay(static_cast<int>(std::clamp<int64_t>(current, 1, 7)));
}

void ActivityOtherLayer::selectDay(int day)
{
    day_ = day;
    for (int d = 1; d <= 7; ++d) {
        auto button = ui::findByTag<ui::Button>(panel_, kFirstDayTag + d - 1);
        if (!button)
            continue;
        const std::string look = d == day ? "btn_kaifukuanghuan_01.png" : "btn_kaifukuanghuan_02.png";
        button->loadTextures(look, look, look);
        if (auto text = std::dynamic_pointer_cast<ui::ImageView>(button->getChildByTag(1)))
            text->loadTexture(ZUVOFormatFrameName(d == day ? "text_day%d_01.png" : "text_day%d_02.png", d));
    }
    fill(day);
}

void ActivityOtherLayer::fill(int day)
{
    // No record has arrived yet, or unInit has cleared it.
    if (record_.is_null())
        return;
    const int current = static_cast<int>(ZUVORecordWhole<int>(record_, "arg7", Whole::Floor));
    list_->removeAllItems();
    auto rows = rowsOfDay(day);
    auto weak = weakSelf<ActivityOtherLayer>();
    for (size_t i = 0; i < rows.size(); ++i) {
        const auto* row = rows[i];
        auto item = ui::loadLayout("ActivityOpenCrazyItem.json");
        auto node = ui::requireByTag<ui::Widget>(item, kRowTag);
        // The loaded root takes the size of its row node, so the list spaces items by the visible
        // row.
        item->setContentSize(node->getContentSize());
        item->setTag(static_cast<int64_t>(i) + 1);
        if (auto text = ui::findByTag<ui::Text>(node, 3))
            text->setString(row->text("desc").value_or(""));
        for (int k = 1; k <= 2; ++k) {
            // The two reward cells carry tags 4 and 5. An item id that is zero or missing hides
            // its cell.
            auto cell = ui::findByTag<ui::Widget>(node, 3 + k);
            if (!cell)
                continue;
            const int itemId = row->number("item" + std::to_string(k)).value_or(0);
            cell->setVisible(itemId != 0);
            if (itemId != 0) {
                ZUVOCreateProp(cell.get(), itemId, row->number("num" + std::to_string(k)).value_or(0));
                cell->setScale(0.9f);
            }
        }
        // Row states sit in the record by position, from "arg1" on. Since "arg6" and "arg7" hold
        // the start and the current day, a day has room for five rows at most.
        const std::string arg = "arg" + std::to_string(i + 1);
        const auto look = carnival::rowLook(day, current, ZUVORecordWhole(record_, arg.c_str(), Whole::Floor));
        const int task = row->number("task").value_or(0);
        if (auto button = ui::findByTag<ui::Button>(node, 2)) {
            button->setVisible(look.button);
            button->setTitleText(ZUVOGetLanguage("ID2077"));
            button->setTouchEnabled(look.touchable);
            button->setBright(look.touchable);
            button->setTag(2);
            // The handler is stored on the button itself, so a strong pointer to it would keep the
            // button alive for good.
            std::weak_ptr<ui::Button> weakButton = button;
            if (look.touchable)
                zuvo_ui::onRelease(button, [weak, weakButton, task] {
                    if (auto self = weak.lock())
                        self->claim(weakButton.lock(), task);
                });
        }
        if (auto mark = ui::findByTag(node, 6))
            mark->setVisible(look.pastMark);
        if (auto mark = ui::findByTag(node, 7))
            mark->setVisible(look.claimedMark);
        list_->pushBackCustomItem(item);
    }
    list_->refreshView();
    list_->setVisible(true);
    panel_->setVisible(true);
    const auto header = carnival::headerLook(day, current);
    if (auto countdown = ui::findByTag(panel_, kCountdownTag))
        countdown->setVisible(header.countdown);
    if (auto title = ui::findByTag<ui::Text>(panel_, kTitleTag)) {
        title->setVisible(header.title != nullptr);
        if (header.title)
            title->setString(ZUVOGetLanguage(header.title));
    }
    if (auto ended = ui::findByTag(panel_, kEndedTag))
        ended->setVisible(header.endedMark);
}

void ActivityOtherLayer::claim(const Ptr<ui::Widget>& button, int task)
{
    // Held weakly, because the list may be rebuilt before the reply arrives; the rewards are then
    // still granted and only the swap of the button is skipped.
    claiming_ = button;
    ZUVOCall("getOpenServerGift", json::array({task}).dump()).send(this, [this](const ServerResponse& reply) {
        const Reply rewards = reply[2][2].list();
        json ids = json::array(), counts = json::array();
        // All id and count pairs are read before the user changes, so a malformed entry does not
        // leave half a reward behind.
        for (size_t i = 1; i <= rewards.size(); ++i) {
            ids.push_back(rewards[static_cast<int>(i)][1].asInt());
            counts.push_back(rewards[static_cast<int>(i)][2].asInt());
        }
        User& user = User::getInstance();
        user.OpenServerRewardNum = std::max(user.OpenServerRewardNum - 1, 0);
        for (size_t i = 0; i < ids.size(); ++i)
            ZUVOItemDeduct(ids[i], counts[i]);
        ZUVOFlyProp(0, ids, counts);
        if (auto button = claiming_.lock()) {
            button->setVisible(false);
            auto done = engine::Sprite::create("icon_yilingqu.png");
            // The button's position is valid for the sprite because both share one parent.
            done->setPosition(button->getPosition());
            if (auto* parent = button->parent())
                parent->addChild(done);
        }
        claiming_.reset();
        // The reply rebuilds the list, and the row then shows its own claimed mark instead of this
        // sprite.
        requestInfo();
    });
}

void ActivityOtherLayer::tick()
{
    if (!built_ || seconds_ <= 0)
        return;
    --seconds_;
    if (auto countdown = ui::findByTag<ui::Text>(panel_, kCountdownTag))
        countdown->setString(carnival::clockText(seconds_));
    // Asked once only: on the next tick seconds_ is 0 and the check at the top returns, until a
    // reply sets a new span.
    if (seconds_ == 0)
        requestInfo();
}

void ActivityOtherLayer::unInit()
{
    // Cleared first, since tick looks up the countdown in panel_, which is released below.
    built_ = false;
    removeAllChildren();
    record_ = nullptr;
    claiming_.reset();
    day_ = 1;
    layout_.reset();
    panel_.reset();
    list_.reset();
}
