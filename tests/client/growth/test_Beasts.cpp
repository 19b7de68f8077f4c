// The divine beasts: the level tab's lines and costs per level, the beast
// switch on the clock, the blessing tab's counters and prices, the three
// requests with their bookings, and damaged replies.
#include "GrowthTestEnv.h"

#include "Layer/EquipmentLayer/EquipmentShenshou.h"
#include "Layer/UtilLayer/WidgetHelpers.h"
#include "Singleton/ZUVOLanguage.h"
#include "ui/Text.h"

namespace {

using localserver::ScriptedReply;
using nlohmann::json;

// Builds the beasts' record the tests start from, with the entries of extra laid over it key by
// key. A call without arguments gives equal contents every time, so a test can compare against a
// fresh beasts() to show that nothing was changed.
json beasts(json extra = {})
{
    // One level is text and the others are numbers, so both forms are read. The levels sit at the
    // edges: 0 is the start, 4 is one short of a tier, 19 one short of the last level and 20 the
    // last.
    json record = {{"soul1lv", 0},   {"soul2lv", "4"}, {"soul3lv", 19}, {"soul4lv", 20}, {"soul1pcnt", 450},
                   {"soul2pcnt", 9}, {"soul3pcnt", 0}, {"soul4pcnt", 3}, {"ptyj", 4},     {"gjyj", 0}};
    // The default argument is a null value, and update throws on anything but an object.
    if (extra.is_object())
        record.update(extra);
    return record;
}

// Gives the tests one known record and 1000 diamonds, so a booked price shows as an exact
// difference: 1000 less 100 must leave 900.
class BeastTest : public GrowthServerTest {
protected:
    void SetUp() override
    {
        // Runs first, so that the values set below are the ones the test sees.
        GrowthServerTest::SetUp();
        User::getInstance().usoul = beasts();
        User::getInstance().ug = 1000;
    }
    engine::Ptr<EquipmentShenshou> open()
    {
        auto popup = EquipmentShenshou::create();
        toolRoot->addChild(popup, 13);
        return popup;
    }
    static std::string text(const engine::Ptr<EquipmentShenshou>& popup, const char* page, const char* name)
    {
        auto t = std::dynamic_pointer_cast<ui::Text>(zuvo_ui::named(zuvo_ui::named(popup->panel(), page), name));
        return t ? t->getString() : "<none>";
    }
    // Looks for the part inside the lines, not for a whole line, so callers needn't spell out the
    // markup around it.
    static bool has(const std::vector<std::string>& lines, const std::string& part)
    {
        for (const auto& l : lines)
            if (l.find(part) != std::string::npos)
                return true;
        return false;
    }
};

TEST_F(BeastTest, LevelLinesAndTiers)
{
    const std::string lv = ZUVOGetLanguage("ID100474"), tier = ZUVOGetLanguage("ID100479");
    // The current tier is the level rounded down to a multiple of five and the next is five more:
    // level 19 gives 15 and 20. Level 20 has no next tier, which leaves five lines instead of
    // nine.
    struct Case {
        int beast;
        int64_t level;
        int64_t current, next; // tiers; next 0: none
        size_t lines;
    } cases[] = {{1, 0, 0, 5, 9}, {2, 4, 0, 5, 9}, {2, 5, 5, 10, 9}, {3, 19, 15, 20, 9}, {4, 20, 20, 0, 5}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.beast) + " at " + std::to_string(c.level));
        const auto lines = EquipmentShenshou::levelLines(c.beast, c.level);
        EXPECT_EQ(lines.size(), c.lines);
        // The brackets on both sides pin the whole number; a bare "5" would also be found in "15".
        EXPECT_TRUE(has(lines, ">" + std::to_string(c.current) + lv + tier + "<"));
        if (c.next) {
            EXPECT_TRUE(has(lines, ">" + std::to_string(c.next) + lv + tier + "<"));
        }
        EXPECT_EQ(has(lines, ZUVOGetLanguage("ID100476")), c.level < 20);
    }
    // Level 0: not yet active, no tier, and the next tier is "无视护甲" at 500 written +5%.
    const auto zero = EquipmentShenshou::levelLines(1, 0);
    EXPECT_NE(zero[1].find(ZUVOGetLanguage("ID100475")), std::string::npos);
    EXPECT_TRUE(has(zero, ZUVOGetLanguage("ID100481")));
    // The stored value is in hundredths of a percent: 500 / 100 = 5.
    EXPECT_TRUE(has(zero, "无视护甲+5%"));
    // A level's own attributes are written unchanged.
    EXPECT_TRUE(has(EquipmentShenshou::levelLines(1, 1), "+50 "));
}

