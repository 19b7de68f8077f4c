// The forge's part of the screen registry: content layer 13 with the jumps
// 6 and 14 (equipment tab) and 15 (generals tab), and the popups the forge
// opens through showLayerWithTag: 9 the equipment chooser, 10 the forge
// offer and 12 the special forge (jump 56, closed by slots 7 and 9).
#include "engine/base/Guard.h"
#include "Layer/Shared/EquipmentCell.h"
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/SmeltLayer/SmeltEquipmentChoose.h"
#include "Layer/SmeltLayer/SmeltEquipmentMake.h"
#include "Layer/SmeltLayer/SmeltEquipmentSpecial.h"
#include "Layer/SmeltLayer/SmeltLayer.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"

using engine::Ptr;
using nlohmann::json;

namespace {

// The chooser and the offer get a higher order than the special forge, so they are drawn over it
// when both are on the root layer.
constexpr int kChooserZOrder = 13, kOfferZOrder = 13, kSpecialZOrder = 11;
constexpr int kSpecialSlots[] = {7, 9};

// The layer is set first because settype() does nothing on a screen that is not built. The
// argument is a tab number, not the forge's type: 2 is the generals tab, which settype() stores as
// type 3.
void openForge(MainScreen& main, int tab)
{
    main.setLayer(ZUVO_MAINLAYER::SMELT_LAYER);
    if (auto forge = std::dynamic_pointer_cast<SmeltLayer>(main.getLayer(ZUVO_MAINLAYER::SMELT_LAYER)))
        forge->settype(tab);
}

} // namespace

void registerSmeltFamily(ScreenRegistry& r)
{
    r.screen({.id = ZUVO_MAINLAYER::SMELT_LAYER, .className = "SmeltLayer", .screen = "forge",
              .create = [] { return SmeltLayer::create(); }, .unload = true, .back = true,
              .title = {"text_top_teijiangpu.png"}});
    // Both indexes lead to the equipment tab; neither opens the forge offer by itself.
    for (int fid : {int{ZUVO_OpenIndex::PuDaZao}, int{ZUVO_OpenIndex::RongLu}})
        r.jump(fid, [](MainScreen& main, const json&) { openForge(main, 1); });
    r.jump(ZUVO_OpenIndex::RongCard, [](MainScreen& main, const json&) { openForge(main, 2); });
    r.popup("showLayerWithTag", 9, [](RootLayer& root, const PopupArgs& args) -> Ptr<engine::Node> {
        const json& options = args.data;
        // Incomplete arguments still give a usable chooser: an id that cannot be read becomes
        // Smelt, a missing selectIndex becomes 1, and data that is no record means no picks yet.
        auto popup = SmeltEquipmentChoose::create(
            tryServerWhole<int>(args.id, Whole::Truncate).value_or(EquipmentCellType::Smelt),
            ZUVORecordWhole<int>(options, "selectIndex", Whole::Truncate, 1),
            options.is_object() ? options.value("haveEquipments", json::array()) : json::array());
        root.addChild(popup, kChooserZOrder, std::string("SmeltEquipmentChoose"));
        return popup;
    });
    r.popup("showLayerWithTag", 10, [](RootLayer& root, const PopupArgs& args) -> Ptr<engine::Node> {
        auto popup = SmeltEquipmentMake::create(args.data);
        root.addChild(popup, kOfferZOrder, std::string("SmeltEquipmentMake"));
        return popup;
    }, {.data = {{"resettime", 1}, {"forgeneed", 100}, {"forgepoint", 500}, {"type", "item"}, {"item", "18006"}}});
    // Takes no arguments, since the special forge builds its rows itself. The one popup is kept
    // under both slots, so either of them can reach it.
    r.popup("showLayerWithTag", 12, [](RootLayer& root, const PopupArgs&) -> Ptr<engine::Node> {
        auto popup = SmeltEquipmentSpecial::create();
        root.addChild(popup, kSpecialZOrder, std::string("SmeltEquipmentSpecial"));
        for (int slot : kSpecialSlots)
            ZUVOKeepPopup(slot, popup);
        return popup;
    });
    // This jump leaves the content layer as it is and only opens the popup, unlike the forge jumps
    // above. SmeltLayer::tapSpecial() passes the same index to gotoIndex.
    r.jump(ZUVO_OpenIndex::ShenEquip, [](MainScreen&, const json&) { ZUVOOpenPopup("showLayerWithTag", {.kind = 12}); });
}
