// The request helper against a scripted local game server: the overlay, the
// status and grant checks, the prompts, damaged replies, a screen gone while
// its call is out, a handler that fails and a lost connection.
#include "Network/ZUVOCall.h"

#include "ClientTestEnv.h"
#include "Layer/UtilLayer/PromptBoxLayer.h"
#include "engine/text/Utf8.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/scene/Node.h"
#include "tools/localserver/GameServer.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;
using Channel = ZUVORequest::Channel;

// Runs calls against a local server whose replies the test scripts by function name. The root
// layer of ClientTestEnv records prompts, dialogs and overlay calls, while this fixture records
// the replies that reach a handler and the errors that reach the trap.
class CallTest : public ClientTestEnv {
protected:
    void SetUp() override
    {
        ClientTestEnv::SetUp();
        // The server is started before its address is asked for and given to the request
        // singleton.
        server.start();
        ZUVORequest::getInstance().setURL(server.gatewayUrl());
        User::getInstance().uid = 1001;
        // Notes the message and then passes it on to the usual trap, so that a test sees both the
        // report and the prompt the trap shows. It captures the fixture and must not be called
        // once the fixture is gone.
        engine::setErrorHandler([this](const std::string& m, const std::string& t) {
            reports.push_back(m);
            globalErrorTrap(m, t);
        });
    }
    void TearDown() override
    {
        // The client is taken down first, while the server is still there to talk to.
        ClientTestEnv::TearDown();
        server.stop();
    }

    // Gives one text for each prompt, an empty one if it has no lines, so comparing the result
    // with a list also checks how many prompts there were.
    std::vector<std::string> promptTexts() const
    {
        std::vector<std::string> out;
        for (const auto& p : root->prompts)
            out.push_back(p.lines.empty() ? "" : p.lines[0]);
        return out;
    }
    // Sends call and waits until the server has answered it and the
    // completion has run.
    void sendAndWait(const ZUVOCall& call, engine::Node* owner = nullptr)
    {
        call.send(owner, [this](const ServerResponse& reply) {
            handled.push_back(reply);
            overlayDuringHandler = root->loading;
        });
        // A call can end in a handler run, a prompt, a report or nothing but the overlay lifted.
        // Their sum grows in each of these cases, which one counter alone would not. It is taken
        // right after send(), before anything is pumped, so the reply cannot be in it yet.
        size_t before = root->removeLoadingCalls + root->prompts.size() + handled.size() + reports.size();
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(pumpUntil([&] {
            return ZUVORequest::getInstance().queueSize(Channel::Common) == 0 &&
                   root->removeLoadingCalls + root->prompts.size() + handled.size() + reports.size() > before;
        }));
        // A little more time, so that a second prompt or a late handler run would show up in the
        // exact counts the tests compare.
        pumpFor(0.02);
    }

    localserver::GameServer server;
    std::vector<ServerResponse> handled;
    std::vector<std::string> reports;
    // Starts as true, so false shows that a handler did run and found the overlay already gone.
    bool overlayDuringHandler = true;
};

TEST_F(CallTest, GrantedReplyReachesTheHandlerAfterTheOverlayIsLifted)
{
    server.script("upEquip", ScriptedReply::withJson({1, {1, {{"eid", 7}}}, json::array(), 1}));
    ZUVOCall call("upEquip", "[7]");
    call.send([this](const ServerResponse& reply) {
        handled.push_back(reply);
        overlayDuringHandler = root->loading;
    });
    EXPECT_TRUE(root->loading) << "the overlay shows while the call is out";
    ASSERT_TRUE(pumpUntil([&] { return !handled.empty(); }));
    EXPECT_FALSE(overlayDuringHandler);
    EXPECT_EQ(root->removeLoadingCalls, 1);
    // ServerResponse counts from 1. The reply is [1, [1, {"eid": 7}], [], 1]: [2] is the payload,
    // and [2][2] is the record behind the payload's own status.
    EXPECT_EQ(handled[0][2][2]["eid"].asInt(), 7);
    EXPECT_TRUE(root->prompts.empty());
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    // An ordinary call goes out as command c with the uid; the last test shows how a call before
    // login differs.
    EXPECT_EQ(seen[0].field("cmd"), "c");
    EXPECT_EQ(seen[0].field("param"), "[7]");
    EXPECT_EQ(seen[0].field("uid"), "1001");
}

