/*
 * Passes the current user's tuntianData to the camp's own rule.
 */
#include "Layer/PlunderLayer/CampRedDots.h"

#include "Layer/PlunderLayer/CampRecord.h"
#include "Singleton/User.h"

bool ZUVOPlunderOpen() { return camp::plunderOpen(User::getInstance().tuntianData); }
