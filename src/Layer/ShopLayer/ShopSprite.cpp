/*
 * Builds one shop row from a goods record and sends the purchase when the row is released. build()
 * asks shop::cellLook for one of three looks, and the matching fill method dresses the same
 * layout. The goods and food looks hook touches through wireBuy(), which leads to buy(). From
 * there the look, the kind and the record decide between a food request, the shop's own callback,
 * a slot request and an equipment request. The reply handlers work on copies of the values they
 * need, never on the cell, so booking a purchase does not depend on the row still being there.
 */
#include "Layer/ShopLayer/ShopSprite.h"
#include "Layer/Shared/ShopPage.h"

#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Services/ManorService.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"

using engine::Ptr;
using nlohmann::json;
using namespace zuvo_ui;

namespace {

// Rounds down and drops the decimals that to_string would print for a double: 12.7 gives "12".
std::string number(double v) { return std::to_string(static_cast<int64_t>(std::floor(v))); }

// The clouds belong to the VIP look only. Without it they are hidden and their colour is left
// alone; a layout that lacks one is skipped.
void tint(const Ptr<ui::Widget>& bg, bool even, bool vipLook)
{
    for (const char* cloud : {"Cloud1", "Cloud2"}) {
        auto c = named(bg, cloud);
        if (!c)
            continue;
        c->setVisible(vipLook);
        if (vipLook)
            c->setColor(even ? engine::Color3B{139, 101, 63} : engine::Color3B{191, 128, 12});
    }
}

// An id without a cfg_item row gives an empty name, so a caller's label shrinks to its count, such
// as "*5".
std::string itemName(int64_t id)
{
    const auto* row = configures::designRow("cfg_item", id);
    return row ? row->text("name").value_or("") : "";
}

// A row that has a "tips" field never falls back to "desc", even when the field holds no text;
// "desc" serves only rows without that field.
std::string itemTips(int64_t id)
{
    const auto* row = configures::designRow("cfg_item", id);
    if (!row)
        return "";
    if (auto tips = row->field("tips"))
        return tips->textOrNone().value_or("");
    return row->text("desc").value_or("");
}

} // namespace

// The members are set before build() because it reads all three. `index` is the row's place in the
// list and may differ from the index inside the record.
Ptr<ShopSprite> ShopSprite::create(const shop::ShopGoodsRecord& data, int index, std::optional<int> kind)
{
    auto cell = std::make_shared<ShopSprite>();
    cell->data_ = data;
    cell->index_ = index;
    cell->kind_ = kind;
    cell->setName("row_" + std::to_string(index));
    cell->build();
    return cell;
}

Ptr<ui::Widget> ShopSprite::part(const std::string& name) const { return named(layout_, name); }

void ShopSprite::build()
{
    layout_ = ui::loadLayout("ShopCellUI.json");
    addChild(layout_);
    setContentSize(layout_->getContentSize());
    buyButton_ = part("BuyButton");
    // The skin needs a real ui::Button. A part of another type keeps its layout look but still
    // stays in buyButton_ and can be wired for touches.
    if (auto button = std::dynamic_pointer_cast<ui::Button>(buyButton_)) {
        button->loadTextures("btn_orange_01.png", "btn_orange_02.png", "btn_orange_03.png");
        // An empty kind_ compares unequal to 3, so the equipment shop takes the second caption.
        button->setTitleText(ZUVOGetLanguage(kind_ == 3 ? "ID2037" : "ID8005"));
        button->setTouchEnabled(true);
    }
    // Must be settled here: buy() reads look_ later to tell a food pack from a good. The VIP level
    // is read at build time, so a later change shows only in a newly created cell.
    look_ = shop::cellLook(kind_, index_, User::getInstance().vip);
    switch (look_) {
    case shop::CellLook::Food: fillFood(); break;
    case shop::CellLook::Vip: fillVip(); break;
    case shop::CellLook::Goods: fillGoods(); break;
    }
}

