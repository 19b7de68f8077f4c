// The camp panel against a local game server: its refresh, its redraw from
// the camp record, its clock and the return from the background, its
// events, and the refresh's damaged replies.
#include "CampTestEnv.h"

#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEventNames.h"
#include "ui/Button.h"
#include "ui/ImageView.h"

namespace {

using nlohmann::json;
using P = PlunderMainLayer;

class CampPanelTest : public CampTestEnv {
protected:
    // Child 1 of a barrack's plate shows troops and capacity, child 2 the power of its garrison.
    std::string plate(int barrack, int child) const
    {
        return textOf(centre(P::BuildingInfoBgTag + barrack - 1)->getChildByTag(child));
    }
    std::string level(int barrack) const { return textOf(centre(P::BuildingLevelBgTag + barrack - 1)->getChildByTag(1)); }
    // Returns an empty text when the tag holds no image, so that a wrong widget fails the
    // comparison instead of being dereferenced.
    std::string picture(int tag) const
    {
        auto image = std::dynamic_pointer_cast<ui::ImageView>(centre(tag));
        return image ? image->getFile() : "";
    }
    std::string actionLabel() const { return textOf(centre(P::ActionBgTag)->getChildByTag(1)); }
    // Events go through the director's global dispatcher, so a panel hears them without being
    // named. Without a second argument the payload is an empty std::any, which listeners must cope
    // with.
    static void dispatch(const char* name, std::any payload = {})
    {
        engine::Director::instance().eventDispatcher().dispatchCustomEvent(name, std::move(payload));
    }
};

TEST_F(CampPanelTest, RefreshAsksForTheBarracksThenTheCampAndDrawsIt)
{
    json record = sampleCamp();
    // 77 s ahead of the test's clock, so that a number worked out from the server's time differs
    // from one worked out from the local time.
    record["nts"] = std::to_string(kNow + 77);
    answerCamp(record);
    build();
    // The camp is asked for after the barracks have answered; the refresh is a chain, not two
    // independent requests.
    EXPECT_EQ(funcs(), (std::vector<std::string>{"getBarrack", "getshoucai"}));
    EXPECT_EQ(User::getInstance().ts, kNow + 77) << "the server's time of the record";
    EXPECT_TRUE(panel->isPlunderOpen());
    EXPECT_EQ(info(3), "兵力:3") << "999 names no general";
    // The three known generals bring 620, 480 and 300. The entry 999 adds neither troops nor
    // power.
    EXPECT_EQ(info(4), "战力:1400");
    EXPECT_EQ(info(2), lang("ID8207"));
    EXPECT_EQ(actionLabel(), "3/20");
    // 677 s of the 1800 s for a point have passed by the record's time, so 1123 are left.
    EXPECT_EQ(panel->actionLeft(), 1800 - (kNow + 77 - (kNow - 600)));
    // Barrack 1 at level 2 holds 3; barrack 2 upgrades; barrack 3 is not built.
    EXPECT_EQ(plate(1, 1), "1/3");
    // The general's power is 620.7 and is rounded down.
    EXPECT_EQ(plate(1, 2), "620");
    EXPECT_EQ(plate(2, 1), "2/1") << "a garrison above its capacity shows as it is";
    EXPECT_EQ(level(1), "Lv2");
    EXPECT_EQ(picture(P::BuildingTag), "effect_fangzi_01_01.png");
    EXPECT_TRUE(centre(P::BuildingLevelUpTag)->isVisible());
    EXPECT_EQ(picture(P::BuildingTag + 1), "effect_fangzi_02_hui.png") << "grey while it upgrades";
    EXPECT_TRUE(centre(P::BuildingLevelUpPanelTag + 1)->isVisible());
    EXPECT_FALSE(centre(P::BuildingLevelUpTag + 1)->isVisible());
    // During an upgrade the upgrade panel takes the place of both the level plate and the level-up
    // button.
    EXPECT_FALSE(centre(P::BuildingLevelBgTag + 1)->isVisible());
    // The upgrade ends 600 s after the test's clock. By the record's time 523 s are left, which is
    // 8 minutes 43.
    EXPECT_EQ(textOf(centre(P::BuildingLevelUpPanelTag + 1)->getChildByTag(1)->getChildByTag(2)), "00:08:43");
    EXPECT_EQ(picture(P::BuildingTag + 2), "effect_fangzi_03_hui.png");
    EXPECT_EQ(level(3), "Lv0");
    EXPECT_EQ(plate(3, 1), "0/0");
    EXPECT_FALSE(centre(P::BuildingLevelUpTag + 2)->isVisible());
    EXPECT_TRUE(centre(P::ActionBgTag)->isVisible());
    EXPECT_FALSE(panel->scenery().hasBonfire()) << "removed for good once plunder opened";
    // The lists count from 0, so index 1 is barrack 2, the one whose plate shows 2 troops.
    EXPECT_EQ(User::getInstance().buildingParnters[1].size(), 2u);
}

TEST_F(CampPanelTest, RobberyStaysClosedUntilTheFirstRefreshAnswers)
{
    // The answer is held back longer than the 0.1 s that pass below, so the tap falls while the
    // first refresh is still open.
    server.setRule("getBarrack", localserver::ScriptedReply::withJson(okReply({1, ""})).after(2));
    panel = PlunderMainLayer::create();
    root->addChild(panel, 1);
    advance(0.1);
    tap(centre(P::PlunderButtonTag));
    EXPECT_EQ(lastPrompt(), lang("ID8221")) << "the login record's barracks do not open it";
    EXPECT_FALSE(panel->centre()->getChildByName("LueDuoListLayer"));
}

TEST_F(CampPanelTest, AClosedCampShowsTheBonfireAndItsFirstBarrackArmsTheGuide)
{
    auto& guide = installFake<FakeGuide>();
    json closed = sampleCamp();
    // A camp counts as closed when no barrack has a level above 0.
    for (int i = 1; i <= 4; ++i)
        closed["buildinglv" + std::to_string(i)] = "0";
    // The record is placed locally and in the server's answer, so the camp is closed before the
    // refresh and stays closed after it.
    User::getInstance().tuntianData = closed;
    answerCamp(closed);
    build();
    EXPECT_FALSE(panel->isPlunderOpen());
    EXPECT_TRUE(panel->scenery().bonfireVisible());
    // The idle switch, where guides 7 and 8 point, is drawn over the bonfire.
    auto idle = panel->getBtn(3);
    auto bonfire = panel->layout()->getChildByTag(P::BonfirePanelTag);
    ASSERT_TRUE(idle && bonfire);
    // z order and order of arrival only compare between children of one parent, so this has to
    // hold before the next check means anything.
    ASSERT_EQ(idle->parent(), bonfire->parent());
    // The higher z order is drawn on top; with equal z order it is the child that was added later.
    EXPECT_TRUE(idle->getLocalZOrder() > bonfire->getLocalZOrder() ||
                (idle->getLocalZOrder() == bonfire->getLocalZOrder() && idle->orderOfArrival() > bonfire->orderOfArrival()));
    EXPECT_TRUE(idle->isVisible());
    EXPECT_FALSE(centre(P::ActionBgTag)->isVisible());
    // The bonfire fills the centre: the barracks and plates beneath neither
    // show nor take a tap until the camp opens.
    for (int tag : {P::BuildingTag, P::BuildingLevelBgTag, P::BuildingInfoBgTag, P::InfoImageTag, P::PlunderButtonTag})
        EXPECT_FALSE(centre(tag)->isVisibleInTree()) << tag;

    json opened = closed;
    opened["buildinglv1"] = "1";
    answerCamp(opened);
    // The refresh compares the camp before and after: barrack 1 going from 0 to 1 opens the camp
    // and special guide 1006, the guide that holds back the level-up tap.
    dispatch(ZUVOEvent::upBarrackRequest, json{{"_index", 3}});
    settle();
    EXPECT_EQ(guide.openSpecials.count(1006), 1u);
    EXPECT_TRUE(panel->isPlunderOpen());
    EXPECT_FALSE(panel->scenery().hasBonfire());
    EXPECT_TRUE(centre(P::BuildingTag)->isVisibleInTree());
    EXPECT_FALSE(panel->isFighting());
}

TEST_F(CampPanelTest, TheRefreshRunsOnEveryBarrackRequestWhateverItsIndex)
{
    build();
    const size_t before = server.requestCount("getBarrack");
    dispatch(ZUVOEvent::upBarrackRequest, json{{"_index", 2}});
    // No payload at all this time. The refresh must not depend on reading _index out of it.
    dispatch(ZUVOEvent::upBarrackRequest);
    settle();
    // Both events come before settle(), and still each sends its own pair of requests; they are
    // not merged into one.
    EXPECT_EQ(server.requestCount("getBarrack"), before + 2);
    EXPECT_EQ(server.requestCount("getshoucai"), before + 2);
}

TEST_F(CampPanelTest, FailedOrDamagedRefreshesKeepTheLastRecordAndNeverFreeze)
{
    // barrack and camp are the replies to the two requests. A null camp stands for a sound answer,
    // which the loop fills in; refreshed tells whether the new record must arrive.
    struct Case {
        std::string what;
        json barrack, camp;
        const char* prompt; // "" none
        bool refreshed;
    };
    // A refusal of the barracks shows its text and ends the refresh, so the camp's sound answer is
    // never fetched. A bad camp reply leaves the old record without a prompt.
    std::vector<Case> cases = {
        {"barracks refused", json::array({0, "军营忙"}), nullptr, "军营忙", false},
        {"barracks not granted", okReply({0, "稍后再试"}), nullptr, "稍后再试", false},
        {"camp refused", okReply({1, ""}), json::array({0, "服务器忙"}), "", false},
        {"camp without payload", okReply({1, ""}), json::array({1}), "", false},
        {"camp payload no list", okReply({1, ""}), okReply("x"), "", false},
        {"camp record no object", okReply({1, ""}), okReply({"foodcnt", ""}), "", false},
        {"camp record a number", okReply({1, ""}), okReply({5}), "", false},
        {"camp granted", okReply({1, ""}), nullptr, "", true},
    };
    // A record whose times, counts and levels no count holds is the server's.
    for (const json& beyond : kBeyondRange) {
        json record = sampleCamp();
        // This number stays readable among the odd values, so the loop can tell that the record
        // was taken over.
        record["foodcnt"] = "2";
        for (const char* key : {"actioncnt", "actiontime", "defendtime", "cupnums", "buyfoodtimes", "robrefleshtime", "nts",
                                "buildinglv1", "buildingtime1", "buildinglv2", "buildingtime2", "buildingtime3"})
            record[key] = beyond;
        cases.push_back({"camp granted beyond the range " + beyond.dump(), okReply({1, ""}), okReply({record, ""}), "", true});
    }
    build();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The food count marks which record is held: 1 for the local one, 2 for the server's.
        json record = sampleCamp();
        record["foodcnt"] = "1";
        User::getInstance().tuntianData = record;
        // Without this lastPrompt() could still return the text of the case before.
        root->prompts.clear();
        script("getBarrack", c.barrack);
        json fresh = sampleCamp();
        fresh["foodcnt"] = "2";
        script("getshoucai", c.camp.is_null() ? okReply({fresh, ""}) : c.camp);
        panel->getBarrackRequest();
        settle();
        advance(1.05); // a tick of every countdown
        EXPECT_EQ(camp()["foodcnt"], c.refreshed ? "2" : "1");
        EXPECT_EQ(lastPrompt(), c.prompt);
        EXPECT_FALSE(root->loading);
        EXPECT_FALSE(panel->isFighting());
        // A refused barrack request leaves the camp's scripted reply unused, and it would
        // otherwise answer in the next case.
        server.clearScripts();
    }
}

