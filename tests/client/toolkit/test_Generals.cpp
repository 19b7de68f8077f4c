/*
 * Checks how the records of the role and the generals are stored, looked up and refreshed from the
 * server. The first group calls the model directly and checks that the list, the card array and
 * the lookup maps agree after each change. The second group runs real requests against a local
 * server with scripted replies, pumping the engine until they settle. Both watch the power toasts,
 * which compare the old zhanli with the new one, so the old record has to be in place before a
 * refresh.
 */
#include "Singleton/ZUVOGenerals.h"

#include "Network/ZUVORequest.h"
#include "Singleton/ZUVOData.h"
#include "ToolkitTestEnv.h"
#include "tools/localserver/GameServer.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

// Builds a record with the id as text and the picture index as a number. The power sits in the
// first object of ppppp, where the tests read it back.
json general(int64_t id, double power, int picindex = 10001)
{
    return {{"partnerid", std::to_string(id)}, {"mainp", "2"},          {"skill", "2001"},
            {"picindex", picindex},             {"ppppp", json::array({{{"zhanli", power}}, json::object()})}};
}

// Wraps the power as a role reply: outer status 1, then the body with its own status 1 and the
// figures in fourth place.
json roleReply(double power)
{
    return json::array({1, json::array({1, 0, 0, json::array({{{"zhanli", power}}, json::object()})})});
}

// A general's reply nests deeper than the role's: the record is the only entry of a list inside
// the body's fourth element.
json generalReply(const json& record)
{
    return json::array({1, json::array({1, "", 0, json::array({0, json::array({record})})})});
}

class GeneralsModelTest : public ToolkitTestEnv {};

TEST_F(GeneralsModelTest, StageSlots)
{
    // Level or vip alone is enough: level 30 or vip 2 gives two slots, level 50 or vip 4 gives
    // three. The rows with level 29 and 49 sit just below the level limits.
    struct Case {
        int level, vip, slots;
    } cases[] = {{1, 0, 1}, {29, 4, 3}, {50, 0, 3}, {30, 1, 2}, {29, 2, 2}, {49, 3, 2}, {10, 3, 2}};
    for (const auto& c : cases) {
        User::getInstance().ulv = c.level;
        User::getInstance().vip = c.vip;
        EXPECT_EQ(ZUVOGetWujiangweiNum(), c.slots) << c.level << " " << c.vip;
    }
}

TEST_F(GeneralsModelTest, StoreAndRemoveKeepEveryViewInStep)
{
    toolRoot->setLayer(ZUVO_MAINLAYER::EQUIPMENT_LAYER);
    ZUVO_Generals = json::array({general(5, 100), general(6, 50)});
    ZUVO_CardArray = json::array({general(5, 100)});
    ZUVOClassifyGenerals();

    ZUVOUpdateGeneralsInfo(general(5, 96.8));
    // An unknown id is added as a new general. It has no earlier power to compare with, so the
    // only toast expected below is the one for general 5.
    ZUVOUpdateGeneralsInfo(general(7, 10, 10023));
    EXPECT_EQ(ZUVO_Generals.size(), 3u);
    EXPECT_EQ(ZUVO_CardArray[0]["ppppp"][0]["zhanli"], 96.8);
    EXPECT_EQ(ZUVO_Generals_Partnerid.at(7), 2);
    EXPECT_EQ(ZUVO_Generals_Picture.at(7), 10023);
    // 96.8 - 100 rounded down is -4.
    EXPECT_EQ(toolRoot->powerToasts, (std::vector<std::pair<double, double>>{{100, -4}}));
    EXPECT_EQ(ZUVOGeneralsClassify(7)["picindex"], 10023);
    EXPECT_TRUE(ZUVOGeneralsClassify(8).is_null());
    ZUVOUpdateGeneralsInfo(general(8, 1, 10001));
    // Counts by picture index: generals 5, 6 and 8 have 10001, while 7 has 10023.
    EXPECT_EQ(ZUVOGetGeneralNumByQuality(10001), 3);

    ZUVODeleteGeneralsInfo(5);
    EXPECT_TRUE(ZUVOGeneralsClassify(5).is_null());
    EXPECT_TRUE(ZUVO_CardArray.empty());
    EXPECT_EQ(ZUVO_Generals_Partnerid.count(5), 0u);

    // No toast in a fight or at the tavern, nor for a change below 1.
    toolRoot->powerToasts.clear();
    toolRoot->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
    // The toast is held back but the record is still stored. The next update therefore compares
    // 80.6 with 80, and 0.6 rounds down to 0.
    ZUVOUpdateGeneralsInfo(general(6, 80));
    toolRoot->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    ZUVOUpdateGeneralsInfo(general(6, 80.6));
    EXPECT_TRUE(toolRoot->powerToasts.empty());
}

