// The game login and the chain of loading requests of the login layer.
#include <algorithm>

#include "Layer/Shared/GiftRedDots.h"
#include "Layer/Shared/BagRedDots.h"
#include "Layer/Shared/DrawCardRedDots.h"
#include "Layer/LoginLayer/CreateNewRoleLayer.h"
#include "Layer/LoginLayer/LoginLayer.h"
#include "Network/ZUVOCall.h"
#include "Scene/MainScene.h"
#include "Scene/StartUp.h"
#include "Singleton/AggregatorSDKControl.h"
#include "Singleton/GuildPersonInfor.h"
#include "Singleton/NativeSDKControl.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOGenerals.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "Singleton/ZUVORoleSayControl.h"
#include "Singleton/ZUVOServices.h"
#include "Singleton/Services/GuideService.h"
#include "Singleton/Services/HelpService.h"
#include "engine/base/Director.h"
#include "engine/base/Guard.h"
#include "engine/resource/UserDefault.h"
#include "platform/Analytics.h"
#include "platform/NativeBridge.h"
#include "platform/Settings.h"
#include "platform/Sdk.h"

namespace {

// Keeps empty pieces, so "4,,7" gives three entries and an empty text gives one empty entry. The
// result therefore has at least one element, which getGenerals has to allow for.
nlohmann::json splitComma(const std::string& text)
{
    nlohmann::json list = nlohmann::json::array();
    size_t start = 0;
    while (true) {
        size_t at = text.find(',', start);
        list.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos)
            break;
        start = at + 1;
    }
    return list;
}

// True only if the reply has a first element that reads as the number 500; a missing or
// non-numeric one counts as an ordinary failure.
bool lostConnection(const ServerResponse& r)
{
    return r.has(1) && tryServerNumber(r[1].json()) == 500.0;
}

} // namespace

// Resumes the chain at the step kept in loginStep. It differs from runChainStep only at step 11,
// which is why next calls runChainStep: going through here, the end of the generals would load
// them again without end.
void LoginLayer::runStep()
{
    // Step 11 is reached once a general on stage has arrived; the list may
    // be partial, so a resume there loads it again from its first general.
    if (loginStep == 11) {
        getGenerals();
        return;
    }
    runChainStep(loginStep);
}

// The same numbers are used by next, chainRequest and the failure paths, so a step must carry one
// number in all of them. A number outside 1 to 23 does nothing.
void LoginLayer::runChainStep(int step)
{
    switch (step) {
    case 1: loginloginAccount(); break;
    case 2: login(); break;
    case 3: getPartner(); break;
    case 4: getSkill(); break;
    case 5: getClub(); break;
    case 6: getGift(); break;
    case 7: getBag(); break;
    case 8: getGuide(); break;
    case 9: getPartnerDraw(); break;
    case 10: getGenerals(); break;
    case 11: getFarmData(); break;
    case 12: getManorData(); break;
    case 13: getCurStarNum(); break;
    case 14: getMainInfo(); break;
    case 15: getMapStarInfo(); break;
    case 16: getWorldBossInfo(); break;
    case 17: getWorldBossGiftInfo(); break;
    case 18: getOpenSeverInfo(); break;
    case 19: getGrowUpTask(); break;
    case 20: getNewActivityInfo(); break;
    case 21: getCvcPartnerInfo(); break;
    case 22: myCvcTeam(); break;
    case 23: getCfgDialogueRequest(); break;
    default: break;
    }
}

// Common path of all the steps: it sends the request, passes a reply to the handler and a failure
// to requestFailed. The handlers test the grant themselves, since a refusal means something
// different from step to step. Steps up to 13 also bring up the loading bar.
void LoginLayer::chainRequest(int step, const std::string& func, const std::string& param,
                              std::function<void(const ServerResponse&)> handler)
{
    if (step <= 13)
        changeLoadingBarShow(true);
    // A new request means the chain is moving again; a watch left from an earlier lost connection
    // sees the zero and ends itself.
    lostAtStep_ = 0;
    ZUVOCall call(func, param);
    // The account request runs before there is a login, so it is marked as such; from step 2 on
    // the requests go out as normal ones.
    if (step <= 1)
        call.beforeLogin();
    call.anyPayload()
        .onFailure([this, step](const ServerResponse& r, const std::string&) {
            // Cleared before requestFailed, which may set it again for this step. In the other
            // order a lost connection would go unwatched.
            lostAtStep_ = 0;
            requestFailed(step, r);
        })
        .send(this, [this, handler = std::move(handler)](const ServerResponse& r) {
            lostAtStep_ = 0;
            // A reply that lacks what the step needs is reported like any
            // failed callback, and the player gets the login panel back to
            // try again.
            if (!engine::guardedCall([&] { handler(r); })) {
                removeLoading();
                changeLoadingBarShow(false);
            }
        });
}

