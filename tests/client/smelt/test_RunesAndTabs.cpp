// The rune popup (draw charges judged on the record before the reply, the
// fusion pick and its rate, the exchange list per job), the skill chooser
// and the PvP order, the forge's generals and rune tabs, the offer's forge
// and the special forge, each against scripted and damaged replies.
#include "ForgeTestEnv.h"

#include "Layer/SkillLayer/AthleticsLayer.h"
#include "Layer/SkillLayer/ChangeSkillLayer.h"
#include "Layer/SkillLayer/SpecialitySkillLayer.h"
#include "Layer/SmeltLayer/SmeltEquipmentMake.h"
#include "Layer/SmeltLayer/SmeltEquipmentSpecial.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/scene/Label.h"
#include "ui/Find.h"
#include "ui/ScrollView.h"
#include "ui/check/ScreenCheck.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

// Builds a granted draw: the status, then a payload of code, results and the new record. Each
// result counts 1, so a repeated id stands for several units. The record comes last, which makes
// it the part that damaged() spoils.
json drawReply(std::initializer_list<int64_t> ids, json record)
{
    json results = json::array();
    for (int64_t id : ids)
        results.push_back({{"itemid", id}, {"itemcount", 1}});
    return json::array({1, json::array({1, results, record})});
}

class RunesTest : public ForgeTest {
protected:
    // Hangs the popup on the tool root, as the dialogs and prompts the tests read are collected
    // there.
    engine::Ptr<SpecialitySkillLayer> openRunes()
    {
        auto popup = SpecialitySkillLayer::create();
        toolRoot->addChild(popup);
        return popup;
    }
    // The list of single changes, not a balance, so a test can tell no charge from a charge of 0
    // and one charge from two.
    std::vector<int64_t> diamonds() const { return heroRoot->topBar.diamondChanges; }
};

TEST_F(RunesTest, DrawChargesByTheRecordBeforeTheReply)
{
    // The record before the draw, whether ten are drawn, whether a dialog must ask first, and the
    // signed change of diamonds expected.
    struct Case {
        const char* what;
        json before;
        bool ten;
        bool asks;
        int64_t charged;
    };
    const Case cases[] = {
        {"free single", {{"todaytake", 0}, {"tentake", 0}}, false, false, 0},
        {"paid single", {{"todaytake", "1"}, {"tentake", 0}}, false, true, -280},
        {"first ten", {{"todaytake", 0}, {"tentake", 0}}, true, true, -1500},
        {"later ten", {{"todaytake", 0}, {"tentake", "2"}}, true, true, -2500},
    };
    for (const auto& c : cases) {
        // The record, bag, charge list and dialogs outlive a round, so each case resets them
        // before its popup opens.
        ZUVO_Skill_Data = c.before;
        ZUVO_Item = json::array();
        heroRoot->topBar.diamondChanges.clear();
        toolRoot->dialogs.clear();
        auto popup = openRunes();
        // The new record would price the draw otherwise: it must not count.
        server.setRule("takeRune", ScriptedReply::withJson(drawReply({21011, 22012, 21011}, {{"todaytake", 5}, {"tentake", 0}})));
        c.ten ? popup->tapTen() : popup->tapSingle();
        EXPECT_EQ(toolRoot->dialogs.size(), c.asks ? 1u : 0u) << c.what;
        if (c.asks) {
            // The dialog shows the price as a positive number, while the top bar records the same
            // amount as a negative change.
            const int64_t price = -c.charged;
            EXPECT_EQ(toolRoot->dialogs[0].params.describe,
                      ZUVOFormatText(ZUVOGetLanguage("ID3158"), {price, c.ten ? 10 : 1})) << c.what;
            toolRoot->confirm(0);
        }
        ASSERT_TRUE(settled()) << c.what;
        EXPECT_EQ(sent("takeRune").back(), c.ten ? "[10]" : "[1]") << c.what;
        // A free draw must leave the list empty; an entry of 0 would fail as well.
        EXPECT_EQ(diamonds(), c.charged ? std::vector<int64_t>{c.charged} : std::vector<int64_t>{}) << c.what;
        // The new record is stored once the charge has been worked out from the old one. In the
        // paid single case the old todaytake of 1 gives 280, and 5 is what the next draw will see.
        EXPECT_EQ(ZUVO_Skill_Data["todaytake"], 5) << c.what;
        // Reversed into the bag: the last result's rune first, equal ids summed.
        ASSERT_EQ(ZUVO_Item.size(), 2u) << c.what;
        EXPECT_EQ(ZUVORecordWhole(ZUVO_Item[0], "itemid", Whole::Truncate), 21011) << c.what;
        // The three results hold 21011 twice, so they become two bag entries, one of them with a
        // count of 2.
        EXPECT_EQ(ZUVOItemCount(21011), 2) << c.what;
        popup->removeFromParent();
        // Drops the swallow layer so that the next case does not start underneath it.
        growthRoot->removeSwallowLayer();
    }
}