TEST_F(CallTest, FailedAndRefusedRepliesPromptAndSkipTheHandler)
{
    // One reply and what must come of it. The status comes first in the reply, and the payload in
    // second place begins with a status of its own; the call is granted only if both are 1. A
    // failed status takes its message from the reply, a refused payload from the payload.
    struct Case {
        const char* what;
        json reply;
        // Sets options on the call before it is sent; empty for a plain call.
        std::function<void(ZUVOCall&)> shape;
        std::vector<std::string> prompts; // first lines
        // Compared only when a prompt is expected, so 0 stands in the rows without one.
        float seconds;
        bool handled;
    };
    // Filled by the two rows with their own onFailure(), in row order, and checked after the loop.
    std::vector<std::string> answered;
    const Case cases[] = {
        {"failed status: the reply's message", {0, "次数不足"}, {}, {"次数不足"}, 1.5f, false},
        {"failed status as a text", {"0", "次数不足"}, {}, {"次数不足"}, 1.5f, false},
        {"refused payload: its message", {1, {0, "已领取"}, json::array(), 1}, {}, {"已领取"}, 1.5f, false},
        {"refused payload without message", {1, {0}, json::array(), 1}, {}, {ZUVORequest::kBadReplyText}, 1.5f, false},
        {"missing payload", {1}, {}, {ZUVORequest::kBadReplyText}, 1.5f, false},
        {"payload of the wrong kind", {1, "ok"}, {}, {ZUVORequest::kBadReplyText}, 1.5f, false},
        {"refusal whose message is a list", {1, {0, {1, 2}}}, {}, {ZUVORequest::kBadReplyText}, 1.5f, false},
        {"refused: the caller's text", {1, {0, "已领取"}, json::array(), 1},
         [](ZUVOCall& c) { c.refused("设置失败"); }, {"设置失败"}, 1.5f, false},
        {"the caller's text does not replace a failed status", {0, "次数不足"},
         [](ZUVOCall& c) { c.refused("设置失败"); }, {"次数不足"}, 1.5f, false},
        {"prompt seconds", {0, "次数不足"}, [](ZUVOCall& c) { c.promptFor(2); }, {"次数不足"}, 2.f, false},
        {"quiet", {1, {0, "已领取"}, json::array(), 1}, [](ZUVOCall& c) { c.quiet(); }, {}, 0, false},
        {"the caller's own answer", {1, {0, "已领取"}, json::array(), 1},
         [&](ZUVOCall& c) {
             // With onFailure() set the helper shows no prompt itself; the text it would have
             // shown is passed to the function.
             c.onFailure([&](const ServerResponse&, const std::string& text) { answered.push_back(text); });
         },
         {}, 0, false},
        {"the caller's own answer to a damaged refusal", {1},
         [&](ZUVOCall& c) {
             // A reply of [1] has no payload and so no message; the function gets the standard
             // text for a bad reply instead.
             c.onFailure([&](const ServerResponse&, const std::string& text) { answered.push_back(text); });
         },
         {}, 0, false},
        {"any payload reaches the handler", {1, {0, "已领取"}, json::array(), 1}, [](ZUVOCall& c) { c.anyPayload(); },
         {}, 0, true},
        {"a status of 1 as a text is granted", {"1", {"1", "ok"}}, {}, {}, 0, true},
        {"a status of 1.5 is not 1", {1, {1.5, "no"}}, {}, {"no"}, 1.5f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The root layer and the lists live through the whole table, so each row starts from zero.
        // The reports are not cleared, because no row may produce one.
        root->prompts.clear();
        root->removeLoadingCalls = 0;
        handled.clear();
        server.script("setAutoSell", ScriptedReply::withJson(c.reply));
        ZUVOCall call("setAutoSell");
        if (c.shape)
            c.shape(call);
        sendAndWait(call);
        EXPECT_EQ(promptTexts(), c.prompts);
        if (!c.prompts.empty()) {
            EXPECT_FLOAT_EQ(root->prompts[0].seconds, c.seconds);
        }
        EXPECT_EQ(handled.size(), c.handled ? 1u : 0u);
        // Exactly once in each row, also for the quiet one, which leaves no other trace.
        EXPECT_EQ(root->removeLoadingCalls, 1);
        EXPECT_FALSE(root->loading);
        EXPECT_TRUE(reports.empty());
    }
    EXPECT_EQ(answered, (std::vector<std::string>{"已领取", ZUVORequest::kBadReplyText}));
}

// A server's text of any length, in a failed status or a refusal, shows by
// its start in a prompt box the window holds.
TEST_F(CallTest, LongMessagesShowTheirStartInAPromptTheWindowHolds)
{
    // 300 times four characters is 1200 characters, or 3600 bytes in UTF-8. The mixed text below
    // has 8 + 5000 characters of one byte each, so the cut is tried on wide and on narrow letters.
    std::string long1;
    for (int i = 0; i < 300; ++i)
        long1 += "次数不足";
    const std::string mixed = "code 7: " + std::string(5000, 'x');
    const struct {
        const char* what;
        json reply;
        std::string said;
    } cases[] = {
        {"failed status", {0, long1}, long1},
        {"refused payload", {1, {0, long1}, json::array(), 1}, long1},
        {"refused payload in latin letters", {1, {0, mixed}, json::array(), 1}, mixed},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        root->prompts.clear();
        server.script("setAutoSell", ScriptedReply::withJson(c.reply));
        sendAndWait(ZUVOCall("setAutoSell"));
        ASSERT_EQ(root->prompts.size(), 1u);
        const std::string shown = root->prompts[0].lines.at(0);
        // Takes off the closing ellipsis by its length in bytes, three in UTF-8. Putting it back
        // on in the next check proves that the text really ended with one.
        const std::string start = shown.substr(0, shown.size() - std::string("…").size());
        EXPECT_EQ(shown, start + "…");
        // rfind() with position 0 matches only at the very start, so this asks whether the shown
        // text is a prefix of what the server said.
        EXPECT_EQ(c.said.rfind(start, 0), 0u) << shown;
        EXPECT_GE(engine::utf8::count(start), 20u) << "too little of the message is left";
        // The test's root layer only records the lines, so the real prompt box is built here to
        // measure its height.
        auto prompt = PromptBoxLayer::create(root->prompts[0].lines);
        EXPECT_LE(prompt->bandSize().height, engine::Director::instance().winSize().height) << engine::utf8::count(shown);
    }
}

TEST_F(CallTest, DamagedRepliesAndFailingHandlersReachTheErrorTrap)
{
    struct Case {
        const char* what;
        ScriptedReply reply;
        bool readsPayload; // the handler reads payload[2][1]
        std::vector<std::string> prompts;
        // Whether the error trap is reached. A body that cannot be read is answered by a prompt
        // alone; an error thrown in the handler goes to the trap, which shows its own text.
        bool reported;
    };
    const Case cases[] = {
        // The channel makes its own failure of a body that is no list.
        {"not a list", ScriptedReply::withJson({{"a", 1}}), false, {ZUVORequest::kBadReplyText}, false},
        {"not JSON", ScriptedReply::withText("<html>502</html>"), false, {ZUVORequest::kBadReplyText}, false},
        {"granted payload lacking what the handler reads", ScriptedReply::withJson({1, {1}}), true, {"操作异常"}, true},
        {"granted payload of the wrong type", ScriptedReply::withJson({1, {1, "x"}}), true, {"操作异常"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        root->prompts.clear();
        root->removeLoadingCalls = 0;
        reports.clear();
        server.script("upEquip", c.reply);
        bool ran = false;
        bool readsPayload = c.readsPayload;
        // For [1, [1]] the payload has no second element, and for [1, [1, "x"]] that element is a
        // text and not a list. Either way the read throws before ran is set, so ran stays false
        // although the handler was entered.
        ZUVOCall("upEquip").send([&ran, readsPayload](const ServerResponse& reply) {
            if (readsPayload)
                (void)reply[2][2][1].asInt();
            ran = true;
        });
        ASSERT_TRUE(pumpUntil([&] { return !root->prompts.empty(); }));
        EXPECT_FALSE(ran);
        EXPECT_EQ(promptTexts(), c.prompts);
        EXPECT_EQ(reports.size(), c.reported ? 1u : 0u);
        EXPECT_EQ(root->removeLoadingCalls, 1) << "the overlay is lifted before anything is read";
        EXPECT_FALSE(root->loading);
    }
}

TEST_F(CallTest, HandlerThrowingIsReportedOnceAndTheChannelGoesOn)
{
    server.script("first", ScriptedReply::withJson({1, {1}}));
    server.script("second", ScriptedReply::withJson({1, {1}}));
    // Both calls are sent before anything is pumped, so the second is waiting when the first
    // handler throws. It must still be sent and answered.
    ZUVOCall("first").send([](const ServerResponse&) { throw engine::GameError("first: bad record"); });
    bool second = false;
    ZUVOCall("second").send([&](const ServerResponse&) { second = true; });
    ASSERT_TRUE(pumpUntil([&] { return second; }));
    EXPECT_EQ(reports, (std::vector<std::string>{"first: bad record"}));
    // One for each call; the throw in the first handler does not cost its overlay removal.
    EXPECT_EQ(root->removeLoadingCalls, 2);
}

TEST_F(CallTest, ScreenGoneBeforeTheReplyGetsNoCall)
{
    struct Case {
        const char* what;
        // Acts on the owner between the sending and the reply. It gets the pointer by reference so
        // that it can drop the test's own hold on the node.
        std::function<void(engine::Ptr<engine::Node>&)> meanwhile;
        bool onScene; // the owner is on the scene when the call goes out
        bool handled;
    };
    // An owner that was on the scene must still be there when the reply comes: once removed it
    // gets nothing, even though the test keeps it alive. An owner that was not yet added only has
    // to be alive.
    const Case cases[] = {
        {"removed from the scene", [](engine::Ptr<engine::Node>& n) { n->removeFromParent(); }, true, false},
        {"destroyed", [](engine::Ptr<engine::Node>& n) {
             // The parent holds the node as well, so both holds must go before it is destroyed.
             n->removeFromParent();
             n.reset();
         },
         true, false},
        {"still shown", [](engine::Ptr<engine::Node>&) {}, true, true},
        {"not yet added, alive", [](engine::Ptr<engine::Node>&) {}, false, true},
        {"not yet added, destroyed", [](engine::Ptr<engine::Node>& n) { n.reset(); }, false, false},
    };
    for (const auto& c : cases) {
        // A granted and a failed reply, because the owner's state decides over onFailure() just as
        // over the handler.
        for (const json& reply : {json{1, {1}}, json{0, "次数不足"}}) {
            SCOPED_TRACE(std::string(c.what) + " " + reply.dump());
            root->prompts.clear();
            root->removeLoadingCalls = 0;
            // The delay keeps the reply back until the step below has been done to the owner.
            server.script("getNews", ScriptedReply::withJson(reply).after(0.05));
            auto screen = engine::Node::create();
            if (c.onScene)
                root->addChild(screen);
            bool ran = false, failed = false;
            ZUVOCall("getNews")
                .onFailure([&](const ServerResponse&, const std::string&) { failed = true; })
                .send(screen.get(), [&](const ServerResponse&) { ran = true; });
            c.meanwhile(screen);
            // With the owner gone neither function runs, so the lifted overlay is the one sign
            // that the reply has come.
            ASSERT_TRUE(pumpUntil([&] { return root->removeLoadingCalls == 1; }));
            pumpFor(0.02);
            // This is the plain JSON list, which counts from 0, unlike ServerResponse.
            const bool succeeded = reply[0] == 1;
            EXPECT_EQ(ran, c.handled && succeeded);
            EXPECT_EQ(failed, c.handled && !succeeded);
            EXPECT_TRUE(root->prompts.empty());
            EXPECT_FALSE(root->loading) << "the overlay goes with the reply even without its screen";
            // Takes a screen still shown off the root layer, so that it does not stay there for
            // the next round.
            if (screen)
                screen->removeFromParent();
        }
    }
}

TEST_F(CallTest, LostConnectionPromptsAndTheRetryDialogSendsTheCallAgain)
{
    // Replies scripted for one function are used up in order: the first request loses its
    // connection, the repeated one is answered.
    server.script("upEquip", ScriptedReply::dropped());
    server.script("upEquip", ScriptedReply::withJson({1, {1, "done"}}));
    auto screen = engine::Node::create();
    root->addChild(screen);
    int runs = 0;
    ZUVOCall("upEquip", "[77]").send(screen.get(), [&](const ServerResponse& reply) {
        ++runs;
        EXPECT_EQ(reply[2][2].asText(), "done");
    });
    ASSERT_TRUE(pumpUntil([&] { return !root->prompts.empty(); }));
    EXPECT_EQ(promptTexts(), (std::vector<std::string>{ZUVORequest::kLossText}));
    // A lost connection is not an answer, so the handler waits for the retry instead of being told
    // of a failure.
    EXPECT_EQ(runs, 0);
    ASSERT_EQ(root->dialogs.size(), 1u);
    EXPECT_EQ(root->dialogs[0].params.describe, ZUVOGetLanguage("ID3352"));

    // Confirms the first dialog, which sends the kept call again with its parameter and its
    // handler.
    root->confirm(0);
    ASSERT_TRUE(pumpUntil([&] { return runs == 1; }));
    EXPECT_EQ(root->removeLoadingCalls, 1) << "one overlay, lifted once";
    auto seen = server.requests();
    // The dropped request counts too, since the server had received it before the connection went.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].field("param"), "[77]");
}

TEST_F(CallTest, TheCallerChoosesChannelCommandAndKeys)
{
    server.script("fight", ScriptedReply::withJson({1, {1}, json::array(), 1}));
    server.script("setGuide", ScriptedReply::withJson({1, {1}}));
    server.script("getServerList", ScriptedReply::withJson({1, json::array()}));
    int farm = 0, guide = 0, list = 0;
    ZUVOCall("fight", "[3]").on(Channel::Farm).noOverlay().send([&](const ServerResponse&) { ++farm; });
    // Each channel has its own queue, so a call on Farm leaves the Common queue empty.
    EXPECT_EQ(ZUVORequest::getInstance().queueSize(Channel::Farm), 1u);
    EXPECT_EQ(ZUVORequest::getInstance().queueSize(Channel::Common), 0u);
    EXPECT_FALSE(root->loading);
    ZUVOCall("setGuide", "[0]").on(Channel::Guid).noOverlay().send([&](const ServerResponse&) { ++guide; });
    // A call before login goes out as command g, without uid; withoutParam() drops the param field
    // and with() adds one of the caller's. Its payload is an empty list without a status of 1, so
    // anyPayload() is needed for the handler to run.
    ZUVOCall("getServerList")
        .beforeLogin()
        .withoutParam()
        .with("platform", "vemo")
        .anyPayload()
        .noOverlay()
        .send([&](const ServerResponse&) { ++list; });
    ASSERT_TRUE(pumpUntil([&] { return farm == 1 && guide == 1 && list == 1; }));
    EXPECT_EQ(root->loadingCalls, 0);
    // The whole body is compared, so a field too many or in another place fails the test as well.
    for (const auto& r : server.requests("getServerList"))
        EXPECT_EQ(r.body, "cmd=g&func=getServerList&platform=vemo&ver=2.0.2");
}

} // namespace