// Up to step 13 a failure ends the loading at once. From step 14 on the message comes first, and a
// lost connection leaves the bar up while a retry is still possible; other failures take it down.
void LoginLayer::requestFailed(int step, const ServerResponse& r)
{
    if (step <= 13) {
        removeLoading();
        changeLoadingBarShow(false);
        addPromptBox(std::vector<std::string>{r.message()});
        return;
    }
    addPromptBox(std::vector<std::string>{r.message()});
    if (lostConnection(r)) {
        // The channel's retry dialog may still send the step again; should
        // the player turn it down, the login panel comes back.
        lostAtStep_ = step;
        watchStoppedChain();
    } else {
        changeLoadingBarShow(false);
    }
}

// Checks every 0.25 s how a lost connection was settled. A zero in lostAtStep_ means that a
// request was sent or answered since, so the bar is left to the chain. An empty Common queue means
// that nothing is waiting to be sent again, so the bar is taken down.
void LoginLayer::watchStoppedChain()
{
    auto weak = weakSelf<LoginLayer>();
    schedule(
        [weak](float) {
            auto self = weak.lock();
            if (!self)
                return;
            if (self->lostAtStep_ == 0) {
                self->unschedule("watchStoppedChain");
                return;
            }
            if (ZUVORequest::getInstance().queueSize(ZUVORequest::Channel::Common) == 0) {
                self->lostAtStep_ = 0;
                self->unschedule("watchStoppedChain");
                self->changeLoadingBarShow(false);
            }
        },
        0.25f, "watchStoppedChain");
}

// Ending of a refused step from 3 to 10. Writing the step back into loginStep makes the next
// runStep repeat it. For step 10 this also undoes the 11 set after the first general, though both
// values lead to getGenerals.
void LoginLayer::failWithIDL5005(int step)
{
    changeLoadingBarShow(false);
    loginStep = step;
    removeLoading();
    auto toast = [&] {
        addPromptBox(std::vector<std::string>{ZUVOGetLanguage("IDL5005")}, 1.5f);
    };
    toast();
}

// loginStep is not touched, as next has already set it to the step that was refused, and a resume
// asks for that step again.
void LoginLayer::stopAfterLateFailure(const std::string& message)
{
    addPromptBox(std::vector<std::string>{message});
    // Nothing on the waiting panel leads on: the login panel comes back with
    // the step kept, as after an early failure.
    changeLoadingBarShow(false);
}

// The step is recorded before its request goes out, so if the request fails, loginStep already
// names the step to resume.
void LoginLayer::next(int step)
{
    loginStep = step;
    runChainStep(step);
}

// On an SDK platform the account comes from loginName and loginPasskey; otherwise the developer
// account at accountIndex is used, with empty texts if there is none at that index.
void LoginLayer::loginloginAccount()
{
    nlohmann::json param;
    if (NormalSDKControl::checkIsPlatform()) {
        param = nlohmann::json::array({ZUVOSdkPlatform(), loginName, loginPasskey});
    } else {
        auto account = platform::sdk::developerAccount(accountIndex);
        param = nlohmann::json::array({"local", account ? account->accountId : "", account ? account->password : ""});
    }
    chainRequest(1, "loginAccount1", param.dump(), [this](const ServerResponse& r) {
        Reply p = r[2];
        // A refusal keeps the chain at step 1 and opens the platform's own login again after the
        // message.
        if (!ZUVOPayloadGranted(p)) {
            changeLoadingBarShow(false);
            loginStep = 1;
            removeLoading();
            addPromptBox(std::vector<std::string>{ZUVOPayloadMessage(p)}, 2.0f);
            platform::nativeLoginSDK();
            return;
        }
        User& user = User::getInstance();
        // The reply comes in two shapes. If its second element is an array, uid and key lie
        // deeper, at p[3][1]; otherwise they are the plain elements 2 and 3.
        if (p[2].isArray()) {
            user.uid = p[3][1][1].asInt();
            user.uidkey = p[3][1][2].asText();
        } else {
            user.uid = p[2].asInt();
            user.uidkey = p[3].asText();
        }
        loginStep = 2;
        login();
    });
}