// chooseBeast doesn't switch at once. The index must still be 1 right after the call and turn 4
// only when frames have run, so code that reads it directly after choosing still sees the old
// beast.
TEST_F(BeastTest, SwitchingBeastsRebuildsOnTheClock)
{
    auto popup = open();
    EXPECT_EQ(popup->indexShenshou, 1);
    // Beast 1 is at level 0, whose step costs 100 pieces and 10000 coins.
    EXPECT_EQ(text(popup, "lay_shenshou", "num_1"), "100");
    EXPECT_EQ(text(popup, "lay_shenshou", "num_2"), "10000");
    popup->chooseBeast(4);
    EXPECT_EQ(popup->indexShenshou, 1);
    frames(2);
    EXPECT_EQ(popup->indexShenshou, 4);
    // Beast 4 is at the last level: no pieces, 1000 coins.
    EXPECT_EQ(text(popup, "lay_shenshou", "num_1"), "0");
    EXPECT_EQ(text(popup, "lay_shenshou", "num_2"), "1000");
    EXPECT_EQ(popup->coin, 1000);
    // The pieces held come from soul4pcnt, 3 in the base record. This label is looked up from the
    // panel, not from the level page.
    auto pieces = std::dynamic_pointer_cast<ui::Text>(zuvo_ui::named(popup->panel(), "num"));
    EXPECT_EQ(pieces->getString(), "3");
    // The buttons are tagged with the beast numbers, and the selection frame is an extra child of
    // the chosen one. Comparing child counts finds it without knowing its name.
    auto bg = zuvo_ui::child(zuvo_ui::named(popup->panel(), "lay_shenshou"), EquipmentShenshou::ImageBgTag);
    // The frame moved to the fourth button.
    EXPECT_EQ(bg->getChildByTag(4)->children().size(), bg->getChildByTag(1)->children().size() + 1);
}

