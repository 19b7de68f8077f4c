/*
 * Runs two shops through one class, told apart by type_: the secret shop reads text slots, the
 * equipment shop packed number codes. Both turn a server reply into goods records, put the
 * unbought ones first, sum what buying them all would cost and rebuild the list. Purchases are
 * booked locally once the server has answered, and the page is then loaded again. The totals and
 * reset_ come from the last reply shown, and the prices offered for buy-all and for a roll rest on
 * them.
 */
#include "Layer/ShopLayer/ShopLayer.h"

#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/ShopLayer/ShopSprite.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "ui/ListView.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

Ptr<ShopLayer> ShopLayer::create(int type)
{
    auto layer = std::make_shared<ShopLayer>();
    // Has to be set before setLayer runs, which picks the events, the buttons and the server call
    // by it.
    layer->type_ = type;
    return layer;
}

void ShopLayer::setLayer()
{
    preparePage();
    if (page_.label)
        page_.label->setAnchorPoint({0.5f, 0.5f});
    // The equipment shop keeps this text; in the secret shop showSlots replaces it with the
    // renewal notice.
    setText(page_.label, ZUVOGetLanguage("ID2212"));
    if (type_ == kSecretShop) {
        listen("refreshBlackShop", [this] { load(); });
        listenDiffTime();
        load();
        startClock();
    } else {
        listen("refreshShop", [this] { load(); });
        load();
    }
    wireButtons();
    built_ = true;
}

void ShopLayer::wireButtons()
{
    if (type_ == kSecretShop) {
        onRelease(page_.buyAll, [this] { buyAllSlots(); });
        onRelease(page_.refresh, [this] { rollSlots(); });
        onRelease(page_.time, [] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            ZUVOOpenPopup("showBuffLayer", {});
        });
    } else {
        onRelease(page_.buyAll, [this] { buyAllGoods(); });
        onRelease(page_.refresh, [this] { rollGoods(); });
    }
}

void ShopLayer::load()
{
    if (type_ != kSecretShop) {
        ZUVOCall("getShopnew").send(this, [this](const ServerResponse& reply) {
            const Reply record = reply[2][2];
            // The count and the codes are both read before reset_ changes, so an exception while
            // reading leaves the page as it was.
            const int64_t reset = serverWhole(record["reset"].json(), Whole::Floor, "reset");
            const auto codes = shop::readGoodsCodes(record);
            reset_ = reset;
            setText(page_.luck, ZUVOGetLanguage("ID2213") + "：" +
                                    std::to_string(shop::equipLuck(ZUVORecordWhole(record.json(), "n", Whole::Floor))) + "%");
            showCodes(codes.goods, codes.buys);
        });
        return;
    }
    ZUVOCall("getSecShopData").send(this, [this](const ServerResponse& reply) {
        const Reply record = reply[2][2];
        // Six is the number of fields showSlots takes from a slot, so both have to change
        // together.
        const auto read = readSlots(record, 6);
        User::getInstance().blackShop = record.json();
        reset_ = read.refreshcount;
        showSlots(record.json(), read.slots);
    });
}

