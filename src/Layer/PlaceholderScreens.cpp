/*
 * Fills the screen registry with simple entries for the content screens and with the jumps that
 * need code of their own. An entry passed through placeholder() gets a factory, which the registry
 * can call later to build a PlaceholderContentLayer for that id; the layer draws its label only
 * when setLayer() runs. Entries passed straight to the registry carry titles and jumps but no
 * factory.
 */
#include "Layer/PlaceholderScreens.h"

#include "Layer/MainScreen.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/Director.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"

namespace {

using namespace ZUVO_MAINLAYER;

// A placeholder layer for the entry's id.
void placeholder(ScreenRegistry& r, ScreenEntry e)
{
    // These values are copied out because the factory captures by value and e is moved into the
    // registry below. The two names are captured as pointers, not as text, so an entry must use
    // strings that live as long as the registry; the literals below do.
    const int id = e.id;
    const char* cls = e.className;
    const char* screen = e.screen;
    e.create = [=] { return PlaceholderContentLayer::create(id, cls, screen); };
    r.screen(std::move(e));
}

// Shared by the shop pages. The shop hub uses the same picture but leaves the second value out, so
// it gets that member's default.
constexpr ScreenTitle kShopTitle{"text_top_shancheng.png", 0.9f};

} // namespace

void registerPlaceholderScreens(ScreenRegistry& r)
{
    // Fields an entry leaves out take the defaults of ScreenEntry. The designated fields must
    // follow the order of their declaration.
    placeholder(r, {.id = INDEX_LAYER, .className = "IndexLayer", .screen = "home page", .panel = TopPanel::Home});
    // A number in jumps leads to the entry's own id, so 13, 20 and 22 all open the hero screen. No
    // number is listed twice in this function, and 2, 5, 12, 28 and 70 are left to the handlers at
    // its end.
    placeholder(r, {.id = EQUIPMENT_LAYER, .className = "HeroMainLayer", .screen = "hero screen", .unload = true,
                    .jumps = {13, 20, 22}});
    placeholder(r, {.id = BACKPACK_LAYER, .className = "BackpackLayer", .screen = "bag",
                    .title = {"text_top_beibao.png"}, .jumps = {62}});
    placeholder(r, {.id = ZHENG_ZHAN, .className = "NewMapUI", .screen = "campaign hub", .unload = true,
                    .title = {"text_top_zhengzhan.png"}});
    placeholder(r, {.id = DRAWCARD_LAYER, .className = "DrawCardLayer", .screen = "tavern",
                    .title = {"text_top_jiuguan.png"}, .jumps = {16, 17, 18, 42, 44}});
    placeholder(r, {.id = CHANGEMAP_LAYER, .className = "MapCopy", .screen = "chapter map", .unload = true,
                    .back = true, .title = {"text_top_ditu.png"}, .jumps = {8, 21}});
    placeholder(r, {.id = SOCIATY_LAYER, .className = "SociatyLayer", .screen = "guild", .unload = true, .back = true,
                    .title = {"text_top_gonghui.png"}, .jumps = {3, 29}});
    placeholder(r, {.id = MATCH_LAYER, .className = "MatchLayer", .screen = "arena", .unload = true, .back = true,
                    .panel = TopPanel::TitleOnly, .title = {"text_top_jingji.png"}, .jumps = {9}});
    // This entry has no create function, so there is no layer to build; it still gives the id its
    // title and jump 10.
    r.screen({.id = BATTLEFIELD_LAYER, .screen = "battlefield, no layer",
              .title = {"text_zhanchang.png"}, .jumps = {10}});
    placeholder(r, {.id = SHOP_LAYER, .className = "ShopLayer", .screen = "equipment shop", .unload = true,
                    .back = true, .panel = TopPanel::TitleOnly, .title = kShopTitle});
    placeholder(r, {.id = TOWER_LAYER, .className = "TowerLayer", .screen = "tower", .unload = true, .back = true,
                    .title = {"text_top_doushenta.png"}, .jumps = {11}});
    placeholder(r, {.id = ELITEC_LAYER, .className = "ElitecCopy", .screen = "elite copies", .unload = true,
                    .back = true, .jumps = {33}});
    placeholder(r, {.id = SMELT_LAYER, .className = "SmeltLayer", .screen = "forge", .unload = true, .back = true,
                    .title = {"text_top_teijiangpu.png"}, .jumps = {6, 14, 15}});
    // The secret shop and the equipment shop share the class name ShopLayer, so only the id and
    // the screen text tell their labels apart.
    placeholder(r, {.id = BLACK_LAYER, .className = "ShopLayer", .screen = "secret shop", .unload = true,
                    .back = true, .panel = TopPanel::TitleOnly, .title = kShopTitle, .jumps = {38}});
    placeholder(r, {.id = HONOR_LAYER, .className = "HonorConvertLayer", .screen = "honour shop", .unload = true,
                    .back = true, .panel = TopPanel::TitleOnly, .title = kShopTitle, .jumps = {25}});
    placeholder(r, {.id = Every_Tast, .className = "EverydayTastTestUI", .screen = "tasks", .unload = true,
                    .back = true, .title = {"text_top_meirirenwu.png"}, .jumps = {26}});
    placeholder(r, {.id = Gift_Activity, .className = "ActicityLayer", .screen = "activity hub", .unload = true,
                    .back = true, .jumps = {1}});
    placeholder(r, {.id = BECOME_STRONG, .className = "BeComeStrongLayer", .screen = "become-stronger advice",
                    .unload = true, .back = true, .title = {"text_top_woyaobianqiang.png"}, .jumps = {60}});
    placeholder(r, {.id = Manor_Layer, .className = "NewManorLayer", .screen = "manor", .back = true,
                    .title = {"text_top_lingdi.png"}, .jumps = {37}});
    placeholder(r, {.id = Shop_Choose, .className = "ShopChoose", .screen = "shop hub", .unload = true, .back = true,
                    .backLower = 18, .title = {"text_top_shancheng.png"}, .jumps = {4, 72}});
    placeholder(r, {.id = Shop_WuJiang, .className = "ShopWuJiang", .screen = "generals shop", .unload = true,
                    .back = true, .panel = TopPanel::TitleOnly, .title = kShopTitle, .jumps = {41}});
    r.screen({.id = Shop_Food, .screen = "food shop, no layer",
              .panel = TopPanel::TitleOnly, .title = kShopTitle});
    placeholder(r, {.id = Activity_OpenCrazy, .className = "ActivityOtherLayer", .screen = "open-server carnival",
                    .unload = true, .back = true, .title = {"text_top_huodong.png"}});
    placeholder(r, {.id = WorldBoss_LAYER, .className = "WorldBossExLayer", .screen = "world boss", .unload = true,
                    .back = true, .title = {"text_top_mowang.png", 0.9f}});
    r.screen({.id = XianshiJiban_LAYER, .screen = "limited-time bonds, no layer",
              .back = true, .title = {"text_top_huodong.png"}});
    placeholder(r, {.id = CommonShop, .className = "CommonShop", .screen = "common shop", .back = true,
                    .title = kShopTitle, .jumps = {64}});
    placeholder(r, {.id = RankActivity_LAYER, .className = "RankActivityLayer", .screen = "rank race",
                    .unload = true, .title = {"text_top_huodong.png"}});
    placeholder(r, {.id = FirstRecharge_LAYER, .className = "ActivityFirstRechargeLayer",
                    .screen = "first-recharge gift page", .unload = true, .back = true,
                    .title = {"text_top_libao.png"}});
    placeholder(r, {.id = GeneralShiLian_LAYER, .className = "GeneralShiLianLayer", .screen = "trials",
                    .unload = true, .back = true, .title = {"text_top_liliangshil.png"}, .jumps = {73}});
    placeholder(r, {.id = GongChengZhan_LAYER, .className = "GongChengLayer", .screen = "siege-war page",
                    .unload = true, .back = true, .title = {"text_top_gongchengzhan.png"}, .jumps = {74}});

    // Jumps that do more than show one id.
    r.jump(2, [](MainScreen& main, const nlohmann::json&) {
        // Jump 3 leads to the guild by its entry alone; this one goes there only when function 29
        // is open.
        if (main.isOpenfunction(29))
            main.setLayer(SOCIATY_LAYER);
    });
    r.jump(5, [](MainScreen& main, const nlohmann::json&) {
        // The home page is set before the bag opens over it as a popup of kind 5. Jump 62 leads to
        // the bag's own screen instead.
        main.setLayer(INDEX_LAYER);
        ZUVOOpenPopup("showBackpackLayerWithTag", {.kind = 5});
    });
    r.jump(12, [](MainScreen& main, const nlohmann::json&) { main.gotoIndex(39); });
    // This jump only shows a message and leaves the current screen in place.
    r.jump(28, [](MainScreen&, const nlohmann::json&) { ZUVOPromptBox(ZUVOGetLanguage("ID8125")); });
    r.jump(70, [](MainScreen& main, const nlohmann::json&) {
        // The world boss opens from the home page through its own method, not through the
        // WorldBoss_LAYER entry, which has no jump number.
        main.setLayer(INDEX_LAYER);
        main.showWorldBossLayer();
    });
}

// Only stores the facts. The factory passes plain pointers, so each call makes fresh strings that
// can be moved into the layer, and the factory can be used again.
engine::Ptr<PlaceholderContentLayer> PlaceholderContentLayer::create(int id, std::string className, std::string screen)
{
    auto layer = std::make_shared<PlaceholderContentLayer>();
    layer->id_ = id;
    layer->className_ = std::move(className);
    layer->screen_ = std::move(screen);
    return layer;
}

// Runs the base class's build first and then adds the label to the result. For the tower, the text
// is the id followed by "TowerLayer (tower)".
void PlaceholderContentLayer::setLayer()
{
    ContentLayer::setLayer();
    // Counts the builds, as shows_ and boundaryCalls_ count the other two overridden calls.
    ++builds_;
    auto label = engine::Label::createWithTTF(std::to_string(id_) + " " + className_ + " (" + screen_ + ")",
                                              ZUVOLanguage::SimpleChineseTTF, 26);
    label->setPosition(320, 568);
    addChild(label);
}

// The id and the screen text are left out, so two entries with the same class name describe
// themselves alike.
std::string PlaceholderContentLayer::describe() const { return "PlaceholderContentLayer " + className_; }
