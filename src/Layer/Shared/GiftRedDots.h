// The home page's gift, retention and free-food buttons: what they show.
#pragma once

#include "Singleton/ZUVOGift.h"

bool ZUVOKeepTimeIsShow();
bool ZUVOKeepTimeCanReceive();
// The free food can be claimed now (12:00-14:00 and 18:00-20:00, device
// time). Without a camp record it asks the camp panel for one, once until
// a record is there again.
bool ZUVOShouLiangCanReceive();
