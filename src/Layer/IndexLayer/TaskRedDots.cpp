/*
 * Answers two yes-or-no questions from the records in User, without changing them. The main task
 * is compared with the last rewarded one, while growth tasks are found by walking cfg_growwork
 * against the player's entries. Records that are not arrays give false.
 */
#include "Layer/IndexLayer/TaskRedDots.h"

#include <string>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOEquipment.h"

bool ZUVOGetIsHaveCompletedRecommendedTask()
{
    const nlohmann::json& task = User::getInstance().maintask;
    if (!task.is_array() || task.size() < 3)
        return false;
    return tryServerNumber(task[0]).value_or(0) != tryServerNumber(task[2]).value_or(0) + 1;
}

bool ZUVOGetIsHaveCompletedMainTask()
{
    User& user = User::getInstance();
    const nlohmann::json& entries = user.growUpTaskData;
    if (!entries.is_array())
        return false;
    bool found = false;
    configures::designTable("cfg_growwork").forEachRow([&](const std::string&, const configures::DesignRow& r) {
        if (found || r.number("needlv").value_or(0) > user.ulv)
            return;
        int64_t workid = r.number("workid").value_or(0);
        std::string digits = std::to_string(workid);
        // The first three digits name the group: workid 113002 gives 113000, matched against the
        // entry's gtype.
        auto gtype = tryServerNumber(nlohmann::json(digits.substr(0, 3) + "000"));
        for (const auto& e : entries) {
            if (!gtype || ZUVORecordNumber(e, "gtype") != *gtype)
                continue;
            if (ZUVORecordNumber(e, "nowid") == workid) {
                double process = ZUVORecordNumber(e, "process"), need = r.number("needtimes").value_or(0);
                // Type 112000 is met by a small value: with a need of 50, a process of 30 counts,
                // while for other types it does not.
                found = r.number("growtype").value_or(0) == 112000 ? process <= need : process >= need;
            }
            // The first entry of the group decides, whether or not it stands at this workid.
            break;
        }
    });
    return found;
}
