// The earlier generals screens that no live path opens: the generals screen,
// the card face, the halo panel and the newer middle panel are registered
// under their own names; the shell's legacy opener answers kinds 1 to 3
// (the training chooser, the attribute training and the specialisation
// reroll), 4 (partner skills) and 5 (star-up, while the function is open),
// and initselect opens the filter.
#include "Layer/GeneralsLayer/GeneralsDeploy.h"
#include "Layer/GeneralsLayer/GeneralsDeveloper.h"
#include "Layer/GeneralsLayer/GeneralsDeveloperN.h"
#include "Layer/GeneralsLayer/GeneralsFace.h"
#include "Layer/GeneralsLayer/GeneralsHalo.h"
#include "Layer/GeneralsLayer/GeneralsLayer.h"
#include "Layer/GeneralsLayer/GeneralsSelect.h"
#include "Layer/GeneralsLayer/GeneralsStarUp.h"
#include "Layer/GeneralsLayer/LegacySkills.h"
#include "Layer/GeneralsLayer/LegacySpecialisation.h"
#include "Layer/GeneralsLayer/NewGeneralsModdle.h"
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"

namespace {

using engine::Ptr;

const nlohmann::json kSampleGeneral = {{"partnerid", 101}, {"picindex", "10001"}, {"name", "武将"}, {"mainp", 1},
                                       {"rare", 4}, {"quality", 2}, {"starlv", 3}, {"starexp", 0}};
// The card face's design card: design general 1 as a player need not own it.
const nlohmann::json kDesignCard = {
    {"pid", 1}, {"picindex", "10001"}, {"mainp", 1}, {"rare", 4}, {"quality", 0}, {"starlv", 1}, {"islock", 0},
    {"ppppp", nlohmann::json::array({{{"zhanli", 620}, {"liliang", 80}, {"minjie", 34}, {"zhili", 34}, {"naili", 60}}})}};
// The trainings' and the halo's sample: a general with a halo and its base
// attributes, one the sample player holds, so its specialisation loads.
const nlohmann::json kTrainedGeneral = {{"partnerid", 101}, {"picindex", "10001"}, {"name", "吕布"},
                                        {"mainp", 1},      {"starlv", 3},         {"guanghuanid", 1},
                                        {"partnerbase", "0|0,0|0,1|30,2|20,3|10,4|25"}, {"oldep", ""}};

template <class Popup>
void legacyKind(ScreenRegistry& r, int kind, int z)
{
    r.popup(
        "showGeneralsLayerWithTag", kind,
        [z](RootLayer& root, const PopupArgs& args) -> Ptr<engine::Node> {
            if (!args.data.is_object())
                return nullptr;
            auto popup = Popup::create(args.data);
            root.addChild(popup, z);
            return popup;
        },
        {.data = kTrainedGeneral});
}

} // namespace

void registerLegacyGeneralsFamily(ScreenRegistry& r)
{
    legacyKind<GeneralsDeveloper>(r, 1, 10);
    legacyKind<GeneralsDeveloperN>(r, 2, 11);
    legacyKind<GeneralsDeveloperS>(r, 3, 11);
    r.popup(
        "GeneralsHalo", PopupEntry::kAnyKind,
        [](RootLayer& root, const PopupArgs& args) -> Ptr<engine::Node> {
            if (!args.data.is_object())
                return nullptr;
            auto panel = GeneralsHalo::create(args.data);
            root.addChild(panel, 11);
            return panel;
        },
        {.data = kTrainedGeneral});
    r.popup("GeneralsLayer", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> Ptr<engine::Node> {
        auto screen = GeneralsLayer::create();
        root.addChild(screen, 0);
        screen->setLayer();
        return screen;
    });
    r.popup("initselect", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> Ptr<engine::Node> {
        auto popup = GeneralsSelect::create();
        root.addChild(popup, 10);
        return popup;
    });
    r.popup("GeneralsDeploy", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> Ptr<engine::Node> {
        auto list = GeneralsDeploy::create();
        root.addChild(list, 10, 888888);
        return list;
    });
    r.popup(
        "GeneralsFace", PopupEntry::kAnyKind,
        [](RootLayer& root, const PopupArgs& args) -> Ptr<engine::Node> {
            auto face = GeneralsFace::create();
            root.addChild(face, 11);
            // The sample general when the player holds it, else the player's first;
            // a player without generals sees the sample's design card.
            auto id = tryServerWhole<int64_t>(args.id, Whole::Truncate);
            if (id && !ZUVO_Generals_Partnerid.contains(*id) && !ZUVO_Generals.empty())
                id = tryRecordWhole(ZUVO_Generals.front(), "partnerid", Whole::Truncate);
            if (id && ZUVO_Generals_Partnerid.contains(*id))
                face->setid(*id);
            else
                face->showGeneralsSoul(kDesignCard);
            return face;
        },
        {.id = 101});
    r.popup(
        "showGeneralsLayerWithTag", 4,
        [](RootLayer& root, const PopupArgs& args) -> Ptr<engine::Node> {
            if (!args.data.is_object())
                return nullptr;
            auto panel = GeneralsSkill::create(args.data);
            root.addChild(panel, 11);
            return panel;
        },
        {.data = kSampleGeneral});
    r.popup(
        "showGeneralsLayerWithTag", 5,
        [](RootLayer& root, const PopupArgs& args) -> Ptr<engine::Node> {
            auto main = ZUVOMainScreen();
            if (!args.data.is_object() || !main || !main->isOpenfunction(ZUVO_OpenIndex::UpStart))
                return nullptr;
            auto panel = GeneralsStarUp::create(args.data);
            root.addChild(panel, 11);
            return panel;
        },
        {.data = kSampleGeneral});
    r.popup("NewGeneralsModdle", PopupEntry::kAnyKind, [](RootLayer& root, const PopupArgs&) -> Ptr<engine::Node> {
        auto panel = NewGeneralsModdle::create();
        root.addChild(panel, 0);
        return panel;
    });
}