TEST_F(GeneralsModelTest, PreviewRecord)
{
    // The preview takes the given rarity and adds a quality of 0 and the design's picture index.
    // An id without a design gives null.
    json preview = ZUVOGetPartnerInfoByIdAndRare(1, 4);
    EXPECT_EQ(preview, (json{{"pid", 1}, {"rare", 4}, {"quality", 0}, {"picindex", 10001}}));
    EXPECT_TRUE(ZUVOGetPartnerInfoByIdAndRare(999, 4).is_null());
}

TEST_F(GeneralsModelTest, FirstRoleReplyIsOnlyStored)
{
    ZUVOshowTips(roleReply(50));
    EXPECT_EQ(Role, roleReply(50));
    EXPECT_TRUE(toolRoot->powerToasts.empty());
    // -0.5 rounds down to -1, so a small loss shows a toast where an equally small gain shows
    // none.
    ZUVOshowTips(roleReply(49.5));
    EXPECT_EQ(toolRoot->powerToasts, (std::vector<std::pair<double, double>>{{50, -1}}));
    EXPECT_EQ(Role, roleReply(50)); // the caller stores it
}

// Adds a running local server and sends the requests to it. Each test gets its own instance, so
// the request counts start at zero.
class GeneralsRefreshTest : public ToolkitTestEnv {
protected:
    void SetUp() override
    {
        ToolkitTestEnv::SetUp();
        // The server must run before its address is asked for on the next line.
        server.start();
        ZUVORequest::getInstance().setURL(server.gatewayUrl());
        listen({"refreshRole", "refreshGeneralInfor", "GeneralsFace", "refreshWujiangListView"});
        toolRoot->setLayer(ZUVO_MAINLAYER::EQUIPMENT_LAYER);
    }
    void TearDown() override
    {
        // The client side is taken down while the server still runs; only then does the server
        // stop.
        ToolkitTestEnv::TearDown();
        server.stop();
    }
    // Waits until the server has seen the given total of requests and the loading sign is gone.
    // The total counts from the start of the test, so a second refresh waits for 2. The short
    // extra pump lets late events arrive; a timeout skips it and returns false.
    bool settled(size_t requests)
    {
        return pumpUntil([&] { return server.requests().size() >= requests && !toolRoot->loading; }) &&
               (pumpFor(0.05), true);
    }
    localserver::GameServer server;
};

TEST_F(GeneralsRefreshTest, RoleRefreshStoresTheReplyAndShowsTheChange)
{
    Role = roleReply(100);
    server.script("setEquip", ScriptedReply::withJson(roleReply(130.7)));
    ZUVORefreshRoleInfoByNet();
    // The loading sign has to be up at once, before any pumping, as settled waits for it to
    // vanish.
    EXPECT_TRUE(toolRoot->loading);
    ASSERT_TRUE(settled(1));
    EXPECT_EQ(server.requests()[0].field("param"), R"(["0"])");
    EXPECT_EQ(Role, roleReply(130.7));
    EXPECT_DOUBLE_EQ(User::getInstance().zhanli, 130.7);
    EXPECT_EQ(toolRoot->powerToasts, (std::vector<std::pair<double, double>>{{100, 30}}));
    EXPECT_EQ(events, std::vector<std::string>{"refreshRole"});
    EXPECT_EQ(toolRoot->topBar.atkCalls, 1);

    // In a fight the figures change but no toast shows.
    toolRoot->setLayer(ZUVO_MAINLAYER::FIGHT_LAYER);
    server.script("setEquip", ScriptedReply::withJson(roleReply(150)));
    ZUVORefreshRoleInfoByNet();
    ASSERT_TRUE(settled(2));
    EXPECT_DOUBLE_EQ(User::getInstance().zhanli, 150);
    EXPECT_EQ(toolRoot->powerToasts.size(), 1u);
    EXPECT_EQ(toolRoot->topBar.atkCalls, 2);
}

