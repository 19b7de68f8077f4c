// The home page's refresh on every show (the getHomePageInfo bundle and
// what it feeds) and its red dots.
#include "Layer/IndexLayer/IndexLayer.h"

#include "Layer/Shared/GiftRedDots.h"
#include "Layer/IndexLayer/TaskRedDots.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>

#include "Configures/DesignTables.h"
#include "Layer/IndexLayer/IndexRequests.h"
#include "Scene/LayerAccess.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "engine/base/Guard.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"

using engine::Ptr;
using nlohmann::json;

namespace {

// A null node is skipped, so callers may pass a button, effect or dot that this page does not
// have.
void setShown(const Ptr<engine::Node>& node, bool shown)
{
    if (node)
        node->setVisible(shown);
}

// The result is null when the button or its tagged child is absent, which setShown accepts; the
// two are meant to be chained.
Ptr<engine::Node> dotOf(const Ptr<ui::Button>& button, int64_t tag)
{
    return button ? button->getChildByTag(tag) : nullptr;
}

double numberOr0(const json& value) { return tryServerNumber(value).value_or(0); }

// A field of a record, as a number; 0 when missing or not a number.
double field(const json& record, const std::string& key)
{
    return record.is_object() && record.contains(key) ? numberOr0(record[key]) : 0;
}

// The activity list's definitions and progress records (elements 2 and 3).
const json& part(const json& activities, size_t n)
{
    // An empty list that lives for the whole run, because the function returns a reference and a
    // local array would be gone by the time the caller loops over it.
    static const json none = json::array();
    // n counts from 1: n = 3 needs at least three elements and reads activities[2].
    if (!activities.is_array() || activities.size() < n || !activities[n - 1].is_array())
        return none;
    return activities[n - 1];
}

// Returns the first definition whose said matches, or null. The pointer leads into the list passed
// in, so it must not be kept once ZUVO_Activity is assigned again.
const json* definitionOf(const json& activities, int said)
{
    for (const auto& d : part(activities, 2))
        if (field(d, "said") == said)
            return &d;
    return nullptr;
}

} // namespace

void IndexLayer::enterLayer()
{
    // The dots are children of widgets that exist only after the page is built, so an earlier call
    // does nothing.
    if (!isInitReady)
        return;
    // Draws from the giftData held at this moment; the gift part of the refresh requested below
    // does not call dayNewIcon again.
    dayNewIcon();
    mailNewIcon();
    getMainInfo();
    worldBossNewIcon();
    AddRongLuRed();
    refreshGHAndShow();
}

void IndexLayer::getMainInfo()
{
    // The reply may come after the page is gone, so the callback holds it weakly and drops the
    // whole bundle if it cannot be locked.
    auto weak = weakSelf<IndexLayer>();
    ZUVOIndexRequest("getHomePageInfo", "[]", [weak](const Reply& payload) {
        auto self = weak.lock();
        if (!self)
            return;
        const Reply bundle = payload[2];
        // Each part of the bundle is taken on its own: a damaged one is
        // reported and the others still arrive.
        engine::guardedCall([&] {
            const std::string text = bundle["getMainTaskGiftInfo"][2].asText();
            json task = json::array();
            // The task travels as comma-separated text: "3,1,20" is stored as the array "3", "1",
            // "20", its pieces still strings. Text that cannot be split stores an empty array.
            for (const auto& piece : ZUVOSplit(text, ',').value_or(std::vector<std::string>{}))
                task.push_back(piece);
            User::getInstance().maintask = task;
            self->updataMianTest();
        });
        engine::guardedCall([&] { self->getOpenSeverInfo(bundle["getOpenServerInfo"]); });
        engine::guardedCall([&] { self->getGiftInfo(bundle["getGiftInfoNew"]); });
        // Runs after the gift part because both draw the gift button's dot: giftNewIcon sets it
        // from user.gift alone, and ActivityCheck then widens it with the activity flags. In the
        // opposite order the flags' light could be wiped out.
        engine::guardedCall([&] { self->getRechage(bundle["getNewActivityInfo"].json()); });
    });
}