TEST_F(CampPanelTest, ReturningFromTheBackgroundAdvancesEveryCountdownAndEndsOnTheNextTick)
{
    json record = sampleCamp();
    record["actioncnt"] = "0";
    record["actiontime"] = std::to_string(kNow - 1700); // 100 s to the next point
    record["buildingtime2"] = std::to_string(kNow + 600);
    record["defendtime"] = std::to_string(kNow + 50);
    answerCamp(record);
    build();
    EXPECT_EQ(panel->actionLeft(), 100);
    EXPECT_EQ(panel->upgradeLeft(2), 600);
    EXPECT_EQ(panel->protectionLeft(), 50);
    // A barrack that is not upgrading has an end time of 0, so its time left is 0 less now, far
    // below zero.
    EXPECT_EQ(panel->upgradeLeft(1), -kNow) << "no upgrade runs";
    const size_t refreshes = server.requestCount("getshoucai"), barracks = server.requestCount("getBarrack");
    // The type is written out because a std::any only gives back the exact type it holds; a plain
    // 100 would be stored as an int.
    dispatch(APP_DIFFTIME, int64_t{100});
    EXPECT_EQ(panel->actionLeft(), 1) << "100 s away brings it to 1, not 0";
    EXPECT_EQ(panel->upgradeLeft(2), 500);
    // 50 s were left and 100 have passed, but the countdown stops at 1. The next tick then ends it
    // the usual way, with what its end sets off.
    EXPECT_EQ(panel->protectionLeft(), 1);
    EXPECT_LE(panel->upgradeLeft(1), 0) << "a countdown at or below 0 stays there";
    // The new answer has to be in place before the tick below, because the end of a countdown asks
    // the server at once.
    answerCamp(sampleCamp());
    advance(1.05);
    settle();
    EXPECT_EQ(server.requestCount("getshoucai"), refreshes + 1) << "the action countdown's end refreshes";
    // The action countdown's end asks for the camp alone, while the end of an upgrade would start
    // with the barracks.
    EXPECT_EQ(server.requestCount("getBarrack"), barracks) << "no barrack countdown ended";
    auto shield = std::dynamic_pointer_cast<ui::Button>(centre(P::BaohuButtonTag));
    EXPECT_EQ(shield->getNormalFile(), "btn_zhengzhan_dun_off.png");
    EXPECT_EQ(info(5), "00:00:00");
}

