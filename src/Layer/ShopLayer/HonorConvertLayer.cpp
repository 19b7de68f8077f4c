/*
 * Shows two alternative sets of goods in one list: fillList draws the fixed ones, showRotating
 * those received from the server, and each clears the other's rows. The fixed set appears on every
 * setLayer. The rotating set starts with initHonorShop, after which refreshHonorShop asks,
 * resetHonorShop sends, and takeHonorShop stores the result in goods_ and reset_. loaded_ tells
 * whether such a record has arrived since the last setLayer or unInit.
 */
#include "Layer/ShopLayer/HonorConvertLayer.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/Shared/ShopPage.h"
#include "Layer/ShopLayer/ShopRules.h"
#include "Layer/ShopLayer/ShopSprite.h"
#include "Layer/RootLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOSound.h"
#include "ui/ListView.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

Ptr<HonorConvertLayer> HonorConvertLayer::create() { return std::make_shared<HonorConvertLayer>(); }

void HonorConvertLayer::setLayer()
{
    auto page = shop::loadShopPage(*this);
    // The refresh button stays hidden until initHonorShop shows it again.
    for (const auto& w : {page.buyAll, page.help, page.refresh, page.luck, page.back})
        shop::hide(w);
    refresh_ = page.refresh;
    // A rebuilt page starts without rotating goods, so its refresh button does nothing until a new
    // record arrives.
    loaded_ = false;
    goods_.clear();
    if (refresh_) {
        auto weak = weakSelf<HonorConvertLayer>();
        onRelease(refresh_, [weak] {
            if (auto self = weak.lock())
                self->refreshHonorShop();
        });
    }
    label_ = page.label;
    if (label_)
        label_->setAnchorPoint({0.5f, 0.5f});
    list_ = page.list;
    showHonour();
    if (page.time) {
        page.time->setVisible(true);
        setText(page.time, ZUVOGetLanguage("ID8084"));
        onRelease(page.time, [] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto main = ZUVOMainScreen())
                main->gotoIndex(ZUVO_OpenIndex::PKChang);
        });
    }
    fillList();
    built_ = true;
}

// Lets go of the widgets before the base class tears down. With list_ null, fillList and
// showRotating return at once.
void HonorConvertLayer::unInit()
{
    list_ = nullptr;
    label_ = nullptr;
    refresh_ = nullptr;
    loaded_ = false;
    goods_.clear();
    ContentLayer::unInit();
}

// The fraction is cut off, not rounded: a count of 12.7 shows as 12.
void HonorConvertLayer::showHonour()
{
    setText(label_, ZUVOGetLanguage("ID3010") +
                        std::to_string(wholeNumber(ZUVOItemCount(shop::kHonourItem), Whole::Truncate)));
}

void HonorConvertLayer::fillList()
{
    if (!list_)
        return;
    list_->removeAllItems();
    for (size_t i = 0; i < shop::kHonourGoods.size(); ++i) {
        const auto& good = shop::kHonourGoods[i];
        auto cell = shop::plainCell(shop::itemRow(good.item, good.count, "icon_rongyuzhi.png", 0.9f, good.price));
        auto button = named(cell, "BuyButton");
        if (button) {
            // Tag and request use the index from 0, the row name counts from 1: the fourth good
            // has tag 3 and is named row_4.
            button->setTag(static_cast<int>(i));
            auto weak = weakSelf<HonorConvertLayer>();
            const int index = static_cast<int>(i);
            // The button is captured raw because a shared pointer to it inside its own handler
            // would keep it alive forever.
            onRelease(button, [weak, index, raw = button.get()] {
                ZUVOPlaySoundId(ZUVO_Sound::faceclose);
                // Cleared before buying, because the reply runs fillList again and would otherwise
                // put the guide finger back on the fourth row.
                ZUVOTastGuideData.isTastGuide = false;
                raw->removeChildByTag(888888);
                if (auto self = weak.lock())
                    self->buy(index);
            });
            if (ZUVOTastGuideData.isTastGuide && i == 3)
                ZUVOTastGuideControlFinger(button.get());
        }
        cell->setName("row_" + std::to_string(i + 1));
        list_->pushBackCustomItem(cell);
    }
    list_->refreshView();
}

void HonorConvertLayer::buy(int index)
{
    ZUVOCall("buyHonorShopItem", json::array({index}).dump()).send(this, [this](const ServerResponse& reply) {
        const Reply bought = reply[2][2];
        const json item = bought[1].json();
        serverWhole(item, Whole::Truncate, "item id");
        const int64_t count = bought[2].asInt();
        const int64_t spent = bought[3].asInt();
        ZUVOItemDeduct(item, count);
        ZUVOItemSpend(shop::kHonourItem, spent);
        ZUVOFlyProp(1, item, count);
        // The purchase is booked in any case; only the redraw depends on the page being built.
        if (!built_)
            return;
        showHonour();
        fillList();
    });
}

// ---- the rotating goods ----

