// The shops' part of the screen registry: the hub (20), the common shop
// (26, kept built), the honour shop (15), the generals shop (21), the
// secret shop (14) and the equipment shop (10); the coin-buying popup and
// the equipment info popup; the food shop page, which nothing opens; and
// the quick buy behind ZUVOBuyGoods.
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/ShopLayer/BuyCoinLayer.h"
#include "Layer/ShopLayer/CommonShop.h"
#include "Layer/ShopLayer/EquipmentInfoLayer.h"
#include "Layer/ShopLayer/FastBuy.h"
#include "Layer/ShopLayer/FoodShopLayer.h"
#include "Layer/ShopLayer/HonorConvertLayer.h"
#include "Layer/ShopLayer/ShopChoose.h"
#include "Layer/ShopLayer/ShopLayer.h"
#include "Layer/ShopLayer/ShopWuJiang.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ShopService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOServices.h"
#include "engine/scene/Layer.h"

namespace {

using namespace ZUVO_MAINLAYER;
constexpr ScreenTitle kShopTitle{"text_top_shancheng.png", 0.9f};

class Shops : public ShopService {
public:
    engine::Ptr<engine::Node> fastBuy(const nlohmann::json& itemId, const nlohmann::json&) override
    {
        return FastBuy::create(itemId);
    }
};

} // namespace

void registerShopFamily(ScreenRegistry& r)
{
    r.screen({.id = Shop_Choose, .className = "ShopChoose", .screen = "shop hub",
              .create = [] { return ShopChoose::create(); }, .unload = true, .back = true, .backLower = 18,
              .title = {"text_top_shancheng.png"}, .jumps = {ZUVO_OpenIndex::SHOP, ZUVO_OpenIndex::Shop_Choose}});
    r.screen({.id = ZUVO_MAINLAYER::CommonShop, .className = "CommonShop", .screen = "common shop",
              .create = [] { return CommonShop::create(); }, .back = true, .title = kShopTitle,
              .jumps = {ZUVO_OpenIndex::CommonShop}});
    r.screen({.id = HONOR_LAYER, .className = "HonorConvertLayer", .screen = "honour shop",
              .create = [] { return HonorConvertLayer::create(); }, .unload = true, .back = true,
              .panel = TopPanel::TitleOnly, .title = kShopTitle, .jumps = {ZUVO_OpenIndex::PkShop}});
    r.screen({.id = Shop_WuJiang, .className = "ShopWuJiang", .screen = "generals shop",
              .create = [] { return ShopWuJiang::create(); }, .unload = true, .back = true,
              .panel = TopPanel::TitleOnly, .title = kShopTitle, .jumps = {ZUVO_OpenIndex::GeneralsShop}});
    r.screen({.id = BLACK_LAYER, .className = "ShopLayer", .screen = "secret shop",
              .create = [] { return ShopLayer::create(ShopLayer::kSecretShop); }, .unload = true, .back = true,
              .panel = TopPanel::TitleOnly, .title = kShopTitle, .jumps = {ZUVO_OpenIndex::ShopBlack}});
    r.screen({.id = SHOP_LAYER, .className = "ShopLayer", .screen = "equipment shop",
              .create = [] { return ShopLayer::create(ShopLayer::kEquipmentShop); }, .unload = true, .back = true,
              .panel = TopPanel::TitleOnly, .title = kShopTitle});
    r.screen({.id = ZUVO_MAINLAYER::Shop_Food, .screen = "food shop, no layer", .panel = TopPanel::TitleOnly,
              .title = kShopTitle});

    // The honour shop with its rotating goods, which no control reaches: a
    // built instance over the screen, opened by name only.
    r.popup("HonorConvertLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto layer = HonorConvertLayer::create();
        layer->setName("HonorConvertLayer");
        // A popup has no content layer's background: a shade between the bars
        // keeps the screen below from showing through its goods.
        constexpr float kBottomBar = 130;
        auto shade = engine::LayerColor::create({0, 0, 0, 210}, 640, 1136 - kBottomBar);
        shade->setPosition({0, kBottomBar});
        layer->addChild(shade, -1);
        root.addChild(layer, 10);
        layer->initHonorShop();
        return layer;
    });
    r.popup("showBackpackLayerWithTag", 5, [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        auto popup = BuyCoinLayer::create(args.data);
        root.addChild(popup, 99);
        return popup;
    });
    // Data: {eid, frame, pic, star}; the buy callback is the caller's.
    r.popup(
        "showBackpackLayerWithTag", 4,
        [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
            EquipmentInfoLayer::Params params;
            params.eid = ZUVORecordWhole(args.data, "eid", Whole::Truncate);
            params.frame = ZUVORecordText(args.data, "frame");
            params.pic = ZUVORecordText(args.data, "pic");
            params.star = ZUVORecordWhole<int>(args.data, "star", Whole::Truncate);
            auto popup = EquipmentInfoLayer::create(params);
            root.addChild(popup, 10);
            return popup;
        },
        {.data = {{"eid", 1101}, {"frame", "table_equip_05.png"}, {"pic", "icon_item_4.png"}, {"star", 3}}});
    r.popup("FoodShopLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = FoodShopLayer::create();
        root.addChild(popup, 10);
        return popup;
    });
    ZUVOInstallService<ShopService>(std::make_shared<Shops>());
}