TEST_F(RunesTest, DamagedDrawsChargeNothing)
{
    // With todaytake at 1 the single draw costs 280, so a charge made before the reply was checked
    // would show up in the list.
    ZUVO_Skill_Data = {{"todaytake", 1}, {"tentake", 0}};
    auto popup = openRunes();
    json badEntry = drawReply({21011}, {{"todaytake", 2}});
    // Spoils the count inside the first result and leaves the record intact; damaged() does the
    // reverse and spoils only the record.
    badEntry[1][1][0]["itemcount"] = "many";
    auto cases = damaged(drawReply({21011}, {{"todaytake", 2}}));
    cases.push_back({"entry without a count", badEntry});
    for (const auto& [what, reply] : cases) {
        server.setRule("takeRune", ScriptedReply::withJson(reply));
        // sendDraw goes straight to the request, without the dialog that tapSingle would open for
        // a paid draw.
        popup->sendDraw(1);
        ASSERT_TRUE(settled()) << what;
        pumpFor(0.02);
        EXPECT_TRUE(diamonds().empty()) << what;
        EXPECT_EQ(ZUVO_Skill_Data["todaytake"], 1) << what;
        EXPECT_EQ(ZUVOItemCount(21011), 0) << what;
        EXPECT_FALSE(popup->presenting()) << what;
    }
}

TEST_F(RunesTest, FusionPicksRemovesAndSendsTheRest)
{
    // Level 3 has seven runes in the bag. The pick takes all three 21013 and two of the 23053, and
    // 21015 is left out for its level.
    owns({{21013, 3}, {23053, 4}, {21015, 2}});
    auto popup = openRunes();
    popup->selectTab(SpecialitySkillLayer::Fusion);
    popup->fusionLvFunc(3);
    ASSERT_EQ(popup->fusionTable.size(), 5u);
    // A level 3 rune counts 20, so five make 100 and the three that remain after the removals make
    // 60.
    EXPECT_EQ(popup->fusionRateCount, 100);
    // Places keep their numbers when a rune is taken out, so 5 still means the fifth place after 2
    // has been emptied.
    popup->removeRune(2);
    popup->removeRune(2); // a hidden button takes no taps
    popup->removeRune(5);
    EXPECT_EQ(popup->fusionRateCount, 60);
    // No rune of level 1: the prompt, and the level-3 selection stays.
    popup->fusionLvFunc(1);
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID3161"));
    EXPECT_EQ(popup->fusionRuneIndex, 3);
    // The reply carries a code, an amount, the runes now owned and the new record, in that order.
    server.setRule("compositionRune", ScriptedReply::withJson(json::array(
                                          {1, json::array({2, 30, json::array({json{{"itemid", "21013"}, {"count", "1"}}}),
                                                           json{{"fragmentnum", 330}}})})));
    popup->fuse();
    ASSERT_TRUE(settled());
    // Places 2 and 5 are gone, which leaves two of 21013 and one of 23053, still in pick order.
    EXPECT_EQ(sent("compositionRune").back(), "[\"21013,21013,23053\"]");
    EXPECT_EQ(ZUVO_Skill_Data["fragmentnum"], 330);
    // The replied list replaces the runes in the bag. Just one of the four 23053 was sent, so
    // subtracting would have left three.
    EXPECT_EQ(ZUVOItemCount(23053), 0);
    EXPECT_TRUE(popup->fusionTable.empty());
    // Level 5 resolves at 250 a rune.
    owns({{21015, 2}});
    popup->fusionLvFunc(5);
    // Two runes at 250 each.
    EXPECT_EQ(popup->fusionRateCount, 500);
}

