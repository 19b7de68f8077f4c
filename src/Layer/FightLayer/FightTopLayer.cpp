/*
 * Counts down to a fight, sends the request for it and sorts the reply. The tick lowers
 * battletime, sendRequest turns nextFightType and nextFightId into a server call, and onReply
 * branches on the payload's type before afterReply puts waiting fights back in the queue and
 * starts the tick again. isFightEnd and requestInFlight_ together keep the tick from sending one
 * fight over another. Each branch with a log has to set fightType before takeFight, which decodes
 * the log for that type. Once onExit sets stopped_, the tick cannot be started again and a late
 * reply changes nothing but requestInFlight_.
 */
#include "Layer/FightLayer/FightTopLayer.h"

#include <algorithm>

#include "Configures/DesignTables.h"
#include "Layer/FightLayer/FightLayer.h"
#include "Layer/FightLayer/FightPresentation.h"
#include "Layer/FightLayer/ReworkSummary.h"
#include "Layer/FightLayer/WaitForFightLayer.h"
#include "Layer/RichText/KQRichText.h"
#include "Layer/MainLayer/TopLayer.h"
#include "Network/ZUVOCall.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/User.h"
#include "Singleton/ZUVORoleSayControl.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/ArenaService.h"
#include "Singleton/Services/ChapterMapService.h"
#include "Singleton/Services/GuideService.h"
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

GuideService& FightTopLayer::guide() { return ZUVOService<GuideService>(); }

bool FightTopLayer::guideOpen(int n) { return guide().checkIsOpenMainGuide(n); }

int64_t FightTopLayer::food()
{
    // A record without a usable foodcnt counts as 0, so a fight that costs food is then not
    // covered.
    return tryRecordWhole(User::getInstance().tuntianData, "foodcnt", Whole::Floor).value_or(0);
}

std::vector<std::string> FightTopLayer::stagePartners()
{
    // Empty entries are dropped, so "3,,7" gives "3" and "7" in the order they were stored.
    std::vector<std::string> ids;
    for (auto& id : ZUVOSplit(User::getInstance().stagepartner, ',').value_or(std::vector<std::string>{}))
        if (!id.empty())
            ids.push_back(id);
    return ids;
}

// The set-up is done here and not in a constructor because InitFight and the listener take weak
// pointers, which need an owning shared pointer first. The resting screen is made before
// InitFight, since InitFight may already slide it in. The panel is kept as a plain pointer and is
// not kept alive by the layer.
engine::Ptr<FightTopLayer> FightTopLayer::create(FightLayer* panel)
{
    auto layer = std::make_shared<FightTopLayer>();
    layer->panel_ = panel;
    layer->setName("FightTopLayer");
    auto& user = User::getInstance();
    // Until a reply brings its own stat, winRate stands as the first entry. m_Score is stored
    // together with m_MapId so that setFightType can tell whether the score belongs to the stage
    // it is asked about.
    layer->fightCountData = json::array({user.winRate, 0, 0, 0, 0});
    layer->m_Score = user.winRate;
    layer->m_MapId = user.umid;
    layer->_isShowPveRework = tryRecordWhole(user.tuntianData, "isguaji", Whole::Floor).value_or(0) == 1;
    layer->generalsTabel = stagePartners();
    // The backgrounds that hold the small cards of the members after the first.
    for (bool right : {false, true}) {
        auto bg = engine::Sprite::create("table_fight_01.png");
        bg->setFlippedX(right);
        // The two backgrounds mirror each other around x = 320 (106 + 534 = 640).
        bg->setPosition({right ? 534.0f : 106.0f, 1006});
        bg->setVisible(false);
        layer->addChild(bg, 101, right ? "rightActorBg" : "leftActorBg");
        (right ? layer->_rightActorBg : layer->_leftActorBg) = bg;
    }
    layer->waitForFightLayer = WaitForFightLayer::create();
    layer->addChild(layer->waitForFightLayer, WaitForFightLayer::kZOrder);
    layer->lineUp_.initActionFighter();
    layer->InitFight();
    engine::WeakPtr<FightTopLayer> weak = layer;
    layer->listenerId_ = engine::Director::instance().eventDispatcher().addCustomListener(
        "changeWujiang",
        [weak](engine::EventCustom&) {
            // During a fight the event is ignored, because modRole would rebuild the side that is
            // being replayed. stopFighting calls modRole itself, so a change made meanwhile is
            // picked up there.
            if (auto self = weak.lock(); self && self->isFightEnd)
                self->modRole();
        },
        layer.get());
    return layer;
}

