/*
 * Tests the local game and chat servers from the client's side, over real connections made with
 * the project's HttpClient and WebSocket. The game server answers from a World, either the small
 * sample below or the shipped file, and call() turns one form post into a decoded reply. The chat
 * tests connect several ChatClients, which log in once their socket opens and collect the frames
 * they get. In both, a test sends something and then pumps until the answer it needs has come.
 */
#include "net/HttpClient.h"
#include "net/UrlEncoding.h"
#include "net/WebSocket.h"
#include "tests/net/Pump.h"
#include "tools/localserver/ChatServer.h"
#include "tools/localserver/GameServer.h"
#include "tools/localserver/World.h"
#include "engine/base/SourceRoot.h"

#include <gtest/gtest.h>

#include <fstream>
#include <optional>

using localserver::ChatServer;
using localserver::GameServer;
using localserver::ScriptedReply;
using localserver::World;
using nettest::pumpUntil;
using nlohmann::json;

namespace {

// Numbers appear both plain and as strings, as in ids 1 and "2". The first server has no addresses
// and the second has its own, so both ways of filling the list are covered. The password holds &
// and =, which would split the form if left unencoded.
const char* sampleWorld = R"({
  "servers": [{"id": 1, "name": "一区", "state": 1},
              {"id": "2", "name": "二区", "state": "2", "url": "http://127.0.0.2:8/", "chatserver": "127.0.0.2:9"}],
  "accounts": [{"account": "dev", "password": "pw&=", "uid": 501, "uidkey": "k501"}],
  "player": {"uname": "甲", "ulv": "3", "ujob": "1"},
  "blackShop": {"doublecoin": "0"},
  "statusBlock": [1, 2, 0, 0, "3,0,1", 1],
  "replies": {"getMainTaskGiftInfo": [1, "3,0,1"]}
})";

// Posts the fields to the gateway and returns the decoded reply.
json call(const std::string& url, const net::FormFields& fields)
{
    std::optional<net::HttpResponse> got;
    net::HttpClient::instance().post(url, net::formatFormBody(fields), 2.0, [&](const net::HttpResponse& r) { got = r; });
    EXPECT_TRUE(pumpUntil([&] { return got.has_value(); }));
    // Without a 200 reply the result is a JSON null, which the callers' is_array checks turn into
    // a test failure.
    if (!got || got->status != 200)
        return nullptr;
    // With exceptions switched off, a body that is not JSON gives a discarded value, which is no
    // array either, instead of throwing out of the test.
    return json::parse(got->body, nullptr, false);
}

// The braces at the call sites build a JSON array: {"local", "dev", "pw"} is sent as
// ["local","dev","pw"].
std::string param(const json& array) { return array.dump(); }

class WorldGameServerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The server has to be started first, since its base URL contains the port chosen here and
        // is handed to the handlers below.
        server.start(0);
        localserver::installWorldHandlers(server, std::make_shared<World>(json::parse(sampleWorld)),
            {server.baseUrl(), "127.0.0.1:4321"});
    }
    GameServer server;
};

TEST_F(WorldGameServerTest, ServerListPointsAtTheLocalServers)
{
    json reply = call(server.serverListUrl(), {{"cmd", "g"}, {"func", "getServerList"}, {"platform", "vemo"}, {"ver", "1"}});
    ASSERT_TRUE(reply.is_array());
    EXPECT_EQ(reply[0], 1);
    ASSERT_EQ(reply[1].size(), 2u);
    // The whole entry is compared, so both missing addresses must be filled in and nothing else
    // added or changed.
    EXPECT_EQ(reply[1][0], json({{"id", 1}, {"name", "一区"}, {"state", 1}, {"url", server.baseUrl()},
                                  {"chatserver", "127.0.0.1:4321"}}));
    EXPECT_EQ(reply[1][1]["url"], "http://127.0.0.2:8/"); // a given address stays
    EXPECT_EQ(reply[1][1]["chatserver"], "127.0.0.2:9");
    EXPECT_EQ(server.requests().at(0).field("platform"), "vemo");
}

