#include "Singleton/ZUVOMainTaskReward.h"

#include "Scene/LayerAccess.h"
#include "engine/base/Guard.h"
#include "Singleton/Reply.h"
#include "Singleton/ZUVOData.h"
#include "Singleton/ZUVOEquipment.h"
#include "Singleton/ZUVOEvents.h"
#include "Singleton/ZUVOItems.h"
#include "Singleton/ZUVORewards.h"

using nlohmann::json;

void ZUVOGetRewardMainData(const json& payload)
{
    const Reply reply(payload, "payload");
    if (!reply.isArray() || !reply.has(2))
        throw engine::GameError("main-task reward without a reward list: " + payload.dump());
    json ids = json::array(), counts = json::array();
    int pieces = 0;
    TopBar* top = ZUVOTopLayer();
    for (size_t list = 2; list < reply.size(); ++list) {
        const Reply entries = reply[static_cast<int>(list)];
        if (!entries.isArray())
            continue;
        for (size_t i = 1; i <= entries.size(); ++i) {
            const Reply entry = entries[static_cast<int>(i)];
            if (!entry.isArray() || !entry.has(1) || !tryServerNumber(entry[1].json()))
                break;
            const int64_t id = entry[1].asInt();
            const int64_t count = entry[2].asInt();
            switch (id) {
            case 0: continue;
            case 1:
                if (top)
                    top->setUserCoin(count);
                break;
            case 2:
                if (top)
                    top->setDiamondNum(count);
                break;
            case 5:
                if (top)
                    top->setUserLvProgress(count);
                break;
            case 6: {
                // The count is the piece's design id; its record comes with the reply.
                ++pieces;
                ZUVO_Equipment.push_back(reply[3][pieces][2].json());
                ZUVOClassify(ZUVO_Equipment);
                ZUVORefreshEquipment();
                ids.push_back(count);
                counts.push_back(1);
                continue;
            }
            default:
                ZUVOItemDeduct(id, count);
                if (id >= 18001 && id <= 18004)
                    ZUVORefreshItem();
                else if (id >= 90001)
                    ZUVORefreshFragment();
                break;
            }
            ids.push_back(id);
            counts.push_back(count);
        }
    }
    ZUVOFlyProp(0, ids, counts);
}
