/*
 * Shows the days an event has left as a picture and wires up to six buttons. Tags 1 and 3 lead to
 * other screens, tag 2 to another place in the hub, and tags 4 to 6 open a general's card. The end
 * is read once, while the page is built, so the picture does not change while the page stays open.
 */
#include "Layer/ActivityLayer/Activity_Jiban.h"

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

namespace activity {

// A started day counts as a whole one: 86400 seconds left give 1, 86401 give 2. An end at or
// before ts gives 0.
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

Ptr<Activity_Jiban> Activity_Jiban::create()
{
    auto page = std::make_shared<Activity_Jiban>();
    page->build();
    return page;
}

void Activity_Jiban::build()
{
    layout_ = ui::loadLayout("ActivityJiban.json");
    addChild(layout_);
    auto panel = ui::requireByTag<ui::Widget>(layout_, 2000109987);
    const json* definition = ZUVOActivityDefinition(34);
    const int64_t end = definition ? ZUVORecordWhole(*definition, "endts", Whole::Floor) : 0;
    const int64_t days = activity::bondDaysLeft(end, User::getInstance().ts);
    if (auto image = ui::findByName<ui::ImageView>(panel, "ImageDay")) {
        image->setVisible(days >= 1);
        // The number in the picture's name is capped at 7, so 12 days left still load the picture
        // for 7.
        if (days >= 1)
            image->loadTexture("text_huodong_" + std::to_string(std::min<int64_t>(days, 7)) + "tian.png");
    }
    auto weak = weakSelf<Activity_Jiban>();
    const int generals[3] = {54, 135, 136};
    for (int tag = 1; tag <= 6; ++tag) {
        auto button = ui::findByTag<ui::Widget>(panel, tag);
        if (!button)
            continue;
        // The array is captured by value because the handler runs long after build() has returned.
        // Tag 4 takes its first entry, 54, and tag 6 its last, 136.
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
                const int id = generals[tag - 4];
                const auto* row = configures::designRow("cfg_partner", id);
                // A general without a table row, or without a number in "rare", is shown with 1.
                const json rare = row && row->number("rare") ? json(*row->number("rare")) : json(1);
                ZUVOOpenPopup("Cardface", {.id = nullptr, .data = ZUVOGetPartnerInfoByIdAndRare(id, rare)});
            }
        });
    }
}