// Off a phone the only parameter is 0. On a phone the app id, push client id, system and channel
// go along, and the default channel name is replaced only if the aggregator platform supplies one.
void LoginLayer::login()
{
    nlohmann::json param = nlohmann::json::array({0});
    if (platform::isPhone()) {
        std::string channel = "dufa_ios";
        if (AggregatorSDKControl::checkIsPlatform())
            if (auto name = AggregatorSDKControl::getChannelName())
                channel = *name;
        param = nlohmann::json::array({"0", platform::nativeGetAppId(), platform::nativeGetPushClientId(),
                                       User::getInstance().isAndroid ? "1" : "2", channel});
    }
    chainRequest(2, "login", param.dump(), [this](const ServerResponse& r) {
        Reply p = r[2];
        if (!ZUVOPayloadGranted(p)) {
            changeLoadingBarShow(false);
            loginStep = 2;
            removeLoading();
            addPromptBox(std::vector<std::string>{ZUVOPayloadMessage(p)}, 1.5f);
            return;
        }
        User& user = User::getInstance();
        const Reply record = p[3];
        // Tested before User is touched. The throw is caught by the guarded call in chainRequest,
        // which takes the loading down and leaves loginStep at 2.
        if (!record.isObject())
            throw engine::GameError("login record is not an object: " + record.path());
        user.initUserData(record.json());
        // The record carries maintask as comma-separated text; it is kept as a list, the same form
        // that getMainInfo stores at step 14.
        user.maintask = splitComma(record["maintask"].asText());
        user.blackShop = p[4][2].json();
        loginStep = 3;
        ZUVOService<HelpService>().init();
        const std::string uid = std::to_string(user.uid);
        // A ujob of 0 means that the account has no role yet. The chain then pauses with loginStep
        // at 3 and the role screen calls getPartner itself after a successful creation, having set
        // the SDK accounts that the other branch sets here.
        if (user.ujob == 0) {
            if (AggregatorSDKControl::checkIsPlatform())
                platform::analyticsRegister(uid);
            removeLoading();
            addChild(CreateNewRoleLayer::create(), kRoleZ, std::string("CreateNewRoleLayer"));
            changeLoadingBarShow(false);
        } else {
            AggregatorSDKControl::setAccount();
            NormalSDKControl::setAccount();
            getPartner();
        }
        if (AggregatorSDKControl::checkIsPlatform())
            platform::analyticsLogin(uid);
        engine::UserDefault::instance().setIntegerForKey("accountIndex", accountIndex);
        engine::UserDefault::instance().flush();
    });
}

// Step 3 is also the point where the role-creation screens rejoin the chain. The generals are
// stored before they are classified, as the classification is given no argument of its own.
void LoginLayer::getPartner()
{
    chainRequest(3, "getPartner", "[]", [this](const ServerResponse& r) {
        Reply p = r[2];
        if (!ZUVOPayloadGranted(p))
            return failWithIDL5005(3);
        p[2].list();
        ZUVO_Generals = p[2].json();
        ZUVOClassifyGenerals();
        next(4);
    });
}

void LoginLayer::getSkill()
{
    chainRequest(4, "getEquip", "[]", [this](const ServerResponse& r) {
        Reply p = r[2];
        if (!ZUVOPayloadGranted(p))
            return failWithIDL5005(4);
        User& user = User::getInstance();
        Reply rec = p[2];
        // The fields are read into locals first, so a record that fails to read leaves User as it
        // was. The two skill texts may be missing and then count as empty.
        const std::string skill = rec.has("skill") ? rec["skill"].asText() : "";
        const std::string pvpskill = rec.has("pvpskill") ? rec["pvpskill"].asText() : "";
        const int64_t partnerid = rec["partnerid"].asInt();
        const std::string stage = rec["stagepartner"].asText();
        // Fewer than three characters count as no skill: "0" becomes empty, while "1,2" is kept.
        user.uskill = skill.size() >= 3 ? skill : "";
        user.pvpskill = pvpskill.size() >= 3 ? pvpskill : "";
        user.partnerid = partnerid;
        user.stagepartner = stage;
        ZUVO_Skill_Data = p[3].json();
        next(5);
    });
}

