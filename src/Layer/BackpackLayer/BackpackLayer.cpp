/*
 * Builds the bag screen and redraws its two grids from the global equipment and item lists.
 * setLayer loads the layout once, wires the buttons and registers the listeners; from then on an
 * event leads to initEquipment, which reuses cells cached by eid, or to initItem, which builds its
 * rows anew. The flag _type decides which tab shows, and showTab follows a change of it with
 * updateListView and applyTabLook. buyBag works out the price from the capacity, asks for
 * confirmation and takes the new totals from the server's reply.
 */
#include "Layer/BackpackLayer/BackpackLayer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Configures/DesignTables.h"
#include "Layer/Shared/BagRedDots.h"
#include "Layer/BackpackLayer/ItemActions.h"
#include "Layer/Shared/ItemSprite.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOCheckState.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace {

constexpr float kRowHeight = 130;
// One price per step of ten slots from 50 up to kBagCap, hence (200 - 50) / 10 = 15 entries. A
// change of the cap or the step has to be made here, in ZUVOBagSlotPrice and in
// ZUVOBagPurchasesLeft together.
constexpr int64_t kPrices[] = {100, 100, 200, 300, 500, 800, 1300, 1800, 2300, 2800, 3300, 3800, 4300, 4800, 5300};

std::string lang(const char* id) { return ZUVOGetLanguage(id); }

void setButtonText(const Ptr<ui::Widget>& button, const std::string& text)
{
    if (auto label = ui::findByName<ui::Text>(button, "btn_text"))
        label->setString(text);
}

int64_t eidOf(const json& piece) { return ZUVORecordWhole(piece, "eid", Whole::Truncate); }

} // namespace

std::optional<int64_t> ZUVOBagSlotPrice(int64_t capacity)
{
    // These bounds keep the index inside the table: 50 gives 0 and 199 gives 14, the last entry.
    if (capacity < 50 || capacity >= BackpackLayer::kBagCap)
        return std::nullopt;
    // Capacity 120 gives (120 - 50) / 10 = 7, so 1800; the division drops a partial step, so 125
    // costs the same.
    return kPrices[(capacity - 50) / 10];
}

// Not clamped: 50 gives 15, 120 gives 8, 200 gives 0 and 210 gives -1. buyBag asks for it after
// the price check, so it sees 1 to 15 there.
int64_t ZUVOBagPurchasesLeft(int64_t capacity) { return 15 - (capacity - 50) / 10; }

bool ZUVOBagListsItem(const json& record)
{
    // A count or id that can't be read is handled like a zero one: the record stays off the tab.
    const auto count = tryRecordWhole(record, "count", Whole::Truncate);
    const auto id = tryRecordWhole(record, "itemid", Whole::Truncate);
    if (!count || *count == 0 || !id || *id == 0)
        return false;
    // The id needs a row in cfg_item with a type above 1; a row without a type counts as 0 and is
    // left out.
    const auto* row = configures::designRow("cfg_item", *id);
    if (!row || row->number("type").value_or(0) <= 1)
        return false;
    // Ids kept off the tab whatever their type: 8, 602 to 604, 90001 to 100000 and 110001 to
    // 110056. So 90000 and 100001 still pass.
    const int64_t i = *id;
    return (i <= 90000 || i > 100000) && !(i >= 602 && i <= 604) && i != 8 && !(i >= 110001 && i <= 110056);
}

namespace {
// Holds the bag weakly, so being registered here doesn't keep a bag alive that the scene has let
// go.
engine::WeakPtr<BackpackLayer>& builtBag()
{
    static engine::WeakPtr<BackpackLayer> bag;
    return bag;
}
} // namespace

Ptr<BackpackLayer> BackpackLayer::create() { return std::make_shared<BackpackLayer>(); }

Ptr<BackpackLayer> BackpackLayer::instance() { return builtBag().lock(); }

// Does more than answer: on a built bag each call also rebuilds the item grid, and switches to it
// when the guide wants an item. It returns false until setLayer has finished.
bool BackpackLayer::isInit()
{
    if (_isInitReady) {
        changeToItem();
        initItem();
    }
    if (auto main = ZUVOMainScreen(); main && main->getLayerIndex() == ZUVO_MAINLAYER::BACKPACK_LAYER)
        judgeMan();
    return _isInitReady;
}

