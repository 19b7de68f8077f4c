// The campaign family's part of the screen registry: the hub, the chapter
// map and the elite copies, the chapter boss reward popup, the bottom
// bar's chapter-star mark, the chapter map's boss attempts and star
// refresh for the battle screens, the equipment guide's stage on the map,
// and the elite copy shown for the tavern.
#include "Layer/Shared/CampaignRedDots.h"
#include "Layer/CampaignLayer/ElitecCopy.h"
#include "Layer/CampaignLayer/MapCopy.h"
#include "Layer/CampaignLayer/NewMapUI.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Services/ChapterMapService.h"
#include "Singleton/Services/EliteCopyService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOServices.h"

namespace {

// The chapter map of the main screen answers, built or not; without a
// main screen attempts are not counted.
class CampaignChapterMap : public ChapterMapService {
public:
    int getBossTimesByMapId(int64_t stage) override
    {
        auto map = ZUVOMapCopy();
        return map ? static_cast<int>(map->getBossTimesByMapId(stage)) : kUncounted;
    }
    void resetBossTimesByMapId(int64_t stage, bool silent) override
    {
        if (auto map = ZUVOMapCopy())
            map->resetBossTimesByMapId(stage, silent);
    }
    void RequestMapStar(int64_t stage, bool silent) override
    {
        if (auto map = ZUVOMapCopy())
            map->RequestMapStar(stage, silent);
    }
    // Only on the map shown: a stage kept while it is unbuilt would
    // outlive the entry that clears it.
    void equipGuide(int64_t stage) override
    {
        if (auto map = ZUVOMapCopy(); map && map->isInit())
            map->equipGuide(stage);
    }
};

// The elite copies of the main screen, when built.
class CampaignEliteCopies : public EliteCopyService {
public:
    void gotoCopy(int64_t copyId) override
    {
        if (auto elite = std::dynamic_pointer_cast<ElitecCopy>(ZUVOGetLayer(ZUVO_MAINLAYER::ELITEC_LAYER)))
            elite->gotoCopy(copyId);
    }
};

} // namespace

void registerCampaignFamily(ScreenRegistry& r)
{
    using namespace ZUVO_MAINLAYER;
    r.screen({.id = ZHENG_ZHAN, .className = "NewMapUI", .screen = "campaign hub",
              .create = [] { return NewMapUI::create(); }, .unload = true, .title = {"text_top_zhengzhan.png"}});
    r.screen({.id = CHANGEMAP_LAYER, .className = "MapCopy", .screen = "chapter map",
              .create = [] { return MapCopy::create(); }, .unload = true, .back = true,
              .title = {"text_top_ditu.png"}, .jumps = {8, 21}});
    r.screen({.id = ELITEC_LAYER, .className = "ElitecCopy", .screen = "elite copies",
              .create = [] { return ElitecCopy::create(); }, .unload = true, .back = true,
              .title = {"text_top_jingyingfuben.png", 0.9f}, .jumps = {33}});
    // The bottom bar's campaign mark.
    r.redDot(RedDotCheck::BottomBar, "chapterStars",
             [] { ZUVO_analyzemapDataRedXin(ZUVO_analyzeMapStarData(User::getInstance().mapStarData)); });
    ZUVOInstallService<ChapterMapService>(std::make_shared<CampaignChapterMap>());
    ZUVOInstallService<EliteCopyService>(std::make_shared<CampaignEliteCopies>());
}
