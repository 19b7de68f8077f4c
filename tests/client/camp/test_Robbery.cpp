// A robbery from the camp panel: the robuser request and its refused or
// damaged replies, fights naming what the tables lack, the defender's camp
// while the playback runs, the way back with or without the target map,
// and the map's paid refresh with its damaged replies.
#include "CampTestEnv.h"

#include "Layer/PlunderLayer/LueDuoListLayer.h"
#include "Layer/PlunderLayer/LueDuoLogLayer.h"
#include "Layer/PlunderLayer/PlunderLayer.h"
#include "Layer/PlunderLayer/QiangjieCountLayer.h"
#include "Layer/ScreenRegistry.h"
#include "Singleton/Services/CampService.h"
#include "Singleton/ZUVOEventNames.h"
#include "Singleton/ZUVOServices.h"
#include "ui/Find.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"

// Declared by hand, so its parameter list must match the definition or the test program does not
// link.
void registerCampFamily(ScreenRegistry& registry);

namespace {

using nlohmann::json;
using P = PlunderMainLayer;

// The defender: barrack 1 built with a garrison count written "07",
// barrack 2 being upgraded, 2400.9 power.
json defender()
{
    // Numbers and number texts are mixed on purpose, since both forms must be drawn. Level 14
    // differs from the player's own Lv.0, so the level label tells whose camp is on screen, and
    // 2400.9 has to appear as 2400, cut and not rounded.
    return {{"rlv", 14},          {"allpar", "7"},        {"allzhanli", 2400.9}, {"cupnums", 230},
            {"buildinglv1", 3},   {"buildingup1", 0},     {"buildingup1par", "07"}, {"buildingup1zl", 900.6},
            {"buildinglv2", 1},   {"buildingup2", 1},     {"buildingup2par", 2}, {"buildingup2zl", 300},
            {"buildinglv3", 0},   {"buildingup3", 0},     {"buildingup3par", 0}, {"buildingup3zl", 0},
            {"buildinglv4", 0},   {"buildingup4", 0},     {"buildingup4par", 0}, {"buildingup4zl", 0}};
}

// One robber who wins with one blow: 60 soul crystals and 5 cups, no promotion.
json fight(int64_t lootKind = 512)
{
    // The tests damage this list by position: 0 is the status, 1 the robbers, 2 the defenders, 3
    // the blows, 4 the loot followed by the cups, 5 the defender's camp. The single blow is struck
    // by side 1 and leaves hpB at 0, so the only defender falls and the robber wins.
    return json::array({1, json::array({{{"picindex", 10004}, {"mainp", 1}, {"hp", 50}}}),
                        json::array({{{"picindex", 10009}, {"mainp", 3}, {"hp", 50}}}),
                        json::array({{{"s", 1}, {"v", 50}, {"t", 2}, {"hpA", 50}, {"hpB", 0}}}),
                        json::array({{{"itemid", lootKind}, {"itemnum", 60}}, {{"itemid", 80007}, {"itemnum", 5}}}),
                        defender()});
}

// An entry of robids. Its uid, robtype and robnum are what a robbery of it sends, in that order:
// target(20031, 80005, 500) is robbed as [20031,80005,500].
json target(int64_t uid, int64_t kind, int64_t amount)
{
    return {{"uid", uid},       {"uname", "对手" + std::to_string(uid)}, {"ujob", 1},       {"ulv", 12}, {"parnum", 3},
            {"allzhanli", 2000}, {"cupnum", 200},                         {"robtype", kind}, {"robnum", amount}};
}

// Each test starts with a live panel, six targets and an idle server. The helpers look the
// playback and the map up afresh on every call, so a closed one reads as null and is not kept
// alive by the test.
class RobberyTest : public CampTestEnv {
protected:
    void SetUp() override
    {
        CampTestEnv::SetUp();
        // The panel the camp service makes, which the target map's popup reaches.
        registerCampFamily(ZUVOScreens());
        // The same record goes into User and into the scripted answer, so the panel's first
        // refresh does not change what the tests start from.
        json record = sampleCamp();
        record["robrefleshtime"] = "1";
        // Gives uids 20001 to 20006 with kinds 512 and 1 in turn and amounts 100 to 600. For i = 3
        // that is uid 20003, kind 512, amount 300, the robbery the refused cases send.
        for (int i = 1; i <= 6; ++i)
            record["robids"].push_back(target(20000 + i, i % 2 ? 512 : 1, 100 * i));
        User::getInstance().tuntianData = record;
        answerCamp(record);
        panel = std::dynamic_pointer_cast<PlunderMainLayer>(ZUVOService<CampService>().createPanel());
        // A fatal failure in SetUp keeps the test body from running, so the tests may use the
        // panel without checking it.
        ASSERT_TRUE(panel);
        root->addChild(panel, 1);
        // The panel asks for getshoucai on its own. Waiting for that answer keeps it from
        // replacing a record that a test has already changed, and from upsetting later request
        // counts.
        ASSERT_TRUE(until([&] { return server.requestCount("getshoucai") >= 1 && idle(); }));
        // Copied only after the refresh, so it is the record as the client holds it and can be
        // compared as a whole.
        started = User::getInstance().tuntianData;
    }

