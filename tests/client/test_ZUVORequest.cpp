/*
 * Runs the request channels against a local scripted server, pumping the engine loop until the
 * callbacks have run, then compares what the server received with what the callbacks read. A
 * callback gets no arguments: it fetches its reply from the getter of its own channel. Common,
 * farm and error requests wait in queues, while the guide, guild and fight channels are tried with
 * single requests. Where a loss opens a retry dialog, the recording root keeps it, and confirm or
 * close on it plays the player's answer. Login values, mail count and user fields are shared
 * globals, so the tests set the ones they depend on.
 */
#include "Network/ZUVORequest.h"

#include "ClientTestEnv.h"
#include "Singleton/ZUVOLanguage.h"
#include "net/HttpClient.h"
#include "tools/localserver/GameServer.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;
using Channel = ZUVORequest::Channel;

// The arguments travel as JSON text inside one field: call("fight", {1}) sends param as "[1]", and
// a call without arguments sends "[]". The tests recognise a request at the server by this text.
RequestParams call(const std::string& func, json args = json::array())
{
    return {{"cmd", "c"}, {"func", func}, {"param", args.dump()}};
}

class ChannelTest : public ClientTestEnv {
protected:
    void SetUp() override
    {
        ClientTestEnv::SetUp();
        server.start();
        channel().setURL(server.gatewayUrl());
        // These two values are looked for later, in the request body and, for the key, in the log,
        // where it must not appear.
        User::getInstance().uid = 1001;
        User::getInstance().uidkey = "k3y";
    }
    void TearDown() override
    {
        // The client side is taken down while the server still runs, the reverse of the order in
        // SetUp.
        ClientTestEnv::TearDown();
        server.stop();
    }
    static ZUVORequest& channel() { return ZUVORequest::getInstance(); }

    // Lists the functions in the order the server recorded them, which shows the order of sending
    // apart from the order in which callbacks ran.
    std::vector<std::string> funcsSeen() const
    {
        std::vector<std::string> out;
        for (const auto& r : server.requests())
            out.push_back(r.func);
        return out;
    }

    localserver::GameServer server;
};

TEST_F(ChannelTest, BodyIsSortedEncodedAndCarriesTheLogin)
{
    // A signature with "&" and "=" must reach the server as one value.
    std::string param = json::array({"a&b=c d%", 5}).dump();
    server.script("setSig", ScriptedReply::withJson({1, {1}}));
    bool done = false;
    channel().commonRequest({{"cmd", "c"}, {"func", "setSig"}, {"param", param}}, [&] { done = true; });
    ASSERT_TRUE(pumpUntil([&] { return done; }));

    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].field("param"), param);
    std::vector<std::string> keys;
    for (const auto& [k, v] : seen[0].fields)
        keys.push_back(k);
    // The call gave only cmd, func and param; the channel added uid, uidkey and ver.
    EXPECT_EQ(keys, (std::vector<std::string>{"cmd", "func", "param", "uid", "uidkey", "ver"}));
    EXPECT_EQ(seen[0].field("uid"), "1001");
    EXPECT_EQ(seen[0].field("uidkey"), "k3y");
    EXPECT_EQ(seen[0].field("ver"), "2.0.2");
    // The first "&" after "param=" must be the one that opens "&uid=". If the "&" in the value
    // went out unencoded, it would be found earlier and the two positions would differ.
    EXPECT_EQ(seen[0].body.find('&', seen[0].body.find("param=")), seen[0].body.find("&uid="));

    // Calls before the login carry no login fields.
    server.script("getServerList", ScriptedReply::withJson({1, json::array()}));
    done = false;
    channel().commonRequest({{"cmd", "g"}, {"func", "getServerList"}, {"platform", "vemo"}}, [&] { done = true; });
    ASSERT_TRUE(pumpUntil([&] { return done; }));
    // Index 0 is still the setSig request, as the server keeps its record for the whole test.
    auto list = server.requests().at(1);
    EXPECT_FALSE(list.has("uid"));
    EXPECT_FALSE(list.has("uidkey"));
    EXPECT_EQ(list.body, "cmd=g&func=getServerList&platform=vemo&ver=2.0.2");
}

