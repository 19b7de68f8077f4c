/*
 * Runs the chat singleton against a chat server started inside the test and checks the JSON frames
 * that reach the server, the events the client dispatches and the connections it opens. ChatTest
 * points the User record at that server and gathers the payloads of the two refresh events. A test
 * then connects, pushes server frames as raw text and pumps until the effect shows. Since both
 * ends work asynchronously, pumpUntil waits for something to arrive, while pumpFor gives an
 * unwanted event or connection time to show up. NativeChatPathTest takes the other route: it
 * registers a line sink and compares what the native callbacks write into it.
 */
#include "Singleton/ChatControlUtil.h"

#include <any>

#include "ClientTestEnv.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/EventDispatcher.h"
#include "platform/NativeBridge.h"
#include "tools/localserver/ChatServer.h"

namespace {

using nlohmann::json;

class ChatTest : public ClientTestEnv {
protected:
    // The server has to start before the User record is filled, because start() gives the port
    // that chatPort needs. The remaining values come back in the checks of the login frame, so a
    // change here must be made there too.
    void SetUp() override
    {
        ClientTestEnv::SetUp();
        port = server.start();
        User& user = User::getInstance();
        user.chatIP = "127.0.0.1";
        user.chatPort = port;
        user.serverId = 3;
        user.uid = 1001;
        user.uidkey = "tok";
        user.uname = "阿飞";
        user.ujob = 2;
        user.vip = 4;
        auto& events = engine::Director::instance().eventDispatcher();
        // The payload must hold exactly a json, since any_cast throws std::bad_any_cast for
        // another type. Both callbacks capture the fixture and are valid only as long as it lives.
        events.addCustomListener(
            "refreshMessage",
            [this](engine::EventCustom& e) { live.push_back(std::any_cast<json>(e.payload())["_data"]); }, 1);
        // One event brings a whole list, so an answer with three lines adds one element of size 3
        // to offline, not three elements.
        events.addCustomListener(
            "refreshMessageMore",
            [this](engine::EventCustom& e) { offline.push_back(std::any_cast<json>(e.payload())["_datas"]); }, 1);
    }
    // The client environment goes down first and the server last, so the base teardown does not
    // run against a server that has already stopped.
    void TearDown() override
    {
        ClientTestEnv::TearDown();
        server.stop();
    }
    // Asks for the instance on every call instead of keeping a reference, because some tests call
    // resetInstance() halfway through.
    static ChatControlUtil& chat() { return ChatControlUtil::instance(); }

    // The JSON frames the server got, of one type, in order.
    std::vector<json> framesOf(const std::string& type) const
    {
        std::vector<json> out;
        // is_object() has to be tested first, as value() throws on JSON of another kind. A frame
        // without a type reads as an empty type and is passed over.
        for (const auto& f : server.frames())
            if (f.json.is_object() && f.json.value("type", "") == type)
                out.push_back(f.json);
        return out;
    }
    // Returns true as soon as the server holds a login frame; the server's answer is neither
    // awaited nor sent, so a test that needs it pushes it itself. An older login frame would
    // satisfy the wait at once, so clear the frames before connecting a second time.
    bool connectAndLogIn()
    {
        // While isConnect is true, the client reopens a connection that ends. The reconnect tests
        // depend on this.
        chat().isConnect = true;
        chat().connectChatServe();
        return pumpUntil([&] { return !framesOf("login").empty(); });
    }