    // Null both when no playback runs and when the node is of another type, so waits test it
    // before calling ended().
    engine::Ptr<PlunderLayer> playback() const { return std::dynamic_pointer_cast<PlunderLayer>(panel->playback()); }
    engine::Ptr<LueDuoListLayer> map() const { return panel->centre()->getChildByName<LueDuoListLayer>("LueDuoListLayer"); }
    // Robs without going through the map. The payload becomes the robuser parameters in the order
    // uid, kind, amount.
    static void robEvent(int64_t uid, int64_t kind, int64_t amount)
    {
        engine::Director::instance().eventDispatcher().dispatchCustomEvent(
            ZUVOEvent::PlunderFight, json{{"_id", uid}, {"_itemid", kind}, {"_itemNum", amount}});
    }
    // A robbery answered with the fight, played until its result is up.
    void robAndPlay(const json& reply)
    {
        // The reply has to be scripted before the event, because the event is what sends the
        // request.
        script("robuser", reply);
        robEvent(20001, 512, 60);
        ASSERT_TRUE(until([&] { return playback() && playback()->ended(); }));
    }
    void tapResult(const char* button) const
    {
        // The result popup is a child of the playback, so this works only after the playback has
        // ended with a popup and before the panel removes it.
        tap(ui::findByName(playback()->getChildByName("QiangjieCountLayer"), button));
    }
    size_t visibleMarkers() const
    {
        size_t n = 0;
        // Goes over every marker slot and checks for null first, so a slot without a marker counts
        // as not visible.
        for (size_t i = 0; i < LueDuoListLayer::kMarkers; ++i)
            n += map()->marker(i) && map()->marker(i)->isVisible() ? 1 : 0;
        return n;
    }
    std::string garrisonText(int barrack) const
    {
        // Barracks count from 1 while their tags count from the base tag, so barrack 1 is
        // BuildingInfoBgTag itself. Child 1 holds the garrison count.
        return textOf(centre(P::BuildingInfoBgTag + barrack - 1)->getChildByTag(1));
    }

