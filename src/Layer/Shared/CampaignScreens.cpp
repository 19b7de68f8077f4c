/*
 * Gives the campaign screens a thin layer of free functions over the guide, battle panel, main
 * screen and alert services. The functions look up their service or layer at each call and store
 * nothing here, so they can be used in any order; those that need a screen layer do nothing while
 * it is absent.
 */
#include "Layer/Shared/CampaignScreens.h"

#include "Singleton/Services/BattlePanelService.h"
#include "Layer/MainScreen.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/ZUVOSound.h"
#include "ui/Widget.h"

bool campaignGuideOpen(int id) { return ZUVOService<GuideService>().checkIsOpenMainGuide(id); }

bool campaignSpecialGuideOpen(int id) { return ZUVOService<GuideService>().isSpecialOpen(id); }

void campaignGuideNext() { ZUVOService<GuideService>().moveNextStep(); }

void campaignGuideTarget(engine::Node* target) { ZUVOService<GuideService>().setTouchTarget(target); }

void campaignGuideRect(float x, float y, float width, float height)
{
    // The last two values are a size, not the opposite corner.
    ZUVOService<GuideService>().setTouchRect(engine::Rect(x, y, width, height));
}

void campaignTooltip(const engine::Ptr<ui::Widget>& icon, const std::string& itemId, const std::string& iconName)
{
    if (!icon)
        return;
    icon->setTouchEnabled(true);
    // The id and name are captured by value because the listener outlives this call. The event
    // type is ignored, so every touch event is passed on to ExplainBoxButton.
    icon->addTouchEventListener([itemId, iconName](ui::Widget* w, ui::TouchEventType) { ExplainBoxButton(w, itemId, iconName); });
}

std::string campaignColourText(engine::Color3B c)
{
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
}

int64_t campaignFood()
{
    const auto& camp = User::getInstance().tuntianData;
    if (!camp.is_object() || !camp.contains("foodcnt"))
        return 0;
    // Text that is no number gives 0, as a missing field does, so callers cannot tell it from an
    // empty store.
    return tryServerWhole(camp["foodcnt"], Whole::Truncate).value_or(0);
}

void campaignQueueFight(int type, int64_t id)
{
    ZUVOService<BattlePanelService>().setFightType(type, id);
}

void campaignShowBattle()
{
    if (auto main = ZUVOMainScreen())
        main->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
}

void campaignAlert(const std::string& title, const std::string& text, std::function<void()> confirm, bool markup)
{
    auto root = ZUVORootLayer();
    // Without a root layer no dialog appears, and confirm is dropped without being run.
    if (!root)
        return;
    AlertParams params;
    params.titleImage = title;
    params.describe = text;
    // Only the plain case is set; with markup the default of AlertParams stands.
    if (!markup)
        params.useRichText = false;
    if (confirm)
        params.rightButtonCallBack = std::move(confirm);
    else
        params.buttonCount = 1;
    root->addAlterView(params, false);
}