void ShopLayer::showSlots(const json& record, const std::vector<std::string>& slots)
{
    const auto notice = shop::secretNotice(shop::localHour(ZUVORecordWhole(record, "refreshtime", Whole::Floor)));
    setText(page_.label, ZUVOGetLanguage(notice.textId) + std::to_string(notice.hour) + ZUVOGetLanguage("IDL5007"));

    std::vector<shop::ShopGoodsRecord> unbought, bought;
    for (const auto& slot : slots) {
        // The fields are item, diamond price, count, coin price, bought mark and slot number.
        // "5|0|20|3000|0|2" is 20 of item 5 for 3000 coins, not yet bought, in slot 2.
        const auto f = shop::slotNumbers(slot, 6);
        shop::ShopGoodsRecord good;
        good.itemID = static_cast<int64_t>(f[0]);
        // A diamond price other than 0 decides the currency; the coin price is read only when it
        // is 0.
        const bool diamonds = f[1] != 0;
        good.price = static_cast<int64_t>(diamonds ? f[1] : f[3]);
        good.buyType = diamonds ? 2 : 1;
        good.itemCount = static_cast<int64_t>(f[2]);
        // The split has a value and a fifth part here, since slotNumbers has thrown unless the
        // same text gave six fields.
        const auto parts = *ZUVOSplit(slot, '|');
        good.isBuy = parts[4];
        good.isSell = f[4] != 0;
        good.blackItem = static_cast<int>(f[5]);
        (good.isSell ? bought : unbought).push_back(good);
    }
    // The end times are held against ts from the same record and not against the device's clock.
    // One buff still running is enough to show the button.
    const double ts = ZUVORecordNumber(record, "ts");
    bool buffs = false;
    for (const char* end : {"doublecoin", "doubledrop", "doubleexp"})
        buffs = buffs || ZUVORecordNumber(record, end) - ts > 0;
    const bool any = !unbought.empty();
    shop::show(page_.time, buffs);
    shop::show(page_.buyAll, any);
    auto place = [](const Ptr<ui::Widget>& w, float x) {
        if (w)
            w->setPosition({x, 146});
    };
    // The refresh button is shown in every case and the other two only at times, so the positions
    // depend on which are visible. All three sit 196 apart around x 320; refresh alone takes the
    // middle.
    if (buffs && any) {
        place(page_.time, 124), place(page_.buyAll, 320), place(page_.refresh, 516);
    } else if (buffs) {
        place(page_.time, 186), place(page_.refresh, 472);
    } else if (any) {
        place(page_.buyAll, 186), place(page_.refresh, 472);
    } else {
        place(page_.refresh, 320);
    }

    goods_ = unbought;
    goods_.insert(goods_.end(), bought.begin(), bought.end());
    // Zeroed before the sum, since the loop below adds to them and every load comes through here.
    diamonds_ = coins_ = 0;
    if (!page_.list)
        return;
    page_.list->removeAllItems();
    // Buy-all buys every unbought slot the server holds, so the totals count
    // them all; a slot naming an item the tables lack gets no row.
    int listed = 0;
    for (auto& good : goods_) {
        if (!good.isSell)
            (good.buyType == 2 ? diamonds_ : coins_) = ZUVOAddCounts(good.buyType == 2 ? diamonds_ : coins_, good.price);
        if (!shop::knownItem(*good.itemID))
            continue;
        // Counts rows and not slots: if the second of three goods is unknown, the others get 1 and
        // 2.
        good.index = ++listed;
        auto row = shop::itemRow(*good.itemID, good.itemCount, good.buyType == 2 ? "icon_item_2.png" : "icon_item_1.png",
                                 0.5f, good.price);
        // The row brings no icon of its own, because ZUVOCreateProp is given the icon frame below.
        row.icon.clear();
        auto cell = shop::plainCell(row);
        if (auto frame = named(cell, "IconBg"))
            ZUVOCreateProp(frame.get(), *good.itemID, nullptr);
        shop::show(named(cell, "Panel_16"), good.isBuy == "1");
        auto button = named(cell, "BuyButton");
        if (button) {
            button->setTag(good.index);
            // A bought slot's button asks too: the server refuses it.
            const shop::ShopGoodsRecord chosen = good;
            // The handler holds its own copy of the good, as goods_ is replaced on the next load
            // while a purchase may still be waiting.
            onRelease(button, [this, chosen] { buySlot(chosen); });
        }
        cell->setName("row_" + std::to_string(good.index));
        page_.list->pushBackCustomItem(cell);
    }
    page_.list->refreshView();
}

void ShopLayer::buySlot(const shop::ShopGoodsRecord& good)
{
    ZUVOPlaySoundId(ZUVO_Sound::BuyCoin);
    // The purchase names the slot number and not the item, so two slots with the same item stay
    // apart. blackItem must be set, as showSlots does for its goods.
    ZUVOCall("buyOneItem", json::array({*good.blackItem}).dump()).send(this, [this, good](const ServerResponse&) {
        // Runs in the reply, so nothing is booked before the server has answered. The load at the
        // end then fetches the slots with their new bought marks.
        ZUVOItemSpend(good.buyType == 2 ? 2 : 1, good.price);
        ZUVOItemDeduct(*good.itemID, good.itemCount);
        ZUVOFlyProp(1, *good.itemID, good.itemCount);
        load();
    });
}