    json started;
};

// The cases fail at different depths: the outer status, a refusal inside the payload, no payload,
// and a payload with one broken field. A text sent by the server is prompted as it came, while a
// broken fight gives the general bad reply text.
TEST_F(RobberyTest, RefusedOrDamagedRobberiesLeaveTheCampAsItWas)
{
    const struct {
        const char* what;
        json reply;
        const char* prompt;
    } cases[] = {
        {"failed status", json::array({0, "网络错误"}), "网络错误"},
        {"refused", okReply({0, "行动力不足"}), "行动力不足"},
        {"no payload", json::array({1}), "操作异常"},
        {"payload a text", okReply("x"), ZUVORequest::kBadReplyText},
        {"team no list", [] { json f = fight(); f[1] = "x"; return okReply(f); }(), ZUVORequest::kBadReplyText},
        {"hp no number", [] { json f = fight(); f[2][0]["hp"] = "lots"; return okReply(f); }(), ZUVORequest::kBadReplyText},
        {"blow without s", [] { json f = fight(); f[3][0].erase("s"); return okReply(f); }(), ZUVORequest::kBadReplyText},
        {"no defender's camp", [] { json f = fight(); f.erase(5); return okReply(f); }(), ZUVORequest::kBadReplyText},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Several cases expect the same prompt, so one left from the case before would hide that
        // the current one prompted nothing.
        root->prompts.clear();
        script("robuser", c.reply);
        robEvent(20003, 512, 300);
        settle();
        EXPECT_EQ(lastParam("robuser"), "[20003,512,300]");
        EXPECT_EQ(lastPrompt(), c.prompt);
        EXPECT_FALSE(panel->playback());
        EXPECT_FALSE(panel->isFighting());
        EXPECT_FALSE(panel->banner()->isVisible());
        EXPECT_TRUE(centre(P::PlunderButtonTag)->isVisible());
        // The whole record is compared, so a deducted action or cup would show here even though no
        // single field is named.
        EXPECT_EQ(User::getInstance().tuntianData, started) << "nothing is deducted locally";
        EXPECT_EQ(User::getInstance().ug, 300);
        EXPECT_FALSE(root->loading);
    }
}

// Follows one robbery through its phases: the fighting state and banner at once, the defender's
// camp when the clouds close, then the player's own camp after the result is closed and the record
// fetched again.
TEST_F(RobberyTest, TheDefendersCampShowsWhileThePlaybackRunsAndTheCampComesBackRefreshed)
{
    script("robuser", okReply(fight()));
    robEvent(20001, 512, 60);
    // Fighting begins before the clouds close, so the banner and the hidden button are checked
    // before the defender's data is on screen.
    ASSERT_TRUE(until([&] { return panel->isFighting(); }));
    EXPECT_EQ(lastParam("robuser"), "[20001,512,60]");
    EXPECT_TRUE(panel->banner()->isVisible());
    // The banner picture follows the robbed kind: 512 gives this one, 80005 gives
    // role_qiangliang_text.png.
    EXPECT_EQ(std::dynamic_pointer_cast<ui::ImageView>(panel->banner()->getChildByTag(3))->getFile(), "role_qiangren_text.png");
    EXPECT_FALSE(centre(P::PlunderButtonTag)->isVisible());

    ASSERT_TRUE(until([&] { return info(1) == "Lv.14"; }, 3)) << "the clouds closed";
    EXPECT_EQ(info(3), "兵力:7");
    EXPECT_EQ(info(4), "战力:2400");
    EXPECT_EQ(garrisonText(1), "07") << "the garrison count as the server wrote it";
    // The defender has buildingup2 at 1 and buildingup1 at 0, so of these two panels only the
    // second may show.
    EXPECT_TRUE(centre(P::BuildingLevelUpPanelTag + 1)->isVisible()) << "barrack 2 is being upgraded";
    EXPECT_FALSE(centre(P::BuildingLevelUpPanelTag + 1)->getChildByTag(2)->isVisible()) << "no speed-up";
    EXPECT_FALSE(centre(P::BuildingLevelUpPanelTag)->isVisible());
    EXPECT_FALSE(panel->bottomStrip()->isVisible());

    // A record the camp would redraw from is not drawn during the robbery.
    User::getInstance().tuntianData["building1parnter"] = "";
    // The garrison entry in the player's record was just emptied. A redraw that used the record
    // now would replace the defender's "07".
    panel->refreshUI();
    EXPECT_EQ(garrisonText(1), "07");

    ASSERT_TRUE(until([&] { return playback()->ended(); }));
    // Built from the snapshot and not from the live record, which was altered above. The changed
    // actioncnt shows that the refresh answer was taken over.
    json after = started;
    after["actioncnt"] = "2";
    answerCamp(after);
    // Read before the popup closes, so the one extra request counted below can only come from
    // closing it.
    const size_t refreshes = server.requestCount("getshoucai");
    tapResult("ButtonClose");
    EXPECT_FALSE(panel->playback());
    EXPECT_FALSE(panel->isFighting());
    EXPECT_TRUE(centre(P::PlunderButtonTag)->isVisible());
    settle();
    EXPECT_EQ(server.requestCount("getshoucai"), refreshes + 1);
    EXPECT_EQ(User::getInstance().tuntianData["actioncnt"], "2");
    EXPECT_EQ(info(1), "Lv.0") << "the player's own camp again";
    // ButtonClose goes back to the camp, and only ButtonContinue leads back to the map.
    EXPECT_FALSE(map());
}

// Continuing sets a waiting state that isLueDuo() reports. The map opens when the refresh answers,
// which also clears the state, so the player is offered the new targets and not those of the old
// record.
TEST_F(RobberyTest, GoingOnRobbingReopensTheMapOnceTheRefreshAnswered)
{
    robAndPlay(okReply(fight()));
    json after = started;
    // One target in place of six, so the marker count alone tells whether the map was drawn from
    // the new record.
    after["robids"] = json::array({target(20031, 80005, 500)});
    answerCamp(after);
    tapResult("ButtonContinue");
    EXPECT_TRUE(panel->isLueDuo());
    EXPECT_FALSE(map()) << "not before the refresh";
    settle();
    ASSERT_TRUE(map());
    EXPECT_FALSE(panel->isLueDuo());
    EXPECT_EQ(map()->data(), after["robids"]) << "the targets of the new record";
    EXPECT_EQ(visibleMarkers(), 1u);
    EXPECT_FALSE(panel->bottomStrip()->isVisible());

    // Its marker robs that target and closes the map.
    script("robuser", okReply(fight(80005)));
    // Marker 0 belongs to target 20031. The map must be gone right after the tap, before the
    // server has answered.
    tap(ui::findByName(map()->marker(0), "ButtonMarker"));
    EXPECT_FALSE(map());
    settle();
    EXPECT_EQ(lastParam("robuser"), "[20031,80005,500]");
    ASSERT_TRUE(until([&] { return playback() && playback()->ended(); }));
    EXPECT_EQ(std::dynamic_pointer_cast<ui::ImageView>(panel->banner()->getChildByTag(3))->getFile(), "role_qiangliang_text.png");
}

// The map is drawn over the whole centre: what of the camp lies beneath it
// (and the idle switch over it) is hidden while it is up, through redraws,
// and shows again as it was when the close button takes the map away.
TEST_F(RobberyTest, TheMapCoversTheCampUntilItsCloseButton)
{
    // Of the upgrade panels only that of barrack 2 is listed, because barrack 1's is hidden
    // already. Closing the map must bring back the earlier state of each child, not simply show
    // them all.
    const int beneath[] = {P::BuildingTag, P::BuildingLevelBgTag, P::BuildingInfoBgTag, P::BuildingLevelUpTag,
                           P::BuildingLevelUpPanelTag + 1, P::InfoImageTag, P::ActionBgTag, P::ZhanbaoButtonTag,
                           P::PlunderButtonTag, P::BaohuButtonTag};
    tap(centre(P::PlunderButtonTag));
    ASSERT_TRUE(map());
    for (int tag : beneath)
        EXPECT_FALSE(centre(tag)->isVisible()) << "centre child " << tag;
    EXPECT_FALSE(panel->idleButton()->isVisible());
    // Both the redraw and the clock tick update the camp's nodes, so either could bring one back
    // above the map.
    panel->refreshUI();
    panel->tick();
    EXPECT_FALSE(centre(P::ActionBgTag)->isVisible()) << "a redraw keeps the camp under the map";
    EXPECT_FALSE(centre(P::BuildingLevelUpPanelTag + 1)->isVisible());

    tap(ui::findByName(map(), "ButtonClose"));
    EXPECT_FALSE(map());
    for (int tag : beneath)
        EXPECT_TRUE(centre(tag)->isVisible()) << "centre child " << tag;
    EXPECT_FALSE(centre(P::BuildingLevelUpPanelTag)->isVisible()) << "barrack 1 is not being upgraded";
    EXPECT_TRUE(panel->idleButton()->isVisible());
    EXPECT_TRUE(panel->bottomStrip()->isVisible());
}

// Unknown pictures, jobs, items and kinds do not stop a robbery. Cups that are no number in the
// defender's camp are accepted too, whereas hit points that are no number make the whole reply
// bad.
TEST_F(RobberyTest, AFightNamingWhatTheTablesLackStillPlaysToItsResult)
{
    auto banner = std::dynamic_pointer_cast<ui::ImageView>(panel->banner()->getChildByTag(3));
    // Read before the robbery, since the banner keeps this file only if the kind does not select
    // another.
    const std::string layoutBanner = banner->getFile();
    json f = fight(777777);
    f[1][0]["picindex"] = 99999; // no cfg_partner row
    f[1][0]["mainp"] = 9;        // no such job
    f[2][0]["picindex"] = 0;
    f[4][1]["itemid"] = 888888;
    f[5]["cupnums"] = "lots";
    script("robuser", okReply(f));
    robEvent(20001, 7, 60);
    ASSERT_TRUE(until([&] { return playback() && playback()->ended(); }));
    EXPECT_EQ(banner->getFile(), layoutBanner) << "a kind outside 1, 80005 and 512 keeps the layout's banner";
    EXPECT_TRUE(playback()->won());
    EXPECT_TRUE(playback()->getChildByName("QiangjieCountLayer"));
    tapResult("ButtonClose");
    settle();
    EXPECT_FALSE(panel->isFighting());
}

// Covers the confirm dialog, failures that must change nothing, and a paid success. Diamonds and
// record change only with a good reply.
TEST_F(RobberyTest, TheMapsRefreshPaysTheLadderPriceAndKeepsEverythingOnAFailure)
{
    // Opens the map directly, without a tap on the camp's button.
    panel->addLueDuoList();
    ASSERT_TRUE(map());
    EXPECT_EQ(visibleMarkers(), 6u);
    map()->onRefresh();
    ASSERT_EQ(root->dialogs.size(), 1u) << "robrefleshtime 1 asks to confirm 30 diamonds";
    EXPECT_EQ(root->dialogs[0].params.describe, ZUVOFormatText(lang("ID12018"), {30}));

    const struct {
        const char* what;
        json reply;
        const char* prompt;
    } damaged[] = {
        {"failed status", json::array({0, "网络错误"}), "网络错误"},
        {"refused", okReply({0, "元宝不足"}), "元宝不足"},
        {"no record list", okReply({1}), "操作异常"},
        {"empty record list", okReply({1, json::array()}), "操作异常"},
        {"record a number", okReply({1, json::array({5})}), "操作异常"},
        {"record a text", okReply({1, json::array({"record"})}), "操作异常"},
    };
    for (const auto& d : damaged) {
        SCOPED_TRACE(d.what);
        root->prompts.clear();
        script("refleshRobids", d.reply);
        // Sends the request without the dialog, so the first dialog stays open through all the
        // cases and can still be confirmed afterwards.
        map()->refleshRobids();
        settle();
        EXPECT_EQ(lastPrompt(), d.prompt);
        EXPECT_EQ(User::getInstance().ug, 300);
        EXPECT_EQ(User::getInstance().tuntianData, started);
        EXPECT_EQ(visibleMarkers(), 6u);
        // The map holds the record's count plus one, the number of the next refresh: "1" gives 2,
        // and "5" later gives 6. A failed refresh must not move it, or the next price would be
        // wrong.
        EXPECT_EQ(map()->robrefleshtime(), 2);
        EXPECT_FALSE(root->loading);
    }

    // Two new targets: the four markers left over would rob players no longer offered.
    json fresh = started;
    fresh["robrefleshtime"] = "5";
    fresh["robids"] = json::array({target(20041, 1, 9000), target(20042, 512, 40)});
    script("refleshRobids", okReply({1, json::array({fresh})}));
    // Accepts the dialog opened at the start, which offered the price of 30, so 300 diamonds
    // become 270.
    root->confirm(0);
    settle();
    EXPECT_EQ(User::getInstance().ug, 270);
    EXPECT_EQ(User::getInstance().tuntianData, fresh);
    EXPECT_EQ(visibleMarkers(), 2u);
    EXPECT_EQ(map()->robrefleshtime(), 6) << "the next price comes from the new record";
    map()->onRefresh();
    ASSERT_EQ(root->dialogs.size(), 2u);
    // The sixth refresh costs 200 where the second cost 30, so the price follows the new record
    // and not the number of refreshes made here.
    EXPECT_EQ(root->dialogs[1].params.describe, ZUVOFormatText(lang("ID12018"), {200}));
}

// The result is told from the player's side in both logs: 1 is a win and 0 a loss, also where the
// player was the one robbed.
TEST_F(RobberyTest, LogRowsShowTheOutcomeAndOnlyALostDefenceOffersRevenge)
{
    // Troops and power are both 12000 so that their formats can be told apart: troops stay in
    // full, while power is shortened to 1万, in units of ten thousand.
    auto entry = [](int64_t ruid, int result) {
        return json{{"ruid", ruid},    {"rname", "劫匪"},  {"rjob", 2},        {"rlv", 15},     {"pnum", 12000}, {"zhanli", 12000},
                    {"cupnum", 300},   {"rtype", 80005}, {"rnum", 400},      {"result", result}, {"nts", kNow - 60}};
    };
    // A reference to the live record, filled before the log layer is created from it.
    auto& record = User::getInstance().tuntianData;
    record["myroblog"] = json::array({entry(20051, 1), entry(20052, 0)});
    record["robedlog"] = json::array({entry(20061, 1), entry(20062, 0)});
    auto logs = LueDuoLogLayer::create();
    root->addChild(logs, LueDuoLogLayer::kZOrder);

    // Tab 1 lists the player's own robberies and tab 2 those suffered. Only the last row, a lost
    // defence, hides the mark, changes the caption and offers revenge.
    const struct {
        int tab;
        size_t row;
        bool revenge;
        const char* mark; // nullptr: hidden
        const char* caption;
    } rows[] = {
        {1, 0, false, "icon_zhengzhan_win.png", "获得资源:"},
        {1, 1, false, "icon_zhengzhan_lose.png", "获得资源:"},
        {2, 0, false, "icon_zhengzhan_win.png", "获得资源:"},
        {2, 1, true, nullptr, "损失资源:"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.tab) + "/" + std::to_string(r.row));
        logs->onTab(r.tab);
        ASSERT_EQ(logs->list()->getItemCount(), 2u);
        auto row = logs->list()->getItem(r.row);
        EXPECT_EQ(ui::findByName(row, "ButtonRevenge")->isVisible(), r.revenge);
        auto mark = ui::findByName<ui::ImageView>(row, "ImageResult");
        EXPECT_EQ(mark->isVisible(), r.mark != nullptr);
        // A hidden mark has no expected picture, and comparing a file name with a null pointer
        // must be avoided.
        if (r.mark) {
            EXPECT_EQ(mark->getFile(), r.mark);
        }
        EXPECT_EQ(textOf(ui::findByName(row, "LabelResCaption")), r.caption);
        EXPECT_EQ(textOf(ui::findByName(row, "LabelTroops")), "12000") << "troops as they came";
        EXPECT_EQ(textOf(ui::findByName(row, "LabelPower")), "1万");
    }

    // Revenge robs the robber of what the camp lost, once, and closes the logs first.
    script("robuser", okReply(fight(80005)));
    // The loop ended on tab 2, so item 1 is the lost defence against 20062. Its rtype and rnum
    // become the kind and amount of the revenge.
    tap(ui::findByName(logs->list()->getItem(1), "ButtonRevenge"));
    EXPECT_FALSE(logs->parent());
    settle();
    EXPECT_EQ(server.requestCount("robuser"), 1u);
    EXPECT_EQ(lastParam("robuser"), "[20062,80005,400]");
    EXPECT_TRUE(until([&] { return panel->isFighting(); }));
}

} // namespace
