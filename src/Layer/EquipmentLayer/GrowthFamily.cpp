// The growth screens of one piece, opened by the main layer for the icon
// of the detail popup: kind 2 of showLayerWithTag (gotoIndex 49) the socket
// screen and kind 8 its gem picker, kind 5 (gotoIndex 36) the
// strengthening popup, kind 6 the secondary-attribute reroll (which no
// button asks for); each closes the detail popup and is kept in its
// slot so that removeLayerWithTag closes it.
#include "Layer/EquipmentLayer/DiamondsChoose.h"
#include "Layer/EquipmentLayer/EquipmentInlay.h"
#include "Layer/EquipmentLayer/EquipmentSmelt.h"
#include "Layer/EquipmentLayer/EquipmentSprite.h"
#include "Layer/EquipmentLayer/EquipmentStreng.h"
#include "Layer/EquipmentLayer/GrowthCommon.h"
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
    r.jump(ZUVO_OpenIndex::GemXQ, [](MainScreen&, const json& argument) {
        if (auto root = ZUVORootLayer())
            openInlay(*root, iconOf(argument, nullptr));
    });
    r.jump(ZUVO_OpenIndex::EquipQH, [](MainScreen&, const json& argument) {
        if (auto root = ZUVORootLayer())
            openStrengthen(*root, iconOf(argument, nullptr));
    });
}
