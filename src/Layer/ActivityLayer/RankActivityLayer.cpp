/*
 * Hosts the rank board as a content layer: setLayer loads the layout and hands it to initUI with
 * 32 reward rows to scan, and unInit takes it down again.
 */
#include "Layer/ActivityLayer/RankActivityLayer.h"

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

void RankActivityLayer::setLayer()
{
    built_ = true;
    auto layout = ui::loadLayout("RankActivityUI.json");
    addChild(layout);
    initUI(layout, 32, this);
}

void RankActivityLayer::unInit()
{
    built_ = false;
    removeAllChildren();
    stopAllActions();
    // The board's timers capture it and its widgets, so they are stopped here. With root_ empty, a
    // later refresh finds no panels and starts no timers.
    UninitListener();
    root_.reset();
}