// Three outcomes: a granted reply means the player is in a club, code 2 means there is none and
// brings recommendations instead, and anything else stops the chain at this step.
void LoginLayer::getClub()
{
    chainRequest(5, "getMyClub", "[]", [this](const ServerResponse& r) {
        Reply p = r[2];
        User& user = User::getInstance();
        if (ZUVOPayloadGranted(p)) {
            ZUVO_Club_Person = p[2].json();
            ZUVO_Club_Total = p[3].json();
            user.joinClub = true;
        } else if (tryServerNumber(p[1].json()) == 2.0) {
            ZUVO_Club_Recommend = p[2].json();
            user.joinClub = false;
        } else {
            return failWithIDL5005(5);
        }
        next(6);
    });
}

void LoginLayer::getGift()
{
    chainRequest(6, "getGiftInfoNew", "[]", [this](const ServerResponse& r) {
        Reply p = r[2];
        if (!ZUVOPayloadGranted(p))
            return failWithIDL5005(6);
        User& user = User::getInstance();
        user.monthCardData = p[4].json();
        // The whole reply is kept here, not only its payload as in most steps, so readers of
        // giftData index one level deeper. It has to be in place before the count below is
        // updated.
        user.giftData = r.json();
        ZUVOUpdateGiftReceiveNum();
        next(7);
    });
}

void LoginLayer::getBag()
{
    chainRequest(7, "getBag", "[]", [this](const ServerResponse& r) {
        Reply p = r[2];
        if (!ZUVOPayloadGranted(p))
            return failWithIDL5005(7);
        ZUVOPlaceBag(p, BagReading::Login);
        // The guide request is already on its way when the level 10 extra runs, so the chain does
        // not wait for it.
        next(8);
        if (User::getInstance().ulv >= 10)
            ZUVOTenPrize();
    });
}

void LoginLayer::getGuide()
{
    chainRequest(8, "getGuideInfo", "[]", [this](const ServerResponse& r) {
        Reply p = r[2];
        if (!ZUVOPayloadGranted(p))
            return failWithIDL5005(8);
        Reply rec = p[2];
        // All four fields are read before anything is stored, so a reply lacking one changes
        // neither User nor the guide. The server's names differ from User's: battle goes to
        // isStart, boss to isFirstEnterLingdi, delequipnew to isFirstEnterClubWar.
        const int guideStep = rec["guidestep"].asInt32();
        const int battle = rec["battle"].asInt32();
        const int boss = rec["boss"].asInt32();
        const int delequipnew = rec["delequipnew"].asInt32();
        User& user = User::getInstance();
        user.isStart = battle;
        user.isFirstEnterLingdi = boss;
        user.isFirstEnterClubWar = delequipnew;
        // The second argument is 1 only at level 10 or above with boss still 0: level 12 with boss
        // 0 gives 1, level 9 gives 0.
        ZUVOService<GuideService>().loginGuide(guideStep, user.ulv >= 10 && boss == 0 ? 1 : 0,
                                               delequipnew == 0 ? 1 : 0);
        next(9);
    });
}

void LoginLayer::getPartnerDraw()
{
    chainRequest(9, "getPartnerDraw", "[]", [this](const ServerResponse& r) {
        Reply p = r[2];
        if (!ZUVOPayloadGranted(p))
            return failWithIDL5005(9);
        User::getInstance().getPartnerDrawData = p[2].json();
        next(10);
        ZUVOJiuGuanNew();
    });
}

void LoginLayer::getGenerals()
{
    // Emptied on every entry, because a resume starts again from the first general and would
    // otherwise add the ones already loaded a second time.
    ZUVO_CardArray = nlohmann::json::array();
    std::vector<std::string> ids;
    for (auto& piece : splitComma(User::getInstance().stagepartner))
        ids.push_back(piece.get<std::string>());
    // Splitting an empty text yields one empty id; clearing it makes an empty stage plainly an
    // empty list.
    if (User::getInstance().stagepartner.empty())
        ids.clear();
    loadNextStageGeneral(std::move(ids), 0);
}

