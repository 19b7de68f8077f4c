/*
 * Exercises the client socket against a chat server in the same process: opening, frames both
 * ways, and each way a connection can end. The client's callbacks run when the test calls
 * pumpUntil or pumpFor, so waitFor is used where the server's side should advance while client
 * events stay queued. Most tests collect the callbacks as strings in a Recorder and compare the
 * list, which checks order and number together. A socket connects once; a further connection takes
 * a new socket.
 */
#include "engine/base/Guard.h"
#include "net/WebSocket.h"
#include "tests/net/Pump.h"
#include "tools/localserver/ChatServer.h"

#include <gtest/gtest.h>

#include <thread>

using localserver::ChatServer;
using net::WebSocket;
using nettest::pumpFor;
using nettest::pumpUntil;
using State = WebSocket::State;

namespace {

// A socket whose callbacks write what happened into a list.
struct Recorder {
    std::shared_ptr<WebSocket> socket = WebSocket::create();
    std::vector<std::string> events;
    // Becomes true, and stays so, once a callback runs on a thread other than the one that made
    // the Recorder.
    bool offThread = false;

    Recorder()
    {
        auto mainThread = std::this_thread::get_id();
        // Every handler holds a copy of this lambda, and with it a pointer to the Recorder, so a
        // Recorder must stay in place while its socket can still call back.
        auto note = [this, mainThread](std::string what) {
            offThread |= std::this_thread::get_id() != mainThread;
            events.push_back(std::move(what));
        };
        socket->onOpen = [note] { note("open"); };
        socket->onMessage = [note](const std::string& text) { note("message " + text); };
        socket->onClose = [note] { note("close"); };
        socket->onError = [note](const std::string&) { note("error"); };
    }

    bool saw(const std::string& what) const { return std::find(events.begin(), events.end(), what) != events.end(); }
};

class WebSocketTest : public ::testing::Test {
protected:
    void SetUp() override { server.start(0); }
    // A test's error handler may refer to its local variables, so it is removed before the next
    // test.
    void TearDown() override { engine::setErrorHandler(nullptr); }

    // An open socket on the server.
    void openSocket(Recorder& r)
    {
        r.socket->open(server.url());
        ASSERT_TRUE(pumpUntil([&] { return r.saw("open"); }));
        // The client can learn of the open before the server has counted the connection. Without
        // this wait, a push or close from the server could miss it.
        ASSERT_TRUE(nettest::waitFor([&] { return server.openConnections() > 0; }));
    }

