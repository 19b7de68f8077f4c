/*
 * Fills widgets that already exist in a loaded layout with another player's data, finding the
 * parts by name. fillPlayerRow() drives the rest for a list row: it sets the texts, then calls
 * fillBadge() for the cups, fillResource() for the loot and jobPicture() for the job mark. Nothing
 * is stored here, so whatever a later touch needs is copied into its handler. Null troops, cups or
 * amount are shown as zero.
 */
#include "Layer/PlunderLayer/LueDuoRows.h"

#include "Configures/DesignTables.h"
#include "Layer/PlunderLayer/MilitaryRank.h"
#include "Layer/Shared/PanelParts.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Text.h"

using engine::Ptr;

namespace lueduo {

namespace {

// A kind with a fraction is rounded down, so 2.7 is handled as kind 2.
int64_t kindOf(const nlohmann::json& kind) { return ZUVOWholeOr(kind, Whole::Floor); }

void setText(const Ptr<ui::Widget>& row, const char* name, const std::string& text)
{
    ui::requireByName<ui::Text>(row, name)->setString(text);
}

} // namespace

std::string markerPicture(int64_t kind)
{
    switch (kind) {
    case 1: return "icon_zhengzhan_lan.png";
    case 512: return "icon_zhengzhan_lv.png";
    default: return "icon_zhengzhan_hong.png";
    }
}

std::string jobPicture(int64_t job)
{
    switch (job) {
    case 2: return "icon_zhiye_gong.png";
    case 3: return "icon_zhiye_fa.png";
    default: return "icon_zhiye_jian.png";
    }
}

void fillBadge(const Ptr<ui::Widget>& under, double cups)
{
    auto cup = ui::requireByName<ui::ImageView>(under, "ImageCup");
    camp::showRankBadge(cup, ui::requireByName<ui::ImageView>(cup, "ImageFlag"), cups);
}

// A widget that is not an image is left untouched. The scale is 0.4 in rows for every kind; on the
// map kind 1 keeps 0.4 and, for example, kind 512 gets 0.5.
void fillResource(const Ptr<ui::Widget>& widget, const nlohmann::json& kind, bool onMap)
{
    auto picture = std::dynamic_pointer_cast<ui::ImageView>(widget);
    if (!picture)
        return;
    // Coins and rows with a picture of their own show their icon; food, whose
    // row has none, and kinds the item table lacks show their loot picture.
    const int64_t number = kindOf(kind);
    const bool icon = number == 1 || number == 2 || configures::designRow("cfg_item", number);
    std::string file = icon ? ZUVOGetItemIconStr(kind) : "";
    // A bare ".png" is an icon name with nothing before the extension, so it counts as no icon,
    // just like an empty string.
    if (file.empty() || file == ".png")
        file = camp::resultPicture(kind);
    picture->loadTexture(file);
    picture->setScale(!onMap || number == 1 ? 0.4f : 0.5f);
    picture->setTouchEnabled(true);
    const std::string id = std::to_string(number);
    // The id and file name are captured by value because the touch comes long after this call has
    // returned.
    picture->addTouchEventListener([id, file](ui::Widget* sender, ui::TouchEventType) { ExplainBoxButton(sender, id, file); });
}

void fillPlayerRow(const Ptr<ui::Widget>& row, size_t i, const PlayerRow& player)
{
    // Rows count from 0, so the first row takes the "01" background with the brown clouds and the
    // second the "02" background with the lighter ones.
    const bool even = i % 2 == 0;
    auto bg = ui::requireByName<ui::ImageView>(row, "ImageBg");
    bg->loadTexture(even ? "table_text_bg_01.png" : "table_text_bg_02.png");
    for (const char* cloud : {"ImageCloud1", "ImageCloud2"})
        ui::requireByName<ui::Widget>(row, cloud)->setColor(even ? engine::Color3B{139, 101, 63} : engine::Color3B{191, 128, 12});
    setText(row, "LabelName", player.name);
    setText(row, "LabelTroops", serverText(player.troops.is_null() ? nlohmann::json(0) : player.troops));
    setText(row, "LabelPower", ZUVOGetStringByNumber(player.power));
    setText(row, "LabelCups", player.cups.is_null() ? "0" : serverText(player.cups));
    // The label above shows the cups as the server wrote them, while the badge needs them as a
    // number.
    fillBadge(row, ZUVONumberOr(player.cups));

    auto resource = ui::requireByName<ui::Widget>(row, "ImageRes");
    fillResource(resource, player.kind, false);
    ui::requireByName<ui::Widget>(resource, "ImageResMark")->setVisible(false);
    setText(resource, "LabelRes", player.amount.is_null() ? "0" : serverText(player.amount));

    auto head = ui::requireByName<ui::ImageView>(row, "ImageHead");
    // Only pictures 1 to 3 are asked for. Job 0 or 7 falls back to head 1, which agrees with the
    // default of jobPicture().
    head->loadTexture("role_tou_" + std::to_string(player.job >= 1 && player.job <= 3 ? player.job : 1) + ".png");
    head->setScale(0.8f);
    head->setTouchEnabled(true);
    // Copied out because player is only a reference and may be gone when the head is touched.
    const int64_t uid = player.uid;
    zuvo_ui::onClose(head, [uid] {
        ZUVOOpenPopup("showInformationLayer", {.id = uid});
    });
    ui::requireByName<ui::ImageView>(row, "ImageJob")->loadTexture(jobPicture(player.job));
    const std::string level = ZUVOFormatText("LV. %d", {static_cast<long long>(player.level)});
    setText(row, "LabelLv1", level);
    setText(row, "LabelLv2", level);
}

} // namespace lueduo