TEST_F(RunesTest, FusionRefusalsKeepTheSelection)
{
    owns({{21012, 2}});
    auto popup = openRunes();
    popup->selectTab(SpecialitySkillLayer::Fusion);
    popup->fusionLvFunc(2);
    // A refusal inside a good status: the outer 1 says the call worked, the inner 0 says the
    // fusion did not.
    const json unknown = json::array({1, json::array({0, "融合失败了"})});
    // The code and the made rune are valid and just the list of owned runes is wrong, so nothing
    // may be booked before that list has been checked.
    json madeWithoutList = json::array({1, json::array({1, 21013, "no list"})});
    for (const auto& [what, reply] : std::vector<std::pair<std::string, json>>{
             {"refusal", unknown}, {"failed status", {0, "忙"}}, {"damaged", madeWithoutList}}) {
        server.setRule("compositionRune", ScriptedReply::withJson(reply));
        popup->fuse();
        ASSERT_TRUE(settled()) << what;
        pumpFor(0.02);
        // The loop relies on this as well: each round fuses the same two runes that the round
        // before left in place.
        EXPECT_EQ(popup->fusionTable.size(), 2u) << what;
        EXPECT_EQ(ZUVOItemCount(21012), 2) << what;
    }
    // Every rune taken out: nothing is sent.
    popup->removeRune(1);
    popup->removeRune(2);
    // Counted after both places are empty, because the loop has already sent three requests.
    const size_t before = sent("compositionRune").size();
    popup->fuse();
    pumpFor(0.02);
    EXPECT_EQ(sent("compositionRune").size(), before);
}

TEST_F(RunesTest, ExchangeListsTheJobsRunes)
{
    User::getInstance().ujob = 2;
    ZUVO_Skill_Data = {{"fragmentnum", 60}};
    auto popup = openRunes();
    popup->setduihuan();
    // The popup first lists level 2: the runes of job 2 for slots 1 to 4, whose ids differ in the
    // tens digit.
    EXPECT_EQ(popup->exchangeRows(), (std::vector<int64_t>{22012, 22022, 22032, 22042}));
    popup->exchangeListViewRefreshFunc(5);
    EXPECT_EQ(popup->exchangeRows(), (std::vector<int64_t>{22015, 22025, 22035, 22045}));
    server.setRule("exchangeRune", ScriptedReply::withJson(json::array(
                                       {1, json::array({1, json{{"fragmentnum", 10}}, json::array({json{{"itemid", "22015"}, {"count", "1"}}})})})));
    popup->exchange(22015);
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent("exchangeRune").back(), "[22015]");
    // The balance is the one in the reply, not one worked out from a price.
    EXPECT_EQ(ZUVO_Skill_Data["fragmentnum"], 10);
    EXPECT_EQ(ZUVOItemCount(22015), 1);
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID3168"));
    int closes = 0;
    // The listener belongs to the tool root and not to the popup, since the popup is the one being
    // closed.
    engine::Director::instance().eventDispatcher().addCustomListener(
        "refresduihuan", [&](engine::EventCustom&) { ++closes; }, toolRoot.get());
    popup->close();
    EXPECT_EQ(closes, 1);
}

