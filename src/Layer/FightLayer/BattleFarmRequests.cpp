/*
 * Answers taps on the four food buildings, sends the farm's server calls and writes their results
 * into the user's farm and manor records. A tap only drops ingredients on the screen and is
 * counted in taps_; hechengNetRequest later sends the shown counts with those taps, and the reply
 * replaces the record through takeRecord. Requests built by farmCall put up a swallow layer first,
 * and either the reply or farmFailed takes it down. The guide's figures are changed locally by
 * setFakeNum, doHecheng and recoverNum, without a call. Building numbers run from 1 to 4, while
 * the member arrays start at 0.
 */
#include "Layer/FightLayer/BattleFarm.h"

#include "Layer/FightLayer/BattleFarmParts.h"
#include "Layer/FightLayer/BattleFarmRules.h"
#include "Layer/FightLayer/FarmBuildings.h"
#include "Layer/FightLayer/FarmGeneralStrip.h"
#include "Layer/FightLayer/FarmTopBar.h"
#include "Layer/MainScreen.h"
#include "Layer/Shared/CampFood.h"
#include "Layer/Shared/PanelParts.h"
#include "Scene/LayerAccess.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "ui/ImageView.h"
#include "ui/Text.h"
#include "ui/Widget.h"

using engine::Ptr;
using engine::Vec2;
using nlohmann::json;
using namespace farm::parts;

// ---- the buildings' taps and the farm's requests ----------------------------------

bool BattleFarm::checkIsCanDrop(int n) const
{
    return farm::canDrop(n, generals_[n - 1].has_value(), taken_[n - 1], record(), manorRecord());
}

// An empty slot passes a null pointer, for which the rule returns 0 items.
int BattleFarm::getDropNum(int n) const
{
    const auto& g = generals_[n - 1];
    return farm::dropNum(g ? &*g : nullptr);
}

bool BattleFarm::checkIsHaveCanUseWujiang(int n) const
{
    return farm::freeGeneralFits(n, record(), ZUVO_Generals, stagePartners());
}

// The tests run from the most basic refusal to the last: guide, locked building, no worker,
// exhausted stock, full granary. Only a tap that passes them all is counted and drops anything.
void BattleFarm::handleWorkButton(int n, bool fromTouch)
{
    if (mainGuide(7) && guide().subGuide() == 9)
        return;
    if (mainGuide(1)) {
        // Each tutorial hand can be taken once, so a second tap on the same building drops
        // nothing. This path skips the lock, worker and cap tests and leaves taps_ alone.
        if (buildings_->takeTutorialHand(n)) {
            dropResourceAction(n, 10);
            doIdleAction(n);
            // Once the fourth hand is gone, a single sweeping hand shows the next gesture. The tag
            // test prevents a second one.
            if (!buildings_->anyTutorialHand() && !getChildByTag(kSweepHandTag)) {
                auto sweep = engine::Sprite::create("icon_hand.png");
                sweep->setPosition(0, 180);
                // Moves 640 to the right in one second, then jumps back to the start, so the hand
                // sweeps in one direction only.
                sweep->runAction(engine::RepeatForever::create(engine::Sequence::create(
                    {engine::MoveBy::create(1, {640, 0}), engine::Place::create({0, 180})})));
                addChild(sweep, kSweepHandZ, kSweepHandTag);
            }
        }
        return;
    }
    const auto& b = farm::building(n);
    if (level(n) == 0) {
        // Tests the first character: the rice field's text is empty, so it gives no prompt.
        if (*b.lockedText)
            camp::prompt(lang(b.lockedText));
        return;
    }
    if (!generals_[n - 1]) {
        if (!strip_->shown())
            openChooseGenerals(n);
        return;
    }
    const auto cap = farm::buildingCap(n, manorRecord());
    if (!cap)
        return;
    if (taken_[n - 1] >= *cap) {
        camp::prompt(lang(farm::exhaustedText(hourOf(User::getInstance().ts))));
        return;
    }
    // Done before the granary test, so a tap refused for lack of room also hides the hint hand and
    // restarts its wait.
    buildings_->hand(n)->setVisible(false);
    handWait_[n - 1] = kHandWait;
    const auto foodCap = farm::foodCap(manorRecord());
    // A missing granary row counts as full. Reaching the cap exactly is full too: with a cap of
    // 5000, 5000 food stops the harvest and 4999 lets it through.
    if (!foodCap || ZUVORecordWhole(record(), "foodcnt", Whole::Floor) >= *foodCap) {
        // With a higher granary row to reach, the alert leads to the manor; at the last one there
        // is nothing to upgrade, so a notice with one button is shown.
        if (farm::hasNextGranary(manorRecord())) {
            camp::alert(lang("ID8069"), lang("ID8089"), [] {
                if (auto main = ZUVOMainScreen())
                    main->setLayer(ZUVO_MAINLAYER::Manor_Layer);
            });
        } else if (auto root = ZUVORootLayer()) {
            AlertParams p;
            p.titleImage = lang("ID8069");
            p.describe = lang("ID8090");
            p.buttonCount = 1;
            root->addAlterView(p, false);
        }
        return;
    }
    autoHarvest_[n - 1] = 0;
    if (guide().guideStep() >= farm::kCountedTapsStep)
        ++taps_[n - 1];
    dropResourceAction(n, getDropNum(n));
    doIdleAction(n);
    // Calls that don't come from a finger leave the cloud wait as it is.
    if (fromTouch)
        cloudWait_ = kCloudWait;
}