void IndexLayer::getOpenSeverInfo(const Reply& value)
{
    // A reply whose status is not 1 leaves the stored carnival data and its button as they were.
    if (!value.isArray() || !value.has(1) || tryServerNumber(value[1].json()) != 1.0)
        return;
    User& user = User::getInstance();
    const json& state = value[3].json();
    // Thrown before any field of User is written, so a damaged record keeps the earlier state; the
    // guard around this step in getMainInfo stops it there.
    if (!state.is_object())
        throw engine::GameError("the carnival's state is no record: " + value[3].path());
    int rewards = 0;
    // Only a value of exactly 1 counts: arg1 to arg5 of 1, 0, 2, 1, 0 give 2 rewards.
    for (int k = 1; k <= 5; ++k)
        rewards += field(state, "arg" + std::to_string(k)) == 1 ? 1 : 0;
    // An arg7 of 7 still keeps the carnival open and 8 closes it; a missing arg7 reads as 0 and so
    // counts as open.
    const bool late = field(state, "arg7") > 7;
    user.OpenServerData = value.json();
    user.OpenServerRewardNum = rewards;
    user.isOpening = !late;
    openServerNewIcon();
}

void IndexLayer::getGiftInfo(const Reply& value)
{
    if (tryServerNumber(value[1].json()) != 1.0) {
        if (auto root = ZUVORootLayer())
            root->addPromptBox(value[2].asText());
        return;
    }
    // The reply is wrapped behind a leading 1, so readers find its parts under giftData[1]. It is
    // stored before the calls below because chapterRewardNewIcon reads it from there.
    User::getInstance().giftData = json::array({1, value.json()});
    ZUVOUpdateGiftReceiveNum();
    giftNewIcon();
    chapterRewardNewIcon();
    ciliuIconShow();
}

void IndexLayer::getRechage(const json& activities)
{
    // ZUVO_Activity still holds the previous list here; the new one travels along as the argument
    // and replaces it in Activityrequest, on either path.
    const json* wheel = definitionOf(ZUVO_Activity, 29);
    if (!wheel || !wheel->contains("startts") || !wheel->contains("endts")) {
        Activityrequest(activities);
        return;
    }
    // The draws earned in the wheel's window, less those the progress
    // records of the wheel have used.
    double used = 0;
    for (const auto& record : part(ZUVO_Activity, 3))
        if (field(record, "actid") == 29)
            used += field(record, "arg2");
    const std::string param = json::array({serverText((*wheel)["startts"]), serverText((*wheel)["endts"])}).dump();
    auto weak = weakSelf<IndexLayer>();
    // The new list is captured by value, since the caller's reference need not last until this
    // reply.
    ZUVOIndexRequest("getRecharge", param, [weak, used, activities](const Reply& payload) {
        // Held inside an int: a count no whole number holds gives no draws.
        const int64_t draws = tryWholeNumber(std::floor(payload[2].asNumber() / 10) - used, Whole::Floor).value_or(0);
        // With an amount of 257 and 3 draws used, floor(25.7) - 3 gives 22. The result is stored
        // even if the page is gone, and it can be negative.
        ZUVOLotteryTime = static_cast<int>(std::clamp<int64_t>(draws, INT_MIN, INT_MAX));
        if (auto self = weak.lock())
            self->Activityrequest(activities);
    });
}

void IndexLayer::Activityrequest(const json& activities)
{
    // A list not headed by 1 is dropped, which keeps the previous list and its flags.
    if (!activities.is_array() || activities.empty() || numberOr0(activities[0]) != 1)
        return;
    ZUVO_Activity = activities;
    ActivityCheck();
}

