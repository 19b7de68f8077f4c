/*
 * Sells three fixed goods for diamonds, with prices and limits from a local table and stocks and
 * purchase counts from the shared activity records. Building the page copies those records into
 * stocks_ and lingqu, starts the countdown and fills the list from a hidden template cell. A
 * purchase passes the local checks and goes to the server; its reply replaces both copies, updates
 * the shared records and rebuilds the list. Goods are numbered 1 to 3 by sort, while the arrays
 * behind them start at 0.
 */
#include "Layer/ActivityLayer/LimitActivities.h"

#include <algorithm>
#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/Shared/ActivityRecords.h"
#include "Layer/ActivityLayer/GiftShopLines.h"
#include "Layer/RootLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace {

constexpr int kSaid = 5;

// Columns follow DiscountGoods: item, count, oldprice, newprice, stock, limit. The first row sells
// item 18004 two at a time for 188 instead of 1250, with a full stock of 200 and 10 purchases per
// player.
const std::array<DiscountGoods, 3> kGoods = {{
    {18004, 2, 1250, 188, 200, 10},
    {515, 20, 400, 160, 2000, 10},
    {407, 1, 512, 358, 200, 10},
}};

std::string fraction(int64_t a, int64_t b) { return std::to_string(a) + "/" + std::to_string(b); }

// The first run of digits of the item's picindex, else the id.
int64_t iconId(int item)
{
    const auto* row = configures::designRow("cfg_item", item);
    const std::string pic = row ? row->text("picindex").value_or("") : "";
    const auto start = pic.find_first_of("0123456789");
    if (start == std::string::npos)
        return item;
    // When the digits run to the end of the string, end is npos and substr stops at the end by
    // itself. A picindex like "p407_2.png" gives 407; a run that does not convert gives the item
    // id.
    const auto end = pic.find_first_not_of("0123456789", start);
    return tryServerWhole(json(pic.substr(start, end - start)), Whole::Floor).value_or(item);
}

void setText(const Ptr<ui::Widget>& root, int64_t tag, const std::string& text)
{
    if (auto label = ui::findByTag<ui::Text>(root, tag))
        label->setString(text);
}

} // namespace

// sort must be 1 to 3. Any other value, 0 included, makes at() throw std::out_of_range.
const DiscountGoods& LimitActivities::goods(int sort) { return kGoods.at(static_cast<size_t>(sort - 1)); }

std::string LimitActivities::clockText(int64_t seconds)
{
    char text[48];
    // Hours are neither padded nor wrapped into days: 90061 seconds become "25:01:01".
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
    return text;
}

Ptr<LimitActivities> LimitActivities::create()
{
    auto page = std::make_shared<LimitActivities>();
    page->build();
    return page;
}

int64_t LimitActivities::bought(int sort) const
{
    // lingqu stays a null JSON value until a progress record has been seen, so the lookup then
    // gets a null pointer. Purchases of goods 1 to 3 are under arg1 to arg3.
    return ZUVOActivityArg(lingqu.is_object() ? &lingqu : nullptr, ("arg" + std::to_string(sort)).c_str());
}

void LimitActivities::build()
{
    auto layout = ui::loadLayout("LimitActivities.json");
    addChild(layout);
    list_ = ui::requireByTag<ui::ListView>(layout, kList);
    template_ = ui::requireByTag<ui::Widget>(layout, kTemplate);
    // The template only serves as the source of clones, which initList makes visible one by one.
    template_->setVisible(false);
    countdown_ = ui::findByTag<ui::Text>(layout, kCountdown);

    const json* definition = ZUVOLastActivityDefinition(kSaid);
    for (int k = 0; k < 3; ++k)
        stocks_[static_cast<size_t>(k)] = ZUVOActivityArg(definition, ("actvalue" + std::to_string(k + 1)).c_str());
    if (const json* record = ZUVOActivityProgress(kSaid))
        lingqu = *record;
    // The time left to the end by the server's clock, never below zero.
    time = std::max<int64_t>(0, ZUVOSubCounts(ZUVOActivityArg(definition, "endts"), User::getInstance().ts));
    schedule([this](float) { tick(); }, 1.0f, "countdown");
    initList();
}

