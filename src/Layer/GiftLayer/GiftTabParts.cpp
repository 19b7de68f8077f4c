/*
 * Gives the gift pages helpers that hold no state of their own: a lookup in a claimed list, a text
 * setter, the stacking of cloned rows in a scroll list and the redraw of the gift marks after a
 * claim.
 */
#include "Layer/GiftLayer/GiftTabParts.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/Shared/GiftRewards.h"
#include "Layer/GiftLayer/GiftRules.h"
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

namespace gifts {

// Exact match; an empty list gives false.
bool contains(const std::vector<int64_t>& list, int64_t value)
{
    return std::find(list.begin(), list.end(), value) != list.end();
}

// The name is searched under `root`, so passing a single row reaches that row's own text among
// clones with equal child names.
void setText(const engine::Ptr<ui::Widget>& root, const char* name, const std::string& text)
{
    ui::requireByName<ui::Text>(root, name)->setString(text);
}

// Rows stacked from the top of the list, the list as high as they are.
void stackRows(const engine::Ptr<ui::ScrollView>& scroll, const std::vector<engine::Ptr<ui::Widget>>& rows, size_t shown,
               float rowH)
{
    const float width = scroll->getContentSize().width;
    scroll->setInnerContainerSize({width, rowH * static_cast<float>(shown)});
    // Read back after the size is set, since the rows are measured down from the container's real
    // top edge. With a height of 200 and rowH 100, row 0 gets y 100 and row 1 gets y 0.
    const float top = scroll->getInnerContainer()->getContentSize().height;
    for (size_t i = 0; i < rows.size(); ++i)
        rows[i]->setPosition({0, top - rowH * static_cast<float>(i + 1)});
}

void redrawMarks()
{
    ZUVOService<ActivityService>().refreshTopNew();
    ZUVOService<HomeService>().giftNewIcon();
}

} // namespace gifts
