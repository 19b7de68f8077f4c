// The growth screens of one piece, opened by the main layer for the icon
// of the detail popup: kind 2 of showLayerWithTag (gotoIndex 49) the socket
// screen and kind 8 its gem picker, kind 5 (gotoIndex 36) the
// strengthening popup, kind 6 the secondary-attribute reroll (which no
// button asks for), kind 3 the artifact devour screen and kind 4 its
// inheritance, kind 11 their pick list, kind 15 the advance screen, kinds
// 13 and 14 the divine beasts on their level and blessing tabs; each closes the detail popup and
// is kept in its slot so that removeLayerWithTag closes it.
#include "Layer/EquipmentLayer/DiamondsChoose.h"
#include "Layer/EquipmentLayer/EquipmentAdvanced.h"
#include "Layer/Shared/EquipmentCell.h"
#include "Layer/EquipmentLayer/EquipmentDevour.h"
#include "Layer/EquipmentLayer/EquipmentInherit.h"
#include "Layer/EquipmentLayer/EquipmentShenshou.h"
#include "Layer/EquipmentLayer/EquitFuMoNewUI.h"
#include "Layer/EquipmentLayer/EquipmentInlay.h"
#include "Layer/EquipmentLayer/EquipmentSmelt.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/EquipmentLayer/EquipmentStreng.h"
#include "Layer/Shared/GrowthCommon.h"
#include "Layer/EquipmentLayer/SupEquipmentChoose.h"
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"

namespace {

using engine::Ptr;
using nlohmann::json;

constexpr int kDetailSlot = 1;

const json kSampleArtifact = {{"eid", 2},    {"uid", 1},   {"ceid", 3001}, {"ename", "神器头盔"}, {"etype", 3},
                              {"ejob", 0},    {"euser", 0}, {"star", 3},    {"picindex", 3001},   {"lv", 40},
                              {"advp", 1017}, {"advlv", 2}, {"advexp", 3}};

const json kSamplePiece = {{"eid", 1},  {"uid", 1},   {"ceid", 3001}, {"ename", "头盔"}, {"etype", 3}, {"ejob", 0},
                           {"euser", 1}, {"star", 1}, {"uplv", 2},    {"picindex", 3001}, {"sock", 1},
                           {"gemstr", "0,0,0,0"}};

Ptr<EquipmentSprite> iconOf(const json& record, const Ptr<engine::Node>& cell)
{
    if (auto icon = std::dynamic_pointer_cast<EquipmentSprite>(cell))
        return icon;
    if (!record.is_object())
        return nullptr;
    return EquipmentSprite::create(1, 1, static_cast<int>(ZUVORecordWhole(record, "etype", Whole::Floor)), record);
}

bool functionOpen(int fid)
{
    auto main = ZUVOMainScreen();
    return !main || main->isOpenfunction(fid);
}

// The popup in its slot at z 13 above the main layer, the detail popup closed.
Ptr<engine::Node> keep(RootLayer& root, const Ptr<engine::Node>& popup, int slot)
{
    if (!popup)
        return nullptr;
    ZUVORemoveKeptPopup(slot);
    root.addChild(popup, kGrowthZOrder, popup->describe());
    ZUVOKeepPopup(slot, popup);
    ZUVORemoveKeptPopup(kDetailSlot);
    return popup;
}

Ptr<engine::Node> openStrengthen(RootLayer& root, const Ptr<EquipmentSprite>& icon)
{
    if (!icon || !functionOpen(ZUVO_OpenIndex::EquipQH))
        return nullptr;
    return keep(root, EquipmentStreng::create(icon), GrowthSlot::Strengthen);
}

// On the root layer at z 13, kept in no slot.
Ptr<engine::Node> openInlay(RootLayer& root, const Ptr<EquipmentSprite>& icon)
{
    if (!icon || !functionOpen(ZUVO_OpenIndex::GemXQ))
        return nullptr;
    auto screen = EquipmentInlay::create(icon);
    if (!screen)
        return nullptr;
    root.addChild(screen, kGrowthZOrder, screen->describe());
    ZUVORemoveKeptPopup(kDetailSlot);
    return screen;
}

} // namespace