FightTopLayer::~FightTopLayer() = default;

// ---- the loop -------------------------------------------------------------

void FightTopLayer::InitFight()
{
    fightType = FightTopRework;
    // With 4, the ticks show 4, 3, 2 and 1, and the fifth tick finds battletime at 0 and sends the
    // request.
    battletime = 4;
    auto weak = weakSelf<FightTopLayer>();
    FightPresentation::addCountdown(*this, [weak] {
        auto self = weak.lock();
        return self ? self->countdownText() : std::string();
    });
    // Earlier in the guide the countdown stands still until _guideStartFight starts the tick.
    if (guide().guideStep() >= lingjieStep)
        startTick();
    setWaitVisible(!checkIsFoodEnough());
    // Without enough food the summary is given up, and the first request is then an ordinary
    // fight.
    if (_isShowPveRework && !checkIsFoodEnough())
        _isShowPveRework = false;
    if (guideOpen(1) || guideOpen(2))
        setWaitVisible(false);
}

// Does nothing while a tick is scheduled or after onExit, so callers need not check first. A
// second schedule would count down at double speed, and its id would be lost to stopTick.
void FightTopLayer::startTick()
{
    if (tickId_ || stopped_)
        return;
    auto weak = weakSelf<FightTopLayer>();
    // The schedule is global and not bound to this node, so it has to be removed by id in onExit.
    // The weak pointer covers a call that comes after the layer is gone.
    tickId_ = engine::Director::instance().scheduler().scheduleGlobal(
        [weak](float) {
            if (auto self = weak.lock())
                self->tick();
        },
        1.0f, false);
}

void FightTopLayer::stopTick()
{
    if (!tickId_)
        return;
    engine::Director::instance().scheduler().unscheduleGlobal(tickId_);
    tickId_ = 0;
}

void FightTopLayer::_guideStartFight() { startTick(); }


void FightTopLayer::tick()
{
    // The countdown stands still while the resting screen shows, its slide away included.
    if (resting_ || (waitForFightLayer && waitForFightLayer->_isShow))
        return;
    // A due guide fight skips what is left of the countdown. The tick is stopped before sending,
    // and afterReply starts it again.
    if (guideFightDue_ && isFightEnd && !requestInFlight_) {
        guideFightDue_.reset();
        stopTick();
        sendRequest();
        return;
    }
    // battletime goes on falling during a replay, even below 0, and the isFightEnd test holds the
    // next request back until the replay is over. FightTopRework has no replay, so there the count
    // alone decides.
    if (battletime <= 0 && (isFightEnd || fightType == FightTopRework)) {
        // The guide's immediate request may already be under way: one fight at a time.
        if (requestInFlight_)
            return;
        stopTick();
        sendRequest();
        return;
    }
    --battletime;
    if (isFightEnd || fightType == FightTopRework)
        countdown_ = std::to_string(std::max(battletime, 0) + 1);
    else
        countdown_.clear();
}

void FightTopLayer::_guideFightRequest()
{
    // Sent at once when the loop is free; otherwise it would line up over
    // the fight under way, so it waits for the loop (see tick).
    if (requestInFlight_ || !isFightEnd) {
        guideFightDue_ = DueFight{nextFightType, nextFightId};
        return;
    }
    sendRequest();
}

