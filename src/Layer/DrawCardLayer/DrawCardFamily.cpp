// The tavern family: content layer 5 and the jumps that open its recruit
// (16), generals (42; 17 and 18 with the first general's detail) and
// fragments (44) tabs.
#include "Layer/DrawCardLayer/DrawCardLayer.h"
#include "Layer/MainScreen.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/ZUVOData.h"

namespace {

void showTab(MainScreen& main, int tab)
{
    main.setLayer(ZUVO_MAINLAYER::DRAWCARD_LAYER);
    if (auto tavern = std::dynamic_pointer_cast<DrawCardLayer>(main.getLayer(ZUVO_MAINLAYER::DRAWCARD_LAYER)))
        tavern->showTopButton(tab);
}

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
}
