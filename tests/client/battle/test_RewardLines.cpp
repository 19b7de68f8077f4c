/*
 * Checks the lines written for battle rewards, the bookings that go with them, and the statistics
 * panel. The reward functions hand finished lines to a callback, which the fixture gathers in a
 * vector, while gains are read back from the global user, item and equipment data. Most expected
 * texts use the same language lookup as the fixture's L, so the tests pin down structure, colours
 * and numbers rather than wording.
 */
#include "Battle2TestEnv.h"
#include "Layer/FightLayer/FightCountPanel.h"
#include "Layer/FightLayer/FightRewardLines.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOLanguage.h"
#include "engine/base/EventDispatcher.h"

namespace {

using nlohmann::json;
namespace R = FightRewardLines;

std::string L(const char* id) { return ZUVOGetLanguage(id); }

class RewardLinesTest : public Battle2TestEnv {
protected:
    void SetUp() override
    {
        Battle2TestEnv::SetUp();
        // Two of item 21 and three of item 22, with numbers held as strings. The chest test draws
        // on both; item 23 is not held, which its unopened chest relies on.
        ZUVO_Item = json::array({{{"itemid", "21"}, {"count", "2"}}, {{"itemid", "22"}, {"count", "3"}}});
    }
    // Looks up with find instead of operator[], so asking for an event that never came gives 0 and
    // adds no entry.
    int count(const std::string& event)
    {
        auto it = events.find(event);
        return it == events.end() ? 0 : it->second;
    }
    // Counting starts with this call; earlier events are missed. The lambda copies the name, since
    // the referenced string may be gone by the time an event arrives.
    void listen(const std::string& event)
    {
        engine::Director::instance().eventDispatcher().addCustomListener(
            event, [this, event](engine::EventCustom&) { ++events[event]; }, layer.get());
    }
    std::vector<std::string> lines;
    R::AddLine add = [this](const std::string& line) { lines.push_back(line); };
    std::map<std::string, int> events;
};

// The level is rounded down to a multiple of 5 but never below 1: 27 gives 25, 49 gives 45, and 3
// or 0 gives 1. Star 7 takes the colour of star 4, so higher stars share the last colour.
TEST_F(RewardLinesTest, EquipmentLineRoundsLevelAndColoursByQuality)
{
    struct Case {
        int64_t lv, star;
        std::string level, colour;
    } cases[] = {{3, 0, "1", "255,255,255"}, {27, 1, "25", "101,188,71"}, {0, 2, "1", "16,134,181"},
                 {10, 3, "10", "147,92,222"}, {49, 4, "45", "255,139,43"}, {5, 7, "5", "255,139,43"}};
    for (const auto& c : cases) {
        json piece{{"ename", "铁剑"}, {"lv", std::to_string(c.lv)}, {"star", c.star}};
        EXPECT_EQ(R::equipmentLine(piece), "<font color=255,255,255>" + L("ID3114") + " </font><font color=" + c.colour +
                                               ">[Lv." + c.level + " 铁剑]</font>")
            << c.lv;
    }
}

TEST_F(RewardLinesTest, EachDroppedPieceIsTakenInAndWritten)
{
    listen("refreshEquipment_1");
    size_t before = ZUVO_Equipment.size();
    // The first element is a number, not a piece, so this block of four elements yields three
    // lines and three bookings. Levels 6 and 12 are written as 5 and 10.
    json block = json::array({1, {{"eid", 901}, {"ename", "甲"}, {"lv", 1}, {"star", 0}},
                              {{"eid", 902}, {"ename", "乙"}, {"lv", 6}, {"star", 2}},
                              {{"eid", 903}, {"ename", "丙"}, {"lv", 12}, {"star", 4}}});
    R::setBag(block, add);
    EXPECT_EQ(ZUVO_Equipment.size(), before + 3);
    // One refresh for each piece, not one for the whole block.
    EXPECT_EQ(count("refreshEquipment_1"), 3);
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find("color=16,134,181>[Lv.5 乙]"), std::string::npos);
    EXPECT_NE(lines[2].find("color=255,139,43>[Lv.10 丙]"), std::string::npos);
}

