/*
 * Derives the player's guild id from the shared guild record, and puts the shared lists and
 * account scalars back to their starting values at log-out.
 */
#include "Singleton/ZUVOData.h"

#include "Singleton/Reply.h"
#include "Singleton/ZUVOGuildData.h"

int64_t ZUVOGuildId()
{
    // A record without a usable cid gives 0, and a negative id is folded into 0 below, so callers
    // have one value to test.
    const int64_t id = tryRecordWhole(ZUVO_Club_Person, "cid", Whole::Truncate).value_or(0);
    return id > 0 ? id : 0;
}

void ZUVOResetSharedData()
{
    ZUVO_Skill_Data = nlohmann::json::array();
    ZUVO_Item = nlohmann::json::array();
    ZUVO_Equipment = nlohmann::json::array();
    // The three general equipment lists are references to this one, so they are emptied here too.
    ZUVO_Bag_Equipment = nlohmann::json::array();
    ZUVO_Role_Equipment = nlohmann::json::array();
    // The map shares ownership of its cells, so clearing it lets go of them.
    ZUVO_Bag_Sprite.clear();
    ZUVO_Generals_Partnerid.clear();
    ZUVO_Generals_Skill.clear();
    ZUVO_Generals_Picture.clear();
    ZUVO_Generals = nlohmann::json::array();
    ZUVO_PK_User = nlohmann::json::array();
    ZUVO_PK_Others = nlohmann::json::array();
    ZUVO_Club_Person = nullptr;
    ZUVO_Club_Total = nullptr;
    ZUVO_Club_Member = nlohmann::json::array();
    ZUVO_Club_Recommend = nlohmann::json::array();
    AltarGuildTime = {};
    ZUVO_CardArray = nlohmann::json::array();
    ZUVO_Activity = nlohmann::json::array();
    ZUVO_CardID = 0;

    // Account state that no login writes again before a screen reads it.
    ZUVO_ChangeNums = nlohmann::json::array();
    ZUVOHaveMailNum = 0;
    ZUVOTastGuideData = TastGuideData{};
    ZUVOEid = 0;
    ZUVOISshouye = false;
    ZUVOLotteryTime = 0;
    ZUVO_HUOYUEDU = 0;
    ZUVO_PlaceOne = ZUVO_MAINLAYER::Shop_Choose;
    ZUVOBackBtn.reset();
}
