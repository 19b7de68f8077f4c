/*
 * Posts through the one shared HttpClient to a GameServer that the fixture starts for each test,
 * and checks what the completions receive and when they run. A test sets the reply for a function
 * name, sends a body such as "func=slow" that picks it, and pumps until the completion has stored
 * its result in a local variable. Completions capture those locals by reference while the client
 * outlives the test, so each request must be completed or cancelled before the test ends.
 */
#include "engine/base/Guard.h"
#include "net/HttpClient.h"
#include "net/UrlEncoding.h"
#include "tests/net/Pump.h"
#include "tools/localserver/GameServer.h"

#include <gtest/gtest.h>

#include <optional>
#include <thread>

using localserver::GameServer;
using localserver::ScriptedReply;
using net::HttpClient;
using net::HttpResponse;
using nettest::pumpFor;
using nettest::pumpUntil;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    // Port 0 asks for any free port, so tests must take their addresses from the server, after
    // this call.
    void SetUp() override { server.start(0); }
    void TearDown() override
    {
        // A handler set by a test may capture that test's locals, which are gone by now, so it
        // must not stay installed for the next one.
        engine::setErrorHandler(nullptr);
        // The client is shared by the whole process: a request left over here would run its
        // completion in a later test.
        EXPECT_EQ(HttpClient::instance().pending(), 0u);
    }

    // Posts and pumps until the completion ran.
    HttpResponse postAndWait(const std::string& url, const std::string& body, double timeout = 2.0)
    {
        std::optional<HttpResponse> got;
        HttpClient::instance().post(url, body, timeout, [&](const HttpResponse& r) { got = r; });
        // The pump waits two seconds longer than the request's own limit, so a time-out is
        // reported by the client first. With a limit of 0.3 the pump gives up after 2.3 seconds.
        EXPECT_TRUE(pumpUntil([&] { return got.has_value(); }, timeout + 2.0));
        // The -1 cannot be mistaken for 0, the status the client gives when no reply came.
        return got.value_or(HttpResponse{-1, {}, "no completion"});
    }

    GameServer server;
};

TEST_F(HttpClientTest, PostReachesTheServerWithItsBodyIntact)
{
    // The values hold what form encoding has to protect: separators, percent and plus signs,
    // quotes, a backslash, multi-byte characters and an empty value.
    const net::FormFields fields = {
        {"cmd", "c"},
        {"func", "setSig"},
        {"param", R"([1,"a&b=c%d \"q\" \\ 中文"])"},
        {"sig", "50% & = + 满意 ~-._"},
        {"empty", ""},
    };
    const std::string body = net::formatFormBody(fields);
    server.setRule("setSig", ScriptedReply::withJson({1, {1, "ok"}}));

    HttpResponse r = postAndWait(server.gatewayUrl(), body);

    EXPECT_EQ(r.status, 200);
    EXPECT_EQ(nlohmann::json::parse(r.body), nlohmann::json({1, {1, "ok"}}));
    EXPECT_TRUE(r.error.empty());
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].path, "/json-gateway.php");
    EXPECT_EQ(requests[0].contentType, "application/x-www-form-urlencoded");
    // The raw body shows that the transport changed no byte; the fields below show that the server
    // decodes it back to the same values.
    EXPECT_EQ(requests[0].body, body);
    EXPECT_EQ(requests[0].fields, fields);
    EXPECT_EQ(requests[0].func, "setSig");
}