void IndexLayer::ActivityCheck()
{
    User& user = User::getInstance();
    // The flags live in User and outlast this call: an activity with no record in the new list
    // keeps the flag it last had.
    auto& flags = user.ActivityHongdian;
    const json& progress = part(ZUVO_Activity, 3);
    auto wheel = [&] {
        const json* d = definitionOf(ZUVO_Activity, 29);
        flags["29"] = d && field(*d, "endts") - field(*d, "nts") > 0 && ZUVOItemCount(30006) >= 1;
    };
    auto springLogin = [&] {
        bool running = false;
        // The start is inclusive and the end exclusive, and an endts of 0 means no end. With 100
        // and 200, ts 100 is running and ts 200 is not.
        for (const auto& d : part(ZUVO_Activity, 2))
            if (field(d, "said") == 40 && field(d, "startts") <= user.ts &&
                (field(d, "endts") == 0 || field(d, "endts") > user.ts))
                running = true;
        // Only the spring-login record decides its dot: records of other
        // activities before it say nothing about it.
        bool lit = false;
        if (running)
            for (const auto& record : progress)
                if (field(record, "actid") == 40) {
                    // Lit when arg2 is 1, or when the time in arg3 has been reached and arg4 is
                    // not 2. A missing arg3 reads as 0 and counts as reached.
                    lit = field(record, "arg2") == 1 || (field(record, "arg3") <= user.ts && field(record, "arg4") != 2);
                    break;
                }
        flags["40"] = lit;
    };
    // Both are worked out before the loop so that their flags are set even when the list has no
    // progress record for them.
    wheel();
    springLogin();
    if (definitionOf(ZUVO_Activity, 43))
        requestInitInviteInfo();
    for (const auto& record : progress) {
        // A record without a usable actid becomes 0 and falls to the default case.
        switch (record.is_object() && record.contains("actid") ? tryServerWhole(record["actid"], Whole::Floor).value_or(0) : 0) {
        case 33: {
            static const int levels[] = {10, 20, 25, 30, 35, 40};
            bool lit = false;
            // Step k waits when its arg is 0 and the level is reached. At level 26 an arg3 of 0
            // lights the dot (25), while an arg4 of 0 does not yet (30).
            for (int k = 1; k <= 6; ++k)
                if (field(record, "arg" + std::to_string(k)) == 0 && user.ulv >= levels[k - 1])
                    lit = true;
            flags["33"] = lit;
            break;
        }
        case 35: {
            std::vector<std::string> states;
            if (record.contains("arg10") && (record["arg10"].is_string() || record["arg10"].is_number()))
                states = ZUVOSplit(serverText(record["arg10"]), ',').value_or(std::vector<std::string>{});
            const json* fund = definitionOf(ZUVO_Activity, 33);
            const double buyers = fund ? field(*fund, "actvalue1") : 0;
            bool lit = false;
            for (int k = 1; k <= 11; ++k) {
                const auto* row = configures::designRow("cfg_allprize", k);
                if (!row)
                    continue;
                // States are matched by position: "2,0,2" marks rows 1 and 3 as taken. A row
                // beyond the end of the list counts as not taken, and the size test must come
                // first to keep the index in range.
                const bool taken = static_cast<size_t>(k) <= states.size() && states[static_cast<size_t>(k - 1)] == "2";
                if (!taken && row->number("pnum").value_or(0) <= buyers)
                    lit = true;
            }
            flags["35"] = lit;
            break;
        }
        case 29: wheel(); break;
        case 40: springLogin(); break;
        case 41:
            if (!user.isAndroid) {
                bool lit = false;
                for (int k = 1; k <= 8; ++k) {
                    const double v = field(record, "arg" + std::to_string(k));
                    lit = lit || v == 1 || v == 2;
                }
                flags["41"] = lit;
            }
            break;
        default: break;
        }
    }
    // One dot stands for all sources: a gift count of 0 with any single flag true still lights it.
    bool any = user.gift > 0;
    for (const auto& [key, lit] : flags)
        any = any || lit;
    setShown(dotOf(btnGift, IndexImgGiftTag), any);
    setShown(effectGift, any);
}

void IndexLayer::requestInitInviteInfo()
{
    // The callback sets only the flag and touches no widget, so it needs no hold on the page;
    // ActivityCheck takes the flag into the gift dot when it next runs.
    ZUVOIndexRequest("getInviteInfo", std::nullopt, [](const Reply& payload) {
        const Reply counts = payload[2];
        bool lit = User::getInstance().s1 == 0;
        for (int k = 1; k <= 6; ++k)
            lit = lit || counts["arg" + std::to_string(k)].asNumber() > 0;
        User::getInstance().ActivityHongdian["43"] = lit;
    });
}

void IndexLayer::giftNewIcon()
{
    const bool lit = User::getInstance().gift > 0;
    setShown(dotOf(btnGift, IndexImgGiftTag), lit);
    setShown(effectGift, lit);
}

