// The leaderboards' part of the screen registry: the board list and one
// board's popup.
#include "Layer/RankLayer/RankLayer.h"
#include "Layer/RankLayer/SecondaryRankLayer.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOLanguage.h"

void registerRankFamily(ScreenRegistry& r)
{
    r.popup("showMainRankLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> engine::Ptr<engine::Node> {
        auto popup = RankLayer::create();
        root.addChild(popup, 10);
        return popup;
    });
    // data: {type, func} of the board.
    r.popup("showRankLayerWithTag", 1, [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
        auto popup = SecondaryRankLayer::create(args.data);
        if (tryRecordWhole(args.data, "type", Whole::Truncate) == SecondaryRankLayer::MATCH_RANK)
            popup->setWenben(ZUVOGetLanguage("ID3264"));
        root.addChild(popup, 10);
        return popup;
    }, {.data = {{"type", 5}, {"func", "TopJueDouShi"}}});
}
