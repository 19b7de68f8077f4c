// The sample guide script against the hook contract: every step has one
// way to move on that fits its kind, the saved steps are the resume
// table's, and the scripted fight and robbery are whole replies.
#include "GuideHookContract.h"
#include "GuideTestEnv.h"

#include <set>

#include "Layer/FightLayer/GuideFight.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"

namespace {

using guide_contract::By;

class GuideScriptTest : public GuideTestEnv {};

bool animatedCaption(int guide, int step)
{
    return (guide == 1 && step <= 3) || guide == 2 || (guide == 3 && step == 1);
}
bool movesOnAlone(int guide, int step)
{
    return (guide == 1003 && step == 3) || (guide == 1005 && (step == 3 || step == 9 || step == 11));
}

TEST_F(GuideScriptTest, EveryStepHasOneWayOnThatFitsItsKind)
{
    std::set<std::pair<int, int>> listed;
    for (const auto& c : guide_contract::steps()) {
        SCOPED_TRACE("step (" + std::to_string(c.guide) + ", " + std::to_string(c.step) + ")");
        EXPECT_TRUE(listed.insert({c.guide, c.step}).second) << "listed twice";
        const GuideStepRow* row = guide().getGuideInfo(c.guide, c.step);
        ASSERT_TRUE(row);
        switch (c.by) {
        case By::Caption:
            EXPECT_EQ(row->guildType, 4);
            EXPECT_TRUE(animatedCaption(c.guide, c.step));
            break;
        case By::Tap: EXPECT_EQ(row->guildType, 0); break;
        case By::Fight:
            EXPECT_EQ(row->guildType, 3);
            EXPECT_EQ(c.guide, 2); // only guide 2's battle-panel hook moves a fight on
            break;
        case By::Alone:
            EXPECT_TRUE(row->guildType == 1 || row->guildType == 6);
            EXPECT_TRUE(movesOnAlone(c.guide, c.step));
            break;
        case By::Hook:
            EXPECT_TRUE(row->guildType == 1 || row->guildType == 2 || row->guildType == 6);
            EXPECT_FALSE(movesOnAlone(c.guide, c.step));
            break;
        }
    }
    // And no step of the script is left out.
    for (const auto& [id, rows] : guide().cfg) {
        EXPECT_EQ(guide().stepCount(id), static_cast<int>(rows.size())) << "guide " << id << " has a gap";
        for (const auto& [step, row] : rows)
            EXPECT_TRUE(listed.count({id, step})) << "(" << id << ", " << step << ") is in no contract row";
    }
}

TEST_F(GuideScriptTest, MainGuidesAreSavedWhereTheResumeTableSaves)
{
    // The resume table's save steps, from its rows that save.
    std::map<int, int> saves;
    for (int id = 2; id <= 8; ++id) {
        guide().guideStep = id - 1;
        User::getInstance().ulv = 100;
        GuideResumeFacts facts{true, true, 5, true, true, true, true};
        const GuideResumePlan plan = guide().planResume(facts);
        ASSERT_TRUE(plan.save) << "guide " << id;
        saves[id] = plan.step;
    }
    for (int id = 1; id <= 9; ++id) {
        int finish = 0, count = 0;
        for (const auto& [step, row] : guide().cfg.at(id))
            if (row.isFinish == 1) {
                finish = step;
                ++count;
            }
        EXPECT_EQ(count, 1) << "guide " << id;
        if (saves.count(id)) {
            EXPECT_EQ(finish, saves[id]) << "guide " << id;
        }
        EXPECT_GT(guide().cfg.at(id).at(1).activeLevel, 0) << "guide " << id;
    }
    // Special guides are never saved by advancing.
    for (int id = 1001; id <= 1007; ++id)
        for (const auto& [step, row] : guide().cfg.at(id))
            EXPECT_EQ(row.isFinish, 0) << id << "," << step;
}

TEST_F(GuideScriptTest, ScriptedFightAndRobberyAreWholeReplies)
{
    const GuideStepRow* row = guide().getGuideInfo(2, 3);
    ASSERT_TRUE(row);
    nlohmann::json fight = GuideFight::prepare(row->dialog, "样本玩家", 3);
    EXPECT_EQ(fight["log"][1][0][0]["name"], "样本玩家");
    EXPECT_EQ(fight["log"][2][0][0]["log"][0].get<std::string>().find("23020"), 5u);
    // The robbery: element 2 is the fight record with both teams, the blows,
    // the outcome and the defender's camp.
    const Reply robbery(nlohmann::json::parse(row->signPic), "signPic");
    const Reply record = robbery[2];
    EXPECT_EQ(record[1].asInt(), 1);
    EXPECT_GT(record[2].size(), 0u);
    EXPECT_GT(record[3].size(), 0u);
    for (size_t i = 1; i <= record[4].size(); ++i)
        for (const char* key : {"s", "v", "t", "hpA", "hpB"})
            EXPECT_TRUE(record[4][static_cast<int>(i)].has(key));
    EXPECT_EQ(record[5].size(), 2u);
    EXPECT_TRUE(record[5][1].has("itemid") && record[5][1].has("itemnum"));
    EXPECT_TRUE(record[6].has("cupnums"));
    // No other step carries a fight.
    for (const auto& [id, rows] : guide().cfg)
        for (const auto& [step, r] : rows)
            if (r.guildType == 3) {
                EXPECT_TRUE(id == 2 && step == 3) << id << "," << step;
            }
}

TEST_F(GuideScriptTest, OpeningStoryHasTheRoleAndTheFirstBossSpeaking)
{
    for (int step = 4; step <= 7; ++step) {
        const GuideStepRow* row = guide().getGuideInfo(1, step);
        ASSERT_TRUE(row);
        if (row->iconLoc == -1) {
            EXPECT_EQ(row->picIndex, -1);
            EXPECT_EQ(row->name, "主公");
        } else {
            EXPECT_EQ(row->iconLoc, 1);
            EXPECT_EQ(row->picIndex, 5);
        }
    }
}

} // namespace
