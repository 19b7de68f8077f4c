// The game login and the loading chain against a local game server on
// loopback: the requests in order, role creation, the generals on stage,
// the guild and guild-war replies, and failures with their way back.
#include "LoginFixture.h"

#include "Layer/LoginLayer/ClientCommandLine.h"
#include "Layer/LoginLayer/CreateNewRoleLayer.h"
#include "Singleton/GuildPersonInfor.h"
#include "Singleton/User.h"
#include "Singleton/ZUVORoleSayControl.h"
#include "Singleton/ZUVOData.h"
#include "ui/Button.h"

namespace login_test {
namespace {

// Plays the login chain against scripted replies and checks the outcome in three places: the
// requests the server saw, the step left in loginStep, and the state in User and the ZUVO globals.
// A reply queued with script is used once, after which the standing reply set by setRule answers
// again, so a failed step can succeed on a second try. Replies are put in place before the step
// that needs them, openLogin brings up the login screen, and frames are pumped until a condition
// holds. Runs end in the main scene, in a stop with the login panel back, or at a retry dialog.
class LoginChainTest : public LoginFixture {};

TEST_F(LoginChainTest, ReturningPlayerSendsEveryStepInOrderAndReachesTheMainScene)
{
    openLogin();
    server.clearRequests();
    ASSERT_TRUE(enterAndPump([&] { return atMainScene(); }));
    EXPECT_EQ(chainRequests(), returningChain());
    // The server list request is exempt because it goes out with cmd "g" and no uid, before a
    // login has given one.
    for (const auto& r : server.requests())
        if (r.func != "getServerList") {
            EXPECT_EQ(r.field("cmd"), "c") << r.func;
            EXPECT_EQ(r.field("uid"), "10001") << r.func;
            EXPECT_EQ(r.field("uidkey"), "local-key-10001") << r.func;
        }

    User& user = User::getInstance();
    // The chain rests one past getCfgDialogue, which is step 23 in the late-failure table below.
    EXPECT_EQ(login->loginStep, 24);
    EXPECT_EQ(user.uname, "甲");
    EXPECT_EQ(user.maintask, json({"4", "0", "3"}));
    EXPECT_EQ(user.uskill, "1001");
    EXPECT_EQ(user.pvpskill, "") << "a skill text under 3 bytes is dropped";
    EXPECT_FALSE(user.joinClub);
    EXPECT_EQ(ZUVO_Club_Recommend, json::parse(R"([{"cid": "7"}])"));
    EXPECT_EQ(ZUVO_Equipment.size(), 1u) << "pieces of picindex 0 (number or text) are dropped";
    EXPECT_TRUE(user.worldBossGiftHave);
    EXPECT_TRUE(user.isOpening);
    EXPECT_EQ(user.OpenServerRewardNum, 2);
    EXPECT_TRUE(user.worldBossData.is_null()) << "an inner status other than 1 keeps the old record";
    ASSERT_EQ(ZUVO_CardArray.size(), 2u);
    EXPECT_EQ(ZUVO_CardArray[0]["partnerid"], "12");
    EXPECT_EQ(ZUVO_CardArray[1]["partnerid"], "15");
    // Both keys are read with a default of 0, so a result of 1 proves that the login wrote them.
    EXPECT_EQ(engine::UserDefault::instance().getIntegerForKey("accountIndex", 0), 1);
    EXPECT_EQ(engine::UserDefault::instance().getIntegerForKey("serverId1", 0), 1);
}

TEST_F(LoginChainTest, GuildWarGeneralsByPowerAndTeamsByRoadWithNoRoadLast)
{
    openLogin();
    ASSERT_TRUE(enterAndPump([&] { return atMainScene(); }));
    auto& store = GuildPersonInfor::getInstance();
    // Index 0 holds the player's own generals and index 1 the teams, copied so that the checks
    // below read one fixed state.
    const json teams[] = {store.getMyGeneral(), store.teams()};
    // 99 is no general of the player and is skipped; 15 has the higher power.
    ASSERT_EQ(teams[0].size(), 2u);
    EXPECT_EQ(teams[0][0]["partnerid"], "15");
    EXPECT_EQ(teams[0][1]["partnerid"], "12");
    ASSERT_EQ(teams[1].size(), 3u);
    // A place may be a number or a text, and the order has to hold across both. "0" means no road
    // and comes behind 1 and "2", where a plain ascending sort would put it first.
    EXPECT_EQ(teams[1][0]["place"], 1);
    EXPECT_EQ(teams[1][1]["place"], "2");
    EXPECT_EQ(teams[1][2]["place"], "0");
    EXPECT_EQ(teams[1][1]["pids"], json({"2", "3"}));
}

TEST_F(LoginChainTest, RoleSpeechRecordsReachTheTalkers)
{
    const json rows = json::array({{{"id", 2}, {"type1", 2}, {"dialogue1", "营火旁"}, {"dialogue2", 0}}});
    // A reply carries an outer status first and the payload second; the payload starts with an
    // inner status of its own. Here both are 1, so the rows are taken as a success, while {1, {0,
    // text}} is a refusal of the step.
    server.script("getCfgDialogue", ScriptedReply::withJson({1, {1, rows}, json::array(), 0}));
    openLogin();
    ASSERT_TRUE(enterAndPump([&] { return atMainScene(); }));
    std::vector<std::string> said;
    ZUVORoleSayControl::setTopOpen(false);
    // The callback writes to the local list by reference, so it must not be called once this test
    // has returned.
    ZUVORoleSayControl::setBottomSayFunc([&](bool, const std::string& text, float) { said.push_back(text); });
    ZUVORoleSayControl::setBottomOpen(true); // the first line comes at once
    ZUVORoleSayControl::resetInfo();
    EXPECT_EQ(said, std::vector<std::string>{"营火旁"});
}

TEST_F(LoginChainTest, NewAccountShowsRoleCreationAndHoldsTheGeneralsStepBack)
{
    // Works on a copy, so the fixture's own settings document keeps its first account.
    auto doc = settings_;
    doc["sdk"]["loginAccount"] = 2;
    platform::Settings::instance().setDocument(doc);
    openLogin();
    ASSERT_TRUE(enterAndPump([&] { return login->getChildByName("CreateNewRoleLayer") != nullptr; }));
    // A request that must not be sent can only be ruled out after some time, so frames run for 0.2
    // s before the count is read.
    pumpFor(0.2);
    EXPECT_EQ(server.requestCount("getPartner"), 0u);
    EXPECT_FALSE(waitingShown());
    EXPECT_EQ(login->loginStep, 3);
    EXPECT_EQ(engine::UserDefault::instance().getIntegerForKey("accountIndex", 0), 1);
    EXPECT_EQ(platform::analyticsEvents().front(), (platform::AnalyticsEvent{"register", "10002"}));

    auto screen = std::dynamic_pointer_cast<CreateNewRoleLayer>(login->getChildByName("CreateNewRoleLayer"));
    ASSERT_TRUE(screen);
    EXPECT_FALSE(screen->textString().empty()) << "a random name is proposed at once";
    screen->RightMoveRole(); // job 3 from the left comes to the centre
    // The move gets 0.6 s of frames before the role is created, so that job 3 is the one sent.
    pumpFor(0.6);
    screen->createRole();
    ASSERT_TRUE(pumpUntil([&] { return atMainScene(); }, 5));
    auto seen = chainRequests();
    auto setUinfo = std::find_if(seen.begin(), seen.end(), [](const auto& r) { return r.first == "setUinfo"; });
    // Ends the test when no setUinfo was sent, since the search below starts at setUinfo + 1 and
    // would step past the end.
    ASSERT_NE(setUinfo, seen.end());
    // The parameter is compared as parsed JSON, so its spacing does not matter: the job, the
    // proposed name, then 2.
    EXPECT_EQ(json::parse(setUinfo->second), json({3, User::getInstance().uname, 2}));
    // The guide saves its step on a channel of its own, which may arrive first.
    auto next = std::find_if(setUinfo + 1, seen.end(), [](const auto& r) { return r.first != "setGuide"; });
    ASSERT_NE(next, seen.end());
    EXPECT_EQ(next->first, "getPartner");
    EXPECT_EQ(User::getInstance().ujob, 3);
}

// One stage text as getEquip sends it, with the getPartnerdetailbyid parameters expected in order.
// A parameter is a JSON list of one id, so general 12 appears as "[12]".
struct StageCase {
    const char* stage;
    std::vector<std::string> loaded;
};

TEST_F(LoginChainTest, GeneralsOnStageLoadUpToTheFirstIdThatIsNoGeneral)
{
    // The ids are read from the left and reading ends at the first that is no general. "12,0,15"
    // and "12,x,15" therefore load 12 and leave 15 out, and an empty text loads nothing yet still
    // reaches the main scene.
    const StageCase cases[] = {{"12,0,15", {"[12]"}}, {"", {}}, {"12,15", {"[12]", "[15]"}}, {"12,x,15", {"[12]"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stage);
        server.setRule("getEquip", ScriptedReply::withJson({1, {1, {{"partnerid", "12"}, {"stagepartner", c.stage}}, json::array()}}));
        openLogin();
        server.clearRequests();
        ASSERT_TRUE(enterAndPump([&] { return atMainScene(); }));
        std::vector<std::string> loaded;
        for (const auto& [func, param] : chainRequests())
            if (func == "getPartnerdetailbyid")
                loaded.push_back(param);
        EXPECT_EQ(loaded, c.loaded);
        // The cases expect 1, 0, 2 and 1 cards in turn, so cards left over from the case before
        // would show up here.
        EXPECT_EQ(ZUVO_CardArray.size(), c.loaded.size());
    }
}

TEST_F(LoginChainTest, SecondStageGeneralFailingStopsAtTenAndTheResumeLoadsBothAgain)
{
    // Both ways back: the kept step through the resume table (native SDK and
    // developer builds) and Enter, whose channel login starts at the game login.
    for (bool viaEnter : {false, true}) {
        SCOPED_TRACE(viaEnter ? "Enter" : "resume table");
        // The two scripted replies are used in order: general 12 loads, then the second request is
        // refused. Later requests get the standing reply, which lets the second run pass.
        server.script("getPartnerdetailbyid", ScriptedReply::withJson({1, {1, {{"partnerid", "12"}, {"ppppp", {{{"zhanli", "1"}}}}}}, json::array(), 0}));
        server.script("getPartnerdetailbyid", ScriptedReply::withJson({1, {0, "没有这个武将"}, json::array(), 0}));
        openLogin();
        ASSERT_TRUE(enterUntilStopped());
        EXPECT_EQ(login->loginStep, 10);
        EXPECT_EQ(ZUVO_CardArray.size(), 1u);
        EXPECT_FALSE(waitingShown());
        // The player sees the client's own text IDL5005 here and not the server's words, unlike
        // the late steps tested at the end.
        EXPECT_EQ(promptText(), ZUVOGetLanguage("IDL5005"));

        server.clearRequests();
        if (viaEnter)
            login->enterGame();
        else
            login->getLoginData();
        ASSERT_TRUE(pumpUntil([&] { return atMainScene(); }));
        std::vector<std::string> loaded;
        for (const auto& [func, param] : chainRequests())
            if (func == "getPartnerdetailbyid")
                loaded.push_back(param);
        EXPECT_EQ(loaded, (std::vector<std::string>{"[12]", "[15]"}));
        // The failed run left general 12 in the array. Two entries show that it was emptied before
        // loading again; appending would give three.
        ASSERT_EQ(ZUVO_CardArray.size(), 2u);
        EXPECT_EQ(ZUVO_CardArray[0]["partnerid"], "12");
        EXPECT_EQ(ZUVO_CardArray[1]["partnerid"], "15");
    }
}

TEST_F(LoginChainTest, ResumeAtElevenLoadsTheGeneralsOnStageAgain)
{
    openLogin();
    // A body that is not JSON stops the chain at this step just as a refusal does.
    server.script("getshoucai", ScriptedReply::withText("<html>busy</html>"));
    ASSERT_TRUE(enterUntilStopped());
    EXPECT_EQ(login->loginStep, 11);
    server.clearRequests();
    login->getLoginData();
    ASSERT_TRUE(pumpUntil([&] { return atMainScene(); }));
    auto seen = chainRequests();
    ASSERT_GE(seen.size(), 3u);
    // The generals are loaded in step 10, yet a resume at 11 asks for both again before it repeats
    // getshoucai.
    EXPECT_EQ(seen[0], (std::pair<std::string, std::string>{"getPartnerdetailbyid", "[12]"}));
    EXPECT_EQ(seen[1], (std::pair<std::string, std::string>{"getPartnerdetailbyid", "[15]"}));
    EXPECT_EQ(seen[2].first, "getshoucai");
    EXPECT_EQ(ZUVO_CardArray.size(), 2u);
}

TEST_F(LoginChainTest, GuildReplyTwoMeansNoGuildAndThreeStopsAtFive)
{
    // Inner status 2 is a valid answer and not a failure: the chain goes on, and the list that
    // comes with it becomes the recommended guilds.
    server.script("getMyClub", ScriptedReply::withJson({1, {2, json::array({{{"cid", "3"}}})}, json::array(), 0}));
    openLogin();
    ASSERT_TRUE(enterAndPump([&] { return atMainScene(); }));
    EXPECT_FALSE(User::getInstance().joinClub);
    EXPECT_EQ(ZUVO_Club_Recommend, json::parse(R"([{"cid": "3"}])"));

    server.script("getMyClub", ScriptedReply::withJson({1, {3, "?"}, json::array(), 0}));
    openLogin();
    server.clearRequests();
    ASSERT_TRUE(enterUntilStopped());
    EXPECT_EQ(login->loginStep, 5);
    // getMyClub being the last request shows that no later step was sent after the unknown status
    // 3.
    EXPECT_EQ(chainRequests().back().first, "getMyClub");
    EXPECT_EQ(promptText(), ZUVOGetLanguage("IDL5005"));
    EXPECT_FALSE(waitingShown());
}

TEST_F(LoginChainTest, LostConnectionAtSeventeenKeepsTheWaitingPanelAndTheRetryGoesOn)
{
    server.script("getWorldBossGiftInfo", ScriptedReply::dropped());
    openLogin();
    engine::Ptr<AlterView> dialog;
    // The condition also stores the dialog it finds, so the pointer is ready for the tap below.
    ASSERT_TRUE(enterAndPump([&] { return (dialog = sceneDialog()) != nullptr; }));
    EXPECT_EQ(login->loginStep, 17);
    // A lost connection leaves the waiting panel up behind the dialog, whereas a refusal by the
    // server takes it down.
    EXPECT_TRUE(waitingShown());
    EXPECT_FALSE(promptText().empty());
    pumpFor(0.3);
    EXPECT_TRUE(waitingShown()) << "the retry dialog still leads on";

    auto confirm = dialog->confirmButton();
    ASSERT_TRUE(confirm);
    clientTap(*confirm);
    ASSERT_TRUE(pumpUntil([&] { return atMainScene(); }));
    // One request was dropped and one came from the retry.
    EXPECT_EQ(server.requestCount("getWorldBossGiftInfo"), 2u);
    EXPECT_TRUE(User::getInstance().worldBossGiftHave);
}

TEST_F(LoginChainTest, DeclinedRetryAtALateStepBringsTheLoginPanelBack)
{
    server.script("getGrowTaskList", ScriptedReply::dropped());
    openLogin();
    engine::Ptr<AlterView> dialog;
    ASSERT_TRUE(enterAndPump([&] { return (dialog = sceneDialog()) != nullptr; }));
    auto decline = dialog->closeButton();
    ASSERT_TRUE(decline);
    clientTap(*decline);
    ASSERT_TRUE(pumpUntil([&] { return enterVisible(); }));
    EXPECT_FALSE(waitingShown());
    // Declining keeps the step number, so the chain's position is not lost when the panel returns.
    EXPECT_EQ(login->loginStep, 19);
}

// A request, the step it belongs to, and whether a refusal halts the chain there. The step is
// compared for the cases that stop.
struct LateFailure {
    const char* func;
    int step;
    bool stops;
};

TEST_F(LoginChainTest, ServerReportedFailuresOfLateStepsStopOrGoOnAsTheirStepSays)
{
    const LateFailure cases[] = {{"getMainTaskGiftInfo", 14, true}, {"getPveInfo", 15, true}, {"getWorldBossGiftInfo", 17, true},
                                 {"getGrowTaskList", 19, true},     {"getCfgDialogue", 23, true}, {"getOpenServerInfo", 18, false},
                                 {"getlingdi", 12, true},           {"getjingyinginfo", 13, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.func);
        server.script(c.func, ScriptedReply::withJson({1, {0, "服务器忙"}, json::array(), 0}));
        openLogin();
        if (c.stops) {
            ASSERT_TRUE(enterUntilStopped());
            EXPECT_EQ(login->loginStep, c.step);
            EXPECT_EQ(promptText(), "服务器忙");
            EXPECT_FALSE(waitingShown());
            EXPECT_FALSE(atMainScene());
        } else {
            std::string shown;
            ASSERT_TRUE(enterAndPump([&] {
                // The chain does not halt in this case, so the prompt is caught while frames pass.
                // The first text seen is kept, as it may be gone once the main scene is up.
                if (shown.empty())
                    shown = promptText();
                return atMainScene();
            }));
            EXPECT_EQ(shown, "服务器忙");
        }
    }
}

} // namespace
} // namespace login_test