// The id is taken in the order eId, itemID, partnerId, the same order goodId() uses, so text,
// picture and button tag speak of one good. A record with none of them keeps the layout's texts
// and icon.
void ShopSprite::fillGoods()
{
    if (auto vip = part("VipBg"))
        vip->setVisible(false);
    auto bg = part("CellImageBg");
    const bool even = index_ % 2 == 0;
    // VIP 7 is tier 2, so records with an index up to 2 get the VIP background. This compares the
    // record's index; the cell's own index_ only picks the light or dark stripe here. An absent
    // kind also passes the test against 3.
    const bool vipGood = kind_ != 3 && data_.index <= shop::vipTier(User::getInstance().vip);
    loadImage(bg, vipGood ? (even ? "table_vipbg_qian.png" : "table_vipbg_shen.png")
                          : (even ? "table_shancheng_qian.png" : "table_shancheng_shen.png"));
    tint(bg, even, vipGood);

    auto frame = part("IconBg");
    auto icon = part("Icon");
    // Items have a frame of their own by id. Equipment and fragments start from the star frame,
    // which a fragment's general may replace further down.
    loadImage(frame, data_.itemID ? shop::itemFrame(*data_.itemID) : shop::starFrame(data_.star));
    if (data_.eId) {
        const auto* row = configures::designRow("cfg_equip", *data_.eId);
        setText(part("LevelLabel"), ZUVOGetLanguage("ID8184") + std::to_string(row ? row->number("stage").value_or(0) : 0) +
                                        " " + (row ? row->text("ename").value_or("") : ""));
        loadImage(icon, (row ? row->text("picindex").value_or("0") : "0") + ".png");
        // uplv 0 asks for the strength of a piece without upgrades. A main weapon shows both
        // values as a range, 12.7 and 20.2 giving "12-20"; other pieces show the first one after
        // the attribute name that p1 points to in cfg_name.
        const auto [a, b] = ZUVOGetEquipStrength(json{{"ceid", *data_.eId}, {"uplv", 0}});
        std::string des;
        if (data_.etype == EquipmentType::mainWeaponType)
            des = ZUVOGetLanguage("ID10033") + " " + number(a) + "-" + number(b);
        else {
            const auto* name = row ? configures::designRow("cfg_name", row->number("p1").value_or(0)) : nullptr;
            des = (name ? name->text("name").value_or("") : "") + " +" + number(a);
        }
        setText(part("DesLabel"), des);
    } else if (data_.itemID) {
        setText(part("LevelLabel"), itemName(*data_.itemID) + "*" + std::to_string(data_.itemCount));
        loadImage(icon, "icon_item_" + std::to_string(*data_.itemID) + ".png");
        setText(part("DesLabel"), itemTips(*data_.itemID));
    } else if (data_.partnerId) {
        setText(part("LevelLabel"), itemName(*data_.partnerId) + "*" + std::to_string(data_.itemCount));
        // The fragment leads to its general in two steps, cfg_fragment's Pid and then cfg_partner.
        // If either row is missing, `general` stays null and the cell keeps the star frame, with
        // no portrait and no card to open.
        const auto* fragment = configures::designRow("cfg_fragment", *data_.partnerId);
        const auto* general =
            fragment ? configures::designRow("cfg_partner", fragment->number("Pid").value_or(0)) : nullptr;
        if (general) {
            if (auto head = ZUVOGetHeadPicStrByIndexOrId(general->number("picindex").value_or(0)))
                loadImage(icon, *head);
            // The frame pictures are numbered two above the rarity: rare 3 loads
            // table_equip_05.png.
            loadImage(frame, ZUVOFormatFrameName("table_equip_%02d.png", general->number("rare").value_or(0) + 2));
        }
        setText(part("DesLabel"), itemTips(*data_.partnerId));
        if (icon && general) {
            icon->setScale(0.8f);
            // Plain numbers are copied into the handler, so a later tap needs neither the cell nor
            // the table row.
            const int64_t pid = general->number("partnerid").value_or(0);
            const int64_t rare = general->number("rare").value_or(0);
            onClose(icon, [pid, rare] { ZUVOOpenPopup("Cardface", {.data = ZUVOGetPartnerInfoByIdAndRare(pid, rare)}); });
        }
    }
    if (buyButton_)
        buyButton_->setTag(data_.goodId());

    setText(part("MoneyLabel"), std::to_string(data_.price));
    auto money = part("MoneyIcon");
    // `explained` is the item id the explain box describes when the price icon is pressed. It
    // starts as "1", which also serves a buyType not handled below; such a type keeps the layout's
    // own icon.
    std::string explained = "1";
    if (data_.buyType == 2) {
        loadImage(money, "icon_item_2.png");
        // buyType 1 means two currencies: soul crystals (item 512) in the generals shop and coins
        // elsewhere. The test with kind 5 therefore has to stand before the plain one.
        explained = "2";
    } else if (data_.buyType == 1 && kind_ == 5) {
        loadImage(money, "icon_item_512.png");
        if (money)
            money->setScale(0.6f);
        explained = "512";
    } else if (data_.buyType == 1) {
        loadImage(money, "icon_item_1.png");
    } else if (data_.buyType == 3) {
        loadImage(money, "icon_rongyuzhi.png");
        if (money)
            money->setScale(0.8f);
        explained = "7";
    }
    ExplainBoxOnPress(money.get(), explained);

    const std::string flag = shop::rateFlag(data_.rate);
    if (auto rate = part("RateBg")) {
        rate->setVisible(!flag.empty());
        if (!flag.empty()) {
            loadImage(rate, flag);
            setText(part("RateLabel"), number(data_.rate));
        }
    }
    if (auto sold = part("SellOver"))
        sold->setVisible(data_.isSell);
    // The row background is wired as well as the button, so the whole row can be tapped. A sold
    // row wires neither and so has no touch path to buy().
    if (!data_.isSell) {
        wireBuy(buyButton_);
        wireBuy(bg);
    } else if (buyButton_) {
        // The sold mark takes the button's place: a sold row offers nothing to buy.
        buyButton_->setTouchEnabled(false);
        buyButton_->setVisible(false);
    }
}

