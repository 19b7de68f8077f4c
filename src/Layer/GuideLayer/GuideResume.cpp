/*
 * Turns the resume plan for the first open main guide into action: the controller works out a plan
 * from the current facts, the plan's target is looked up as a live node and registered, and the
 * step is then either saved by a guide request or shown at once. A plan that goes to battle
 * switches the main layer before the guide moves on.
 */
#include "Layer/GuideLayer/GuideResume.h"

#include "Layer/MainLayer/BottomLayer.h"
#include "Singleton/Services/BattlePanelService.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/HomeService.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOGuideControl.h"

namespace {

engine::Ptr<engine::Node> targetOf(GuideResumeTarget target)
{
    // With no bottom bar the cast gives null, and the tab targets then resolve to null instead of
    // being dereferenced.
    auto* bar = dynamic_cast<BottomLayer*>(ZUVOBottomLayer());
    switch (target) {
    case GuideResumeTarget::TavernTab: return bar ? bar->button(ZUVO_MAINLAYER::DRAWCARD_LAYER) : nullptr;
    case GuideResumeTarget::HeroTab: return bar ? bar->button(ZUVO_MAINLAYER::EQUIPMENT_LAYER) : nullptr;
    case GuideResumeTarget::MapTab: return bar ? bar->button(ZUVO_MAINLAYER::ZHENG_ZHAN) : nullptr;
    case GuideResumeTarget::IdleButton: return ZUVOService<BattlePanelService>().getGuaJiBtn();
    case GuideResumeTarget::TaskGlow: return ZUVOService<HomeService>().taskGlow();
    case GuideResumeTarget::None: break;
    }
    return nullptr;
}

} // namespace

bool ZUVOResumeGuide()
{
    ZUVOGuideControl& guide = ZUVOGuideControl::getInstance();
    const GuideResumePlan plan = guide.planResume(ZUVOGuideControl::currentResumeFacts());
    // Guide 0 means there is nothing to resume, so the controller's target and step stay
    // untouched.
    if (plan.guide == 0)
        return false;
    auto target = targetOf(plan.target);
    if (plan.showIdleButton && target)
        target->setVisible(true);
    guide.setTouchTarget(target);
    auto main = ZUVOMainScreen();
    if (plan.save) {
        // The request takes no arguments, so the step is written into the controller before it is
        // sent.
        guide.mainGuide = plan.guide;
        guide.subGuide = plan.step;
        guide.sendGuideRequest();
        if (plan.toBattle && main)
            main->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
        return true;
    }
    if (plan.toBattle && main)
        main->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
    guide.showGuideLayer(plan.guide, plan.step);
    return true;
}
