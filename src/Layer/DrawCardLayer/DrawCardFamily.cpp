// The tavern family: content layer 5, the jumps that open its recruit
// (16), generals (42; 17 and 18 with the first general's detail) and
// fragments (44) tabs, the older draws' reveal and ten-draw popup, which
// nothing opens, and the reveal of composed generals other screens show.
#include "Layer/DrawCardLayer/DrawCardAction.h"
#include "Layer/DrawCardLayer/DrawCardLayer.h"
#include "Layer/DrawCardLayer/DrawCardOneAct.h"
#include "Layer/DrawCardLayer/DrawCardTen.h"
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/Services/DrawCardService.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOServices.h"

namespace {

void showTab(MainScreen& main, int tab)
{
    main.setLayer(ZUVO_MAINLAYER::DRAWCARD_LAYER);
    if (auto tavern = std::dynamic_pointer_cast<DrawCardLayer>(main.getLayer(ZUVO_MAINLAYER::DRAWCARD_LAYER)))
        tavern->showTopButton(tab);
}

class Tavern : public DrawCardService {
public:
    engine::Ptr<engine::Node> composeReveal(const nlohmann::json& generals) override
    {
        return DrawCardAction::create(generals, 4, 99999);
    }
};

} // namespace

void registerDrawCardFamily(ScreenRegistry& r)
{
    r.screen({.id = ZUVO_MAINLAYER::DRAWCARD_LAYER, .className = "DrawCardLayer", .screen = "tavern",
              .create = [] { return DrawCardLayer::create(); }, .title = {"text_top_jiuguan.png"}});
    r.jump(ZUVO_OpenIndex::JiuGuan, [](MainScreen& main, const nlohmann::json&) { showTab(main, DrawCardLayer::kTabRecruit); });
    // The generals tab with the detail of the first general on stage, which
    // the next draw-state reply opens; a built tavern reloads for it.
    for (int fid : {ZUVO_OpenIndex::UpStart, ZUVO_OpenIndex::UpJinjie})
        r.jump(fid, [](MainScreen& main, const nlohmann::json&) {
            auto tavern = std::dynamic_pointer_cast<DrawCardLayer>(main.getLayer(ZUVO_MAINLAYER::DRAWCARD_LAYER));
            if (!tavern)
                return main.setLayer(ZUVO_MAINLAYER::DRAWCARD_LAYER);
            const bool built = tavern->isInit();
            tavern->isGenerals = true;
            main.setLayer(ZUVO_MAINLAYER::DRAWCARD_LAYER);
            if (built)
                tavern->resquestData();
        });
    r.jump(ZUVO_OpenIndex::BuZhen, [](MainScreen& main, const nlohmann::json&) { showTab(main, DrawCardLayer::kTabGenerals); });
    r.jump(ZUVO_OpenIndex::WuSoul, [](MainScreen& main, const nlohmann::json&) { showTab(main, DrawCardLayer::kTabFragments); });
    // kind: the draw (1 wine, 2 divine single, 3 divine ten, 4 compose); data: the generals drawn.
    r.popup(
        "DrawCardOneAct", PopupEntry::kAnyKind,
        [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
            if (!args.data.is_array())
                return nullptr;
            auto reveal = DrawCardOneAct::create(args.data, args.kind, 0);
            root.addChild(reveal, 100);
            return reveal;
        },
        {.kind = 2, .data = nlohmann::json::array({{{"partnerid", 801}, {"picindex", "10001"}, {"name", "武将"},
                                                     {"rare", "4"}, {"quality", 4}, {"starlv", 1}}})});
    r.popup("DrawCardTen", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = DrawCardTen::create(0);
        root.addChild(popup, 50);
        return popup;
    });
    ZUVOInstallService<DrawCardService>(std::make_shared<Tavern>());
}
