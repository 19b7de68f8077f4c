// The settlement as a plain function of the battle log, the fight type and
// what it reads of the player: the lines, the credits in booking order and
// the popup with its record, per type and result; then the credits booked
// into the mirror.
#include "Battle2TestEnv.h"
#include "Layer/FightLayer/FightSettlement.h"
#include "Layer/MainLayer/TopLayer.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"

namespace {

using nlohmann::json;
using namespace FightType;
namespace R = FightRewardLines;

std::string L(const char* id) { return ZUVOGetLanguage(id); }
std::string green(const std::string& text) { return "<font color=11,214,21>" + text + "</font>"; }
// A reward line: ID3046, the reward's name, "*" and the amount.
std::string gain(const char* nameId, int64_t n, const char* times = "*") { return green(L("ID3046") + L(nameId) + times + std::to_string(n)); }
// Unlike gain(), only the name and count are green here: ID3046 and a space stay outside the font
// tag. The count is a string because the log's item entries carry it as one.
std::string itemLine(const std::string& name, const std::string& count) { return L("ID3046") + " " + green(name + "*" + count); }

// One piece serves both sides of the comparison: it goes into the log's equipment block or into a
// card as its count, and the expected equipmentLine() and pieceCredit() are built from the same
// object. Those expectations come from FightRewardLines itself, so the rows check that
// settleFight() uses it, not how it words a line.
const json kPiece{{"eid", 901}, {"ename", "铁剑"}, {"lv", 12}, {"star", 2}};

// A won fight of two rounds: 40 experience, 75 coins.
battle::BattleLog wonLog()
{
    // The tests change only what they need on top of this. A result of 1 is a win, 0 a loss and 2
    // neither. The two empty rounds are there for their number alone, which the popup records
    // report as fightNum.
    battle::BattleLog log;
    log.result = 1;
    log.rounds.resize(2);
    log.exp = 40;
    log.coin = 75;
    return log;
}

// WinAndRankUp stands for two outputs at once: the win record is present and rankUp is set.
// BossCount means a non-null bossCount with neither a win nor a defeat record.
enum class Popup { None, Win, WinAndRankUp, Lost, BossCount };

struct Case {
    const char* name;
    int type;
    // Runs after the log and the player have their defaults, so it may overwrite them; nullptr
    // leaves a plain won fight.
    std::function<void(battle::BattleLog&, SettlementPlayer&)> setup;
    std::vector<std::string> lines; // after ID3045 for a win
    // Compared as a sequence, so a row fixes the booking order as well as the amounts.
    R::Credits credits;
    Popup popup = Popup::None;
};

} // namespace

class SettleFightTest : public Battle2TestEnv {};

