/*
 * Fills the widgets that show a military rank and its rewards, and picks picture files for item
 * ids. The rank box draws on the cup total and the rank. The reward box reads the rank's
 * cfg_giftcup row and takes its pictures from the same lookup that serves loot items. Nothing is
 * kept between calls; widgets are found by name and overwritten.
 */
#include "Layer/PlunderLayer/MilitaryRank.h"

#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/Shared/PanelParts.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

namespace camp {

namespace {

int64_t idOf(const nlohmann::json& itemId) { return ZUVOWholeOr(itemId, Whole::Floor); }

} // namespace

std::string rankTitlePicture(int rank)
{
    // Two digits with a leading zero: rank 7 gives text_junxian_007.png, rank 12 gives
    // text_junxian_012.png.
    char name[40];
    std::snprintf(name, sizeof name, "text_junxian_0%02d.png", rank);
    return name;
}

std::string resultPicture(const nlohmann::json& itemId)
{
    const int64_t id = idOf(itemId);
    // An equip row without a picindex does not end the search; the id goes on to cfg_item and then
    // to the fixed ids.
    if (const auto* equip = configures::designRow("cfg_equip", id))
        if (auto pic = equip->text("picindex"))
            return *pic + ".png";
    // Here a picindex of "0" counts as no picture, so such an item falls through to the switch.
    if (const auto* item = configures::designRow("cfg_item", id))
        if (auto pic = item->text("picindex"); pic && *pic != "0")
            return *pic + ".png";
    switch (id) {
    case 1: return "icon_1.png";
    case 2: return "icon_2.png";
    case 5: return "icon_exp.png";
    case 7: return "icon_rongyuzhi.png";
    case 80005: return "icon_liangcao.png";
    // Only the last three digits count, so 80012 asks for head 12; an unknown head gives an empty
    // name.
    default: return ZUVOGetHeadPicStrByIndexOrId(id % 1000).value_or("");
    }
}

void fillRankBox(const engine::Ptr<ui::Widget>& box, double cups, int rank, const std::string& label)
{
    auto cup = ui::requireByName<ui::ImageView>(box, "ImageCup");
    showRankBadge(cup, ui::requireByName<ui::ImageView>(cup, "ImageFlag"), cups);
    ui::requireByName<ui::Text>(box, "LabelCup")->setString(label);
    ui::requireByName<ui::ImageView>(box, "ImageTitle")->loadTexture(rankTitlePicture(rank));
}

void fillRankRewards(const engine::Ptr<ui::Widget>& box, int rank)
{
    const auto* row = configures::designRow("cfg_giftcup", static_cast<int64_t>(rank));
    auto none = ui::requireByName<ui::Text>(box, "LabelNone");
    none->setVisible(rank == 1);
    if (rank == 1)
        none->setString(ZUVOGetLanguage("ID2310"));
    // A missing row or field reads as 0, which hides the slot below.
    auto number = [row](const char* field) { return row ? static_cast<int64_t>(row->number(field).value_or(0)) : 0; };
    struct Slot {
        int64_t item, amount;
        bool shown;
    };
    // Diamonds (2) and coins (1) show by amount, the two items by id.
    const Slot slots[] = {{2, number("ug"), number("ug") > 0},
                          {1, number("coin"), number("coin") > 0},
                          {number("item1"), number("num1"), number("item1") != 0},
                          {number("item2"), number("num2"), number("item2") != 0}};
    for (int i = 1; i <= 4; ++i) {
        const Slot& s = slots[i - 1];
        const bool shown = rank != 1 && s.shown;
        auto picture = ui::requireByName<ui::ImageView>(box, "ImageItem" + std::to_string(i));
        auto amount = ui::requireByName<ui::Text>(box, "LabelNum" + std::to_string(i));
        picture->setVisible(shown);
        amount->setVisible(shown);
        if (!shown)
            continue;
        const std::string file = resultPicture(s.item);
        picture->loadTexture(file);
        picture->setScale(s.item == 1 || s.item == 2 ? 0.6f : ZUVOGetItemIconScale(s.item));
        picture->setTouchEnabled(true);
        const std::string id = std::to_string(s.item);
        // The listener holds its own copies, because the slots are gone when a touch comes.
        picture->addTouchEventListener([id, file](ui::Widget* sender, ui::TouchEventType) { ExplainBoxButton(sender, id, file); });
        amount->setString(std::to_string(s.amount));
    }
}

} // namespace camp
