#include "Layer/PlunderLayer/CampRedDots.h"

#include <string>

#include "Singleton/Reply.h"
#include "Singleton/User.h"
#include "Singleton/ZUVOEquipment.h"

bool ZUVOPlunderOpen()
{
    const nlohmann::json& camp = User::getInstance().tuntianData;
    for (int i = 1; i <= 4; ++i)
        if (ZUVORecordNumber(camp, ("buildinglv" + std::to_string(i)).c_str()) > 0)
            return true;
    return false;
}
