// Costs on the main thread's side of the network layer: encoding a request
// body, an idle poll (paid every frame), and whole loopback round trips.
#include "net/HttpClient.h"
#include "net/NetLoop.h"
#include "net/UrlEncoding.h"
#include "net/WebSocket.h"
#include "tools/localserver/ChatServer.h"
#include "tools/localserver/GameServer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

namespace {

// The param value mixes Chinese text with spaces, &, % and =, which must be escaped: a bare & or =
// would be read as a field boundary.
const net::FormFields typicalRequest = {
    {"cmd", "c"},
    {"func", "setSig"},
    {"param", R"([10023,"今天也要努力修炼 & 100% 不放弃 = 胜利"])"},
    {"uid", "10001"},
    {"uidkey", "b1946ac92492d2347c6235b4d2611184"},
    {"ver", "1.0.3"},
};

void BM_FormatRequestBody(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(net::formatFormBody(typicalRequest));
}
BENCHMARK(BM_FormatRequestBody);

void BM_IdlePollAll(benchmark::State& state)
{
    for (auto _ : state)
        net::pollAll();
}
BENCHMARK(BM_IdlePollAll);

void BM_PostRoundTrip(benchmark::State& state)
{
    localserver::GameServer server;
    server.start(0);
    // The rule bears the name in the func field of typicalRequest, so the posts get this fixed
    // reply.
    server.setRule("setSig", localserver::ScriptedReply::withJson({1, {1, ""}, {0, 0, 0, 0, "", 0}, 0}));
    const std::string url = server.gatewayUrl();
    const std::string body = net::formatFormBody(typicalRequest);
    for (auto _ : state) {
        // The callback writes to this local by reference, so the pass must not end before the
        // callback has run. Any response ends the wait, whatever its content.
        bool done = false;
        net::HttpClient::instance().post(url, body, 2.0, [&](const net::HttpResponse&) { done = true; });
        while (!done)
            net::pollAll();
    }
}
BENCHMARK(BM_PostRoundTrip)->Unit(benchmark::kMicrosecond);

void BM_SocketFrameRoundTrip(benchmark::State& state)
{
    localserver::ChatServer server;
    server.enableWorld({0, 0, {}, 20});
    server.start(0);
    auto socket = net::WebSocket::create();
    int received = 0;
    socket->onMessage = [&](const std::string&) { ++received; };
    socket->open(server.url());
    while (socket->readyState() != net::WebSocket::State::Open)
        net::pollAll();
    socket->send(R"({"type":"login","uid":1,"uname":"甲","cid":0})");
    // Takes in the first message after the login, so that it is not mistaken for the answer to the
    // first say.
    while (received == 0)
        net::pollAll();
    const std::string say = R"({"type":"say","to_channel":"w","to_uid":0,"content":"大家好"})";
    for (auto _ : state) {
        // Noted before sending; the pass ends at the first message that raises the count above it.
        int before = received;
        socket->send(say);
        while (received == before)
            net::pollAll();
    }
    // Closing needs further polls to complete. Waiting here keeps onMessage from running after
    // received, which it refers to, is gone.
    socket->close();
    while (socket->readyState() != net::WebSocket::State::Closed)
        net::pollAll();
}
BENCHMARK(BM_SocketFrameRoundTrip)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