TEST_F(ChannelTest, CommonRequestsGoOneAfterTheOther)
{
    // The first reply is held back for 0.2 seconds and the second is not, so if both were sent at
    // once, "two" would arrive before "one".
    server.script("first", ScriptedReply::withJson({1, {1, "one"}}).after(0.2));
    server.script("second", ScriptedReply::withJson({1, {1, "two"}}));
    std::vector<std::string> order;
    size_t seenWhenFirstRan = 0;
    size_t pendingWhenFirstRan = 0;
    channel().commonRequest(call("first"), [&] {
        // Replies are indexed from 1: in [1,[1,"one"]], [1] is the code 1, [2] the inner list and
        // [2][2] the text "one".
        order.push_back(channel().getCommonResponse()[2][2].asText());
        // A size of 1 here means the first request left the queue before its callback ran; counted
        // with itself it would be 2.
        seenWhenFirstRan = channel().queueSize(Channel::Common);
        pendingWhenFirstRan = net::HttpClient::instance().pending();
    });
    channel().commonRequest(call("second"), [&] { order.push_back(channel().getCommonResponse()[2][2].asText()); });

    // Must stay below the 0.2 seconds of the first reply, or the second request would rightly be
    // out by the time of the count.
    pumpFor(0.1);
    EXPECT_EQ(server.requestCount(), 1u) << "the second waits for the first reply";
    ASSERT_TRUE(pumpUntil([&] { return order.size() == 2; }));
    EXPECT_EQ(order, (std::vector<std::string>{"one", "two"}));
    // When the first callback ran, the second was already on its way.
    EXPECT_EQ(seenWhenFirstRan, 1u);
    EXPECT_EQ(pendingWhenFirstRan, 1u);
    EXPECT_EQ(funcsSeen(), (std::vector<std::string>{"first", "second"}));
}

TEST_F(ChannelTest, LostCommonRequestConfirmedReachesTheSameCallbackAgain)
{
    // Scripted replies for one function are used in the order given: the first try loses its
    // connection and the repeat gets "done".
    server.script("upEquip", ScriptedReply::dropped());
    server.script("upEquip", ScriptedReply::withJson({1, {1, "done"}}));
    std::vector<ServerResponse> replies;
    channel().commonRequest(call("upEquip", {77}), [&] { replies.push_back(channel().getCommonResponse()); });
    ASSERT_TRUE(pumpUntil([&] { return replies.size() == 1; }));
    // A loss reaches the callback as an ordinary reply with code 500 and a text, so callers need
    // no second path for it.
    EXPECT_EQ(replies[0][1].asText(), "500");
    EXPECT_EQ(replies[0][2].asText(), "网络连接失败，请稍后重试");

    ASSERT_EQ(root->dialogs.size(), 1u);
    const auto& dialog = root->dialogs[0];
    EXPECT_EQ(dialog.params.titleImage, "提示");
    EXPECT_EQ(dialog.params.describe, ZUVOGetLanguage("ID3352"));
    ASSERT_TRUE(dialog.node && dialog.node->parent() == scene.get());
    EXPECT_EQ(dialog.node->getLocalZOrder(), 100002);
    // The lost request stays at the head while the dialog is open. The confirm sends it again from
    // there, with the same param and callback.
    EXPECT_EQ(channel().queueSize(Channel::Common), 1u);

    root->confirm(0);
    ASSERT_TRUE(pumpUntil([&] { return replies.size() == 2; }));
    EXPECT_TRUE(replies[1].succeeded());
    auto seen = server.requests();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[1].field("param"), "[77]");
    EXPECT_EQ(channel().queueSize(Channel::Common), 0u);
}

