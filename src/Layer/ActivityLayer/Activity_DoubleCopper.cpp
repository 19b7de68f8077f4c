/*
 * Builds a page that consists of its loaded layout and nothing else: no handler is set, no request
 * is sent and no state is kept.
 */
#include "Layer/ActivityLayer/Activity_DoubleCopper.h"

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

Ptr<Activity_DoubleCopper> Activity_DoubleCopper::create()
{
    // The layout is attached before the page is returned, so the caller gets a finished page with
    // no second setup call to make.
    auto page = std::make_shared<Activity_DoubleCopper>();
    page->addChild(ui::loadLayout("Activity_DoubleCopper.json"));
    return page;
}