    ChatServer server;
};

TEST_F(WebSocketTest, ConnectsAndExchangesFramesBothWays)
{
    Recorder r;
    EXPECT_EQ(r.socket->readyState(), State::Closed);
    r.socket->open(server.url());
    EXPECT_EQ(r.socket->readyState(), State::Connecting);
    EXPECT_FALSE(r.socket->send("too early")); // frames are not queued before the open
    ASSERT_TRUE(pumpUntil([&] { return r.saw("open"); }));
    EXPECT_EQ(r.socket->readyState(), State::Open);

    const std::string login = R"({"type":"login","uid":7,"uname":"张三"})";
    EXPECT_TRUE(r.socket->send(login));
    EXPECT_TRUE(r.socket->send("not json & 100%"));
    // There is no polling here, so the frames must leave the client without help from the main
    // loop.
    ASSERT_TRUE(nettest::waitFor([&] { return server.frames().size() == 2; }));
    auto frames = server.frames();
    EXPECT_EQ(frames[0].connection, 1);
    EXPECT_EQ(frames[0].text, login);
    EXPECT_EQ(frames[0].json.value("uname", ""), "张三");
    EXPECT_EQ(frames[1].text, "not json & 100%");
    // Text that is not JSON is still recorded, with a null json value.
    EXPECT_TRUE(frames[1].json.is_null());

    for (const char* text : {R"({"type":"ping"})", "二", "3"})
        server.push(text);
    // Four events: the open and the three pushed frames, which must arrive in the order sent.
    ASSERT_TRUE(pumpUntil([&] { return r.events.size() == 4; }));
    EXPECT_EQ(r.events, (std::vector<std::string>{"open", R"(message {"type":"ping"})", "message 二", "message 3"}));
    EXPECT_FALSE(r.offThread);
}

TEST_F(WebSocketTest, ReportsCloseWhenTheServerGoesAway)
{
    struct Case {
        const char* name;
        std::function<void(ChatServer&)> goAway;
        // True where an error event is ruled out. For the other cases the test accepts the close
        // with or without an error before it.
        bool cleanly;
    };
    const std::vector<Case> cases = {
        {"close frame", [](ChatServer& s) { s.closeAll(); }, true},
        {"dropped connection", [](ChatServer& s) { s.dropAll(); }, false},
        {"server stopped", [](ChatServer& s) { s.stop(); }, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts the server again for each case; openSocket asks for the address afterwards, so it
        // follows the port now in use.
        server.start(0);
        Recorder r;
        openSocket(r);
        c.goAway(server);
        ASSERT_TRUE(pumpUntil([&] { return r.saw("close"); }));
        EXPECT_EQ(r.socket->readyState(), State::Closed);
        EXPECT_EQ(r.events.back(), "close");
        if (c.cleanly) {
            EXPECT_FALSE(r.saw("error"));
        }
        EXPECT_FALSE(r.socket->send("after close"));
    }
}

TEST_F(WebSocketTest, FailedConnectionReportsErrorThenClose)
{
    ChatServer gone;
    // Starting and stopping a server yields a port that was free a moment ago and has no listener
    // now.
    uint16_t gonePort = gone.start(0);
    gone.stop();
    ChatServer refusing;
    refusing.setRefuse(true);
    refusing.start(0);

    const std::vector<std::pair<const char*, std::string>> cases = {
        {"refused", "ws://127.0.0.1:" + std::to_string(gonePort)},
        {"closed before the handshake", refusing.url()},
        {"not a socket address", "http://127.0.0.1:1/"},
        {"no port number", "ws://127.0.0.1:x/"},
    };
    for (const auto& [name, url] : cases) {
        SCOPED_TRACE(name);
        Recorder r;
        r.socket->open(url);
        ASSERT_TRUE(pumpUntil([&] { return r.saw("close"); }));
        // The exact list also rules out an "open", a second error or a second close.
        EXPECT_EQ(r.events, (std::vector<std::string>{"error", "close"}));
        EXPECT_EQ(r.socket->readyState(), State::Closed);
    }
}

TEST_F(WebSocketTest, CloseFromTheClient)
{
    // Closing an open socket: closing at once, closed when the server answered.
    Recorder r;
    openSocket(r);
    r.socket->close();
    // close() only begins the closing handshake. The state stays Closing, and send() is refused,
    // until the server's answer has been polled.
    EXPECT_EQ(r.socket->readyState(), State::Closing);
    EXPECT_FALSE(r.socket->send("while closing"));
    ASSERT_TRUE(pumpUntil([&] { return r.saw("close"); }));
    EXPECT_EQ(r.events, (std::vector<std::string>{"open", "close"}));
    EXPECT_TRUE(nettest::waitFor([&] { return server.openConnections() == 0; }));

    // Closing one still connecting: no open, just the close.
    Recorder early;
    early.socket->open(server.url());
    early.socket->close();
    ASSERT_TRUE(pumpUntil([&] { return early.saw("close"); }));
    // Gives a late open or error the time to show itself before the list is compared.
    pumpFor(0.1);
    EXPECT_EQ(early.events, std::vector<std::string>{"close"});
    EXPECT_EQ(early.socket->readyState(), State::Closed);

    // A second open of the same socket does nothing.
    early.socket->open(server.url());
    pumpFor(0.1);
    EXPECT_EQ(early.socket->readyState(), State::Closed);
}

TEST_F(WebSocketTest, DroppingTheLastReferenceClosesTheConnection)
{
    bool called = false;
    {
        Recorder r;
        openSocket(r);
        // Replaces the handler that points into the Recorder, as the Recorder is gone after this
        // block, while "called" lives on.
        r.socket->onClose = [&] { called = true; };
    }
    EXPECT_TRUE(nettest::waitFor([&] { return server.openConnections() == 0; }));
    // The wait above did not poll, so a close callback left in the queue would run here and be
    // noticed.
    pumpFor(0.05);
    EXPECT_FALSE(called);
}

TEST_F(WebSocketTest, ThrowingHandlerIsReportedAndLaterFramesStillArrive)
{
    std::vector<std::string> reported;
    engine::setErrorHandler([&](const std::string& message, const std::string&) { reported.push_back(message); });
    Recorder r;
    openSocket(r);
    std::vector<std::string> got;
    r.socket->onMessage = [&](const std::string& text) {
        // Recorded before the throw, so both frames count even though the first one's handler
        // fails.
        got.push_back(text);
        if (text == "bad")
            throw engine::GameError("frame lacks its type");
    };
    server.push("bad");
    server.push("good");
    ASSERT_TRUE(pumpUntil([&] { return got.size() == 2; }));
    EXPECT_EQ(got, (std::vector<std::string>{"bad", "good"}));
    EXPECT_EQ(reported, std::vector<std::string>{"frame lacks its type"});
}

} // namespace

namespace {

TEST_F(WebSocketTest, CloseHandlerMayDropItsSocketAndOpenAnother)
{
    // The chat connection's pattern: on close, forget the socket and reconnect at once.
    std::shared_ptr<WebSocket> current;
    int opens = 0;
    int closes = 0;
    // A std::function, because the close handler has to call it again by name.
    std::function<void()> connect = [&] {
        current = WebSocket::create();
        current->onOpen = [&] { ++opens; };
        current->onClose = [&] {
            ++closes;
            current.reset(); // the last reference, inside its own handler
            // Reconnects after the first close only, so a later close cannot start an endless
            // chain. This still reads captured variables after the socket was dropped, so the
            // socket must keep a running handler alive until it returns.
            if (closes == 1)
                connect();
        };
        current->open(server.url());
    };
    connect();
    ASSERT_TRUE(pumpUntil([&] { return opens == 1; }));
    // closeAll() can close only what the server has already counted.
    ASSERT_TRUE(nettest::waitFor([&] { return server.openConnections() == 1; }));
    server.closeAll();
    ASSERT_TRUE(pumpUntil([&] { return opens == 2; }));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(server.acceptedConnections(), 2);
}

} // namespace