TEST_F(ChannelTest, ClosingTheRetryDialogLetsTheQueueGoOn)
{
    server.script("lost", ScriptedReply::dropped());
    server.script("next", ScriptedReply::withJson({1, {1}}));
    int lost = 0, next = 0;
    channel().commonRequest(call("lost"), [&] { ++lost; });
    channel().commonRequest(call("next"), [&] { ++next; });
    ASSERT_TRUE(pumpUntil([&] { return lost == 1; }));
    // Gives a request that was let go too early the time to be answered, so that the zero below
    // means something.
    pumpFor(0.05);
    EXPECT_EQ(next, 0) << "the queue waits for the player's answer";

    // Closing drops the head without running its callback again, which is why lost stays at 1, and
    // only then is the next request sent.
    root->close(0);
    ASSERT_TRUE(pumpUntil([&] { return next == 1; }));
    EXPECT_EQ(lost, 1);
    EXPECT_EQ(funcsSeen(), (std::vector<std::string>{"lost", "next"}));
    EXPECT_EQ(channel().queueSize(Channel::Common), 0u);
}

TEST_F(ChannelTest, LostFarmRequestGivesUpTheHeadAndOffersTheNext)
{
    server.script("fight", ScriptedReply::dropped());
    // The scripted drop serves one request; the rule answers the later ones for the same function.
    server.setRule("fight", ScriptedReply::withJson({1, {1}}));
    std::vector<std::string> reads;
    auto request = [&](int n) {
        // n is captured by value because the callback runs long after request() has returned;
        // reads outlives the pumping and can go by reference.
        channel().farmRequest(call("fight", {n}), [&, n] {
            auto r = channel().getFarmResponse();
            reads.push_back(std::to_string(n) + ":" + (r.succeeded() ? "ok" : r.message()));
        });
    };
    request(1);
    request(2);
    request(3);
    // Unlike the common queue, this one does not keep the lost request: 1 has its loss text and is
    // gone, and the dialog is about 2, now the head.
    ASSERT_TRUE(pumpUntil([&] { return reads.size() == 1; }));
    EXPECT_EQ(reads[0], "1:网络连接失败，请稍后重试");
    EXPECT_TRUE(channel().farmNetError());
    ASSERT_EQ(root->dialogs.size(), 1u) << "the dialog offers the next request";
    pumpFor(0.05);
    EXPECT_EQ(server.requestCount(), 1u) << "the offered request waits";

    // A new fight request before the answer sends the waiting head at once.
    request(4);
    EXPECT_FALSE(channel().farmNetError());
    ASSERT_TRUE(pumpUntil([&] { return reads.size() == 2; }));
    // The confirm comes late: that head has gone already and is not sent twice.
    root->confirm(0);
    ASSERT_TRUE(pumpUntil([&] { return reads.size() == 4; }));
    // Leaves time for a doubled request to arrive. If the late confirm had sent something again,
    // the list below would hold a fifth entry.
    pumpFor(0.05);
    std::vector<std::string> params;
    for (const auto& r : server.requests())
        params.push_back(r.field("param"));
    EXPECT_EQ(params, (std::vector<std::string>{"[1]", "[2]", "[3]", "[4]"}));
}

TEST_F(ChannelTest, FarmDialogConfirmSendsTheOfferedRequest)
{
    server.script("fight", ScriptedReply::dropped());
    server.setRule("fight", ScriptedReply::withJson({1, {1}}));
    int done = 0;
    channel().farmRequest(call("fight", {1}), [&] { ++done; });
    channel().farmRequest(call("fight", {2}), [&] { ++done; });
    // done counts losses as well: the first step is request 1 failing, the second is request 2
    // answered after the confirm.
    ASSERT_TRUE(pumpUntil([&] { return done == 1; }));
    root->confirm(0);
    ASSERT_TRUE(pumpUntil([&] { return done == 2; }));
    EXPECT_FALSE(channel().farmNetError());
    EXPECT_EQ(server.requests().back().field("param"), "[2]");
}

