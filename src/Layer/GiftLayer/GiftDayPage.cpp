/*
 * Shows a window of the day gifts as rows in a scroll view and places the current day's row at the
 * top where it can. drawRow keeps a pool of cloned rows that grows but does not shrink, with gids_
 * and shownEntries_ holding one element per row at the same index. setKflay then fills each
 * visible row, redoing its contents only when the entry changed but its claim state on each call.
 * A press on a row sends the gid through the container's btnFunc.
 */
#include "Layer/GiftLayer/GiftDayPage.h"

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

void GiftDayPage::drawRow(const json& record)
{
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
    // The step is clamped before the cast so that a huge server value cannot change when narrowed
    // to int. gifts::dayWindow returns 1-based days.
    const gifts::DayWindow window = gifts::dayWindow(n, static_cast<int>(std::clamp<int64_t>(step, -1000000, 1000000)));
    // An empty window has last below first; without this test the negative difference would become
    // a huge size_t.
    const size_t count = window.last >= window.first ? static_cast<size_t>(window.last - window.first + 1) : 0;
    while (m_lays.size() < count) {
        auto row = tmpl->clone();
        scroll->addChild(row);
        const size_t index = m_lays.size();
        // The handler is attached once per pooled row, so it captures the index and looks up the
        // gid when pressed. That way a reused row sends the gid of the latest draw.
        zuvo_ui::onRelease(ui::requireByName<ui::Button>(row, "ButtonTake"), [this, index](ui::Widget* sender) {
            if (owner && sender->isEnabled() && index < gids_.size())
                owner->btnFunc(gids_[index]);
        }, {.feedback = false});
        m_lays.push_back(row);
        // A null never equals an entry object, so a new row gets its contents on the first
        // setKflay.
        shownEntries_.push_back(nullptr);
    }
    gids_.assign(m_lays.size(), gid);
    const float rowH = tmpl->getContentSize().height;
    gifts::stackRows(scroll, m_lays, count, rowH);
    for (size_t i = 0; i < m_lays.size(); ++i) {
        // Clones start hidden like the template, and pooled rows beyond count must be hidden again
        // after a longer list.
        m_lays[i]->setVisible(i < count);
        m_lays[i]->setTag(ZUVOWholeOr(json(gid), Whole::Floor));
        // Window days start at 1 and the list at 0. The index is not checked here, so the window
        // has to stay within the list's n entries.
        if (i < count)
            setKflay(i, list[static_cast<size_t>(window.first - 1) + i], step, startgift);
    }
    // Day step's row at the top, as far as the list allows.
    const float viewH = scroll->getContentSize().height;
    const float innerH = scroll->getInnerContainer()->getContentSize().height;
    const float k = static_cast<float>(std::max<int64_t>(0, step - window.first));
    // Starts from the position showing the top and moves up by k rows, stopping at 0, the bottom.
    // With a view of 372, an inner height of 1000 and rows of 100, k = 3 gives -328, while k = 8
    // would give 172 and is held at 0.
    scroll->setInnerContainerPosition({0, std::min(0.f, viewH - innerH + k * rowH)});
}

void GiftDayPage::setKflay(size_t index, const json& entry, int64_t step, int64_t startgift)
{
    const auto& row = m_lays[index];
    auto button = ui::requireByName<ui::Button>(row, "ButtonTake");
    auto stamp = ui::requireByName<ui::Widget>(row, "ImageYLQ");
    // Rows are reused, so the stamp and button are reset before the day's state is applied.
    stamp->setVisible(false);
    button->setVisible(false);
    button->setEnabled(true);
    button->setBright(true);
    const int64_t day = ZUVORecordWhole(entry, "day", Whole::Floor);
    // Guards the costly part only. The state below also depends on step and startgift, which can
    // change while the entry stays the same, so it stays outside this test.
    if (shownEntries_[index] != entry) {
        shownEntries_[index] = entry;
        gifts::setText(row, "LabelDay", "第" + std::to_string(day) + "天");
        ZUVOButtonAddText(ZUVOGetLanguage("ID2077"), button.get());
        for (int k = 1; k <= 3; ++k) {
            auto slot = ui::requireByTag<ui::ImageView>(row, k);
            const std::string item = ZUVORecordText(entry, ("item" + std::to_string(k)).c_str(), "0");
            const auto id = tryServerWhole(json(item), Whole::Floor);
            // Item "0" marks an empty slot; an id that is not a whole number hides the slot too.
            slot->setVisible(item != "0" && id);
            if (item == "0" || !id)
                continue;
            const int64_t amount = ZUVORecordWhole(entry, ("num" + std::to_string(k)).c_str(), Whole::Floor);
            auto picture = ui::requireByName<ui::ImageView>(slot, "ImageReward");
            ZUVOCreateProp(picture.get(), *id, amount);
            gifts::setText(slot, "LabelNum", std::to_string(amount));
            const auto* design = configures::designRow("cfg_item", *id);
            // Frame pictures are numbered one above the quality: quality 3 loads
            // table_equip_04.png, and an item without a design row loads table_equip_01.png.
            slot->loadTexture("table_equip_0" + std::to_string((design ? design->number("quality").value_or(0) : 0) + 1) + ".png");
            picture->setTouchEnabled(true);
            picture->addTouchEventListener([item](ui::Widget* sender, ui::TouchEventType) { ExplainBoxButton(sender, item); });
        }
    }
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
