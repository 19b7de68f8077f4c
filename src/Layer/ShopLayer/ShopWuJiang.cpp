/*
 * Runs the generals shop's page on top of SlotShopBase. load() asks the server for the slots, and
 * show() turns each slot string into a goods record and a ShopSprite row. The countdown and the
 * "refreshWujiangShop" event, which a cell sends after a purchase, both lead back to load(). The
 * totals summed in show() feed buyAll(), and the refresh count read in load() sets the price of
 * renew().
 */
#include "Layer/ShopLayer/ShopWuJiang.h"

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/ShopLayer/ShopSprite.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVORewards.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "ui/ListView.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

Ptr<ShopWuJiang> ShopWuJiang::create() { return std::make_shared<ShopWuJiang>(); }

void ShopWuJiang::setLayer()
{
    // Must come first: it fills page_, which everything below reads.
    preparePage();
    if (page_.label) {
        page_.label->setAnchorPoint({0, 0.5f});
        page_.label->setPositionX(50);
    }
    if (page_.notice) {
        // The notice's children are known only by tag: 3 is the currency icon, 4 the crystal count
        // and 5 the currency's name. The count is kept for showCrystals().
        auto icon = std::dynamic_pointer_cast<ui::Widget>(page_.notice->getChildByTag(3));
        crystalCount_ = std::dynamic_pointer_cast<ui::Widget>(page_.notice->getChildByTag(4));
        auto name = std::dynamic_pointer_cast<ui::Widget>(page_.notice->getChildByTag(5));
        if (crystalCount_)
            crystalCount_->setPositionX(crystalCount_->getPositionX() - 100);
        if (name) {
            name->setPositionX(name->getPositionX() - 60);
            const auto* row = configures::designRow("cfg_item", 512);
            setText(name, row ? row->text("name").value_or("") : "");
        }
        if (icon) {
            ExplainBoxOnPress(icon.get(), "512");
        }
    }
    // A single purchase may have brought fragments, so their view is refreshed along with the
    // goods.
    listen("refreshWujiangShop", [this] {
        load();
        ZUVORefreshFragment();
    });
    listeners_.push_back(engine::Director::instance().eventDispatcher().addCustomListener(
        "refreshWujiangShopHunJin", [this](engine::EventCustom&) { showCrystals(); }, this));
    listenDiffTime();
    load();
    startClock();
    onRelease(page_.buyAll, [this] { buyAll(); });
    onRelease(page_.refresh, [this] { renew(); });
    built_ = true;
}

void ShopWuJiang::showCrystals()
{
    setText(crystalCount_, std::to_string(wholeNumber(ZUVOItemCount(512), Whole::Truncate)));
}

void ShopWuJiang::load()
{
    ZUVOCall("getPartnerShopData").send(this, [this](const ServerResponse& reply) {
        const Reply record = reply[2][2];
        // Every slot is checked for seven numeric fields before anything is taken over, so a
        // damaged reply leaves the old list and refresh count in place.
        const auto read = readSlots(record, 7);
        resetBlack = read.refreshcount;
        show(record.json(), read.slots);
    });
}

void ShopWuJiang::show(const json& record, const std::vector<std::string>& slots)
{
    const auto notice = shop::generalsNotice(shop::localHour(ZUVORecordWhole(record, "refreshtime", Whole::Floor)));
    setText(page_.label, ZUVOGetLanguage(notice.textId) + std::to_string(notice.hour) + ZUVOGetLanguage("IDL5007"));
    showCrystals();

    std::vector<shop::ShopGoodsRecord> unsold, sold;
    for (const auto& slot : slots) {
        // The fields are id, base price, count, rate, bought mark, currency and slot number.
        // "90012|100|5|8|0|2|3" is five of fragment 90012 at base price 100 and rate 8, unsold,
        // for diamonds, in slot 3.
        const auto f = shop::slotNumbers(slot, 7);
        shop::ShopGoodsRecord good;
        good.wujiang = true;
        const auto id = static_cast<int64_t>(f[0]);
        good.rate = f[3];
        good.price = shop::generalsPrice(static_cast<int64_t>(f[1]), f[3]);
        good.itemCount = static_cast<int64_t>(f[2]);
        good.isBuy = (*ZUVOSplit(slot, '|'))[4];
        good.isSell = f[4] != 0;
        // Any currency but 2 becomes 1, which a cell of kind 5 treats as soul crystals.
        good.buyType = f[5] == 2 ? 2 : 1;
        good.blackItem = static_cast<int>(f[6]);
        good.star = shop::generalsStar(id);
        // Ids from 90001 up are fragments of generals, lower ones plain items; the cell picks its
        // picture by which of the two is set.
        if (id >= 90001)
            good.partnerId = id;
        else
            good.itemID = id;
        (good.isSell ? sold : unsold).push_back(good);
    }
    shop::hide(page_.time);
    const bool any = !unsold.empty();
    shop::show(page_.buyAll, any);
    if (any) {
        if (page_.buyAll)
            page_.buyAll->setPosition({186, 146});
        if (page_.refresh)
            page_.refresh->setPosition({472, 146});
    } else if (page_.refresh) {
        page_.refresh->setPosition({320, 146});
    }
    // Unsold goods come first, then the sold ones, each group in slot order.
    goods_ = unsold;
    goods_.insert(goods_.end(), sold.begin(), sold.end());
    // Reset on each reload, or the sums would grow on top of the previous list's.
    allCostDiamondBlack = SoulCrystal = 0;
    if (page_.list)
        page_.list->removeAllItems();
    // Buy-all buys every unsold slot the server holds, so the totals count
    // them all; a slot naming an item the tables lack gets no cell.
    int listed = 0;
    for (auto& good : goods_) {
        if (!good.isSell) {
            auto& total = good.buyType == 2 ? allCostDiamondBlack : SoulCrystal;
            total = ZUVOAddCounts(total, good.price);
        }
        if (!shop::knownItem(good.goodId()))
            continue;
        // Counts only goods that get a cell, from 1, so a skipped slot leaves no gap in the
        // stripes.
        good.index = ++listed;
        if (page_.list)
            page_.list->pushBackCustomItem(ShopSprite::create(good, good.index, _type));
    }
    if (page_.list) {
        page_.list->setBounceEnabled(false);
        page_.list->refreshView();
    }
}

void ShopWuJiang::buyAll()
{
    // Both totals stem from the last show(); 512 names the item the second one is paid in.
    offerBuyAll("buyPartnerAll", ZUVOFormatText(ZUVOGetLanguage("ID3315"), {allCostDiamondBlack, SoulCrystal}),
                allCostDiamondBlack, 512, SoulCrystal);
}

void ShopWuJiang::afterBulk()
{
    // Runs after load() has sent its request; the reply's show() counts the total anew.
    allCostDiamondBlack = 0;
    ZUVORefreshFragment();
}

// The false lets a renewal that costs 0 go out without a question.
void ShopWuJiang::renew() { offerRoll("refreshPartnerShopByUg", shop::generalsRenewCost(resetBlack), false); }
