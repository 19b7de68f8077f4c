/*
 * Decides whether the next fight can go out, queues fights of other modes and starts or stops a
 * fight on the field. setFightType checks the cost and conditions, may cut a running idle replay
 * short, and leaves its choice in nextFightType and nextFightId for the next request. setFighter
 * arms the fight state, lines the teams up and starts the replay after the banner, while
 * stopFighting undoes this and goes back to the countdown. While food is short, setWaitVisible
 * keeps a check running that ends the rest by itself.
 */
#include "Layer/FightLayer/FightTopLayer.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/FightLayer.h"
#include "Layer/FightLayer/FightPresentation.h"
#include "Layer/FightLayer/GuideFight.h"
#include "Layer/FightLayer/WaitForFightLayer.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/MainLayer/TopLayer.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/User.h"
#include "Singleton/ZUVORoleSayControl.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/ChapterMapService.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/ZUVOSound.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/base/Director.h"
#include "engine/base/EventDispatcher.h"
#include "engine/base/Guard.h"
#include "engine/base/Scheduler.h"
#include "engine/scene/Sprite.h"

using nlohmann::json;
using namespace FightType;

namespace {

std::string lang(const char* id) { return ZUVOGetLanguage(id); }

} // namespace

// ---- resting --------------------------------------------------------------

bool FightTopLayer::checkIsFoodEnough(bool ignore) const
{
    // Before this guide step food is not looked at, so the early guide cannot be held up by a
    // rest.
    if (ignore || guide().mainGuide() < lingjieStep)
        return true;
    auto& user = User::getInstance();
    // Without the camp's data the answer is no, and the rest check asks again until the data is
    // there.
    if (user.tuntianData.is_null())
        return false;
    int64_t have = food();
    // A fight the tables lack asks for no food: the server decides it, and
    // the loop must not rest for good on a stage it does not know.
    auto covered = [have](const char* table, int64_t id) {
        // An exact amount is enough: with needfood 60, a store of 60 covers the fight and 59 does
        // not.
        const auto* row = configures::designRow(table, id);
        return !row || row->number("needfood").value_or(0) <= have;
    };
    switch (nextFightType) {
    // The idle fight also needs isguaji to be 1, so the loop can rest with plenty of food.
    case FightTopPve: return covered("cfg_map", user.nowmid) && tryRecordWhole(user.tuntianData, "isguaji", Whole::Floor).value_or(0) == 1;
    // The boss of the player's own stage umid goes out whatever the food.
    case FightTopPvb: return covered("cfg_boss", nextFightId) || nextFightId == user.umid;
    case FightTopPvp: return true;
    case FightTopPvt: return covered("cfg_tower", nextFightId);
    case FightJingYing: return covered("cfg_jingying", nextFightId);
    case FightWorldBoss: return true;
    // After the tutorial fight anything but the types above goes out at once.
    case FightTrial: return fightType == FightGuide || covered("cfg_trial", nextFightId);
    default: return fightType == FightGuide;
    }
}

// resting_ and restCheckId_ change together, so a repeated call with the same value does nothing
// and callers can pass the food check straight in. After onExit no new rest begins.
void FightTopLayer::setWaitVisible(bool show)
{
    auto& scheduler = engine::Director::instance().scheduler();
    if (resting_ && !show && restCheckId_) {
        scheduler.unscheduleGlobal(restCheckId_);
        restCheckId_ = 0;
        // Cleared before the slide starts, so that a true value at the end of the slide can only
        // mean a new rest.
        resting_ = false;
        if (waitForFightLayer) {
            // A rest asked for while the screen slides away shows it again once it is gone.
            auto weak = weakSelf<FightTopLayer>();
            waitForFightLayer->slideOut(panel_, [weak] {
                if (auto self = weak.lock(); self && self->resting_ && self->waitForFightLayer)
                    self->waitForFightLayer->slideIn(self->panel_);
            });
        }
    } else if (!resting_ && show && !restCheckId_ && !stopped_) {
        resting_ = true;
        if (waitForFightLayer)
            waitForFightLayer->slideIn(panel_);
        auto weak = weakSelf<FightTopLayer>();
        // Looks for food 24 times a second, apart from the tick, which stands still during a rest.
        // While guide 1 or 2 is open the check leaves the screen as it is.
        restCheckId_ = scheduler.scheduleGlobal(
            [weak](float) {
                auto self = weak.lock();
                if (!self || guideOpen(1) || guideOpen(2))
                    return;
                if (self->checkIsFoodEnough())
                    self->setWaitVisible(false);
            },
            1.0f / 24, false);
    }
}

