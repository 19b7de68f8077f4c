// The earlier equipment screens. The equipment screen, its detail popup
// and the older enchanting screen have no opener the running client calls;
// they are registered under their own names so that they can be opened,
// and are opened by nothing else.
#include "Layer/EquipmentLayer/EquipmentDetails_1.h"
#include "Layer/EquipmentLayer/EquipmentLayer.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/EquipmentLayer/EquitFuMoUI.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/Reply.h"

namespace {

using engine::Ptr;
using nlohmann::json;

constexpr int kDetailSlot = 1;

const json kSamplePiece = {{"eid", 1},    {"uid", 1},      {"ceid", 3001},   {"ename", "新兵之头盔"}, {"picindex", 3001}, {"etype", 3},
                           {"ejob", 0},   {"euser", 0},    {"star", 3},      {"uplv", 2},       {"p1", 48}, {"pstr", "7|35,12|20"},
                           {"advp", 46013}, {"advlv", 3}, {"sock", 2},      {"gemstr", "103,0"}};

} // namespace

void registerLegacyFamily(ScreenRegistry& r)
{
    r.popup("EquipmentLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> Ptr<engine::Node> {
        auto screen = EquipmentLayer::create();
        root.addChild(screen, 0);
        screen->setLayer();
        return screen;
    });
    r.popup(
        "EquipmentDetails_1", PopupEntry::kAnyKind,
        [](RootLayer& root, const PopupArgs& args) -> Ptr<engine::Node> {
            auto icon = std::dynamic_pointer_cast<EquipmentSprite>(args.cell);
            if (!icon && args.data.is_object())
                icon = EquipmentSprite::create(1, 1, ZUVORecordWhole<int>(args.data, "etype", Whole::Truncate), args.data);
            if (!icon)
                return nullptr;
            ZUVORemoveKeptPopup(kDetailSlot);
            auto popup = EquipmentDetails_1::create(icon);
            root.addChild(popup, 12);
            ZUVOKeepPopup(kDetailSlot, popup);
            return popup;
        },
        {.data = kSamplePiece});
    r.popup(
        "EquitFuMoUI", PopupEntry::kAnyKind,
        [](RootLayer& root, const PopupArgs& args) -> Ptr<engine::Node> {
            if (!args.data.is_object())
                return nullptr;
            auto screen = EquitFuMoUI::create(args.data);
            root.addChild(screen, 12);
            return screen;
        },
        {.data = kSamplePiece});
}