// Loads one general per request and asks for the next only from the reply, so ZUVO_CardArray keeps
// the order of the stage. The list ends at its last id or at the first one that is empty, not a
// number or zero: with "12,7,0,9" only 12 and 7 are loaded. Either end leads to step 11.
void LoginLayer::loadNextStageGeneral(std::vector<std::string> ids, size_t index)
{
    if (index >= ids.size()) {
        next(11);
        return;
    }
    const std::string piece = ids[index];
    const auto number = tryServerNumber(nlohmann::json(piece));
    if (piece.empty() || !number || *number == 0) {
        next(11);
        return;
    }
    chainRequest(10, "getPartnerdetailbyid", "[" + piece + "]", [this, ids, index](const ServerResponse& r) {
        Reply p = r[2];
        if (!ZUVOPayloadGranted(p))
            return failWithIDL5005(10);
        if (!p[2].isObject())
            throw engine::GameError("general record is not an object: " + p[2].path());
        // From the first loaded general on the step reads 11, though the requests are still those
        // of step 10; runStep turns that value back into a fresh load.
        loginStep = 11;
        ZUVO_CardArray.push_back(p[2].json());
        loadNextStageGeneral(ids, index + 1);
    });
}

// This reply has no grant test: its first element is itself the data. The robbery log is optional
// and is stored as null if absent.
void LoginLayer::getFarmData()
{
    chainRequest(11, "getshoucai", "[]", [this](const ServerResponse& r) {
        Reply p = r[2];
        User& user = User::getInstance();
        user.tuntianData = p[1].json();
        user.outLinetuntianData = p[1].has("robedlog") ? p[1]["robedlog"].json() : nlohmann::json();
        next(12);
    });
}

void LoginLayer::getManorData()
{
    chainRequest(12, "getlingdi", "[]", [this](const ServerResponse& r) {
        Reply p = r[2];
        // Shows the server's own message instead of the common one. loginStep is still 12 from
        // next, so a resume repeats this step.
        if (!ZUVOPayloadGranted(p)) {
            removeLoading();
            changeLoadingBarShow(false);
            addPromptBox(std::vector<std::string>{ZUVOPayloadMessage(p)});
            return;
        }
        User::getInstance().Manordata = p[2].json();
        next(13);
    });
}

void LoginLayer::getCurStarNum()
{
    chainRequest(13, "getjingyinginfo", "[]", [this](const ServerResponse& r) {
        Reply p = r[2];
        if (!ZUVOPayloadGranted(p)) {
            changeLoadingBarShow(false);
            addPromptBox(std::vector<std::string>{ZUVOPayloadMessage(p)});
            return;
        }
        User::getInstance().ElitecData = p[2].json();
        next(14);
    });
}

// First of the late steps: from here on chainRequest no longer brings up the bar itself. The list
// replaces the maintask taken from the login record.
void LoginLayer::getMainInfo()
{
    chainRequest(14, "getMainTaskGiftInfo", "[]", [this](const ServerResponse& r) {
        Reply p = r[2];
        if (!ZUVOPayloadGranted(p))
            return stopAfterLateFailure(ZUVOPayloadMessage(p));
        User::getInstance().maintask = splitComma(p[2].asText());
        next(15);
    });
}

void LoginLayer::getMapStarInfo()
{
    chainRequest(15, "getPveInfo", "[]", [this](const ServerResponse& r) {
        Reply p = r[2];
        if (!ZUVOPayloadGranted(p))
            return stopAfterLateFailure(ZUVOPayloadMessage(p));
        User::getInstance().mapStarData = p[2].json();
        next(16);
    });
}

void LoginLayer::getWorldBossInfo()
{
    chainRequest(16, "getWorldBossInfo", "[]", [this](const ServerResponse& r) {
        Reply p = r[2];
        // A refusal is not an error here: the boss data stays as it is and the chain goes on
        // without a message.
        if (ZUVOPayloadGranted(p)) {
            User& user = User::getInstance();
            user.worldBossData = p.json();
            user.worldBossOldData = user.worldBossData;
        }
        next(17);
    });
}

