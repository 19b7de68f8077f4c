/*
 * Builds four hub pages that load a layout, fill in a few texts or images and, on two of them,
 * wire buttons that lead to other screens. The helpers in activity turn timestamps into a notice
 * text and a count of days, which Activity_4 and Activity_Jiban display. Activity_Jiban and
 * ExchangeRealLayer reach the main screen through ZUVOMainScreen and the hub through rootLayer;
 * both are looked up at the tap, so a button does nothing when its target is gone.
 */
#include "Layer/ActivityLayer/NoticePages.h"

#include <algorithm>
#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/ActivityLayer/ActivityLayer.h"
#include "Layer/ActivityLayer/ActivityRecords.h"
#include "Layer/MainScreen.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORewards.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/LayoutReader.h"
#include "ui/Text.h"

using nlohmann::json;
using engine::Ptr;

namespace activity {

// Days 1 to 8 map to the texts ID2259 to ID2266, so day 3 reads ID2261. Anything later gets the
// single text ID2251.
std::string dayNoticeText(int64_t days)
{
    if (days > 8)
        return ZUVOGetLanguage("ID2251");
    // The first day has no text of its own: it reads as day 1.
    days = std::max<int64_t>(days, 1);
    return ZUVOGetLanguage("ID2267") + "：" + ZUVOGetLanguage("ID" + std::to_string(2258 + days));
}

// Rounds up, so a day that has begun counts whole: 90000 seconds left give 1 + 1 = 2, exactly
// 86400 give 1. Testing the remainder avoids adding to the difference, which could overflow.
int64_t bondDaysLeft(int64_t endts, int64_t ts)
{
    if (endts == 0)
        return 7;
    if (endts <= ts)
        return 0;
    const int64_t left = ZUVOSubCounts(endts, ts);
    return left / 86400 + (left % 86400 != 0);
}

} // namespace activity

Ptr<Activity_4> Activity_4::create(const json& definition)
{
    auto page = std::make_shared<Activity_4>();
    page->layout_ = ui::loadLayout("ActivityUI_4.json");
    page->addChild(page->layout_);
    const int64_t start = ZUVORecordWhole(definition, "startts", Whole::Floor);
    // Whole days since the start: 2.5 days give 2. Floor puts a time just before the start at -1,
    // which dayNoticeText then raises to 1.
    const int64_t days = static_cast<int64_t>(std::floor(static_cast<double>(ZUVOSubCounts(User::getInstance().ts, start)) / 86400.0));
    if (auto label = ui::findByTag<ui::Text>(page->layout_, 1107))
        label->setString(activity::dayNoticeText(days));
    return page;
}

Ptr<Activity_DoubleCopper> Activity_DoubleCopper::create()
{
    auto page = std::make_shared<Activity_DoubleCopper>();
    page->addChild(ui::loadLayout("Activity_DoubleCopper.json"));
    return page;
}

Ptr<Activity_Jiban> Activity_Jiban::create()
{
    auto page = std::make_shared<Activity_Jiban>();
    // build takes shared_from_this, which works only once a shared pointer owns the page, so it
    // cannot move into the constructor.
    page->build();
    return page;
}

void Activity_Jiban::build()
{
    layout_ = ui::loadLayout("ActivityJiban.json");
    addChild(layout_);
    auto panel = ui::requireByTag<ui::Widget>(layout_, 2000109987);
    const json* definition = ZUVOActivityDefinition(34);
    // A missing definition gives 0, which bondDaysLeft reads as no end and answers with 7.
    const int64_t end = definition ? ZUVORecordWhole(*definition, "endts", Whole::Floor) : 0;
    const int64_t days = activity::bondDaysLeft(end, User::getInstance().ts);
    if (auto image = ui::findByName<ui::ImageView>(panel, "ImageDay")) {
        image->setVisible(days >= 1);
        // The picture name is held to 7 at most, so 10 days left load text_huodong_7tian.png.
        if (days >= 1)
            image->loadTexture("text_huodong_" + std::to_string(std::min<int64_t>(days, 7)) + "tian.png");
    }
    std::weak_ptr<Activity_Jiban> weak = std::static_pointer_cast<Activity_Jiban>(shared_from_this());
    const int generals[3] = {54, 135, 136};
    // Tags 1 to 3 lead to the tavern index, the hub and the arena index; tags 4 to 6 open the card
    // of a general. A layout may lack some of these buttons.
    for (int tag = 1; tag <= 6; ++tag) {
        auto button = ui::findByTag<ui::Widget>(panel, tag);
        if (!button)
            continue;
        // generals is captured by copy, since the local array is gone by the time of a tap.
        zuvo_ui::onRelease(button, [weak, tag, generals] {
            auto main = ZUVOMainScreen();
            auto self = weak.lock();
            if (!main || !self)
                return;
            if (tag == 1)
                main->gotoIndex(ZUVO_OpenIndex::JiuGuan);
            else if (tag == 2) {
                if (auto hub = self->rootLayer.lock())
                    hub->setTop(1);
            } else if (tag == 3)
                main->gotoIndex(ZUVO_OpenIndex::PKChang);
            else {
                // Tag 4 takes the first entry, so tag 5 opens general 135.
                const int id = generals[tag - 4];
                const auto* row = configures::designRow("cfg_partner", id);
                // Without a table row or a rare value the card opens with rarity 1.
                const json rare = row && row->number("rare") ? json(*row->number("rare")) : json(1);
                ZUVOOpenPopup("Cardface", {.id = nullptr, .data = ZUVOGetPartnerInfoByIdAndRare(id, rare)});
            }
        });
    }
}

