// The role skills' part of the screen registry: jump 27 opens the skill
// popup, 39 the rune popup on its draw tab and 40 on its exchange tab (all
// on the main layer at z-order 10), and the skill chooser popups of
// changeSkillAlertView: kind 1 the PvP order, kind 2 the chooser (id: the
// PvP flag, data: the position or null).
#include "Layer/MainScreen.h"
#include "Layer/RootLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Layer/SkillLayer/AthleticsLayer.h"
#include "Layer/SkillLayer/ChangeSkillLayer.h"
#include "Layer/SkillLayer/SkillLayer.h"
#include "Layer/SkillLayer/SpecialitySkillLayer.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"

using engine::Ptr;
using nlohmann::json;

namespace {
constexpr int kSkillZOrder = 10, kChooserZOrder = 15;

void openRunes(bool exchange)
{
    auto root = ZUVORootLayer();
    if (!root)
        return;
    auto popup = SpecialitySkillLayer::create();
    root->addChild(popup, kSkillZOrder, std::string("SpecialitySkillLayer"));
    if (exchange)
        popup->setduihuan();
}
} // namespace

void registerSkillFamily(ScreenRegistry& r)
{
    r.jump(ZUVO_OpenIndex::Skill, [](MainScreen&, const json&) {
        if (auto root = ZUVORootLayer())
            root->addChild(SkillLayer::create(), kSkillZOrder, std::string("SkillLayer"));
    });
    r.jump(ZUVO_OpenIndex::Skillzhuan, [](MainScreen&, const json&) { openRunes(false); });
    r.jump(ZUVO_OpenIndex::FuWenDuihuan, [](MainScreen&, const json&) { openRunes(true); });
    r.popup("changeSkillAlertView", 1, [](RootLayer& root, const PopupArgs&) -> Ptr<engine::Node> {
        auto popup = AthleticsLayer::create();
        root.addChild(popup, kSkillZOrder, std::string("AthleticsLayer"));
        return popup;
    });
    r.popup("changeSkillAlertView", 2, [](RootLayer& root, const PopupArgs& args) -> Ptr<engine::Node> {
        const auto position = tryServerWhole<int>(args.data, Whole::Truncate);
        auto popup = ChangeSkillLayer::create(args.id.is_boolean() && args.id.get<bool>(), position);
        root.addChild(popup, kChooserZOrder, std::string("ChangeSkillLayer"));
        return popup;
    });
}