void LoginLayer::getWorldBossGiftInfo()
{
    chainRequest(17, "getWorldBossGiftInfo", "[]", [this](const ServerResponse& r) {
        Reply p = r[2];
        if (!ZUVOPayloadGranted(p))
            return stopAfterLateFailure(ZUVOPayloadMessage(p));
        p[2].list();
        bool have = false;
        // One tier whose getts is the text "1" is enough. A missing entry reads as null and a
        // numeric 1 is not equal to the text, so neither counts.
        for (const auto& tier : p[2].json())
            if (tier.is_object() && tier.value("getts", nlohmann::json()) == "1")
                have = true;
        User& user = User::getInstance();
        user.worldBossGiftData = p[2].json();
        user.worldBossGiftHave = have;
        next(18);
    });
}

void LoginLayer::getOpenSeverInfo()
{
    chainRequest(18, "getOpenServerInfo", "[]", [this](const ServerResponse& r) {
        Reply p = r[2];
        User& user = User::getInstance();
        // Count and flag are reset before the grant is tested, so a refused reply leaves the event
        // closed with no rewards. It shows its message, yet the chain still goes on.
        user.OpenServerData = p.json();
        user.OpenServerRewardNum = 0;
        user.isOpening = false;
        if (ZUVOPayloadGranted(p)) {
            Reply flags = p[3];
            int count = 0;
            // Counts the flags arg1 to arg5 that equal 1: values 1, 0, 1, 0, 0 give 2.
            for (int i = 1; i <= 5; ++i) {
                const std::string key = "arg" + std::to_string(i);
                if (flags.has(key) && tryServerNumber(flags[key].json()) == 1.0)
                    ++count;
            }
            user.isOpening = true;
            user.OpenServerRewardNum = count;
            // An arg7 of 7 still leaves the event open and 8 closes it; a missing or non-numeric
            // value leaves it open too.
            if (flags.has("arg7") && tryServerNumber(flags["arg7"].json()).value_or(0) > 7)
                user.isOpening = false;
        } else {
            addPromptBox(std::vector<std::string>{ZUVOPayloadMessage(p)});
        }
        next(19);
    });
}

void LoginLayer::getGrowUpTask()
{
    chainRequest(19, "getGrowTaskList", "[]", [this](const ServerResponse& r) {
        Reply p = r[2];
        if (!ZUVOPayloadGranted(p))
            return stopAfterLateFailure(ZUVOPayloadMessage(p));
        User::getInstance().growUpTaskData = p[2].json();
        next(20);
    });
}

void LoginLayer::getNewActivityInfo()
{
    chainRequest(20, "getNewActivityInfo", "[]", [this](const ServerResponse& r) {
        // Stored whole and without a grant test, so whoever reads ZUVO_Activity has to look at the
        // grant itself.
        ZUVO_Activity = r[2].json();
        next(21);
    });
}

void LoginLayer::getCvcPartnerInfo()
{
    chainRequest(21, "getCvcPartnerInfo", "[]", [this](const ServerResponse& r) {
        Reply p = r[2];
        // A reply without a second element stores an empty list, so the chain passes this step
        // without a message; the next step treats its teams in the same way.
        GuildPersonInfor::getInstance().storePartnerIds(p.has(2) ? p[2].json() : nlohmann::json::array());
        next(22);
    });
}

void LoginLayer::myCvcTeam()
{
    chainRequest(22, "myCvcTeam", "[]", [this](const ServerResponse& r) {
        Reply p = r[2];
        GuildPersonInfor::getInstance().storeTeams(p.has(2) ? p[2].json() : nlohmann::json::array());
        next(23);
    });
}

void LoginLayer::getCfgDialogueRequest()
{
    chainRequest(23, "getCfgDialogue", "[]", [this](const ServerResponse& r) {
        Reply p = r[2];
        if (!ZUVOPayloadGranted(p))
            return stopAfterLateFailure(ZUVOPayloadMessage(p));
        // Past the last step, so a later runStep sends nothing. The dialogue texts are set up
        // before the main scene is created and takes over.
        loginStep = 24;
        ZUVORoleSayControl::initSayText(p[2].json());
        engine::Director::instance().replaceScene(MainScene::create());
    });
}
