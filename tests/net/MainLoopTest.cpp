#include "net/HttpClient.h"
#include "net/NetLoop.h"
#include "net/WebSocket.h"
#include "tests/net/Pump.h"
#include "tests/support/Harness.h"
#include "tools/localserver/ChatServer.h"
#include "tools/localserver/GameServer.h"

#include <gtest/gtest.h>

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
    socket->onOpen = [&] { chat.push("hello"); };
    socket->onMessage = [&](const std::string& text) { got = text; };
    socket->open(chat.url());

    ASSERT_TRUE(framesUntil(h, [&] { return frameOfReply >= 0 && got == "hello"; }));
    EXPECT_GT(frameOfReply, 0);
    socket->close();
    ASSERT_TRUE(framesUntil(h, [&] { return socket->readyState() == net::WebSocket::State::Closed; }));
    EXPECT_TRUE(h.errors().empty());
}

} // namespace