TEST_F(GeneralsRefreshTest, ChainStopsAtTheFirstFailedReply)
{
    ZUVO_Generals = json::array({general(1, 10), general(2, 20), general(3, 30)});
    server.script("setPartnerEquip", ScriptedReply::withJson(generalReply(general(1, 11))));
    server.script("setPartnerEquip", ScriptedReply::withJson(json::array({1, json::array({0, "将领不存在"})})));
    // This reply is ready on purpose: if the chain wrongly went on, general 3 would change to 33
    // and the checks below would catch it.
    server.script("setPartnerEquip", ScriptedReply::withJson(generalReply(general(3, 33))));
    ZUVORefreshMoreGeneralsByNet({1, 2, 3});
    ASSERT_TRUE(settled(2));
    // Gives a stray third request time to show up before the count is checked.
    pumpFor(0.2);
    EXPECT_EQ(server.requests().size(), 2u);
    EXPECT_EQ(server.requests()[0].field("param"), R"([1,"0"])");
    EXPECT_EQ(ZUVOGeneralsClassify(1)["ppppp"][0]["zhanli"], 11);
    EXPECT_EQ(ZUVOGeneralsClassify(3)["ppppp"][0]["zhanli"], 30);
    // General 1 was stored, yet no refresh event was raised, because the chain did not reach its
    // end.
    EXPECT_TRUE(events.empty());
    ASSERT_FALSE(toolRoot->prompts.empty());
    EXPECT_EQ(toolRoot->prompts.back().lines, std::vector<std::string>{"将领不存在"});
}

TEST_F(GeneralsRefreshTest, OpenCardGetsOnlyTheFaceEvent)
{
    ZUVO_Generals = json::array({general(1, 10)});
    server.script("setPartnerEquip", ScriptedReply::withJson(generalReply(general(1, 12))));
    ZUVORefreshGeneralsByNet(1);
    ASSERT_TRUE(settled(1));
    EXPECT_EQ(events, (std::vector<std::string>{"refreshGeneralInfor", "GeneralsFace", "refreshWujiangListView"}));

    events.clear();
    // A child of the root with this tag counts as an open card. The refresh then leaves out
    // refreshGeneralInfor and raises the other two events.
    toolRoot->addChild(engine::Node::create(), 11, kGeneralCardTag);
    server.script("setPartnerEquip", ScriptedReply::withJson(generalReply(general(1, 14))));
    ZUVORefreshGeneralsByNet(1);
    ASSERT_TRUE(settled(2));
    EXPECT_EQ(events, (std::vector<std::string>{"GeneralsFace", "refreshWujiangListView"}));
}

TEST_F(GeneralsRefreshTest, RoleThenGeneralWithoutTheRoleToast)
{
    Role = roleReply(100);
    ZUVO_Generals = json::array({general(4, 10)});
    server.script("setEquip", ScriptedReply::withJson(roleReply(120)));
    server.script("setPartnerEquip", ScriptedReply::withJson(generalReply(general(4, 15))));
    ZUVORefreshGeneralsAndRoleByNet(4);
    ASSERT_TRUE(settled(2));
    EXPECT_EQ(server.requests()[0].func, "setEquip");
    EXPECT_EQ(server.requests()[1].func, "setPartnerEquip");
    // The role rose from 100 to 120 without a toast; only the general's rise from 10 to 15 shows.
    // The role's new power is stored all the same.
    EXPECT_EQ(toolRoot->powerToasts, (std::vector<std::pair<double, double>>{{10, 5}}));
    EXPECT_EQ(events.front(), "refreshRole");
    EXPECT_DOUBLE_EQ(User::getInstance().zhanli, 120);
}

} // namespace