// Builds the call from the queued type and id: a FightTopPvt with id 7 becomes "pvt" with "[7]". A
// type without its own case, the idle fight included, goes out as "pve" with the player's nowmid,
// and nextFightId is not used for it.
void FightTopLayer::sendRequest()
{
    std::string func = "pve";
    std::string param = "[" + std::to_string(nextFightId) + "]";
    switch (nextFightType) {
    case FightTopPvb: func = "pvb"; break;
    case FightTopPvp: func = "pvpNew"; break;
    case FightTopPvt: func = "pvt"; break;
    case FightWorldBoss: func = "joinWorldBoss"; break;
    case FightJingYing: func = "Pvjingying"; break;
    case FightTrial: func = "trial"; break;
    default: param = "[" + std::to_string(User::getInstance().nowmid) + "]"; break;
    }
    // setFightType may change nextFightId before the reply arrives, so the id that was sent is
    // kept apart for stageBossSteps.
    nowFightId = nextFightId;
    if (_isShowPveRework && guide().guideStep() >= lingjieStep) {
        // The offline summary of the idle stage comes first; a fight queued
        // before it waits for its reply.
        func = "pveRework";
        param = "[" + std::to_string(User::getInstance().nowmid) + "]";
        // An idle fight needs no saving, since onReply queues one anyway.
        if (nextFightType != FightTopPve)
            queuedFight_ = DueFight{nextFightType, nextFightId};
    }
    // Set before the call goes out, because onReply clears it. Set afterwards, it would stay true
    // if the reply came first, and no fight would be sent again.
    requestInFlight_ = true;
    // Failed and refused replies go through onReply too: the panel says so and the loop goes on.
    ZUVOCall(func, param)
        .on(ZUVORequest::Channel::Farm)
        .noOverlay()
        .anyPayload()
        .onFailure([this](const ServerResponse& reply, const std::string&) { onReply(reply); })
        .send(this, [this](const ServerResponse& reply) { onReply(reply); });
}

void FightTopLayer::onReply(const ServerResponse& reply)
{
    requestInFlight_ = false;
    // A reply after the layer left the scene (log-out while under way): the loop stays stopped.
    if (stopped_)
        return;
    ispk_boss = false;
    countdown_.clear();
    const json& r = reply.json();
    // An exception in a branch still goes through afterReply before it travels on. Otherwise the
    // tick, stopped before the request, would stay stopped and the loop would end there.
    try {
        if (!reply.succeeded()) {
            failedReply(reply.message(), reply.has(2));
        } else if (!ZUVOReplyGranted(reply)) {
            const Reply payload = reply.has(2) ? reply[2] : Reply();
            failedReply(payload.has(2) ? ZUVOPayloadMessage(payload) : "", payload.has(2));
        } else {
            // The conditional yields a copy that lives as long as p. A payload that is too short
            // gives null, which has no type and so ends in unlistedReply.
            const json& p = r[1].size() >= 2 ? r[1][1] : json();
            if (p.contains("costfood")) {
                ishay = tryServerWhole(p["costfood"], Whole::Floor).value_or(0);
                // 0 and the boss token's -1 cost no food, so they send no event; ishay still keeps
                // them for the banner.
                if (ishay > 0)
                    engine::Director::instance().eventDispatcher().dispatchCustomEvent("subFood", json{{"_food", ishay}});
            }
            std::string type = p.is_object() && p.contains("type") && p["type"].is_string() ? p["type"].get<std::string>() : "";
            // Comes before the branches because checkIsFoodEnough, called in some of them, judges
            // the type in nextFightType.
            nextFightType = FightTopPve;
            if (type == "rework") {
                battletime = 5;
                fightType = FightTopRework;
                text(lang("ID3087"));
                reworkData = p;
                ReworkSummary::setReworkData(p);
                setFightCountData(ZUVORecordField(p, "stat"));
                setWaitVisible(!checkIsFoodEnough());
            } else if (type == "pve") {
                battletime = tryRecordWhole<int>(p, "battletime", Whole::Floor).value_or(10);
                fightType = FightTopPve;
                if (takeFight(p)) {
                    setFightCountData(ZUVORecordField(p, "stat"));
                    auto& user = User::getInstance();
                    // A score counts for one stage only, so a reply for another stage leaves
                    // m_Score and m_MapId as they are. The fallback -1 stands for a reply without
                    // nowmid.
                    if (user.umid == tryRecordWhole(p, "nowmid", Whole::Floor).value_or(-1)) {
                        const json& stat = fightCountData;
                        m_Score = ZUVOSubCounts(tryServerWhole(stat.size() > 0 ? stat[0] : json(), Whole::Floor).value_or(0),
                                                tryServerWhole(stat.size() > 1 ? stat[1] : json(), Whole::Floor).value_or(0));
                        m_MapId = user.umid;
                        setFightNum(m_Score);
                    }
                    setFighter();
                }
            } else if (type == "pvb") {
                stageBossSteps(p);
            } else if (type == "pvpNew" || type == "pvt" || type == "worldboss" || type == "pvjingying" || type == "trial") {
                int kind = type == "pvpNew" ? FightTopPvp
                           : type == "pvt"  ? FightTopPvt
                           : type == "worldboss" ? FightWorldBoss
                           : type == "pvjingying" ? FightJingYing
                                                  : FightTrial;
                battletime = (kind == FightJingYing || kind == FightTrial) ? tryRecordWhole<int>(p, "battletime", Whole::Floor).value_or(10) : 20;
                fightType = kind;
                // The attempt count and the arena timer change only after the log has been
                // decoded, so an unreadable reply leaves both alone.
                if (takeFight(p)) {
                    if (kind == FightTopPvp) {
                        User::getInstance().pvp -= 1;
                        ZUVOService<ArenaService>().setNextTime();
                        if (panel_)
                            panel_->setBossButtonVisible(false);
                    }
                    if (kind == FightWorldBoss)
                        fightTime = User::getInstance().ts;
                    setFighter();
                }
            } else {
                unlistedReply();
            }
        }
    } catch (...) {
        afterReply();
        throw;
    }
    afterReply();
}