TEST_F(CampPanelTest, TheClockShowsTheNextPointAtZeroPointsAndRefreshesBarracksAtTheirEnd)
{
    json record = sampleCamp();
    record["actioncnt"] = "0";
    // Leaves 2 s to the next point, the same as the upgrade below, so both countdowns end on the
    // second tick.
    record["actiontime"] = std::to_string(kNow - 1798);
    record["buildingtime2"] = std::to_string(kNow + 2);
    answerCamp(record);
    build();
    EXPECT_EQ(actionLabel(), "0/20");
    const size_t barracks = server.requestCount("getBarrack");
    advance(1.05);
    // With no points left, a tick turns the label from the count into the time to the next point.
    EXPECT_EQ(actionLabel(), "00:00:01");
    json later = sampleCamp();
    later["actioncnt"] = "1";
    later["buildingtime2"] = "0";
    later["buildinglv2"] = "2";
    answerCamp(later);
    advance(1.05);
    settle();
    // The upgrade's end sends the barrack request just once, and the plates then follow the record
    // the server answers with.
    EXPECT_EQ(server.requestCount("getBarrack"), barracks + 1) << "barrack 2's upgrade ended";
    EXPECT_EQ(actionLabel(), "1/20");
    EXPECT_EQ(level(2), "Lv2");
    EXPECT_TRUE(centre(P::BuildingLevelBgTag + 1)->isVisible());
    EXPECT_FALSE(centre(P::BuildingLevelUpPanelTag + 1)->isVisible());
    // Points above the regeneration cap run no countdown.
    json many = sampleCamp();
    many["actioncnt"] = "25";
    answerCamp(many);
    panel->refreshNetRequest();
    settle();
    EXPECT_EQ(actionLabel(), "25/20");
    // From 20 points on nothing is counted down, so the time left is 0 and no tick can set off a
    // refresh for it.
    EXPECT_EQ(panel->actionLeft(), 0);
}