void ShopLayer::buyAllSlots()
{
    // The text takes coins first, the call takes diamonds first; the two orders must not be mixed
    // up.
    offerBuyAll("buyAll", ZUVOFormatText(ZUVOGetLanguage("ID8080"), {coins_, diamonds_}), diamonds_, 1, coins_);
}

void ShopLayer::rollSlots() { offerRoll("refreshSecShopByUg", shop::secretRollCost(reset_), true); }

// ---- equipment shop ----

void ShopLayer::showCodes(const std::vector<int64_t>& codes, const std::vector<int64_t>& buys)
{
    std::vector<shop::ShopGoodsRecord> unsold, sold;
    // A leading 0 is a placeholder and does not count as a place: the first good gets index 1 in
    // both {0, A, B} and {A, B}.
    const bool placeholder = !codes.empty() && codes.front() == 0;
    diamonds_ = coins_ = 0;
    flyIds_ = json::array();
    flyCounts_ = json::array();
    for (size_t k = placeholder ? 1 : 0; k < codes.size(); ++k) {
        const int64_t code = codes[k];
        if (code <= 10)
            continue; // names no good
        const auto c = shop::decodeEquipCode(code);
        shop::ShopGoodsRecord good;
        good.buyID = code;
        good.rate = 10 - c.discount;
        good.star = c.star;
        // Taken from the place in the server's list, so skipped codes leave gaps: in {A, 5, B} the
        // goods get 1 and 3. It must not be renumbered by the sorting below.
        good.index = static_cast<int>(placeholder ? k : k + 1);
        good.isSell = shop::equipCodeSold(code, buys);
        if (c.isEquipment()) {
            // A piece the table lacks gets neither a row nor a share in the totals, as its level
            // is needed for the coin price.
            const auto* row = configures::designRow("cfg_equip", c.rest);
            if (!row)
                continue;
            good.eId = c.rest;
            good.lv = row->number("lv").value_or(0);
            good.etype = row->number("etype").value_or(0);
            good.buyType = c.pay == 2 ? 2 : 1;
            good.price = shop::equipPiecePrice(c, good.lv);
        } else {
            const auto price = shop::equipPackPrice(c);
            if (!price)
                continue; // no price rule for this item
            good.itemID = c.item();
            good.itemCount = c.count();
            good.buyType = 2;
            good.price = *price;
        }
        // Only unsold goods enter the totals. Ids and counts are pushed in pairs, because
        // buyAllGoods hands both arrays to ZUVOFlyProp and they have to match by position; a piece
        // of equipment counts as 1.
        if (!good.isSell) {
            auto& total = good.buyType == 1 ? coins_ : diamonds_;
            total = ZUVOAddCounts(total, good.price);
            flyIds_.push_back(good.goodId());
            flyCounts_.push_back(good.eId ? 1 : good.itemCount);
        }
        (good.isSell ? sold : unsold).push_back(good);
    }
    goods_.clear();
    // Below VIP 9 an empty record takes the first row. With neither eId nor itemID it stands for
    // the VIP row, and everything that walks goods_ has to expect it.
    if (User::getInstance().vip < 9)
        goods_.push_back({});
    goods_.insert(goods_.end(), unsold.begin(), unsold.end());
    goods_.insert(goods_.end(), sold.begin(), sold.end());
    if (!page_.list)
        return;
    page_.list->removeAllItems();
    for (size_t i = 0; i < goods_.size(); ++i)
        page_.list->pushBackCustomItem(ShopSprite::create(goods_[i], static_cast<int>(i + 1), std::nullopt));
    page_.list->refreshView();
}