// The guide's due fight is written last and so wins over a queued one. It is not cleared here,
// because tick still needs it to send the fight without waiting for the countdown.
void FightTopLayer::afterReply()
{
    // Every reply queues the idle fight; a fight queued while the request
    // was out, and a guide fight still due, stay queued.
    if (queuedFight_) {
        nextFightType = queuedFight_->type;
        nextFightId = queuedFight_->id;
        queuedFight_.reset();
    }
    if (guideFightDue_) {
        nextFightType = guideFightDue_->type;
        nextFightId = guideFightDue_->id;
    }
    startTick();
    // Cleared after a failed reply as well, so the summary is asked for once and the next request
    // is a real fight.
    _isShowPveRework = false;
}

// Puts the loop into a plain ten-second wait. nextFightType has to be set before the food check,
// which would otherwise judge the fight that was just refused.
void FightTopLayer::failedReply(const std::string& firstLine, bool hasFirstLine)
{
    // The server's message is shown as written, never read as markup.
    if (hasFirstLine)
        text(KQRichText::escape(firstLine), 1);
    text(lang("ID3087"), 0);
    battletime = 10;
    fightType = FightTopRework;
    nextFightType = FightTopPve;
    setWaitVisible(!checkIsFoodEnough());
    if (panel_) {
        panel_->setFighterBg(1);
        panel_->startFightAnimation();
    }
}

void FightTopLayer::unlistedReply()
{
    battletime = 10;
    fightType = FightTopRework;
    text(lang("ID3087"));
    setWaitVisible(!checkIsFoodEnough());
}

// Decodes into a local first, so on failure fightData, log_ and fightResult still belong to the
// previous fight. False means that the wait is already set up and the caller must not line up the
// teams.
bool FightTopLayer::takeFight(const json& p)
{
    battle::BattleLog decoded;
    try {
        decoded = battle::decodeBattleLog(ZUVORecordField(p, "log"), fightType);
    } catch (const engine::GameError& e) {
        // A log that cannot be read is no fight: report it and count down again.
        engine::reportError(std::string("fight reply: ") + e.what(), e.trace());
        unlistedReply();
        return false;
    }
    fightData = p;
    log_ = std::move(decoded);
    fightResult = log_.result;
    return true;
}

