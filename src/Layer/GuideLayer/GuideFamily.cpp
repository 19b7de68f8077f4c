// The guide family's part of the client: the guide controller as the
// guide service the other screens call, with the steps that the bottom
// bar's tabs move on, and the help hints as the help service.
#include "Layer/MainLayer/BottomLayer.h"
#include "Singleton/Services/BattlePanelService.h"
#include "Layer/GuideLayer/GuideResume.h"
#include "Layer/GuideLayer/GuideTemplateLayer.h"
#include "Singleton/Services/HomeService.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOGuideControl.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/GuideService.h"
#include "ui/Button.h"

namespace {

ZUVOGuideControl& control() { return ZUVOGuideControl::getInstance(); }

// Adapts the guide controller to the GuideService interface. It holds no state of its own: each
// call goes to the one controller instance, so screens using the service and code using the
// controller directly see the same step.
class GuideControlService : public GuideService {
public:
    bool checkIsOpenMainGuide(int n) override { return control().checkIsOpenMainGuide(n); }
    int guideStep() override { return control().guideStep; }
    int mainGuide() override { return control().mainGuide; }
    int subGuide() override { return control().subGuide; }
    bool isSpecialOpen(int id) override { return control().isSpecialOpen(id); }
    void closeSpecial(int id) override { control().closeSpecial(id); }
    void openSpecial(int id) override { control().openSpecial(id); }
    bool isGuideLayerShown() override { return control().guideLayer() != nullptr; }
    void showGuideLayer(int id) override { control().showGuideLayer(id); }
    void removeGuideLayer() override { control().removeGuideLayer(); }
    void setGuieLayerVisible(bool visible) override { control().setGuieLayerVisible(visible); }
    void waitForOver(const std::string& text) override
    {
        // The interface has no optional text, so an empty string stands for none and reaches the
        // controller as nullopt.
        control().waitForOver(text.empty() ? std::nullopt : std::optional<std::string>(text));
    }
    void unWaitForOver() override { control().unWaitForOver(); }
    // Callers hand in a raw pointer, while the controller is given what the node's self() returns.
    // A null target is passed on as nullptr instead of being dereferenced.
    void setTouchTarget(engine::Node* target) override { control().setTouchTarget(target ? target->self() : nullptr); }
    void setTouchRect(engine::Rect rect) override { control().setTouchTarget(rect); }
    void moveNextStep() override { control().moveNextStep(); }
    void loginGuide(int finished, int manorGuide, int teamGuide) override
    {
        // Only the value 1 turns the manor and team flags on; 0, 2 or a negative number all read
        // as false.
        control().setLoginState(finished, manorGuide == 1, teamGuide == 1);
    }
    bool recoverGuide() override { return ZUVOResumeGuide(); }
    int openSpecialId() override { return control().openSpecialId(); }

    // Gives one of three answers: nothing when no guide overlay is on a parent, the bare step when
    // it is displayed but takes no touch now, or the step with the touch point it waits for.
    std::optional<GuideShownStep> shownStep() override
    {
        ZUVOGuideControl& guide = control();
        auto overlay = std::dynamic_pointer_cast<GuideTemplateLayer>(guide.overlay());
        // The cast yields null for a missing overlay as well as for one of another type. An
        // overlay that exists but has no parent is not in the scene, so it counts as not shown.
        if (!overlay || !overlay->parent())
            return std::nullopt;
        // The numbers come from the overlay, not the controller, since the two can differ while
        // the controller moves on.
        GuideShownStep shown{overlay->mainGuide(), overlay->subGuide()};
        // A step the controller has moved past, or one it shows under a
        // wait or a save, takes no touch.
        const bool current = shown.guide == guide.mainGuide && shown.step == guide.subGuide;
        if (!current || !overlay->isShown() || guide.waitLayer() || guide.isNetWork)
            return shown;
        // An overlay that awaits no touch leaves the step as it is, without a touch point.
        if (auto at = overlay->awaitedTouch()) {
            shown.waitsForTouch = true;
            shown.touchAt = *at;
            const GuideStepRow* row = guide.getGuideInfo(shown.guide, shown.step);
            // A guildType of 0 marks a step that accepts a touch anywhere. The row may be missing,
            // and the step then counts as tied to its touch point.
            shown.anywhere = row && row->guildType == 0;
        }
        return shown;
    }
    void holdLevelUp() override { control().specialShowLevelUp = true; }

    // Moves the guide on when the player taps the bottom bar tab that the running step asks for.
    // Each case checks the guide first, so an ordinary tap changes nothing. The new touch target
    // is set before moveNextStep, and that order has to stay the same in every branch.
    void tabTapped(int id) override
    {
        ZUVOGuideControl& guide = control();
        switch (id) {
        case ZUVO_MAINLAYER::ZHENG_ZHAN:
            // The campaign hub's chapter-map entry.
            if (guide.checkIsOpenMainGuide(5) || guide.checkIsOpenMainGuide(7)) {
                // A fixed rectangle, not one read from a widget, so it must be changed by hand if
                // the entry moves.
                guide.setTouchTarget(engine::Rect{22, 819, 597, 255});
                guide.moveNextStep();
            }
            break;
        case ZUVO_MAINLAYER::INDEX_LAYER:
            // Guide 6 is tested first, so the chapter reward button wins over the task glow if
            // guide 8 or 9 is reported open too.
            if (guide.checkIsOpenMainGuide(6)) {
                guide.setTouchTarget(ZUVOService<HomeService>().chapterRewardButton());
                guide.moveNextStep();
            } else if (guide.checkIsOpenMainGuide(8) || guide.checkIsOpenMainGuide(9)) {
                guide.setTouchTarget(ZUVOService<HomeService>().taskGlow());
                guide.moveNextStep();
            }
            break;
        case ZUVO_MAINLAYER::FIGHT_LAYER:
            // Special guide 1006 being open is not enough: its guide layer must also exist, or the
            // tap leaves the guide where it is.
            if (guide.isSpecialOpen(1006) && guide.guideLayer()) {
                guide.setTouchTarget(ZUVOService<BattlePanelService>().getBattleFarmBtn(1));
                guide.moveNextStep();
            }
            break;
        default: break;
        }
    }
};

} // namespace

void registerGuideFamily(ScreenRegistry&)
{
    // Until this has run, ZUVOService<GuideService>() has no GuideControlService to hand out, so
    // registration must come before the screens that call it.
    ZUVOInstallService<GuideService>(std::make_shared<GuideControlService>());
    // The controller gets its overlay through this maker. shownStep casts that overlay to
    // GuideTemplateLayer, so a maker returning an unrelated type would make it report no step at
    // all.
    ZUVOGuideControl::setOverlayMaker([] { return GuideTemplateLayer::create(); });
}