// ---- queuing a fight of another mode --------------------------------------

void FightTopLayer::setFightType(int type, int64_t id)
{
    auto& user = User::getInstance();
    if (isFightEnd && panel_) {
        panel_->setFighterBg(nextFightType);
        panel_->startFightAnimation();
    }
    // These refusals return before nextFightType is touched, so the fight queued earlier stays
    // queued.
    if ((type == FightTopPvb && food() < configures::needDesignRow("cfg_boss", id).needNumber("needfood")) ||
        (type == FightTrial && food() < configures::needDesignRow("cfg_trial", id).needNumber("needfood"))) {
        ZUVOPromptBox(lang("ID3348"), 2);
        return;
    }
    if (type == FightTopPvb && id == user.umid) {
        int appear = configures::needDesignRow("cfg_map", id).needNumber("appear");
        // An appear of 0 asks for nothing. Otherwise the score must be known, belong to this very
        // stage and reach the number: with appear 10, a score of 7 is refused and 10 passes.
        if (appear != 0 && (!m_Score || m_MapId != id || *m_Score < appear)) {
            ZUVOPromptBox(lang("ID3356"), 2);
            return;
        }
    }
    bool otherMode = type == FightTopPvb || type == FightTopPvp || type == FightTopPvt || type == FightJingYing ||
                     type == FightWorldBoss || type == FightTrial;
    if (fightType == FightTopPve && guide().mainGuide() >= lingjieStep && otherMode) {
        // A replay already settled waits only for its reset, which a cut
        // would cancel.
        if (fightEndFunc && !isFightEnd && !ispk_boss && !settled_)
            replay_.cutShort();
        else
            ZUVOPromptBox(lang("ID3370"), 2);
    }
    nextFightType = type;
    nextFightId = id;
    // The reply still to come sets nextFightType back to the idle fight, so the choice is kept
    // here for afterReply to restore.
    if (requestInFlight_)
        queuedFight_ = DueFight{type, id};
    if (panel_)
        panel_->setbtnFightAction(type != FightTopPvb);
    if (type == FightTopPvb && (guideOpen(5) || guideOpen(7))) {
        guide().setGuieLayerVisible(false);
        guide().waitForOver(lang("ID8111"));
        ZUVORoleSayControl::specialSay(24);
        // Must come after nextFightType and nextFightId are set, because they are either sent at
        // once or copied as the due fight.
        _guideFightRequest();
    }
    std::string name;
    bool named = true;
    switch (type) {
    case FightTopPvp: {
        // The prompt needs a name: an opponent who is not in ZUVO_PK_User is queued without one.
        named = false;
        for (const auto& entry : ZUVO_PK_User)
            if (entry.is_object() && tryRecordWhole(entry, "uid", Whole::Floor).value_or(-1) == id) {
                name = serverText(ZUVORecordField(entry, "uname"));
                named = true;
                break;
            }
        if (named)
            name = lang("ID8156") + name;
        break;
    }
    case FightTopPvt: name = lang("ID8155") + configures::needDesignRow("cfg_tower", id).needText("name"); break;
    case FightWorldBoss: name = lang("ID12008") + configures::needDesignRow("cfg_worldboss", id).needText("name"); break;
    case FightTopPvb: {
        // For the name, id is a stage, and its bid leads to the boss row.
        int bid = configures::needDesignRow("cfg_map", id).needNumber("bid");
        name = lang("ID8154") + configures::needDesignRow("cfg_boss", bid).needText("name");
        break;
    }
    case FightTrial: name = lang("ID9017") + configures::needDesignRow("cfg_trial", id).needText("name"); break;
    case FightJingYing: name = lang("ID9017") + configures::needDesignRow("cfg_jyboss", id).needText("name"); break;
    default: named = false;
    }
    if (named)
        if (auto root = ZUVORootLayer())
            root->addPromptBox(std::vector<std::string>{name});
}

void FightTopLayer::setFightBtn(bool flag)
{
    if (panel_)
        panel_->setBtnVisible(flag);
}

// ---- a fight on the field: the seams' start and stop ----------------------

