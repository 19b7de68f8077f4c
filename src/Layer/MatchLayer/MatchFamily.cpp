// The arena family: content layer 8, the arena's result popups handed to
// the battle panel, the players' details popup and the leaderboards.
#include "Layer/AlterView/InformationLayer.h"
#include "Layer/MatchLayer/MatchLayer.h"
#include "Layer/MatchLayer/MatchResults.h"
#include "Layer/RankLayer/RankLayer.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ArenaService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"

namespace {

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
        if (auto arena = std::dynamic_pointer_cast<MatchLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::MATCH_LAYER)))
            arena->setNextTime();
    }
};

} // namespace

void registerMatchFamily(ScreenRegistry& r)
{
    r.screen({.id = ZUVO_MAINLAYER::MATCH_LAYER, .className = "MatchLayer", .screen = "arena",
              .create = [] { return MatchLayer::create(); }, .unload = true, .back = true,
              .panel = TopPanel::TitleOnly, .title = {"text_top_jingji.png"}, .jumps = {ZUVO_OpenIndex::PKChang}});
    // kind: the general's 1-based place in the opener's list, 0 for the role.
    r.popup("showInformationLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        const auto uid = tryServerWhole(args.id, Whole::Truncate);
        if (!uid)
            return nullptr;
        auto popup = InformationLayer::create(*uid, args.kind > 0 ? std::optional<int>(args.kind) : std::nullopt);
        root.addChild(popup, 11);
        return popup;
    }, {.id = 20001});
    r.popup("showMainRankLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = RankLayer::create();
        root.addChild(popup, 10);
        return popup;
    });
    // data: {type, func} of the board.
    r.popup("showRankLayerWithTag", 1, [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        auto popup = SecondaryRankLayer::create(args.data);
        if (tryRecordWhole(args.data, "type", Whole::Truncate) == SecondaryRankLayer::MATCH_RANK)
            popup->setWenben(ZUVOGetLanguage("ID3264"));
        root.addChild(popup, 10);
        return popup;
    }, {.data = {{"type", 5}, {"func", "TopJueDouShi"}}});
    ZUVOInstallService<ArenaService>(std::make_shared<Arena>());
}