// Builds once; a second call returns at once, so the listeners aren't registered twice. The
// widgets are looked up first because the grids, the tab look and the bindings below all use them.
// Missing ones stay null and are checked where they are used.
void BackpackLayer::setLayer()
{
    if (_isInitReady)
        return;
    layout_ = ui::loadLayout("BackpackUI_1.json");
    addChild(layout_);
    equipTab_ = ui::findByTag<ui::Button>(layout_, 4004);
    itemTab_ = ui::findByTag<ui::Button>(layout_, 4005);
    equipList_ = ui::findByTag<ui::ListView>(layout_, 4003);
    itemList_ = ui::findByTag<ui::ListView>(layout_, 4009);
    sell_ = ui::findByTag<ui::Widget>(layout_, 4006);
    forge_ = ui::findByTag<ui::Widget>(layout_, 4007);
    counterPanel_ = ui::findByTag<ui::Widget>(layout_, 4016);
    if (counterPanel_)
        bagNumber = ui::findByName<ui::Text>(counterPanel_, "Label_num");
    setButtonText(sell_, lang("ID3214"));
    setButtonText(forge_, lang("ID3213"));
    if (equipList_)
        equipList_->setVisible(false);
    if (itemList_)
        itemList_->setVisible(false);
    // The equipment list holds this one tall widget, and the cells are placed inside it by hand.
    // It has to exist before the first initEquipment, which returns without it.
    custom_item = ui::Widget::create();
    if (equipList_) {
        custom_item->setContentSize(equipList_->getContentSize());
        equipList_->pushBackCustomItem(std::static_pointer_cast<ui::Widget>(custom_item));
    }
    auto dot = engine::Sprite::create("icon_new_2.png");
    dot->setVisible(User::getInstance().isTenPrize);
    tenPrizeHongdiandian = dot;
    if (itemTab_) {
        const auto size = itemTab_->getContentSize();
        dot->setPosition(size.width - 12, size.height - 12);
        itemTab_->addChild(dot, 5);
    }
    applyTabLook();

    initEquipment(ZUVO_Bag_Equipment);
    initItem();

    auto& events = engine::Director::instance().eventDispatcher();
    auto weak = weakSelf<BackpackLayer>();
    // The listeners are registered with this layer as their target but reach it through a weak
    // pointer, so an event that comes after its end does nothing.
    auto on = [&](const char* name, std::function<void(BackpackLayer&, engine::EventCustom&)> fn) {
        events.addCustomListener(
            name,
            [weak, fn](engine::EventCustom& e) {
                if (auto self = weak.lock())
                    fn(*self, e);
            },
            this);
    };
    on("refreshListView", [](BackpackLayer& b, engine::EventCustom&) {
        b.initEquipment(ZUVO_Bag_Equipment);
        b.initItem();
    });
    on("refreshEquipment_1", [](BackpackLayer& b, engine::EventCustom&) { b.initEquipment(ZUVO_Bag_Equipment); });
    on("refreshItem", [](BackpackLayer& b, engine::EventCustom&) { b.initItem(); });
    // Takes the list either bare or wrapped in an object under "_table", the form BackpackSelect
    // sends. An event without a JSON payload is ignored.
    on("refreshEquipmentByType", [](BackpackLayer& b, engine::EventCustom& e) {
        if (const auto* list = e.data<json>())
            b.initEquipment(list->is_object() && list->contains("_table") ? (*list)["_table"] : *list);
    });

    updateListView();
    for (bool equipment : {true, false})
        bindTab(equipment);
    zuvo_ui::onRelease<BackpackLayer>(ui::findByTag<ui::Widget>(layout_, 4008), *this, [](BackpackLayer& b) { b.buyBag(); },
                             {.feedback = false, .sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease<BackpackLayer>(sell_, *this, [](BackpackLayer&) { ZUVOOpenPopup("showBackpackLayerWithTag", {.kind = 1}); },
                             {.sound = ZUVO_Sound::faceclose});
    zuvo_ui::onRelease<BackpackLayer>(forge_, *this, [](BackpackLayer&) {
        if (auto main = ZUVOMainScreen())
            main->gotoIndex(ZUVO_OpenIndex::RongLu);
    }, {.sound = ZUVO_Sound::faceclose});
    // Runs after the tabs are set up, as it may switch them at once. The bag is then registered
    // and marked ready last, so nobody finds a half-built one through built().
    changeToItem();
    builtBag() = self<BackpackLayer>();
    _isInitReady = true;
    built_ = true;
}

void BackpackLayer::onExit()
{
    // Drops the cached cells with the bag, so that the next one makes its own.
    ZUVO_Bag_Sprite.clear();
    // Unregisters just itself: if a newer bag has already taken the place, that one stays
    // registered.
    if (instance().get() == this)
        builtBag().reset();
    ContentLayer::onExit();
}

void BackpackLayer::bindTab(bool equipment)
{
    auto area = ui::findByName<ui::Widget>(layout_, equipment ? "Panel_equip" : "Panel_bag");
    if (!area)
        return;
    auto weak = weakSelf<BackpackLayer>();
    area->setTouchEnabled(true);
    zuvo_ui::onRelease(area, [weak, equipment] {
        auto self = weak.lock();
        // A touch on the tab already shown ends here, without a sound.
        if (!self || self->_type == equipment)
            return;
        self->showTab(equipment);
    }, {.feedback = false});
}

// Changes the flag before the two refreshes, since both read it. Asking for the tab already shown
// does nothing, so changeToItem can call this repeatedly.
void BackpackLayer::showTab(bool equipment)
{
    if (_type == equipment)
        return;
    ZUVOPlaySoundId(ZUVO_Sound::faceclose);
    _type = equipment;
    updateListView();
    applyTabLook();
}

void BackpackLayer::applyTabLook()
{
    auto look = [](const Ptr<ui::Button>& tab, bool raised, const std::string& label) {
        if (!tab)
            return;
        // The selected tab uses the button's non-bright look, which is why the flag is inverted;
        // its label also sits 7 higher.
        tab->setBright(!raised);
        if (auto image = ui::findByName<ui::ImageView>(tab, "Image_text")) {
            image->loadTexture(label);
            const auto size = tab->getContentSize();
            image->setPosition(size.width / 2, size.height / 2 + (raised ? 7 : 0));
        }
    };
    look(equipTab_, _type, _type ? "text_zhuangbei_01.png" : "text_zhuangbei_02.png");
    look(itemTab_, !_type, _type ? "text_wupin_02.png" : "text_wupin_01.png");
    // The dot hangs on the item tab and rises by the same 7 as that tab's label while the tab is
    // selected.
    if (tenPrizeHongdiandian && itemTab_) {
        const auto size = itemTab_->getContentSize();
        tenPrizeHongdiandian->setPosition(size.width - 12, size.height - 12 + (_type ? 0 : 7));
    }
}

void BackpackLayer::updateListView()
{
    if (equipList_)
        equipList_->setVisible(_type);
    if (sell_)
        sell_->setVisible(_type);
    if (forge_)
        forge_->setVisible(_type);
    if (counterPanel_)
        counterPanel_->setVisible(_type);
    if (itemList_)
        itemList_->setVisible(!_type);
}

// Counts the whole bag and not the list on show, so a filtered grid leaves the counter as it was.
void BackpackLayer::showBagNumber()
{
    if (!bagNumber)
        return;
    char text[48];
    std::snprintf(text, sizeof text, "%d / %lld", static_cast<int>(ZUVO_Bag_Equipment.size()),
                  static_cast<long long>(User::getInstance().bag));
    bagNumber->setString(text);
}

// Lays out the given list, which may be the whole bag or a filtered group. It adds and moves cells
// but removes none: whoever takes a piece off the list must also detach its cell, as
// BackpackSelect::choose and BackpackSell::deleteEquipmentByStar do.
void BackpackLayer::initEquipment(const json& list)
{
    if (!custom_item || !equipList_)
        return;
    const auto listSize = equipList_->getContentSize();
    const size_t n = list.is_array() ? list.size() : 0;
    if (n == 0) {
        custom_item->setContentSize(listSize);
    } else {
        // Rounds up to full rows: 12 pieces give (12 + 4) / 5 = 3 rows and a height of 390.
        const float height = kRowHeight * static_cast<float>((n + 4) / 5);
        custom_item->setContentSize({listSize.width, height});
        const float column = listSize.width / 5;
        for (size_t i = 0; i < n; ++i) {
            const json& piece = list[i];
            const int64_t eid = eidOf(piece);
            // Makes an empty entry for a new eid, which is filled just below. A cell found here is
            // reused as it is; the piece is handed over only when the cell is created.
            auto& cached = ZUVO_Bag_Sprite[eid];
            if (!cached)
                cached = EquipmentSprite::create(1, 1, ZUVORecordWhole<int>(piece, "etype", Whole::Truncate), piece);
            if (cached->parent() != custom_item.get()) {
                cached->removeFromParent();
                custom_item->addChild(cached);
            }
            // Rows run from the top down while y grows upwards, hence the subtraction. With 12
            // pieces, index 6 is in column 1 and row 1, so x is 1.5 columns and y is 390 - 195 =
            // 195.
            cached->setPosition(column * (static_cast<float>(i % 5) + 0.5f),
                                height - kRowHeight * (static_cast<float>(i / 5) + 0.5f));
        }
    }
    showBagNumber();
    equipList_->refreshView();
}

// Starts from an empty list each time, unlike the equipment grid, so cells of used-up items need
// no separate removal.
void BackpackLayer::initItem()
{
    if (!itemList_)
        return;
    itemList_->removeAllItems();
    // The box's mark is the red-dot rule's to set; the grid only shows it.
    User& user = User::getInstance();
    // The rule is run while the flag is down, and the dot is set afterwards, so a flag raised by
    // this call shows at once.
    if (!user.isTenPrize)
        ZUVOTenPrize();
    if (tenPrizeHongdiandian)
        tenPrizeHongdiandian->setVisible(user.isTenPrize);
    // Pointers into ZUVO_Item, good only while that list isn't changed; they are used up within
    // this call.
    std::vector<const json*> listed;
    for (const auto& record : ZUVO_Item)
        if (ZUVOBagListsItem(record))
            listed.push_back(&record);
    // Ascending by itemid; the stable sort keeps records with the same id in their stored order.
    std::stable_sort(listed.begin(), listed.end(), [](const json* a, const json* b) {
        return ZUVORecordNumber(*a, "itemid") < ZUVORecordNumber(*b, "itemid");
    });
    const float width = itemList_->getContentSize().width;
    // Uses the equipment list's width where there is one, so the columns of both grids have the
    // same spacing.
    const float column = (equipList_ ? equipList_->getContentSize().width : width) / 5;
    Ptr<ui::Widget> row;
    int k = 0;
    for (const json* record : listed) {
        const int64_t id = ZUVORecordWhole(*record, "itemid", Whole::Truncate);
        // True for the first item, so row is set before a cell is added. The seventh item has k =
        // 6: it goes into Row_2, second column.
        if (k % 5 == 0) {
            row = ui::Widget::create();
            row->setName("Row_" + std::to_string(k / 5 + 1));
            row->setContentSize({width, kRowHeight});
            itemList_->pushBackCustomItem(row);
        }
        auto cell = ItemSprite::create(id, true, true);
        cell->setPosition(column * (static_cast<float>(k % 5) + 0.5f), kRowHeight / 2 + 10);
        row->addChild(cell);
        ++k;
        if (id == 14 && user.ulv >= 10) {
            auto badge = engine::Sprite::create("icon_new_2.png");
            badge->setContentSize({20, 20});
            const auto size = cell->getContentSize();
            badge->setPosition(size.width - 10, size.height - 10);
            cell->addChild(badge, 10);
        }
        if (ZUVOTastGuideData.isTastGuide) {
            const int t = ZUVOTastGuideData.tastType;
            // Each guide type points at one item. changeToItem tests the same three types, so a
            // new one belongs in both places.
            if ((t == 1056 && id == 33) || (t == 1057 && id == 31) || (t == 1058 && id == 32))
                ZUVOTastGuideControlFinger(cell.get());
        }
    }
    itemList_->refreshView();
}

void BackpackLayer::changeToItem()
{
    const int t = ZUVOTastGuideData.tastType;
    if (ZUVOTastGuideData.isTastGuide && (t == 1056 || t == 1057 || t == 1058))
        showTab(false);
}

void BackpackLayer::judgeMan()
{
    if (User::getInstance().isMaxBag)
        ZUVOBagFullDialog();
}

// Asks first and sends the request from the alert's right button. At capacity 120 the text names
// 1800 diamonds and 8 purchases left.
void BackpackLayer::buyBag()
{
    User& user = User::getInstance();
    const auto price = ZUVOBagSlotPrice(user.bag);
    // No price means the cap is reached or the capacity is below 50; the player then gets a prompt
    // and no request is sent.
    if (!price) {
        ZUVOPromptBox(lang("ID3321"));
        return;
    }
    auto root = ZUVORootLayer();
    if (!root)
        return;
    char text[256];
    std::snprintf(text, sizeof text, "%s%lld%s\n%s%lld", lang("ID2008").c_str(), static_cast<long long>(*price),
                  lang("ID2009").c_str(), lang("ID2010").c_str(), static_cast<long long>(ZUVOBagPurchasesLeft(user.bag)));
    AlertParams params;
    params.titleString = "购买背包";
    params.describe = text;
    params.useRichText = false;
    auto weak = weakSelf<BackpackLayer>();
    params.rightButtonCallBack = [weak] {
        ZUVOPlaySoundId(ZUVO_Sound::faceclose);
        ZUVOCall("buyBag").send([weak](const ServerResponse& reply) {
            const Reply totals = reply[2][2];
            const int64_t ug = totals["ug"].asInt();
            const int64_t bag = totals["bag"].asInt();
            User& u = User::getInstance();
            // The reply carries totals, so the change is the new total less the one held: 3200 -
            // 5000 passes -1800. The capacity is stored even if the bag is gone; the counter is
            // redrawn after that, as it reads the stored value.
            ZUVOItemDeduct(ZUVOItemId::Diamond, ug - u.ug);
            u.bag = bag;
            if (auto self = weak.lock())
                self->showBagNumber();
            ZUVOCheckState();
        });
    };
    root->addAlterView(params, false);
}