TEST_F(SettleFightTest, LinesCreditsAndPopupByTypeAndResult)
{
    // The first number, 13, is what a lost idle fight hands back as score; the other rows expect
    // no score.
    const json stat = json::array({13, 2, 0, 0, 0});
    // This chest gives two credits: 200 of item 1, the coins, and minus one of item 21, the key.
    // Both are booked after the dropped piece and before the item list.
    const json chestReply{{"star", 3}, {"box", 31}, {"boxitem", 1}, {"boxcount", 200}};
    // The item id arrives as a string and must be booked as a number, while the count keeps its
    // string form. This array and the next differ in nothing else.
    const json items = json::array({{{"itemid", "18001"}, {"count", "2"}}});
    const json bookedItems = json::array({{{"itemid", 18001}, {"count", "2"}}});
    // Two groups of cards, of which the arena row expects only the first to be credited: 50 of
    // item 80005, and no further 100 coins.
    const json cards = json::array({json::array({{{"itemid", 80005}, {"count", 50}}}), json::array({{{"itemid", 1}, {"count", 100}}})});
    // Changing the result leaves 40 experience and 75 coins in the log. The empty credits of the
    // lost rows therefore show that the result decides, not that there was nothing to give.
    auto lost = [](battle::BattleLog& log, SettlementPlayer&) { log.result = 0; };
    const Case cases[] = {
        {"idle win: charms, diamonds, a dropped piece, a coin chest and items", FightTopPve,
         [&](battle::BattleLog& log, SettlementPlayer& p) {
             log.charms = 1;
             log.diamonds = 5;
             log.equips = json::array({1, kPiece});
             log.items = items;
             p.fightData = chestReply;
         },
         {gain("ID100307", 40), gain("ID3047", 75), gain("ID3048", 1), gain("ID2016", 5), R::equipmentLine(kPiece),
          R::chest(chestReply).lines.at(0), itemLine("绿色将魂石", "2")},
         {R::itemCredit(5, 40), R::itemCredit(1, 75), R::itemCredit(3, 1), R::itemCredit(2, 5), R::pieceCredit(kPiece),
          R::itemCredit(1, 200), R::itemsCredit(json::array({{{"itemid", 21}, {"count", -1}}})), R::itemsCredit(bookedItems)}},
        {"idle win with nothing dropped: no item list, no popup", FightTopPve, nullptr,
         {gain("ID100307", 40), gain("ID3047", 75)}, {R::itemCredit(5, 40), R::itemCredit(1, 75)}},
        {"an equipment block not flagged 1 drops nothing", FightTopPve,
         [&](battle::BattleLog& log, SettlementPlayer&) { log.equips = json::array({0, kPiece}); },
         {gain("ID100307", 40), gain("ID3047", 75)}, {R::itemCredit(5, 40), R::itemCredit(1, 75)}},
        {"idle loss: nothing credited, no line", FightTopPve, lost, {}, {}},
        {"stage boss won", FightTopPvb,
         [&](battle::BattleLog& log, SettlementPlayer& p) {
             log.items = items;
             p.fightData = {{"star", 3}};
         },
         {gain("ID100307", 40), gain("ID3047", 75), itemLine("绿色将魂石", "2")},
         {R::itemCredit(5, 40), R::itemCredit(1, 75), R::itemsCredit(bookedItems)}, Popup::Win},
        {"stage boss lost", FightTopPvb, lost, {}, {}, Popup::Lost},
        {"tower won: experience without \"*\", items, no coins", FightTopPvt,
         [&](battle::BattleLog& log, SettlementPlayer&) { log.items = items; },
         {gain("ID100307", 40, ""), itemLine("绿色将魂石", "2")}, {R::itemCredit(5, 40), R::itemsCredit(bookedItems)}, Popup::Win},
        {"tower lost", FightTopPvt, lost, {}, {}, Popup::Lost},
        {"elite copy won with a piece", FightJingYing,
         [&](battle::BattleLog& log, SettlementPlayer&) { log.equips = json::array({1, kPiece}); },
         {gain("ID100307", 40), gain("ID3047", 75), R::equipmentLine(kPiece)},
         {R::itemCredit(5, 40), R::itemCredit(1, 75), R::pieceCredit(kPiece)}, Popup::Win},
        {"trial won", FightTrial, nullptr, {gain("ID100307", 40), gain("ID3047", 75)},
         {R::itemCredit(5, 40), R::itemCredit(1, 75)}, Popup::Win},
        {"trial lost", FightTrial, lost, {}, {}, Popup::Lost},
        {"arena won: honour, a food card and 20 diamonds with the rank-up popup", FightTopPvp,
         [&](battle::BattleLog& log, SettlementPlayer&) {
             // Honour is written and booked between experience and coins. The diamonds are booked
             // last, after the card, and get no line. Having some is what brings the rank-up
             // popup: the next row has none and expects a plain win with a credit of 0.
             log.honour = 15;
             log.diamonds = 20;
             log.rewardCards = cards;
         },
         {gain("ID100307", 40), gain("ID2017", 15), gain("ID3047", 75)},
         {R::itemCredit(5, 40), R::itemCredit(7, 15), R::itemCredit(1, 75), R::itemCredit(80005, 50), R::itemCredit(2, 20)},
         Popup::WinAndRankUp},
        {"arena won without diamonds: an equipment card, no rank-up", FightTopPvp,
         [&](battle::BattleLog& log, SettlementPlayer&) {
             // For itemid 6 the count is not a number but the piece itself, so this card ends as a
             // piece credit.
             log.honour = 15;
             log.rewardCards = json::array({json::array({{{"itemid", 6}, {"count", kPiece}}})});
         },
         {gain("ID100307", 40), gain("ID2017", 15), gain("ID3047", 75)},
         {R::itemCredit(5, 40), R::itemCredit(7, 15), R::itemCredit(1, 75), R::pieceCredit(kPiece), R::itemCredit(2, 0)}, Popup::Win},
        {"arena won with a card of count 0: no card", FightTopPvp,
         [&](battle::BattleLog& log, SettlementPlayer&) { log.rewardCards = json::array({json::array({{{"itemid", 8}, {"count", 0}}})}); },
         {gain("ID100307", 40), gain("ID2017", 0), gain("ID3047", 75)},
         {R::itemCredit(5, 40), R::itemCredit(7, 0), R::itemCredit(1, 75), R::itemCredit(2, 0)}, Popup::Win},
        {"arena lost credits nothing", FightTopPvp, lost, {}, {}, Popup::Lost},
        {"world boss won: its coins and the count without a countdown", FightWorldBoss, nullptr, {}, {R::itemCredit(1, 75)},
         Popup::BossCount},
        {"world boss lost: its coins and the revive countdown", FightWorldBoss, lost, {}, {R::itemCredit(1, 75)}, Popup::BossCount},
        {"tutorial fight won", FightGuide, nullptr, {}, {}},
        {"tutorial fight lost", FightGuide, lost, {}, {}, Popup::Lost},
        {"a type without rules", 4, nullptr, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh log and player for each row, since setup changes them in place.
        battle::BattleLog log = wonLog();
        SettlementPlayer player;
        player.fightId = 77;
        player.fightTime = 1500000000;
        player.fightCountData = stat;
        // A row with nullptr holds an empty std::function, and calling that would throw
        // std::bad_function_call.
        if (c.setup)
            c.setup(log, player);
        const FightSettlement s = settleFight(log, c.type, player);
        std::vector<std::string> lines = c.lines;
        // A win opens with ID3045 even where the row lists no lines, so a won world boss, a won
        // tutorial fight and type 4 yield exactly that one line.
        if (log.won())
            lines.insert(lines.begin(), L("ID3045"));
        EXPECT_EQ(s.lines, lines);
        EXPECT_EQ(s.credits, c.credits);
        EXPECT_FALSE(s.failure);
        EXPECT_EQ(s.arenaSay, log.won() && c.type == FightTopPvp);
        EXPECT_EQ(s.win.has_value(), c.popup == Popup::Win || c.popup == Popup::WinAndRankUp);
        EXPECT_EQ(s.rankUp, c.popup == Popup::WinAndRankUp);
        EXPECT_EQ(s.lost.has_value(), c.popup == Popup::Lost);
        // bossCount is plain json and not an optional, so null is its way of being absent.
        EXPECT_EQ(!s.bossCount.is_null(), c.popup == Popup::BossCount);
        // Only a lost idle fight takes the loop's kill score back.
        EXPECT_EQ(s.score, c.type == FightTopPve && log.lost() ? std::optional<int64_t>(13) : std::nullopt);
        if (s.win) {
            EXPECT_EQ(s.win->fightType, c.type);
            EXPECT_EQ(s.win->fightId, 77);
            EXPECT_EQ(s.win->exp, 40);
            // The record repeats the log's coins even for the tower, which books none of them.
            EXPECT_EQ(s.win->coin, 75);
            EXPECT_EQ(s.win->fightNum, 2);
            // Of the rows with a win popup only the stage boss supplies a star, hence 0 for the
            // others.
            EXPECT_EQ(s.win->star, c.type == FightTopPvb ? 3 : 0);
            // The record takes the log's items as they came, string ids included, while the credit
            // has numeric ones. The arena leaves boxs null, and the tower does the same with
            // equips.
            EXPECT_EQ(s.win->boxs, c.type == FightTopPvp ? json() : log.items);
            EXPECT_EQ(s.win->equips, c.type == FightTopPvt ? json() : log.equips);
        }
        if (s.lost) {
            EXPECT_EQ(s.lost->fightType, c.type);
            // The log still holds 40 after a loss, but only the arena's defeat record carries it
            // over.
            EXPECT_EQ(s.lost->exp, c.type == FightTopPvp ? 40 : 0);
        }
    }
}

TEST_F(SettleFightTest, ArenaRecordsAndTheWorldBossCount)
{
    battle::BattleLog log = wonLog();
    log.honour = 15;
    log.diamonds = 20;
    // element10 has two readings: the old rank for an arena fight and the damage for the world
    // boss, which is why it becomes 3000 further down.
    log.element10 = 120;
    log.newRank = 99;
    log.rankNum = 98;
    log.rewardCards = json::array({json::array({{{"itemid", 1}, {"count", 100}}})});
    // Honour, diamonds, old and new rank, rank: e9, e8, e10, e11, e13.
    auto ranks = [](const auto& record) {
        // Works on both the win and the defeat record, which share these field names.
        return std::vector<int64_t>{record.honorNum, record.ug, record.oldRankNum, record.newRankNum, record.rankNum};
    };
    const std::vector<int64_t> expected{15, 20, 120, 99, 98};
    SettlementPlayer player;
    player.fightData = {{"star", 3}};
    auto s = settleFight(log, FightTopPvp, player);
    ASSERT_TRUE(s.win);
    // The reply above says star 3, yet the arena's record stays at 0, where a stage boss win would
    // take it over.
    EXPECT_EQ(s.win->star, 0);
    EXPECT_EQ(ranks(*s.win), expected);
    EXPECT_EQ(s.win->randomReward, log.rewardCards);

    // The defeat popup shows what an arena defeat would have given; nothing is credited.
    log.result = 0;
    s = settleFight(log, FightTopPvp, player);
    ASSERT_TRUE(s.lost);
    EXPECT_TRUE(s.credits.empty());
    EXPECT_EQ(s.lost->coin, 75);
    EXPECT_EQ(s.lost->fightNum, 2);
    EXPECT_EQ(ranks(*s.lost), expected);

    log.element10 = 3000;
    player.fightId = 4;
    player.fightTime = 1500000000;
    // The countdown ends 60 after the fight time: 1500000000 + 60 = 1500000060. The boss entry is
    // the player's fightId. Whole objects are compared, so an extra or a missing key fails too.
    EXPECT_EQ(settleFight(log, FightWorldBoss, player).bossCount,
              (json{{"damage", 3000}, {"coin", 75}, {"endTime", 1500000060}, {"boss", 4}}));
    log.result = 1;
    // After a win endTime and boss must be gone altogether, not merely null or 0.
    EXPECT_EQ(settleFight(log, FightWorldBoss, player).bossCount, (json{{"damage", 3000}, {"coin", 75}}));
}

TEST_F(SettleFightTest, GuideStepsDrawsAndAnUnreadableItemEntry)
{
    struct Case {
        const char* name;
        int type;
        // The state of the guide as settleFight() reads it from the player; together with the type
        // it decides the three results in the next line.
        bool guideTwo, step1006, overlayShown;
        bool win, lead, guideNext;
    };
    const Case cases[] = {
        {"the tutorial fight moves main guide 2 on", FightGuide, true, false, false, false, false, true},
        {"without main guide 2 it does not", FightGuide, false, false, false, false, false, false},
        {"step 1006: no win popup, the guide leads to the battle tab", FightTopPvb, false, true, false, false, true, false},
        {"step 1006 after an idle win too", FightTopPve, false, true, false, false, true, false},
        {"step 1006 with its overlay already shown", FightTopPvb, false, true, true, false, false, false},
        {"no step open", FightTopPvb, false, false, false, true, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        battle::BattleLog log = wonLog();
        // In an arena fight 20 diamonds would raise the rank-up popup. None of these rows is one,
        // so rankUp has to stay false.
        log.diamonds = 20;
        SettlementPlayer player;
        player.guideFightStepOpen = c.guideTwo;
        player.battleTabStepOpen = c.step1006;
        player.guideLayerShown = c.overlayShown;
        auto s = settleFight(log, c.type, player);
        // An open step 1006 holds the win popup back even when its overlay is already shown, but
        // then it no longer leads to the battle tab, so win and lead can both be false.
        EXPECT_EQ(s.win.has_value(), c.win);
        EXPECT_FALSE(s.rankUp);
        EXPECT_EQ(s.leadToBattleTab, c.lead);
        EXPECT_EQ(s.guideNext, c.guideNext);
    }
    // The rank-up popup stays away with step 1006 as well.
    battle::BattleLog arena = wonLog();
    arena.diamonds = 20;
    SettlementPlayer step1006;
    step1006.battleTabStepOpen = true;
    auto s = settleFight(arena, FightTopPvp, step1006);
    EXPECT_FALSE(s.win);
    EXPECT_FALSE(s.rankUp);
    // Holding the popups back must not cost a reward: the diamonds are still booked, as the last
    // credit.
    EXPECT_EQ(s.credits.back(), R::itemCredit(2, 20));

    // Neither won nor lost: ID3093 alone, whatever the type.
    battle::BattleLog draw = wonLog();
    draw.result = 2;
    for (int type : {FightTopPve, FightTopPvp, FightWorldBoss}) {
        s = settleFight(draw, type, SettlementPlayer{});
        // The log still has its 40 experience and 75 coins, but a draw neither writes nor books
        // them, and ID3045 does not appear either.
        EXPECT_EQ(s.lines, std::vector<std::string>{L("ID3093")});
        EXPECT_TRUE(s.credits.empty());
        EXPECT_FALSE(s.win || s.lost || !s.bossCount.is_null());
    }

    // An item entry without its count: what came before it stands, the
    // item list and the popup do not come.
    battle::BattleLog broken = wonLog();
    // The first entry is complete and the second is not, so the failure falls in the middle of the
    // list.
    broken.items = json::array({{{"itemid", "18001"}, {"count", "1"}}, {{"itemid", "18001"}}});
    s = settleFight(broken, FightTopPvb, SettlementPlayer{});
    ASSERT_TRUE(s.failure);
    // The first entry's line is already written when the second one fails. The items are booked as
    // one credit for the whole list, so that entry has a line but no credit, while experience and
    // coins remain booked.
    EXPECT_EQ(s.lines, (std::vector<std::string>{L("ID3045"), gain("ID100307", 40), gain("ID3047", 75), itemLine("绿色将魂石", "1")}));
    EXPECT_EQ(s.credits, (R::Credits{R::itemCredit(5, 40), R::itemCredit(1, 75)}));
    EXPECT_FALSE(s.win);
    // settleFight() does not throw. It returns the error as an exception pointer beside the
    // partial result, and a caller who wants the error itself has to rethrow it.
    EXPECT_THROW(std::rethrow_exception(s.failure), engine::GameError);
}

TEST_F(SettleFightTest, CreditsReachTheMirror)
{
    // Through the top bar: experience over several levels levels the role up.
    auto bar = TopLayer::create();
    root->addChild(bar, 5);
    root->topBar = bar.get();
    auto& user = User::getInstance();
    user.isEnterGame = true;
    user.ulv = 1;
    user.uexp = 0; // cfg_userlv: level 4 runs from 141 to 195
    user.ucoin = 1000;
    user.ug = 100;
    user.tuntianData = {{"foodcnt", "500"}};
    ZUVO_Item = json::array({{{"itemid", "21"}, {"count", "3"}}});
    ZUVO_Equipment = json::array();

    battle::BattleLog log = wonLog();
    // 0 + 150 lands between 141 and 195, so a single booking has to climb from level 1 to level 4.
    // uexp is a running total: it stays at 150 and does not restart with a level.
    log.exp = 150;
    log.diamonds = 5;
    log.equips = json::array({1, kPiece});
    log.items = json::array({{{"itemid", "18001"}, {"count", "2"}}});
    SettlementPlayer player;
    // This chest holds two of item 513 instead of coins, so ucoin rises by the log's 75 alone,
    // from 1000 to 1075.
    player.fightData = {{"box", 31}, {"boxitem", 513}, {"boxcount", 2}};
    R::book(settleFight(log, FightTopPve, player).credits);
    EXPECT_EQ(user.ulv, 4);
    EXPECT_EQ(user.uexp, 150);
    EXPECT_EQ(user.ucoin, 1075);
    EXPECT_EQ(user.ug, 105);
    ASSERT_EQ(ZUVO_Equipment.size(), 1u);
    EXPECT_EQ(ZUVO_Equipment[0]["eid"], 901);
    EXPECT_EQ(ZUVOItemCount(18001), 2);
    EXPECT_EQ(ZUVOItemCount(513), 2); // the chest's find
    EXPECT_EQ(ZUVOItemCount(21), 2);  // the key it used up

    // The arena's food card feeds the camp.
    battle::BattleLog arena = wonLog();
    arena.exp = 0;
    arena.coin = 0;
    arena.rewardCards = json::array({json::array({{{"itemid", 80005}, {"count", 50}}})});
    R::book(settleFight(arena, FightTopPvp, SettlementPlayer{}).credits);
    // The food is kept as a string: "500" and a credit of 50 have to come back as "550", not as a
    // number.
    EXPECT_EQ(user.tuntianData["foodcnt"], "550");
}