TEST_F(HttpClientTest, RepliesReachTheCallerAsTheyCame)
{
    // An error status is still a reply: 500 comes with its body and an empty error text, unlike
    // the failures in NoReplyGivesStatusZero.
    struct Case {
        const char* name;
        ScriptedReply reply;
        long status;
        std::string body;
    };
    const std::vector<Case> cases = {
        {"json", ScriptedReply::withJson({"1", {1}}), 200, R"(["1",[1]])"},
        {"not json", ScriptedReply::withText("<html>busy</html>"), 200, "<html>busy</html>"},
        {"server error", ScriptedReply::withText("internal", 500), 500, "internal"},
        {"json with error status", ScriptedReply::withJson({0, "x"}, 503), 503, R"([0,"x"])"},
        {"empty body", ScriptedReply::withText(""), 200, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A scripted reply serves one request, so each case queues its own and uses it up before
        // the next.
        server.script("f", c.reply);
        HttpResponse r = postAndWait(server.gatewayUrl(), "func=f");
        EXPECT_EQ(r.status, c.status);
        EXPECT_EQ(r.body, c.body);
        EXPECT_TRUE(r.error.empty()) << r.error;
    }
    // A path the server does not serve.
    HttpResponse r = postAndWait(server.baseUrl() + "other.php", "func=f");
    EXPECT_EQ(r.status, 404);
}

TEST_F(HttpClientTest, NoReplyGivesStatusZero)
{
    // Starting and stopping a server yields a port on which nothing listens any more, for the
    // refused case.
    GameServer gone;
    uint16_t gonePort = gone.start(0);
    gone.stop();
    server.setRule("drop", ScriptedReply::dropped());
    // The cases below use a limit of 0.3 seconds. This reply comes after 1.0 and so runs into the
    // time-out, while dropLater closes after 0.1, before the limit.
    server.setRule("slow", ScriptedReply::withJson({1}).after(1.0));
    server.setRule("dropLater", ScriptedReply::dropped().after(0.1));

    struct Case {
        const char* name;
        std::string url;
        std::string body;
    };
    // The first three cases reach the server, the fourth finds no listener, and the last two fail
    // on the address itself. All must still end in a completion, or postAndWait returns -1.
    const std::vector<Case> cases = {
        {"dropped connection", server.gatewayUrl(), "func=drop"},
        {"dropped after a while", server.gatewayUrl(), "func=dropLater"},
        {"time-out", server.gatewayUrl(), "func=slow"},
        {"refused", "http://127.0.0.1:" + std::to_string(gonePort) + "/json-gateway.php", "func=x"},
        {"not an address", "http://", "func=x"},
        {"not http", "file:///etc/hostname", "func=x"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HttpResponse r = postAndWait(c.url, c.body, 0.3);
        EXPECT_EQ(r.status, 0);
        EXPECT_TRUE(r.body.empty());
        EXPECT_FALSE(r.error.empty());
    }
}

TEST_F(HttpClientTest, DroppedRequestIsNotSentAgain)
{
    // A kept-alive connection that dies without a reply must not make the
    // transport post the same body a second time.
    server.setRule("fast", ScriptedReply::withJson({1}));
    server.setRule("drop", ScriptedReply::dropped());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(postAndWait(server.gatewayUrl(), "func=fast").status, 200);
        EXPECT_EQ(postAndWait(server.gatewayUrl(), "func=drop").status, 0);
    }
    // Three drops were posted and three may arrive; one silent resend for each would make 6.
    EXPECT_EQ(server.requestCount("drop"), 3u);
}

TEST_F(HttpClientTest, TimeOutIsPerRequest)
{
    // The reply at 0.5 seconds lies between the two limits, 0.2 and 3.0, so the same function must
    // time out for one request and succeed for the other while both are in flight.
    server.setRule("slow", ScriptedReply::withJson({1}).after(0.5));
    std::optional<long> quick, patient;
    HttpClient::instance().post(server.gatewayUrl(), "func=slow", 0.2, [&](const HttpResponse& r) { quick = r.status; });
    HttpClient::instance().post(server.gatewayUrl(), "func=slow", 3.0, [&](const HttpResponse& r) { patient = r.status; });
    // This asks whether both optionals are filled, not what they hold: a quick of 0 counts as
    // done.
    ASSERT_TRUE(pumpUntil([&] { return quick && patient; }, 4.0));
    EXPECT_EQ(*quick, 0);
    EXPECT_EQ(*patient, 200);
}

TEST_F(HttpClientTest, CompletionsRunOneAtATimeOnThePollingThread)
{
    server.setRule("f", ScriptedReply::withJson({1}));
    const auto self = std::this_thread::get_id();
    int ran = 0;
    bool inside = false;
    bool overlapped = false;
    bool otherThread = false;
    for (int i = 0; i < 5; ++i) {
        HttpClient::instance().post(server.gatewayUrl(), "func=f", 2.0, [&](const HttpResponse&) {
            // The flag inside is true only during the nested poll, so a completion started from
            // there would find it set.
            overlapped |= inside;
            otherThread |= std::this_thread::get_id() != self;
            inside = true;
            HttpClient::instance().poll(); // must not run another completion inside this one
            inside = false;
            ++ran;
        });
    }
    // Answered, but nothing runs until the loop polls.
    ASSERT_TRUE(nettest::waitFor([&] { return server.requestCount() == 5; }));
    // The count shows that the server has the five requests, not that the replies are back, so
    // they get a moment to arrive. Nothing here polls, which is why ran must still be 0.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(ran, 0);
    // An answered request counts as pending until its completion has run.
    EXPECT_EQ(HttpClient::instance().pending(), 5u);

    ASSERT_TRUE(pumpUntil([&] { return ran == 5; }));
    EXPECT_FALSE(overlapped);
    EXPECT_FALSE(otherThread);
}

TEST_F(HttpClientTest, ThrowingCompletionIsReportedAndTheNextStillRuns)
{
    std::vector<std::string> reported;
    // The exception must end up in this handler instead of leaving the poll, where it would end
    // the test before the second completion ran.
    engine::setErrorHandler([&](const std::string& message, const std::string&) { reported.push_back(message); });
    server.setRule("f", ScriptedReply::withJson({1}));
    bool secondRan = false;
    HttpClient::instance().post(server.gatewayUrl(), "func=f", 2.0,
        [](const HttpResponse&) { throw engine::GameError("reply lacks its payload"); });
    HttpClient::instance().post(server.gatewayUrl(), "func=f", 2.0, [&](const HttpResponse&) { secondRan = true; });

    ASSERT_TRUE(pumpUntil([&] { return secondRan; }));
    EXPECT_EQ(reported, std::vector<std::string>{"reply lacks its payload"});
}

TEST_F(HttpClientTest, CancelledCallbackNeverRuns)
{
    server.setRule("slow", ScriptedReply::withJson({1}).after(0.2));
    server.setRule("fast", ScriptedReply::withJson({1}));
    bool ran = false;

    // Cancelled while in flight.
    uint64_t inFlight = HttpClient::instance().post(server.gatewayUrl(), "func=slow", 2.0, [&](const HttpResponse&) { ran = true; });
    // Cancelling takes the request off the pending count at once, although the server answers only
    // 0.2 seconds later.
    HttpClient::instance().cancel(inFlight);
    EXPECT_EQ(HttpClient::instance().pending(), 0u);

    // Cancelled after its reply arrived, before the loop polled.
    uint64_t arrived = HttpClient::instance().post(server.gatewayUrl(), "func=fast", 2.0, [&](const HttpResponse&) { ran = true; });
    auto fastArrived = [&] { return server.requestCount("fast") > 0; };
    ASSERT_TRUE(nettest::waitFor(fastArrived));
    // The reply gets time to come in after the request was seen. Without a poll its completion is
    // still waiting when cancel is called.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    HttpClient::instance().cancel(arrived);

    // A request made afterwards still completes.
    bool laterRan = false;
    HttpClient::instance().post(server.gatewayUrl(), "func=fast", 2.0, [&](const HttpResponse&) { laterRan = true; });
    ASSERT_TRUE(pumpUntil([&] { return laterRan; }));
    // Pumping for 0.4 seconds goes past the slow reply's 0.2, so a late answer to the cancelled
    // request would have had its chance to set ran.
    pumpFor(0.4);
    EXPECT_FALSE(ran);
    HttpClient::instance().cancel(12345678); // unknown ids are ignored
}

TEST_F(HttpClientTest, GetCarriesItsQuery)
{
    std::optional<HttpResponse> got;
    server.setRule("getServerList", ScriptedReply::withJson({1, nlohmann::json::array()}));
    // The query is already encoded and must pass through unchanged: the server decodes %E4%B8%AD
    // to the 中 expected below.
    HttpClient::instance().get(server.serverListUrl() + "?cmd=g&func=getServerList&platform=%E4%B8%AD", 2.0,
        [&](const HttpResponse& r) { got = r; });
    ASSERT_TRUE(pumpUntil([&] { return got.has_value(); }));
    EXPECT_EQ(got->status, 200);
    auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "GET");
    EXPECT_EQ(requests[0].func, "getServerList");
    EXPECT_EQ(requests[0].field("platform"), "中");
}

} // namespace
