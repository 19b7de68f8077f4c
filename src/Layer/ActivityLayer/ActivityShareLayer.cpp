/*
 * Draws eight task rows from the progress record of said 41 and carries a task from sharing to its
 * reward. A touch on a row's button stores the row's key in pending_ and then either opens the
 * share dialog or claims. A reported share and a booked claim both end in reread, which stores the
 * server's new records, refills the pending row and resets the tab's marks. Row states are not
 * changed locally; they come from the stored record each time.
 */
#include "Layer/ActivityLayer/ActivityShareLayer.h"

#include "Configures/DesignTables.h"
#include "Layer/Shared/ActivityRecords.h"
#include "Layer/RootLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ShareControl.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/LayoutReader.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace share {

// Rows 2 to 8 have one fixed key each, 200 to 800, and take their status from the arg of the same
// number. Row 1 is a chain of login steps with keys from 100 up, and arg9 holds the current step.
RowState rowState(int r, const json* record)
{
    if (r != 1)
        return {100 * r, static_cast<int>(ZUVOActivityArg(record, ("arg" + std::to_string(r)).c_str()))};
    const int step = static_cast<int>(ZUVOActivityArg(record, "arg9"));
    // The lookup tells whether the chain has such a step. With arg9 = 3 and a row 103 the result
    // is key 103 with the status in arg1; without row 103 it is key 102 with status 3.
    if (configures::designRow("cfg_share", 100 + step))
        return {100 + step, static_cast<int>(ZUVOActivityArg(record, "arg1"))};
    // The login chain is finished: its last step stays as done.
    return {100 + step - 1, 3};
}

} // namespace share

Ptr<ActivityShareLayer> ActivityShareLayer::create(const Ptr<engine::Node>& icon)
{
    auto page = std::make_shared<ActivityShareLayer>();
    page->icon_ = icon;
    auto& events = engine::Director::instance().eventDispatcher();
    ActivityShareLayer* self = page.get();
    events.addCustomListener(SHARE_SDK_SUCCESS_CALLBACK, [self](engine::EventCustom&) { self->onShareSuccess(); }, self);
    events.addCustomListener(
        SHARE_SDK_FAIL_CALLBACK,
        [](engine::EventCustom&) {
            if (auto root = ZUVORootLayer())
                root->addPromptBox(ZUVOGetLanguage("ID8193"));
        },
        self);
    // The rows are built after make_shared, because fillRow takes a weak pointer to the page and
    // that needs the shared owner.
    page->initPanl();
    return page;
}

void ActivityShareLayer::initPanl()
{
    removeAllChildren();
    rows_.clear();
    pending_ = 0;
    auto layout = ui::loadLayout("ActivityShareUI.json");
    addChild(layout);
    auto panel = ui::requireByName<ui::Widget>(layout, "Panel_1");
    auto scroll = ui::requireByName<ui::ScrollView>(panel, "ScrollView");
    template_ = ui::requireByName<ui::Widget>(scroll, "lay");
    template_->setVisible(false);
    const float h = template_->getContentSize().height;
    for (int r = 1; r <= 8; ++r) {
        auto row = template_->clone();
        // The template was hidden before cloning, so each copy is made visible explicitly.
        row->setVisible(true);
        row->setTag(r);
        // y grows upwards, so row 1 gets the highest place: with h = 100 it lies at 700 and row 8
        // at 0.
        row->setPosition({template_->getPositionX(), h * static_cast<float>(8 - r)});
        scroll->addChild(row);
        // The row has to be in rows_ first, since fillRow finds it there by its number.
        rows_.push_back(row);
        fillRow(r);
    }
    scroll->setInnerContainerSize({scroll->getContentSize().width, h * 8});
    scroll->jumpToTop();
}

// Runs at build time and again after every reread, so each part is set for both outcomes instead
// of relying on the layout's initial state.
void ActivityShareLayer::fillRow(int r)
{
    auto row = rows_[static_cast<size_t>(r - 1)];
    const auto state = share::rowState(r, ZUVOActivityProgress(41));
    const auto* cfg = configures::designRow("cfg_share", state.key);
    if (auto text = ui::findByName<ui::Text>(row, "text_"))
        text->setString(cfg ? cfg->text("name").value_or("") : "");
    if (auto number = ui::findByName(row, "number"))
        number->setVisible(false);
    // A task shows one reward, so the other three icon frames stay hidden.
    for (int k = 2; k <= 4; ++k)
        if (auto icon = ui::findByName(row, "IconBg_" + std::to_string(k)))
            icon->setVisible(false);
    if (auto icon = ui::findByName<ui::Widget>(row, "IconBg_1")) {
        // The previous icon is taken out first, so that a refill does not stack a second one on
        // it.
        icon->removeChildByName("item_icon");
        const int item = cfg ? cfg->number("item1").value_or(0) : 0;
        const int num = cfg ? cfg->number("num1").value_or(0) : 0;
        // Item 6 stands for equipment, and num1 is then the piece and not a count: 6 with num1
        // 2001 shows one piece 2001, while item 3 with num1 50 shows 50 of item 3.
        if (item == 6)
            ZUVOCreateProp(icon.get(), num, 1);
        else if (item != 0)
            ZUVOCreateProp(icon.get(), item, num);
    }
    auto button = ui::findByName<ui::Button>(row, "Button_lq");
    auto stamp = ui::findByName(row, "Image_48");
    if (button) {
        button->setTag(state.key);
        button->setVisible(state.status != 3);
        // A locked task (0) keeps its button, but grey and untouchable; a done one (3) loses it
        // and shows the stamp instead.
        const bool active = state.status == 1 || state.status == 2;
        if (active)
            button->loadTextures("btn_diamond_01.png", "btn_diamond_02.png", "btn_diamond_01.png");
        else
            button->loadTextures("btn_diamond_an.png", "btn_diamond_an.png", "btn_diamond_an.png");
        button->setTitleText(ZUVOGetLanguage(state.status == 2 ? "ID2077" : "ID8237"));
        auto weak = weakSelf<ActivityShareLayer>();
        // The key is copied at this fill. When the login chain moves from 102 to 103, the refill
        // binds the button to the new step.
        const int key = state.key;
        zuvo_ui::onRelease(button, [weak, key] {
            if (auto self = weak.lock())
                self->touched(key);
        });
        button->setTouchEnabled(active);
    }
    if (stamp)
        stamp->setVisible(state.status == 3);
}

