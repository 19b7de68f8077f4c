/*
 * Shows one text chosen by the whole days since the start given in the definition. create loads
 * the layout, turns the seconds since startts into days and lets dayNoticeText pick the text. This
 * happens once, so an open page does not move on to the next day.
 */
#include "Layer/ActivityLayer/Activity_4.h"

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

std::string dayNoticeText(int64_t days)
{
    if (days > 8)
        return ZUVOGetLanguage("ID2251");
    // The first day has no text of its own: it reads as day 1.
    days = std::max<int64_t>(days, 1);
    // Day 1 reads ID2259 and day 8 reads ID2266. Day 9 would run into ID2267, the caption itself,
    // which is why later days return above.
    return ZUVOGetLanguage("ID2267") + "：" + ZUVOGetLanguage("ID" + std::to_string(2258 + days));
}

} // namespace activity

Ptr<Activity_4> Activity_4::create(const json& definition)
{
    auto page = std::make_shared<Activity_4>();
    page->layout_ = ui::loadLayout("ActivityUI_4.json");
    page->addChild(page->layout_);
    const int64_t start = ZUVORecordWhole(definition, "startts", Whole::Floor);
    // Rounded down, so 172799 seconds still count as one day.
    const int64_t days = static_cast<int64_t>(std::floor(static_cast<double>(ZUVOSubCounts(User::getInstance().ts, start)) / 86400.0));
    if (auto label = ui::findByTag<ui::Text>(page->layout_, 1107))
        label->setString(activity::dayNoticeText(days));
    return page;
}
