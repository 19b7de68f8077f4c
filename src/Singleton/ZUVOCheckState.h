// The flags and predicates behind the red dots of the bottom bar, the hero
// screen, the bag, the tavern, the campaign map and the home page. Each one
// reads User, the shared lists and the design tables, writes a flag of User
// or answers a question; the screens decide where a mark is drawn.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

// Equipment marks: the bag is full, an unworn bag piece fits an empty or
// weaker slot of the role or of a stage general.
void ZUVOCheckState();
// Stores the three equipment flags and asks the bars to redraw.
void ZUVOChargeNew(bool newRole, const std::vector<int64_t>& newGenerals, bool maxBag);
// Stage generals that the experience books held can level.
void ZUVOLevelUp();
// The level-10 box can be opened (only ever sets the flag).
void ZUVOTenPrize();
// Free draws and composable generals (only ever set their flags).
void ZUVOJiuGuanNew();

// One chapter of the chapter-star list.
struct ChapterStars {
    nlohmann::json id;
    std::vector<double> mapstar; // 8 stage star counts
    double totalStar = 0;
    std::vector<double> reward; // 3 flags, 0 = not claimed
};
std::vector<ChapterStars> ZUVO_analyzeMapStarData(const nlohmann::json& rows);
// Sets User.canTakeStarRewards when a chapter's star reward can be claimed.
void ZUVO_analyzemapDataRedXin(const std::vector<ChapterStars>& chapters);

void ZUVOUpdateGiftReceiveNum();
bool ZUVOKeepTimeIsShow();
bool ZUVOKeepTimeCanReceive();
// The free food can be claimed now (12:00-14:00 and 18:00-20:00, device
// time). Without a camp record it asks the camp panel for one.
bool ZUVOShouLiangCanReceive();
// Robbery is open once a barrack has been built.
bool ZUVOPlunderOpen();
bool ZUVOisElitec(int64_t copyId);
bool ZUVOGetIsHaveCompletedRecommendedTask();
bool ZUVOGetIsHaveCompletedMainTask();
// The upgrade item of a higher level of one of the role's four skills is
// held (no screen asks yet).
bool ZUVOisSkill();
// One of the four divine beasts can be raised a level (no screen asks yet).
bool ZUVOisHunJi();