void BattleFarm::checkCanHecheng()
{
    // During main guide 7 the tap only moves the guide on; no request is sent from here.
    if (mainGuide(7)) {
        guide().moveNextStep();
        return;
    }
    hechengNetRequest();
}

void BattleFarm::hechengNetRequest()
{
    if (mainGuide(7) && guide().subGuide() < 12)
        return;
    // Must run before the parameter is built: the callback adds the gathered items to shown_, and
    // later they would be left out of the request.
    harvest_->gather([this](int n) { setShown(n, shown_[n - 1] + 1); });
    createSwallowLayer();
    // Shown counts first, then the taps as a nested list: shown 12, 0, 3, 1 with taps 5, 0, 2, 0
    // gives "[12,0,3,1,[5,0,2,0]]".
    const std::string param = ZUVOFormatText(
        "[%d,%d,%d,%d,[%d,%d,%d,%d]]",
        {static_cast<long long>(shown_[0]), static_cast<long long>(shown_[1]), static_cast<long long>(shown_[2]),
         static_cast<long long>(shown_[3]), taps_[0], taps_[1], taps_[2], taps_[3]});
    farmCall("changefood4", param).send(this, [this](const ServerResponse& reply) {
        removeSwallowLayer();
        // The new record is payload element 2 here, but element 1 in getFarmNetRequest.
        const json next = payloadAt(reply, 2);
        if (!next.is_object())
            return farmFailed();
        // Has to be taken before takeRecord overwrites the old amount: 1200 held and 1450 in the
        // reply give 250. Afterwards the difference would be 0.
        const int64_t gain = ZUVOSubCounts(ZUVORecordWhole(next, "foodcnt", Whole::Floor), ZUVORecordWhole(record(), "foodcnt", Whole::Floor));
        takeRecord(next);
        refreshUIByData(gain > 0);
        if (gain > 0)
            doHechengAnimation(gain);
    });
}

// Puts a general to work in building n, or clears the place when partnerId is 0. The general is
// captured by value because the reply arrives after the caller's reference may have ended.
void BattleFarm::generalUsedNetRequest(int n, int64_t partnerId, int, const json& general)
{
    // Builds the harvest request while the old worker is still the recorded one.
    hechengNetRequest();
    autoHarvest_[n - 1] = 0;
    createSwallowLayer();
    const std::string param = ZUVOFormatText("[%d,%d]", {n, static_cast<long long>(partnerId)});
    farmCall("partnergrain", param).send(this, [this, n, partnerId, general](const ServerResponse&) {
        removeSwallowLayer();
        const char* field = farm::building(n).general;
        const std::string id = std::to_string(partnerId);
        record()[field] = id;
        // saved_ gets the new worker as well, otherwise recoverNum would bring the former one back
        // into the record.
        saved_[field] = id;
        generals_[n - 1] = partnerId == 0 ? std::nullopt : std::optional<json>(general);
        showGeneral(n);
        ZUVODispatchEvent("refreshWujiangListView");
        isCanShowNew();
    });
}

void BattleFarm::getFarmNetRequest()
{
    createSwallowLayer();
    farmCall("getshoucai", "[]").anyPayload().send(this, [this](const ServerResponse& reply) {
        removeSwallowLayer();
        const json next = payloadAt(reply, 1);
        if (!next.is_object())
            return farmFailed();
        // Only a usable record ends the run of failures; a malformed reply goes on counting
        // through farmFailed.
        reloadFailures_ = 0;
        takeRecord(next);
        refreshUIByData();
    });
}

// A farm reply that failed leads to a reload; failed reloads are sent
// again a few times, a second apart, then the farm says the line is down.
void BattleFarm::farmFailed()
{
    // A failed call comes straight here from farmCall's handler, without the reply handler that
    // would have removed the layer.
    removeSwallowLayer();
    if (reloadFailures_ >= kReloadRetries) {
        reloadFailures_ = 0;
        camp::prompt(ZUVORequest::kLossText);
        return;
    }
    // The first reload goes out with no delay, later ones after a second. The weak pointer lets
    // the screen close during the wait.
    const bool first = reloadFailures_ == 0;
    ++reloadFailures_;
    auto weak = weakSelf<BattleFarm>();
    runAction(engine::Sequence::create({engine::DelayTime::create(first ? 0.f : 1.f), engine::CallFunc::create([weak] {
                                            if (auto self = weak.lock())
                                                self->getFarmNetRequest();
                                        })}));
}

