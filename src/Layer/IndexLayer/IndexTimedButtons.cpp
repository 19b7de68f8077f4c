// The home page's timed buttons: free food and the guild war by the
// device's calendar time of User.ts, the buffs by their end times, the
// world boss's fire eyes by the hour of User.ts in UTC+8.
#include "Layer/IndexLayer/IndexLayer.h"

#include "Layer/Shared/GiftRedDots.h"
#include "Layer/IndexLayer/TaskRedDots.h"

#include <ctime>

#include "Layer/IndexLayer/IndexRequests.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEffects.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVORewards.h"
#include "engine/action/ActionInstant.h"
#include "engine/action/ActionInterval.h"
#include "engine/action/Animate.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"

using nlohmann::json;

namespace {

int secondsOfDay(const std::tm& t) { return t.tm_hour * 3600 + t.tm_min * 60 + t.tm_sec; }

} // namespace

void IndexLayer::checkIsBtnLiangshi()
{
    const bool shown = ZUVOShouLiangCanReceive();
    if (btnLiangshi)
        btnLiangshi->setVisible(shown);
    if (ImageLiangshiGuang)
        ImageLiangshiGuang->setVisible(shown);
}

// The end times count only when the record has "doublecoin"; then one of the three lying strictly
// after the present time is enough. A missing or unreadable time counts as 0, which is over.
void IndexLayer::checkIsBtnShuangbei()
{
    const User& user = User::getInstance();
    const json& shop = user.blackShop;
    bool shown = false;
    if (shop.is_object() && shop.contains("doublecoin"))
        for (const char* key : {"doublecoin", "doubledrop", "doubleexp"})
            if (shop.contains(key) && tryServerNumber(shop[key]).value_or(0) > static_cast<double>(user.ts))
                shown = true;
    if (btnShuangbei)
        btnShuangbei->setVisible(shown);
    if (ImageShuangbeiGuang)
        ImageShuangbeiGuang->setVisible(shown);
}

// Starts a tick each second, once: guildWarTicking_ keeps repeated calls from scheduling it again.
// Requires a joined guild and the guild function open on the main screen.
void IndexLayer::refreshGHAndShow()
{
    auto main = ZUVOMainScreen();
    if (guildWarTicking_ || !User::getInstance().joinClub || !main || !main->isOpenfunction(ZUVO_OpenIndex::Sociaty, true))
        return;
    guildWarTicking_ = true;
    auto weak = weakSelf<IndexLayer>();
    schedule(
        [weak](float) {
            if (auto self = weak.lock())
                self->guildWarTick();
        },
        1, "guildWar");
}

void IndexLayer::guildWarTick()
{
    const int now = secondsOfDay(ZUVOLocalTime(User::getInstance().ts));
    // The icon shows from 20:00 and the effect from 20:30; both go at 20:36. At 20:10 now is
    // 72600, so only the icon is visible.
    const int opens = 20 * 3600, dots = 20 * 3600 + 30 * 60, closes = 20 * 3600 + 36 * 60;
    if (btnclubIcon)
        btnclubIcon->setVisible(now >= opens && now < closes);
    if (effectClub)
        effectClub->setVisible(now >= dots && now < closes);
    // Clearing the flag with the timer lets refreshGHAndShow start it again. A start after closing
    // time ticks once, hides both and stops.
    if (now >= closes) {
        unschedule("guildWar");
        guildWarTicking_ = false;
    }
}

void IndexLayer::showFireEyes()
{
    // The shift by 28800 seconds is UTC+8: a ts of 14400, 04:00 UTC, becomes 43200 and so hour 12,
    // which is lit.
    const int hour = static_cast<int>((ZUVOAddCounts(User::getInstance().ts, 28800) % 86400) / 3600);
    const bool lit = hour == 12 || hour == 19;
    if (effectWorldBoss)
        effectWorldBoss->setVisible(lit);
    for (const auto& eye : {leftEye, rightEye, leftEyeFire}) {
        if (!eye)
            continue;
        // Old animations are stopped first, so repeated calls do not pile them up on the same eye.
        eye->stopAllActions();
        eye->setVisible(false);
    }
    if (!lit || !leftEye)
        return;
    for (const auto& eye : {leftEye, rightEye}) {
        eye->setVisible(true);
        eye->runAction(engine::RepeatForever::create(
            engine::Animate::create(ZUVOCreateAnimationByNumAndStr(7, "effect_yanjing_huo_%02d.png", 0.1f))));
    }
    // leftEyeFire was hidden above and stays so for 3 seconds of each round, then shows for one
    // run of its animation.
    leftEyeFire->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::DelayTime::create(3), engine::Show::create(),
         engine::Animate::create(ZUVOCreateAnimationByNumAndStr(8, "effect_mowangjianglin_huo_%02d.png", 0.1f)),
         engine::Hide::create()})));
}

void IndexLayer::reqGetFreeFood()
{
    auto weak = weakSelf<IndexLayer>();
    ZUVOIndexRequest("getFreeFood", std::nullopt, [weak](const Reply& payload) {
        // User is updated even when the layer has gone; only the button's refresh needs it. Both
        // fields are stored as text, and an unreadable or missing foodcnt counts as 0: 100 held
        // and 50 received are written as "150".
        const int64_t food = payload[2].asInt();
        User& user = User::getInstance();
        if (!user.tuntianData.is_object())
            user.tuntianData = json::object();
        const int64_t held = user.tuntianData.contains("foodcnt") ? tryServerWhole(user.tuntianData["foodcnt"], Whole::Floor).value_or(0) : 0;
        user.tuntianData["freegetts"] = std::to_string(user.ts);
        user.tuntianData["foodcnt"] = std::to_string(ZUVOAddCounts(held, food));
        ZUVODispatchEvent("refreshTuntianData");
        ZUVOFlyProp(1, 80005, food);
        if (auto self = weak.lock())
            self->checkIsBtnLiangshi();
    });
}
