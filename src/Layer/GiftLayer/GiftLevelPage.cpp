/*
 * Shows a three-row window of the level gifts in the hub's record and claims one from the server.
 * drawRow works out which gifts are in view and hands them to setgrowface, which fills a row and
 * stores the gift's level as the button's tag. A release reads that tag and calls claim; the reply
 * brings a new record, which goes to the container and straight back into drawRow. The row widgets
 * in grow_lay are kept between draws, so a row can stand for a different gift after a redraw.
 */
#include "Layer/GiftLayer/GiftLevelPage.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/Shared/GiftRewards.h"
#include "Layer/GiftLayer/GiftRules.h"
#include "Layer/GiftLayer/GiftTabParts.h"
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

void GiftLevelPage::drawRow(const json& record)
{
    auto panel = ui::requireByTag<ui::Widget>(layout, kPanelTag);
    auto scroll = ui::requireByName<ui::ScrollView>(panel, "ScrollView");
    auto tmpl = ui::requireByName<ui::Widget>(scroll, "lay");
    tmpl->setVisible(false);
    const json& list = ZUVORecordField(record, "giftArray");
    // entries and levels are filled in step: window position p means levels[p - 1] and entries[p -
    // 1], so neither may be filtered without the other.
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
    // Rows are cloned on the first draw and reused later, so their release handlers are attached
    // once. The handler reads the tag at the time of the release because setgrowface changes it
    // with the gift shown.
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
    gifts::stackRows(scroll, grow_lay, kRows, tmpl->getContentSize().height);
    scroll->jumpToTop();
    for (int i = 0; i < kRows; ++i) {
        // start_ counts from 1: with start_ 4 the rows take positions 4, 5 and 6, which are
        // entries 3, 4 and 5. With two gifts in the list start_ is 1 and the third row is hidden.
        const size_t position = static_cast<size_t>(start_ + i);
        const bool has = position >= 1 && position <= entries.size();
        grow_lay[static_cast<size_t>(i)]->setVisible(has);
        if (has)
            setgrowface(grow_lay[static_cast<size_t>(i)], entries[position - 1], claimed);
    }
}

void GiftLevelPage::setgrowface(const engine::Ptr<ui::Widget>& row, const json& entry, const std::vector<int64_t>& claimed)
{
    const int64_t lv = ZUVORecordWhole(entry, "lv", Whole::Floor);
    gifts::setText(row, "text_", ZUVOFormatText(ZUVOGetLanguage("ID3324"), {lv}));
    // The touch handler outlives this call, so it holds its own copy of the id; icon is kept as a
    // bare pointer and must stay a string literal or something as long-lived.
    auto fill = [&](const char* slotName, int64_t item, int64_t amount, const char* icon) {
        auto slot = ui::requireByName<ui::ImageView>(row, slotName);
        slot->setVisible(true);
        slot->loadTexture(ZUVOGetItemBgStr(item));
        gifts::setText(slot, "number", std::to_string(amount));
        ZUVOCreateProp(slot.get(), item, amount);
        const std::string id = std::to_string(item);
        slot->setTouchEnabled(true);
        slot->addTouchEventListener([id, icon](ui::Widget* sender, ui::TouchEventType) { ExplainBoxButton(sender, id, icon); });
    };
    fill("IconBg_1", ZUVOItemId::Diamond, ZUVORecordWhole(entry, "ug", Whole::Floor), "icon_yuanbao_BIG.png");
    fill("IconBg_2", ZUVOItemId::Coin, ZUVORecordWhole(entry, "ucoin", Whole::Floor), "icon_tongqian_BIG.png");
    auto third = ui::requireByName<ui::ImageView>(row, "IconBg_3");
    const int64_t item = ZUVORecordWhole(entry, "itemid", Whole::Floor);
    third->setVisible(item != 0);
    if (item == ZUVOItemId::Equipment) {
        // For equipment the count field is a record holding the piece's eid, not a number, and the
        // piece's name takes the place of the amount. Without a design row the star falls to 0,
        // the picture to 0.png and the name to empty text.
        const int64_t eid = ZUVORecordWhole(ZUVORecordField(entry, "count"), "eid", Whole::Floor);
        const auto* equip = configures::designRow("cfg_equip", eid);
        third->loadTexture(ZUVOGetEquipmentBgStr(json{{"star", equip ? equip->number("star").value_or(0) : 0}}));
        auto icon = ui::requireByName<ui::ImageView>(third, "Icon");
        icon->loadTexture(std::to_string(equip ? equip->number("picindex").value_or(0) : 0) + ".png");
        icon->setScale(1);
        gifts::setText(third, "number", equip ? equip->text("ename").value_or("") : "");
        ZUVOCreateProp(third.get(), eid, nullptr);
    } else if (item != 0) {
        const auto* row3 = configures::designRow("cfg_item", item);
        third->loadTexture(ZUVOGetItemBgStr(item));
        auto icon = ui::requireByName<ui::ImageView>(third, "Icon");
        icon->loadTexture(std::to_string(row3 ? row3->number("picindex").value_or(0) : 0) + ".png");
        icon->setScale(0.8f);
        const int64_t amount = ZUVORecordWhole(entry, "itemamount", Whole::Floor);
        gifts::setText(third, "number", std::to_string(amount));
        ZUVOCreateProp(third.get(), item, amount);
    }
    ui::requireByName<ui::Widget>(row, "IconBg_4")->setVisible(false);

    auto button = ui::requireByName<ui::Button>(row, "Button_lq");
    auto stamp = ui::requireByName<ui::Widget>(row, "Image_48");
    button->setTag(lv);
    ZUVOButtonAddText(ZUVOGetLanguage("ID2077"), button.get());
    // A claimed gift swaps its button for the stamp; an unclaimed one above the player's level
    // keeps a button that can't be touched. With ulv 12 and level 5 claimed, 5 shows the stamp, 10
    // a live button and 15 a dead one.
    const bool done = gifts::contains(claimed, lv);
    button->setVisible(!done);
    stamp->setVisible(done);
    const bool reached = User::getInstance().ulv >= lv;
    button->setTouchEnabled(reached);
    if (reached)
        button->loadTextures("btn_diamond_01.png", "btn_diamond_02.png", "btn_diamond_an.png");
    else
        button->loadTextures("btn_diamond_an.png", "btn_diamond_an.png", "btn_diamond_an.png");
}

// The touch state set by setgrowface doubles as the check that the level is reached, so an
// unreached gift sends nothing. In the reply's payload, slot 2 is the reward and slot 3 the new
// gift record; both are read and checked before the screen or stored data changes, so a malformed
// one throws with nothing half applied.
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
        // count follows the kind of item: a record for equipment, a whole number for other items,
        // null when there is no third reward.
        json count;
        if (item == ZUVOItemId::Equipment) {
            if (!reward["count"].isObject())
                throw engine::GameError(reward["count"].path() + ": the equipment piece is no record");
            count = reward["count"].json();
        } else if (item != 0) {
            count = reward["count"].asInt();
        }
        button->setVisible(false);
        if (auto stamp = button->parent() ? button->parent()->getChildByName("Image_48") : nullptr)
            stamp->setVisible(true);
        container->patchRow(3, row.json());
        // This may move the window and give the clicked row another gift, so the prompt lines
        // below are built from the values read out of the reply, not from the row.
        drawRow(row.json());
        std::vector<std::string> lines;
        TopBar* top = ZUVOTopLayer();
        if (ug != 0) {
            // Without a top bar the prompt line is still added.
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
        gifts::redrawMarks();
    });
}
