// The task screen's rules as plain functions of the server's records and
// the design tables: which daily progress counts today, the liveness sum
// and the order of the daily list, the bar and the four chests, the growth
// rows shown and their texts, and the main task the panel offers. Replies
// are read here whole before anything is shown, so a damaged one throws
// engine::GameError and changes nothing.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

class Reply;

namespace tasks {

// The full scale of the liveness bar, shown after the "/".
inline constexpr int kMaxLiveness = 120;
inline constexpr int kChestCount = 4;

struct DailyTask {
    int64_t taskId = 0;
    std::string title, detail;
    int64_t liveness = 0, times = 0;
    bool isok = false;
};

struct DailyProgress {
    int64_t tid = 0;
    int64_t process = 0;
    std::optional<int64_t> ts;
};

// The payload of getTaskList and getTaskGift.
struct DailyReply {
    std::vector<DailyTask> tasks;
    nlohmann::json liveness = nlohmann::json::object(); // gift30 ... gift100: last claim times
    std::vector<DailyProgress> progress;
    int64_t now = 0;
};
DailyReply readDailyReply(const Reply& payload);

// Same calendar day (year, month, day) in the device's time zone; a
// missing time is never today.
bool isToday(std::optional<int64_t> time, int64_t now);

// Marks the tasks done today (moving each to the end as it is found) and
// returns the liveness they give.
int64_t addUpLiveness(std::vector<DailyTask>& tasks, const std::vector<DailyProgress>& progress, int64_t now);
// Open unfinished tasks, then locked ones, then finished ones; each group
// by its cfg_task needlv.
void orderDailyTasks(std::vector<DailyTask>& tasks, int level);
// Today's count of a task, capped at what it needs.
int64_t countToday(const DailyTask& task, const std::vector<DailyProgress>& progress, int64_t now);
int64_t taskNeedLevel(int64_t taskId);

int livenessBarPercent(int64_t sum);
// The chests' thresholds (cfg_taskreward "1" to "4", live).
std::vector<int64_t> chestThresholds();
struct ChestState {
    bool reached = false, claimed = false;
};
std::vector<ChestState> chestStates(int64_t sum, const nlohmann::json& livenessRecord, int64_t now);
// The chest the frame starts on (0-based).
int selectedChest(const std::vector<ChestState>& chests);

// One growth row: the cfg_growwork row of a type's current task.
struct GrowRow {
    int64_t workid = 0, growtype = 0;
    int64_t process = 0;
    bool claimable = false;
};
// The getGrowTaskList payload's list as stored in User.growUpTaskData.
nlohmann::json readGrowStates(const Reply& payload);
std::vector<GrowRow> chooseGrowRows(const nlohmann::json& states, int level);
std::string growProgressText(int64_t workid, int64_t process);
// The function a growth type's go button opens (0: a prompt instead) and its icon.
int growGoFunction(int64_t growtype, int level);
std::string growIcon(int64_t growtype);

// The main task as User.maintask holds it.
struct MainTask {
    bool known = false;
    int64_t cur = 0, progress = 0, lastRewarded = 0;
    // The task the panel shows, and whether its reward waits.
    int64_t offered() const { return waiting() ? lastRewarded + 1 : cur; }
    bool waiting() const { return known && cur != lastRewarded + 1; }
};
MainTask mainTaskOf(const nlohmann::json& record);
nlohmann::json mainTaskRecord(const MainTask& task);
// The getMainTaskGiftInfo text "cur,progress,lastRewarded"; throws when it
// is not three numbers.
MainTask readMainTaskText(const std::string& text);

} // namespace tasks