TEST_F(ChannelTest, StatusBlockIsAppliedBeforeTheCallerReads)
{
    struct Case {
        std::string name;
        json reply;
        int mailCount;
        bool mainScreen;
        int mail;
        int refreshes;
        bool exchangeCode;
        int day;
    };
    // The third element of a reply is the status block: mail flag first, day second, task text
    // fifth, exchange code flag sixth. Numbers may come as text, as in "4" for day 4. A mail count
    // of 3 gives mail 1 although the server sent 0. For tasks the first and last numbers are
    // compared: 12 against 10 leaves a gap and refreshes the bottom bar once, 11 against 10 does
    // not, and off the main screen even the gap does nothing.
    const Case cases[] = {
        {"mail flag from the count", {1, {1}, {0, 2, 0, 0, "1,0,0", 0}, 0}, 3, true, 1, 0, false, 2},
        {"mail flag from the server", {1, {1}, {"1", "4", 0, 0, "", "1"}, 0}, 0, true, 1, 0, true, 4},
        {"no mail", {1, {1}, {0, 0, 0, 0, "1,0,0", 0}, 0}, 0, true, 0, 0, false, 0},
        {"task beyond the claimed one", {1, {1}, {0, 0, 0, 0, "12,0,10", 1}, 0}, 0, true, 0, 1, true, 0},
        {"task next to the claimed one", {1, {1}, {0, 0, 0, 0, "11,0,10", 1}, 0}, 0, true, 0, 0, true, 0},
        {"no finger on the login screen", {1, {1}, {0, 0, 0, 0, "12,0,10", 1}, 0}, 0, false, 0, 0, true, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        showRoot(c.mainScreen);
        ZUVOHaveMailNum = c.mailCount;
        User& user = User::getInstance();
        // Start values differ from the expected ones, the flag being the opposite of its result,
        // so a block that was not applied cannot pass by chance.
        user.mail = -1;
        user.day = -1;
        user.isShowExchangeCode = !c.exchangeCode;
        server.script("getBag", ScriptedReply::withJson(c.reply));
        // -2 marks a callback that has not run yet, and is neither a start value nor an expected
        // one. Copying inside the callback pins down what a caller sees at that moment.
        int mailSeen = -2, daySeen = -2;
        channel().commonRequest(call("getBag"), [&] {
            channel().getCommonResponse();
            mailSeen = user.mail;
            daySeen = user.day;
        });
        ASSERT_TRUE(pumpUntil([&] { return mailSeen != -2; }));
        EXPECT_EQ(mailSeen, c.mail);
        EXPECT_EQ(daySeen, c.day);
        EXPECT_EQ(user.isShowExchangeCode, c.exchangeCode);
        EXPECT_EQ(root->bottomBar.refreshCount, c.refreshes);
    }
}

TEST_F(ChannelTest, ReplyWithoutStatusBlockChangesNothing)
{
    User& user = User::getInstance();
    user.mail = 1;
    user.day = 5;
    user.isShowExchangeCode = true;
    // With a count of 0, working the mail flag out afresh would turn the 1 into 0 and show up
    // below.
    ZUVOHaveMailNum = 0;
    // The block is missing, is the number 7 instead of a list, or is missing along with the whole
    // body.
    const json replies[] = {{1, {1}}, {1, {1}, 7, 0}, {1}};
    for (const auto& reply : replies) {
        server.script("getBag", ScriptedReply::withJson(reply));
        bool done = false;
        channel().commonRequest(call("getBag"), [&] { done = true; });
        ASSERT_TRUE(pumpUntil([&] { return done; }));
        EXPECT_EQ(user.mail, 1) << reply.dump();
        EXPECT_EQ(user.day, 5);
        EXPECT_TRUE(user.isShowExchangeCode);
    }
}

TEST_F(ChannelTest, BadRepliesFailButLeaveTheQueueMoving)
{
    // One reply is not JSON, one is well formed but has HTTP status 500, and one is an object
    // instead of a list. All three give the bad-reply text and no dialog, since the server did
    // answer; the fourth shows that the queue moved on.
    server.script("a", ScriptedReply::withText("<html>busy</html>"));
    server.script("b", ScriptedReply::withJson({1, {1}}, 500));
    server.script("c", ScriptedReply::withJson({{"not", "a list"}}));
    server.script("d", ScriptedReply::withJson({1, {1, "fine"}}));
    std::vector<ServerResponse> replies;
    for (const char* f : {"a", "b", "c", "d"})
        channel().commonRequest(call(f), [&] { replies.push_back(channel().getCommonResponse()); });
    ASSERT_TRUE(pumpUntil([&] { return replies.size() == 4; }));
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(replies[i].succeeded()) << i;
        EXPECT_EQ(replies[i].message(), ZUVORequest::kBadReplyText) << i;
    }
    EXPECT_TRUE(replies[3].succeeded());
    EXPECT_TRUE(root->dialogs.empty());
}