// Handles a stage boss: the log is taken first, then the player's stage moves on, and the teams
// are lined up last. Nothing of the player's record changes when the log cannot be read.
void FightTopLayer::stageBossSteps(const json& p)
{
    battletime = tryRecordWhole<int>(p, "battletime", Whole::Floor).value_or(10);
    auto& user = User::getInstance();
    fightType = FightTopPvb;
    if (!takeFight(p))
        return;
    if (user.umid == nowFightId && panel_) {
        panel_->setChangeTextVisible(true);
        panel_->setBossButtonVisible(false);
    }
    // A won boss fight refreshes the chapter map's stars silently.
    if (fightResult == 1)
        ZUVOService<ChapterMapService>().RequestMapStar(nowFightId, true);
    // Without costfood the value onReply left in ishay stays.
    ishay = tryRecordWhole(p, "costfood", Whole::Floor).value_or(ishay);
    int64_t nowmid = tryRecordWhole(p, "nowmid", Whole::Floor).value_or(0);
    // Only a higher stage counts, so beating an old boss again neither moves the player back nor
    // repeats the steps below.
    if (nowmid > user.nowmid) {
        user.nowmid = nowmid;
        if (const auto* row = configures::designRow("cfg_map", nowmid))
            stageTitleAfterFight_ = row->text("mname").value_or("");
        if (user.nowmid > user.umid)
            user.umid = user.nowmid;
        ZUVORefreshGift();
        if (fightResult == 1) {
            const char* rows[] = {"1", "101", "201", "301"};
            for (int n = 1; n <= 4; ++n) {
                const auto* row = configures::designRow("cfg_barracks", rows[n - 1]);
                // Looks for the building tied to the stage just passed: when nowmid rises to 6,
                // the row with needzj 5 matches. A building whose level is not 0 is skipped, and
                // the first match ends the search, so one event at most is sent.
                if (!row || row->number("needzj").value_or(-1) != nowmid - 1)
                    continue;
                if (tryRecordWhole(user.tuntianData, ("buildinglv" + std::to_string(n)).c_str(), Whole::Floor).value_or(0) != 0)
                    continue;
                engine::Director::instance().eventDispatcher().dispatchCustomEvent("upBarrackRequest", json{{"_index", n}});
                break;
            }
        }
    }
    setFighter();
}

void FightTopLayer::setFightCountData(const json& stat)
{
    // A reply without stat keeps the last one.
    if (!stat.is_array())
        return;
    fightCountData = stat;
    if (!stat.empty())
        if (auto* bar = dynamic_cast<TopLayer*>(ZUVOTopLayer()))
            bar->setShenglv(tryServerWhole<int>(stat[0], Whole::Floor).value_or(0));
}

// Shows the given score, or the first stat entry when none is given; an empty list shows 0.
void FightTopLayer::setFightNum(std::optional<int64_t> score)
{
    if (!fightCountData.is_array() || !panel_)
        return;
    panel_->setfightScore(score ? *score : tryServerWhole(fightCountData.empty() ? json() : fightCountData[0], Whole::Floor).value_or(0));
}

// Both schedules are global and would run on after the layer has left the scene. stopped_ then
// keeps startTick and setWaitVisible from making new ones.
void FightTopLayer::onExit()
{
    stopTick();
    if (restCheckId_) {
        engine::Director::instance().scheduler().unscheduleGlobal(restCheckId_);
        restCheckId_ = 0;
    }
    stopped_ = true;
    engine::Layer::onExit();
}

// Several flags can be set at once, so the order decides: stopped hides everything else, and
// resting comes before a replay or a request.
FightTopLayer::LoopState FightTopLayer::state() const
{
    if (stopped_)
        return LoopState::Stopped;
    if (resting_)
        return LoopState::Resting;
    if (!isFightEnd)
        return LoopState::Replaying;
    if (requestInFlight_)
        return LoopState::Sending;
    return LoopState::Counting;
}
