// The tavern family: content layer 5 and the jumps that open its generals
// (42) and fragments (44) tabs.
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
              .create = [] { return DrawCardLayer::create(); }, .title = {"text_top_jiuguan.png"}, .jumps = {16, 17, 18}});
    r.jump(ZUVO_OpenIndex::BuZhen, [](MainScreen& main, const nlohmann::json&) { showTab(main, DrawCardLayer::kTabGenerals); });
    r.jump(ZUVO_OpenIndex::WuSoul, [](MainScreen& main, const nlohmann::json&) { showTab(main, DrawCardLayer::kTabFragments); });
}