void HonorConvertLayer::initHonorShop()
{
    // Must come before the button is shown, since setLayer hides it and replaces refresh_.
    if (!built_)
        setLayer();
    if (refresh_) {
        refresh_->setVisible(true);
        setText(refresh_, ZUVOGetLanguage("ID8004"));
    }
    // The first load is free, hence the cost of 0.
    ZUVOCall("getHonorShop").send(this, [this](const ServerResponse& reply) { takeHonorShop(reply[2][2].json(), 0); });
}

void HonorConvertLayer::refreshHonorShop()
{
    // Before the first record the number of resets, on which the cost depends, is not known.
    if (!loaded_)
        return;
    const int64_t cost = shop::honourRefreshCost(reset_);
    // Honour equal to the cost is enough.
    if (static_cast<double>(cost) > ZUVOItemCount(shop::kHonourItem)) {
        ZUVOPromptBox(ZUVOGetLanguage("ID3008"));
        return;
    }
    AlertParams params;
    params.titleImage = "提示";
    params.describe = ZUVOFormatText(ZUVOGetLanguage("ID3009"), {cost});
    auto weak = weakSelf<HonorConvertLayer>();
    params.rightButtonCallBack = [weak] {
        if (auto self = weak.lock())
            self->resetHonorShop();
    };
    if (auto root = ZUVORootLayer())
        root->addAlterView(params, false);
}

void HonorConvertLayer::resetHonorShop()
{
    // Worked out and checked again, because honour and reset_ can change while the question is
    // open.
    const int64_t cost = shop::honourRefreshCost(reset_);
    if (static_cast<double>(cost) > ZUVOItemCount(shop::kHonourItem)) {
        ZUVOPromptBox(ZUVOGetLanguage("ID3008"));
        return;
    }
    // The cost travels with the request: the reply overwrites reset_, and reading the cost
    // afterwards would give that of the next refresh.
    ZUVOCall("resetHonorShop").send(this, [this, cost](const ServerResponse& reply) { takeHonorShop(reply[2][2].json(), cost); });
}

// Takes the whole record in place of the old one. Both parts are read before any member changes,
// and the charge comes before the new goods are shown.
void HonorConvertLayer::takeHonorShop(const json& record, int64_t cost)
{
    const int64_t reset = serverWhole(ZUVORecordField(record, "reset"), Whole::Floor, "reset");
    const auto codes = shop::readGoodsCodes(Reply(record, "goods record"));
    // A first load passes 0 and books nothing; a refresh at cost 20 takes 20 honour off locally.
    if (loaded_ && cost > 0) {
        ZUVOItemSpend(shop::kHonourItem, cost);
        showHonour();
    }
    loaded_ = true;
    reset_ = reset;
    goods_.clear();
    auto weak = weakSelf<HonorConvertLayer>();
    for (int64_t code : codes.goods) {
        // Empty slots are skipped without leaving a gap in the numbering: codes 5, 0, 9 become
        // goods 1 and 2.
        if (code == 0)
            continue;
        const auto c = shop::decodeHonourCode(code);
        shop::ShopGoodsRecord good;
        good.itemID = c.item;
        good.itemCount = c.count;
        good.price = c.price;
        good.buyType = 3;
        good.buyID = code;
        good.rate = c.rate;
        // True when the code is also in the record's list of buys.
        good.isSell = std::find(codes.buys.begin(), codes.buys.end(), code) != codes.buys.end();
        good.index = static_cast<int>(goods_.size() + 1);
        good.callfunc = [weak](int64_t bought) {
            if (auto self = weak.lock())
                self->buyHonorShop(bought);
        };
        goods_.push_back(std::move(good));
    }
    showRotating();
}

void HonorConvertLayer::showRotating()
{
    if (!list_)
        return;
    list_->removeAllItems();
    for (const auto& good : goods_)
        list_->pushBackCustomItem(ShopSprite::create(good, good.index, 3));
    list_->refreshView();
}

// Looks the good up by its code among those now held, so a code from a replaced record is ignored.
void HonorConvertLayer::buyHonorShop(int64_t code)
{
    auto it = std::find_if(goods_.begin(), goods_.end(), [code](const shop::ShopGoodsRecord& g) { return g.buyID == code; });
    if (it == goods_.end())
        return;
    if (ZUVOItemCount(shop::kHonourItem) < static_cast<double>(it->price)) {
        ZUVOPromptBox(ZUVOGetLanguage("ID3008"));
        return;
    }
    // A copy, because a refresh arriving before the reply clears goods_ and would leave the
    // iterator dangling.
    const shop::ShopGoodsRecord good = *it;
    ZUVOCall("buyHonorShop", json::array({code}).dump()).send(this, [this, good](const ServerResponse& reply) {
        const Reply bought = reply[2][2];
        const json item = bought["itemid"].json();
        const int64_t count = bought["count"].asInt();
        serverWhole(item, Whole::Truncate, "item id");
        // Both sides are booked in one table: the item with a positive count, honour with a
        // negative one, so a price of 200 goes in as -200. These amounts come from the stored
        // good, while the flying reward uses the reply's.
        ZUVOItemDeductTable(json::array({{{"itemid", *good.itemID}, {"count", good.itemCount}},
                                         {{"itemid", shop::kHonourItem}, {"count", -good.price}}}));
        ZUVOFlyProp(1, item, count);
        showHonour();
        showRotating();
    });
}