void IndexLayer::chapterRewardNewIcon()
{
    const User& user = User::getInstance();
    const json& gifts = user.giftData;
    if (gifts.is_array() && gifts.size() >= 2 && gifts[1].is_array() && gifts[1].size() >= 8) {
        const json& chapter = gifts[1][7];
        if (chapter.is_array() && chapter.size() >= 2 && (chapter[1].is_string() || chapter[1].is_number())) {
            const std::string text = serverText(chapter[1]);
            // Empty text leaves the claimed list from before in place; otherwise the list is
            // rebuilt from scratch.
            if (!text.empty()) {
                receivedBossReward.clear();
                for (const auto& stage : ZUVOSplit(text, ',').value_or(std::vector<std::string>{}))
                    if (auto n = tryServerWhole(json(stage), Whole::Floor); n && *n >= INT_MIN && *n <= INT_MAX)
                        receivedBossReward.push_back(static_cast<int>(*n));
            }
        }
    }
    const std::set<int> claimed(receivedBossReward.begin(), receivedBossReward.end());
    bool waiting = false;
    // The first stage passed and not claimed lights the dot; past the
    // claimed list that is the next stage, however far the role has gone.
    for (int64_t stage = 1; stage < user.umid && !waiting; ++stage)
        waiting = stage > INT_MAX || !claimed.count(static_cast<int>(stage));
    setShown(dotOf(btnChapterReward, IndexImgChapterRewardTag), waiting);
}

void IndexLayer::ciliuIconShow()
{
    setShown(keeptime, ZUVOKeepTimeIsShow());
    setShown(dotOf(keeptime, 1), ZUVOKeepTimeCanReceive());
}

void IndexLayer::dayNewIcon()
{
    const User& user = User::getInstance();
    setShown(dotOf(btnDay, IndexImgDayTag),
             user.day > 0 || ZUVOGetIsHaveCompletedRecommendedTask() || ZUVOGetIsHaveCompletedMainTask());
    // The first-recharge gift: taken hides the button and its effects.
    const json& gifts = user.giftData;
    if (!firstRecharge || !gifts.is_array() || gifts.size() < 2 || !gifts[1].is_array() || gifts[1].size() < 2 ||
        !gifts[1][1].is_array() || gifts[1][1].empty())
        return;
    // Above 1 the button goes away with its dot and effects, exactly 1 lights the dot, and
    // anything lower or missing changes nothing.
    const double stat = field(gifts[1][1][0], "stat");
    if (stat > 1) {
        firstRecharge->setVisible(false);
        setShown(dotOf(firstRecharge, 1), false);
        for (const auto& effect : firstRechargeEffects)
            effect->setVisible(false);
    } else if (stat == 1) {
        setShown(dotOf(firstRecharge, 1), true);
    }
}

void IndexLayer::openServerNewIcon()
{
    const User& user = User::getInstance();
    setShown(btnOpenCrazy, user.isOpening);
    setShown(effectOpenCrazy, user.isOpening);
    setShown(dotOf(btnOpenCrazy, 1), user.OpenServerRewardNum > 0);
}

void IndexLayer::worldBossNewIcon() { setShown(dotOf(btnWorldBoss, IndexImgWorldBossTag), User::getInstance().worldBossGiftHave); }

void IndexLayer::mailNewIcon()
{
    const bool mail = User::getInstance().mail > 0;
    setShown(dotOf(btnMail, IndexImgMailTag), mail);
    setShown(dotOf(btnMore, 1), mail);
}

void IndexLayer::AddRongLuRed()
{
    if (!titleSmelter)
        return;
    int plain = 0;
    // A piece without a star field reads as 0 and counts as plain.
    for (const auto& piece : ZUVO_Bag_Equipment)
        if (piece.is_object() && field(piece, "star") <= 3)
            ++plain;
    // Either amount is enough alone: 5 plain pieces with 9 of item 4 stay dark, while a sixth
    // piece or a tenth item lights the mark.
    const bool lit = plain >= 6 || ZUVOItemCount(4) >= 10;
    // The badge is found again by its name, so repeated shows neither stack a second one nor lose
    // track of the one to remove.
    auto mark = titleSmelter->getChildByName("new");
    if (lit && !mark) {
        auto badge = engine::Sprite::create("icon_new_2.png");
        const engine::Size size = titleSmelter->getContentSize();
        badge->setPosition(size.width, size.height);
        titleSmelter->addChild(badge, 5, std::string("new"));
    } else if (!lit && mark) {
        mark->removeFromParent();
    }
}

void IndexLayer::showActivityJiban()
{
    const json* rank = definitionOf(ZUVO_Activity, 38);
    // An endts of 0 means no end; otherwise the button disappears as soon as ts reaches it.
    // Without a definition for activity 38 it is hidden.
    const bool shown = rank && (field(*rank, "endts") == 0 || User::getInstance().ts < field(*rank, "endts"));
    setShown(btnRankActivity, shown);
}
