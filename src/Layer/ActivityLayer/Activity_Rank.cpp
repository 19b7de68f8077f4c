/*
 * Places the rank race board in a hub page: the layout is loaded here and its panel handed to the
 * board's initUI(). setLayer() and unInit() are a pair that fills and empties the same page
 * object.
 */
#include "Layer/ActivityLayer/Activity_Rank.h"

#include <cmath>
#include <cstdio>

#include "Configures/DesignTables.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Network/ZUVOCall.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOSound.h"
#include "engine/base/Director.h"
#include "engine/base/Scheduler.h"
#include "ui/Button.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/Layout.h"
#include "ui/LayoutReader.h"
#include "ui/ListView.h"
#include "ui/Text.h"
#include "ui/TextAtlas.h"

using nlohmann::json;
using engine::Ptr;

Ptr<Activity_Rank> Activity_Rank::create()
{
    auto page = std::make_shared<Activity_Rank>();
    page->setLayer();
    return page;
}

void Activity_Rank::setLayer()
{
    auto layout = ui::loadLayout("ActivityRankUI.json");
    addChild(layout);
    initUI(ui::requireByTag<ui::Widget>(layout, 1000), 16, this);
    // Set only after initUI() has returned, so isInit() does not report a half-built page.
    ready_ = true;
    isRank = true;
}

// The page object itself lives on, but without children, actions or listeners, until setLayer()
// fills it again.
void Activity_Rank::unInit()
{
    ready_ = false;
    removeAllChildren();
    stopAllActions();
    UninitListener();
    root_.reset();
}