TEST_F(ForgeTest, ChooserSavesSortedAndKeepsTheListOnRefusal)
{
    auto& user = User::getInstance();
    // Level 20 lies between the steps at 15 and 25, so two skills may be chosen.
    user.ulv = 20;
    user.uskill = "";
    ZUVO_Skill_Data = {{"runeskill1", 21012}, {"runeskill2", 0}, {"runeskill3", 21031}, {"runeskill4", 0}};
    auto chooser = ChangeSkillLayer::create(false);
    toolRoot->addChild(chooser);
    EXPECT_EQ(chooser->capacity, 2);
    // A slot without a rune skill offers its base skill, not the key "103".
    EXPECT_EQ(chooser->candidates, (std::vector<std::string>{"21012", "21020", "21031", "21040"}));
    chooser->choose("21031");
    pumpFor(0.15);
    chooser->choose("21012");
    pumpFor(0.15);
    // Both places are taken, so 2 is the answer for a skill that is not chosen, and choosing it
    // below leaves the selection as it was.
    EXPECT_EQ(chooser->chargeSkill("21020"), 2);
    chooser->choose("21020");
    pumpFor(0.15);
    // The selection keeps the order of the taps; sorting happens only in what save() sends.
    EXPECT_EQ(chooser->current, (std::vector<std::string>{"21031", "21012"}));
    server.setRule("setSkill", ScriptedReply::withJson(json::array({1, json::array({0, "保存失败"})})));
    chooser->save();
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent("setSkill").back(), "[\"21012,21031\"]");
    // After the refusal the selection still stands in tap order and the user's list is still
    // empty, so the second save can send the same choice again.
    EXPECT_EQ(chooser->current, (std::vector<std::string>{"21031", "21012"}));
    EXPECT_EQ(user.uskill, "");
    server.setRule("setSkill", ScriptedReply::withJson(json::array({1, json::array({1, "21012,21031"})})));
    chooser->save();
    ASSERT_TRUE(settled());
    EXPECT_EQ(user.uskill, "21012,21031");
    // A granted save removes the chooser from the screen; the refused one left it open.
    EXPECT_EQ(chooser->parent(), nullptr);
}

TEST_F(ForgeTest, ChooserWithNothingChosenSendsZero)
{
    User::getInstance().pvpskill = "";
    ZUVO_Skill_Data = json::object();
    // The flag selects the PvP list: this chooser saves through setPvpSkill, while one made with
    // false uses setSkill.
    auto chooser = ChangeSkillLayer::create(true);
    toolRoot->addChild(chooser);
    server.setRule("setPvpSkill", ScriptedReply::withJson(json::array({1, json::array({1, "0"})})));
    chooser->save();
    ASSERT_TRUE(settled());
    // An empty choice goes out as the number 0, not as empty text, and the "0" that comes back is
    // stored as an empty list.
    EXPECT_EQ(sent("setPvpSkill").back(), "[0]");
    EXPECT_EQ(User::getInstance().pvpskill, "");
    for (auto [level, capacity] : {std::pair{3, 4}, {10, 1}, {40, 4}}) {
        User::getInstance().ulv = level;
        // The capacity is read when the chooser is created, so a new one is made for each level.
        EXPECT_EQ(ChangeSkillLayer::create(false)->capacity, capacity) << level;
    }
}

TEST_F(ForgeTest, PvpOrderRowsAndMoves)
{
    auto& user = User::getInstance();
    // Positions open at levels 5, 15, 25 and 35, so level 20 has two open and two locked.
    user.ulv = 20;
    user.pvpskill = "21011,21020";
    auto order = AthleticsLayer::create();
    toolRoot->addChild(order);
    EXPECT_EQ(order->rows, (std::vector<std::string>{"21011", "21020", "lock", "lock"}));
    // A description is markup: it shows its figure in its own red, not its tags.
    engine::Director::instance().stepFrame(0.1);
    int figures = 0;
    for (const auto& [node, box] : screen_check::visibleLabels(order)) {
        const auto& label = static_cast<const engine::Label&>(*node);
        EXPECT_EQ(label.getString().find('<'), std::string::npos) << label.getString();
        // The comparison adds 1 for each label with both the figure and its red, so the final
        // count also rules out a second one.
        figures += label.getString() == "130%" && label.getColor() == engine::Color3B{255, 0, 0};
    }
    EXPECT_EQ(figures, 1);
    // All four positions are open now but three skills are stored, so the last row reads "empty"
    // and not "lock".
    user.ulv = 40;
    user.pvpskill = "a,b,c";
    order->freshListView();
    EXPECT_EQ(order->rows, (std::vector<std::string>{"a", "b", "c", "empty"}));
    // A refused move leaves the stored order, and the next move starts from it.
    server.setRule("setPvpSkill", ScriptedReply::withJson(json::array({1, json::array({0, "不行"})})));
    // Row 3 changes places with row 2, which turns a,b,c into a,c,b in the request.
    order->moveUp(3);
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent("setPvpSkill").back(), "[\"a,c,b\"]");
    EXPECT_EQ(user.pvpskill, "a,b,c");
    // From the stored a,b,c this gives b,a,c. Had the refused order been kept, the request would
    // have been c,a,b.
    order->moveUp(2);
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent("setPvpSkill").back(), "[\"b,a,c\"]");
    // With no battle list to copy, the request carries "0" as text, and the granted "0" is stored
    // as an empty PvP list.
    user.uskill = "";
    server.setRule("setPvpSkill", ScriptedReply::withJson(json::array({1, json::array({1, "0"})})));
    order->copyBattleList();
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent("setPvpSkill").back(), "[\"0\"]");
    EXPECT_EQ(user.pvpskill, "");
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID3026"));
    // Below level 5 not even the first position is open.
    user.ulv = 4;
    order->freshListView();
    EXPECT_EQ(order->rows, (std::vector<std::string>{"lock", "lock", "lock", "lock"}));
}