TEST_F(ChannelTest, SingleChannelsHaveTheirLossTextsAndNoDialog)
{
    server.setRule("setGuide", ScriptedReply::dropped());
    server.setRule("getMyClub", ScriptedReply::dropped());
    server.setRule("fightBoss", ScriptedReply::dropped());
    std::string guide, guild, fight;
    channel().guidRequest(call("setGuide"), [&] { guide = channel().getGuidResponse()[2].asText(); });
    channel().sociatyRequest(call("getMyClub"), [&] { guild = channel().getSociatyResponse()[2].asText(); });
    channel().fightRequest(call("fightBoss"), [&] { fight = channel().getFightResponse()[2].asText(); });
    // The strings start empty, so a filled one tells that its callback has run.
    ASSERT_TRUE(pumpUntil([&] { return !guide.empty() && !guild.empty() && !fight.empty(); }));
    // This text has a plain comma and a space where the guild text has a full-width comma; the
    // comparison is character by character.
    EXPECT_EQ(guide, "网络连接失败, 请稍后重试");
    EXPECT_EQ(guild, "网络连接失败，请稍后重试");
    EXPECT_EQ(fight, "网络连接失败，正在连接中...");
    EXPECT_TRUE(root->dialogs.empty());
}

TEST_F(ChannelTest, ErrorChannelGivesUpALostRequestAndGoesOn)
{
    server.script("report", ScriptedReply::dropped());
    server.script("report", ScriptedReply::withJson({1, {1}, {1, 0, 0, 0, "", 0}, 0}));
    // With no mail counted on the client, the mail flag of 1 checked below comes from the second
    // reply's block.
    ZUVOHaveMailNum = 0;
    std::vector<std::string> reads;
    for (int n : {1, 2}) {
        channel().errorRequest(call("report", {n}), [&, n] {
            auto r = channel().getErrorResponse();
            reads.push_back(std::to_string(n) + ":" + (r.succeeded() ? "ok" : r.message()));
        });
    }
    ASSERT_TRUE(pumpUntil([&] { return reads.size() == 2; }));
    EXPECT_EQ(reads, (std::vector<std::string>{"1:网络连接失败，请稍后重试", "2:ok"}));
    EXPECT_TRUE(root->dialogs.empty());
    EXPECT_EQ(channel().queueSize(Channel::Error), 0u);
    EXPECT_EQ(User::getInstance().mail, 1) << "a queued channel applies the status block";
    std::vector<std::string> params;
    for (const auto& r : server.requests())
        params.push_back(r.field("param"));
    // Each request went out once: the lost one was neither repeated nor offered to the player.
    EXPECT_EQ(params, (std::vector<std::string>{"[1]", "[2]"}));
}

