// The campaign's marks: chapter star rewards to claim (a red-dot rule run
// before the bottom bar draws its marks) and which elite copies are open.
#pragma once

#include <cstdint>
#include <vector>

#include <nlohmann/json.hpp>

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

bool ZUVOisElitec(int64_t copyId);