// Adds a set of generals in which each reason for staying out of the automatic pick occurs once: 1
// is on stage, 2 is garrisoned, 3 is locked and 5 is too rare. That leaves 4 and 6.
class ForgeTabsTest : public ForgeTest {
protected:
    void SetUp() override
    {
        ForgeTest::SetUp();
        auto& user = User::getInstance();
        user.stagepartner = "1";
        // The garrison lists are comma-separated ids per building and may be empty. 9 is
        // garrisoned without being among the generals.
        user.tuntianData = {{"building1parnter", "2,9"}, {"building2parnter", ""}};
        auto general = [](int64_t id, int rare, int quality, int lock) {
            // The id is stored as text while the tests place generals by number, so the two forms
            // have to match up.
            return json{{"partnerid", std::to_string(id)}, {"name", "将" + std::to_string(id)}, {"rare", rare},
                        {"quality", quality}, {"pexp", 0}, {"islock", lock}, {"plv", 1}, {"starlv", 1},
                        {"picindex", "1010001"}};
        };
        ZUVO_Generals = json::array({general(1, 1, 0, 0), general(2, 1, 0, 0), general(3, 1, 0, 1), general(4, 2, 2, 0),
                                     general(5, 4, 0, 0), general(6, 1, 1, 0)});
    }
};

TEST_F(ForgeTabsTest, GeneralsAutoPickAndSmelt)
{
    auto forge = openForge();
    forge->settype(2);
    // The tab number and the stored type are crossed: tab 2 is type 3 for the generals, and tab 3
    // is type 2 for the runes.
    EXPECT_EQ(forge->type, 3);
    EXPECT_FALSE(forge->ischuzhan(json("4")));
    EXPECT_TRUE(forge->ischuzhan(json("9")));
    // On stage (1), garrisoned (2), locked (3) and rarity 3 or more (5) stay out.
    forge->autoGenerals();
    auto placed = forge->placedGenerals();
    std::sort(placed.begin(), placed.end());
    EXPECT_EQ(placed, (std::vector<int64_t>{4, 6}));
    // Placing by hand accepts the rarity 4 general that the automatic pick leaves out.
    forge->placeGenerals({5, 4});
    server.setRule("resolvepartner", ScriptedReply::withJson(json::array(
                                         {1, json::array({2, json::array({json::array({502, 30})}), json::array(), 1})})));
    forge->smelt();
    ASSERT_EQ(toolRoot->dialogs.size(), 1u);
    // Answering the first dialog opens the second at once; nothing is sent until that one is
    // confirmed too.
    toolRoot->confirm(0);
    // Rarity 4 asks a second time.
    ASSERT_EQ(toolRoot->dialogs.size(), 2u);
    EXPECT_EQ(toolRoot->dialogs[1].params.describe, ZUVOGetLanguage("ID3289"));
    // The order changes under the placed generals; they are held by id.
    std::reverse(ZUVO_Generals.begin(), ZUVO_Generals.end());
    toolRoot->confirm(1);
    ASSERT_TRUE(settled());
    // The ids keep the order in which they were placed, whatever the order of the list.
    EXPECT_EQ(sent("resolvepartner").back(), "[5,4]");
    bool left5 = false, left4 = false;
    for (const auto& g : ZUVO_Generals) {
        left5 = left5 || ZUVORecordText(g, "partnerid") == "5";
        left4 = left4 || ZUVORecordText(g, "partnerid") == "4";
    }
    EXPECT_FALSE(left5);
    EXPECT_FALSE(left4);
    // The reward pair [502, 30] puts 30 of item 502 into the bag.
    EXPECT_EQ(ZUVOItemCount(502), 30);
}

