// The battle family's part of the screen registry: the battle panel, the
// settings popup and the old farm with its general list, and
// the panel as the other screens reach it.
#include "Layer/FightLayer/BattleFarm.h"
#include "Layer/FightLayer/FarmGeneralsLayer.h"
#include "Singleton/Reply.h"
#include "Layer/FightLayer/FightLayer.h"
#include "Layer/FightLayer/FightSetLayer.h"
#include "Layer/FightLayer/FightTopLayer.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Services/BattlePanelService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOServices.h"

namespace {

// Looked up afresh on each call, so nobody here keeps a pointer to a panel that has since gone.
// The result is null when the screen is missing or is not a FightLayer.
engine::Ptr<FightLayer> panel() { return std::dynamic_pointer_cast<FightLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::FIGHT_LAYER)); }

// The battle panel as other screens reach it, without including its header. It holds no state, so
// one instance serves for the whole run; with no panel a call does nothing or returns null, and
// callers need not ask first whether the screen exists.
class Panel : public BattlePanelService {
public:
    void setFightType(int type, int64_t id) override
    {
        if (auto p = panel())
            p->setFightType(type, id);
    }
    void setTitle(const std::string& text) override
    {
        if (auto p = panel())
            p->setTitle(text);
    }
    void setFastFightVisible() override
    {
        if (auto p = panel())
            p->setFastFightVisible();
    }
    engine::Ptr<engine::Node> getGuaJiBtn() override
    {
        auto p = panel();
        return p ? p->getGuaJiBtn() : nullptr;
    }
    engine::Ptr<engine::Node> getBattleFarmBtn(int n) override
    {
        auto p = panel();
        return p ? p->getBattleFarmBtn(n) : nullptr;
    }
    // The exception to the lookup above: setTeam is static and finds the panel through the main
    // screen itself.
    void setTeam() override { FightLayer::setTeam(); }
    // The guide's fight has two halves: the dialog goes to the replay layer, the robbery reply to
    // the camp panel. A missing replay layer skips only the first half.
    void guideFight(const std::string& dialog, const std::string& robberyReply) override
    {
        auto p = panel();
        if (!p)
            return;
        if (auto top = p->fightTopLayer())
            top->guideFight(dialog);
        p->plunderGuide(robberyReply);
    }
    // Undoes both halves of guideFight. The robbery half closes only while main guide 2 is open,
    // because stopPlunderGuide checks that.
    void stopGuideFight() override
    {
        auto p = panel();
        if (!p)
            return;
        if (auto top = p->fightTopLayer())
            top->stopFighting();
        p->stopPlunderGuide();
    }
    void guideFightRequest() override
    {
        if (auto p = panel())
            if (auto top = p->fightTopLayer())
                top->_guideFightRequest();
    }
};

} // namespace

// Only registers: the factories below run when a screen or popup is asked for. Each popup factory
// adds its node to the root layer itself and returns it.
void registerFightFamily(ScreenRegistry& r)
{
    // The old farm, which nothing opens.
    r.popup("BattleFarm", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto farm = BattleFarm::create();
        root.addChild(farm, 1);
        return farm;
    });
    // The factory gives an empty panel; its widgets come with FightLayer::setLayer.
    r.screen({.id = ZUVO_MAINLAYER::FIGHT_LAYER, .className = "FightLayer", .screen = "battle panel",
              .create = [] { return FightLayer::create(); }, .panel = TopPanel::Hidden,
              .title = {"text_top_zhandou.png"}, .jumps = {7, 59, 61}});
    // Kind 3 of the more-menu opener is the settings popup.
    r.popup("showMoreLayerWithTag", 3, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = FightSetLayer::create();
        root.addChild(popup, 51);
        return popup;
    });
    // The old farm's list of generals (the class in the id: 0 all), which
    // nothing opens.
    r.popup("FarmGeneralsLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        // A fraction in the id is cut off, so 2.9 asks for class 2.
        auto popup = FarmGeneralsLayer::create(static_cast<int>(ZUVOWholeOr(args.id, Whole::Truncate)));
        root.addChild(popup, 10);
        return popup;
    }, {.id = 0});
    // Until this line has run, the calls of other screens have no battle panel service to go to
    // from here.
    ZUVOInstallService<BattlePanelService>(std::make_shared<Panel>());
}
