/*
 * Draws three gift lists from server records and claims their rewards. A record reaches a page
 * through drawRow, which clones rows from a hidden template, keeps them for later draws and binds
 * each visible one to a list entry. The level and recharge pages put the entry's threshold into
 * the button's tag; their claim methods send that tag to the server, check the reply, book the
 * rewards and pass the new record to the container with patchRow. The day page instead hands its
 * gid to the container's btnFunc. Presses do nothing while owner is null.
 */
#include "Layer/GiftLayer/GiftTabPages.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/GiftLayer/GiftRewards.h"
#include "Layer/GiftLayer/GiftRules.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ActivityService.h"
#include "Singleton/Services/HomeService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/ScrollView.h"
#include "ui/Text.h"

using nlohmann::json;

namespace {

// Tag of the panel inside each page's layout, from which the other lookups start.
constexpr int64_t kPanelTag = 1000;

// Claimed lists hold the thresholds themselves, a level or a recharge sum, so a row is done when
// its own value is in the list.
bool contains(const std::vector<int64_t>& list, int64_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The clones share their child names, so a row is passed as `root` to reach that row's own text.
void setText(const engine::Ptr<ui::Widget>& root, const char* name, const std::string& text)
{
    ui::requireByName<ui::Text>(root, name)->setString(text);
}

// Rows stacked from the top of the list, the list as high as they are.
void stackRows(const engine::Ptr<ui::ScrollView>& scroll, const std::vector<engine::Ptr<ui::Widget>>& rows, size_t shown,
               float rowH)
{
    // Row i gets y = top - rowH * (i + 1): with rowH 100, three rows shown and a container 300
    // high, the rows sit at 200, 100 and 0. The height is read back after it is set, so the rows
    // hang from the top edge the container really has. Rows beyond `shown` are placed below the
    // others; hiding them is left to the caller.
    const float width = scroll->getContentSize().width;
    scroll->setInnerContainerSize({width, rowH * static_cast<float>(shown)});
    const float top = scroll->getInnerContainer()->getContentSize().height;
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->setPosition({0, top - rowH * static_cast<float>(i + 1)});
}

// Called at the end of a claim's reply handler, so both services are asked after the rewards and
// the new record are in place.
void redrawMarks()
{
    ZUVOService<ActivityService>().refreshTopNew();
    ZUVOService<HomeService>().giftNewIcon();
}

} // namespace

// Level gifts

void GiftLevelPage::drawRow(const json& record)
{
    auto panel = ui::requireByTag<ui::Widget>(layout, kPanelTag);
    auto scroll = ui::requireByName<ui::ScrollView>(panel, "ScrollView");
    auto tmpl = ui::requireByName<ui::Widget>(scroll, "lay");
    tmpl->setVisible(false);
    const json& list = ZUVORecordField(record, "giftArray");
    // Both lists are filled in step, so a position in the window means the same gift in each. A
    // giftArray that is no array leaves them empty and the rows end up hidden.
    std::vector<json> entries;
    std::vector<int64_t> levels;
    if (list.is_array())
        for (const json& e : list) {
            entries.push_back(e);
            levels.push_back(ZUVORecordWhole(e, "lv", Whole::Floor));
        }
    const json& lvstep = ZUVORecordField(record, "lvstep");
    const std::vector<int64_t> claimed = gifts::claimedList(lvstep);
    start_ = gifts::levelWindowStart(levels, lvstep);
    // The rows are cloned on the first draw and rebound afterwards, so their listeners are
    // registered once. A listener reads the level from the button's tag at the moment of the
    // press, and setgrowface keeps that tag equal to the entry now shown.
    if (grow_lay.empty())
        for (int i = 0; i < kRows; ++i) {
            auto row = tmpl->clone();
            row->setTag(i + 1);
            scroll->addChild(row);
            auto button = ui::requireByName<ui::Button>(row, "Button_lq");
            zuvo_ui::onRelease(button, [this](ui::Widget* sender) {
                claim(sender->getTag(), sender);
            }, {.feedback = false});
            grow_lay.push_back(row);
        }
    stackRows(scroll, grow_lay, kRows, tmpl->getContentSize().height);
    scroll->jumpToTop();
    for (int i = 0; i < kRows; ++i) {
        // Positions count from 1. With start_ 4 and five entries, rows 0 and 1 show entries[3] and
        // entries[4], while position 6 is past the end and hides row 2.
        const size_t position = static_cast<size_t>(start_ + i);
        const bool has = position >= 1 && position <= entries.size();
        grow_lay[static_cast<size_t>(i)]->setVisible(has);
        if (has)
            setgrowface(grow_lay[static_cast<size_t>(i)], entries[position - 1], claimed);
    }
}

// Binds a reused row to one entry, so visibility, textures and button state left by an earlier
// entry are set again here. The first two slots show diamonds and coins, the third an optional
// item, and the fourth stays hidden.
void GiftLevelPage::setgrowface(const engine::Ptr<ui::Widget>& row, const json& entry, const std::vector<int64_t>& claimed)
{
    const int64_t lv = ZUVORecordWhole(entry, "lv", Whole::Floor);
    setText(row, "text_", ZUVOFormatText(ZUVOGetLanguage("ID3324"), {lv}));
    // The listener runs long after this call, so it keeps its own copy of the id text; `icon` can
    // stay a bare pointer because string literals are passed.
    auto fill = [&](const char* slotName, int64_t item, int64_t amount, const char* icon) {
        auto slot = ui::requireByName<ui::ImageView>(row, slotName);
        slot->setVisible(true);
        slot->loadTexture(ZUVOGetItemBgStr(item));
        setText(slot, "number", std::to_string(amount));
        ZUVOCreateProp(slot.get(), item, amount);
        const std::string id = std::to_string(item);
        slot->setTouchEnabled(true);
        slot->addTouchEventListener([id, icon](ui::Widget* sender, ui::TouchEventType) { ExplainBoxButton(sender, id, icon); });
    };
    fill("IconBg_1", ZUVOItemId::Diamond, ZUVORecordWhole(entry, "ug", Whole::Floor), "icon_yuanbao_BIG.png");
    fill("IconBg_2", ZUVOItemId::Coin, ZUVORecordWhole(entry, "ucoin", Whole::Floor), "icon_tongqian_BIG.png");
    auto third = ui::requireByName<ui::ImageView>(row, "IconBg_3");
    // An itemid of 0 means no third reward. For an equipment piece the id sits in the record under
    // `count` and the name takes the place of the amount; for another item `itemamount` holds the
    // number.
    const int64_t item = ZUVORecordWhole(entry, "itemid", Whole::Floor);
    third->setVisible(item != 0);
    if (item == ZUVOItemId::Equipment) {
        const int64_t eid = ZUVORecordWhole(ZUVORecordField(entry, "count"), "eid", Whole::Floor);
        // An id missing from the design table falls back to star 0, picture 0.png and an empty
        // name, so the row is still drawn.
        const auto* equip = configures::designRow("cfg_equip", eid);
        third->loadTexture(ZUVOGetEquipmentBgStr(json{{"star", equip ? equip->number("star").value_or(0) : 0}}));
        auto icon = ui::requireByName<ui::ImageView>(third, "Icon");
        icon->loadTexture(std::to_string(equip ? equip->number("picindex").value_or(0) : 0) + ".png");
        icon->setScale(1);
        setText(third, "number", equip ? equip->text("ename").value_or("") : "");
        ZUVOCreateProp(third.get(), eid, nullptr);
    } else if (item != 0) {
        const auto* row3 = configures::designRow("cfg_item", item);
        third->loadTexture(ZUVOGetItemBgStr(item));
        auto icon = ui::requireByName<ui::ImageView>(third, "Icon");
        icon->loadTexture(std::to_string(row3 ? row3->number("picindex").value_or(0) : 0) + ".png");
        icon->setScale(0.8f);
        const int64_t amount = ZUVORecordWhole(entry, "itemamount", Whole::Floor);
        setText(third, "number", std::to_string(amount));
        ZUVOCreateProp(third.get(), item, amount);
    }
    ui::requireByName<ui::Widget>(row, "IconBg_4")->setVisible(false);

    auto button = ui::requireByName<ui::Button>(row, "Button_lq");
    auto stamp = ui::requireByName<ui::Widget>(row, "Image_48");
    // claim receives this tag as the level, so it has to follow the entry bound to the row.
    button->setTag(lv);
    ZUVOButtonAddText(ZUVOGetLanguage("ID2077"), button.get());
    const bool done = contains(claimed, lv);
    button->setVisible(!done);
    stamp->setVisible(done);
    // A level not reached yet keeps its button visible in the grey picture with touch switched
    // off, which is the state claim tests. With ulv 18, an unclaimed level 15 can be pressed and
    // level 20 is grey.
    const bool reached = User::getInstance().ulv >= lv;
    button->setTouchEnabled(reached);
    if (reached)
        button->loadTextures("btn_diamond_01.png", "btn_diamond_02.png", "btn_diamond_an.png");
    else
        button->loadTextures("btn_diamond_an.png", "btn_diamond_an.png", "btn_diamond_an.png");
}

// Sends the level and leaves the rest to the reply. The handler checks the record and the reward
// first, so a reply that fails a check throws before a widget, a balance or the bag is changed.
void GiftLevelPage::claim(int64_t level, ui::Widget* button)
{
    if (!owner || !button->isTouchEnabled())
        return;
    Activity_gift* container = owner;
    ZUVOCall("getLevelGiftReward", json::array({level}).dump()).send(container, [this, container, button](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const Reply row = payload[3];
        if (!row.isObject())
            throw engine::GameError(row.path() + ": the level gifts are no record");
        const Reply reward = payload[2];
        const int64_t ug = reward["ug"].asInt();
        const int64_t ucoin = reward["ucoin"].asInt();
        const int64_t item = reward["itemid"].asInt();
        // The type of count follows the item: a record for an equipment piece, a whole number for
        // others. With itemid 0 it stays null and the booking below is skipped.
        json count;
        if (item == ZUVOItemId::Equipment) {
            if (!reward["count"].isObject())
                throw engine::GameError(reward["count"].path() + ": the equipment piece is no record");
            count = reward["count"].json();
        } else if (item != 0) {
            count = reward["count"].asInt();
        }
        // The pressed row is switched at once; drawRow then rebinds the rows from the new record
        // and may move the window, so the same row can show another level afterwards.
        button->setVisible(false);
        if (auto stamp = button->parent() ? button->parent()->getChildByName("Image_48") : nullptr)
            stamp->setVisible(true);
        container->patchRow(3, row.json());
        drawRow(row.json());
        std::vector<std::string> lines;
        TopBar* top = ZUVOTopLayer();
        if (ug != 0) {
            if (top)
                top->setDiamondNum(ug);
            lines.push_back(ZUVOGetLanguage("ID2054") + ZUVOGetLanguage("ID2016") + "*" + std::to_string(ug));
        }
        if (ucoin != 0) {
            if (top)
                top->setUserCoin(ucoin);
            lines.push_back(ZUVOGetLanguage("ID2054") + ZUVOGetLanguage("ID3047") + "*" + std::to_string(ucoin));
        }
        // The third reward is booked as well, so the bag shows it before the next reload.
        if (item != 0) {
            const GiftPaid paid = ZUVOBookGiftRewards({{item, count}});
            lines.insert(lines.end(), paid.lines.begin(), paid.lines.end());
            ZUVORefreshItem();
        }
        if (auto root = ZUVORootLayer())
            root->addPromptBox(lines);
        redrawMarks();
    });
}

// Server-open day gifts

void GiftDayPage::drawRow(const json& record)
{
    // Shows the part of the day list that gifts::dayWindow picks for the current step. Rows are
    // added when a longer window needs them and hidden, not removed, when it shrinks.
    auto panel = ui::requireByTag<ui::Widget>(layout, kPanelTag);
    auto scroll = ui::requireByTag<ui::ScrollView>(panel, 1002);
    auto tmpl = ui::requireByName<ui::Widget>(scroll, "ImageCell");
    tmpl->setVisible(false);
    if (auto big = ui::findByTag(panel, 1001))
        big->setVisible(false);
    // The list clips its rows to the 516 x 372 window at (16, 20).
    if (!clipped_) {
        scroll->setPosition({16, 20});
        scroll->setContentSize({516, 372});
        scroll->setClippingEnabled(true);
        clipped_ = true;
    }
    const json& list = ZUVORecordField(record, "giftArray");
    const int n = list.is_array() ? static_cast<int>(list.size()) : 0;
    const int64_t step = ZUVORecordWhole(ZUVORecordField(record, "gift"), "step", Whole::Floor);
    const int64_t startgift = ZUVORecordWhole(record, "startgift", Whole::Floor);
    const std::string gid = ZUVORecordText(record, "gid");
    // The clamp makes the narrowing to int exact: a step of 5000000000 arrives as 1000000 instead
    // of being cut to its low bits.
    const gifts::DayWindow window = gifts::dayWindow(n, static_cast<int>(std::clamp<int64_t>(step, -1000000, 1000000)));
    // first and last count from 1 and are both included, so 3 to 7 gives 5 rows. A last below
    // first means an empty window and gives 0 instead of wrapping in the unsigned type.
    const size_t count = window.last >= window.first ? static_cast<size_t>(window.last - window.first + 1) : 0;
    while (m_lays.size() < count) {
        auto row = tmpl->clone();
        scroll->addChild(row);
        // The listener holds the row's index and looks the gid up when pressed, so a later record
        // with another gid needs no new listener.
        const size_t index = m_lays.size();
        zuvo_ui::onRelease(ui::requireByName<ui::Button>(row, "ButtonTake"), [this, index](ui::Widget* sender) {
            if (owner && sender->isEnabled() && index < gids_.size())
                owner->btnFunc(gids_[index]);
        }, {.feedback = false});
        m_lays.push_back(row);
        // Grows together with m_lays and shares its index. Null differs from an entry record, so
        // setKflay fills a new row completely the first time.
        shownEntries_.push_back(nullptr);
    }
    gids_.assign(m_lays.size(), gid);
    const float rowH = tmpl->getContentSize().height;
    stackRows(scroll, m_lays, count, rowH);
    for (size_t i = 0; i < m_lays.size(); ++i) {
        m_lays[i]->setVisible(i < count);
        m_lays[i]->setTag(ZUVOWholeOr(json(gid), Whole::Floor));
        // The window counts from 1, hence the - 1: with first 3, row 0 shows list[2].
        if (i < count)
            setKflay(i, list[static_cast<size_t>(window.first - 1) + i], step, startgift);
    }
    // Day step's row at the top, as far as the list allows.
    const float viewH = scroll->getContentSize().height;
    // An inner y of viewH - innerH shows the top of the list, and each rowH added scrolls one row
    // further. With viewH 372, seven rows of 100 and first 1, step 3 gives k = 2 and y = -328 +
    // 200 = -128; step 5 would give 72, which the cap at 0 turns into the bottom of the list.
    const float innerH = scroll->getInnerContainer()->getContentSize().height;
    const float k = static_cast<float>(std::max<int64_t>(0, step - window.first));
    scroll->setInnerContainerPosition({0, std::min(0.f, viewH - innerH + k * rowH)});
}

// Clears the row's state, refills its contents if the entry differs from the one shown last, then
// picks stamp or button. The state is worked out on each call, since step can move while the entry
// stays the same.
void GiftDayPage::setKflay(size_t index, const json& entry, int64_t step, int64_t startgift)
{
    const auto& row = m_lays[index];
    auto button = ui::requireByName<ui::Button>(row, "ButtonTake");
    auto stamp = ui::requireByName<ui::Widget>(row, "ImageYLQ");
    stamp->setVisible(false);
    button->setVisible(false);
    button->setEnabled(true);
    button->setBright(true);
    const int64_t day = ZUVORecordWhole(entry, "day", Whole::Floor);
    if (shownEntries_[index] != entry) {
        shownEntries_[index] = entry;
        setText(row, "LabelDay", "第" + std::to_string(day) + "天");
        ZUVOButtonAddText(ZUVOGetLanguage("ID2077"), button.get());
        for (int k = 1; k <= 3; ++k) {
            auto slot = ui::requireByTag<ui::ImageView>(row, k);
            // A missing key reads as "0"; that and an id that is no whole number hide the slot, so
            // an entry may carry fewer than three rewards.
            const std::string item = ZUVORecordText(entry, ("item" + std::to_string(k)).c_str(), "0");
            const auto id = tryServerWhole(json(item), Whole::Floor);
            slot->setVisible(item != "0" && id);
            if (item == "0" || !id)
                continue;
            const int64_t amount = ZUVORecordWhole(entry, ("num" + std::to_string(k)).c_str(), Whole::Floor);
            auto picture = ui::requireByName<ui::ImageView>(slot, "ImageReward");
            ZUVOCreateProp(picture.get(), *id, amount);
            setText(slot, "LabelNum", std::to_string(amount));
            const auto* design = configures::designRow("cfg_item", *id);
            // The frame picture is numbered one above the quality: quality 3 loads
            // table_equip_04.png, and an item without a design row loads table_equip_01.png.
            slot->loadTexture("table_equip_0" + std::to_string((design ? design->number("quality").value_or(0) : 0) + 1) + ".png");
            picture->setTouchEnabled(true);
            picture->addTouchEventListener([item](ui::Widget* sender, ui::TouchEventType) { ExplainBoxButton(sender, item); });
        }
    }
    // Stamp and button exclude each other. A waiting day shows its button disabled and dimmed, and
    // the listener in drawRow tests isEnabled before it passes the gid on.
    switch (gifts::dayState(day, step, startgift)) {
    case gifts::DayState::Claimed: stamp->setVisible(true); break;
    case gifts::DayState::Live: button->setVisible(true); break;
    case gifts::DayState::Waiting:
        button->setVisible(true);
        button->setEnabled(false);
        button->setBright(false);
        break;
    }
}

// Recharge-total gifts

void GiftPayPage::drawRow(const json& record)
{
    auto panel = ui::requireByTag<ui::Widget>(layout, kPanelTag);
    auto scroll = ui::requireByTag<ui::ScrollView>(panel, 1003);
    auto tmpl = ui::requireByTag<ui::Widget>(scroll, 2000);
    tmpl->setVisible(false);
    ui::requireByName<ui::ImageView>(panel, "Image_4")->loadTexture("bg_chongzhilibao.jpg");
    auto touch = ui::requireByName<ui::Widget>(panel, "Panel_touch");
    touch->setTouchEnabled(true);
    zuvo_ui::onRelease(touch, [] {
        ZUVOOpenPopup("Cardface", {.data = ZUVOGetPartnerInfoByIdAndRare(135, 4)});
    }, {.feedback = false, .sound = ZUVO_Sound::GetReward});
    // Set on the template before the cloning below, so the rows take the text over with the copy.
    setText(tmpl, "text_", ZUVOGetLanguage("ID3178"));
    User& user = User::getInstance();
    // Has to be stored before the rows are bound, because setLClay reads the total from User.
    user.vippay = ZUVORecordWhole(record, "vippay", Whole::Floor);
    const std::vector<int64_t> claimed = gifts::claimedList(ZUVORecordField(record, "paygiftget"));
    // Elements that are no record or lack `pay` are left out, so each bound row has a threshold to
    // compare and claim.
    std::vector<json> entries;
    if (const json& list = ZUVORecordField(record, "giftArray"); list.is_array())
        for (const json& e : list)
            if (e.is_object() && e.contains("pay"))
                entries.push_back(e);
    const bool first = chongIconLay.empty();
    while (chongIconLay.size() < entries.size()) {
        auto row = tmpl->clone();
        row->setVisible(true);
        row->setTag(static_cast<int64_t>(chongIconLay.size()) + 1);
        scroll->addChild(row);
        // The sender is the button, whose tag setLClay sets to the entry's pay; the row's own tag
        // is just its place in the list.
        zuvo_ui::onRelease(ui::requireByName<ui::Button>(row, "Button_lq"), [this](ui::Widget* sender) {
            claim(sender->getTag(), sender);
        }, {.feedback = false});
        chongIconLay.push_back(row);
    }
    if (first) {
        stackRows(scroll, chongIconLay, chongIconLay.size(), tmpl->getContentSize().height);
        scroll->jumpToTop();
    }
    for (size_t i = 0; i < chongIconLay.size(); ++i) {
        chongIconLay[i]->setVisible(i < entries.size());
        if (i < entries.size())
            setLClay(chongIconLay[i], entries[i], claimed);
    }
    // With up to two claims a redraw returns to the top; with more it leaves the list where the
    // player scrolled it, apart from the jump on the first draw.
    if (claimed.size() <= 2)
        scroll->jumpToTop();
}

// A pay in the claimed list shows the stamp; otherwise the button shows, enabled once the total
// reaches pay. A total of 300 against a pay of 500 reads (300/500) with a grey button, and an
// equal total is enough.
void GiftPayPage::setLClay(const engine::Ptr<ui::Widget>& row, const json& entry, const std::vector<int64_t>& claimed)
{
    const int64_t pay = ZUVORecordWhole(entry, "pay", Whole::Floor);
    const int64_t total = User::getInstance().vippay;
    setText(row, "number", "(" + std::to_string(total) + "/" + std::to_string(pay) + ")");
    auto button = ui::requireByName<ui::Button>(row, "Button_lq");
    auto stamp = ui::requireByName<ui::Widget>(row, "Image_48");
    button->setTag(pay);
    ZUVOButtonAddText(ZUVOGetLanguage("ID2077"), button.get());
    const bool done = contains(claimed, pay);
    button->setVisible(!done);
    stamp->setVisible(done);
    // Below the threshold the button stays, greyed.
    const bool offered = total >= pay;
    button->setEnabled(offered);
    button->setBright(offered);
    for (int k = 0; k < 4; ++k) {
        // Rewards are keyed "0" to "3" in the entry while the slots are named from 1, so key "0"
        // fills IconBg_1. A key without a record hides its slot.
        auto slot = ui::requireByName<ui::Widget>(row, ("IconBg_" + std::to_string(k + 1)).c_str());
        const json& reward = ZUVORecordField(entry, std::to_string(k).c_str());
        slot->setVisible(reward.is_object());
        if (!reward.is_object())
            continue;
        // For an equipment piece `count` is a record with the id in eid, so no amount is passed;
        // for another item it is the number itself.
        const int64_t item = ZUVORecordWhole(reward, "itemid", Whole::Floor);
        if (item == ZUVOItemId::Equipment)
            ZUVOCreateProp(slot.get(), ZUVORecordWhole(ZUVORecordField(reward, "count"), "eid", Whole::Floor), nullptr);
        else
            ZUVOCreateProp(slot.get(), item, ZUVORecordWhole(reward, "count", Whole::Floor));
        setText(slot, "number", "");
    }
}

// Follows the path of the level claim, but tests isEnabled, because setLClay greys the button with
// setEnabled rather than by its touch state.
void GiftPayPage::claim(int64_t pay, ui::Widget* button)
{
    if (!owner || !button->isEnabled())
        return;
    Activity_gift* container = owner;
    ZUVOCall("getPayGiftReward", json::array({pay}).dump()).send(container, [container, button](const ServerResponse& reply) {
        const Reply payload = reply[2];
        const Reply row = payload[3];
        if (!row.isObject())
            throw engine::GameError(row.path() + ": the recharge gifts are no record");
        const auto rewards = ZUVOReadGiftRewards(payload[2]);
        // This handler does not call drawRow, so the pressed row is switched to its stamp by hand,
        // after the reply has been read.
        button->setVisible(false);
        if (auto stamp = button->parent() ? button->parent()->getChildByName("Image_48") : nullptr)
            stamp->setVisible(true);
        const GiftPaid paid = ZUVOBookGiftRewards(rewards);
        if (auto root = ZUVORootLayer())
            root->addPromptBox(paid.lines);
        ZUVORefreshEquipment();
        container->patchRow(20, row.json());
        redrawMarks();
    });
}