Ptr<ExchangeRealLayer> ExchangeRealLayer::create()
{
    auto page = std::make_shared<ExchangeRealLayer>();
    page->build();
    return page;
}

void ExchangeRealLayer::build()
{
    layout_ = ui::loadLayout("ExchangeRealUI.json");
    addChild(layout_);
    auto panel = ui::requireByName<ui::Widget>(layout_, "Panel_2");
    if (auto help = ui::findByName<ui::Widget>(panel, "Button_help"))
        zuvo_ui::onRelease(help, [] {
            const auto* lines = configures::designRow("cfg_help", "HID42");
            if (auto main = ZUVOMainScreen(); main && lines)
                main->showHelpLayer(ZUVOGetLanguage("ID8070"), json(lines->lines()));
        });
    auto cell = ui::requireByName<ui::Widget>(panel, "TableCell");
    cell->setVisible(false);
    struct Row {
        int item;
        const char* name;
        const char* desc;
    };
    // The order is tied to go, which receives the index plus 1 and picks the target by that
    // number.
    static const Row rows[4] = {{40001, "恭", "通过春节兑换活动获得"},
                                {40002, "喜", "通过游戏分享活动获得"},
                                {40003, "发", "通过春节福袋开出"},
                                {40004, "财", "通过春节充值活动获得"}};
    std::weak_ptr<ExchangeRealLayer> weak = std::static_pointer_cast<ExchangeRealLayer>(shared_from_this());
    for (int i = 0; i < 4; ++i) {
        auto row = cell->clone();
        row->setVisible(true);
        // Rows stack downwards from the hidden template, 112 apart: the first lies exactly on it,
        // the third 224 below.
        row->setPosition({cell->getPositionX(), cell->getPositionY() - 112.0f * static_cast<float>(i)});
        panel->addChild(row);
        if (auto icon = ui::findByName<ui::Widget>(row, "ItemCell"))
            ZUVOCreateProp(icon.get(), rows[i].item, nullptr);
        if (auto name = ui::findByName<ui::Text>(row, "Name"))
            name->setString(std::string("\"") + rows[i].name + "\"字");
        if (auto desc = ui::findByName<ui::Text>(row, "Des"))
            desc->setString(rows[i].desc);
        if (auto go = ui::findByName<ui::Widget>(row, "Button_Go")) {
            go->setTag(i + 1);
            ZUVOButtonAddText(ZUVOGetLanguage("ID8067"), go.get());
            // The page owns the button through its layout, so a strong pointer here would keep the
            // page alive for good.
            zuvo_ui::onRelease(go, [weak, i] {
                if (auto self = weak.lock())
                    self->go(i + 1);
            });
        }
    }
}

// Row 3 goes to the map screen and needs no hub. The other rows open a hub tab by its place in the
// strip.
void ExchangeRealLayer::go(int row)
{
    if (row == 3) {
        if (auto main = ZUVOMainScreen())
            main->gotoIndex(ZUVO_OpenIndex::MapCopy);
        return;
    }
    // Holding the hub here keeps it alive until initlay returns.
    auto hub = rootLayer.lock();
    if (!hub)
        return;
    // Places count from 1: row 1 opens the 2nd tab, row 2 the 5th and row 4 the 3rd. A reordered
    // strip changes where these buttons lead.
    const size_t position = row == 1 ? 2 : row == 2 ? 5 : 3;
    const auto& strip = hub->scrollImageData();
    // No tab at that place, or a gift tab there: the button leads nowhere.
    if (position > strip.size() || strip[position - 1].isGift)
        return;
    hub->initlay(strip[position - 1].tag, false);
}
