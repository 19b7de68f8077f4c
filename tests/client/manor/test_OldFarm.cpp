// The old farm on the camp's test scene: what a harvest drops and refuses,
// holding a building, sweeping the items up and the compose that follows,
// choosing a general, and damaged farm replies leading to a bounded reload.
#include "../camp/CampTestEnv.h"

#include "Layer/FightLayer/BattleFarm.h"
#include "Layer/FightLayer/BattleFarmRules.h"
#include "engine/scene/Sprite.h"
#include "ui/Button.h"
#include "ui/ImageView.h"
#include "ui/ListView.h"
#include "ui/check/ScreenContrast.h"

namespace {

using nlohmann::json;

// Drives the layer by touches at its nodes' real positions, with three generals of known rarity
// and class. Numbers 1 to 4 are the buildings: rice, vegetables, meat and wine.
class OldFarmTest : public CampTestEnv {
protected:
    void SetUp() override
    {
        CampTestEnv::SetUp();
        showRoot(true);
        // 101 a rarity-4 warrior on the rice field, 102 a rarity-3 archer, 103 a rarity-1 warrior.
        ZUVO_Generals[0]["rare"] = "4";
        // mainp is the class, 1 for warriors and 2 for archers; it decides which buildings will
        // take a general.
        ZUVO_Generals[0]["mainp"] = "1";
        ZUVO_Generals[1]["rare"] = "3";
        ZUVO_Generals[1]["mainp"] = "2";
        ZUVO_Generals[2]["rare"] = "1";
        ZUVO_Generals[2]["mainp"] = "1";
        User::getInstance().stagepartner = "";
        // Granary 1 holds 2500; the rice field and the vegetable garden at level 1 hold 100 each.
        User::getInstance().Manordata = {{"foodlv", "1"}, {"ricelv", "1"}, {"vegetablelv", "1"}, {"meatlv", "0"},
                                         {"winelv", "0"}};
        User::getInstance().tuntianData = farmCamp();
    }
    void TearDown() override
    {
        // Cases that open several layers remove each one and null the pointer; whatever is left
        // goes before the base environment is taken down.
        if (farmLayer)
            farmLayer->removeFromParent();
        farmLayer = nullptr;
        CampTestEnv::TearDown();
    }
    static json farmCamp()
    {
        json c = sampleCamp();
        // Overrides the sample camp's farm fields: 1000 food, 7 rice already held, general 101 on
        // the rice field, and nothing harvested yet from any building.
        c.update({{"foodcnt", "1000"}, {"ricecnt", "7"}, {"vegetablecnt", "0"}, {"meatcnt", "0"}, {"winecnt", "0"},
                  {"riceparnter", "101"}, {"vegetableparnter", "0"}, {"meatparnter", "0"}, {"wineparnter", "0"},
                  {"ricestock", "0"}, {"vegetablestock", "0"}, {"meatstock", "0"}, {"winestock", "0"},
                  {"riceexp", "3"}});
        return c;
    }
    void open()
    {
        farmLayer = BattleFarm::create();
        root->addChild(farmLayer, 1);
    }
    void touchBuilding(int n, engine::TouchPhase phase)
    {
        // The phases are sent separately, so a case can leave the finger down and let time pass,
        // which is how a hold is made.
        engine::Director::instance().eventDispatcher().dispatchTouch(
            phase, test_support::Harness::worldCentre(*farmLayer->building(n)));
    }
    void harvest(int n)
    {
        // No time passes between the two phases, so this is a tap and gives one harvest.
        touchBuilding(n, engine::TouchPhase::Began);
        touchBuilding(n, engine::TouchPhase::Ended);
    }
    // A finger over every landed item.
    void sweep()
    {
        auto& events = engine::Director::instance().eventDispatcher();
        // Goes over a copy of the list, so the loop stays valid even if a touch makes the layer
        // change its own. Items still jumping or already flying are passed over.
        for (const auto& item : std::vector(farmLayer->items()))
            if (item->landed && !item->flying) {
                // The finger goes to the centre of the child with tag 1, the item's icon, not to
                // the sprite that holds it.
                auto icon = item->sprite->getChildByTag(1);
                events.dispatchTouch(engine::TouchPhase::Began, test_support::Harness::worldCentre(*icon));
                events.dispatchTouch(engine::TouchPhase::Ended, test_support::Harness::worldCentre(*icon));
            }
    }
    size_t flying() const
    {
        size_t n = 0;
        for (const auto& item : farmLayer->items())
            n += item->flying ? 1 : 0;
        return n;
    }
    engine::Ptr<BattleFarm> farmLayer;
};

TEST_F(OldFarmTest, RulesOfDropsHoursAndCandidates)
{
    // Rarity 4 jumps to 5 drops; a rarity outside 1 to 4, or one that is no number, drops nothing.
    const std::pair<const char*, int> drops[] = {{"1", 1}, {"2", 2}, {"3", 3}, {"4", 5}, {"5", 0}, {"x", 0}};
    for (const auto& [rare, count] : drops) {
        const json g = {{"rare", rare}};
        EXPECT_EQ(farm::dropNum(&g), count) << rare;
    }
    EXPECT_EQ(farm::dropNum(nullptr), 0);
    // Both edges of each span are tried: 6 to 11 and 12 to 17 have their own texts, and the late
    // and early hours share one across midnight.
    const std::pair<int, const char*> hours[] = {{0, "ID8153"}, {5, "ID8153"}, {6, "ID8168"}, {11, "ID8168"},
                                                 {12, "ID8169"}, {17, "ID8169"}, {18, "ID8153"}, {23, "ID8153"}};
    for (const auto& [hour, text] : hours)
        EXPECT_STREQ(farm::exhaustedText(hour), text) << hour;

    // Building 1 takes warriors only, its own worker first; building 4 every class.
    json c = farmCamp();
    auto ids = [](const std::vector<json>& list) {
        std::vector<std::string> out;
        for (const auto& g : list)
            out.push_back(g["partnerid"].get<std::string>());
        return out;
    };
    // General 102 is an archer and stays out of building 1. Building 4 would take every class, but
    // 101 already works the rice field, so only 102 and 103 are offered there.
    EXPECT_EQ(ids(farm::candidates(1, c, ZUVO_Generals, "")), (std::vector<std::string>{"101", "103"}));
    EXPECT_EQ(ids(farm::candidates(4, c, ZUVO_Generals, "")), (std::vector<std::string>{"102", "103"}));
    EXPECT_EQ(ids(farm::candidates(4, c, ZUVO_Generals, "102,9")), (std::vector<std::string>{"103"}))
        << "generals on stage stay out";
    c["riceparnter"] = "999";
    EXPECT_FALSE(farm::worker(1, c, ZUVO_Generals)) << "an id the roster lacks is no worker";
    // The second number replaces the first only while it is in range: 10000 is still taken, 10001
    // and -1 leave the shown count as it was.
    EXPECT_EQ(farm::shownCount(9990, 10001), 9990);
    EXPECT_EQ(farm::shownCount(5, -1), 5);
    EXPECT_EQ(farm::shownCount(5, 10000), 10000);

    // Levels at the range's ends name no row.
    for (const json& lv : kRangeEnds) {
        // With no row there is no cap and no next level, so the lookups return an empty result for
        // the callers to test.
        const json manor = {{"foodlv", lv}, {"ricelv", lv}};
        EXPECT_FALSE(farm::foodCap(manor)) << lv;
        EXPECT_FALSE(farm::hasNextGranary(manor)) << lv;
        EXPECT_FALSE(farm::buildingCap(1, manor)) << lv;
    }
}

TEST_F(OldFarmTest, HarvestRefusalsInOrder)
{
    // One below the level 1 cap of 100, which makes the next tap the last one allowed.
    User::getInstance().tuntianData["ricestock"] = "99";
    open();
    // The lock is checked before the general: the meat shop has no general either, but no strip
    // opens for it.
    harvest(3);
    EXPECT_EQ(lastPrompt(), lang("ID8166")) << "the meat shop is locked";

    harvest(2);
    EXPECT_TRUE(farmLayer->strip()->isVisible()) << "no general: the strip opens";
    EXPECT_EQ(farmLayer->stripBuilding(), 2);
    // 102 is the one archer; 101 and 103 are warriors.
    EXPECT_EQ(farmLayer->stripList()->getItems().size(), 1u) << "archers only";

    // One below the cap of 100: a rarity-4 tap still drops 5, ending 4 above the cap.
    harvest(1);
    EXPECT_EQ(farmLayer->items().size(), 5u);
    // The cap is compared before the drop and not after it: 99 is below 100, so all 5 fall and the
    // count becomes 104.
    EXPECT_EQ(farmLayer->taken(1), 104);
    EXPECT_EQ(farmLayer->bar(1)->getContentSize().width, 0);
    EXPECT_TRUE(farmLayer->levelButton(1)->isVisible()) << "an empty bar shows the level button";
    harvest(1);
    // The refusal's text depends on the local hour, so the expected one is worked out from the
    // same clock in whatever time zone the test runs.
    std::time_t now = kNow;
    std::tm local{};
    localtime_r(&now, &local);
    EXPECT_EQ(lastPrompt(), lang(farm::exhaustedText(local.tm_hour)));
    // Still 5: the refused tap dropped nothing.
    EXPECT_EQ(farmLayer->items().size(), 5u);
}

TEST_F(OldFarmTest, AFullGranaryOffersTheManorWhenANextRowExists)
{
    // Exactly the cap of granary level 1, so equality already counts as full.
    User::getInstance().tuntianData["foodcnt"] = "2500";
    open();
    EXPECT_FALSE(farmLayer->checkIsCanDrop(1));
    harvest(1);
    ASSERT_EQ(root->dialogs.size(), 1u);
    EXPECT_EQ(root->dialogs[0].params.describe, lang("ID8089"));
    EXPECT_TRUE(farmLayer->items().empty());

    farmLayer->removeFromParent();
    root->dialogs.clear();
    // Level 20 has no next row, so the dialog has another text and a single button, with no manor
    // to offer.
    User::getInstance().Manordata["foodlv"] = "20";
    User::getInstance().tuntianData["foodcnt"] = "999999";
    open();
    harvest(1);
    ASSERT_EQ(root->dialogs.size(), 1u);
    EXPECT_EQ(root->dialogs[0].params.describe, lang("ID8090"));
    EXPECT_EQ(root->dialogs[0].params.buttonCount, 1);
}

TEST_F(OldFarmTest, AHoldGivesFiveHarvestsAndOldItemsFlyPastTwenty)
{
    open();
    touchBuilding(1, engine::TouchPhase::Began);
    // Enough for the whole series: 5 harvests of 5 give 25, well below the cap of 100, so it is
    // the limit on a hold that ends it and not an exhausted field. The building is released before
    // the finger lifts.
    advance(2.0);
    EXPECT_EQ(farmLayer->taken(1), 25) << "five harvests of five, then the hold ends";
    EXPECT_EQ(farmLayer->heldBuilding(), 0);
    touchBuilding(1, engine::TouchPhase::Ended);
    // 25 items fell, so at least 5 of the oldest must have left the ground by themselves.
    EXPECT_LE(farmLayer->items().size(), 20u);
}

TEST_F(OldFarmTest, SweptItemsComposeWithTheCountsAndTaps)
{
    auto& guide = installFake<FakeGuide>();
    open();
    harvest(1);
    // The items are still in the air; by 0.6 s in all they have landed and the same sweep takes
    // them.
    advance(0.3);
    sweep();
    EXPECT_EQ(flying(), 0u) << "items in their jump cannot be taken";
    advance(0.3);
    sweep();
    EXPECT_EQ(flying(), 5u);
    json after = farmCamp();
    after.update({{"foodcnt", "1060"}, {"ricecnt", "0"}, {"ricestock", "5"}, {"riceexp", "9"}});
    script("changefood4", okReply({1, after}));
    // The compose is not sent at the sweep itself; it follows by itself after this pause.
    advance(1.1);
    settle();
    // The 7 rice held plus the 5 swept make 12, and the inner list counts one tap on building 1.
    EXPECT_EQ(lastParam("changefood4"), "[12,0,0,0,[1,0,0,0]]");
    EXPECT_EQ(farmLayer->taps(1), 0);
    // The reply's experience is copied into the manor record as well, and the taps already sent
    // are cleared so that they are not counted again.
    EXPECT_EQ(User::getInstance().Manordata["riceexp"], "9");
    // The food value changes at once, while its label keeps the old 1000 until the animation has
    // run.
    EXPECT_EQ(farmLayer->food(), 1060);
    EXPECT_EQ(farmLayer->shownCount(1), 0);
    EXPECT_EQ(textOf(farmLayer->foodLabel()), "1000") << "the label waits for the gain animation";
    advance(2.5);
    EXPECT_EQ(textOf(farmLayer->foodLabel()), "1060");
    EXPECT_FALSE(farmLayer->swallowing());

    // Below guide step 8 taps reach the server as 0.
    guide.step = 5;
    harvest(1);
    advance(0.6);
    sweep();
    script("changefood4", okReply({1, after}));
    advance(1.1);
    settle();
    EXPECT_EQ(lastParam("changefood4"), "[5,0,0,0,[0,0,0,0]]");
}

TEST_F(OldFarmTest, ChoosingAGeneralComposesFirstThenAssigns)
{
    open();
    harvest(2);
    ASSERT_EQ(farmLayer->stripList()->getItems().size(), 1u);
    script("changefood4", okReply({1, farmCamp()}));
    script("partnergrain", okReply({1, ""}));
    // Drops what was sent earlier, so the list compared below holds just these two requests in
    // their order.
    server.clearRequests();
    tap(farmLayer->stripList()->getItems()[0]);
    settle();
    EXPECT_EQ(funcs(), (std::vector<std::string>{"changefood4", "partnergrain"}));
    EXPECT_EQ(lastParam("partnergrain"), "[2,102]");
    // The reply to partnergrain brings no record, so the client writes the general into the camp
    // record itself.
    EXPECT_EQ(camp()["vegetableparnter"], "102");
    ASSERT_TRUE(farmLayer->general(2));
    EXPECT_TRUE(farmLayer->head(2)->isVisible());
    EXPECT_FALSE(farmLayer->sign(2)->isVisible());

    // The worker's own entry comes first and removes it.
    tap(farmLayer->head(2));
    // Answers with the camp as it stands now. farmCamp() has no general in the vegetable garden,
    // so it would clear the assignment before the removal is tested.
    script("changefood4", okReply({1, camp()}));
    script("partnergrain", okReply({1, ""}));
    tap(farmLayer->stripList()->getItems()[0]);
    settle();
    // Choosing the present worker sends 0 in place of an id, which empties the building.
    EXPECT_EQ(lastParam("partnergrain"), "[2,0]");
    EXPECT_EQ(camp()["vegetableparnter"], "0");
    EXPECT_FALSE(farmLayer->general(2));
}

TEST_F(OldFarmTest, DamagedFarmRepliesReloadAndFailedReloadsStop)
{
    const json damaged[] = {
        json::array({0, "服务器维护中"}), okReply({0, "失败"}), okReply({1}), okReply({1, "not a record"}),
        okReply(json::array()), json::array({"500", "网络连接失败"}),
    };
    json reloaded = farmCamp();
    // Differs from the 1000 each round starts with, so 1234 on the screen can come only from the
    // reload.
    reloaded["foodcnt"] = "1234";
    answerCamp(reloaded);
    for (const auto& r : damaged) {
        User::getInstance().tuntianData = farmCamp();
        open();
        server.clearRequests();
        root->prompts.clear();
        script("changefood4", r);
        // Sends the compose directly, without a harvest or a wait.
        farmLayer->hechengNetRequest();
        settle();
        // The first call brings in the damaged reply, which starts the reload; the second lets the
        // reload finish.
        settle();
        EXPECT_EQ(server.requestCount("getshoucai"), 1u) << r.dump();
        EXPECT_TRUE(root->prompts.empty()) << r.dump();
        EXPECT_EQ(farmLayer->food(), 1234) << "the reload's record is shown " << r.dump();
        // Touches are blocked while a request runs, so each failure path has to release them or
        // the screen would stay dead.
        EXPECT_FALSE(farmLayer->swallowing()) << r.dump();
        farmLayer->removeFromParent();
        farmLayer = nullptr;
    }
    // partnergrain refused: a reload, not a prompt; the building keeps no general.
    open();
    harvest(2);
    script("changefood4", okReply({1, farmCamp()}));
    // The compose before it succeeds, so the failure belongs to the assignment alone.
    script("partnergrain", okReply({0, "失败"}));
    server.clearRequests();
    tap(farmLayer->stripList()->getItems()[0]);
    settle();
    settle();
    EXPECT_EQ(server.requestCount("getshoucai"), 1u);
    EXPECT_FALSE(farmLayer->general(2));

    // A reload that keeps failing or brings no record is sent again a bounded number of times.
    for (const json& r : {json::array({0, "维护"}), okReply({"not a record", ""}), okReply(json::array())}) {
        server.clearRequests();
        root->prompts.clear();
        server.setRule("getshoucai", localserver::ScriptedReply::withJson(r));
        farmLayer->getFarmNetRequest();
        // Gives the repeats time to run out; the count then equals the first request plus
        // kReloadRetries, and only after that does the player see a prompt.
        advance(5);
        settle();
        EXPECT_EQ(server.requestCount("getshoucai"), static_cast<size_t>(BattleFarm::kReloadRetries + 1))
            << "the first and its repeats " << r.dump();
        EXPECT_EQ(lastPrompt(), ZUVORequest::kLossText) << r.dump();
        EXPECT_FALSE(farmLayer->swallowing()) << r.dump();
    }
}

TEST_F(OldFarmTest, OpeningABuildingAndEndingAHarvest)
{
    open();
    farmLayer->openBuilding(3);
    ASSERT_EQ(root->dialogs.size(), 1u);
    script("opensoucai", okReply({1, ""}));
    root->confirm(0);
    settle();
    // The request carries 1 for building 3, not the building's number.
    EXPECT_EQ(lastParam("opensoucai"), "[1]");
    // The reply has no record in it, so the new level and the diamonds left are set by the client.
    EXPECT_EQ(User::getInstance().Manordata["meatlv"], "1");
    EXPECT_EQ(User::getInstance().ug, 250);
    EXPECT_TRUE(farmLayer->sign(3)->isVisible()) << "open: its wanted-class sign shows";

    // A refusal shows the server's own text and leaves the general at work.
    script("endshoucai", json::array({0, "结束失败"}));
    farmLayer->getTheFoodNetRequest(1);
    settle();
    EXPECT_EQ(lastPrompt(), "结束失败");
    EXPECT_TRUE(farmLayer->general(1));
    script("endshoucai", okReply({1, ""}));
    farmLayer->getTheFoodNetRequest(1);
    settle();
    EXPECT_FALSE(farmLayer->general(1));
    // Only the screen lets the general go: the camp record still names 101 on the rice field.
    EXPECT_EQ(camp()["riceparnter"], "101") << "the record is not changed";
}

TEST_F(OldFarmTest, FoodPurchaseIdleSwitchAndFoodSpentByAFight)
{
    open();
    script("buysoucai", okReply({1, ""}));
    tap(farmLayer->topButton(12));
    ASSERT_EQ(root->dialogs.size(), 1u);
    root->confirm(0);
    settle();
    // 1000 and 5000 make 6000. The label follows at once here, without the gain animation a
    // compose has.
    EXPECT_EQ(camp()["foodcnt"], "6000") << "one purchase brings 5000";
    EXPECT_EQ(camp()["buyfoodtimes"], "1");
    EXPECT_EQ(User::getInstance().ug, 250) << "the first purchase of the day costs 50";
    EXPECT_EQ(textOf(farmLayer->foodLabel()), "6000");

    script("setGuaJi", okReply({1, ""}));
    tap(farmLayer->getGuaJiBtn());
    settle();
    // The tap sends the state wanted, 0 for off, and the record takes it after the reply.
    EXPECT_EQ(lastParam("setGuaJi"), "[0]");
    EXPECT_EQ(camp()["isguaji"], "0");
    EXPECT_EQ(lastPrompt(), lang("ID8158"));

    engine::Director::instance().eventDispatcher().dispatchCustomEvent("subFood", json{{"_food", 100}});
    EXPECT_EQ(farmLayer->food(), 5900);
    EXPECT_EQ(camp()["foodcnt"], "5900");
    // The copy was made at 1000, before the purchase, so it goes to 900 while the live record goes
    // from 6000 to 5900. The event has to reach both.
    EXPECT_EQ(ZUVORecordWhole(farmLayer->savedCopy(), "foodcnt", Whole::Floor), 900) << "the copy made at build drops as well";
}

TEST_F(OldFarmTest, FoodAtTheRangesEndIsHeldThere)
{
    // The lowest 64-bit value: taking off 100 more would overflow, so the shown food, the record
    // and the copy must all stay there.
    User::getInstance().tuntianData["foodcnt"] = "-9223372036854775808";
    open();
    engine::Director::instance().eventDispatcher().dispatchCustomEvent("subFood", json{{"_food", 100}});
    EXPECT_EQ(farmLayer->food(), INT64_MIN);
    EXPECT_EQ(camp()["foodcnt"], "-9223372036854775808");
    EXPECT_EQ(ZUVORecordWhole(farmLayer->savedCopy(), "foodcnt", Whole::Floor), INT64_MIN);
}

// Nothing opens this older screen, so the every-screen test never reaches
// it: the screen check runs here, on its fixture.
TEST_F(OldFarmTest, KeepsTheScreenRules)
{
    open();
    // Lets the opening settle before the nodes are measured.
    advance(0.5);
    // Each finding is reported as a failure of its own and the loop goes on, so one run lists them
    // all.
    for (const auto& f : screen_check::checkScreen(farmLayer, {0, 0, 640, 1136}, "BattleFarm", {}))
        ADD_FAILURE() << screen_check::describe(f);
}
} // namespace