// This row only informs: it never calls wireBuy(), and the parts that belong to a good are hidden
// because they come visible from the shared layout.
void ShopSprite::fillVip()
{
    if (auto vip = part("VipBg"))
        vip->setVisible(true);
    auto bg = part("CellImageBg");
    loadImage(bg, "table_vipbg_shen.png");
    tint(bg, false, true);
    const auto [level, next] = shop::vipRowTexts(User::getInstance().vip);
    setText(part("OpenLabel1"), ZUVOGetLanguage("ID8001"));
    setText(part("OpenLabel3"), ZUVOGetLanguage("ID8002"));
    setText(part("VipLevel"), level);
    setText(part("OpenLabel2"), next);
    for (const char* hidden : {"IconBg", "RateBg", "LevelLabel", "DesBg", "MoneyBg", "BuyButton", "SellOver"})
        if (auto w = part(hidden))
            w->setVisible(false);
    if (buyButton_)
        buyButton_->setTouchEnabled(false);
}

// Reads nothing from data_, as a food pack has no record; index_ is the row id in cfg_foodshop. A
// missing row leaves empty texts and a price of 0.
void ShopSprite::fillFood()
{
    if (auto vip = part("VipBg"))
        vip->setVisible(false);
    if (auto sold = part("SellOver"))
        sold->setVisible(false);
    const auto* row = configures::designRow("cfg_foodshop", index_);
    setText(part("LevelLabel"), row ? row->text("name").value_or("") : "");
    setText(part("DesLabel"), row ? row->text("desc").value_or("") : "");
    if (auto rate = part("RateBg"))
        rate->setVisible(false);
    static const char* const others[] = {"icon_huangjiu.png", "icon_xiaomai.png", "icon_jitui.png"};
    // Rows below 4 share one picture. From 4 on the remainder by 3 picks it: 4 gives
    // icon_xiaomai.png, 5 icon_jitui.png and 6 icon_huangjiu.png. buy() picks the stock field by
    // the same split, so a change to the row order touches both.
    loadImage(part("Icon"), index_ < 4 ? "icon_liangcao.png" : others[index_ % 3]);
    auto bg = part("CellImageBg");
    const bool even = index_ % 2 == 0;
    loadImage(bg, even ? "table_vipbg_qian.png" : "table_vipbg_shen.png");
    tint(bg, even, true);
    loadImage(part("MoneyIcon"), "icon_item_2.png");
    setText(part("MoneyLabel"), std::to_string(row ? row->number("cost").value_or(0) : 0));
    // Unlike in fillGoods(), only the button buys here, not the background.
    wireBuy(buyButton_);
}

