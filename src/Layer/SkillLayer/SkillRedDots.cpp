/*
 * Answers from the player's skills, the cfg_skill table and the item counts, and keeps no state
 * between calls.
 */
#include "Layer/SkillLayer/SkillRedDots.h"

#include "Configures/DesignTables.h"
#include "Layer/Shared/SkillRules.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOItems.h"

bool ZUVOisSkill()
{
    const User& user = User::getInstance();
    for (int64_t skill : ZUVOSkillList(user.uskill, user.ujob)) {
        if (!configures::designRow("cfg_skill", skill))
            continue;
        // Levels follow one another by id, and the first missing row ends the walk.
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
