// Each step of the chain answered with a damaged reply: the client goes on
// running, says something on screen and leaves the player a way on (the
// login panel, or the main scene when the step can do without the record).
#include "LoginFixture.h"

#include "Layer/LoginLayer/ClientCommandLine.h"
#include "Layer/MainLayer/MainLayer.h"
#include "Layer/MainLayer/TopLayer.h"
#include "Layer/UtilLayer/PromptBoxLayer.h"
#include "ui/Text.h"

namespace login_test {
namespace {

class LoginFuzzTest : public LoginFixture {};

TEST_F(LoginFuzzTest, DamagedRepliesOfEveryStepLeaveAMessageAndAWayOn)
{
    const std::vector<std::pair<const char*, ScriptedReply>> damage = {
        {"no payload", ScriptedReply::withJson({1})},
        {"payload cut short", ScriptedReply::withJson({1, {1}, json::array(), 0})},
        {"wrong types", ScriptedReply::withJson({1, {1, 42, "x", 7, 8}, json::array(), 0})},
        {"status of the wrong kind", ScriptedReply::withJson({1, {json::object(), nullptr}, json::array(), 0})},
        {"not JSON", ScriptedReply::withText("<html>502 Bad Gateway</html>")},
        {"a refusal longer than any prompt", ScriptedReply::withJson({1, {0, std::string(100000, 'x')}, json::array(), 0})},
        {"numbers beyond every table", ScriptedReply::withJson({1, {1, json::parse("-9223372036854775809"), 1e300, "NaN"}, json::array(), 0})},
    };
    std::vector<std::string> funcs;
    for (const auto& [func, param] : returningChain())
        if (funcs.empty() || funcs.back() != func)
            funcs.push_back(func);
    for (const auto& func : funcs) {
        for (const auto& [what, reply] : damage) {
            SCOPED_TRACE(func + ": " + what);
            server.clearScripts();
            server.script(func, reply);
            openLogin();
            login->enterGame();
            ASSERT_TRUE(pumpUntil([&] { return waitingShown() || atMainScene(); }));
            bool spoke = false;
            float tallest = 0;
            const bool settled = pumpUntil([&] {
                if (atMainScene())
                    return true;
                spoke = spoke || !promptText().empty();
                if (auto box = std::dynamic_pointer_cast<PromptBoxLayer>(login->getChildByName("PromptBoxLayer")))
                    tallest = std::max(tallest, box->bandSize().height);
                return enterVisible() && spoke;
            });
            EXPECT_LE(tallest, engine::Director::instance().winSize().height) << "a prompt runs off the window";
            EXPECT_TRUE(settled) << "stuck at step " << login->loginStep;
            EXPECT_TRUE(engine::Director::instance().isRunning());
            if (!atMainScene()) {
                EXPECT_TRUE(spoke);
                EXPECT_FALSE(waitingShown());
                EXPECT_EQ(login->loadingLayer(), nullptr) << "the busy overlay would swallow the Enter tap";
            }
        }
    }
}

// Replies of the right shape whose records name stages, generals, items,
// equipment and pictures the design tables lack, carry markup in their
// names and numbers out of range: the chain reaches the main scene and the
// main scene starts without a failure.
TEST_F(LoginFuzzTest, WellFormedRecordsTheTablesDoNotKnowReachTheMainScene)
{
    const json status = json::array({0, 0, 0, 0, "", 0});
    auto ok = [&](json payload) { return ScriptedReply::withJson({1, std::move(payload), status, 1416827969}); };
    json player = chainWorld()["player"];
    player.update({{"uid", 10001}, {"uname", "<font fontSize=100000>甲</font>"}, {"umid", "999"}, {"nowmid", "999"},
                   {"winrate", "99999999999"}, {"vip", "99"}, {"ulv", "4294967297"}, {"zhanli", "1e300"},
                   {"stagepartner", "12,15"}, {"usoul", "x,y"}, {"maintask", "999,9,9"}});
    server.setRule("login", ok({1, "", player, {1, {{"doublecoin", "0"}}}}));
    const json generals = {
        {{"partnerid", "12"}, {"mainp", "99999"}, {"picindex", "../../../../etc/passwd"}, {"skill", "99999"},
         {"name", "<font fontSize=100000>将</font>"}, {"plv", "1e300"}, {"pzhanli", "1e300"}, {"ppppp", {{{"zhanli", "1e300"}}}}},
        {{"partnerid", "15"}, {"mainp", "1002"}, {"picindex", "/etc/passwd"}, {"pzhanli", "-5"}, {"ppppp", {{{"zhanli", "-5"}}}}}};
    server.setRule("getPartner", ok({1, generals}));
    server.setRule("getPartnerdetailbyid", ok({1, generals[0]}));
    server.setRule("getEquip", ok({1, {{"skill", "99999,88888"}, {"pvpskill", "77777"}, {"partnerid", "12"}, {"stagepartner", "12,15"}},
                                   json::array({{{"skillid", "99999"}, {"lv", "1e300"}}})}));
    server.setRule("getBag", ok({1,
                                 {{{"eid", "1e300"}, {"ceid", "999999"}, {"picindex", "../../secret"}, {"star", "1e300"}, {"etype", "1e300"},
                                   {"euser", "1"}, {"ename", "<font fontSize=100000>剑</font>"}, {"lv", "1e300"}, {"uplv", "-1e300"}},
                                  {{"eid", "7"}, {"ceid", "1e300"}, {"picindex", "/etc/passwd"}, {"star", "9"}, {"etype", "4"}, {"euser", "0"}}},
                                 {{{"itemid", "999999"}, {"count", "1e300"}}, {{"itemid", "1e300"}, {"count", "3"}}}}));
    server.setRule("getshoucai", ok({{{"robedlog", json::array()}, {"foodcnt", "1e300"}, {"isguaji", "1"}, {"cupnums", "1e300"},
                                      {"cupname", "99"}, {"buildinglv1", "1e300"}},
                                     ""}));
    server.setRule("getMainTaskGiftInfo", ok({1, "999,9,9"}));
    server.setRule("getUinfo", ok({1, "", player, {{{"zhanli", "1e300"}}, json::object()}}));

    std::vector<std::string> failures;
    engine::setErrorHandler([&](const std::string& m, const std::string& t) {
        failures.push_back(m);
        globalErrorTrap(m, t);
    });
    openLogin();
    login->enterGame();
    ASSERT_TRUE(pumpUntil([&] { return atMainScene(); }, 10)) << "stuck at step " << login->loginStep;
    pumpFor(3);
    EXPECT_TRUE(atMainScene());
    EXPECT_EQ(failures, std::vector<std::string>{});
    EXPECT_EQ(User::getInstance().umid, 999);
}

} // namespace
} // namespace login_test

