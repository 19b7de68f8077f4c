/*
 * Checks that the recorded guide fight is rewritten for the player's name and class, and that a
 * damaged record raises an error. Each case parses a fresh text, so no case sees another's
 * changes.
 */
#include <gtest/gtest.h>

#include "Layer/FightLayer/GuideFight.h"
#include "engine/base/Guard.h"

namespace {

using nlohmann::json;

// Builds the record as text, with the fight nested as [1, [1, fight]]. Its second action and
// second round show how far the rewriting reaches.
std::string recorded()
{
    json fight = {{"battletime", 8},
                  {"log", json::array({1,
                                       json::array({json::array({{{"name", "新兵"}, {"job", 1}, {"hp", 100}}}),
                                                    json::array({{{"name", "boss"}, {"job", 1}}})}),
                                       json::array({json::array({{{"log", json::array({"1,10,21020,20,1,50|21020", "1,10,21020,20,1,60"})}},
                                                                 {{"log", json::array({"1,10,21020,20,1,70"})}}})})})}};
    return json::array({1, json::array({1, fight})}).dump();
}

TEST(GuideFightTest, PlayerNameJobAndFirstActionSkill)
{
    struct Case {
        int job;
        std::string firstAction;
    } cases[] = {{1, "1,10,21020,20,1,50|21020"}, {2, "1,10,22020,20,1,50|22020"}, {3, "1,10,23020,20,1,50|23020"}};
    for (const auto& c : cases) {
        json fight = GuideFight::prepare(recorded(), "样本玩家", c.job);
        const json& log = fight["log"];
        EXPECT_EQ(log[1][0][0]["name"], "样本玩家");
        EXPECT_EQ(log[1][0][0]["job"], c.job);
        EXPECT_EQ(log[1][0][0]["hp"], 100);
        // Both copies of the skill number change: for job 2, 21020 becomes 22020 before and after
        // the bar. Job 1 leaves the text as it was.
        EXPECT_EQ(log[2][0][0]["log"][0], c.firstAction) << c.job;
        // Later actions keep the recorded skill.
        EXPECT_EQ(log[2][0][0]["log"][1], "1,10,21020,20,1,60");
        EXPECT_EQ(log[2][0][1]["log"][0], "1,10,21020,20,1,70");
        EXPECT_EQ(fight["battletime"], 8);
    }
}

TEST(GuideFightTest, DamagedRecordIsAnError)
{
    // In order: no JSON, too short, no log, an empty side, and a first round without any action.
    for (const char* text : {"not json", "[1]", "[1,[1,{}]]", "[1,[1,{\"log\":[1,[[]],[]]}]]",
                             "[1,[1,{\"log\":[1,[[{\"name\":\"a\"}]],[[{\"log\":[]}]]]}]]"})
        EXPECT_THROW(GuideFight::prepare(text, "a", 2), engine::GameError) << text;
}

} // namespace
