// The shell's own server calls against a scripted local game server: the
// news notice and the gift-code rewards.
#include "ShellFixture.h"


#include "Layer/AlterView/ExchangeCodeLayer.h"
#include "Layer/EquipmentLayer/HeroMainLayer.h"
#include "Layer/Shared/HelpLayer.h"
#include "Layer/NoticeLayer/NoticeLayer.h"
#include "Layer/MainLayer/TopLayer.h"
#include "Layer/UtilLayer/PromptBoxLayer.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "net/NetLoop.h"
#include "tools/localserver/GameServer.h"
#include "engine/resource/UserDefault.h"
#include "ui/Find.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

// Runs the shell's requests through a real gateway on the local server instead of stubbing them. A
// test sets its replies first, opens the screen or calls the method, then pumps the loop until the
// effect shows, because the answers arrive later than the call.
class ShellRequestTest : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        net::attachToMainLoop();
        server.start();
        // The camp panel of the battle tab refreshes at the start.
        server.setRule("getBarrack", ScriptedReply::withJson({1, {1, ""}}));
        server.setRule("getshoucai", ScriptedReply::withJson({1, {{{"foodcnt", "0"}}, ""}}));
        // The address is taken from the server after start(), and the request singleton must have
        // it before a test opens the main screen, since opening sends the first calls.
        ZUVORequest::getInstance().setURL(server.gatewayUrl());
        // The role record the main screen asks for once it is entered.
        server.setRule("getUinfo", ScriptedReply::withJson({1, {1, "", json::object(), {json::object()}}, json::array(), 0}));
        server.setRule("getHomePageInfo", ScriptedReply::withJson(emptyHomePageReply()));
    }
    void TearDown() override
    {
        // The request singleton would carry its address and queue into the next test, so it is
        // reset while the server still runs; the base fixture goes last, as it was set up first.
        ZUVORequest::resetInstance();
        server.stop();
        ShellTest::TearDown();
    }
    engine::Ptr<HelpLayer> helpPage() const
    {
        // Only direct children of the scene are searched. Null means no page is open yet, which
        // lets the tests use this as a condition to pump on.
        for (const auto& child : scene->children())
            if (auto h = std::dynamic_pointer_cast<HelpLayer>(child))
                return h;
        return nullptr;
    }
    // The main screen once its news call has answered with nothing to show.
    bool openWithoutNews()
    {
        // The inner 0 means no news. It has to be scripted before the screen opens, since opening
        // sends the request. The result is false if the loading shade never goes, so callers
        // assert it before they go on.
        server.script("getNews", ScriptedReply::withJson({1, {0}}));
        openMainScreen();
        return pumpUntil([&] { return !scene->getChildByTag(MainLayer::kLoadingTag); });
    }
    localserver::GameServer server;
};

TEST_F(ShellRequestTest, NewsOpenTheHelpPageOneParagraphPerPiece)
{
    // The text is cut at each single &, so "A&&B" gives three pieces with an empty one in the
    // middle, and the empty piece must stay in the table as a paragraph of its own.
    server.script("getNews", ScriptedReply::withJson({1, {1, "A&&B"}}));
    openMainScreen();
    // The shade is up right after opening because the reply can't have been handled before the
    // loop is pumped.
    EXPECT_TRUE(scene->getChildByTag(MainLayer::kLoadingTag));
    ASSERT_TRUE(pumpUntil([&] { return helpPage() != nullptr; }));
    auto page = helpPage();
    EXPECT_EQ(page->textTable(), json::array({"A", "", "B"}));
    EXPECT_EQ(page->getLocalZOrder(), 9990 + 1);
    EXPECT_FALSE(scene->getChildByTag(MainLayer::kLoadingTag));
    for (const auto& child : main->children())
        EXPECT_FALSE(std::dynamic_pointer_cast<NoticeLayer>(child)); // gone once shown
}