TEST_F(RewardLinesTest, ChestLinesAndBookingPerKind)
{
    auto& user = User::getInstance();
    user.ucoin = 100;
    user.ug = 10;
    std::string head32 = "<font color=255,255,255>" + L("ID3052") + " </font><font color=234,18,18>" + L("ID3054") + "1" +
                         L("ID2038") + " </font>";

    // An opened chest of kind 32 books its content and uses up one of item 22: coins go from 100
    // to 600 and the item from 3 to 2. The count arrives as a string.
    R::setItem({{"box", 32}, {"boxitem", 1}, {"boxcount", "500"}}, add);
    EXPECT_EQ(user.ucoin, 600);
    EXPECT_EQ(ZUVOItemCount(22), 2);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], head32 + "<font color=255,255,255>" + L("ID3056") + " </font><font color=234,18,18>铜钱*500</font>");

    lines.clear();
    // boxitem 0 means the chest stayed shut. The line gives the reason instead of a find, and the
    // count of item 23 stays at 0 instead of going negative.
    R::setItem({{"box", 33}, {"boxitem", 0}, {"boxcount", 0}}, add);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(L("ID3057")), std::string::npos);
    EXPECT_NE(lines[0].find("<font color=234,18,18>" + L("ID3060") + " </font>"), std::string::npos);
    EXPECT_NE(lines[0].find(L("ID3061")), std::string::npos);
    EXPECT_EQ(ZUVOItemCount(23), 0);

    listen("refreshItem");
    lines.clear();
    // Two of item 513 come in and one of item 21 goes out, from 2 to 1.
    R::setItem({{"box", 31}, {"boxitem", 513}, {"boxcount", 2}}, add);
    EXPECT_EQ(ZUVOItemCount(513), 2);
    EXPECT_EQ(ZUVOItemCount(21), 1);
    EXPECT_EQ(count("refreshItem"), 1);  // one application for the find and the key

    lines.clear();
    // The content is booked even for an unknown kind, so ug goes from 10 to 15, but no line is
    // written and no key is taken.
    R::setItem({{"box", 40}, {"boxitem", 2}, {"boxcount", 5}}, add);  // no such chest kind
    EXPECT_TRUE(lines.empty());
    EXPECT_EQ(user.ug, 15);
    EXPECT_EQ(ZUVOItemCount(21), 1);
}

TEST_F(RewardLinesTest, StatisticsFiguresAndForecast)
{
    auto& user = User::getInstance();
    user.ulv = 10;
    user.uexp = 550;  // level 10 ends at 605
    auto lines = FightCountPanel::lines(json::array({98, 120, 3000, 600, 12}));
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0].text, L("ID3107") + ":120/" + L("ID3108"));
    EXPECT_FLOAT_EQ(lines[3].position.x, 330);
    EXPECT_EQ(lines[3].text, L("ID3110") + ":30" + L("ID3111"));
    EXPECT_EQ(lines[5].text, L("ID3046") + L("ID3047") + ":3000/" + L("ID3108"));
    // Level 11 is next and 605 - 550 = 55 experience is missing. At 40 an hour that takes 1.375
    // hours, rounded up to 2.
    EXPECT_EQ(FightCountPanel::forecast(json::array({98, 120, 3000, 40, 12})),
              ZUVOFormatText(L("ID3113"), {11, 55, 2}));

    // No fights or no experience per hour: no division, a dash instead.
    EXPECT_EQ(FightCountPanel::lines(json::array({0, 0, 0, 0, 0}))[3].text, L("ID3110") + ":--" + L("ID3111"));
    EXPECT_EQ(FightCountPanel::forecast(json::array({0, 0, 0, 0, 0})), ZUVOFormatText(L("ID3113"), {11, 55, "--"}));
}

TEST_F(RewardLinesTest, StatisticsPanelOpensOnceAndGoesOnTouch)
{
    FightCountPanel panel;
    panel.fightCount(*layer, json::array({98, 120, 3000, 600, 12}));
    ASSERT_TRUE(panel.fightCountSprite);
    EXPECT_EQ(panel.fightCountSprite->getLocalZOrder(), 20);
    EXPECT_FLOAT_EQ(panel.fightCountSprite->getPositionY(), 1136 - 405);
    EXPECT_TRUE(root->prompts.empty());
    // While the panel is open a second request only raises a prompt; the open panel is left as it
    // is.
    panel.fightCount(*layer, json::array({98, 120, 3000, 600, 12}));
    ASSERT_EQ(root->prompts.size(), 1u);
    EXPECT_EQ(root->prompts[0].lines[0], L("ID3121"));

    auto& touches = engine::Director::instance().eventDispatcher();
    // The point lies near the corner, away from the panel's position. After the touch ends, the
    // flag, the pointer and the child node must all be gone, or the panel could not be opened
    // again properly.
    touches.dispatchTouch(engine::TouchPhase::Began, {5, 5});
    touches.dispatchTouch(engine::TouchPhase::Ended, {5, 5});
    EXPECT_FALSE(panel.isShowFightCount);
    EXPECT_FALSE(panel.fightCountSprite);
    EXPECT_FALSE(layer->getChildByName("fightCount"));

    // Two numbers are too few for the statistics, so a second prompt appears and no panel is made.
    panel.fightCount(*layer, json::array({1, 2}));  // no statistics held
    EXPECT_EQ(root->prompts.size(), 2u);
    EXPECT_FALSE(panel.fightCountSprite);
}

} // namespace