    localserver::ChatServer server;
    // Kept so that a stopped server can be started again on the port the User record still names.
    uint16_t port = 0;
    std::vector<json> live;
    std::vector<json> offline;
};

// Connects once without a guild and once with guild 12. The guild id is stored as the text "12"
// but must leave as the number 12, and only a guild member asks for the offline lines of channel
// c.
TEST_F(ChatTest, LoginFrameWithAndWithoutGuild)
{
    struct Case {
        json clubPerson;
        int64_t cid;
        std::vector<std::string> offlineChannels;
    };
    const Case cases[] = {
        {json(), 0, {"w", "u"}},
        {json{{"cid", "12"}}, 12, {"w", "c", "u"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cid);
        // Every row needs a new instance and an empty frame list. Otherwise the second row would
        // find the first row's login at index 0 and check the wrong frame.
        ChatControlUtil::resetInstance();
        server.clearFrames();
        // Set before connecting, because the login frame already carries the guild id.
        ZUVO_Club_Person = c.clubPerson;
        ASSERT_TRUE(connectAndLogIn());
        json login = framesOf("login").at(0);
        EXPECT_EQ(login["sid"], 3);
        EXPECT_EQ(login["uid"], 1001);
        EXPECT_EQ(login["token"], "tok");
        EXPECT_EQ(login["uname"], "阿飞");
        EXPECT_EQ(login["cid"], c.cid);
        EXPECT_EQ(login["uinfo"]["ujob"], 2);
        EXPECT_EQ(login["uinfo"]["vip"], 4);
        // Without a guild the ucid member is left out altogether, whereas cid is sent as 0.
        EXPECT_EQ(login["uinfo"].contains("ucid"), c.cid > 0);

        // The server's login answer asks for the offline messages.
        server.push(R"({"type":"login"})");
        ASSERT_TRUE(pumpUntil([&] { return framesOf("getofflinemessage").size() == c.offlineChannels.size(); }));
        auto asks = framesOf("getofflinemessage");
        for (size_t i = 0; i < asks.size(); ++i) {
            EXPECT_EQ(asks[i]["to_channel"], c.offlineChannels[i]);
            EXPECT_EQ(asks[i]["page"], 1);
            EXPECT_EQ(asks[i]["pagesize"], 20);
        }
        // In both rows the last request is the one for channel u, and it names the user's own uid.
        EXPECT_EQ(asks.back()["to_uid"], 1001);
    }
}

// No login answer is pushed here, so the pong cannot depend on one. The offline requests, which
// follow that answer, must still be absent.
TEST_F(ChatTest, PingIsAnsweredEvenBeforeTheLoginAnswer)
{
    ASSERT_TRUE(connectAndLogIn());
    server.push(R"({"type":"ping"})");
    ASSERT_TRUE(pumpUntil([&] { return !framesOf("pong").empty(); }));
    EXPECT_TRUE(framesOf("getofflinemessage").empty());
}

TEST_F(ChatTest, LiveAndOfflineLinesAreDecodedAndOfflineListsKeepTheirOrder)
{
    ASSERT_TRUE(connectAndLogIn());
    // The bytes E4 B8 AD are the UTF-8 form of 中. A plain + stays a plus and does not become a
    // space, %2b gives another plus despite its lower-case digit, and a lone FF is not valid
    // UTF-8.
    server.push(R"({"type":"say","from_uid":"7","from_uname":"%E4%B8%AD+x","content":"a%2bb%FF","to_channel":"w"})");
    // The third element is a bare number, not a line. It must neither break the decoding nor drop
    // out of the list, whose size stays 3.
    server.push(R"({"type":"getofflinemessage","data":[{"content":"first%20one","from_uname":"%E4%B8%AD"},{"content":"second"},3]})");
    // Text that is no JSON and a frame of unknown type must both pass without raising an event.
    server.push("not json");
    server.push(R"({"type":"unknown"})");
    ASSERT_TRUE(pumpUntil([&] { return live.size() == 1 && offline.size() == 1; }));
    EXPECT_EQ(live[0]["from_uname"], "中+x");
    EXPECT_EQ(live[0]["content"], "a+b\xEF\xBF\xBD"); // a stray byte becomes U+FFFD
    EXPECT_EQ(live[0]["from_uid"], "7");
    ASSERT_EQ(offline[0].size(), 3u);
    // Offline lines arrive encoded like live ones.
    EXPECT_EQ(offline[0][0]["content"], "first one");
    EXPECT_EQ(offline[0][0]["from_uname"], "中");
    EXPECT_EQ(offline[0][1]["content"], "second");
    pumpFor(0.05);
    EXPECT_EQ(live.size(), 1u);
}

TEST_F(ChatTest, OutgoingFramesAddressTheirTargets)
{
    ASSERT_TRUE(connectAndLogIn());
    chat().sendNormalMessage("w", 99, "大家好");
    // No guild is set at this point. The line is still sent, but without a to_uid.
    chat().sendNormalMessage("c", 99, "no guild");
    ZUVO_Club_Person = json{{"cid", 12}};
    chat().sendNormalMessage("c", 99, "guild");
    chat().sendNormalMessage("u", 55, "private");
    ASSERT_TRUE(pumpUntil([&] { return framesOf("say").size() == 4; }));
    auto says = framesOf("say");
    // The target passed in counts only for channel u. Channel w turns 99 into 0 and channel c
    // turns it into the guild id 12, while u keeps 55.
    EXPECT_EQ(says[0]["to_uid"], 0);
    EXPECT_EQ(says[0]["content"], "大家好");
    EXPECT_FALSE(says[1].contains("to_uid"));
    EXPECT_EQ(says[2]["to_uid"], 12);
    EXPECT_EQ(says[3]["to_uid"], 55);

    User::getInstance().vip = 6;
    chat().setCid();
    chat().setVIP(6);
    // The two frames are looked up by type, so the order in which they arrive does not matter.
    ASSERT_TRUE(pumpUntil([&] { return !framesOf("setcid").empty() && !framesOf("setuinfo").empty(); }));
    EXPECT_EQ(framesOf("setcid")[0]["cid"], 12);
    // setuinfo carries the whole user info, so ucid and ujob must be there although only the vip
    // level changed.
    json info = framesOf("setuinfo")[0]["uinfo"];
    EXPECT_EQ(info["vip"], 6);
    EXPECT_EQ(info["ucid"], 12);
    EXPECT_EQ(info["ujob"], 2);
}

// The title travels in the login frame. A cupname in the record wins over the rank worked out from
// cupnums: 450 alone gives 3, but 450 with cupname "14" gives 14.
TEST_F(ChatTest, TitleIsTheMilitaryRankOfTheCampRecord)
{
    struct Case {
        json camp;
        int title;
    };
    const Case cases[] = {
        {json(), 1},                                      // no camp record yet
        {json{{"cupnums", "450"}}, 3},                    // rank of the cup count
        {json{{"cupnums", 2800}}, 10},
        {json{{"cupnums", "450"}, {"cupname", "14"}}, 14}, // the rank the record names
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.camp.dump());
        ChatControlUtil::resetInstance();
        server.clearFrames();
        // Must be set before connecting, since the title is read from the login frame.
        User::getInstance().tuntianData = c.camp;
        ASSERT_TRUE(connectAndLogIn());
        EXPECT_EQ(framesOf("login").at(0)["uinfo"]["title"], c.title);
    }
}

// The second call follows with no pumping in between, so it comes before the first connection has
// delivered its login.
TEST_F(ChatTest, ConnectingTwiceOpensOneSocket)
{
    chat().connectChatServe();
    chat().connectChatServe();
    ASSERT_TRUE(pumpUntil([&] { return !framesOf("login").empty(); }));
    pumpFor(0.05);
    EXPECT_EQ(server.acceptedConnections(), 1);
    EXPECT_TRUE(chat().isOpening());
}

TEST_F(ChatTest, ServerThatGoesAwayIsReconnected)
{
    ASSERT_TRUE(connectAndLogIn());
    chat().clockTick(); // the connection has lived
    server.closeAll();
    // No ChatReconnectClock has ticked yet, so the second login comes from the client's own
    // reopening.
    ASSERT_TRUE(pumpUntil([&] { return framesOf("login").size() == 2; })) << "reopened at once";
    EXPECT_EQ(server.acceptedConnections(), 2);

    // The server goes away entirely and comes back on the same port.
    chat().clockTick();
    // With nobody listening, reopening at once fails too, and the client ends up with no opening
    // connection. From here on the clock has to bring it back.
    server.stop();
    pumpFor(0.2);
    EXPECT_FALSE(chat().isOpening());
    server.start(port);
    ChatReconnectClock clock;
    // The goal is 3 because the frames of the first login and of the reopening are still recorded.
    // The limit of kTicks makes a client that stays away fail the test instead of hanging it.
    for (int tick = 0; tick < ChatReconnectClock::kTicks && framesOf("login").size() < 3; ++tick) {
        clock.tick();
        pumpFor(0.05);
    }
    EXPECT_EQ(framesOf("login").size(), 3u);
}

TEST_F(ChatTest, RefusingServerDoesNotMakeTheClientSpin)
{
    server.setRefuse(true);
    chat().isConnect = true;
    chat().connectChatServe();
    pumpFor(0.5);
    // One attempt and one reopen at once; then the client waits for its clock.
    EXPECT_LE(server.acceptedConnections(), 2);
    EXPECT_FALSE(chat().isOpening());

    ChatReconnectClock clock;
    int ticks = 0;
    // The limit of 40 only ends a loop that would otherwise run forever; the expected way out is
    // isConnect turning false at tick kTicks.
    while (chat().isConnect && ticks < 40) {
        clock.tick();
        ++ticks;
        // Each refused attempt has failed before the next tick.
        ASSERT_TRUE(pumpUntil([&] { return !chat().isOpening(); }, 2));
    }
    // The clock's reconnect after 15 idle ticks ends the reopen-at-once rule.
    EXPECT_FALSE(chat().isConnect);
    EXPECT_EQ(ticks, ChatReconnectClock::kTicks);
    int attempts = server.acceptedConnections();
    // The count includes the attempts made before the clock started. If those were two, the 15
    // ticks may add at most six, well below one per tick.
    EXPECT_LE(attempts, 8) << "backed-off attempts over 15 ticks";
    pumpFor(0.3);
    EXPECT_EQ(server.acceptedConnections(), attempts) << "no reopen at once any more";

    // Once the server accepts again, the clock connects.
    server.setRefuse(false);
    // isConnect is false by now, so a new connection can only come from the ticks.
    for (int tick = 0; tick < ChatReconnectClock::kTicks && framesOf("login").empty(); ++tick) {
        clock.tick();
        pumpFor(0.03);
    }
    // The login frame may still be on its way to the server.
    EXPECT_TRUE(pumpUntil([&] { return !framesOf("login").empty(); }, 2));
}

TEST_F(ChatTest, ClosingFromTheMainScreenDoesNotReopen)
{
    ASSERT_TRUE(connectAndLogIn());
    // Cleared before closeChat(), so that the end of the connection is not taken for a loss that
    // calls for reopening.
    chat().isConnect = false;
    chat().closeChat();
    ASSERT_TRUE(pumpUntil([&] { return chat().isCloseChat(); }));
    pumpFor(0.1);
    EXPECT_EQ(server.acceptedConnections(), 1);
    chat().sendMessage("{}"); // no socket: nothing happens
}

// Hex digits count in either case. A percent sign without two hex digits after it stays as it is,
// so "%zz%4" comes back unchanged, and + is not turned into a space.
TEST(DecodeURI, DecodesPercentBytesOnly)
{
    const std::pair<std::string, std::string> cases[] = {
        {"%E4%b8%ad", "中"}, {"a+b", "a+b"}, {"100%", "100%"}, {"%zz%4", "%zz%4"}, {"%41%42", "AB"}, {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(decodeURI(in), out) << in;
}

// The older native chat path: lines and status lines go to the registered
// sink (the battle screen), never anywhere without one.
class NativeChatPathTest : public ClientTestEnv {
protected:
    // The defaulted comparison lets a test compare single lines and whole vectors of them with
    // EXPECT_EQ.
    struct Line {
        int64_t id;
        std::string name, channel, text;
        bool operator==(const Line&) const = default;
    };
    void SetUp() override
    {
        ClientTestEnv::SetUp();
        ChatControlUtil::setChatLineSink([this](int64_t id, const std::string& name, const std::string& channel,
                                                const std::string& text) { lines.push_back({id, name, channel, text}); });
    }
    void TearDown() override
    {
        // The sink is static and captures this fixture, so it has to be removed before the fixture
        // is destroyed.
        ChatControlUtil::setChatLineSink(nullptr);
        ClientTestEnv::TearDown();
    }
    // A status line is told from a chat line by id 0, an empty name and channel "e"; its text
    // comes from the language table.
    static Line status(const char* id) { return {0, "", "e", ZUVOGetLanguage(id)}; }
    std::vector<Line> lines;
};

TEST_F(NativeChatPathTest, ConnectionStatesBecomeStatusLines)
{
    // States outside 0 to 3 write no line, yet onConnect still answers 1.
    const std::pair<int, const char*> cases[] = {
        {0, "ID3122"}, {1, "ID3123"}, {2, "ID3126"}, {3, "ID3127"}, {4, nullptr}, {-1, nullptr},
    };
    for (const auto& [state, id] : cases) {
        SCOPED_TRACE(state);
        lines.clear();
        EXPECT_EQ(onConnect(state), 1);
        if (!id) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], status(id));
        // The comparison above takes both texts from the same table, so a missing entry would
        // equal itself. This check catches that case.
        EXPECT_EQ(lines[0].text.find("[ID"), std::string::npos) << "the table holds " << id;
    }
}

TEST_F(NativeChatPathTest, ChatLinesAndChatSwitchReachTheSink)
{
    EXPECT_EQ(onChat(1001, "阿飞", "w", "hello"), 1);
    User::getInstance().isShowChat = false;
    ZUVOConnectChat();
    User::getInstance().isShowChat = true;
    ZUVOConnectChat();
    EXPECT_EQ(lines, (std::vector<Line>{{1001, "阿飞", "w", "hello"}, status("ID3122"), status("ID3144")}));
    // If the two texts were equal, the comparison above could not tell the switched-off chat from
    // the switched-on one.
    EXPECT_NE(status("ID3144").text, status("ID3122").text);

    // Without a sink the lines go nowhere, and the answer is the same.
    ChatControlUtil::setChatLineSink(nullptr);
    EXPECT_EQ(onChat(1, "x", "c", "y"), 1);
    EXPECT_EQ(onConnect(2), 1);

    // Drops the calls recorded so far, so that the list compared below holds only what
    // ZUVODisconnectChat() adds.
    platform::clearNativeBridgeCalls();
    ZUVODisconnectChat();
    EXPECT_EQ(platform::nativeBridgeCalls(), std::vector<std::string>{"disconnect"});
}

} // namespace