namespace login_test {
namespace {

// Every number of the login record at the far end of what a reply can
// carry: levels come to the level table's rows, holdings to nothing
// below 0, the main scene starts at once and the top bar shows them so.
TEST_F(LoginFuzzTest, LoginRecordAtTheEndsOfTheRangeIsHeldToWhatTheTablesHold)
{
    const json status = json::array({0, 0, 0, 0, "", 0});
    const json farEnd = json::parse("-9223372036854775809");
    json player = chainWorld()["player"];
    for (const char* key : {"ucoin", "ulv", "uexp", "upower", "ug", "forgepoint", "vip", "vippay", "zhanli", "uluck", "bag"})
        player[key] = farEnd;
    server.setRule("login", ScriptedReply::withJson({1, {1, "", player, {1, {{"doublecoin", "0"}}}}, status, 1416827969}));
    MainScene::setRootFactory([] { return MainLayer::create(); });
    struct Placeholder {
        ~Placeholder() { MainScene::setRootFactory(nullptr); }
    } placeholder;
    openLogin();
    login->enterGame();
    ASSERT_TRUE(pumpUntil([&] { return atMainScene() && ZUVOTopLayer(); }, 10)) << "stuck at step " << login->loginStep;

    const User& user = User::getInstance();
    EXPECT_EQ(user.ulv, 1);
    EXPECT_EQ(user.ug, 0);
    EXPECT_EQ(user.ucoin, 0);
    EXPECT_EQ(user.uexp, 0);
    EXPECT_EQ(user.forgepoint, 0);
    auto* top = dynamic_cast<TopLayer*>(ZUVOTopLayer());
    ASSERT_NE(top, nullptr);
    auto textOf = [&](int64_t tag) {
        auto t = ui::findByTag<ui::Text>(top->homePanel(), tag);
        return t ? t->getString() : "<none>";
    };
    EXPECT_EQ(textOf(TopLayer::TopLabelUserLvTag), "LV 1");
    EXPECT_EQ(textOf(TopLayer::TopLabelUserDiamondTag), "0");
    EXPECT_EQ(textOf(TopLayer::TopLabelUserCoinTag), "0");
}

// A login record with a number no whole number holds is refused: the
// player is told, the login panel comes back, and a tap on 进入游戏 tries
// again and gets in once the server sends a sound record.
TEST_F(LoginFuzzTest, RefusedLoginRecordSaysSoAndEnterTriesAgain)
{
    const json status = json::array({0, 0, 0, 0, "", 0});
    auto tapEnter = [&] {
        auto enter = ui::findByTag(std::static_pointer_cast<engine::Node>(login->loginPanel()), int64_t{LoginLayer::LoginBtnEnterTag});
        ASSERT_TRUE(enter);
        clientTap(*enter);
    };
    for (const char* value : {"1e300", "NaN", "-1e300"}) {
        SCOPED_TRACE(value);
        json player = chainWorld()["player"];
        player["ulv"] = value;
        server.clearScripts();
        server.setRule("login", ScriptedReply::withJson({1, {1, "", player, {1, {{"doublecoin", "0"}}}}, status, 1416827969}));
        openLogin();
        tapEnter();
        ASSERT_TRUE(pumpUntil([&] { return waitingShown(); }));
        bool spoke = false;
        EXPECT_TRUE(pumpUntil([&] {
            spoke = spoke || !promptText().empty();
            return enterVisible() && spoke;
        })) << "the player was told nothing";
        EXPECT_EQ(login->loadingLayer(), nullptr);
        EXPECT_FALSE(atMainScene());

        server.setRule("login", ScriptedReply::withJson({1, {1, "", chainWorld()["player"], {1, {{"doublecoin", "0"}}}}, status, 1416827969}));
        tapEnter();
        EXPECT_TRUE(pumpUntil([&] { return atMainScene(); }, 10)) << "stuck at step " << login->loginStep;
    }
}

} // namespace
} // namespace login_test
