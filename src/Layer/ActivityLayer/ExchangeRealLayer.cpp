/*
 * Builds four fixed rows out of one template cell, each with an item, a name, a hint where the
 * item is found and a button. The contents of the rows stand in the code and do not come from the
 * server. A button passes its row number, 1 to 4, to go(), which opens the map screen or another
 * tab of the hub.
 */
#include "Layer/ActivityLayer/ExchangeRealLayer.h"

#include <algorithm>
#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/ActivityLayer/ActivityLayer.h"
#include "Layer/Shared/ActivityRecords.h"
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
    // The help opens only when both the main screen and the help row exist; otherwise a press does
    // nothing.
    if (auto help = ui::findByName<ui::Widget>(panel, "Button_help"))
        zuvo_ui::onRelease(help, [] {
            const auto* lines = configures::designRow("cfg_help", "HID42");
            if (auto main = ZUVOMainScreen(); main && lines)
                main->showHelpLayer(ZUVOGetLanguage("ID8070"), json(lines->lines()));
        });
    // The template is hidden but stays in the panel, since the rows are cloned from it and placed
    // relative to it.
    auto cell = ui::requireByName<ui::Widget>(panel, "TableCell");
    cell->setVisible(false);
    struct Row {
        int item;
        const char* name;
        const char* desc;
    };
    static const Row rows[4] = {{40001, "恭", "通过春节兑换活动获得"},
                                {40002, "喜", "通过游戏分享活动获得"},
                                {40003, "发", "通过春节福袋开出"},
                                {40004, "财", "通过春节充值活动获得"}};
    auto weak = weakSelf<ExchangeRealLayer>();
    for (int i = 0; i < 4; ++i) {
        auto row = cell->clone();
        row->setVisible(true);
        // Each row sits 112 below the one before, and the first lies exactly on the template: the
        // third, with i at 2, is 224 lower.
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
            // The index is copied into the handler, since the loop variable is gone by the time of
            // a press; rows are counted from 1 from here on.
            zuvo_ui::onRelease(go, [weak, i] {
                if (auto self = weak.lock())
                    self->go(i + 1);
            });
        }
    }
}

void ExchangeRealLayer::go(int row)
{
    if (row == 3) {
        if (auto main = ZUVOMainScreen())
            main->gotoIndex(ZUVO_OpenIndex::MapCopy);
        return;
    }
    // The hub is held weakly, so a page without a living hub ignores the press.
    auto hub = rootLayer.lock();
    if (!hub)
        return;
    // These are places in the hub's tab strip counted from 1, not activity ids: row 1 goes to
    // place 2, row 2 to place 5 and row 4 to place 3. A new order of the strip therefore changes
    // where the buttons lead. With only four tabs, row 2 does nothing.
    const size_t position = row == 1 ? 2 : row == 2 ? 5 : 3;
    const auto& strip = hub->scrollImageData();
    // No tab at that place, or a gift tab there: the button leads nowhere.
    if (position > strip.size() || strip[position - 1].isGift)
        return;
    hub->initlay(strip[position - 1].tag, false);
}