// Does nothing for a part the layout lacks, so callers pass the result of part() unchecked.
void ShopSprite::wireBuy(const Ptr<ui::Widget>& target)
{
    if (!target)
        return;
    target->setTouchEnabled(true);
    // The cell owns the widget and the widget owns this listener. A strong pointer in the capture
    // would close that circle and keep the cell alive for good.
    auto weak = weakSelf<ShopSprite>();
    const bool isButton = target == buyButton_;
    target->addTouchEventListener([weak, isButton](ui::Widget* sender, ui::TouchEventType type) {
        auto self = weak.lock();
        if (!self)
            return;
        // A touch on the row lights the row's button.
        ZUVOButtonTouchCheckAction(isButton ? sender : self->buyButton_.get(), isButton ? nullptr : self->buyButton_.get());
        // Each touch type reaches the button check above, but only Ended buys.
        if (type == ui::TouchEventType::Ended)
            self->buy();
    });
}

// The order of the branches matters. Food returns first because it has no record to test, honour
// goods return before the diamond and coin checks, and only then does blackItem tell a slot good
// from an equipment good.
void ShopSprite::buy()
{
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    if (look_ == shop::CellLook::Food) {
        const int n = index_;
        const auto* row = configures::designRow("cfg_foodshop", n);
        const int64_t cost = row ? row->number("cost").value_or(0) : 0;
        const int64_t count = row ? row->number("count").value_or(0) : 0;
        // The server counts the packs from 0 and the table from 1, so row 4 is sent as [3]. Cost
        // and count are read beforehand and copied; the stock changes only when the reply arrives.
        ZUVOCall("buysoucai", json::array({n - 1}).dump()).send([n, cost, count](const ServerResponse&) {
            static const char* const fields[] = {"meatcnt", "ricecnt", "vegetablecnt"};
            static const char* const labels[] = {"ID8129", "ID8127", "ID8128"};
            // Same split as the pictures in fillFood(): rows below 4 add to foodcnt, 4 to ricecnt,
            // 5 to vegetablecnt and 6 to meatcnt.
            const char* field = n < 4 ? "foodcnt" : fields[n % 3];
            const char* label = n < 4 ? "ID8126" : labels[n % 3];
            ZUVOItemSpend(2, cost);
            auto& camp = User::getInstance().tuntianData;
            // Setting a key on a json text or array throws, so anything but an object is replaced
            // first.
            if (!camp.is_object())
                camp = json::object();
            // The new stock is kept as text: 120 and a pack of 50 give "170".
            camp[field] = std::to_string(ZUVOAddCounts(ZUVORecordWhole(camp, field, Whole::Floor), count));
            ZUVODispatchEvent(ZUVOEvent::refreshTuntianData);
            ZUVOPromptBox(ZUVOGetLanguage("ID2054") + ZUVOGetLanguage(label) + "*" + std::to_string(count));
        });
        return;
    }
    auto& guide = ZUVOTastGuideData;
    // The guide step ends on the tap itself, before the balance checks, so a purchase refused
    // below ends it too. The removed child is looked up by its tag.
    if (guide.isTastGuide && guide.tastType == 1054) {
        guide.isTastGuide = false;
        if (buyButton_)
            buyButton_->removeChildByTag(888888);
    }
    // An honour good is only handed over by its code; the shop that set callfunc does the rest.
    // Without a callfunc the tap does nothing more.
    if (kind_ == 3) {
        if (data_.callfunc)
            data_.callfunc(data_.buyID);
        return;
    }
    const auto& user = User::getInstance();
    // A balance equal to the price is enough: 100 diamonds pay for a price of 100.
    if (data_.buyType == 2 && data_.price > user.ug) {
        ZUVOYuanbaoBuzu();
        return;
    }
    // Kind 5 is left out because its buyType 1 is paid in soul crystals, which soulCrystalBuy()
    // checks.
    if (data_.buyType == 1 && kind_ != 5 && data_.price > user.ucoin) {
        ZUVOcheck_TQ_LD_XDL(shared_from_this());
        return;
    }
    if (data_.blackItem) {
        if (data_.wujiang)
            soulCrystalBuy();
        else
            sendSlot("buyOneItem");
        return;
    }
    sendEquip();
}

