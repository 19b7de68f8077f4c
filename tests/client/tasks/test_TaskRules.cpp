// The task screen's rules on their own: today, the liveness sum and the
// order of the daily list, the bar, the chests, the growth rows and their
// texts, the main task offered.
#include "TaskTestEnv.h"

#include "Layer/IndexLayer/TaskRules.h"

#include <limits>

namespace {

using nlohmann::json;
using namespace tasks;

// Checks the rules behind the task screen as plain function calls; no screen is built here. Daily
// progress becomes a liveness sum and done flags, the flags and the player's level order the list,
// and the sum drives the bar and the chests. Growth rows and the main task are derived separately
// from their own server data. The fixture supplies now, read once in SetUp and passed in wherever
// a rule asks about today.
class TaskRulesTest : public TaskTestEnv {};

// Times is 1, so one done step finishes a task unless a test raises it. The level a task needs is
// looked up by its id, not given here.
std::vector<DailyTask> taskList(std::initializer_list<std::pair<int, int>> idAndLiveness)
{
    std::vector<DailyTask> out;
    for (auto [id, live] : idAndLiveness)
        out.push_back({.taskId = id, .liveness = live, .times = 1});
    return out;
}

std::vector<int64_t> ids(const std::vector<DailyTask>& tasks)
{
    std::vector<int64_t> out;
    for (const auto& t : tasks)
        out.push_back(t.taskId);
    return out;
}

TEST_F(TaskRulesTest, TodayIsTheSameCalendarDayOfTheSameYear)
{
    // In a POSIX zone string the sign is reversed, so this is eight hours ahead of UTC. The
    // midnight cases depend on it: local 00:00 is 16:00 UTC of the day before.
    setZone("UTC-8");
    const int64_t noon = 1767240000; // 2026-01-01 12:00 at UTC+8 (04:00 UTC)
    const struct {
        std::optional<int64_t> time;
        bool today;
    } cases[] = {
        {noon, true},
        {noon - 12 * 3600, true},        // 00:00 of the same day
        {noon - 12 * 3600 - 1, false},   // 23:59:59 of the day before
        {noon + 11 * 3600 + 3599, true}, // 23:59:59
        {noon - 365 * 86400, false},     // same month and day, a year before
        {std::nullopt, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(isToday(c.time, noon), c.today) << (c.time ? *c.time : -1);
}

TEST_F(TaskRulesTest, LivenessCountsTasksDoneTodayAndMovesThemLast)
{
    auto tasks = taskList({{8, 5}, {22, 10}, {23, 15}, {25, 5}});
    tasks[0].times = 3;
    const std::vector<DailyProgress> progress = {
        {.tid = 23, .process = 1, .ts = now},      // done today
        {.tid = 8, .process = 2, .ts = now},       // short of 3
        {.tid = 22, .process = 3, .ts = now - 86400 * 2}, // another day
        {.tid = 99, .process = 5, .ts = now},      // no such task
        {.tid = 25, .process = 4, .ts = now},      // done, above what it needs
    };
    // Only 23 and 25 count: 15 + 5 = 20. Task 8 has 2 of its 3 and 22 has no record of today. The
    // list is reordered in place, so the indices below are the new ones: 0 is task 8, 2 is task
    // 23.
    EXPECT_EQ(addUpLiveness(tasks, progress, now), 20);
    EXPECT_EQ(ids(tasks), (std::vector<int64_t>{8, 22, 23, 25}));
    EXPECT_FALSE(tasks[0].isok);
    EXPECT_TRUE(tasks[2].isok && tasks[3].isok);
    EXPECT_EQ(countToday(tasks[0], progress, now), 2);
    EXPECT_EQ(countToday(tasks[1], progress, now), 0); // only another day's record
    EXPECT_EQ(countToday(tasks[3], progress, now), 1); // capped at times
    EXPECT_EQ(addUpLiveness(tasks, {}, now), 0);

    // Liveness the server makes huge stops at the largest sum.
    auto huge = taskList({{8, 0}, {22, 0}});
    // The two add up to 2^62 + 2^62 = 2^63, one more than int64_t can hold, so a plain addition
    // would overflow.
    huge[0].liveness = huge[1].liveness = std::numeric_limits<int64_t>::max() / 2 + 1;
    EXPECT_EQ(addUpLiveness(huge, {{.tid = 8, .process = 1, .ts = now}, {.tid = 22, .process = 1, .ts = now}}, now),
              std::numeric_limits<int64_t>::max());
}

TEST_F(TaskRulesTest, DailyOrderOpenThenLockedThenDone)
{
    // cfg_task needlv: 8:1 27:4 19:20 11:25 9:18 3:35 2:35 25:1.
    auto tasks = taskList({{3, 5}, {25, 5}, {19, 10}, {11, 10}, {8, 5}, {27, 10}, {9, 10}, {2, 5}});
    // The flags are set by hand here; addUpLiveness otherwise sets them from the day's progress.
    tasks[1].isok = true; // 25 done
    tasks[5].isok = true; // 27 done
    orderDailyTasks(tasks, 20);
    const auto order = ids(tasks);
    // Open (needlv <= 20) by needlv: 8, 9, 19; locked: 11, then 3 and 2 (35,
    // in no fixed order); done: 25 (1), 27 (4).
    ASSERT_EQ(order.size(), 8u);
    EXPECT_EQ(std::vector<int64_t>(order.begin(), order.begin() + 4), (std::vector<int64_t>{8, 9, 19, 11}));
    EXPECT_EQ(std::set<int64_t>(order.begin() + 4, order.begin() + 6), (std::set<int64_t>{2, 3}));
    EXPECT_EQ(std::vector<int64_t>(order.begin() + 6, order.end()), (std::vector<int64_t>{25, 27}));
}

TEST_F(TaskRulesTest, BarAndChests)
{
    // The percent is sum * 100 / 120, rounded down: 25 gives 20.8, so 20. It is not held at 100;
    // the largest sum gives the largest int, where multiplying first would overflow.
    const std::pair<int64_t, int> bars[] = {{0, 0},   {25, 20}, {30, 25}, {115, 95}, {120, 100}, {60, 50},
                                            {std::numeric_limits<int64_t>::max(), std::numeric_limits<int>::max()}};
    for (auto [sum, percent] : bars)
        EXPECT_EQ(livenessBarPercent(sum), percent) << sum;
    EXPECT_EQ(chestThresholds(), (std::vector<int64_t>{30, 50, 80, 100}));

    auto reached = [&](int64_t sum) {
        int n = 0;
        for (const auto& c : chestStates(sum, json::object(), now))
            n += c.reached;
        return n;
    };
    EXPECT_EQ(reached(25), 0);
    EXPECT_EQ(reached(30), 1);
    EXPECT_EQ(reached(115), 4);

    const int64_t lastYear = now - 365 * 86400;
    // A gift key counts as claimed only with a time of today; yesterday's time or unreadable text
    // leaves the chest unclaimed. The selected index is the first unclaimed chest, even one not
    // reached, as 80 is at a sum of 60, or the last when none is left.
    const struct {
        const char* what;
        int64_t sum;
        json record;
        std::vector<bool> claimed;
        int selected;
    } cases[] = {
        {"nothing", 0, json::object(), {false, false, false, false}, 0},
        {"two claimed, 60", 60, {{"gift30", now}, {"gift50", now}}, {true, true, false, false}, 2},
        {"all claimed", 115, {{"gift30", now}, {"gift50", now}, {"gift80", now}, {"gift100", now}}, {true, true, true, true}, 3},
        {"claimed yesterday", 60, {{"gift30", now - 86400}, {"gift50", "garbage"}}, {false, false, false, false}, 0},
        {"claimed a year ago today", 60, {{"gift30", lastYear}}, {false, false, false, false}, 0},
        {"first reached, later claimed", 85, {{"gift50", now}}, {false, true, false, false}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto states = chestStates(c.sum, c.record, now);
        std::vector<bool> claimed;
        for (const auto& s : states)
            claimed.push_back(s.claimed);
        EXPECT_EQ(claimed, c.claimed);
        EXPECT_EQ(selectedChest(states), c.selected);
    }
}

TEST_F(TaskRulesTest, GrowthRowsAndTheirOrder)
{
    const json states = {
        {{"gtype", 116000}, {"nowid", 116001}, {"process", 1}},     // claimable
        {{"gtype", 104000}, {"nowid", 104002}, {"process", 1}},     // in progress (needs 3)
        {{"gtype", 102000}, {"nowid", 102002}, {"process", "16"}},  // claimable
        {{"gtype", 103000}, {"nowid", 103005}, {"process", 60}},    // needlv 25: not shown
        {{"gtype", 106000}, {"nowid", 106999}, {"process", 9}},     // no such row
        {{"gtype", 112000}, {"nowid", 112003}, {"process", 101}},   // rank 101 > 100
    };
    const auto rows = chooseGrowRows(states, 20);
    std::vector<std::pair<int64_t, bool>> got;
    for (const auto& r : rows)
        got.push_back({r.growtype, r.claimable});
    // Claimable rows come first, and each group runs by rising growtype. The rows left out for
    // their level or a missing entry do not stop the rest.
    EXPECT_EQ(got, (std::vector<std::pair<int64_t, bool>>{{102000, true}, {116000, true}, {104000, false}, {112000, false}}));

    // Arena ranks count downwards.
    for (auto [rank, claimable] : {std::pair{100, true}, {37, true}, {101, false}}) {
        const auto r = chooseGrowRows(json::array({{{"gtype", 112000}, {"nowid", 112003}, {"process", rank}}}), 20);
        ASSERT_EQ(r.size(), 1u);
        EXPECT_EQ(r[0].claimable, claimable) << rank;
    }
    EXPECT_TRUE(chooseGrowRows(json(), 20).empty());
}

TEST_F(TaskRulesTest, GrowthTextsAndDestinations)
{
    // Workids 113001 and 113007 shorten large numbers and drop the remainder: 56000 / 10000 gives
    // 5万. 113008 stays in full, so the leading 113 does not decide it.
    const struct {
        int64_t workid, process;
        const char* text;
    } texts[] = {{113001, 56000, "5万"}, {113001, 3500, "3千"}, {113001, 999, "999"}, {113007, 10000, "1万"},
                 {102001, 56000, "56000"}, {113008, 3500, "3500"}};
    for (const auto& c : texts)
        EXPECT_EQ(growProgressText(c.workid, c.process), c.text) << c.workid << " " << c.process;

    // Type 111000 changes its destination at level 40, from 4 to 14, but keeps its icon. Types
    // 103000 and 120000 return their own number as destination.
    const struct {
        int64_t type;
        int level, fid;
        const char* icon;
    } goes[] = {{101000, 20, 0, "icon_task_01.jpg"},  {102000, 20, 8, "icon_task_08.jpg"},
                {103000, 20, 103000, "icon_task_01.jpg"}, {111000, 39, 4, "icon_task_14.jpg"},
                {111000, 40, 14, "icon_task_14.jpg"}, {112000, 20, 9, "icon_task_09.jpg"},
                {119000, 20, 61, "icon_task_01.jpg"}, {120000, 20, 120000, "icon_task_01.jpg"}};
    for (const auto& c : goes) {
        EXPECT_EQ(growGoFunction(c.type, c.level), c.fid) << c.type;
        EXPECT_EQ(growIcon(c.type), c.icon) << c.type;
    }
}

TEST_F(TaskRulesTest, MainTaskOffered)
{
    // The offer is the third number plus one, and the task is waiting while that is below the
    // first: 2 + 1 = 3 is under 5, 4 + 1 is not. The second number changes neither. Short, null or
    // non-numeric records come back as not known.
    const struct {
        json record;
        bool known, waiting;
        int64_t offered;
    } cases[] = {
        {json::array({"5", "0", "4"}), true, false, 5},
        {json::array({"5", "0", "2"}), true, true, 3},
        {json::array({5, 3, 4}), true, false, 5},
        {json::array({"5", "0"}), false, false, 0},
        {json(), false, false, 0},
        {json::array({"x", "0", "4"}), false, false, 0},
    };
    for (const auto& c : cases) {
        const MainTask t = mainTaskOf(c.record);
        EXPECT_EQ(t.known, c.known) << c.record;
        EXPECT_EQ(t.waiting(), c.waiting) << c.record;
        if (c.known) {
            EXPECT_EQ(t.offered(), c.offered) << c.record;
        }
    }
    EXPECT_EQ(mainTaskRecord(readMainTaskText("6,2,4")), json::array({"6", "2", "4"}));
    // Unlike mainTaskOf, the text reader throws: it takes exactly three numbers, so a missing or
    // extra field is refused just as letters are.
    for (const char* bad : {"", "6,2", "a,b,c", "6,2,4,1"})
        EXPECT_THROW(readMainTaskText(bad), engine::GameError) << bad;
}

} // namespace
