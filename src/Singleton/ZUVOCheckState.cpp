/*
 * Runs the equipment red-dot rules, and redraws the bottom bar's marks once the game is entered
 * and the bar exists.
 */
#include "Singleton/ZUVOCheckState.h"

#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"

void ZUVOCheckState() { ZUVOScreens().runRedDots(RedDotCheck::Equipment); }

void ZUVORedrawBottomBarMarks()
{
    if (!User::getInstance().isEnterGame)
        return;
    if (BottomBar* bar = ZUVOBottomLayer())
        bar->showNewTitle();
}