// Replaces the whole farm record and brings the values derived from it back in step. generals_ and
// shown_ are not touched here. Clearing taps_ matters: otherwise the next harvest request would
// send the same taps again.
void BattleFarm::takeRecord(const json& next)
{
    record() = next;
    copyExp();
    taps_.fill(0);
    for (int n = 1; n <= 4; ++n)
        taken_[n - 1] = ZUVORecordWhole(next, farm::building(n).taken, Whole::Floor);
}

void BattleFarm::copyExp()
{
    auto& manor = User::getInstance().Manordata;
    // Assigning by key works on an object or null, but throws on other json types, so anything
    // else is replaced by an empty object first.
    if (!manor.is_object())
        manor = json::object();
    for (int n = 1; n <= 4; ++n) {
        const char* exp = farm::building(n).exp;
        // An experience field missing from the farm record is written as the text "0", replacing
        // any older manor value.
        manor[exp] = record().is_object() && record().contains(exp) ? record()[exp] : json("0");
    }
}

// Common set-up for the farm's calls: every failure ends in farmFailed, provided the screen still
// exists.
ZUVOCall BattleFarm::farmCall(const char* func, std::string param)
{
    auto weak = weakSelf<BattleFarm>();
    ZUVOCall call(func, std::move(param));
    call.on(ZUVORequest::Channel::Farm).noOverlay().quiet().onFailure(
        [weak](const ServerResponse&, const std::string&) {
            if (auto self = weak.lock())
                self->farmFailed();
        });
    return call;
}

// Frees building n's slot once the server has answered. It doesn't go through farmCall, so its
// failures don't enter the reload path of farmFailed.
void BattleFarm::getTheFoodNetRequest(int n)
{
    ZUVOCall("endshoucai", "")
        .on(ZUVORequest::Channel::Farm)
        .noOverlay()
        .anyPayload()
        .send(this, [this, n](const ServerResponse&) {
            generals_[n - 1].reset();
            setWantGeneralsVisible(n, true);
        });
}

void BattleFarm::openBuilding(int n)
{
    // Building 1 has no opening price and can't be bought. The server counts the other three from
    // 0, so building 4 is sent as "[2]".
    if (n < 2 || n > 4)
        return;
    const int64_t price = farm::building(n).openingPrice;
    auto weak = weakSelf<BattleFarm>();
    camp::alert("提示", ZUVOFormatText(lang("ID8132"), {static_cast<long long>(price)}), [weak, n, price] {
        ZUVOCall("opensoucai", ZUVOFormatText("[%d]", {n - 2})).send([weak, n, price](const ServerResponse&) {
            // The payment and the new level go to the shared user data before the weak pointer is
            // tried, so they are recorded even if the farm has been closed by then.
            ZUVOItemSpend(ZUVOItemId::Diamond, price);
            auto& manor = User::getInstance().Manordata;
            if (!manor.is_object())
                manor = json::object();
            // level(n) now reads 1 instead of 0, which is what ends the locked state.
            manor[farm::building(n).level] = "1";
            camp::prompt(lang("ID8133"));
            if (auto self = weak.lock()) {
                self->refreshUIByData();
                self->isCanShowNew();
                self->unlockCheck();
            }
        });
    });
}

void BattleFarm::guaJiNetRequest()
{
    camp::switchIdle(this, 10, [this] { updateGuaJi(); });
}

void BattleFarm::buyFood()
{
    auto weak = weakSelf<BattleFarm>();
    camp::offerFoodPurchase(kFoodPerPurchase, [weak] {
        if (auto self = weak.lock())
            self->refreshUIByData();
    });
}

// Overwrites the live record with guide figures. saved_ keeps its values, and recoverNum puts them
// back.
void BattleFarm::setFakeNum(int64_t food)
{
    record()["foodcnt"] = food;
    record()["ricecnt"] = 4;
    refreshUIByData();
}

void BattleFarm::recoverNum()
{
    // Measured before the record is restored: 500 saved against 300 shown plays a gain of 200.
    // Swapping the two steps would make it 0.
    const int64_t gain = ZUVOSubCounts(ZUVORecordWhole(saved_, "foodcnt", Whole::Floor), ZUVORecordWhole(record(), "foodcnt", Whole::Floor));
    record() = saved_;
    food_ = ZUVORecordWhole(record(), "foodcnt", Whole::Floor);
    doHechengAnimation(gain);
}

// Plays a harvest without the server or the record: only the rice label and food_ change. The
// label drops by 10 whatever count is, while food rises by 25 for each, so a count of 4 adds 100.
void BattleFarm::doHecheng(int count)
{
    const auto riceLabel = top_->countLabel(1);
    const std::string rice = riceLabel->getString();
    riceLabel->setString(std::to_string(ZUVOSubCounts(ZUVOWholeOr<int64_t>(json(rice), Whole::Floor, 0), 10)));
    food_ = ZUVOAddCounts(food_, 25 * static_cast<int64_t>(count));
    doHechengAnimation(25 * static_cast<int64_t>(count));
}