TEST_F(ForgeTabsTest, DamagedGeneralsRepliesChangeNothing)
{
    auto forge = openForge();
    forge->settype(2);
    // General 4 has rarity 2, so a single dialog stands before the request.
    forge->placeGenerals({4});
    const json good = json::array({1, json::array({1, json::array({json::array({502, 30})}), json::array(), 0})});
    json badReward = good;
    badReward[1][1] = json::array({json::array({502, "lots"})});
    auto cases = damaged(good);
    // Index 3 is the "missing element" form, so this depends on the order in which damaged() lists
    // its forms. A reply without that element is valid and would be booked.
    cases.erase(cases.begin() + 3); // the optional fourth element
    cases.push_back({"reward without a count", badReward});
    for (const auto& [what, reply] : cases) {
        server.setRule("resolvepartner", ScriptedReply::withJson(reply));
        // Emptied each round so that confirm(0) answers the new dialog and not an old one.
        toolRoot->dialogs.clear();
        forge->smelt();
        ASSERT_EQ(toolRoot->dialogs.size(), 1u) << what;
        toolRoot->confirm(0);
        ASSERT_TRUE(settled()) << what;
        pumpFor(0.02);
        EXPECT_EQ(ZUVO_Generals.size(), 6u) << what;
        EXPECT_EQ(ZUVOItemCount(502), 0) << what;
        // The general stays placed after a failure, which the next round needs in order to smelt
        // again.
        EXPECT_EQ(forge->placedGenerals(), std::vector<int64_t>{4}) << what;
    }
}

TEST_F(ForgeTabsTest, RuneTabPlacesDistinctKindsOfTheFirstFourSlots)
{
    User::getInstance().ulv = 50;
    owns({{21013, 3}, {21053, 1}, {23043, 1}, {22012, 2}});
    auto forge = openForge();
    forge->settype(3);
    EXPECT_EQ(forge->type, 2);
    // The unknown id 99999 is dropped and the two owned runes keep their order.
    forge->setMainlay({21013, 23043, 99999});
    EXPECT_EQ(forge->placedRunes(), (std::vector<int64_t>{21013, 23043}));
    server.setRule("compositionRune", ScriptedReply::withJson(json::array(
                                          {1, json::array({1, 21014, json::array({json{{"itemid", "21014"}, {"count", "1"}}})})})));
    forge->smelt();
    ASSERT_TRUE(settled());
    // The forge shares this request with the rune popup's fusion but sends one of each kind,
    // although three of 21013 are owned.
    EXPECT_EQ(sent("compositionRune").back(), "[\"21013,23043\"]");
    EXPECT_EQ(ZUVOItemCount(21014), 1);
    EXPECT_TRUE(forge->placedRunes().empty());
    // Leaving the screen takes the choosers off the shell with it.
    forge->FunctionSelectSkill();
    // The chooser hangs on the tool root and not on the forge, so it would stay behind if unInit()
    // did not remove it by name.
    ASSERT_TRUE(toolRoot->getChildByName(SmeltLayer::kRuneChooser));
    forge->unInit();
    EXPECT_FALSE(toolRoot->getChildByName(SmeltLayer::kRuneChooser));
}