TEST_F(ChannelTest, ErrorCallBackOffersARequestOnTheChannelOfItsKind)
{
    // No queued channel has kind 0 or 5: no dialog.
    channel().ErrorCallBack(0, call("x"), [] {});
    channel().ErrorCallBack(5, call("x"), [] {});
    EXPECT_TRUE(root->dialogs.empty());

    server.setRule("fight", ScriptedReply::withJson({1, {1, "won"}}));
    int calls = 0;
    std::string read;
    // Kind 2 is the farm queue, so the callback has to read the farm reply; kind 1, used in a
    // later test, is the common queue.
    channel().ErrorCallBack(2, call("fight", {9}), [&] {
        ++calls;
        read = channel().getFarmResponse()[2][2].asText();
    });
    ASSERT_EQ(root->dialogs.size(), 1u);
    const auto& dialog = root->dialogs[0];
    EXPECT_EQ(dialog.params.describe, ZUVOGetLanguage("ID3352"));
    ASSERT_TRUE(dialog.node && dialog.node->parent() == scene.get());
    EXPECT_EQ(dialog.node->getLocalZOrder(), 100002); // GUIDE_ZORDER + 3
    pumpFor(0.05);
    EXPECT_EQ(server.requestCount(), 0u) << "nothing is sent before the confirm";

    root->confirm(0);
    ASSERT_TRUE(pumpUntil([&] { return calls == 1; }));
    EXPECT_EQ(read, "won");
    EXPECT_EQ(server.requests().at(0).field("param"), "[9]");

    // Closing the offer sends nothing.
    channel().ErrorCallBack(2, call("fight", {10}), [&] { ++calls; });
    // Answered dialogs stay in the root's list, so the second offer has index 1.
    root->close(1);
    pumpFor(0.05);
    EXPECT_EQ(server.requestCount(), 1u);
    EXPECT_EQ(calls, 1);
}

TEST_F(ChannelTest, OfferedRequestGoesRightBehindTheOneInFlight)
{
    server.script("head", ScriptedReply::withJson({1, {1}}).after(0.15));
    server.setRule("offered", ScriptedReply::withJson({1, {1}}));
    server.setRule("behind", ScriptedReply::withJson({1, {1}}));
    std::vector<std::string> done;
    channel().commonRequest(call("head"), [&] { done.push_back("head"); });
    channel().commonRequest(call("behind"), [&] { done.push_back("behind"); });
    // Long enough for the head to be sent, and well short of its 0.15 second delay, so the offer
    // arrives while the head is in flight.
    pumpFor(0.02);
    channel().ErrorCallBack(1, call("offered"), [&] { done.push_back("offered"); });
    root->confirm(0);
    EXPECT_EQ(net::HttpClient::instance().pending(), 1u) << "only the head is in flight";
    ASSERT_TRUE(pumpUntil([&] { return done.size() == 3; }));
    // The confirmed request is put in behind the head and before the one already waiting. It must
    // not take the head's place, as the head's reply is still to come.
    EXPECT_EQ(done, (std::vector<std::string>{"head", "offered", "behind"}));
    EXPECT_EQ(funcsSeen(), (std::vector<std::string>{"head", "offered", "behind"}));
}

TEST_F(ChannelTest, SupersededSingleRequestReadsItsOwnReply)
{
    server.script("getMyClub", ScriptedReply::withJson({1, "earlier"}).after(0.2));
    server.script("getMyClub", ScriptedReply::withJson({1, "later"}));
    std::vector<std::string> reads;
    channel().sociatyRequest(call("getMyClub"), [&] { reads.push_back("1:" + channel().getSociatyResponse()[2].asText()); });
    // Lets the first request reach the server first and take the slow reply; the second then takes
    // the quick one.
    pumpFor(0.02);
    channel().sociatyRequest(call("getMyClub"), [&] { reads.push_back("2:" + channel().getSociatyResponse()[2].asText()); });
    ASSERT_TRUE(pumpUntil([&] { return reads.size() == 2; }));
    // The later request finishes first, yet the earlier callback still reads "earlier": a reply
    // belongs to its request, not to whichever came in last on the channel.
    EXPECT_EQ(reads, (std::vector<std::string>{"2:later", "1:earlier"}));
}

