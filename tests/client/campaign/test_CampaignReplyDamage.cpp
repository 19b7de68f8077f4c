// Every campaign server function fed damaged replies: a refused call, a
// refused payload, a missing or wrongly typed payload, an unreadable body,
// an HTTP error, and a granted payload lacking what the screen reads. Each
// leaves a prompt, takes the loading overlay away and changes nothing the
// screens keep.
#include "CampaignTestEnv.h"

#include "Layer/CampaignLayer/ChangeMapLayer.h"
#include "Configures/DesignTables.h"
#include "Layer/ChapterRewardLayer/ChapterRewardLayer.h"
#include "Singleton/ZUVOItems.h"
#include "ui/ScrollView.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

// One way a server reply can be broken, with the prompt it must lead to. For each entry feed()
// puts the player back to the sample state, scripts the reply, runs the trigger and compares
// snapshots taken before and after. The last test turns this round: well-formed replies with
// unknown ids must be credited. The screens work on the global User record and item lists, so
// every run depends on that reset.
struct Damage {
    const char* name;
    ScriptedReply reply;
    std::string prompt;  // the prompt's text, or "*" for any
};

// A refusal that says nothing readable shows the bad-reply text.
const std::string kBadReply = "服务器返回异常，请稍后重试";

std::vector<Damage> commonDamage()
{
    // The call has a status and the payload inside it has another, so a refusal can come from
    // either level: {0, text} refuses the call, reply({0, text}) the payload. A payload status of
    // "yes" counts as a refusal too, which is why its message "x" is the prompt.
    return {
        {"refused call", ScriptedReply::withJson({0, "服务器维护中"}), "服务器维护中"},
        {"refused payload", ScriptedReply::withJson(CampaignWorld::reply({0, "次数不足"})), "次数不足"},
        {"refused payload longer than any prompt", ScriptedReply::withJson(CampaignWorld::reply({0, kLongServerText})), "*"},
        {"refused payload without a message", ScriptedReply::withJson(CampaignWorld::reply({0})), kBadReply},
        {"no payload", ScriptedReply::withJson({1}), kBadReply},
        {"payload not a list", ScriptedReply::withJson(CampaignWorld::reply("x")), kBadReply},
        {"status of the wrong kind", ScriptedReply::withJson(CampaignWorld::reply({"yes", "x"})), "x"},
        {"message of the wrong kind", ScriptedReply::withJson(CampaignWorld::reply({0, {{"a", 1}}})), kBadReply},
        {"not JSON", ScriptedReply::withText("<html>oops</html>"), "*"},
        {"HTTP error", ScriptedReply::withText("busy", 503), "*"},
    };
}

// What the screens keep, to compare before and after.
json snapshot(MapCopy& map)
{
    const auto& u = User::getInstance();
    json attempts = json::array();
    // With eight stages to a chapter, 17 to 19 lie in chapter 3 and 9 in chapter 2. Asking for a
    // chapter without a record gives it a default entry and alters no other.
    for (int64_t stage : {17, 18, 19, 9})
        attempts.push_back({map.getBossTimesByMapId(stage), map.getBuyPrice(stage)});
    return {{"stars", u.mapStarData}, {"elite", u.ElitecData}, {"gift", u.giftData}, {"camp", u.tuntianData},
            {"ug", u.ug}, {"coin", u.ucoin}, {"exp", u.uexp}, {"elites", u.numberJinying}, {"pvb", u.pvb},
            {"pvbbuy", u.pvbbuy}, {"items", ZUVO_Item}, {"equip", ZUVO_Equipment}, {"attempts", attempts}};
}

