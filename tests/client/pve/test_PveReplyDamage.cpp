// Damaged replies to every tower, world-boss and trial call: a failed
// status, a refused payload, a missing element and one of the wrong kind.
// Each gives a prompt, lifts the overlay and leaves the state as it was;
// the world boss goes on polling.
#include "PveFixture.h"

#include "Layer/AlterView/AlterView.h"
#include "Layer/FightLayer/GeneralShiLianControl.h"
#include "Layer/TowerLayer/TowerLayer.h"
#include "Layer/WorldBossLayer/WorldBossExLayer.h"
#include "Layer/WorldBossLayer/WorldBossGiftLayer.h"
#include "Layer/WorldBossLayer/WorldBossPopups.h"
#include "Scene/StartUp.h"
#include "engine/base/Guard.h"
#include "Singleton/ZUVOItems.h"
#include "ui/Find.h"
#include "ui/ListView.h"
#include "ui/ScrollView.h"

namespace {

using nlohmann::json;
using localserver::ScriptedReply;

// Feeds spoiled JSON replies to live client screens through a scripted local server and checks
// that player data is the same afterwards. The helper for damaged forms takes one good reply and
// returns named variants. The tests loop over them: install the variant as the rule for a call,
// trigger that call through the screen, wait for the prompt, then compare the state with a copy
// taken before. The rule has to be in place before the call goes out, and leftovers such as
// prompts and popups are cleared each round, because one screen or one player record serves many
// cases in a row.
const json kTower = {{"tids", "1010,2000,3000"}, {"maxtid1", 1030}, {"maxtid2", 2000}, {"maxtid3", 3000}, {"pvttime1", 1},
                     {"pvttime2", 0}, {"pvttime3", 0}, {"rewardids", "1005"}};

// Seconds for the clock time h:m on a fixed day, on a clock eight hours (28800 s) ahead of the
// base value. For example at(12, 10) is 1735689600 - 28800 + 43200 + 600 = 1735704600.
int64_t at(int h, int m) { return 1735689600 - 28800 + h * 3600 + m * 60; }

// The damaged forms of a reply whose payload is granted as good: element
// `element` of the payload (counted from 1) missing or of the wrong kind.
std::vector<std::pair<std::string, json>> damaged(const json& good, size_t element = 0)
{
    // Both start as full copies, so each variant differs from the good reply in one place only.
    json missing = good, wrong = good;
    // Turns the count from 1 into an index; 0 picks the last element of the payload. The payload
    // is good[1], so good must be an array whose second entry is a non-empty array.
    const size_t at = element ? element - 1 : good[1].size() - 1;
    // Erasing shifts the later elements down. With a payload of [1, record, []] and element 2, the
    // result is [1, []], so a handler finds an empty array where the record belongs, not just a
    // shorter payload.
    missing[1].erase(at);
    wrong[1][at] = "nonsense";
    std::vector<std::pair<std::string, json>> forms = {{"failed status", {0, "服务器繁忙"}},
                                                       {"refused payload", {1, {0, "不可以"}}},
                                                       {"no payload", {1}},
                                                       {"missing element", missing},
                                                       {"wrong type", wrong}};
    // One more variant per out-of-range number, put where the good element stood. The number
    // itself goes into the case name, so a failure tells which one got through.
    for (const json& beyond : kBeyondRange) {
        json range = good;
        range[1][at] = beyond;
        forms.push_back({"beyond the range " + beyond.dump(), range});
    }
    return forms;
}

// Adds to the tower and boss fixture an error counter and the two steps the tests share: opening
// the tower on a known record, and waiting for the outcome of a damaged reply.
class PveDamageTest : public PveTest {
protected:
    void SetUp() override
    {
        PveTest::SetUp();
        // Replaces the engine's error handler with one that counts and then passes both strings on
        // to globalErrorTrap. Without that forwarding, the trap would no longer run for errors
        // raised during these tests.
        engine::setErrorHandler([this](const std::string& m, const std::string& t) {
            ++trapped;
            globalErrorTrap(m, t);
        });
    }
    // After the call: no overlay and a prompt; then the prompt goes.
    void answered(const std::string& what)
    {
        // A failed ASSERT leaves only this helper, not the test that called it, so `what` is
        // attached to each message to tell the calls apart. The prompt is cleared at the end
        // because a leftover one would satisfy the wait of the next case at once.
        ASSERT_TRUE(settle()) << what;
        ASSERT_TRUE(pumpUntil([&] { return !prompt().empty(); })) << what;
        EXPECT_FALSE(scene->getChildByTag(MainLayer::kLoadingTag)) << what;
        clearPrompt();
    }
    // Installs the good record before the layer is shown, then settles so that the reply has
    // landed when the caller looks at it. The cast yields null if the layer at that index is of
    // another type.
    engine::Ptr<TowerLayer> openTower()
    {
        server.setRule("getMyPvtInfo", ScriptedReply::withJson({1, {1, kTower, json::array()}}));
        open();
        main->setLayer(ZUVO_MAINLAYER::TOWER_LAYER);
        settle();
        return std::dynamic_pointer_cast<TowerLayer>(main->getLayer(ZUVO_MAINLAYER::TOWER_LAYER));
    }
    int trapped = 0;
};

TEST_F(PveDamageTest, TowerCallsChangeNothing)
{
    User::getInstance().vip = 6;
    auto tower = openTower();
    ASSERT_TRUE(tower->record());
    const json good = {1, {1, kTower, json::array()}};
    // One row per server call: its name, a reply it would accept, and the action on the screen
    // that sends it.
    struct Call {
        const char* func;
        json good;
        size_t element; // the one the handler cannot do without
        std::function<void()> send;
    };
    const json sweep = {1, {1, {0}, json::array(), kTower, 0, json::array()}};
    const json claim = {1, {1, {0}, {{{"itemid", 513}, {"count", 1}}}}};
    const json all = {1, {1, {1010, {0}, json::array()}}};
    // The lambdas capture by reference, so the rows are usable only while `tower` lives. The
    // element numbers count from 1 as damaged() expects: in the sweep reply, 4 is the tower record
    // at index 3.
    const Call calls_[] = {
        {"getMyPvtInfo", good, 2, [&] { tower->resetTower(); }},
        {"pvtQuick", sweep, 4, [&] { harness.tap(ui::findByName<ui::Widget>(ui::findByTag(tower->layout(), TowerLayer::TowerBottomTag), "btn_sd")); }},
        {"getpvtreward", claim, 3, [&] {
             // Scrolls the list so that the floor's icon comes to height 300 before it is tapped;
             // an icon at y 1100 puts the container at -800. The first tap opens the box panel,
             // the second presses the claim button in it.
             tower->floorList()->setInnerContainerPosition({0, 300 - tower->floorIcon(5)->getPositionY()});
             harness.tap(std::dynamic_pointer_cast<ui::Widget>(tower->floorBox(5)));
             harness.tap(ui::findByName<ui::Widget>(ui::findByName(tower->layout(), "lay_box"), "Button_open"));
         }},
        {"getpvtrewardall", all, 2, [&] {
             tower->floorList()->setInnerContainerPosition({0, 300 - tower->floorIcon(10)->getPositionY()});
             harness.tap(std::dynamic_pointer_cast<ui::Widget>(tower->floorBox(10)));
             harness.tap(ui::findByName<ui::Widget>(ui::findByName(tower->layout(), "lay_box"), "Button_open_0"));
         }},
    };
    for (const auto& call : calls_)
        for (const auto& [name, reply] : damaged(call.good, call.element)) {
            // A claim of all boxes that lists none is an answer: nothing was claimed.
            if (std::string(call.func) == "getpvtrewardall" && name == "missing element")
                continue;
            SCOPED_TRACE(std::string(call.func) + ": " + name);
            server.setRule(call.func, ScriptedReply::withJson(reply));
            // A copy, not a reference: a handler that changed the record in place would otherwise
            // change the value it is compared with.
            const auto before = *tower->record();
            const auto opened = tower->openedBoxes();
            const int64_t diamonds = User::getInstance().ug;
            call.send();
            // Matches getpvtreward and getpvtrewardall, whose actions go through the box panel. If
            // the panel did not open, the claim button was not really reached and the checks below
            // would prove nothing.
            if (std::string(call.func).find("reward") != std::string::npos) {
                ASSERT_TRUE(ui::findByName(tower->layout(), "lay_box")->isVisible());
            }
            answered(call.func);
            EXPECT_EQ(tower->record()->progress, before.progress);
            EXPECT_EQ(tower->record()->best, before.best);
            EXPECT_EQ(tower->openedBoxes(), opened);
            EXPECT_EQ(User::getInstance().ug, diamonds);
            // 513 is the item the good claim reply grants, so one leaking through from a damaged
            // reply would show here.
            EXPECT_EQ(ZUVOItemCount(513), 0);
            // The same tower serves the next case. A box panel left open would make the visibility
            // check above pass even when the tap had missed.
            ui::findByName(tower->layout(), "lay_box")->setVisible(false);
            ui::findByName(tower->layout(), "lay_Reward")->setVisible(false);
        }
}

TEST_F(PveDamageTest, TheResetNeitherChargesNorStaysPending)
{
    auto tower = openTower();
    // Element 2 is the tower record, the part of the reply that is spoiled here while the purchase
    // status in front of it stays good in the last variants.
    for (const auto& [name, reply] : damaged({1, {1, kTower, json::array()}}, 2)) {
        SCOPED_TRACE(name);
        server.setRule("buyPvt", ScriptedReply::withJson(reply));
        harness.tap(ui::findByName<ui::Widget>(ui::findByTag(tower->layout(), TowerLayer::TowerBottomTag), "btn_cz"));
        // The confirmation is found by type among the main layer's children; the last match wins.
        engine::Ptr<AlterView> dialog;
        for (const auto& child : main->children())
            if (auto view = std::dynamic_pointer_cast<AlterView>(child))
                dialog = view;
        ASSERT_TRUE(dialog);
        harness.tap(dialog->confirmButton());
        answered("buyPvt");
        // The loop reuses one tower and one player, so a flag left set or a charge made in one
        // case would also surface in the cases after it.
        EXPECT_FALSE(tower->resetPending());
        EXPECT_EQ(User::getInstance().ug, 300);
    }
}

TEST_F(PveDamageTest, WorldBossCallsChangeNothingAndPollingGoesOn)
{
    // Payload layout: a status, the list of bosses, an empty list, and the player's own entry at
    // index 3. The data kept for the player is this whole payload, so later checks can compare it
    // in one go.
    const json stored = {1, json::array({{{"bossid", "1011"}, {"temphp", 5}, {"sumhp", 10}}}), json::array(),
                         {{"ts", 0}, {"nts", at(12, 10)}, {"atk", 0}, {"myrank", 0}}};
    const json good = {1, stored};
    open();
    User::getInstance().ts = at(12, 10);
    User::getInstance().worldBossData = stored;
    server.setRule("getWorldBossInfo", ScriptedReply::withJson(good));
    main->setLayer(ZUVO_MAINLAYER::WorldBoss_LAYER);
    auto screen = std::dynamic_pointer_cast<WorldBossExLayer>(main->getLayer(ZUVO_MAINLAYER::WorldBoss_LAYER));
    ASSERT_TRUE(pumpUntil([&] { return calls("getWorldBossInfo").size() == 1; }));
    settle();
    harness.frames(2);
    // Damage inside the record: a boss without hit points, an own entry of the wrong kind.
    json noHp = good, badOwn = good, unknownBoss = good;
    // The path reads payload, boss list, first boss. The outer shape stays valid, so only a check
    // of the fields inside can refuse it.
    noHp[1][1][0].erase("temphp");
    badOwn[1][3] = "x";
    unknownBoss[1][1][0]["bossid"] = "9999";
    auto cases = damaged(good, 2);
    cases.emplace_back("boss without hit points", noHp);
    cases.emplace_back("own entry of the wrong kind", badOwn);
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        // Counted before the clock moves, so that exactly the next poll can be waited for.
        const size_t sent = calls("getWorldBossInfo").size();
        server.setRule("getWorldBossInfo", ScriptedReply::withJson(reply));
        // Put back each round, so that a case which did overwrite the data does not make the
        // following ones fail too.
        User::getInstance().worldBossData = stored;
        // Just over five seconds of scene time is enough for the next poll to fall due.
        harness.advance(5.01);
        ASSERT_TRUE(pumpUntil([&] { return calls("getWorldBossInfo").size() == sent + 1; }));
        ASSERT_TRUE(pumpUntil([&] { return !prompt().empty(); })) << name;
        clearPrompt();
        EXPECT_EQ(User::getInstance().worldBossData, stored);
        EXPECT_TRUE(screen->polling());
    }
    // A boss the tables lack is drawn without a name.
    server.setRule("getWorldBossInfo", ScriptedReply::withJson(unknownBoss));
    const size_t sent = calls("getWorldBossInfo").size();
    harness.advance(5.01);
    ASSERT_TRUE(pumpUntil([&] { return calls("getWorldBossInfo").size() == sent + 1; }));
    // This reply is accepted: its payload replaces the stored data whole. The extra frame below
    // then lets the screen draw it.
    ASSERT_TRUE(pumpUntil([&] { return User::getInstance().worldBossData == unknownBoss[1]; }));
    harness.frames(1);
    EXPECT_TRUE(screen->polling());