// Four kinds of a level stack from the list's bottom, the last kind on top,
// and a confirm still places them in list order; the runes tab shows its
// own count and not the forge points.
TEST_F(ForgeTabsTest, RuneChooserStacksFourKindsUpwardAndTheTabShowsItsOwnCount)
{
    User::getInstance().ulv = 50;
    User::getInstance().forgepoint = 45000;
    // Four slots and three jobs, all of level 1. The 2 on 21021 must not add a fifth row.
    owns({{21011, 1}, {21021, 2}, {22031, 1}, {23041, 1}});
    auto forge = openForge();
    forge->settype(3);
    auto points = ui::findByName(ui::findByName(forge, "text_lay"), "num");
    ASSERT_TRUE(points);
    EXPECT_FALSE(points->isVisible());
    forge->FunctionSelectSkill();
    auto chooser = std::dynamic_pointer_cast<ui::Widget>(toolRoot->getChildByName(SmeltLayer::kRuneChooser));
    ASSERT_TRUE(chooser);
    auto list = ui::findByName<ui::ScrollView>(chooser, "Scroll_View");
    ASSERT_TRUE(list);
    // The height comes first in the pair so that sorting orders the rows from the bottom up; the
    // tag carries the rune's id.
    std::vector<std::pair<float, int64_t>> rows;
    for (const auto& n : list->getInnerContainer()->children())
        if (n->isVisible() && n->getName() == "row")
            rows.push_back({n->getPositionY(), n->getTag()});
    ASSERT_EQ(rows.size(), 4u);
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows.front().second, 21011); // the first kind at the bottom
    EXPECT_EQ(rows.back().second, 23041);  // the last on top
    // The level buttons stand apart inside the popup's frame.
    auto frame = ui::findByName(chooser, "frame");
    ASSERT_TRUE(frame);
    // World coordinates put the frame and the buttons on one scale, whatever their parents.
    const float left = frame->convertToWorldSpace({0, 0}).x, right = frame->convertToWorldSpace({frame->getContentSize().width, 0}).x;
    // Starting at the frame's left edge makes the first comparison a check of that edge; after it,
    // each button has to begin where the one before ended or further right.
    float lastRight = left;
    for (int n = 1; n <= 5; ++n) {
        auto b = ui::findByName(chooser, "Button_" + std::to_string(n));
        ASSERT_TRUE(b);
        const float l = b->convertToWorldSpace({0, 0}).x, r = b->convertToWorldSpace({b->getContentSize().width, 0}).x;
        EXPECT_GE(l, lastRight) << n;
        EXPECT_LE(r, right) << n;
        lastRight = r;
    }
    // setMainlay keeps the order it is given, even when that is the reverse of the list.
    forge->setMainlay({23041, 21011});
    EXPECT_EQ(forge->placedRunes(), (std::vector<int64_t>{23041, 21011}));
}

TEST_F(ForgeTest, ForgedPieceIsTheRepliedOneNotThePreview)
{
    own({});
    // The previewed piece has eid 0, so it can be told apart from the real piece 77 that the reply
    // brings.
    json offer = {{"resettime", 0}, {"forgeneed", 50}, {"forgepoint", 100}, {"type", "equip"},
                  {"equip", json::array({0, samplePiece(0, 3010, 0)})}};
    auto popup = SmeltEquipmentMake::create(offer);
    toolRoot->addChild(popup);
    json next = {{"resettime", 1}, {"forgeneed", 80}, {"forgepoint", "50"}, {"type", "item"}, {"item", "18006"}};
    server.setRule("dazaoForgeEquip", ScriptedReply::withJson(json::array(
                                          {1, json::array({1, next, json{{"equip", json::array({0, samplePiece(77, 3010, 0)})}}})})));
    popup->getMakeEquipment();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(pieceOf(77));
    EXPECT_FALSE(pieceOf(0));
    // 100 less the 50 the offer needed, the same figure that the next offer carries as text.
    EXPECT_EQ(User::getInstance().forgepoint, 50);
    EXPECT_EQ(popup->offerType, "item");
    EXPECT_EQ(popup->forgeneed, 80);
    // An item offer adds exactly one of the item; a damaged next offer books nothing.
    json broken = json::array({1, json::array({1, json{{"resettime", "x"}}})});
    // The popup now shows the item offer. Its next offer is unreadable, so the item must not be
    // booked either.
    server.setRule("dazaoForgeEquip", ScriptedReply::withJson(broken));
    popup->getMakeEquipment();
    ASSERT_TRUE(settled());
    pumpFor(0.02);
    EXPECT_EQ(ZUVOItemCount(18006), 0);
    // For an item offer the reply holds just the next offer. The item comes from the offer on
    // show, so it has to be read before the new one replaces it.
    server.setRule("dazaoForgeEquip", ScriptedReply::withJson(json::array({1, json::array({1, next})})));
    popup->getMakeEquipment();
    ASSERT_TRUE(settled());
    EXPECT_EQ(ZUVOItemCount(18006), 1);
}

