/*
 * Turns server replies into task records and applies the rules of the task screen to them, without
 * touching widgets or User. Daily tasks go from readDailyReply through addUpLiveness, which marks
 * the finished ones, to orderDailyTasks, which relies on those marks; the liveness sum then
 * decides the chests. Growth states pass from readGrowStates to chooseGrowRows. Times are compared
 * with the now handed in by the caller.
 */
#include "Layer/IndexLayer/TaskRules.h"

#include <algorithm>
#include <ctime>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/ClockService.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"
#include "engine/base/Guard.h"
#include "engine/text/Utf8.h"

using nlohmann::json;

namespace tasks {

namespace {


} // namespace

// Reply lists count from 1, hence the loops. Element 4, the progress, may be absent or null and
// then leaves the list empty; a liveness record that is not an object throws.
DailyReply readDailyReply(const Reply& payload)
{
    DailyReply out;
    const Reply list = payload[2].list();
    for (size_t i = 1; i <= list.size(); ++i) {
        const Reply row = list[static_cast<int>(i)];
        DailyTask task;
        task.taskId = row["taskId"].asInt();
        task.title = row["taskTitle"].asText();
        task.detail = row["taskDetail"].asText();
        task.liveness = row["liveness"].asInt();
        task.times = row["times"].asInt();
        out.tasks.push_back(std::move(task));
    }
    const Reply record = payload[3];
    if (!record.isObject())
        throw engine::GameError(record.path() + ": not a liveness record");
    out.liveness = record.json();
    if (payload.has(4) && !payload[4].isNull()) {
        const Reply progress = payload[4].list();
        for (size_t i = 1; i <= progress.size(); ++i) {
            const Reply p = progress[static_cast<int>(i)];
            DailyProgress entry;
            entry.tid = p["tid"].asInt();
            entry.process = p["process"].asInt();
            // A missing ts stays unset, and isToday then treats the entry as not done today.
            if (p.has("ts") && !p["ts"].isNull())
                entry.ts = p["ts"].asInt();
            out.progress.push_back(entry);
        }
    }
    out.now = payload[5].asInt();
    return out;
}

// Compares calendar days, not elapsed time: 23:59 and 00:01 are two minutes apart but different
// days.
bool isToday(std::optional<int64_t> time, int64_t now)
{
    if (!time)
        return false;
    // A time the calendar cannot hold (day 0) is no day.
    const std::tm a = ZUVOLocalTime(*time), b = ZUVOLocalTime(now);
    return a.tm_mday != 0 && a.tm_year == b.tm_year && a.tm_mon == b.tm_mon && a.tm_mday == b.tm_mday;
}

// Sums the liveness of tasks finished today and moves each to the end of tasks with isok set.
// Progress for an unknown task, another day or too few times is passed over.
int64_t addUpLiveness(std::vector<DailyTask>& tasks, const std::vector<DailyProgress>& progress, int64_t now)
{
    int64_t sum = 0;
    for (const auto& p : progress) {
        auto found = std::find_if(tasks.begin(), tasks.end(), [&](const DailyTask& t) { return t.taskId == p.tid; });
        if (found == tasks.end() || !isToday(p.ts, now) || p.process < found->times)
            continue;
        sum = ZUVOAddCounts(sum, found->liveness);
        // Copied before the erase, which invalidates found.
        DailyTask done = *found;
        done.isok = true;
        tasks.erase(found);
        tasks.push_back(std::move(done));
    }
    return sum;
}

int64_t taskNeedLevel(int64_t taskId)
{
    const auto* row = configures::designRow("cfg_task", taskId);
    return row ? row->number("needlv").value_or(0) : 0;
}

void orderDailyTasks(std::vector<DailyTask>& tasks, int level)
{
    // Group 0 is open to this level, 1 still needs a higher one, 2 is done. At level 20, an
    // unfinished task needing 10 comes before one needing 30, and finished ones come last. The
    // stable sort keeps the existing order among equals.
    auto group = [level](const DailyTask& t) { return t.isok ? 2 : taskNeedLevel(t.taskId) <= level ? 0 : 1; };
    std::stable_sort(tasks.begin(), tasks.end(), [&](const DailyTask& a, const DailyTask& b) {
        const int ga = group(a), gb = group(b);
        if (ga != gb)
            return ga < gb;
        return taskNeedLevel(a.taskId) < taskNeedLevel(b.taskId);
    });
}

int64_t countToday(const DailyTask& task, const std::vector<DailyProgress>& progress, int64_t now)
{
    for (const auto& p : progress)
        if (p.tid == task.taskId && isToday(p.ts, now))
            return std::min(p.process, task.times);
    return 0;
}

int livenessBarPercent(int64_t sum)
{
    // The division is done in double, as whole numbers would drop the fraction, and rounded down,
    // so the bar does not read 100 before the maximum is reached.
    return wholeNumber<int>(static_cast<double>(sum) / kMaxLiveness * 100, Whole::Floor);
}

std::vector<int64_t> chestThresholds()
{
    std::vector<int64_t> out;
    for (int k = 1; k <= kChestCount; ++k) {
        const auto* row = configures::designRow("cfg_taskreward", k);
        // A missing row still adds an entry, so index k - 1 stays chest k.
        out.push_back(row ? row->number("live").value_or(0) : 0);
    }
    return out;
}

std::vector<ChestState> chestStates(int64_t sum, const json& livenessRecord, int64_t now)
{
    std::vector<ChestState> out;
    for (int64_t live : chestThresholds()) {
        ChestState chest;
        chest.reached = live <= sum;
        // The claim time is stored under the chest's threshold: 30 is looked up as "gift30". A
        // claim from another day leaves the chest unclaimed.
        const std::string field = "gift" + std::to_string(live);
        if (livenessRecord.is_object() && livenessRecord.contains(field))
            chest.claimed = isToday(tryServerWhole(livenessRecord[field], Whole::Floor), now);
        out.push_back(chest);
    }
    return out;
}

// Picks the first chest still to be reached or claimed: with the first claimed and the second only
// reached, the result is 1. When all are claimed it is the last, and an empty list gives -1.
int selectedChest(const std::vector<ChestState>& chests)
{
    for (size_t k = 0; k < chests.size(); ++k)
        if (!chests[k].reached || !chests[k].claimed)
            return static_cast<int>(k);
    return static_cast<int>(chests.size()) - 1;
}

json readGrowStates(const Reply& payload)
{
    const Reply list = payload[2].list();
    for (size_t i = 1; i <= list.size(); ++i) {
        const Reply s = list[static_cast<int>(i)];
        // The values are dropped here: the reads only go over the fields chooseGrowRows needs
        // before the list is passed on as raw JSON.
        s["gtype"].asInt();
        s["nowid"].asInt();
        s["process"].asInt();
    }
    return list.json();
}

std::vector<GrowRow> chooseGrowRows(const json& states, int level)
{
    std::vector<GrowRow> out;
    if (!states.is_array())
        return out;
    configures::designTable("cfg_growwork").forEachRow([&](const std::string&, const configures::DesignRow& r) {
        if (r.number("needlv").value_or(0) > level)
            return;
        const int64_t workid = r.number("workid").value_or(0);
        // Whole division strips the step within the group: 113002 / 1000 * 1000 is 113000.
        const int64_t gtype = workid / 1000 * 1000;
        for (const auto& s : states) {
            if (!s.is_object() || tryRecordWhole(s, "gtype", Whole::Floor) != gtype)
                continue;
            // A row is made only for the step the player stands at, so a group's earlier and later
            // steps do not appear.
            if (tryRecordWhole(s, "nowid", Whole::Floor) == workid) {
                GrowRow row;
                row.workid = workid;
                row.growtype = r.number("growtype").value_or(static_cast<int32_t>(gtype));
                row.process = ZUVORecordWhole(s, "process", Whole::Floor);
                const int64_t need = r.number("needtimes").value_or(0);
                // For 112000 a smaller process is better, so the comparison is reversed.
                row.claimable = row.growtype == 112000 ? row.process <= need : row.process >= need;
                out.push_back(row);
            }
            break;
        }
    });
    // Claimable rows come first, then lower growtype; equal rows keep the table's order.
    std::stable_sort(out.begin(), out.end(), [](const GrowRow& a, const GrowRow& b) {
        if (a.claimable != b.claimable)
            return a.claimable;
        return a.growtype < b.growtype;
    });
    return out;
}

std::string growProgressText(int64_t workid, int64_t process)
{
    // Only these tasks are shortened, and the rest is cut off, not rounded: 25000 becomes "2万" and
    // 3500 "3千", while 999 stays as it is.
    if (workid >= 113001 && workid <= 113007) {
        if (process >= 10000)
            return std::to_string(process / 10000) + "万";
        if (process >= 1000)
            return std::to_string(process / 1000) + "千";
    }
    return std::to_string(process);
}

int growGoFunction(int64_t growtype, int level)
{
    switch (growtype) {
    case 101000: return 0;
    case 102000: return 8;
    case 104000:
    case 108000:
    case 109000:
    case 110000:
    case 115000: return 16;
    case 105000: return 29;
    case 106000: return 37;
    case 107000: return 4;
    // The one case that depends on level: 39 gives 4, 40 gives 14.
    case 111000: return level < 40 ? 4 : 14;
    case 112000: return 9;
    case 113000: return 60;
    case 116000: return 33;
    case 117000: return 11;
    case 118000:
    case 119000: return 61;
    default: return static_cast<int>(growtype);
    }
}

std::string growIcon(int64_t growtype)
{
    switch (growtype) {
    case 102000:
    case 116000:
    case 117000: return "icon_task_08.jpg";
    case 104000:
    case 109000:
    case 110000: return "icon_task_16.jpg";
    case 105000: return "icon_task_02.jpg";
    case 107000: return "icon_task_04.jpg";
    case 108000:
    case 115000: return "icon_task_18.jpg";
    case 111000: return "icon_task_14.jpg";
    case 112000: return "icon_task_09.jpg";
    default: return "icon_task_01.jpg";
    }
}

MainTask mainTaskOf(const json& record)
{
    MainTask task;
    if (!record.is_array() || record.size() < 3)
        return task;
    auto n = [&](size_t i) { return tryServerWhole(record[i], Whole::Floor); };
    // One unreadable element makes the whole record unknown, so known true means that all three
    // numbers were really read.
    if (!n(0) || !n(1) || !n(2))
        return task;
    task.known = true;
    task.cur = *n(0);
    task.progress = *n(1);
    task.lastRewarded = *n(2);
    return task;
}

json mainTaskRecord(const MainTask& task)
{
    // Written as text in the order mainTaskOf reads, so the array can be read back by it.
    return json::array({std::to_string(task.cur), std::to_string(task.progress), std::to_string(task.lastRewarded)});
}

MainTask readMainTaskText(const std::string& text)
{
    const auto pieces = ZUVOSplit(text, ',');
    json record = json::array();
    if (pieces)
        for (const auto& p : *pieces)
            record.push_back(p);
    // "12,3,11" gives cur 12, progress 3 and lastRewarded 11. mainTaskOf ignores elements after
    // the third, so the exact count is checked separately; text that cannot be split leaves the
    // record empty and throws too.
    MainTask task = mainTaskOf(record);
    if (!task.known || record.size() != 3)
        throw engine::GameError("main task \"" + engine::utf8::excerpt(text) + "\": not three numbers");
    return task;
}

} // namespace tasks