void FightTopLayer::setFighter()
{
    if (panel_)
        panel_->removeChildByName("MatchOverRankLayer");
    // From here on the tick sends nothing and the changeWujiang listener leaves the teams alone.
    isFightEnd = false;
    // Cleared with settled_ and deadTimes so that nothing of the last fight acts on this one.
    fightEndFunc = nullptr;
    settled_ = false;
    deadTimes = 0;
    // The text log shows the current fight only; the flash stops the scenery.
    if (panel_) {
        panel_->refreshText();
        panel_->endFightAnimation();
    }
    lineUp_.setFighter();
    if (fightType != FightTopPve)
        isMusic = true;
    setWaitVisible(false);
    auto weak = weakSelf<FightTopLayer>();
    // The start banner plays for 2 s, then the replay begins and the cost floats up.
    startBanner_.StartAtk(*this);
    // The wait runs as an action on the layer itself, so stopAllActions in stopFighting also
    // cancels a replay that has not begun. The weak pointer keeps the action from holding its own
    // layer alive.
    later(shared_from_this(), 2.0, [weak] {
        if (auto self = weak.lock(); self && !self->ispk_boss) {
            self->startBanner_.leave(*self, self->ishay);
            self->startFire();
        }
    });
}

void FightTopLayer::modRole()
{
    generalsTabel = stagePartners();
    lineUp_.modRole();
}

void FightTopLayer::startFire() { replay_.startFire(); }

bool FightTopLayer::furthestStage() const
{
    // Without a nowmid in the reply the fallback -1 is compared, which matches no real stage.
    return User::getInstance().umid == tryRecordWhole(fightData, "nowmid", Whole::Floor).value_or(-1);
}

// Runs fn once on the node's own action queue. Stopping the node's actions drops the call, and a
// negative delay such as -0.5 counts as 0.
void FightTopLayer::later(const engine::Ptr<engine::Node>& node, double delay, std::function<void()> fn)
{
    node->runAction(engine::Sequence::create(
        {engine::DelayTime::create(static_cast<float>(std::max(0.0, delay))), engine::CallFunc::create(std::move(fn))}));
}

// Breaks off the fight in hand and does nothing when none is running. The layer's own actions are
// stopped as well as the fighters', since the banner's wait hangs on the layer.
void FightTopLayer::stopFighting()
{
    if (isFightEnd)
        return;
    for (auto& f : lineUp_.leftFighterTable)
        f->stopAllActions();
    for (auto& f : lineUp_.rightFighterTable) {
        f->stopAllActions();
        if (auto figure = f->getActionFighter()) {
            figure->stopAllActions();
            figure->setVisible(false);
        }
    }
    stopAllActions();
    startBanner_.stop();
    if (isMusic) {
        isMusic = false;
        if (User::getInstance().isPlayMusic)
            ZUVOPlaySoundId(ZUVO_Sound::login);
    }
    modRole();
    isFightEnd = true;
    // battletime may have run out during the replay: -3 becomes 4, which gives a full short
    // countdown, while 12 stays 12.
    battletime = std::max(battletime, 4);
    // Comes after modRole, so it reaches the figures now in the table, before backToField sets
    // them walking.
    for (auto& figure : lineUp_.leftActionFighterTable)
        figure->stopAllActions();
    backToField();
}

void FightTopLayer::backToField()
{
    for (auto& figure : lineUp_.leftActionFighterTable)
        figure->runAnimaton();
    text(lang("ID3087"), 1);
    if (panel_) {
        panel_->setFighterBg(nextFightType);
        panel_->startFightAnimation();
    }
    // Only ever begins a rest; ending one is left to the rest check and the other callers.
    if (!checkIsFoodEnough())
        setWaitVisible(true);
}

void FightTopLayer::guideFight(const std::string& jsonText)
{
    // The tutorial's music stays: isMusic is left unset, so its end switches nothing back.
    ZUVOPlaySoundId(ZUVO_Sound::shouling);
    auto& user = User::getInstance();
    json fight = GuideFight::prepare(jsonText, user.uname, user.ujob);
    fightType = FightGuide;
    // FightGuide has no case in sendRequest, so if it is still queued when the countdown ends, the
    // request goes out as the idle "pve".
    nextFightType = FightGuide;
    battletime = tryRecordWhole<int>(fight, "battletime", Whole::Floor).value_or(0);
    // On failure takeFight has already set up the wait, so the field is left as it was.
    if (!takeFight(fight))
        return;
    setWaitVisible(false);
    setFighter();
    setFightBtn(true);
}

void FightTopLayer::startTheFight()
{
    isFightEnd = true;
    // Gives at least four counts before the next request, as stopFighting does; a tick already
    // running is kept.
    battletime = std::max(battletime, 4);
    _guideStartFight();
}

void FightTopLayer::text(const std::string& line, int gap)
{
    if (panel_)
        panel_->addFightText(line, gap);
}