void ActivityShareLayer::touched(int key)
{
    // Kept beyond this call: onShareSuccess needs it to name the task, and reread to know which
    // row to refill.
    pending_ = key;
    // The hundreds give the row: 103 is row 1 and 400 is row 4. This holds while the login chain
    // has fewer than 100 steps.
    const int r = key / 100;
    // The status is read from the stored record at the moment of the touch, not remembered from
    // the last drawing.
    const auto state = share::rowState(r, ZUVOActivityProgress(41));
    const auto* cfg = configures::designRow("cfg_share", key);
    const int type = cfg ? cfg->number("type").value_or(r) : r;
    if (state.status == 1) {
        ShareControl::shareInfo();
    } else if (state.status == 2) {
        ZUVOCall("getSharedReward", "[" + std::to_string(type) + "]").send(this, [this](const ServerResponse& reply) {
            onClaim(reply[2][2]);
        });
    }
}

void ActivityShareLayer::onShareSuccess()
{
    // Without a touched row there is no task to report, so the event is ignored.
    if (pending_ == 0)
        return;
    const auto* cfg = configures::designRow("cfg_share", pending_);
    const int type = cfg ? cfg->number("type").value_or(pending_ / 100) : pending_ / 100;
    ZUVOCall("sharedsuccess", "[" + std::to_string(type) + "]").send(this, [this](const ServerResponse&) { reread(); });
}

void ActivityShareLayer::onClaim(const Reply& rewards)
{
    rewards.list();
    // Read whole first, so a damaged entry credits nothing.
    struct Reward {
        int64_t item;
        json count;
    };
    std::vector<Reward> list;
    // Positions in a Reply count from 1, so the loop runs up to and including size.
    for (size_t i = 1; i <= rewards.size(); ++i) {
        const Reply entry = rewards[static_cast<int>(i)];
        const int64_t item = entry["itemid"].asInt();
        if (item == 6 && !entry["count"].isObject())
            entry["count"]["ceid"].asInt();
        // For item 6 the count is the equipment record itself and is kept whole; for other items
        // it is a number.
        list.push_back({item, item == 6 ? entry["count"].json() : json(entry["count"].asInt())});
    }
    std::vector<std::string> lines;
    for (const auto& r : list) {
        // An entry with item 0 is read and checked with the others but neither booked nor shown.
        if (r.item == 0)
            continue;
        if (r.item == 6) {
            ZUVO_Equipment.push_back(r.count);
            ZUVOClassify(ZUVO_Equipment);
            const auto* equip = configures::designRow("cfg_equip", ZUVORecordWhole(r.count, "ceid", Whole::Floor));
            lines.push_back(ZUVOGetLanguage("ID2054") + (equip ? equip->text("ename").value_or("") : "") + "*1");
        } else {
            ZUVOItemDeduct(r.item, r.count);
            const auto* item = configures::designRow("cfg_item", r.item);
            lines.push_back(ZUVOGetLanguage("ID2054") + (item ? item->text("name").value_or("") : "") + "*" +
                            r.count.dump());
        }
    }
    if (auto root = ZUVORootLayer(); root && !lines.empty())
        root->addPromptBox(lines);
    ZUVOPostInfo();
    ZUVORefreshFragment();
    reread();
}

void ActivityShareLayer::reread()
{
    ZUVOCall("getNewActivityInfo").send(this, [this](const ServerResponse& reply) {
        // Storing comes first, because fillRow and updateMarks read the progress through
        // ZUVOActivityProgress and would otherwise draw the old state.
        if (!ZUVOStoreActivity(reply[2].json()))
            throw engine::GameError("getNewActivityInfo: the definitions or progress records are no list");
        // Only the touched row is refilled. For pending key 103 that is row 1, which may now show
        // step 104; with nothing pending r is 0 and no row is redrawn.
        const int r = pending_ / 100;
        if (r >= 1 && r <= 8)
            fillRow(r);
        updateMarks();
    });
}

void ActivityShareLayer::updateMarks()
{
    if (!icon_ || User::getInstance().isAndroid)
        return;
    auto mark = icon_->getChildByTag(121);
    // A tab without the mark also leaves its "new" dot untouched.
    if (!mark)
        return;
    const json* record = ZUVOActivityProgress(41);
    bool lit = false;
    // The tab is lit while at least one task can be shared (1) or claimed (2). arg9 is left out
    // because it holds the login step, not a status.
    for (int k = 1; k <= 8; ++k) {
        const int64_t s = ZUVOActivityArg(record, ("arg" + std::to_string(k)).c_str());
        lit = lit || s == 1 || s == 2;
    }
    mark->setVisible(lit);
    if (auto dot = icon_->getChildByName("new"))
        dot->setVisible(lit);
}