void registerEquipmentGrowthFamily(ScreenRegistry& r)
{
    r.popup(
        "showLayerWithTag", 5,
        [](RootLayer& root, const PopupArgs& args) { return openStrengthen(root, iconOf(args.data, args.cell)); },
        {.data = kSamplePiece});
    r.popup(
        "showLayerWithTag", 6,
        [](RootLayer& root, const PopupArgs& args) -> Ptr<engine::Node> {
            auto icon = iconOf(args.data, args.cell);
            return icon ? keep(root, EquipmentSmelt::create(icon), GrowthSlot::Smelt) : nullptr;
        },
        {.data = kSamplePiece});
    r.popup(
        "showLayerWithTag", 2,
        [](RootLayer& root, const PopupArgs& args) { return openInlay(root, iconOf(args.data, args.cell)); },
        {.data = kSamplePiece});
    r.popup(
        "showLayerWithTag", 8,
        [](RootLayer& root, const PopupArgs& args) -> Ptr<engine::Node> {
            auto picker = DiamondsChoose::create(args.data, args.id);
            if (!picker)
                return nullptr;
            root.addChild(picker, kGrowthZOrder, picker->describe());
            ZUVORemoveKeptPopup(kDetailSlot);
            return picker;
        },
        {.id = json{{"selectItemId", 105}}, .data = kSamplePiece});
    r.popup(
        "showLayerWithTag", 3,
        [](RootLayer& root, const PopupArgs& args) -> Ptr<engine::Node> {
            auto icon = iconOf(args.data, args.cell);
            return icon ? keep(root, EquipmentDevour::create(icon), GrowthSlot::Devour) : nullptr;
        },
        {.data = kSampleArtifact});
    r.popup(
        "showLayerWithTag", 4,
        [](RootLayer& root, const PopupArgs& args) -> Ptr<engine::Node> {
            auto icon = iconOf(args.data, args.cell);
            return icon ? keep(root, EquipmentInherit::create(icon), GrowthSlot::Inherit) : nullptr;
        },
        {.data = kSampleArtifact});
    // On the root layer at z 13, kept in no slot.
    r.popup(
        "showLayerWithTag", 15,
        [](RootLayer& root, const PopupArgs& args) -> Ptr<engine::Node> {
            auto icon = iconOf(args.data, args.cell);
            auto screen = icon ? EquipmentAdvanced::create(icon) : nullptr;
            if (!screen)
                return nullptr;
            root.addChild(screen, kGrowthZOrder, screen->describe());
            ZUVORemoveKeptPopup(kDetailSlot);
            return screen;
        },
        {.data = kSamplePiece});
    // id: the cell type; data: the devour screen's chosen list.
    r.popup(
        "showLayerWithTag", 11,
        [](RootLayer& root, const PopupArgs& args) -> Ptr<engine::Node> {
            auto icon = std::dynamic_pointer_cast<EquipmentSprite>(args.cell);
            if (!icon)
                icon = iconOf(kSampleArtifact, nullptr);
            const int mode = ZUVOWholeOr<int>(args.id, Whole::Floor, EquipmentCellType::Devour) ==
                                     EquipmentCellType::Inherit
                                 ? EquipmentCellType::Inherit
                                 : EquipmentCellType::Devour;
            auto list = SupEquipmentChoose::create(icon, mode, args.data.is_array() ? args.data : json::array());
            ZUVORemoveKeptPopup(GrowthSlot::PickList);
            root.addChild(list, kGrowthZOrder, list->describe());
            ZUVOKeepPopup(GrowthSlot::PickList, list);
            return list;
        },
        {.id = EquipmentCellType::Devour});
    for (int kind : {13, 14})
        r.popup("showLayerWithTag", kind, [kind](RootLayer& root, const PopupArgs&) -> Ptr<engine::Node> {
            auto popup = EquipmentShenshou::create();
            if (!popup)
                return nullptr;
            root.addChild(popup, kGrowthZOrder, popup->describe());
            if (kind == 14)
                popup->setqifu();
            return popup;
        });
    // The beasts from the hero screen: function 22 their levels, 13 their blessings.
    for (auto [fid, kind] : {std::pair{int{ZUVO_OpenIndex::HeroSoul}, 13}, {13, 14}})
        r.jump(fid, [kind](MainScreen& main, const json&) {
            main.setLayer(ZUVO_MAINLAYER::EQUIPMENT_LAYER);
            ZUVOOpenPopup("showLayerWithTag", {.kind = kind});
        });
    // The enchanting screen of the piece the detail popup passed.
    r.jump(ZUVO_OpenIndex::FuMo, [](MainScreen&, const json& piece) {
        funcShowEquitFuMoNewUI(ZUVORecordField(piece, "eid"), ZUVORecordField(piece, "uid"));
        ZUVORemoveKeptPopup(kDetailSlot);
    });
    r.jump(ZUVO_OpenIndex::GemXQ, [](MainScreen&, const json& argument) {
        if (auto root = ZUVORootLayer())
            openInlay(*root, iconOf(argument, nullptr));
    });
    r.jump(ZUVO_OpenIndex::EquipQH, [](MainScreen&, const json& argument) {
        if (auto root = ZUVORootLayer())
            openStrengthen(*root, iconOf(argument, nullptr));
    });
}
