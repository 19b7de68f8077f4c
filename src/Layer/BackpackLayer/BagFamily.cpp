// The bag's part of the screen registry: content layer 3, the popups it
// opens (and the older soul level-up, which nothing opens), its red-dot
// rule and its service.
#include "Layer/BackpackLayer/BackpackLayer.h"
#include "Layer/BackpackLayer/BackpackSelect.h"
#include "Layer/BackpackLayer/ItemActions.h"
#include "Layer/BackpackLayer/BackpackSell.h"
#include "Layer/Shared/BagRedDots.h"
#include "Layer/BackpackLayer/ItemShow.h"
#include "Layer/BackpackLayer/LevelPinJIeShi.h"
#include "Layer/BackpackLayer/NewUpLevel.h"
#include "Layer/BackpackLayer/SelectionBox.h"
#include "Layer/BackpackLayer/StoneLevelUp.h"
#include "Layer/BackpackLayer/UpLevelSoulLay.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/BagService.h"
#include "Singleton/Services/ItemViewService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOServices.h"

namespace {

// Answers through the BagService interface, so that callers need not know BackpackLayer.
class Bag : public BagService {
public:
    bool isInit() override
    {
        // False both before a bag exists and while setLayer is still running. It asks built() and
        // not BackpackLayer::isInit, which would rebuild the item grid on each question.
        auto bag = BackpackLayer::instance();
        return bag && bag->built();
    }
};

// Hands item views and the detail popup to callers that know only the ItemViewService interface;
// it keeps no state of its own.
class ItemViews : public ItemViewService {
public:
    engine::Ptr<engine::Node> view(const nlohmann::json& id, const nlohmann::json& data) override
    {
        return ItemShow::create(id, data);
    }
    void detail(int64_t itemId, const std::string& image, float scale) override
    {
        ZUVOShowItemDetail(itemId, image, scale);
    }
};

} // namespace

void registerBackpackFamily(ScreenRegistry& r)
{
    // create just constructs the layer; its widgets don't exist until setLayer has run.
    r.screen({.id = ZUVO_MAINLAYER::BACKPACK_LAYER, .className = "BackpackLayer", .screen = "bag",
              .create = [] { return BackpackLayer::create(); }, .title = {"text_top_beibao.png"},
              .jumps = {ZUVO_OpenIndex::Backpack}});
    // The name showBackpackLayerWithTag is shared by four popups, told apart by kind: 1 sells, 2
    // filters, 3 levels stones and 6 opens LevelPinJIeShi. The bag's sell button asks for kind 1.
    r.popup("showBackpackLayerWithTag", 1, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = BackpackSell::create();
        root.addChild(popup, 10);
        return popup;
    });
    // Added at 40, as is StarBookCompose, where the other popups here use 10.
    r.popup("ItemChooseBox", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        auto popup = SelectionBox::create(ZUVOWholeOr(args.id, Whole::Truncate));
        root.addChild(popup, 40);
        return popup;
    }, {.id = 20001});
    r.popup("showBackpackLayerWithTag", 6, [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        // 506 is the fallback passed along for an id that gives no whole number; the entries below
        // do the same with their own defaults.
        auto popup = LevelPinJIeShi::create(ZUVOWholeOr(args.id, Whole::Truncate, 506));
        root.addChild(popup, 10);
        return popup;
    }, {.id = 506});
    // NewUpLevel serves two entries: this one opens it for souls, StarBookCompose for star books.
    // The mode has to match the kind of id passed.
    r.popup("showJinPoId", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        auto popup = NewUpLevel::create(ZUVOWholeOr(args.id, Whole::Truncate, 18001), NewUpLevel::Souls);
        root.addChild(popup, 10);
        return popup;
    }, {.id = 18001});
    r.popup("StarBookCompose", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        auto popup = NewUpLevel::create(ZUVOWholeOr(args.id, Whole::Truncate, 501), NewUpLevel::StarBooks);
        root.addChild(popup, 40);
        return popup;
    }, {.id = 501});
    // Takes no id, because the popup builds its groups from the whole bag.
    r.popup("showBackpackLayerWithTag", 2, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = BackpackSelect::create();
        root.addChild(popup, 10);
        return popup;
    });
    r.popup("showBackpackLayerWithTag", 3, [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        auto popup = StoneLevelUp::create(ZUVOWholeOr(args.id, Whole::Truncate, 101));
        root.addChild(popup, 10);
        return popup;
    }, {.id = 101});
    // The same rule that BackpackLayer::initItem runs while isTenPrize is down, so the tab's dot
    // and this check share one flag.
    r.redDot(RedDotCheck::RoleLevel, "tenPrize", ZUVOTenPrize);
    // Both services are installed at registration, before any bag need exist; Bag looks the layer
    // up anew at each call.
    ZUVOInstallService<BagService>(std::make_shared<Bag>());
    ZUVOInstallService<ItemViewService>(std::make_shared<ItemViews>());
    // The older soul level-up, which nothing opens: the soul of the id.
    r.popup("UpLevelSoulLay", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        // Falls back to 18001, the same default as showJinPoId.
        auto popup = UpLevelSoulLay::create(ZUVOWholeOr(args.id, Whole::Truncate, 18001));
        root.addChild(popup, 10);
        return popup;
    }, {.id = 18001});
}
