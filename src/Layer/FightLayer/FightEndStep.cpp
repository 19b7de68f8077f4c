/*
 * Applies the outcome of a replayed fight and then readies the layer for the next one. run marks
 * the fight settled, schedules reset, and passes the fight log with a snapshot of the player to
 * settleFight, whose result record decides every later step: text lines, credits, score, popups
 * and guide. The class keeps no state of its own and works on the FightTopLayer it refers to,
 * which must outlive it. Popups go on the battle panel, and steps that need the panel are skipped
 * when there is none.
 */
#include "Layer/FightLayer/FightEndStep.h"

#include "Layer/FightLayer/FightLayer.h"
#include "Layer/FightLayer/FightLostLayer.h"
#include "Layer/FightLayer/FightSettlement.h"
#include "Layer/FightLayer/FightTopLayer.h"
#include "Layer/FightLayer/FightWinLayer.h"
#include "Layer/MainScreen.h"
#include "Scene/LayerAccess.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVORoleSayControl.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/ArenaService.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/Services/WorldBossService.h"
#include "Singleton/ZUVOSound.h"

using nlohmann::json;
using namespace FightType;

namespace {

GuideService& guide() { return ZUVOService<GuideService>(); }

bool guideOpen(int n) { return guide().checkIsOpenMainGuide(n); }

} // namespace

void FightEndStep::run(bool cut)
{
    (void)cut;
    FightTopLayer& top = layer_;
    // A fight is settled at most once while settled_ stands, so a second call cannot book its
    // credits again. Neither method here clears the mark. Fights under ispk_boss are left alone
    // entirely.
    if (top.ispk_boss || top.settled_)
        return;
    top.settled_ = true;
    ++top.settlements_;
    if (!top.stageTitleAfterFight_.empty()) {
        if (top.panel_)
            top.panel_->setTitle(top.stageTitleAfterFight_);
        // Emptied after use, so the held-back title is applied after this one fight and not after
        // the next as well.
        top.stageTitleAfterFight_.clear();
    }
    // The reset is due 2 s from now whatever the settlement meets: a reply
    // the server got wrong must not leave the panel frozen on this fight.
    auto weak = top.weakSelf<FightTopLayer>();
    // The callback holds the layer weakly: if the layer is gone when the 2 s are over, no reset
    // runs.
    top.later(top.shared_from_this(), 2.0, [weak] {
        if (auto self = weak.lock())
            self->endStep_.reset();
    });
    // A pvp fight shows the score from before this settlement, or 0 when none is known; the new
    // score is stored further down.
    if (top.fightType == FightTopPvb)
        top.setFightNum(0);
    else if (top.fightType == FightTopPvp)
        top.setFightNum(top.m_Score.value_or(0));

    // The guide's state is read here, before the steps below move the guide on, so the settlement
    // sees it as it was when the fight ended.
    SettlementPlayer player;
    player.fightData = top.fightData;
    player.fightId = top.nowFightId;
    player.fightTime = top.fightTime;
    player.fightCountData = top.fightCountData;
    player.guideFightStepOpen = guideOpen(2);
    player.battleTabStepOpen = guide().isSpecialOpen(1006);
    player.guideLayerShown = guide().isGuideLayerShown();
    const FightSettlement s = settleFight(top.log_, top.fightType, player);

    if (s.arenaSay)
        ZUVORoleSayControl::specialSay(19);
    for (const auto& line : s.lines)
        top.text(line);
    // Taken before the credits are booked, since they can raise the level; the win popup gets this
    // older value to compare with.
    const int levelBefore = User::getInstance().ulv;
    FightRewardLines::book(s.credits);
    auto* panel = top.panel_;
    if (!s.bossCount.is_null() && panel) {
        if (s.won)
            panel->removeChildByName("FightWinLayer");
        panel->removeChildByName("FightLostLayer");
        auto count = ZUVOService<WorldBossService>().resultPopup(s.bossCount);
        // Under this name the count popup is cleared by the same calls that clear a lost fight's
        // popup, such as the panel's removeEndLayer.
        count->setName("FightLostLayer");
        panel->addChild(count, 40);
    }
    if (s.guideNext) {
        // The story's robbery ends with its fight, result popup and all,
        // before the closing dialogs.
        if (panel)
            panel->stopPlunderGuide();
        // Comes after stopPlunderGuide, which acts only while main guide 2 is open and could find
        // it closed once the step has moved.
        guide().moveNextStep();
    }
    if (s.score)
        top.m_Score = s.score;
    // A settlement error is held back until here, so the lines, credits, boss count, guide step
    // and score found before it still count. Only the popups and the lead to the battle tab are
    // lost, and the reset is already scheduled.
    if (s.failure)
        std::rethrow_exception(s.failure);
    // At 41 this lies over the win popup, which is opened next at 40.
    if (s.win && s.rankUp)
        openResult("MatchOverRankLayer", *s.win, 41);
    if (s.win) {
        FightWinData win = *s.win;
        win.levelBefore = levelBefore;
        openResult("FightWinLayer", win, 40);
    }
    if (s.lost)
        openResult("FightLostLayer", *s.lost, 40);
    if (s.leadToBattleTab) {
        if (auto* bar = ZUVOBottomLayer())
            if (auto target = bar->fightButton())
                guide().setTouchTarget(target.get());
        if (auto main = ZUVOMainScreen())
            main->closeAllPopWindow();
        guide().showGuideLayer(1006);
    }
}

