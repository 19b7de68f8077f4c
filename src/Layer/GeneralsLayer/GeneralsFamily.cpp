// The generals family: the general's card that MainLayer.Cardface opens
// (the detail screen of an owned general, or the info card of a preview
// record) and the mark of the stage generals the books can level.
#include "Layer/GeneralsLayer/GeneralDetailLayer.h"
#include "Layer/GeneralsLayer/GeneralsRedDots.h"
#include "Layer/GeneralsLayer/NewWuJiangTuJian.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOGenerals.h"

void registerGeneralsFamily(ScreenRegistry& r)
{
    r.redDot(RedDotCheck::BottomBar, "generalLevels", ZUVOLevelUp);
    r.popup(
        "Cardface", PopupEntry::kAnyKind,
        [](RootLayer& root, const PopupArgs& args) -> engine::Ptr<engine::Node> {
            engine::Ptr<engine::Node> card;
            if (args.id.is_null()) {
                if (args.data.is_null())
                    return nullptr;
                card = NewWuJiangTuJian::create(args.data);
            } else {
                auto id = tryServerWhole(args.id, Whole::Truncate);
                if (!id)
                    return nullptr;
                auto screen = GeneralDetailLayer::create();
                screen->setid(*id, args.kind > 0 ? std::optional<int>(args.kind) : std::nullopt,
                              args.finger ? std::optional<bool>(true) : std::nullopt);
                card = screen;
            }
            root.addChild(card, 11, kGeneralCardTag);
            return card;
        },
        {.data = ZUVOGetPartnerInfoByIdAndRare(1, 4)});
}