TEST_F(WorldGameServerTest, AnswersInTheDocumentedForms)
{
    const std::string url = server.gatewayUrl();
    struct Case {
        const char* name;
        net::FormFields fields;
        json expected; // compared element by element up to its size
    };
    // The outer number tells whether the call was handled, the inner one whether it was granted: a
    // wrong password gives [1,[0,message]], an unreadable param a leading 0. The wrong password
    // "pw" is also what would be left of "pw&=" if it were cut at the separator.
    const std::vector<Case> cases = {
        {"account exchange", {{"cmd", "g"}, {"func", "loginAccount1"}, {"param", param({"local", "dev", "pw&="})}},
            {1, {1, 501, "k501"}}},
        {"wrong password", {{"cmd", "g"}, {"func", "loginAccount1"}, {"param", param({"local", "dev", "pw"})}},
            {1, {0, "账号或密码错误"}}},
        {"unreadable param", {{"cmd", "g"}, {"func", "loginAccount1"}, {"param", "[not json"}}, {0}},
        {"login", {{"cmd", "c"}, {"func", "login"}, {"param", "[0]"}, {"uid", "501"}, {"uidkey", "k501"}},
            {1, {1, "", {{"uname", "甲"}, {"ulv", "3"}, {"ujob", "1"}, {"uid", 501}}, {1, {{"doublecoin", "0"}}}},
                {1, 2, 0, 0, "3,0,1", 1}}},
        {"login with a stale key", {{"cmd", "c"}, {"func", "login"}, {"uid", "501"}, {"uidkey", "old"}},
            {1, {0, "登录已失效，请重新登录"}}},
        {"fixed reply", {{"cmd", "c"}, {"func", "getMainTaskGiftInfo"}, {"param", "[]"}},
            {1, {1, "3,0,1"}, {1, 2, 0, 0, "3,0,1", 1}}},
        {"unknown function", {{"cmd", "c"}, {"func", "noSuchThing"}}, {0, "未知的服务器函数 noSuchThing"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json reply = call(url, c.fields);
        ASSERT_TRUE(reply.is_array());
        // The size is checked first because the loop indexes the reply. An expected {0} compares
        // just the leading element, and the fixed reply's three leave the changing server time
        // uncompared.
        ASSERT_GE(reply.size(), c.expected.size());
        for (size_t i = 0; i < c.expected.size(); ++i)
            EXPECT_EQ(reply[i], c.expected[i]) << "element " << i;
        // A reply with more than two elements carries the status block, and then the server time
        // must follow it.
        if (reply[0] == 1 && reply.size() > 2) {
            EXPECT_EQ(reply.size(), 4u); // payload, status block, server time
        }
    }
}

TEST_F(WorldGameServerTest, ScriptsComeBeforeRulesBeforeHandlers)
{
    // The two scripted replies are used up in the order they were queued, one per request. The
    // rule then answers as often as it is asked, here twice.
    server.script("getMainTaskGiftInfo", ScriptedReply::withJson({"first"}));
    server.script("getMainTaskGiftInfo", ScriptedReply::withJson({"second"}));
    server.setRule("getMainTaskGiftInfo", ScriptedReply::withJson({"rule"}));
    const net::FormFields fields = {{"func", "getMainTaskGiftInfo"}};
    EXPECT_EQ(call(server.gatewayUrl(), fields), json({"first"}));
    EXPECT_EQ(call(server.gatewayUrl(), fields), json({"second"}));
    EXPECT_EQ(call(server.gatewayUrl(), fields), json({"rule"}));
    EXPECT_EQ(call(server.gatewayUrl(), fields), json({"rule"}));
    // This removes the rule as well as the scripts, so the last call gets the world's own fixed
    // reply again.
    server.clearScripts();
    EXPECT_EQ(call(server.gatewayUrl(), fields).at(1), json({1, "3,0,1"}));
}

TEST_F(WorldGameServerTest, RequestsReadBackByFunction)
{
    // The replies are ignored; these calls only fill the server's record of requests, the last one
    // without a function name.
    call(server.gatewayUrl(), {{"func", "getUinfo"}, {"param", "[1]"}});
    call(server.gatewayUrl(), {{"func", "getMainTaskGiftInfo"}});
    call(server.gatewayUrl(), {{"func", "getUinfo"}, {"param", "[2]"}});
    call(server.gatewayUrl(), {{"param", "[3]"}});
    auto uinfo = server.requests("getUinfo");
    ASSERT_EQ(uinfo.size(), 2u);
    EXPECT_EQ(uinfo[0].field("param"), "[1]");
    EXPECT_EQ(uinfo[1].field("param"), "[2]");
    EXPECT_EQ(server.requestCount("getUinfo"), 2u);
    EXPECT_EQ(server.requestCount("getMainTaskGiftInfo"), 1u);
    // Function names are compared with their case.
    EXPECT_EQ(server.requestCount("getuinfo"), 0u);
    EXPECT_EQ(server.requestCount(""), 1u); // a request without a function
    // Without an argument all requests count, 2 + 1 + 1 = 4, whereas the empty name above picks
    // only those that named no function.
    EXPECT_EQ(server.requestCount(), 4u);
}

TEST(WorldFileTest, ShippedWorldServesItsFirstAccount)
{
    auto world = World::load(std::string(engine::sourceRoot()) + "/res/server/world.json");
    GameServer server;
    server.start(0);
    localserver::installWorldHandlers(server, world, {server.baseUrl(), "127.0.0.1:1"});
    json list = call(server.serverListUrl(), {{"cmd", "g"}, {"func", "getServerList"}});
    ASSERT_TRUE(list.is_array());
    EXPECT_EQ(list[0], 1);
    EXPECT_FALSE(list[1].empty());

    // The credentials are read from the world itself, so the test holds whichever account comes
    // first in the file.
    json account = world->get("accounts").at(0);
    json exchange = call(server.gatewayUrl(), {{"cmd", "g"}, {"func", "loginAccount1"},
        {"param", param({"local", account["account"], account["password"]})}});
    ASSERT_TRUE(exchange.is_array());
    // This must stop the test on failure: a refused exchange holds a message in place of the uid
    // and has no key to read below.
    ASSERT_EQ(exchange[1][0], 1);
    // The uid and key from the exchange are what login accepts. dump() writes a numeric uid as
    // bare digits, 501 as "501", but would put quotes around the key, so that is read as a string.
    json login = call(server.gatewayUrl(), {{"cmd", "c"}, {"func", "login"}, {"param", "[0]"},
        {"uid", exchange[1][1].dump()}, {"uidkey", exchange[1][2].get<std::string>()}});
    ASSERT_TRUE(login.is_array());
    EXPECT_EQ(login[1][0], 1);
    EXPECT_TRUE(login[1][2].contains("ujob"));
    EXPECT_FALSE(world->chatOptions().broadcasts.empty());
    EXPECT_THROW(World::load("/nonexistent/world.json"), std::runtime_error);
}

// A sample player's experience lies in the band of its level: below it, the
// first experience gained would carry the player to the level the band holds,
// up to the cap.
TEST(WorldFileTest, EverySamplePlayersExperienceFitsItsLevel)
{
    const std::string root = engine::sourceRoot();
    std::ifstream worldFile(root + "/res/server/world.json"), levelsFile(root + "/res/config/cfg_userlv.json");
    const json world = json::parse(worldFile), levels = json::parse(levelsFile);
    // Accepts a number or a string of digits, so "3" and 3 both give 3.
    auto text = [](const json& v) { return v.is_string() ? std::stoll(v.get<std::string>()) : v.get<long long>(); };
    for (size_t i = 0; i < world["accounts"].size(); ++i) {
        json player = world["player"];
        // An account's own player entries replace the shared ones key by key, and the rest stay.
        // An account without any is checked with the shared player as it is.
        player.update(world["accounts"][i].value("player", json::object()));
        // Levels are looked up by string key. A level given as 3 becomes "3", while dump() on the
        // string "3" would keep its quotes and match no key.
        const std::string level = player["ulv"].is_string() ? player["ulv"].get<std::string>() : player["ulv"].dump();
        // This has to stop the test, because levels is const and operator[] on a const json must
        // not be given a missing key.
        ASSERT_TRUE(levels.contains(level)) << "account " << i + 1;
        const long long exp = text(player["uexp"]);
        // The lower bound belongs to the level and the upper one does not: in a band from 100 to
        // 250, 100 fits and 250 fails.
        EXPECT_LE(text(levels[level]["allexp"]), exp) << "account " << i + 1 << " at level " << level;
        EXPECT_LT(exp, text(levels[level]["maxexp"])) << "account " << i + 1 << " at level " << level;
    }
}

// A chat client that logs in and keeps the frames it got, decoded.
struct ChatClient {
    std::shared_ptr<net::WebSocket> socket = net::WebSocket::create();
    std::vector<json> got;

    ChatClient(const std::string& url, json login)
    {
        // The handlers are set before open so that no event is missed, and the login frame is
        // copied because the parameter ends with the constructor. They also hold this, so a client
        // must stay where it was built while its socket can still call them.
        socket->onOpen = [this, login] { socket->send(login.dump()); };
        socket->onMessage = [this](const std::string& text) { got.push_back(json::parse(text)); };
        socket->open(url);
    }

    // The frames of one type.
    std::vector<json> of(const std::string& type) const
    {
        // The frames are copied, so the result stays valid when later frames make got grow.
        std::vector<json> out;
        for (const auto& f : got)
            if (f.value("type", "") == type)
                out.push_back(f);
        return out;
    }
};

// The cid is the guild that guild lines go by: two clients below share 9, and the third logs in
// with 0.
json loginFrame(int uid, const std::string& name, int cid)
{
    return {{"type", "login"}, {"sid", 1}, {"uid", uid}, {"token", "t"}, {"uname", name},
        {"uinfo", {{"ujob", 1}, {"vip", 2}, {"title", 3}}}, {"cid", cid}};
}

TEST(WorldChatServerTest, LinesReachTheirChannelAndTheOfflineList)
{
    ChatServer server;
    // The list of broadcasts is empty, so the say frames counted below are just the lines this
    // test sends.
    server.enableWorld({0, 0, {}, 20});
    server.start(0);
    ChatClient a(server.url(), loginFrame(1, "甲 乙", 9));
    ChatClient b(server.url(), loginFrame(2, "丙", 9));
    ChatClient c(server.url(), loginFrame(3, "丁", 0));
    // All three must be logged in before anything is said, or a late client could miss the first
    // line.
    ASSERT_TRUE(pumpUntil([&] { return a.of("login").size() + b.of("login").size() + c.of("login").size() == 3; }));

    a.socket->send(json({{"type", "say"}, {"to_channel", "w"}, {"to_uid", 0}, {"content", "大家好 & 100%+"}}).dump());
    ASSERT_TRUE(pumpUntil([&] { return a.of("say").size() == 1 && b.of("say").size() == 1 && c.of("say").size() == 1; }));
    json line = c.of("say")[0];
    EXPECT_EQ(line["from_uid"], 1);
    EXPECT_EQ(line["from_utype"], "player");
    // The name went out plain in the login frame and comes back percent-encoded. It is checked
    // decoded and also in the exact form that percentEncode writes.
    EXPECT_EQ(net::percentDecode(line["from_uname"].get<std::string>()), "甲 乙");
    EXPECT_EQ(line["from_uname"], net::percentEncode("甲 乙"));
    EXPECT_EQ(net::percentDecode(line["content"].get<std::string>()), "大家好 & 100%+");
    EXPECT_EQ(line["from_uinfo"]["vip"], 2);

    // A guild line reaches the guild only.
    a.socket->send(json({{"type", "say"}, {"to_channel", "c"}, {"to_uid", 9}, {"content", "帮会"}}).dump());
    ASSERT_TRUE(pumpUntil([&] { return b.of("say").size() == 2; }));
    // The request goes out only after the guild line has reached b. Frames arrive in order on a
    // connection, so a guild line wrongly sent to c would be there before this answer, and its say
    // count would no longer be 1.
    c.socket->send(json({{"type", "getofflinemessage"}, {"to_channel", "w"}, {"to_uid", 0}, {"page", 1}, {"pagesize", 20}}).dump());
    ASSERT_TRUE(pumpUntil([&] { return !c.of("getofflinemessage").empty(); }));
    EXPECT_EQ(c.of("say").size(), 1u);
    json offline = c.of("getofflinemessage")[0]["data"];
    // Two lines were said, but the list for channel w holds one: the guild line stays out of it.
    ASSERT_EQ(offline.size(), 1u);
    EXPECT_EQ(offline[0]["content"], line["content"]);
}

TEST(WorldChatServerTest, SendsPingsAndSystemBroadcasts)
{
    // One broadcast is a list of segments, here a single one, and enableWorld takes a list of such
    // broadcasts.
    json segments = json::array({json::array({"公告", 22, "rgb(255,0,0)"})});
    ChatServer server;
    server.enableWorld({0.05, 0.05, {segments}, 20});
    server.start(0);
    ChatClient a(server.url(), loginFrame(1, "甲", 0));
    // The client says nothing itself, so the first say frame it gets must be the broadcast.
    ASSERT_TRUE(pumpUntil([&] { return !a.of("ping").empty() && !a.of("say").empty(); }));
    json line = a.of("say")[0];
    EXPECT_EQ(line["from_utype"], "system");
    // The segments travel as JSON text that is then percent-encoded, so they are decoded first and
    // parsed second. Comparing the parsed values leaves the spacing of the text out of it.
    EXPECT_EQ(json::parse(net::percentDecode(line["content"].get<std::string>())), segments);
}

} // namespace
