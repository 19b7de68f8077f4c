// The guild-versus-guild screens, opened by name only: the field, its
// members popup (z 10 on the main screen) and the bout logs.
#include "Layer/BattlefiledLayer/BattlefiledLayer.h"
#include "Layer/BattlefiledLayer/BattlefiledManageLayer.h"
#include "Layer/BattlefiledLayer/InspectFightLayer.h"
#include "Layer/BattlefiledLayer/InspectLayer.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"

namespace {

using nlohmann::json;

// Sample payloads, used below as the popups' default data. Numbers are written as strings here, so
// readers must accept both forms.
const json kMember = {{"uid", "10011"}, {"uname", "关云长"}, {"ujob", "1"}, {"zhanli", "5200"}, {"skill", ""}};
// The leader's uid equals the member's, so the members popup marks that row as the leader's.
const json kTeam = {{"members", json::array({kMember})},
                    {"leader", {{"uid", "10011"}, {"gname", "桃园队"}, {"opt", "0"}}}};
const json kBouts = json::array({{{"bout", 2}, {"gname", "桃园队"}, {"armname", "虎牢队"}, {"result", 1}},
                                 {{"bout", 3}, {"gname", "桃园队"}, {"armname", "官渡队"}, {"result", 0}},
                                 {{"bout", 4}, {"gname", "桃园队"}, {"armname", "街亭队"}, {"result", 1}}});
// The rows are keyed by id under "log"; "8" has an empty list, which covers a side without rows.
const json kLog = {{"win", "7"},
                   {"log", {{"7", json::array({{{"uid", "1"}, {"name", "关云长"}, {"zhanli", "5200"}, {"kill", "2"}, {"score", "30"}}})},
                            {"8", json::array()}}}};

// Where a popup goes: the node it was opened from, else the root layer.
engine::Ptr<engine::Node> addOver(RootLayer& root, const PopupArgs& args, const engine::Ptr<engine::Node>& popup, int z)
{
    // A popup added to a cell lives and moves with that node, and z then orders it among the
    // cell's children only.
    if (args.cell)
        args.cell->addChild(popup, z);
    else
        root.addChild(popup, z);
    return popup;
}

} // namespace

void registerBattlefiledFamily(ScreenRegistry& r)
{
    r.screen({.id = ZUVO_MAINLAYER::BATTLEFIELD_LAYER, .screen = "battlefield, no layer",
              .title = {"text_zhanchang.png"}, .jumps = {10}});
    // The screen joins the scene before setLayer sends its request. It stays hidden until a usable
    // status arrives.
    r.popup("BattlefiledLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto screen = BattlefiledLayer::create();
        root.addChild(screen, 0);
        screen->setLayer();
        return screen;
    });
    r.popup(
        "showBattlefiledAlertView", 1,
        [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
            // fromPayload expects a status list, so the named fields are laid out as one: an empty
            // place for the phase, then members, then leader. Data that is no object leaves the
            // default team.
            GvgTeam team;
            if (args.data.is_object())
                team = GvgTeam::fromPayload(json::array({nullptr, args.data.value("members", json()), args.data.value("leader", json())}));
            auto popup = BattlefiledManageLayer::create(team);
            root.addChild(popup, 10);
            return popup;
        },
        {.data = kTeam});
    r.popup(
        "InspectLayer", PopupEntry::kAnyKind,
        [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
            return addOver(root, args, InspectLayer::create(args.data, args.id), 100);
        },
        {.id = "7", .data = kBouts});
    // Data that is no object, or has no "log", gives an empty string as the log. The side names
    // and the bout are read from the same record.
    r.popup(
        "InspectFightLayer", PopupEntry::kAnyKind,
        [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
            const json& d = args.data;
            return addOver(root, args,
                           InspectFightLayer::create(d.is_object() ? d.value("log", json("")) : json(""),
                                                     ZUVORecordText(d, "left"), ZUVORecordText(d, "right"),
                                                     ZUVORecordWhole<int64_t>(d, "bout", Whole::Truncate)),
                           10);
        },
        {.data = {{"log", kLog}, {"left", "桃园队"}, {"right", "虎牢队"}, {"bout", 0}}});
}