class ReplyDamageTest : public CampaignScreenTest {
protected:
    // Runs trigger once per damage case with that reply scripted for func.
    void feed(const std::string& func, std::vector<Damage> cases, const std::function<void()>& prepare,
              const std::function<void()>& trigger)
    {
        for (auto& c : cases) {
            SCOPED_TRACE(func + ": " + c.name);
            // The reset has to come before prepare, which then sets the vip, food or screen the
            // case needs; the other way round it would wipe them.
            sample.samplePlayer();
            prepare();
            // Requests started by prepare must end before the reply is scripted. Otherwise one of
            // them could take that reply, or its effects could fall between the two snapshots.
            settle();
            root->prompts.clear();
            const json before = snapshot(*map());
            const size_t sent = sample.server.requestCount(func);
            sample.server.script(func, c.reply);
            trigger();
            // The count shows only that the server got the request, not that the client has read
            // the answer, hence the second wait for a prompt. A failed ASSERT leaves feed() and
            // drops its remaining cases, but the test goes on with the next feed().
            ASSERT_TRUE(until([&] { return sample.server.requestCount(func) > sent; })) << "not sent";
            ASSERT_TRUE(until([&] { return !root->prompts.empty(); }));
            settle();
            EXPECT_FALSE(root->loading);
            if (c.prompt != "*") {
                EXPECT_EQ(root->prompts.front().lines.at(0), c.prompt);
            }
            EXPECT_EQ(snapshot(*map()), before);
        }
    }
    static std::vector<Damage> with(std::vector<Damage> more)
    {
        auto all = commonDamage();
        for (auto& d : more)
            all.push_back(std::move(d));
        return all;
    }
    static Damage granted(const char* name, json payload)
    {
        // Both statuses are 1, so the reply passes as granted and fails only when its content is
        // read. That path has its own prompt, different from the bad-reply text.
        return {name, ScriptedReply::withJson(CampaignWorld::reply(std::move(payload))), "操作异常"};
    }
    // Needs a recorded dialog: with none, size() - 1 wraps round to the largest size_t. The newest
    // is taken because feed() clears the prompts but not the dialogs of earlier cases.
    void confirmLast() { confirm(root->dialogs.size() - 1); }
};

TEST_F(ReplyDamageTest, ChapterMapFunctions)
{
    openMap();
    feed("getPveInfo",
         with({granted("records not a list", {1, "x"}), granted("no records", {1})}),
         [] {}, [&] { map()->RequestMapStar(17, false); });
    // 2^63 = 9223372036854775808 is one more than a signed 64-bit integer can hold, and 1e300 is
    // far beyond it. Such a count must credit nothing, not a wrapped or cut-off amount.
    feed("getPveMapReward",
         with({granted("no pair", {1, json::array()}), granted("pair of texts", {1, {{"a", "b"}}}),
               granted("pair object without count", {1, {{{"itemid", 2}}}}),
               // Counts no count holds.
               granted("a count of 2^63", {1, {{2, "9223372036854775808"}}}),
               granted("a count of 1e300", {1, {{2, 1e300}}}),
               granted("a count of -1e300", {1, {{1, -1e300}}})}),
         [&] { map()->analyzeMapStarData(User::getInstance().mapStarData); },
         [&] { map()->RequestGetPveMapReward(1, 3); });
    // The first call only raises a dialog; the request goes out once it is confirmed. The vip
    // level is set in prepare because the reset before each case takes it back.
    feed("buyPvb", commonDamage(), [] { User::getInstance().vip = 1; },
         [&] {
             map()->resetBossTimesByMapId(19, false);
             confirmLast();
         });
    // In a complete log the sixth entry holds the equipment and the ninth the items. The last case
    // puts a text in the ninth place, so the reply must be refused although the entries before it
    // can be read.
    feed("pvbQuick",
         with({granted("result not a record", {1, "x"}), granted("no droplist", {1, json::object()}),
               granted("a short sweep entry", {1, {{"droplist", {{1, 2}}}, {"log", {1, 2, 3, 4, 5}}}}),
               granted("no totals", {1, {{"droplist", json::array()}, {"costfood", 5}}}),
               granted("items of the wrong kind",
                       {1, {{"droplist", json::array()}, {"log", {1, 0, 0, 5, 5, {0}, 0, 0, "x"}}}})}),
         [&] {
             User::getInstance().vip = 1;
             User::getInstance().tuntianData["foodcnt"] = "500";
             map()->setMapCopyId(17);
         },
         [&] { tap(ui::findByName(map()->stagePanel(), "btn_saodang")); });
    feed("buysoucai", commonDamage(), [] { User::getInstance().tuntianData["foodcnt"] = "0"; },
         [&] {
             map()->buyFood();
             confirmLast();
         });
}

TEST_F(ReplyDamageTest, EliteFunctions)
{
    campaignRoot->setLayer(ZUVO_MAINLAYER::ELITEC_LAYER);
    settle();
    feed("getjingyinginfo",
         with({granted("no list", {1}), granted("an empty list", {1, json::array()}),
               granted("counts of the wrong kind", {1, {{{"vipbuytimes", "x"}, {"challengetimes", 1}}}})}),
         [] {}, [&] { elite()->requestInfo(); });
    feed("buyPvjingying", with({granted("no record", {1}), granted("record without counts", {1, {{"curcopyid", ""}}})}),
         [] {},
         [&] {
             tap(ui::findByTag(elite(), 1001));
             confirmLast();
         });
    feed("quickpvjingying",
         with({granted("no fight", {1}), granted("fight without log", {1, json::object()}),
               granted("log without coins", {1, {{"log", {1, 2, 3, 4}}}}),
               granted("equipment not records", {1, {{"log", {1, 0, 0, 5, 5, {1, 7}, 0, 0, json::array()}}}})}),
         [&] {
             // Leaving for the hub unloads the elite screen, so coming back builds it anew from
             // the reset record. Jumping to the top brings the first button to where a tap at its
             // centre reaches it.
             campaignRoot->setLayer(ZUVO_MAINLAYER::ZHENG_ZHAN);
             campaignRoot->setLayer(ZUVO_MAINLAYER::ELITEC_LAYER);
             settle();
             elite()->slotList()->jumpToTop();
         },
         [&] { tap(elite()->buttons().at(0)); });
}