TEST_F(ForgeTest, SpecialForgeBooksItsCostsAndCloses)
{
    owns({{8, 2500}, {4, 10}});
    User::getInstance().forgepoint = 30000;
    auto popup = std::dynamic_pointer_cast<SmeltEquipmentSpecial>(ZUVOOpenPopup("showLayerWithTag", {.kind = 12}));
    ASSERT_TRUE(popup);
    frames(30);
    EXPECT_EQ(popup->templateRowsBuilt(), 20u);
    // Copied out, because the popup closes itself once the piece is forged.
    const SpecialRow row = popup->rows()[0];
    server.setRule("dazaoAdvEquip", ScriptedReply::withJson(json::array({1, json::array({1, samplePiece(88, 1125, 0, {{"advp", 14}})})})));
    popup->dazao(row);
    ASSERT_TRUE(settled());
    EXPECT_EQ(sent("dazaoAdvEquip").back(), "[1125]");
    // The row costs 2000 of item 8 and 20000 forge points, which leaves 500 and 10000.
    EXPECT_EQ(ZUVOItemCount(8), 500);
    EXPECT_EQ(User::getInstance().forgepoint, 10000);
    EXPECT_TRUE(pieceOf(88));
    EXPECT_EQ(popup->parent(), nullptr);
}

TEST_F(ForgeTest, DamagedSpecialRepliesBookNothing)
{
    owns({{8, 2500}, {4, 10}});
    User::getInstance().forgepoint = 30000;
    auto popup = SmeltEquipmentSpecial::create();
    toolRoot->addChild(popup);
    frames(30);
    // The piece is the last payload element, so the damage falls on what would be put into the
    // bag. The same forms then serve as replies to the shard conversion.
    for (const auto& [what, reply] : damaged(json::array({1, json::array({1, samplePiece(88, 1125, 0)})}))) {
        server.setRule("dazaoAdv2Equip", ScriptedReply::withJson(reply));
        popup->dazao(popup->rows()[10]);
        server.setRule("useItem", ScriptedReply::withJson(reply));
        ASSERT_TRUE(settled()) << what;
        // Ten of item 4 are just enough for a conversion, so the amount held does not stop it.
        popup->convertShards();
        ASSERT_TRUE(settled()) << what;
        pumpFor(0.02);
        EXPECT_EQ(ZUVOItemCount(8), 2500) << what;
        EXPECT_EQ(ZUVOItemCount(4), 10) << what;
        EXPECT_EQ(User::getInstance().forgepoint, 30000) << what;
        EXPECT_FALSE(pieceOf(88)) << what;
    }
}

} // namespace

namespace {

TEST_F(ForgeTest, ForgeWithoutAnOfferAsksForItFirst)
{
    // The first request fails, so the screen opens without an offer and makeInformation is not an
    // object.
    server.setRule("getForgeInfonew", localserver::ScriptedReply::withJson(nlohmann::json::array({0, "服务器繁忙"})));
    auto forge = SmeltLayer::create();
    toolRoot->addChild(forge);
    forge->setLayer();
    ASSERT_TRUE(settled());
    pumpFor(0.05);
    ASSERT_FALSE(forge->makeInformation.is_object());
    // Opening the screen has already asked, so the tap is measured against this count.
    const size_t asked = sent("getForgeInfonew").size();
    server.setRule("getForgeInfonew",
                   localserver::ScriptedReply::withJson(nlohmann::json::array({1, nlohmann::json::array({1, kOffer})})));
    // A single tap fetches the offer and, once it has arrived, opens the forge popup without a
    // second tap.
    forge->tapForge();
    ASSERT_TRUE(settled());
    pumpFor(0.05);
    EXPECT_EQ(sent("getForgeInfonew").size(), asked + 1);
    EXPECT_TRUE(forge->makeInformation.is_object());
    EXPECT_TRUE(popupNamed("SmeltEquipmentMake"));
}

} // namespace
