// The arena family: content layer 8 and the arena's result popups handed
// to the battle panel.
#include "Layer/MatchLayer/MatchLayer.h"
#include "Layer/MatchLayer/MatchLostLayer.h"
#include "Layer/MatchLayer/MatchOverRankLayer.h"
#include "Layer/MatchLayer/MatchWinLayer.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ArenaService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"

namespace {

// Builds the arena's result popups behind ArenaService, so callers need none of the popup classes.
// Each popup is filled before it is returned and is not added to any scene here; showing it is
// left to the caller.
class Arena : public ArenaService {
public:
    engine::Ptr<engine::Node> matchWinLayer(const FightWinData& data) override
    {
        auto popup = MatchWinLayer::create();
        popup->setWinData(data);
        return popup;
    }
    engine::Ptr<engine::Node> matchLostLayer(const FightLostData& data) override
    {
        auto popup = MatchLostLayer::create();
        popup->setLostDate(data);
        return popup;
    }
    engine::Ptr<engine::Node> matchOverRankLayer(const FightWinData& data) override
    {
        auto popup = MatchOverRankLayer::create();
        popup->setRewardData(data);
        return popup;
    }
    void setNextTime() override
    {
        // The cast yields null when the layer is absent or of another class, and the call is then
        // skipped.
        if (auto arena = std::dynamic_pointer_cast<MatchLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::MATCH_LAYER)))
            arena->setNextTime();
    }
};

} // namespace

void registerMatchFamily(ScreenRegistry& r)
{
    // The id used here must match the one Arena::setNextTime looks up. The create function runs
    // only when the registry calls it, so registering builds no widgets.
    r.screen({.id = ZUVO_MAINLAYER::MATCH_LAYER, .className = "MatchLayer", .screen = "arena",
              .create = [] { return MatchLayer::create(); }, .unload = true, .back = true,
              .panel = TopPanel::TitleOnly, .title = {"text_top_jingji.png"}, .jumps = {ZUVO_OpenIndex::PKChang}});
    ZUVOInstallService<ArenaService>(std::make_shared<Arena>());
}