TEST_F(ReplyDamageTest, ChapterRewardAndStageSwitchFunctions)
{
    engine::Ptr<ChapterRewardLayer> popup;
    // A complete reply has the rewards second and the new record third, ending in a pair such as
    // {"9", "1"}. The equipment and count cases keep that pair whole, so their failure comes from
    // the rewards alone.
    feed("getGiftNew",
         with({granted("no rewards", {1}), granted("no new record", {1, json::array()}),
               granted("record not a pair", {1, json::array(), {1, 0, 0, 0, 0, 0, 0, "x"}}),
               granted("equipment not a record", {1, {{{"itemid", 6}, {"count", 3}}}, {1, 0, 0, 0, 0, 0, 0, {"9", "1"}}}),
               granted("count of the wrong kind", {1, {{{"itemid", 2}, {"count", "many"}}}, {1, 0, 0, 0, 0, 0, 0, {"9", "1"}}}),
               granted("count of 2^63", {1, {{{"itemid", 2}, {"count", "9223372036854775808"}}}, {1, 0, 0, 0, 0, 0, 0, {"9", "1"}}}),
               granted("count of -1e300", {1, {{{"itemid", 1}, {"count", -1e300}}}, {1, 0, 0, 0, 0, 0, 0, {"9", "1"}}})}),
         [&] {
             // popup lives outside feed() and outlasts a case, so the last one is removed before
             // its replacement joins the root.
             if (popup)
                 popup->removeFromParent();
             popup = ChapterRewardLayer::create();
             root->addChild(popup, ChapterRewardLayer::kZOrder);
         },
         [&] { popup->claim(9); });

    popup->removeFromParent();
    auto panel = ChangeMapLayer::create();
    root->addChild(panel, 1);
    panel->setLayer();
    feed("buyPvb", commonDamage(), [] { User::getInstance().vip = 1; },
         [&] {
             tap(ui::findByTag(panel, ChangeMapLayer::BuyButtonTag));
             confirmLast();
         });
}

} // namespace

