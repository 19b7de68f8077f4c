/*
 * Small stateless helpers for arena widgets. Those that need the root layer or main screen look it
 * up on each call and skip that step when it is absent.
 */
#include "Layer/Shared/MatchWidgets.h"

#include "Layer/Shared/BattleLog.h"
#include "Singleton/Services/BattlePanelService.h"
#include "Singleton/ZUVOServices.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOButtons.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Widget.h"

namespace arena {

const char* jobIcon(int64_t job)
{
    static const char* icons[] = {"icon_zhiye_jian.png", "icon_zhiye_gong.png", "icon_zhiye_fa.png"};
    // Other jobs give null, so the caller must test before using the name.
    return job >= 1 && job <= 3 ? icons[job - 1] : nullptr;
}

void caption(const engine::Ptr<engine::Node>& button, const char* id)
{
    if (!button)
        return;
    const engine::Size size = button->getContentSize();
    ZUVOButtonAddText(ZUVOGetLanguage(id), button.get());
    // The two halves side by side, centred: captions of three or four
    // characters would otherwise run into each other.
    auto left = button->getChildByName("font1");
    // The halves are looked up after the text is added; if either is missing, the text stays as it
    // was placed.
    auto right = button->getChildByName("font2");
    if (!left || !right)
        return;
    // Halves 40 and 60 wide on a 200 wide button go to x = 50 and x = 150, the outer ends of a
    // centred 100 px span.
    const float width = left->getContentSize().width + right->getContentSize().width;
    left->setPosition(size.width / 2 - width / 2, size.height / 2);
    right->setPosition(size.width / 2 + width / 2, size.height / 2);
}

void openBuyDialog(const std::string& text, std::function<void()> confirm)
{
    AlertParams params;
    params.titleImage = "购买挑战次数";
    params.describe = text;
    params.rightButtonCallBack = std::move(confirm);
    // Without a root layer no dialog appears and confirm does not run.
    if (auto root = ZUVORootLayer())
        root->addAlterView(params, false);
}

void startArenaFight(int64_t uid)
{
    // The opponent is set before the panel is switched to, so the fight is already chosen when the
    // layer changes.
    ZUVOService<BattlePanelService>().setFightType(FightType::FightTopPvp, uid);
    if (auto main = ZUVOMainScreen())
        main->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
}

} // namespace arena