TEST_F(CampPanelTest, CampEventsRedrawTheirNumbers)
{
    build();
    // The number is child 2 of the field's inner panel, with i = 1 for food, 2 for coins and 3 for
    // the item count.
    auto top = [&](int i) { return textOf(panel->topNumberPanel(i)->getChildByTag(1)->getChildByTag(2)); };
    EXPECT_EQ(top(1), "3600");
    // 3600 - 4000 gives -400. The event's handler takes the amount off without stopping at 0.
    dispatch(ZUVOEvent::subFood, json{{"_food", 4000}});
    EXPECT_EQ(camp()["foodcnt"], "-400") << "the next record corrects it";
    EXPECT_EQ(top(1), "-400");
    User::getInstance().ucoin = 2500000;
    dispatch(ZUVOEvent::PlunderUserCoin);
    // 万 is ten thousand, so 2500000 becomes 250万.
    EXPECT_EQ(top(2), "250万");
    ZUVO_Item[2]["count"] = "130";
    dispatch(ZUVOEvent::PlunderuserHunJin);
    EXPECT_EQ(top(3), "130");
    User::getInstance().Manordata = {{"citylv", "4"}};
    dispatch(ZUVOEvent::PlunderLingdiLevel);
    EXPECT_EQ(info(1), "Lv.4");
    // The camp's numbers are changed straight in the record here; the event has to redraw them
    // from it without asking the server.
    User::getInstance().tuntianData["cupnums"] = "205";
    User::getInstance().tuntianData["foodcnt"] = "10";
    dispatch(ZUVOEvent::refreshTuntianData);
    EXPECT_EQ(top(1), "10");
    auto cup = std::dynamic_pointer_cast<ui::ImageView>(centre(P::InfoImageTag)->getChildByTag(6));
    EXPECT_EQ(cup->getFile(), "icon_cup_01.png");
    // Removes a garrisoned general from the player's list. The garrisons are counted anew and the
    // total drops from 3 to 2.
    ZUVO_Generals.erase(0);
    dispatch(ZUVOEvent::refreshWujiangListView);
    EXPECT_EQ(info(3), "兵力:2");
}

} // namespace
