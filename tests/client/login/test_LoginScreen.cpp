// The login screen: first-run preferences, the server list and the recent
// servers, the commit of the chosen server, and the busy overlay.
#include "LoginFixture.h"

#include "Layer/LoginLayer/ClientCommandLine.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOEvents.h"
#include "ui/Button.h"
#include "ui/ListView.h"
#include "ui/Text.h"

namespace login_test {
namespace {

// Drives the login screen and compares what it shows with what it stores. Tests set the server
// list reply and the remembered servers first, then open the screen, which reads both. Choosing an
// entry changes the current server in User, and a commit then writes the recent servers to the
// preferences and takes over the chat address and request URL. The remaining tests cover an empty
// or refused list, the busy overlay, touches and a log-out in the middle of the chain.
class LoginScreenTest : public LoginFixture {
protected:
    // Must run before openLogin to affect the screen. ids needs at least four entries, one for
    // each of the keys serverId1 to serverId4; 0 marks an empty slot. The key serverId without a
    // digit holds the current server.
    void remember(std::vector<int> ids, int current)
    {
        auto& prefs = engine::UserDefault::instance();
        prefs.setStringForKey("serverName", "旧服");
        prefs.setIntegerForKey("serverId", current);
        for (int i = 0; i < 4; ++i)
            prefs.setIntegerForKey("serverId" + std::to_string(i + 1), ids[static_cast<size_t>(i)]);
        prefs.flush();
    }
    std::vector<int> stored() const
    {
        std::vector<int> ids;
        // The default of -1 keeps a key that was never written apart from a slot stored as 0.
        for (int i = 1; i <= 4; ++i)
            ids.push_back(engine::UserDefault::instance().getIntegerForKey("serverId" + std::to_string(i), -1));
        return ids;
    }
    void serveList(json list) { server.setRule("getServerList", ScriptedReply::withJson({1, std::move(list)})); }
    // id and state are taken as JSON because the server may send them as numbers or as text, and
    // tests need both forms.
    static json entry(json id, const char* name, json state = 0, const char* chat = "")
    {
        return {{"id", id}, {"name", name}, {"state", state}, {"url", "http://127.0.0.1:1/"}, {"chatserver", chat}};
    }
    std::string labelOf(const engine::Ptr<engine::Node>& button) const
    {
        auto text = ui::findByName<ui::Text>(button, "LabelText");
        return text ? text->getString() : "";
    }
    // Commit as Enter does, without the chain.
    void commit()
    {
        // getLoginData stores the chosen server before the chain runs on. The standing login reply
        // is a refusal, so no later step follows, and the wait ends when the prompt and the login
        // panel are both there.
        server.setRule("login", ScriptedReply::withJson({1, {0, "停服维护"}, json::array(), 0}));
        login->getLoginData();
        pumpUntil([&] { return enterVisible() && !promptText().empty(); });
    }
};

TEST_F(LoginScreenTest, FirstRunTurnsTheSettingsOnAndTakesTheFirstServer)
{
    openLogin();
    auto& prefs = engine::UserDefault::instance();
    for (const char* key : {"music", "sound", "chat", "message"})
        EXPECT_TRUE(prefs.getBoolForKey(key, false)) << key;
    EXPECT_EQ(login->serveIndex, 1);
    EXPECT_EQ(User::getInstance().serverId, 1);
    EXPECT_EQ(labelOf(ui::findByName(login->loginPanel(), "ImageServer")), "一区");
    EXPECT_TRUE(server.requests().front().has("platform"));
    EXPECT_EQ(server.requests().front().field("cmd"), "g");
    EXPECT_FALSE(server.requests().front().has("uid"));
}

TEST_F(LoginScreenTest, BadgesFollowTheState)
{
    serveList({entry(1, "新", 1), entry(2, "热", "2"), entry(3, "平", 3)});
    remember({3, 2, 1, 0}, 3);
    openLogin();
    auto panel = login->serverPanel();
    // The tag is the slot among the recent servers and not the server id: with 3, 2, 1 remembered,
    // slot 1 shows server 3. State 1 gives the new badge, state 2 the hot badge even when sent as
    // the text "2", and state 3 neither.
    const std::tuple<int, const char*, bool, bool> expected[] = {{1, "平", false, false}, {2, "热", false, true}, {3, "新", true, false}};
    for (const auto& [tag, name, isNew, isHot] : expected) {
        auto button = ui::findByTag(std::static_pointer_cast<engine::Node>(panel), tag);
        ASSERT_TRUE(button) << tag;
        EXPECT_TRUE(button->isVisible());
        EXPECT_EQ(labelOf(button), name);
        EXPECT_EQ(ui::findByName(button, "ImageNew")->isVisible(), isNew) << tag;
        EXPECT_EQ(ui::findByName(button, "ImageHot")->isVisible(), isHot) << tag;
    }
    // The fourth remembered id is 0, so its button stays hidden.
    EXPECT_FALSE(ui::findByTag(std::static_pointer_cast<engine::Node>(panel), 4)->isVisible());
    auto list = ui::findByTag<ui::ListView>(std::static_pointer_cast<engine::Node>(panel), LoginLayer::LoginListViewTag);
    ASSERT_TRUE(list);
    EXPECT_EQ(list->getItemCount(), 2u) << "three servers in rows of two";
}

// The ids remembered before, the current server, the list served, the choice made and the four ids
// expected in the preferences afterwards.
struct CommitCase {
    std::vector<int> remembered;
    int current;
    json list;
    int choose; // 1-based entry, 0 keeps the current one
    std::vector<int> written;
};

TEST_F(LoginScreenTest, CommitPutsTheChosenServerFirstAndForgetsServersNoLongerListed)
{
    const json four = {entry(9, "九"), entry(5, "五"), entry(7, "七"), entry(3, "三"), entry(12, "十二")};
    // In the first case entry 5 is server 12, which goes to the front and pushes 3 out of the four
    // slots. In the second, server 5 is already remembered, so it moves to the front and is not
    // listed twice. In the third, 5 is no longer listed, so 9 moves up and the free slots become
    // 0.
    const CommitCase cases[] = {
        {{9, 5, 7, 3}, 9, four, 5, {12, 9, 5, 7}},
        {{9, 5, 7, 3}, 9, four, 2, {5, 9, 7, 3}},
        {{5, 9, 0, 0}, 9, json::array({entry(9, "九")}), 0, {9, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.written));
        serveList(c.list);
        remember(c.remembered, c.current);
        openLogin();
        if (c.choose)
            login->chooseServer(c.choose);
        commit();
        EXPECT_EQ(stored(), c.written);
    }
    // Remembered [5, 9, 0, 0] with 5 gone: the first recent button shows 9.
    auto first = ui::findByTag(std::static_pointer_cast<engine::Node>(login->serverPanel()), 1);
    EXPECT_EQ(labelOf(first), "九");
}

TEST_F(LoginScreenTest, ChosenEntryGivesNumbersAndTheChatAddress)
{
    serveList({entry(1, "一"), entry("27", "二十七", "2", "127.0.0.1:8899")});
    openLogin();
    login->showServerPanel(true);
    ASSERT_TRUE(login->serverPanel()->isVisible());
    EXPECT_FALSE(login->loginPanel()->isVisible());
    login->chooseServer(2);
    EXPECT_FALSE(login->serverPanel()->isVisible());
    // The id was sent as the text "27" and the state as "2"; both must arrive in User as numbers.
    EXPECT_EQ(User::getInstance().serverId, 27);
    EXPECT_EQ(User::getInstance().serverState, 2);
    commit();
    EXPECT_EQ(User::getInstance().chatIP, "127.0.0.1");
    EXPECT_EQ(User::getInstance().chatPort, 8899);
    EXPECT_EQ(User::getInstance().serverName, "二十七");
    // The request URL is the entry's own url with the gateway script's name added.
    EXPECT_EQ(ZUVORequest::getInstance().requestURL(), "http://127.0.0.1:1/json-gateway.php");
}

TEST_F(LoginScreenTest, ATapOnTheServerListsCloseMarkClosesIt)
{
    serveList({entry(1, "一")});
    openLogin();
    login->showServerPanel(true);
    auto mark = ui::findByName(std::static_pointer_cast<engine::Node>(login->serverPanel()), "Image_close");
    ASSERT_NE(mark, nullptr);
    const engine::Size size = mark->getContentSize();
    // The touch is sent through the dispatcher at a point in world space, so the mark has to be
    // hit by position, with nothing lying over it that takes the touch first.
    const engine::Vec2 centre = mark->convertToWorldSpace({size.width / 2, size.height / 2});
    auto& events = engine::Director::instance().eventDispatcher();
    events.dispatchTouch(engine::TouchPhase::Began, centre);
    events.dispatchTouch(engine::TouchPhase::Ended, centre);
    EXPECT_FALSE(login->serverPanel()->isVisible());
    EXPECT_TRUE(login->loginPanel()->isVisible());
}

TEST_F(LoginScreenTest, MalformedEntriesAreLeftOutAndTheOthersStayWithinReach)
{
    json list = json::array({
        {{"id", 5}, {"name", {{"zh", "五"}}}, {"state", 1}, {"url", "http://127.0.0.1:1/"}}, // name a record
        {{"id", {1, 2}}, {"name", "坏"}},                                                    // id a list
        {{"name", "无号"}},                                                                 // no id
        {{"id", 6}, {"name", "六"}, {"url", {{"host", "x"}}}},                              // url a record
        {{"id", 8}, {"name", "八"}, {"chatserver", 8}},                                     // chat address a number
        "not a record",
        entry(7, "七", 2, "127.0.0.1:8899"),
        entry("9", "九"),
    });
    serveList(list);
    openLogin();
    ASSERT_TRUE(login->hasServerList());
    EXPECT_EQ(User::getInstance().serverId, 7) << "the first usable entry is current";
    EXPECT_EQ(labelOf(ui::findByName(login->loginPanel(), "ImageServer")), "七");
    // Choices count the usable entries and not the records sent: server 9 is the eighth record but
    // the second usable one, so it is chosen with 2.
    login->chooseServer(2);
    EXPECT_EQ(User::getInstance().serverId, 9);
    commit();
    EXPECT_EQ(User::getInstance().serverName, "九");
    EXPECT_TRUE(enterVisible()) << "the login panel is left with Enter to press";
}

TEST_F(LoginScreenTest, EmptyListShowsTheDialogAndSendsNothing)
{
    serveList(json::array());
    auto& director = engine::Director::instance();
    director.replaceScene(LoginScene::create());
    // The new scene takes over when a frame is drawn, so the root layer is fetched after that.
    director.drawFrame();
    login = std::dynamic_pointer_cast<LoginLayer>(ZUVORootLayer());
    ASSERT_TRUE(login);
    ASSERT_TRUE(pumpUntil([&] { return login->loadingLayer() == nullptr; })) << "the list's reply removes the overlay";
    server.clearRequests();
    login->getLoginData();
    // Frames run for a moment so that a request sent by mistake would have reached the server
    // before the check.
    pumpFor(0.1);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_EQ(login->loginStep, 1);
    auto dialog = std::dynamic_pointer_cast<AlterView>(login->getChildByName("AlterView"));
    ASSERT_TRUE(dialog);
    ASSERT_TRUE(dialog->body());
    EXPECT_NE(dialog->body()->describe().find(ZUVOGetLanguage("ID3239")), std::string::npos) << dialog->body()->describe();
}

TEST_F(LoginScreenTest, FailedListOffersARetryThatAsksAgain)
{
    // Here the outer status is 0 and the message follows it directly. The reply is used once, so
    // the retry gets the standing list.
    server.script("getServerList", ScriptedReply::withJson({0, "维护中"}));
    auto& director = engine::Director::instance();
    director.replaceScene(LoginScene::create());
    director.drawFrame();
    login = std::dynamic_pointer_cast<LoginLayer>(ZUVORootLayer());
    ASSERT_TRUE(login);
    engine::Ptr<AlterView> dialog;
    ASSERT_TRUE(pumpUntil([&] { return (dialog = std::dynamic_pointer_cast<AlterView>(login->getChildByName("AlterView"))) != nullptr; }));
    EXPECT_EQ(promptText(), "维护中");
    clientTap(*dialog->confirmButton());
    ASSERT_TRUE(pumpUntil([&] { return login->hasServerList(); }));
    // The requests are not cleared in this test, so the count covers the refused one from opening
    // the screen and the one from the retry.
    EXPECT_EQ(server.requestCount("getServerList"), 2u);
}

TEST_F(LoginScreenTest, OverlayIsHeldOnceAndTheRippleTakesNoTouch)
{
    openLogin();
    login->addLoading();
    auto overlay = login->loadingLayer();
    login->addLoading();
    EXPECT_EQ(login->loadingLayer(), overlay);
    // The overlays are counted by name among the children, because a second one could be on screen
    // even while loadingLayer still returns the first.
    int overlays = 0;
    for (const auto& child : login->children())
        overlays += child->getName() == "LoadingLayer" ? 1 : 0;
    EXPECT_EQ(overlays, 1);
    login->removeLoading();
    login->removeLoading();
    EXPECT_EQ(login->loadingLayer(), nullptr);

    // A tap on Enter ripples and still presses the button.
    auto scene = engine::Director::instance().runningScene();
    auto ripple = scene->getChildByName("TouchLayer");
    ASSERT_TRUE(ripple);
    server.clearRequests();
    clientTap(*ui::findByTag(std::static_pointer_cast<engine::Node>(login->loginPanel()), LoginLayer::LoginBtnEnterTag));
    EXPECT_EQ(ripple->children().size(), 1u);
    // The waiting panel appears once Enter has been pressed, so it proves that the tap went
    // through the ripple layer to the button.
    EXPECT_TRUE(pumpUntil([&] { return waitingShown(); }));
}

TEST_F(LoginScreenTest, LogOutDuringTheChainStartsANewLoginScene)
{
    openLogin();
    // Holding the old layer keeps it alive, so the new one cannot be given the same address and
    // the comparison below is meaningful.
    auto old = login;
    login->enterGame();
    ASSERT_TRUE(pumpUntil([&] { return waitingShown(); }));
    // Cleared so that the one getServerList counted at the end belongs to the new scene.
    server.clearRequests();
    ZUVODispatchEvent("LoginOutSuccessed");
    engine::Director::instance().drawFrame();
    auto fresh = std::dynamic_pointer_cast<LoginLayer>(ZUVORootLayer());
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, old);
    // The new layer starts at step 1 and takes nothing over from the chain that was interrupted.
    EXPECT_EQ(fresh->loginStep, 1);
    EXPECT_TRUE(pumpUntil([&] { return server.requestCount("getServerList") == 1; }));
}

} // namespace
} // namespace login_test