TEST_F(ChannelTest, LogLinesMaskTheLoginKeyAndTheAccountLogin)
{
    server.script("getBag", ScriptedReply::withJson({1, {1}}));
    server.script("loginAccount1", ScriptedReply::withJson({1, {1, "tok-en"}}));
    int done = 0;
    testing::internal::CaptureStdout();
    channel().commonRequest(call("getBag"), [&] { ++done; });
    channel().commonRequest({{"cmd", "g"}, {"func", "loginAccount1"}, {"param", R"(["acct","pw-secret"])"}}, [&] { ++done; });
    // The result is kept and checked only after the capture has ended; a failing ASSERT here would
    // leave the test with stdout still captured.
    bool finished = pumpUntil([&] { return done == 2; });
    std::string log = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(finished);
    EXPECT_NE(log.find("=getBag/requestData=:cmd=c&func=getBag&param=%5B%5D&uid=1001&uidkey=******&ver=2.0.2"),
              std::string::npos)
        << log;
    EXPECT_NE(log.find("=getBag/responseData=:[1,[1]]"), std::string::npos) << log;
    // For the account login the whole line is masked, both ways, because the password sits inside
    // param and the token inside the reply. Other requests lose only the uidkey value.
    EXPECT_NE(log.find("=loginAccount1/requestData=:******"), std::string::npos) << log;
    EXPECT_NE(log.find("=loginAccount1/responseData=:******"), std::string::npos) << log;
    for (const char* secret : {"k3y", "pw-secret", "tok-en"})
        EXPECT_EQ(log.find(secret), std::string::npos) << secret;
}

TEST_F(ChannelTest, MalformedRepliesReachTheTrapAndTheLoopGoesOn)
{
    showRoot(true);
    // Each reply breaks the read of [2][3]["eid"] in its own way: no second element, no third
    // element, an eid that is not a number, and no list at all.
    const json replies[] = {{1}, {1, {1, "x"}}, {1, {1, "x", {{"eid", "abc"}}}}, "text"};
    int handled = 0;
    testing::internal::CaptureStdout();
    for (const auto& reply : replies) {
        server.script("upEquip", ScriptedReply::withJson(reply));
        channel().commonRequest(call("upEquip"), [&] {
            ++handled;
            auto r = channel().getCommonResponse();
            // Set before the read that fails, so that finding it false at the end proves the
            // overlay was removed on the way out of the error.
            root->loading = true;
            (void)r[2][3]["eid"].asInt(); // the handler needs the piece's id
            // Reached only if the read above returned; it is expected to throw out of the callback
            // and be caught by the code that called it.
            ADD_FAILURE() << "a malformed reply was read";
        });
    }
    bool finished = pumpUntil([&] { return handled == 4; });
    // The loop still runs: a scheduled callback and a later request go on.
    bool ticked = false;
    scene->scheduleOnce([&](float) { ticked = true; }, 0.05f, "after");
    server.script("getBag", ScriptedReply::withJson({1, {1, "ok"}}));
    std::string later;
    channel().commonRequest(call("getBag"), [&] { later = channel().getCommonResponse()[2][2].asText(); });
    // The second wait is skipped if the first failed, and again nothing is asserted before the
    // captured output is fetched.
    finished = finished && pumpUntil([&] { return ticked && !later.empty(); });
    std::string log = testing::internal::GetCapturedStdout();
    ASSERT_TRUE(finished);

    ASSERT_EQ(root->prompts.size(), 4u);
    for (const auto& p : root->prompts) {
        EXPECT_EQ(p.lines, std::vector<std::string>{"操作异常"});
        EXPECT_FLOAT_EQ(p.seconds, 1.5f);
    }
    EXPECT_FALSE(root->loading) << "the toast takes the loading overlay away";
    EXPECT_NE(log.find(std::string(40, '-')), std::string::npos);
    // The log names the place that was missing: for the reply [1] that is reply[2], counted from
    // 1.
    EXPECT_NE(log.find("reply[2]"), std::string::npos) << log;
    EXPECT_EQ(later, "ok");
}

} // namespace
