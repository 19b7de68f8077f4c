/*
 * Marks each general in ZUVO_CardArray that could gain a level if it alone were given all the
 * experience books held.
 */
#include "Layer/GeneralsLayer/GeneralsRedDots.h"

#include "Configures/DesignTables.h"
#include "Singleton/Reply.h"
#include "Singleton/Services/HeroService.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVOServices.h"

void ZUVOLevelUp()
{
    User& user = User::getInstance();
    user.isNewLevel = false;
    user.NewGernalLevelUp.clear();
    double pool = 1000 * ZUVOItemCount(513) + 5000 * ZUVOItemCount(514) + 30000 * ZUVOItemCount(515);
    // The old marks are cleared first, so below level 10 none remain.
    if (user.ulv < 10)
        return;
    for (const auto& g : ZUVO_CardArray) {
        double plv = ZUVORecordNumber(g, "plv");
        bool can = false;
        if (user.ulv > plv) {
            const auto* row = configures::designRow("cfg_userlv", tryWholeNumber(plv, Whole::Truncate).value_or(0));
            // The pool is not shared out between generals: 3, 2 and 0 books give 13000, so any
            // general with pexp 500 and a maxpexp of up to 13500 passes.
            can = row && ZUVORecordNumber(g, "pexp") + pool >= row->number("maxpexp").value_or(0);
        }
        user.NewGernalLevelUp[serverText(nlohmann::json(tryRecordWhole(g, "partnerid", Whole::Truncate).value_or(0)))] = can;
        user.isNewLevel = user.isNewLevel || can;
    }
    auto& hero = ZUVOService<HeroService>();
    if (user.isNewLevel && user.isEnterGame && hero.isInit())
        hero.setImgNew();
}
