/*
 * Lists the rewards of fifteen VIP levels and books those of the player's own level once the
 * server has answered a claim. While build draws the rows from cfg_vipfuli, it also gathers the
 * amounts of the player's level in rewards_ and soul_. claim books from these two members, so the
 * amounts are those read when the page was built, and the reply decides only which soul item is
 * meant.
 */
#include "Layer/ActivityLayer/Activity_6.h"

#include "Configures/DesignTables.h"
#include "Layer/ActivityLayer/GiftShopLines.h"
#include "Layer/Shared/GiftRewards.h"
#include "Layer/RootLayer.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Guard.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace {

// The table uses 3000 for soul fragments without saying which of the four kinds; soulItemOf
// settles that from the reply, so their amount is kept in soul_ and not in rewards_.
constexpr int64_t kSoulItem = 3000, kFame = 8;

std::string pictureOf(int64_t item)
{
    if (item == kFame)
        return "icon_shengwang.png";
    if (item == kSoulItem)
        return "icon_shenshou.png";
    return "icon_item_" + std::to_string(item) + ".png";
}

// The item id of the soul field the server names; only the player's four
// divine-beast fields are written.
std::optional<int64_t> soulItemOf(const std::string& field)
{
    // Names are compared exactly. An unknown one gives nullopt, and claim then books no soul
    // fragments.
    if (field == "soul1pcnt")
        return ZUVOItemId::Soul1;
    if (field == "soul2pcnt")
        return ZUVOItemId::Soul2;
    if (field == "soul3pcnt")
        return ZUVOItemId::Soul3;
    if (field == "soul4pcnt")
        return ZUVOItemId::Soul4;
    return std::nullopt;
}

} // namespace

Ptr<Activity_6> Activity_6::create()
{
    auto page = std::make_shared<Activity_6>();
    page->build();
    return page;
}

void Activity_6::build()
{
    auto layout = ui::loadLayout("ActivityUI_6.json");
    addChild(layout);
    list_ = ui::requireByTag<ui::ListView>(layout, kList);
    auto rowTemplate = ui::requireByTag<ui::Widget>(layout, kTemplate);
    // The template is part of the layout and would show as a row of its own; each clone is made
    // visible again below.
    rowTemplate->setVisible(false);
    // Read once for the whole page. A level outside 1 to 15, such as 0, highlights no row and
    // leaves rewards_ and soul_ empty.
    const int vip = User::getInstance().vip;
    for (int level = 1; level <= 15; ++level) {
        const auto* cfg = configures::designRow("cfg_vipfuli", level);
        auto row = rowTemplate->clone();
        row->setVisible(true);
        row->setTag(100 + level);
        if (auto back = std::dynamic_pointer_cast<ui::ImageView>(row))
            back->loadTexture(level == vip ? "table_vipfuli_02.jpg" : "table_vipfuli.jpg");
        if (auto label = ui::findByTag<ui::Text>(row, kLevel))
            label->setString(std::to_string(level));
        // A level without a table row is still listed, with its slots empty. kSlot + k gives the
        // slot tags 11 to 14.
        for (int k = 1; cfg && k <= 4; ++k) {
            const int64_t item = cfg->number("item" + std::to_string(k)).value_or(0);
            const int64_t count = cfg->number("count" + std::to_string(k)).value_or(0);
            auto slot = ui::findByTag<ui::Widget>(row, kSlot + k);
            if (!slot || item == 0)
                continue;
            auto cell = ZUVOShopIcon(pictureOf(item), ZUVOShopCount(count),
                                     item == kSoulItem ? ZUVOGetLanguage("ID2268") : giftItemName(item));
            cell->setPosition({slot->getContentSize().width / 2, slot->getContentSize().height / 2});
            slot->addChild(cell);
            if (level != vip)
                continue;
            // Slots with the same item add up: 5 and 10 of one id are booked as 15.
            if (item == kSoulItem)
                soul_ = soul_.value_or(0) + count;
            else
                rewards_[item] = ZUVOAddCounts(rewards_[item], count);
        }
        list_->pushBackCustomItem(row);
    }
    list_->refreshView();
    auto weak = weakSelf<Activity_6>();
    if (auto button = ui::findByTag<ui::Widget>(layout, kClaim))
        zuvo_ui::onRelease(button, [weak] {
            ZUVOPlaySoundId(ZUVO_Sound::faceclose);
            if (auto self = weak.lock())
                self->claim();
        });
}

void Activity_6::claim()
{
    ZUVOCall("getAct10Vip", "[]").send(this, [this](const ServerResponse& reply) {
        const Reply payload = reply[2];
        // A missing or non-string field counts as empty, so the soul fragments are passed over
        // while the ordinary rewards are still booked.
        const std::string field = payload.has(4) && payload[4].json().is_string() ? payload[4].json().get<std::string>() : "";
        std::vector<std::string> lines;
        for (const auto& [item, count] : rewards_) {
            ZUVOItemDeduct(item, count);
            lines.push_back(giftCountLine(item, count));
        }
        if (soul_ && !field.empty())
            if (const auto item = soulItemOf(field)) {
                ZUVOItemDeduct(*item, *soul_);
                lines.push_back(ZUVOGotLine(std::to_string(*soul_), ZUVOGetLanguage("ID2268")));
            }
        // Once after all bookings, so the refresh covers the soul fragments too.
        ZUVORefreshItem();
        if (auto root = ZUVORootLayer())
            root->addPromptBox(lines);
    });
}
