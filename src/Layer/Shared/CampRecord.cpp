/*
 * Reads and writes the camp record held by User and derives the camp's levels, countdowns, prices,
 * ranks and garrisons from it. Reads pass through number or barrackLevel, which bound the values,
 * and setNumber stores text that the same readers take back. The record is shared state, so a
 * write shows in the next read from any screen. The garrison rebuild joins the record's id lists
 * with the roster and replaces the lists kept in User; the remaining rules work from their
 * arguments and the design tables.
 */
#include "Layer/Shared/CampRecord.h"

#include <algorithm>
#include <limits>
#include <map>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOIcons.h"
#include "Singleton/ZUVOItems.h"

namespace camp {

bool present() { return User::getInstance().tuntianData.is_object(); }

const nlohmann::json& record() { return User::getInstance().tuntianData; }

int64_t number(const std::string& name)
{
    // Held within 2^53 either way, so the sums and differences the camp makes
    // of its counts and times stay inside int64_t.
    constexpr int64_t kReach = int64_t{1} << 53;
    return std::clamp<int64_t>(ZUVORecordWhole(record(), name.c_str(), Whole::Floor), -kReach, kReach);
}

void setNumber(const std::string& name, int64_t value)
{
    auto& data = User::getInstance().tuntianData;
    // A record that is not an object yet is replaced by an empty one, so present() is true after
    // any write.
    if (!data.is_object())
        data = nlohmann::json::object();
    data[name] = std::to_string(value);
}

std::string field(const char* prefix, int barrack, const char* suffix)
{
    return prefix + std::to_string(barrack) + suffix;
}

int barrackLevel(int barrack)
{
    // A level past every row stays below the end of int, so its next level is one too.
    return std::min(ZUVORecordWhole<int>(record(), field("buildinglv", barrack).c_str(), Whole::Floor),
                    std::numeric_limits<int>::max() - 1);
}

// A missing time reads as 0, which gives minus now and so counts as no upgrade running.
int64_t upgradeLeft(int barrack, int64_t now) { return ZUVOSubCounts(number(field("buildingtime", barrack)), now); }

// The time passed since actiontime is taken off one full interval: 600 s after it, 1200 s are
// left. The result is 0 or less once 1800 s or more have passed.
int64_t nextPointLeft(int64_t now) { return ZUVOSubCounts(kActionSeconds, ZUVOSubCounts(now, number("actiontime"))); }

Garrisons rebuildGarrisons()
{
    // Indexes the roster by id text so that each garrison id is one lookup. The map holds pointers
    // into ZUVO_Generals, which must not change while this runs. If two generals share an id, the
    // later one is kept.
    std::map<std::string, const nlohmann::json*> roster;
    for (const auto& general : ZUVO_Generals)
        if (general.is_object() && general.contains("partnerid"))
            roster[serverText(general["partnerid"])] = &general;
    Garrisons out;
    auto& lists = User::getInstance().buildingParnters;
    // Starts every barrack with an empty list, which drops the previous rebuild's generals and
    // makes the index i - 1 below valid.
    lists.assign(kBarracks, nlohmann::json::array());
    for (int i = 1; i <= kBarracks; ++i) {
        const nlohmann::json& ids = ZUVORecordField(record(), field("building", i, "parnter").c_str());
        if (!ids.is_string())
            continue;
        // Ids are not checked for repeats: one named twice adds its troop and power twice. Empty
        // pieces, as from a trailing comma, are skipped below.
        for (const auto& id : ZUVOSplit(ids.get<std::string>(), ',').value_or(std::vector<std::string>{})) {
            auto found = roster.find(id);
            if (id.empty() || found == roster.end())
                continue;
            const nlohmann::json& general = *found->second;
            double power = 0;
            // The power comes from the first element of the block; a general without one still
            // counts as a troop, with power 0.
            if (const auto& block = ZUVORecordField(general, "ppppp"); block.is_array() && !block.empty())
                power = ZUVORecordNumber(block[0], "zhanli");
            out.troops[i - 1] += 1;
            out.power[i - 1] = ZUVOAddCounts(out.power[i - 1], wholeNumber(power, Whole::Floor));
            // Stores a copy of the general's record, so later changes to the roster do not reach
            // these lists until the next rebuild.
            lists[i - 1].push_back(general);
        }
        out.totalTroops += out.troops[i - 1];
        out.totalPower = ZUVOAddCounts(out.totalPower, out.power[i - 1]);
    }
    return out;
}

std::string barrackPicture(int barrack, bool built)
{
    if (built)
        return "effect_fangzi_0" + std::to_string(barrack) + "_01.png";
    return "effect_fangzi_0" + std::to_string(barrack) + "_hui.png";
}

const configures::DesignRow* barrackRow(int barrack, int lv)
{
    // Each barrack has a block of 100 keys: barrack 3 at level 7 is row 207. The widening to 64
    // bits comes before the arithmetic, so a very high level cannot overflow it.
    return configures::designRow("cfg_barracks", static_cast<int64_t>(barrack - 1) * 100 + lv);
}

int64_t capacity(int barrack, int lv)
{
    if (lv <= 0)
        return 0;
    const auto* row = barrackRow(barrack, lv);
    return row ? row->number("partner").value_or(0) : 0;
}

int64_t chapterOf(int64_t stage) { return ZUVOCeilDivCounts(stage, 8); }

// Rounds up twice, first to minutes and then to tens of minutes: 600 s cost 5, while 601 s become
// 11 minutes, two steps, and cost 10.
int64_t speedUpPrice(int64_t secondsLeft) { return ZUVOCeilDivCounts(ZUVOCeilDivCounts(secondsLeft, 60), 10) * 5; }

int64_t refreshPrice(int64_t n)
{
    static constexpr int64_t ladder[] = {20, 30, 50, 100, 150, 200};
    if (n <= 0)
        return 0;
    // From the sixth refresh on the price stays at the last step, which also keeps the index
    // inside the array.
    return n >= 6 ? ladder[5] : ladder[n - 1];
}

// Hours are counted in full: a protection of 61 hours reads 61:00:00, not
// the 01:00:00 that hours taken modulo 60 would show.
std::string countdownText(int64_t seconds) { return ZUVOReturnTimeStr(seconds, true); }

int64_t advanceCountdown(int64_t left, int64_t diff)
{
    if (left <= 0)
        return 0;
    const int64_t rest = ZUVOSubCounts(left, diff);
    // With 100 s left, 30 s away gives 70, and 100 s or more away gives 1.
    return rest <= 0 ? 1 : rest;
}

int crowdLevel(int total)
{
    // Each bound belongs to the lower level: 10 walkers are level 1 and 11 are level 2, 40 are
    // level 4 and 41 are level 5.
    if (total > 40)
        return 5;
    if (total > 30)
        return 4;
    if (total > 20)
        return 3;
    if (total > 10)
        return 2;
    return 1;
}

std::string timeAgo(int64_t now, int64_t nts)
{
    // A fight stamped after the client's clock (a clock ahead of ours) was
    // just now, never a negative time.
    const int64_t d = now > nts ? ZUVOSubCounts(now, nts) : 0;
    // Only the largest unit that is not 0 is shown, rounded down: 3700 s read as 1 hour and 90000
    // s as 1 day.
    const int64_t days = d / 86400, hours = d % 86400 / 3600, minutes = d % 3600 / 60, seconds = d % 60;
    if (days == 0 && hours == 0 && minutes == 0)
        return std::to_string(seconds) + "秒前";
    if (days == 0 && hours == 0)
        return std::to_string(minutes) + "分钟前";
    if (days == 0)
        return std::to_string(hours) + "小时前";
    return std::to_string(days) + "天前";
}

int rankOf(double cups)
{
    // The first row holding the total (rows 13 to 15 share one range); above
    // row 15's range the top rank, below every range the first.
    const auto& table = configures::designTable("cfg_giftcup");
    for (int r = 1; r <= 15; ++r)
        if (const auto* row = table.row(static_cast<int64_t>(r)))
            if (row->number("cupbegin").value_or(0) <= cups && cups <= row->number("cupend").value_or(0))
                return r;
    const auto* top = table.row(int64_t{15});
    return top && cups > top->number("cupend").value_or(0) ? 15 : 1;
}

HourScene hourScene(int hour)
{
    // The end hours are exclusive: 10 still takes this scene and 11 the next. Hours outside both
    // tests, such as 17 to 23 and 0 to 5, fall to the last one.
    if ((hour >= 6 && hour < 11) || (hour >= 15 && hour < 17))
        return {"bg_zhandou_xia.jpg", "icon_cao_xia.png"};
    if (hour >= 11 && hour < 15)
        return {"bg_zhandou_chun.jpg", "icon_cao_chun.png"};
    return {"bg_zhandou_dong.jpg", "icon_cao_dong.png"};
}

} // namespace camp