void LimitActivities::tick()
{
    // The count stops at 0 and the timer keeps running, so the label then stays at "0:00:00".
    time = std::max<int64_t>(0, time - 1);
    if (countdown_)
        countdown_->setString(clockText(time));
}

void LimitActivities::initList()
{
    // The list is rebuilt from nothing both at the start and after a purchase; without clearing
    // it, a second call would add three more cells.
    list_->removeAllItems();
    auto weak = weakSelf<LimitActivities>();
    for (int sort = 1; sort <= 3; ++sort) {
        const DiscountGoods& g = goods(sort);
        auto cell = template_->clone();
        cell->setVisible(true);
        cell->setTag(100 + sort);
        setText(cell, kStock, fraction(stocks_[static_cast<size_t>(sort - 1)], g.stock));
        // Shows what is left of the limit: 3 purchases out of 10 read "7/10".
        setText(cell, kLeft, fraction(g.limit - bought(sort), g.limit));
        setText(cell, kOldPrice, std::to_string(g.oldprice));
        setText(cell, kNewPrice, std::to_string(g.newprice));
        setText(cell, kCount, std::to_string(g.count));
        if (auto icon = ui::findByTag<ui::Widget>(cell, kIcon))
            ZUVOCreateProp(icon.get(), iconId(g.item), std::to_string(g.count));
        if (auto button = ui::findByTag<ui::Widget>(cell, kBuy))
            zuvo_ui::onRelease(button, [weak, sort] {
                ZUVOPlaySoundId(ZUVO_Sound::faceclose);
                if (auto self = weak.lock())
                    self->buy(sort);
            });
        list_->pushBackCustomItem(cell);
    }
    list_->refreshView();
}

void LimitActivities::buy(int sort)
{
    auto root = ZUVORootLayer();
    // The player's own limit is tested before the stock, so someone who has used it up gets that
    // message even when the goods are sold out too. Either refusal returns before a request is
    // sent.
    if (bought(sort) >= goods(sort).limit) {
        if (root)
            root->addPromptBox(ZUVOGetLanguage("ID12019"));
        return;
    }
    if (stocks_[static_cast<size_t>(sort - 1)] < 1) {
        if (root)
            root->addPromptBox(ZUVOGetLanguage("ID11044"));
        return;
    }
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    ZUVOCall("getServerOpenGiftReward", json::array({sort}).dump()).send(this, [this](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const Reply definition = payload[2], sale = payload[3], record = payload[4];
        // The record shapes and the sale fields are checked before the member copies, the shared
        // records or the player's items change.
        if (!definition.isObject() || !record.isObject())
            throw engine::GameError("getServerOpenGiftReward: the definition or the progress record is no record");
        const int64_t item = serverWhole(sale["itemid"].json(), Whole::Floor, "sale itemid");
        const int64_t count = serverWhole(sale["itemcount"].json(), Whole::Floor, "sale itemcount");
        const int64_t cost = serverWhole(sale["cost"].json(), Whole::Floor, "sale cost");
        for (int k = 0; k < 3; ++k)
            stocks_[static_cast<size_t>(k)] =
                ZUVORecordWhole(definition.json(), ("actvalue" + std::to_string(k + 1)).c_str(), Whole::Floor);
        lingqu = record.json();
        // The shared records too, so the tab built again shows the purchase.
        ZUVOKeepActivityDefinition(kSaid, definition.json());
        ZUVOKeepActivityProgress(kSaid, lingqu);
        // Despite its name ZUVOItemDeduct adds a positive count, so this credits the goods, while
        // the next call takes the cost as a positive amount.
        ZUVOItemDeduct(item, count);
        ZUVOItemSpend(ZUVOItemId::Diamond, cost);
        ZUVOFlyProp(0, json::array({item}), json::array({count}));
        // Drawn last, from the stocks_ and lingqu that this reply has just replaced.
        initList();
    });
}
