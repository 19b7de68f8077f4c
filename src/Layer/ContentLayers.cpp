/*
 * Pairs each content layer's id with a factory and supplies the placeholder used for most of them.
 * The table holds no layers, just the means to make them: a layer comes into being when an entry's
 * create is called, and a placeholder draws its label later, in setLayer.
 */
#include "Layer/ContentLayers.h"

#include "Layer/FightLayer/FightLayer.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/scene/Label.h"

namespace {

// The lambda copies the two pointers, not the text, so cls and screen must outlive the table.
// String literals do.
ContentLayerEntry placeholder(int id, const char* cls, const char* screen)
{
    return {id, cls, screen, [=] { return PlaceholderContentLayer::create(id, cls, screen); }};
}

} // namespace

const std::vector<ContentLayerEntry>& contentLayerEntries()
{
    using namespace ZUVO_MAINLAYER;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Class names are not unique ("ShopLayer" stands for both SHOP_LAYER and BLACK_LAYER),
    // so tell entries apart by id.
    static const std::vector<ContentLayerEntry> entries = {
        placeholder(INDEX_LAYER, "IndexLayer", "home page"),
        {FIGHT_LAYER, "FightLayer", "battle panel", [] { return FightLayer::create(); }},
        placeholder(EQUIPMENT_LAYER, "HeroMainLayer", "hero screen"),
        placeholder(BACKPACK_LAYER, "BackpackLayer", "bag"),
        placeholder(ZHENG_ZHAN, "NewMapUI", "campaign hub"),
        placeholder(DRAWCARD_LAYER, "DrawCardLayer", "tavern"),
        placeholder(CHANGEMAP_LAYER, "MapCopy", "chapter map"),
        placeholder(SOCIATY_LAYER, "SociatyLayer", "guild"),
        placeholder(MATCH_LAYER, "MatchLayer", "arena"),
        placeholder(SHOP_LAYER, "ShopLayer", "equipment shop"),
        placeholder(TOWER_LAYER, "TowerLayer", "tower"),
        placeholder(ELITEC_LAYER, "ElitecCopy", "elite copies"),
        placeholder(SMELT_LAYER, "SmeltLayer", "forge"),
        placeholder(BLACK_LAYER, "ShopLayer", "secret shop"),
        placeholder(HONOR_LAYER, "HonorConvertLayer", "honour shop"),
        placeholder(Every_Tast, "EverydayTastTestUI", "tasks"),
        placeholder(Gift_Activity, "ActicityLayer", "activity hub"),
        placeholder(BECOME_STRONG, "BeComeStrongLayer", "become-stronger advice"),
        placeholder(Manor_Layer, "NewManorLayer", "manor"),
        placeholder(Shop_Choose, "ShopChoose", "shop hub"),
        placeholder(Shop_WuJiang, "ShopWuJiang", "generals shop"),
        placeholder(Activity_OpenCrazy, "ActivityOtherLayer", "open-server carnival"),
        placeholder(WorldBoss_LAYER, "WorldBossExLayer", "world boss"),
        placeholder(CommonShop, "CommonShop", "common shop"),
        placeholder(RankActivity_LAYER, "RankActivityLayer", "rank race"),
        placeholder(FirstRecharge_LAYER, "ActivityFirstRechargeLayer", "first-recharge gift page"),
        placeholder(GeneralShiLian_LAYER, "GeneralShiLianLayer", "trials"),
        placeholder(GongChengZhan_LAYER, "GongChengLayer", "siege-war page"),
    };
    return entries;
}

// Stores the values and draws nothing; the label waits for setLayer.
engine::Ptr<PlaceholderContentLayer> PlaceholderContentLayer::create(int id, std::string className, std::string screen)
{
    auto layer = std::make_shared<PlaceholderContentLayer>();
    layer->id_ = id;
    layer->className_ = std::move(className);
    layer->screen_ = std::move(screen);
    return layer;
}

void PlaceholderContentLayer::setLayer()
{
    // The base class does its own setup first, then the label goes on top.
    ContentLayer::setLayer();
    ++builds_;
    // An id of 5 with class "ShopLayer" and screen "secret shop" reads "5 ShopLayer (secret
    // shop)".
    auto label = engine::Label::createWithTTF(std::to_string(id_) + " " + className_ + " (" + screen_ + ")",
                                              ZUVOLanguage::SimpleChineseTTF, 26);
    label->setPosition(320, 568);
    addChild(label);
}

std::string PlaceholderContentLayer::describe() const { return "PlaceholderContentLayer " + className_; }