namespace {

// Granted replies naming ids the tables lack (a chapter, items, equipment
// and elite copies the design tables do not hold) are taken in as the
// server sent them: the player is credited, the screens draw what they
// know, no failure prompt, the overlay lifted.
TEST_F(ReplyDamageTest, GrantedRepliesNamingIdsTheTablesLackAreTakenIn)
{
    const int64_t unknownItem = 88888;
    // If a table came to hold one of these ids, the checks below would pass without proving
    // anything, so the test stops here instead.
    ASSERT_EQ(configures::designRow("cfg_item", unknownItem), nullptr);
    ASSERT_EQ(configures::designRow("cfg_equip", int64_t{99999}), nullptr);
    ASSERT_EQ(configures::designRow("cfg_zhangjie", int64_t{99}), nullptr);
    ASSERT_EQ(configures::designRow("cfg_jingying", int64_t{9999}), nullptr);
    // The record carries its own name, which lets the sweep dialog name a piece whose ceid has no
    // table row.
    const json piece = {{"eid", "900999"}, {"ceid", "99999"}, {"ename", "无名之剑"}, {"etype", 1}, {"star", 0}, {"lv", 7}, {"euser", 0}};
    struct Call {
        const char* func;
        json payload;
        std::function<void()> prepare, trigger, check;
    };
    const auto none = [] {};
    double held = 0;  // the unknown item's count before the call
    // held is captured by reference and set again after each prepare, so the difference counts
    // what the current call brought.
    auto gained = [&] { return ZUVOItemCount(unknownItem) - held; };
    engine::Ptr<ChapterRewardLayer> popup;
    auto& user = User::getInstance();
    const Call calls[] = {
        {"getPveInfo", {}, none, [&] { map()->RequestMapStar(17, false); },
         [&] {
             ASSERT_EQ(user.mapStarData.size(), 4u);
             EXPECT_EQ(user.mapStarData.back()["id"], "99");
             EXPECT_EQ(map()->getBossTimesByMapId(17), 10);
         }},
        {"getPveMapReward", {1, {{unknownItem, 2}}}, [&] { map()->analyzeMapStarData(user.mapStarData); },
         [&] { map()->RequestGetPveMapReward(1, 3); }, [&] { EXPECT_EQ(gained(), 2); }},
        {"pvbQuick",
         {1, {{"droplist", {{1, 10, 20, {{{"itemid", "88888"}, {"count", 1}}}, {{{"ceid", "99999"}}}}}},
              {"log", {1, json::array(), json::array(), 20, 10, {0, piece}, 0, 0, {{{"itemid", "88888"}, {"count", 1}}}}},
              {"costfood", 70}}},
         [&] {
             user.vip = 1;
             user.tuntianData["foodcnt"] = "500";
             map()->setMapCopyId(17);
         },
         [&] { tap(ui::findByName(map()->stagePanel(), "btn_saodang")); },
         [&] {
             // The item stands with count 1 in the droplist and again in the log's totals. A gain
             // of 1 shows that it is credited once, not twice.
             EXPECT_EQ(gained(), 1);
             EXPECT_EQ(ZUVO_Equipment.back()["ceid"], "99999");
             EXPECT_NE(root->getChildByName("lay_Reward_0"), nullptr);
         }},
        {"getGiftNew", {1, {{{"itemid", unknownItem}, {"count", 3}}}, {1, 0, 0, 0, 0, 0, 0, {"9", "1"}}},
         [&] {
             popup = ChapterRewardLayer::create();
             root->addChild(popup, ChapterRewardLayer::kZOrder);
         },
         [&] { popup->claim(9); }, [&] { EXPECT_EQ(gained(), 3); }},
        {"getjingyinginfo", {1, {{{"curcopyid", "16|3,99|9999"}, {"vipbuytimes", "0"}, {"challengetimes", "5"}}}},
         [&] { campaignRoot->setLayer(ZUVO_MAINLAYER::ELITEC_LAYER); }, [&] { elite()->requestInfo(); },
         [&] {
             EXPECT_EQ(elite()->attemptsLeft(), 5);
             EXPECT_EQ(user.ElitecData[0]["curcopyid"], "16|3,99|9999");
         }},
        {"quickpvjingying",
         {1, {{"type", "jingying"}, {"battletime", 0}, {"costfood", 100},
              {"log", {1, json::array(), json::array(), 5, 5, {1, piece}, 0, 0, {{{"itemid", "88888"}, {"count", 2}}}}}}},
         [&] {
             campaignRoot->setLayer(ZUVO_MAINLAYER::ELITEC_LAYER);
             settle();
             elite()->slotList()->jumpToTop();
         },
         [&] { tap(elite()->buttons().at(0)); },
         [&] {
             EXPECT_EQ(gained(), 2);
             EXPECT_EQ(ZUVO_Equipment.back()["ceid"], "99999");
             ASSERT_FALSE(root->dialogs.empty());
             EXPECT_NE(root->dialogs.back().params.describe.find("无名之剑"), std::string::npos);
         }},
    };
    for (const auto& call : calls) {
        SCOPED_TRACE(call.func);
        sample.samplePlayer();
        // Showing the map unloads the elite screen if the previous call left it open, so every
        // call starts from the same screen.
        openMap();
        settle();
        call.prepare();
        settle();
        root->prompts.clear();
        root->dialogs.clear();
        held = ZUVOItemCount(unknownItem);
        json payload = call.payload;
        // This payload is built here because it needs the rows samplePlayer() has just restored:
        // three sample records plus a copy of the first under id 99 make the four that the check
        // expects.
        if (std::string(call.func) == "getPveInfo") {
            json rows = user.mapStarData;
            json stranger = rows.at(0);
            stranger["id"] = "99";
            rows.push_back(stranger);
            payload = {1, rows};
        }
        const size_t sent = sample.server.requestCount(call.func);
        sample.script(call.func, CampaignWorld::reply(payload));
        call.trigger();
        ASSERT_TRUE(until([&] { return sample.server.requestCount(call.func) > sent; })) << "not sent";
        // The frames in between let the effects of the reply run, and the second settle waits for
        // any request they start.
        settle();
        frames(5);
        settle();
        EXPECT_FALSE(root->loading);
        // Only the failure text is ruled out; a granted call may show other prompts.
        for (const auto& p : root->prompts)
            EXPECT_NE(p.lines.at(0), "操作异常");
        call.check();
        // Of these calls only getGiftNew fills popup. Setting it back to null keeps later rounds
        // from removing it again.
        if (popup) {
            popup->removeFromParent();
            popup = nullptr;
        }
        // The sweep result covers the screens until closed.
        if (auto result = root->getChildByName("lay_Reward_0"))
            result->removeFromParent();
    }
}

} // namespace
