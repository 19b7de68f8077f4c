// The home page's task marks: a main task finished and not yet rewarded, a
// growth task that can be claimed.
#pragma once

bool ZUVOGetIsHaveCompletedRecommendedTask();
bool ZUVOGetIsHaveCompletedMainTask();
