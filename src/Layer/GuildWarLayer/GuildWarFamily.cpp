// The guild war's part of the screen registry: the siege tab (content
// layer 30), the road rosters (z 7), the own teams (z 8), the team editor
// (z 9), the city popup, the club-war state panel, its expedition chooser,
// sign-up and information panel (z 10) on the main layer; and the war's
// face the battle tab shows.
#include "Layer/GuildWarLayer/AnabasisLay.h"
#include "Layer/GuildWarLayer/CityInformation.h"
#include "Layer/GuildWarLayer/GongChengLayer.h"
#include "Layer/GuildWarLayer/GuildTroops.h"
#include "Layer/GuildWarLayer/MyTroops.h"
#include "Layer/GuildWarLayer/SociatyClubWarBoss1.h"
#include "Layer/GuildWarLayer/SociatyClubWarLayer.h"
#include "Layer/GuildWarLayer/SociatyCreateTeam.h"
#include "Layer/GuildWarLayer/SociatyWaring.h"
#include "Layer/GuildWarLayer/TeamFight.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/GuildWarService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"

namespace {

class GuildWar : public GuildWarService {
public:
    engine::Ptr<engine::Node> teamFight() override { return TeamFight::create(); }
};

} // namespace

void registerGuildWarFamily(ScreenRegistry& r)
{
    r.screen({.id = ZUVO_MAINLAYER::GongChengZhan_LAYER, .className = "GongChengLayer", .screen = "siege tab",
              .create = [] { return GongChengLayer::create(); }, .unload = true, .back = true,
              .title = {"text_top_gongchengzhan.png"}, .jumps = {ZUVO_OpenIndex::GongChengZhan}});
    r.popup("ShowGuildTroops", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        const auto guild = tryServerWhole<int64_t>(args.id, Whole::Truncate);
        if (args.kind > 3 && guild.value_or(0) == 0) {
            ZUVOPromptBox(ZUVOGetLanguage("ID15036"));
            return nullptr;
        }
        auto popup = GuildTroops::create(args.kind, guild.value_or(0));
        root.addChild(popup, 7);
        return popup;
    });
    r.popup("ShowMyTroops", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        auto popup = MyTroops::create(args.kind);
        root.addChild(popup, 8);
        return popup;
    });
    r.popup("ShowSociatyCreateTeam", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = SociatyCreateTeam::create();
        root.addChild(popup, 9);
        return popup;
    });
    r.popup("showCityInformationLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = CityInformation::create();
        root.addChild(popup, 10);
        return popup;
    });
    r.popup("showSociatyAlertView", 5, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = SociatyClubWarLayer::create();
        root.addChild(popup, 10);
        return popup;
    });
    // The club war's panels nothing opens, by their class names: the
    // expedition chooser, the sign-up and the information panel.
    r.popup("AnabasisLay", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = AnabasisLay::create();
        root.addChild(popup, 10);
        return popup;
    });
    r.popup("SociatyClubWarBoss1", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = SociatyClubWarBoss1::create();
        root.addChild(popup, 10);
        return popup;
    });
    r.popup("SociatyWaring", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = SociatyWaring::create();
        root.addChild(popup, 10);
        return popup;
    });
    ZUVOInstallService<GuildWarService>(std::make_shared<GuildWar>());
}