TEST_F(BeastTest, BlessingTabCountersAndPrices)
{
    User::getInstance().vip = 15;
    // Pairs of diamond blessings already done and the price of the next one. It is 100 at the
    // start and 800 after nine; twelve gives 800 again, so the price has stopped rising by then.
    for (auto [done, price] : {std::pair{0, 100}, {9, 800}, {12, 800}}) {
        User::getInstance().usoul = beasts({{"gjyj", done}});
        auto popup = open();
        popup->setqifu();
        EXPECT_EQ(text(popup, "lay_qifu", "number1"), "4/20");
        EXPECT_EQ(popup->diamond, price);
        EXPECT_EQ(text(popup, "lay_qifu", "number2"), std::to_string(price));
        EXPECT_FALSE(zuvo_ui::named(popup->panel(), "lay_shenshou")->isVisible());
        popup->removeFromParent();
    }
    // No free blessing left, "0" as text too: the dialog, nothing sent.
    User::getInstance().usoul = beasts({{"ptyj", "0"}});
    auto popup = open();
    popup->putongqifu();
    ASSERT_EQ(toolRoot->dialogs.size(), 1u);
    EXPECT_EQ(toolRoot->dialogs[0].params.describe, ZUVOGetLanguage("ID3270"));
    // Gives a request sent by mistake time to reach the server; checked at once, the list could be
    // empty too early.
    pumpFor(0.1);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(BeastTest, DiamondBlessingLines)
{
    // Without the bonus there is one line, with the gain of 30 written undivided.
    const auto plain = EquipmentShenshou::blessingLines(json{{"soul2pcnt", 30}}, false);
    ASSERT_EQ(plain.size(), 1u);
    EXPECT_EQ(plain[0], "<font fontSize=30 color=255,255,90>" + ZUVOGetLanguage("ID100470") +
                            "+</font><font fontSize=30 color=255,255,255>30</font>");
    // With the bonus a headline comes first, and the 30 pieces are split into a white 20 and a
    // green +10. The parts must add up to the gain in the reply.
    const auto bonus = EquipmentShenshou::blessingLines(json{{"soul2pcnt", 30}, {"other", 3}}, true);
    ASSERT_EQ(bonus.size(), 2u);
    EXPECT_NE(bonus[1].find("color=255,255,255>20</font><font fontSize=30 color=11,214,21>+10</font>"), std::string::npos);
    EXPECT_NE(bonus[0].find("124,227,255>" + ZUVOGetLanguage("ID100472")), std::string::npos);
}

TEST_F(BeastTest, RequestsReplaceTheRecordAndBookThePrice)
{
    // A successful upgrade is followed by a setEquip request, so its answer has to be in place
    // before shengji is called.
    server.setRule("setEquip", ScriptedReply::withJson(json::array(
                                   {1, json::array({1, json::object(), json::object(),
                                                    json::array({json{{"zhanli", 77}}, json::object()})})})));
    auto popup = open();
    // For upSoul the new record is the fifth entry of the inner array and the coin total the
    // sixth.
    server.setRule("upSoul", ScriptedReply::withJson(
                                 json::array({1, json::array({1, "", "", "", beasts({{"soul1lv", 1}, {"soul1pcnt", 350}}), 90000})})));
    popup->shengji();
    ASSERT_TRUE(waitSent("upSoul", 1));
    EXPECT_EQ(sent("upSoul").front(), "[1]");
    ASSERT_TRUE(waitSent("setEquip", 1));
    EXPECT_EQ(User::getInstance().ucoin, 90000);
    EXPECT_EQ(EquipmentShenshou::levelOf(User::getInstance().usoul, 1), 1);
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID100484"));
    // The page is rebuilt from the new record: level 1 asks 200 pieces where level 0 asked 100.
    EXPECT_EQ(text(popup, "lay_shenshou", "num_1"), "200");

    popup->setqifu();
    // Here the gains come second and the record third. The prompt takes its 10 from the gains, the
    // label from the record.
    server.setRule("ptyjSoul", ScriptedReply::withJson(json::array(
                                   {1, json::array({1, json{{"soul3pcnt", 10}}, beasts({{"ptyj", 3}, {"soul3pcnt", 10}})})})));
    popup->putongqifu();
    ASSERT_TRUE(waitSent("ptyjSoul", 1));
    EXPECT_EQ(lastPrompt(), ZUVOGetLanguage("ID100471") + "+10");
    EXPECT_EQ(text(popup, "lay_qifu", "num_3"), "10");

    // The order is the reverse of ptyjSoul: record first, gains after it. The closing 0 isn't
    // taken as the diamond total, since 900 is expected below.
    server.setRule("gjyjSoul", ScriptedReply::withJson(json::array(
                                   {1, json::array({1, beasts({{"gjyj", 1}}), json{{"soul1pcnt", 30}}, 0})})));
    popup->gaojiqifu();
    ASSERT_EQ(toolRoot->dialogs.size(), 1u);
    EXPECT_EQ(toolRoot->dialogs[0].params.describe, ZUVOGetLanguage("ID3208") + "100" + ZUVOGetLanguage("ID3209"));
    // The diamond blessing asks before it spends; the request goes out on the confirmation.
    toolRoot->confirm(0);
    ASSERT_TRUE(waitSent("gjyjSoul", 1));
    // The price is taken off locally: 1000 - 100 = 900.
    EXPECT_EQ(User::getInstance().ug, 900);
    EXPECT_EQ(popup->diamond, 100);
}

// Records and gains whose numbers are at the ends of the range or beyond
// are the server's: each tab shows them and the popup goes on.
TEST_F(BeastTest, NumbersAtAndBeyondTheRangesEndsAreShown)
{
    for (const auto& v : kRangeNumbers) {
        SCOPED_TRACE(v.dump());
        json record = beasts();
        // Overwrites levels, pieces and counters alike, so whichever field a tab reads holds the
        // extreme value.
        for (auto& [key, n] : record.items())
            n = v;
        // The round before left the extreme record in place. Starting again from level 0 with 450
        // pieces meets the 100 the upgrade costs.
        User::getInstance().usoul = beasts();
        auto popup = open();
        server.setRule("upSoul", ScriptedReply::withJson(json::array({1, json::array({1, "", "", "", record, 90000})})));
        popup->shengji();
        ASSERT_TRUE(waitSent("upSoul", 1));
        // The record is kept exactly as sent, neither clamped nor converted.
        EXPECT_EQ(User::getInstance().usoul, record);
        for (int beast = 1; beast <= 4; ++beast)
            EXPECT_FALSE(EquipmentShenshou::levelLines(beast, EquipmentShenshou::levelOf(record, beast)).empty());
        popup->setqifu();
        server.setRule("ptyjSoul", ScriptedReply::withJson(json::array({1, json::array({1, json{{"soul3pcnt", v}}, record})})));
        popup->putongqifu();
        ASSERT_TRUE(waitSent("ptyjSoul", 1));
        server.setRule("gjyjSoul", ScriptedReply::withJson(json::array({1, json::array({1, record, json{{"soul1pcnt", v}}, v})})));
        popup->gaojiqifu();
        // Dialogs pile up over the rounds, so the one just opened is the last.
        toolRoot->confirm(toolRoot->dialogs.size() - 1);
        ASSERT_TRUE(waitSent("gjyjSoul", 1));
        popup->sethunji();
        pumpFor(0.1);
        EXPECT_FALSE(toolRoot->loading);
        popup->removeFromParent();
        // Requests of this round must not count towards the waits of the next.
        server.clearRequests();
    }
}

TEST_F(BeastTest, DamagedRepliesChangeNothing)
{
    // Two refusals, outer and inner, then a reply cut short, one with text in place of objects,
    // and one that is partly good. In the last, upSoul finds a usable record but "many" as its
    // coin total, and ptyjSoul a usable record beside a gain of "x"; the good half must not be
    // booked alone.
    const json broken[] = {json::array({0, "服务器忙"}), json::array({1, json::array({0, "碎片不足"})}),
                           json::array({1, json::array({1})}), json::array({1, json::array({1, "a", "b", "c", "d", "e"})}),
                           json::array({1, json::array({1, json{{"soul1pcnt", "x"}}, json{{"ptyj", 1}}, 0, json{{"soul1lv", 2}}, "many"})})};
    std::vector<std::pair<std::string, json>> cases;
    for (const char* func : {"upSoul", "ptyjSoul", "gjyjSoul"})
        for (const auto& reply : broken)
            cases.emplace_back(func, reply);
    // A coin total no count holds.
    for (const json& beyond : kBeyondRange)
        cases.emplace_back("upSoul", json::array({1, json::array({1, "", "", "", beasts(), beyond})}));
    for (const auto& [func, reply] : cases) {
        SCOPED_TRACE(func + " " + reply.dump());
        User::getInstance().usoul = beasts();
        User::getInstance().ucoin = 100000;
        User::getInstance().ug = 1000;
        auto popup = open();
        // Cleared after opening, so that the wait below ends on the prompt for this reply and not
        // on an earlier one.
        toolRoot->prompts.clear();
        toolRoot->dialogs.clear();
        server.clearRequests();
        server.setRule(func, ScriptedReply::withJson(reply));
        if (func == "upSoul") {
            popup->shengji();
        } else if (func == "ptyjSoul") {
            popup->putongqifu();
        } else {
            popup->gaojiqifu();
            toolRoot->confirm(0);
        }
        ASSERT_TRUE(waitSent(func, 1));
        // The prompt shows that the reply has been handled. Comparing before it would pass simply
        // because nothing had happened yet.
        ASSERT_TRUE(pumpUntil([&] { return !toolRoot->prompts.empty(); }));
        // The whole record is compared, so a merge of a single field would show.
        EXPECT_EQ(User::getInstance().usoul, beasts());
        EXPECT_EQ(User::getInstance().ucoin, 100000);
        EXPECT_EQ(User::getInstance().ug, 1000);
        EXPECT_FALSE(toolRoot->loading);
        popup->removeFromParent();
    }
}

} // namespace