// The name also fixes the type inside the record: FightLostLayer needs a FightLostData, the other
// two a FightWinData. Any other pairing makes any_cast throw.
void FightEndStep::openResult(const std::string& name, std::any record, int z)
{
    auto* panel = layer_.panel_;
    if (!panel)
        return;
    // Clearing the name first keeps one popup per name on the panel.
    panel->removeChildByName(name);
    engine::Ptr<engine::Node> popup;
    if (name == "FightLostLayer")
        popup = FightLostLayer::create(std::any_cast<FightLostData>(record));
    else if (name == "FightWinLayer") {
        auto win = FightWinLayer::create();
        win->setWinData(std::any_cast<FightWinData>(record));
        popup = win;
    } else if (name == "MatchOverRankLayer")
        popup = ZUVOService<ArenaService>().matchOverRankLayer(std::any_cast<FightWinData>(record));
    // With no popup made, a bare node carries the record under the same name. The casts above
    // copied out of the record, so it is still whole and can be moved here.
    if (!popup) {
        popup = engine::Node::create();
        popup->setUserData(std::move(record));
    }
    popup->setName(name);
    panel->addChild(popup, z);
}

void FightEndStep::reset()
{
    FightTopLayer& top = layer_;
    auto* panel = top.panel_;
    if (top.isMusic) {
        top.isMusic = false;
        if (User::getInstance().isPlayMusic)
            ZUVOPlaySoundId(ZUVO_Sound::login);
    }
    if (guideOpen(1) || guideOpen(2))
        top.setWaitVisible(true);
    // With a win popup up, this branch does its own reset and returns, so the field is not cleared
    // behind the popup. Without one, the normal reset below goes on.
    if (guideOpen(5) || guideOpen(7)) {
        // The tutorial's first stage-boss fight: the guide goes on from the win popup.
        auto win = panel ? std::dynamic_pointer_cast<FightWinLayer>(panel->getChildByName("FightWinLayer")) : nullptr;
        if (win) {
            if (win->btnRight)
                guide().setTouchTarget(win->btnRight.get());
            guide().unWaitForOver();
            top.fightType = FightTopPve;
            // Played out: the next fight a guide asks for is sent at once, and
            // none comes unasked before the guides are done.
            top.isFightEnd = true;
            if (guide().guideStep() < GuideService::kLastMainGuide)
                top.stopTick();
            guide().setGuieLayerVisible(true);
            guide().moveNextStep();
            if (panel)
                panel->startFightAnimation();
            for (auto& figure : top.lineUp_.leftActionFighterTable)
                figure->runAnimaton();
            return;
        }
    }
    // Special step 1002 leads from a tower fight to the tower screen, and
    // ends once the guide has gone past it without one.
    bool tower = guide().isSpecialOpen(1002);
    if (tower && top.fightType == FightTopPvt) {
        if (auto main = ZUVOMainScreen())
            main->setLayer(ZUVO_MAINLAYER::TOWER_LAYER);
        guide().unWaitForOver();
        guide().setGuieLayerVisible(true);
        guide().moveNextStep();
    }
    if (tower && top.fightType != FightTopPvt && top.nextFightType != FightTopPvt && guide().subGuide() > 4) {
        guide().unWaitForOver();
        guide().removeGuideLayer();
        guide().closeSpecial(1002);
    }
    for (auto& figure : top.lineUp_.rightActionFighterTable)
        figure->setVisible(false);
    top.isFightEnd = true;
    // The next countdown gets at least 4: a battletime of 1 becomes 4, while 9 stays 9.
    top.battletime = std::max(top.battletime, 4);
    // The boss button pulses again unless the next fight is itself a boss fight.
    if (panel)
        panel->setbtnFightAction(top.nextFightType != FightTopPvb);
    top.modRole();
    top.backToField();
}
