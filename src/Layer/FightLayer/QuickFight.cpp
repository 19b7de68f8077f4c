/*
 * Guards, confirms and books a paid batch of fights. onTap checks level, daily count and food in
 * that order and opens a dialog; its confirm calls send, which checks the diamonds, makes the
 * server call and, on the reply, books the price, raises the day's count, applies the gains and
 * updates the panel if it still exists. The count in User drives both price and limit.
 */
#include "Layer/FightLayer/QuickFight.h"

#include <cmath>

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/FightLayer.h"
#include "Layer/FightLayer/FightTopLayer.h"
#include "Layer/FightLayer/ReworkSummary.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/CampService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOLogout.h"
#include "Singleton/ZUVOServices.h"

using nlohmann::json;

namespace QuickFight {

namespace {

std::string lang(const char* id) { return ZUVOGetLanguage(id); }

} // namespace

// Steps by the fights already done today: 0 costs 50, 1 and 2 cost 60, 3 to 5 cost 80, and from 15
// on it stays at 150.
int quickDiamond(int n)
{
    if (n <= 0)
        return 50;
    if (n <= 2)
        return 60;
    if (n <= 5)
        return 80;
    if (n <= 9)
        return 100;
    if (n <= 14)
        return 120;
    return 150;
}

int dailyLimit() { return configures::needDesignRow("cfg_vip", User::getInstance().vip).needNumber("quickpve"); }

// The first row with fid 7 decides; without one the result is 0, which sets no level bar.
int unlockLevel()
{
    for (const auto& row : configures::designTable("cfg_function").rows())
        if (row.number("fid").value_or(-1) == 7)
            return row.number("active_count").value_or(0);
    return 0;
}

// Fifty times the stage's needfood, widened before the multiplication; an unknown stage needs 0,
// so the food check passes.
int64_t foodNeeded()
{
    const auto* row = configures::designRow("cfg_map", User::getInstance().nowmid);
    return row ? 50 * static_cast<int64_t>(row->number("needfood").value_or(0)) : 0;
}

void onTap(FightLayer* panel)
{
    auto root = ZUVORootLayer();
    if (!root)
        return;
    auto& user = User::getInstance();
    int unlock = unlockLevel();
    if (user.ulv < unlock) {
        root->addPromptBox(ZUVOFormatText(lang("ID8160"), {unlock}), 2);
        return;
    }
    int limit = dailyLimit();
    if (user.pvequick >= limit) {
        root->addPromptBox(std::vector<std::string>{lang("ID3085"), lang("ID3157")}, 1.2f);
        return;
    }
    int64_t food = tryRecordWhole(user.tuntianData, "foodcnt", Whole::Floor).value_or(0);
    int64_t needed = foodNeeded();
    if (food < needed) {
        AlertParams p;
        p.describe = ZUVOFormatText(lang("ID8177"), {static_cast<long long>(needed)});
        p.titleImage = lang("ID8069");
        p.rightButtonCallBack = [] { ZUVOService<CampService>().buyFood(); };
        root->addAlterView(p, false);
        return;
    }
    AlertParams p;
    p.titleImage = "快速战斗";
    p.describe = ZUVOFormatText(lang("ID3086"), {quickDiamond(user.pvequick), static_cast<long long>(needed),
                                                  static_cast<long long>(needed), limit - user.pvequick, limit});
    // The dialog can outlive the panel, so it holds a weak pointer; with the panel gone or null
    // the fight is still sent.
    auto weak = panel ? panel->weakSelf() : engine::WeakPtr<engine::Node>();
    p.rightButtonCallBack = [weak] {
        auto node = weak.lock();
        send(node ? static_cast<FightLayer*>(node.get()) : nullptr);
    };
    root->addAlterView(p, false);
}

void send(FightLayer* panel)
{
    auto& user = User::getInstance();
    int price = quickDiamond(user.pvequick);
    // Tested here and not in onTap, so a short balance shows up only after the confirm.
    if (user.ug < price) {
        ZUVOYuanbaoBuzu();
        return;
    }
    // The summary is applied also when the battle panel has gone.
    auto weak = panel ? panel->weakSelf() : engine::WeakPtr<engine::Node>();
    ZUVOCall("pvequick", "[" + std::to_string(user.nowmid) + "]").promptFor(2).send([weak](const ServerResponse& reply) {
        const json& summary = reply[2][2].json();
        auto& u = User::getInstance();
        // The price at the count before this quick fight.
        ZUVOItemSpend(ZUVOItemId::Diamond, quickDiamond(u.pvequick));
        // Raised only after the spend: at a count of 2 the price is 60, and raising first would
        // book 80.
        u.pvequick += 1;
        auto lines = showQuickFight(summary);
        if (auto main = ZUVOMainScreen())
            main->showHelpLayer(lang("ID8072"), json(lines));
        const json& stat = ZUVORecordField(summary, "stat");
        // The weak pointer was made from a FightLayer, so the downcast holds.
        auto node = weak.lock();
        auto* panel = node ? static_cast<FightLayer*>(node.get()) : nullptr;
        if (panel && stat.is_array() && !stat.empty())
            if (auto top = panel->fightTopLayer()) {
                top->fightCountData = stat;
                top->m_Score = tryServerWhole(stat[0], Whole::Floor).value_or(0);
                panel->setfightScore(tryServerWhole(stat[0], Whole::Floor).value_or(0));
            }
    });
}

std::vector<std::string> showQuickFight(const json& summary)
{
    return ReworkSummary::applyAndDescribe(summary, ReworkSummary::Kind::Quick);
}

} // namespace QuickFight
