/*
 * Lays out four reward cells, each filled from one row of cfg_guildwar. build() pairs the cells
 * with row keys, fill() shows up to three rewards per cell, and rewardPicture() turns a reward id
 * into a picture name and tells equipment from items. That distinction decides whether a count is
 * shown.
 */
#include "Layer/GuildWarLayer/CvcReward.h"

#include <tuple>

#include "Configures/DesignTables.h"
#include "Layer/Shared/SociatyKit.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOIcons.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

engine::Ptr<CvcReward> CvcReward::create()
{
    auto popup = std::make_shared<CvcReward>();
    popup->build();
    return popup;
}

std::optional<std::string> CvcReward::rewardPicture(int64_t id, bool& equipment)
{
    equipment = false;
    // Equipment is looked up first, so an id present in both tables counts as equipment. The flag
    // is reset before the lookup, so the caller never sees a stale value.
    if (const auto* equip = configures::designRow("cfg_equip", id)) {
        equipment = true;
        return equip->text("picindex").value_or("") + ".png";
    }
    const auto* item = configures::designRow("cfg_item", id);
    if (!item)
        return std::nullopt;
    // A missing, empty or "0" picindex means the item has no picture of its own, and the id then
    // selects one below. Ids without a case of their own use their last three digits: 12345 asks
    // for head picture 345.
    const std::string pic = item->text("picindex").value_or("0");
    if (!pic.empty() && pic != "0")
        return pic + ".png";
    switch (id) {
    case 1:
    case 2: return "icon_" + std::to_string(id) + ".png";
    case 5: return "icon_exp.png";
    case 7: return "icon_rongyuzhi.png";
    case 80005: return "icon_liangcao.png";
    default: return ZUVOGetHeadPicStrByIndexOrId(id % 1000);
    }
}

void CvcReward::build()
{
    auto root = ui::loadLayout("CvcReward.json");
    addChild(root);
    // The row keys do not follow the cell order: within each panel the first cell takes the higher
    // key.
    const std::tuple<const char*, const char*, const char*> cells[] = {
        {"ImageBgWin", "ImageCell1", "2"}, {"ImageBgWin", "ImageCell2", "1"},
        {"ImageBgLost", "ImageCell1", "4"}, {"ImageBgLost", "ImageCell2", "3"}};
    for (const auto& [panel, cell, row] : cells)
        fill(ui::requireByName<ui::Widget>(ui::requireByName<ui::Widget>(root, panel), cell), row);
    auto weak = weakSelf<CvcReward>();
    zuvo_ui::onRelease(ui::findByName<ui::Widget>(root, "closeOK"), [weak] {
        if (auto self = weak.lock())
            self->removeFromParent();
    }, {.sound = ZUVO_Sound::faceclose});
}

void CvcReward::fill(const engine::Ptr<engine::Node>& cell, const char* rowKey)
{
    const auto* row = configures::designRow("cfg_guildwar", rowKey);
    // Everything is hidden before the row is checked, so a missing row leaves an empty cell and
    // unused slots do not show the layout's placeholders.
    for (int n = 1; n <= 3; ++n)
        for (const char* part : {"ImageIcon", "LabelNumX", "LabelNum"})
            if (auto node = ui::findByName<ui::Widget>(cell, part + std::to_string(n)))
                node->setVisible(false);
    if (!row)
        return;
    for (int n = 1; n <= 3; ++n) {
        const int64_t id = row->number("item" + std::to_string(n)).value_or(0);
        // The first empty slot ends the list: with items 5, 0 and 7 only the first is shown. An id
        // without a picture, by contrast, skips just its own slot.
        if (id == 0)
            break;
        bool equipment = false;
        auto picture = rewardPicture(id, equipment);
        auto icon = ui::findByName<ui::ImageView>(cell, "ImageIcon" + std::to_string(n));
        if (!picture || !icon)
            continue;
        icon->loadTexture(*picture);
        const float height = icon->getContentSize().height;
        // Scales the icon to a height of 30, so a picture 60 high gets 0.5. The check avoids
        // dividing by zero.
        if (height > 0)
            icon->setScale(30.f / height);
        icon->setVisible(true);
        icon->setTouchEnabled(true);
        // The event type is not looked at, so each touch event reaches ExplainBoxButton. The id
        // and file name are captured as copies because the listener outlives this loop.
        icon->addTouchEventListener([text = std::to_string(id), file = *picture](ui::Widget* w, ui::TouchEventType) {
            ExplainBoxButton(w, text, file);
        });
        // Equipment shows no count; its two labels stay hidden from the first loop.
        if (equipment)
            continue;
        const std::string count = std::to_string(row->number("num" + std::to_string(n)).value_or(0));
        sociaty::setLabel(cell, "LabelNum" + std::to_string(n), count);
        for (const char* part : {"LabelNumX", "LabelNum"})
            if (auto node = ui::findByName<ui::Widget>(cell, part + std::to_string(n)))
                node->setVisible(true);
    }
}