    // The revive purchase.
    User::getInstance().ug = 300;
    const json own = {{"ts", 0}, {"nts", at(12, 10)}, {"atk", 0}, {"myrank", 0}};
    json missingTs = {1, {1, own}};
    missingTs[1][1].erase("ts");
    auto purchases = damaged({1, {1, own}}, 2);
    purchases.emplace_back("own entry without ts", missingTs);
    for (const auto& [name, reply] : purchases) {
        SCOPED_TRACE(name);
        server.setRule("clearWorldBossTime", ScriptedReply::withJson(reply));
        // By now the data is the unknown-boss payload, not `stored`, so the comparison needs a
        // fresh copy.
        const json before = User::getInstance().worldBossData;
        auto popup = WorldBossResetLayer::create(at(12, 30), screen);
        screen->addChild(popup, 50);
        popup->RequestResetWorldBoss();
        answered("clearWorldBossTime");
        EXPECT_EQ(User::getInstance().ug, 300);
        EXPECT_EQ(User::getInstance().worldBossData, before);
        // After a failed purchase the popup is still attached; it is removed by hand so that each
        // case starts with a new one.
        EXPECT_TRUE(popup->parent());
        popup->removeFromParent();
    }
}

TEST_F(PveDamageTest, RewardCallsChangeNothing)
{
    open();
    const json list = {{{"gid", "1011"}, {"getts", "1"}}};
    User::getInstance().worldBossGiftData = list;
    User::getInstance().worldBossGiftHave = true;
    for (const auto& [name, reply] : damaged({1, {1, list}}, 2)) {
        SCOPED_TRACE(std::string("getWorldBossGiftInfo: ") + name);
        server.setRule("getWorldBossGiftInfo", ScriptedReply::withJson(reply));
        auto popup = WorldBossGiftLayer::create();
        // Nothing is tapped here: putting up the popup is what sends the request.
        main->addChild(popup, 30);
        answered("getWorldBossGiftInfo");
        EXPECT_EQ(User::getInstance().worldBossGiftData, list);
        EXPECT_TRUE(User::getInstance().worldBossGiftHave);
        popup->removeFromParent();
    }
    // The claims below need an intact list again, since they tap the button in its first row.
    server.setRule("getWorldBossGiftInfo", ScriptedReply::withJson({1, {1, list}}));
    // The first pair is well formed and worth 500, the second is broken. Paying out pair by pair
    // while reading would already have added the 500, which the coin check catches.
    json wrongPair = {1, {1, {{1, 500}, {"x"}}}};
    auto claims = damaged({1, {1, {{1, 500}}}}, 2);
    claims.emplace_back("an entry of one element", wrongPair);
    // Amounts no count holds.
    claims.emplace_back("coins of 2^63", json{1, {1, {{1, "9223372036854775808"}}}});
    // A finite double, but far outside int64_t. Converting such a value is undefined in C++, so
    // the refusal has to come before the conversion. The case with 2^63 is one above the largest
    // int64_t and comes as a string.
    claims.emplace_back("coins of 1e300", json{1, {1, {{1, 1e300}}}});
    claims.emplace_back("coins of -1e300", json{1, {1, {{1, -1e300}}}});
    for (const auto& [name, reply] : claims) {
        SCOPED_TRACE(std::string("getWorldBossGift: ") + name);
        server.setRule("getWorldBossGift", ScriptedReply::withJson(reply));
        auto popup = WorldBossGiftLayer::create();
        main->addChild(popup, 30);
        // Lets the list reply arrive first; until then there may be no row 0 to take the button
        // from.
        settle();
        const int64_t coins = User::getInstance().ucoin;
        harness.tap(ui::findByName<ui::Widget>(popup->list()->getItem(0), "ButtonTake"));
        answered("getWorldBossGift");
        EXPECT_EQ(User::getInstance().ucoin, coins);
        popup->removeFromParent();
    }
}

TEST_F(PveDamageTest, TrialAttemptsStayUnknown)
{
    open();
    // Three of the four counts are good here, yet the loop below expects all four to stay unknown:
    // the reply is taken whole or not at all.
    json missing = {1, {1, {{"type1left", 1}, {"type2left", 1}, {"type3left", 1}}}};
    json wrong = {1, {1, {{"type1left", "many"}, {"type2left", 1}, {"type3left", 1}, {"type4left", 1}}}};
    auto cases = damaged({1, {1, {{"type1left", 1}, {"type2left", 1}, {"type3left", 1}, {"type4left", 1}}}}, 2);
    cases.emplace_back("a kind missing", missing);
    cases.emplace_back("a count that is no number", wrong);
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        server.setRule("getTrialInfo", ScriptedReply::withJson(reply));
        main->setLayer(ZUVO_MAINLAYER::GeneralShiLian_LAYER);
        answered("getTrialInfo");
        for (int k = 1; k <= 4; ++k)
            EXPECT_FALSE(GeneralShiLianControl::getTimeNum(k)) << k;
        // Leaves the trial screen so that the next round enters it anew and asks the server again.
        main->setLayer(ZUVO_MAINLAYER::INDEX_LAYER);
    }
}

} // namespace