TEST_F(ShellRequestTest, EnteringAsksForTheRoleRecordOnce)
{
    // The whole reply becomes Role; a refused or failed one leaves it.
    const json granted = {1, {1, "", {{"ujob", "1"}, {"ulv", "20"}}, {{{"zhanli", "900"}}, json::object()}}, json::array(), 0};
    // This takes the place of the empty record from SetUp and has to come before the screen opens,
    // as entering is what sends the request.
    server.setRule("getUinfo", ScriptedReply::withJson(granted));
    ASSERT_TRUE(openWithoutNews());
    ASSERT_TRUE(pumpUntil([&] { return Role.is_array() && !Role.empty(); }));
    EXPECT_EQ(Role, granted);
    // The parameters are compared before the count, so that a surplus request still shows what it
    // asked for.
    auto asked = server.requests("getUinfo");
    for (const auto& r : asked)
        EXPECT_EQ(r.field("param"), "[]");
    EXPECT_EQ(asked.size(), 1u);

    struct Case {
        json reply;
        std::string prompt;
    };
    // The two failures differ in where the 0 stands. An inner 0 is a refusal and shows the
    // client's own text ID5005, not the "x" from the reply; an outer 0 is a failed call and shows
    // the server's message as it came.
    const Case cases[] = {{{1, {0, "x"}, json::array(), 0}, ZUVOGetLanguage("ID5005")}, {{0, "维护中"}, "维护中"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.prompt);
        server.setRule("getUinfo", ScriptedReply::withJson(c.reply));
        HeroMainLayer::getRoleInforamtion();
        engine::Ptr<engine::Node> prompt;
        // The assignment inside the condition is intended: it keeps the node that ended the wait
        // for the checks below.
        ASSERT_TRUE(pumpUntil([&] { return (prompt = scene->getChildByTag(MainLayer::kPromptTag)) != nullptr; }));
        EXPECT_NE(test_support::dumpTree(*prompt).find(c.prompt), std::string::npos) << test_support::dumpTree(*prompt);
        EXPECT_EQ(Role, granted);
        EXPECT_FALSE(scene->getChildByTag(MainLayer::kLoadingTag));
        // Without this the second case would find the first case's prompt at once and compare the
        // wrong text.
        scene->removeChildByTag(MainLayer::kPromptTag);
    }
}

TEST_F(ShellRequestTest, RefusedNewsShowNothing)
{
    server.script("getNews", ScriptedReply::withJson({1, {0, "no"}}));
    openMainScreen();
    ASSERT_TRUE(pumpUntil([&] { return !scene->getChildByTag(MainLayer::kLoadingTag); }));
    // Two more frames after the shade has gone give a page or prompt that comes late the chance to
    // appear.
    harness.frames(2);
    EXPECT_FALSE(helpPage());
    EXPECT_FALSE(scene->getChildByTag(MainLayer::kPromptTag));
}

