#include "net/HttpClient.h"
#include "net/NetLoop.h"
#include "net/WebSocket.h"
#include "tests/net/Pump.h"
#include "tests/support/Harness.h"
#include "tools/localserver/ChatServer.h"
#include "tools/localserver/GameServer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <thread>

namespace {

// Steps director frames (never pollAll itself) until done() or the time runs out.
bool framesUntil(test_support::Harness& h, const std::function<bool()>& done)
{
    return nettest::waitFor([&] {
        h.frames(1);
        return done();
    });
}

TEST(MainLoopTest, DirectorFramesDeliverCompletionsAndSocketEvents)
{
    test_support::Harness h;
    h.runScene();
    net::attachToMainLoop();
    net::attachToMainLoop(); // a second call leaves one working hook

    localserver::GameServer game;
    game.start(0);
    game.setRule("f", localserver::ScriptedReply::withJson({1}));
    localserver::ChatServer chat;
    chat.start(0);

    long frameOfReply = -1;
    net::HttpClient::instance().post(game.gatewayUrl(), "func=f", 2.0,
        [&](const net::HttpResponse& r) { frameOfReply = r.status == 200 ? h.director().totalFrames() : -2; });
    auto socket = net::WebSocket::create();
    std::string got;
    bool opened = false, pushed = false;
    socket->onOpen = [&] { opened = true; };
    socket->onMessage = [&](const std::string& text) { got = text; };
    socket->open(chat.url());

    ASSERT_TRUE(framesUntil(h, [&] {
        // The server counts the connection only once its side of the handshake
        // is done, which may come after the client's open.
        if (opened && !pushed && chat.openConnections() > 0) {
            chat.push("hello");
            pushed = true;
        }
        return frameOfReply >= 0 && got == "hello";
    }));
    EXPECT_GT(frameOfReply, 0);
    socket->close();
    ASSERT_TRUE(framesUntil(h, [&] { return socket->readyState() == net::WebSocket::State::Closed; }));
    EXPECT_TRUE(h.errors().empty());
}

// Replies and socket events that arrive while the loop waits for its next
// frame run during that wait, on the main thread, without a frame: game time
// stands still. Hooks that did not ask to be woken wait for the frame.
TEST(MainLoopTest, CompletionsBetweenFramesRunAtOnceWithoutAFrame)
{
    test_support::Harness h;
    h.runScene();
    auto& director = h.director();
    director.setBackend(std::make_unique<engine::PacedHeadlessBackend>());
    net::attachToMainLoop();
    int frameHookRuns = 0;
    director.addPollHook([&] { ++frameHookRuns; });

    localserver::GameServer game;
    game.start(0);
    game.setRule("f", localserver::ScriptedReply::withJson({1}).after(0.05));
    localserver::ChatServer chat;
    chat.start(0);

    const auto mainThread = std::this_thread::get_id();
    bool replied = false, onMainThread = false;
    net::HttpClient::instance().post(game.gatewayUrl(), "func=f", 5.0, [&](const net::HttpResponse& r) {
        replied = r.status == 200;
        onMainThread = std::this_thread::get_id() == mainThread;
    });
    auto socket = net::WebSocket::create();
    std::string got;
    bool opened = false, pushed = false;
    socket->onOpen = [&] { opened = true; };
    socket->onMessage = [&](const std::string& text) { got = text; };
    socket->open(chat.url());

    // Waits of up to 5 s end early only for the hooks; each one is a single
    // wait for a frame that never comes.
    const double until = director.backend().now() + 5.0;
    while (!(replied && got == "hello") && director.backend().now() < until) {
        // The server counts the connection only once its side of the handshake
        // is done, which may come after the client's open.
        if (opened && !pushed && chat.openConnections() > 0) {
            chat.push("hello");
            pushed = true;
        }
        director.waitUntil(std::min(until, director.backend().now() + (opened && !pushed ? 0.01 : 0.5)));
    }
    EXPECT_TRUE(replied);
    EXPECT_TRUE(onMainThread);
    EXPECT_EQ(got, "hello");
    EXPECT_EQ(director.totalFrames(), 0) << "no frame was stepped";
    EXPECT_EQ(director.elapsedTime(), 0);
    EXPECT_EQ(frameHookRuns, 0) << "a frame-only hook waits for the frame";
    socket->close();
    ASSERT_TRUE(framesUntil(h, [&] { return socket->readyState() == net::WebSocket::State::Closed; }));
    EXPECT_GT(frameHookRuns, 0);
    EXPECT_TRUE(h.errors().empty());
}

} // namespace