// Checks the balance for a generals good, then sends the slot. Any buyType but 2 counts as soul
// crystals.
void ShopSprite::soulCrystalBuy()
{
    const auto& user = User::getInstance();
    if (data_.buyType == 2 && user.ug < data_.price) {
        ZUVOYuanbaoBuzu();
        return;
    }
    if (data_.buyType != 2 && ZUVOItemCount(512) < static_cast<double>(data_.price)) {
        AlertParams params;
        params.titleImage = "提示";
        int target = 0;
        // The notice names the first way to earn crystals that is open now: remaining actions win
        // over crystals waiting in the manor, so with both only the battle screen is offered.
        if (ZUVORecordWhole(user.tuntianData, "actioncnt", Whole::Floor) > 0) {
            params.describe = ZUVOGetLanguage("ID3377");
            target = ZUVO_OpenIndex::ZhanDou;
        } else if (ZUVOService<ManorService>().crystalsReady() != 0) {
            params.describe = ZUVOGetLanguage("ID3378");
            target = ZUVO_OpenIndex::Lingdi;
        } else {
            // No screen earns crystals at once: the notice only closes.
            params.describe = ZUVOGetLanguage("ID3379");
        }
        // The callback holds just the screen number and looks the main screen up when pressed, so
        // it does not need this cell.
        if (target)
            params.rightButtonCallBack = [target] {
                if (auto main = ZUVOMainScreen())
                    main->gotoIndex(target);
            };
        if (auto root = ZUVORootLayer())
            root->addAlterView(params, false);
        return;
    }
    sendSlot("buyOnePartnerItem");
}

// Only for records whose blackItem is set, since it is dereferenced unchecked; buy() makes sure of
// that.
void ShopSprite::sendSlot(const char* func)
{
    // Copied because the refresh event at the end makes the shop rebuild its list, and this cell
    // may be gone by the time the reply comes.
    const shop::ShopGoodsRecord good = data_;
    const bool generals = kind_ == 5;
    ZUVOCall(func, json::array({*good.blackItem}).dump()).send([good, generals](const ServerResponse&) {
        if (good.buyType == 2)
            ZUVOItemSpend(2, good.price);
        else if (generals)
            ZUVOItemSpend(512, good.price);
        else
            ZUVOItemSpend(1, good.price);
        const int64_t id = good.itemID ? *good.itemID : good.partnerId.value_or(0);
        // Called with the good received, not with the price, which ZUVOItemSpend has booked above.
        ZUVOItemDeduct(id, good.itemCount);
        ZUVOFlyProp(1, id, good.itemCount);
        // Sent last, after the counts are booked. ShopWuJiang answers its event by loading the
        // slots again.
        ZUVODispatchEvent(generals ? "refreshWujiangShop" : "refreshBlackShop");
    });
}

void ShopSprite::sendEquip()
{
    const shop::ShopGoodsRecord good = data_;
    ZUVOCall("buyEquip", json::array({good.buyID}).dump())
        .anyPayload()
        .send([good](const ServerResponse& reply) {
            const Reply payload = reply[2];
            // Only the value 2 counts as bought; any other shows the server's message and books
            // nothing.
            if (payload[1].asInt() != 2) {
                ZUVOPromptBox(ZUVOPayloadMessage(payload));
                return;
            }
            // Everything is read before anything is booked.
            const Reply received = payload[2];
            const int64_t itemid = received["itemid"].asInt();
            const json coins = payload[3].json();
            // The result is dropped on purpose: the call is there to check the coin total before
            // booking starts, while the raw value goes to ZUVOsetUserCoin.
            serverWhole(coins, Whole::Floor, "coin total");
            json count;
            // For a new piece `count` is not a number but the whole equipment object, kept for the
            // equipment list. The bare asInt() checks that it carries a numeric eid. For item
            // packs it is a plain amount.
            if (good.eId && itemid == 6) {
                received["count"]["eid"].asInt();
                count = received["count"].json();
            } else if (!good.eId) {
                count = received["count"].asInt();
            }
            // Only diamonds are subtracted here. Coins are set to the total from the reply, so
            // subtracting the price as well would count it twice.
            if (good.buyType == 2)
                ZUVOItemSpend(2, good.price);
            ZUVOsetUserCoin(coins);
            if (good.eId) {
                if (itemid != 6)
                    return;
                ZUVOFlyProp(1, *good.eId, 1);
                ZUVODispatchEvent("refreshShop");
                // The piece has to be in the list before the list is classified and the views
                // refreshed, or they would work without it.
                ZUVO_Equipment.push_back(count);
                ZUVOClassify(ZUVO_Equipment);
                ZUVORefreshEquipment();
                return;
            }
            ZUVOFlyProp(1, itemid, count);
            ZUVOItemDeduct(itemid, count);
            ZUVODispatchEvent("refreshShop");
        });
}