void ShopLayer::buyAllGoods()
{
    const auto& user = User::getInstance();
    // Coins are checked before diamonds, so a player short of both is first offered the coin
    // popup. A total equal to the balance passes.
    if (coins_ > user.ucoin) {
        confirm(ZUVOGetLanguage("ID2030") + ZUVOGetLanguage("ID2066") + "," + ZUVOGetLanguage("ID2047") + "?",
                [] { ZUVOOpenPopup("showBackpackLayerWithTag", {.kind = 5}); });
        return;
    }
    if (diamonds_ > user.ug) {
        ZUVOYuanbaoBuzu();
        return;
    }
    std::string text;
    if (coins_ > 0 && diamonds_ > 0)
        text = ZUVOFormatText(ZUVOGetLanguage("ID8080"), {coins_, diamonds_});
    else if (diamonds_ > 0)
        text = ZUVOFormatText(ZUVOGetLanguage("ID8082"), {diamonds_});
    else if (coins_ > 0)
        text = ZUVOFormatText(ZUVOGetLanguage("ID8081"), {coins_});
    else
        text = ZUVOGetLanguage("ID2034");
    confirm(text, [this] {
        ZUVOCall("buyEquipNewAll").send(this, [this](const ServerResponse& reply) {
            const int64_t ug = serverWhole(reply[2][2].json(), Whole::Floor, "diamonds");
            const json coins = reply[2][3].json();
            // The result is dropped: the call is here for its check of the value, ahead of the
            // first change to the user.
            serverWhole(coins, Whole::Floor, "coins");
            auto& user = User::getInstance();
            if (ug != user.ug) {
                // Passes new minus old, so going from 500 to 380 diamonds gives -120. An unchanged
                // balance is not booked.
                ZUVOItemDeduct(2, ug - user.ug);
                user.ug = ug;
            }
            ZUVOsetUserCoin(coins);
            // Copied before the reload, because the load it leads to empties both arrays in
            // showCodes.
            const json ids = flyIds_, counts = flyCounts_;
            reloadBag();
            ZUVOFlyProp(0, ids, counts);
        });
    });
}

void ShopLayer::reloadBag()
{
    // The bag's answer may come after the layer is gone. The info post still goes out then, only
    // the page's own load is left out.
    auto weak = weakSelf<ShopLayer>();
    ZUVOReloadBag(
        [weak] {
            ZUVOPostInfo();
            if (auto self = weak.lock())
                self->load();
        },
        BagReading::Whole, BagRefusal::Silent);
}

void ShopLayer::rollGoods()
{
    // Fixed when the roll is offered and captured, so the amount asked for and the amount booked
    // agree even if reset_ changes in between.
    const int64_t cost = shop::equipRefreshCost(reset_);
    auto send = [this, cost] {
        ZUVOCall("resetShop").send(this, [this, cost](const ServerResponse& reply) {
            const Reply record = reply[2][2];
            const int64_t reset = serverWhole(record["reset"].json(), Whole::Floor, "reset");
            const auto goods = ZUVOSplit(record["goods"].asText(), ',');
            // All codes are read before the cost is booked, so an exception on one of them leaves
            // the diamonds and reset_ untouched.
            std::vector<int64_t> codes;
            for (const auto& code : goods.value_or(std::vector<std::string>{}))
                codes.push_back(serverWhole(json(code), Whole::Floor, "goods code"));
            ZUVOItemSpend(2, cost);
            reset_ = reset;
            setText(page_.luck, ZUVOGetLanguage("ID2213") + "：" +
                                    std::to_string(shop::equipLuck(ZUVORecordWhole(record.json(), "n", Whole::Floor))) + "%");
            // The empty list of buys makes all the newly rolled goods unsold.
            showCodes(codes, {});
        });
    };
    // A count of 0 costs nothing and rolls without asking; a count of 1 asks for 20 diamonds
    // first.
    if (cost == 0)
        send();
    else
        confirm(ZUVOGetLanguage("ID2035") + std::to_string(cost) + ZUVOGetLanguage("ID2036"), send);
}