TEST_F(ShellRequestTest, GiftCodeRewardsReachTheRecordsAndOnePrompt)
{
    // With the news call settled, the loading shade seen after the tap can only belong to the gift
    // code.
    ASSERT_TRUE(openWithoutNews());
    User& user = User::getInstance();
    user.ucoin = 100;
    user.ug = 10;
    const double itemsBefore = ZUVOItemCount(3);

    // Each reward is a pair of id and amount. Id 1 goes to ucoin (100 + 500 = 600), id 2 to ug (10
    // + 20 = 30), and id 3 is an item whose count grows by 2.
    server.script("getCdkeyReward", ScriptedReply::withJson({1, {1, "", 0, json::array({{1, 500}, {2, 20}, {3, 2}})}}));
    main->exchangeCodeLayer();
    engine::Ptr<ExchangeCodeLayer> dialog;
    for (const auto& child : main->children())
        if (auto d = std::dynamic_pointer_cast<ExchangeCodeLayer>(child))
            dialog = d;
    ASSERT_TRUE(dialog);
    harness.frames(1);
    dialog->editBox()->setText("GIFT2026");
    harness.tap(ui::findByTag(dialog->panel(), ExchangeCodeLayer::kExchangeTag));
    EXPECT_TRUE(scene->getChildByTag(MainLayer::kLoadingTag));
    ASSERT_TRUE(pumpUntil([&] { return scene->getChildByTag(MainLayer::kPromptTag) != nullptr; }));
    EXPECT_EQ(user.ucoin, 600);
    EXPECT_EQ(user.ug, 30);
    EXPECT_EQ(ZUVOItemCount(3), itemsBefore + 2);
    EXPECT_TRUE(dialog->parent()); // stays open for the next code
    // The code travels as the only element of a JSON array. Each recorded request is checked, and
    // the list must not be empty, or the loop would pass without checking anything.
    auto redeemed = server.requests("getCdkeyReward");
    for (const auto& r : redeemed)
        EXPECT_EQ(r.field("param"), R"(["GIFT2026"])");
    EXPECT_FALSE(redeemed.empty());
    // Three lines, shown for 3 s.
    auto prompt = std::dynamic_pointer_cast<PromptBoxLayer>(scene->getChildByTag(MainLayer::kPromptTag));
    ASSERT_TRUE(prompt);
    // A height of 40 plus 30 for each line gives 130, so the three rewards share one prompt.
    EXPECT_FLOAT_EQ(prompt->contentHeight(), 40 + 3 * 30);
    harness.advance(2.9);
    EXPECT_TRUE(scene->getChildByTag(MainLayer::kPromptTag));
    harness.advance(0.2);
    EXPECT_FALSE(scene->getChildByTag(MainLayer::kPromptTag));
}

TEST_F(ShellRequestTest, FinishedGuideIsStoredOnlyWhenTheServerTakesIt)
{
    ASSERT_TRUE(openWithoutNews());
    User& user = User::getInstance();
    // The uid, written as text, is the key of the stored guide step. The 3 put there beforehand
    // shows whether a failed save touches it.
    user.uid = 4242;
    auto& prefs = engine::UserDefault::instance();
    prefs.setIntegerForKey("4242", 3);
    auto top = main->top();
    // This prompt hangs on the top bar and not on the scene, so the lookup by kPromptTag in the
    // scene, as in the other tests, doesn't fit here.
    auto promptOnBar = [&]() -> engine::Ptr<PromptBoxLayer> {
        for (const auto& child : top->children())
            if (auto p = std::dynamic_pointer_cast<PromptBoxLayer>(child))
                return p;
        return nullptr;
    };

    server.script("setGuide", ScriptedReply::withJson({0, "引导保存失败"}));
    top->setGuide();
    ASSERT_TRUE(pumpUntil([&] { return promptOnBar() != nullptr; }));
    EXPECT_EQ(promptOnBar()->getLocalZOrder(), 10);
    EXPECT_NE(user.guideInfo, TopLayer::kGuideDone);
    EXPECT_EQ(prefs.getIntegerForKey("4242", 0), 3);
    // The prompt has to be gone before the second call, and 1.6 s is enough for that.
    harness.advance(1.6);
    EXPECT_FALSE(promptOnBar());

    // Only this answer, with both flags 1, may change guideInfo and the stored value.
    server.script("setGuide", ScriptedReply::withJson({1, {1}}));
    top->setGuide();
    ASSERT_TRUE(pumpUntil([&] { return user.guideInfo == TopLayer::kGuideDone; }));
    EXPECT_EQ(prefs.getIntegerForKey("4242", 0), TopLayer::kGuideDone);
    auto saves = server.requests("setGuide");
    ASSERT_FALSE(saves.empty());
    // The refused call went to the server too, so the last request is the one that belongs to the
    // accepted save.
    EXPECT_EQ(saves.back().field("param"), "[20]");
}

} // namespace
