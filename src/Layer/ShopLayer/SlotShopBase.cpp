/*
 * Holds what the slot shops' pages share: preparing the layout, checking the slot record, counting
 * down to the server's renewal, and the offers to buy all or roll new goods. A page calls
 * preparePage() before it uses page_, and its load() passes the reply through readSlots(), which
 * sets the countdown. When the clock started by startClock() brings that to zero, it calls load()
 * again, which closes the circle.
 */
#include "Layer/ShopLayer/SlotShopBase.h"

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Network/ZUVOCall.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Scheduler.h"

// The clock's callback holds a bare `this`, so it must not outlive the page, even one destroyed
// without unInit().
SlotShopBase::~SlotShopBase()
{
    stopClock();
}

// Listeners and clock go first, so that neither can call into the page once page_ is emptied.
void SlotShopBase::unInit()
{
    removeListeners();
    stopClock();
    page_ = {};
    ContentLayer::unInit();
}

void SlotShopBase::preparePage()
{
    page_ = shop::loadShopPage(*this);
    zuvo_ui::setText(page_.buyAll, ZUVOGetLanguage("ID8003"));
    zuvo_ui::setText(page_.refresh, ZUVOGetLanguage("ID8004"));
    zuvo_ui::setText(page_.time, ZUVOGetLanguage("ID8013"));
    for (const auto& w : {page_.time, page_.help, page_.back, page_.luck})
        shop::hide(w);
    zuvo_ui::setText(page_.luck, "");
}

// Reads and checks everything before it changes the page: countdown_ is set last, so a damaged
// record leaves the running countdown as it was.
SlotShopBase::SlotRecord SlotShopBase::readSlots(const Reply& record, size_t fields)
{
    const double refreshtime = record["refreshtime"].asNumber();
    const double ts = record["ts"].asNumber();
    SlotRecord read;
    read.refreshcount = serverWhole(record["refreshcount"].json(), Whole::Floor, "refreshcount");
    read.slots = shop::collectSlots(record.json());
    // The numbers are dropped; the call only makes a slot with too few or unreadable fields fail
    // here.
    for (const auto& slot : read.slots)
        shop::slotNumbers(slot, fields);
    // Both times come from the server, so the device's clock plays no part: 5000 less 4400 leaves
    // 600 seconds.
    countdown_ = refreshtime - ts;
    return read;
}

void SlotShopBase::listen(const std::string& event, std::function<void()> action)
{
    listeners_.push_back(engine::Director::instance().eventDispatcher().addCustomListener(
        event, [action = std::move(action)](engine::EventCustom&) { action(); }, this));
}

void SlotShopBase::listenDiffTime()
{
    listeners_.push_back(engine::Director::instance().eventDispatcher().addCustomListener(
        APP_DIFFTIME,
        [this](engine::EventCustom& e) {
            // Takes the reported time off at once: 600 left and 90 away give 510. An event without
            // data changes nothing.
            if (const auto* away = e.data<int64_t>())
                countdown_ -= static_cast<double>(*away);
        },
        this));
}

void SlotShopBase::removeListeners()
{
    for (int id : listeners_)
        engine::Director::instance().eventDispatcher().removeListener(id);
    listeners_.clear();
}

void SlotShopBase::startClock()
{
    // Without this a second start would leave two clocks running, and the countdown would fall
    // twice as fast.
    stopClock();
    clock_ = engine::Director::instance().scheduler().scheduleGlobal(
        [this](float) {
            countdown_ -= 1;
            // The countdown may carry a fraction: 2.2 goes to 1.2, 0.2 and -0.8 and never equals
            // 0. The window of half a second either side catches 0.2, and the next step is already
            // outside it, so load() is called once.
            if (countdown_ > -0.5 && countdown_ < 0.5)
                load();
        },
        1, false);
}

void SlotShopBase::stopClock()
{
    if (clock_)
        engine::Director::instance().scheduler().unscheduleGlobal(clock_);
    // 0 stands for no clock, which makes a second stop harmless.
    clock_ = 0;
}

void SlotShopBase::confirm(const std::string& text, std::function<void()> action)
{
    AlertParams params;
    params.titleImage = "提示";
    params.describe = text;
    params.rightButtonCallBack = std::move(action);
    if (auto root = ZUVORootLayer())
        root->addAlterView(params, false);
}

std::string SlotShopBase::boughtLine(int64_t item, int64_t count)
{
    const auto* row = configures::designRow("cfg_item", item);
    return ZUVOFormatText("<font color=255,255,255>%s</font><font color=0,255,0>%d</font><font "
                          "color=255,255,255>%s</font><font color=239,179,50>%s</font><font "
                          "color=255,255,255>%s</font>",
                          {ZUVOGetLanguage("ID2037"), count, ZUVOGetLanguage("ID2038"),
                           row ? row->text("name").value_or("") : std::string(), ZUVOGetLanguage("ID2039")});
}

// The diamonds are tested before the question is shown, so a player short of them sees the
// shortage notice instead.
void SlotShopBase::offerBuyAll(const char* func, const std::string& text, int64_t diamonds, int64_t otherItem,
                               int64_t other)
{
    if (diamonds > User::getInstance().ug) {
        ZUVOYuanbaoBuzu();
        return;
    }
    confirm(text, [this, func, diamonds, otherItem, other] {
        // Copied at the moment of confirming, because a reload by the clock can replace goods_
        // before the reply arrives, and the booking must match what was listed then.
        const auto goods = goods_;
        ZUVOCall(func).send(this, [this, goods, diamonds, otherItem, other](const ServerResponse&) {
            ZUVOItemSpend(2, diamonds);
            ZUVOItemSpend(otherItem, other);
            bookBulk(goods);
            // Only sends the request for the new list, so afterBulk() runs before that list
            // arrives.
            load();
            afterBulk();
        });
    });
}

void SlotShopBase::offerRoll(const char* func, int64_t cost, bool askWhenFree)
{
    auto send = [this, func, cost] {
        ZUVOCall(func).send(this, [this, cost](const ServerResponse&) {
            ZUVOItemSpend(2, cost);
            load();
        });
    };
    // A free roll skips the question unless askWhenFree is set; then the box appears with a cost
    // of 0.
    if (cost == 0 && !askWhenFree)
        send();
    else
        confirm(ZUVOGetLanguage("ID2035") + std::to_string(cost) + ZUVOGetLanguage("ID2036"), send);
}

// Books the goods received, not the price, which offerBuyAll() has spent before. Sold goods are
// left out, as they were not part of the purchase. `ids` and `counts` run in parallel, so each
// good must add to both.
void SlotShopBase::bookBulk(const std::vector<shop::ShopGoodsRecord>& goods)
{
    std::vector<std::string> lines;
    nlohmann::json ids = nlohmann::json::array(), counts = nlohmann::json::array();
    for (const auto& good : goods) {
        if (good.isSell)
            continue;
        lines.push_back(boughtLine(good.goodId(), good.itemCount));
        ZUVOItemDeduct(good.goodId(), good.itemCount);
        ids.push_back(good.goodId());
        counts.push_back(good.itemCount);
    }
    ZUVOPostInfo();
    if (auto main = ZUVOMainScreen())
        main->addOthePromptBox(lines);
    ZUVOFlyProp(0, ids, counts);
}
