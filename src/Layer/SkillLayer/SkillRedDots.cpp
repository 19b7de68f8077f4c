#include "Layer/SkillLayer/SkillRedDots.h"

#include <algorithm>
#include <string>

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOFormat.h"
#include "Singleton/ZUVOItems.h"

bool ZUVOisSkill()
{
    const User& user = User::getInstance();
    static const char* defaults[] = {"21010,21020,21030,21040", "22010,22020,22030,22040", "23010,23020,23030,23040"};
    int job = std::clamp(user.ujob, 1, 3);
    auto jobSkills = *ZUVOSplit(defaults[job - 1], ',');
    auto skills = ZUVOSplit(user.uskill, ',').value_or(jobSkills);
    for (size_t i = 0; i < jobSkills.size(); ++i) {
        std::string text = i < skills.size() ? skills[i] : "0";
        int64_t skill = tryServerWhole(nlohmann::json(text), Whole::Truncate).value_or(0);
        if (skill == 0)
            skill = std::stoll(jobSkills[i]);
        if (!configures::designRow("cfg_skill", skill))
            continue;
        for (int64_t next = skill + 1;; ++next) {
            const auto* row = configures::designRow("cfg_skill", next);
            if (!row)
                break;
            if (ZUVOItemCount(row->number("sid").value_or(0)) > 0)
                return true;
        }
    }
    return false;
}
