// The hero screen and equipment family: content layer 2, the equipment
// popups the main layer opens by kind (1 the detail popup, 7 the choose
// list), the source guide, the equipment red dots and the hero service.
#include "Layer/Shared/EquipmentCell.h"
#include "Layer/EquipmentLayer/EquipmentChoose.h"
#include "Layer/EquipmentLayer/EquipmentDetails.h"
#include "Layer/EquipmentLayer/EquipmentGuide.h"
#include "Layer/EquipmentLayer/EquipmentRedDots.h"
#include "Layer/Shared/EquipmentSprite.h"
#include "Layer/EquipmentLayer/HeroMainLayer.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/EquipmentIconService.h"
#include "Singleton/Services/HeroService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOServices.h"

namespace {

using engine::Ptr;
using nlohmann::json;

// Numbers of the kept-popup slots. A slot holds one popup, so opening a second detail popup or
// choose list removes the first.
constexpr int kDetailSlot = 1, kChooseSlot = 2;
// The choose list sits one step above the detail popup and the guide, which share a level.
constexpr int kDetailZOrder = 12, kChooseZOrder = 13, kGuideZOrder = 12;
constexpr int64_t kChooseTag = 13;

Ptr<HeroMainLayer> heroScreen()
{
    // Null when the equipment layer is absent or is of another type, so the callers below test the
    // result before they use it.
    return std::dynamic_pointer_cast<HeroMainLayer>(ZUVOGetLayer(ZUVO_MAINLAYER::EQUIPMENT_LAYER));
}

class Hero : public HeroService {
public:
    bool isInit() override
    {
        auto hero = heroScreen();
        return hero && hero->isInit();
    }
    void setImgNew() override
    {
        if (auto hero = heroScreen())
            hero->setImgNew();
    }
    void setBtnstae() override
    {
        // Unlike setImgNew(), this also waits for the screen to report isInit(), so a call during
        // its build changes nothing.
        if (auto hero = heroScreen(); hero && hero->isInit())
            hero->setBtnstae();
    }
    // A static call that needs no open hero screen, unlike the three methods above.
    void getRoleInforamtion() override { HeroMainLayer::getRoleInforamtion(); }
};

// The icon a popup is opened for; a record alone is shown as the player's own piece.
Ptr<EquipmentSprite> iconOf(const PopupArgs& args)
{
    // An icon handed in is used as it is, so the popup works on the opener's own sprite and not on
    // a copy.
    if (auto icon = std::dynamic_pointer_cast<EquipmentSprite>(args.cell))
        return icon;
    // With neither an icon nor a record there is nothing to show. The null makes both popups below
    // give up before they touch one that is already open.
    if (!args.data.is_object())
        return nullptr;
    // The slot of the new icon comes from the record's own etype, so a bare record has to carry
    // that field.
    return EquipmentSprite::create(1, 1, ZUVORecordWhole<int>(args.data, "etype", Whole::Truncate), args.data);
}

const json kSamplePiece = {{"eid", 1}, {"uid", 1},   {"ceid", 3001}, {"ename", "头盔"}, {"etype", 3},
                           {"ejob", 0}, {"euser", 1}, {"star", 1},   {"uplv", 2},       {"picindex", 3001}};

class EquipmentIcons : public EquipmentIconService {
public:
    Ptr<engine::Node> icon(int slot, const json& piece, bool pressable) override
    {
        auto icon = EquipmentSprite::create(1, 1, slot, piece);
        // An icon is created pressable, so the button is only switched off here and never switched
        // on.
        if (!pressable)
            icon->setButtonEnabled(false);
        return icon;
    }
};

} // namespace

void registerEquipmentFamily(ScreenRegistry& r)
{
    r.redDot(RedDotCheck::Equipment, "equipment", ZUVOEquipmentMarks);
    r.screen({.id = ZUVO_MAINLAYER::EQUIPMENT_LAYER, .className = "HeroMainLayer", .screen = "hero screen",
              .create = [] { return HeroMainLayer::create(); }, .unload = true, .title = {"text_top_wujiang.png"},
              .jumps = {13, 20, 22}});
    r.popup(
        "showLayerWithTag", 1,
        [](RootLayer& root, const PopupArgs& args) -> Ptr<engine::Node> {
            auto icon = iconOf(args);
            if (!icon)
                return nullptr;
            // Runs after the icon check, so a request without a piece leaves the current detail
            // popup open.
            ZUVORemoveKeptPopup(kDetailSlot);
            auto popup = EquipmentDetails::create(icon);
            root.addChild(popup, kDetailZOrder, std::string("EquipmentDetails"));
            ZUVOKeepPopup(kDetailSlot, popup);
            return popup;
        },
        {.data = kSamplePiece});
    r.popup(
        "showLayerWithTag", 7,
        [](RootLayer& root, const PopupArgs& args) -> Ptr<engine::Node> {
            auto icon = iconOf(args);
            if (!icon)
                return nullptr;
            // A missing id means the list is opened to wear a piece. An id that is there but
            // cannot be read as a whole number becomes mode 1.
            const int mode = args.id.is_null() ? EquipmentCellType::WearOn
                                               : tryServerWhole<int>(args.id, Whole::Truncate).value_or(1);
            ZUVORemoveKeptPopup(kChooseSlot);
            auto popup = EquipmentChoose::create(icon, mode);
            popup->setName("EquipmentChoose");
            root.addChild(popup, kChooseZOrder, kChooseTag);
            ZUVOKeepPopup(kChooseSlot, popup);
            // The detail popup closes last, once the list is on the root and kept, so the list
            // takes its place.
            ZUVORemoveKeptPopup(kDetailSlot);
            return popup;
        },
        {.id = EquipmentCellType::Change, .data = kSamplePiece});
    r.popup("showEquipGuide", PopupEntry::kAnyKind,
        [](RootLayer& root, const PopupArgs& args) -> Ptr<engine::Node> {
            // Here kind is the equipment slot and id is the job, with 0 for an unreadable id. The
            // guide is not kept in a slot: its close button or a jump to a map removes it.
            auto guide = EquipmentGuide::create(args.kind, tryServerWhole<int>(args.id, Whole::Truncate).value_or(0));
            root.addChild(guide, kGuideZOrder, std::string("EquipmentGuide"));
            return guide;
        },
        {.kind = 3, .id = 1});
    ZUVOInstallService<HeroService>(std::make_shared<Hero>());
    ZUVOInstallService<EquipmentIconService>(std::make_shared<EquipmentIcons>());
}
